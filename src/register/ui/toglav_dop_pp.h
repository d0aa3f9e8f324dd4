#pragma once
#include "core/ui/tbk.h"
#include "register/oglav_sheet_print.h"
#include "report/ui/tpp.h"

#include <memory>

class TNKDm;
class TOGLAV_Dop_fm;
namespace core {
class TNKNumberEditEh;
}

// The print card of an additional sheet: the number its first page takes ("Начать со страницы"), so that a
// sheet continues the numbering of the book it is attached to. "Применить" opens the sheet's print window.
class TOGLAV_Dop_pp_bk : public Tbk {
    Q_OBJECT
public:
    explicit TOGLAV_Dop_pp_bk(QWidget* parent = nullptr);
    int page() const { return m_page; }

    core::TNKNumberEditEh* ePAGE;

    void Save() override;

private:
    int m_page = 1;
};

// The print window of an additional sheet: the rows of the sheet in the book print data module of the
// template's edition, the header's own values as variables, the pages numbered from the card's page.
class TOGLAV_Dop_pp : public Tpp {
    Q_OBJECT
public:
    TOGLAV_Dop_pp(QWidget* owner, const QString& reportName, TNKDm& nk, qint64 nmr, int page);
    ~TOGLAV_Dop_pp() override;
    const TOGLAV_Dop_pp_Print* printData() const { return m_print.get(); }

protected:
    void FillReport() override;

private:
    TNKDm& m_nk;
    qint64 m_nmr;
    int m_page;
    std::unique_ptr<TOGLAV_Dop_pp_Print> m_print;
};

// Makes the sheet window's print menu print (TOGLAV_Dop_fm::printHook): the card, then the print window
// over the sheet's stored header. Called once at start-up.
void InstallSheetPrinting(TNKDm& nk);
