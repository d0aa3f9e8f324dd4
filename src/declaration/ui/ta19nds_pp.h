#pragma once
#include "declaration/decl_print.h"
#include "report/ui/tpp.h"

// The print window of sections 1 to 7: the declaration as its main file holds it, read back before the window
// opens (see decl::PrintFormedDeclaration).
class TA19NDS_pp : public Tpp {
    Q_OBJECT
public:
    TA19NDS_pp(QWidget* owner, const QString& reportName, decl::PrintedDeclaration printed);
    const decl::PrintedDeclaration& printed() const { return m_printed; }

protected:
    void FillReport() override;

private:
    decl::PrintedDeclaration m_printed;
};

// Installs "Раздел 1-7" as the first item of the declaration window's print menu; called once at start-up.
void InstallDeclarationPrint();
