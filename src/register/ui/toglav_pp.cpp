/*
 * Contains the register print windows and the code that starts them. RunRegisterPrint finds the
 * item's template and seeds the parameters from the list's current filter. For a book or a journal
 * it shows the parameter card, and only an accepted card opens the print window; the invoice list
 * opens at once with the filter values. FillReport builds the print data module for its template,
 * and InstallRegisterPrinting puts RunRegisterPrint into TOGLAV_fm's shared print hook.
 */
#include "toglav_pp.h"

#include "toglav_fm.h"
#include "toglav_pp_jurna_bk.h"
#include "toglav_pp_kniga_bk.h"

#include "core/nkdm.h"
#include "core/ui/dialogs.h"

using namespace Qt::Literals::StringLiterals;
using namespace oglav::pp;

TOGLAV_pp::TOGLAV_pp(QWidget* owner, const QString& reportName, TNKDm& nk, const PrintParams& params)
    : Tpp(owner, reportName), m_nk(nk), m_params(params) {}

TOGLAV_pp::~TOGLAV_pp() = default;

void TOGLAV_pp::FillReport() {
    // An unknown template leaves the report empty. If filling fails, the partly built module is
    // dropped and the database error is shown.
    const PrintTemplate* t = FindPrintTemplate(reportName());
    if (!t)
        return;
    try {
        m_print = std::make_unique<TOGLAV_pp_Print>(m_nk, *t, m_params);
        m_print->Fill(context());
    } catch (const std::exception& e) {
        m_print.reset();
        m_nk.ShowDBError(e);
    }
}

void RunRegisterPrint(TNKDm& nk, TOGLAV_fm& list, const oglav::PrintItem& item) {
    const PrintTemplate* t = FindPrintTemplate(item.templateName);
    if (!t)
        return;
    PrintParams start;
    start.dt1 = list.filter().dt1;
    start.dt2 = list.filter().dt2;
    start.klien = list.filter().klien;
    start.sts = list.filter().sts;
    switch (t->kind) {
    case PrintKind::Book: {
        TOGLAV_pp_KNIGA_bk card(nk, *t, start, &list);
        PositionAt(&card, 1, &list);
        if (card.exec() == QDialog::Accepted)
            ShowReportWindow<TOGLAV_pp_KNIGA>(&list, t->name, nk, card.params());
        break;
    }
    case PrintKind::Journal: {
        // The journal card is built from the template alone, not from the filter values.
        TOGLAV_pp_JURNA_bk card(*t, &list);
        PositionAt(&card, 1, &list);
        if (card.exec() == QDialog::Accepted)
            ShowReportWindow<TOGLAV_pp_JURNA>(&list, t->name, nk, card.params());
        break;
    }
    case PrintKind::InvoiceList:
        ShowReportWindow<TOGLAV_pp_SF_LST>(&list, t->name, nk, start);
        break;
    }
}

void InstallRegisterPrinting(TNKDm& nk) {
    // The lambda keeps a pointer to nk, so nk must outlive every register window that prints.
    TNKDm* n = &nk;
    TOGLAV_fm::printHook() = [n](TOGLAV_fm& list, const oglav::PrintItem& item) {
        RunRegisterPrint(*n, list, item);
    };
}
