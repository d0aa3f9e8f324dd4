/*
 * Prints an additional sheet in two steps. InstallSheetPrinting sets the sheet window's print
 * hook, which stores the header, asks in a small card for the first page number and opens the
 * print window. That window finds the sheet template named by the report and builds
 * TOGLAV_Dop_pp_Print for the sheet's NMR and page. It then fills the report context; on a load
 * error the print data is dropped and the error shown.
 */
#include "toglav_dop_pp.h"

#include "toglav_dop_fm.h"

#include "core/nkdm.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkcaption.h"
#include "core/ui/nknumbereditEh.h"
#include "core/ui/uimetrics.h"

using namespace Qt::Literals::StringLiterals;

TOGLAV_Dop_pp_bk::TOGLAV_Dop_pp_bk(QWidget* parent) : Tbk(nullptr, fApply, parent) {
    setObjectName(u"OGLAV_Dop_pp_bk"_s);
    setWindowTitle(u" ДопЛист"_s);
    ePAGE = new core::TNKNumberEditEh(pBlank);
    ePAGE->setObjectName(u"ePAGE"_s);
    // Four digits with no decimals, from 1 to 9999, starting at 1.
    ePAGE->setNumberLimits(4, 0);
    ePAGE->setRange(core::Decimal::fromInt(1), core::Decimal::fromInt(9999));
    ePAGE->Caption()->setText(u"Начать со страницы"_s);
    ePAGE->Caption()->setCaptionWidth(150);
    core::SetDesignGeometry(ePAGE, 160, 12, 60, 22);
    ePAGE->setValue(core::Decimal::fromInt(1));
    pBlank->setMinimumSize(core::PxSize(250, 46));
}

void TOGLAV_Dop_pp_bk::Save() {
    const auto v = ePAGE->Value();
    // An empty edit counts as page 0 and is refused like any value below 1.
    const int page = v ? int(v->toScaled(0)) : 0;
    if (page < 1) {
        ShowCancel(this, QString(), u"Номер первой страницы: от 1 до 9999"_s, QString());
        ePAGE->setFocus();
        return;
    }
    m_page = page;
    accept();
}

TOGLAV_Dop_pp::TOGLAV_Dop_pp(QWidget* owner, const QString& reportName, TNKDm& nk, qint64 nmr, int page)
    : Tpp(owner, reportName), m_nk(nk), m_nmr(nmr), m_page(page) {}

TOGLAV_Dop_pp::~TOGLAV_Dop_pp() = default;

void TOGLAV_Dop_pp::FillReport() {
    const oglav::pp::SheetTemplate* t = oglav::pp::FindSheetTemplate(reportName());
    // A report name with no sheet template leaves the report unfilled.
    if (!t)
        return;
    try {
        m_print = std::make_unique<TOGLAV_Dop_pp_Print>(m_nk, *t, m_nmr, m_page);
        m_print->Fill(context());
    } catch (const std::exception& e) {
        m_print.reset();
        m_nk.ShowDBError(e);
    }
}

void InstallSheetPrinting(TNKDm& nk) {
    TNKDm* n = &nk;
    TOGLAV_Dop_fm::printHook() = [n](TOGLAV_Dop_fm& sheet, const oglav::PrintItem& item) {
        // The sheet prints what is stored: its header goes first.
        if (!sheet.StoreForPrint())
            return;
        TOGLAV_Dop_pp_bk card(&sheet);
        PositionAt(&card, 1, &sheet);
        if (card.exec() != QDialog::Accepted)
            return;
        ShowReportWindow<TOGLAV_Dop_pp>(&sheet, item.templateName, *n, sheet.header().value(u"NMR"_s).toInt(),
                                        card.page());
    };
}
