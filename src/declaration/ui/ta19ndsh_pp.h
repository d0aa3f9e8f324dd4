#pragma once
#include "declaration/a19ndsh_print.h"
#include "report/ui/tpp.h"

#include <memory>

class TA19NDS_dm;

// The print window of section 8, 8.1, 9, 9.1 or 12 in the template of the declaration's form: the section's
// lines in the print view under the report data set frxP_A19NDSH (frxP_A15NDSH), the declaration row as
// frxA19NDS (frxA15NDS) and the variable cINN_KPP.
class TA19NDSH_pp : public Tpp {
    Q_OBJECT
public:
    TA19NDSH_pp(QWidget* owner, const QString& reportName, TA19NDS_dm& dm, qint64 nmr);
    ~TA19NDSH_pp() override;
    const decl::A19NDSH_Print* printData() const { return m_print.get(); }

protected:
    void FillReport() override;

private:
    TA19NDS_dm& m_dm;
    qint64 m_nmr;
    std::unique_ptr<decl::A19NDSH_Print> m_print;
};

// Installs the lists of sections 8 to 12 as the section editors of the declaration window and their prints
// as the items of its print menu; called once at start-up.
void InstallDeclarationLines();
