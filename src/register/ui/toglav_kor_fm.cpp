/*
 * Builds the correction invoice window (code Rk) on the shared invoice window. The overrides pass
 * the correction rules into that window: caption, print menu, buyer choice, rate date, total
 * columns, operation kind, header fields, line columns and key hints. Run is the editor entry
 * point for the register list. ChooseCorrectedInvoice connects the header to the invoice chooser
 * and can bring in the chosen invoice's lines as the values "before" the change.
 */
#include "toglav_kor_fm.h"

#include "toglav_fm.h"
#include "toglav_inv_fm.h"

#include "core/nkdm.h"
#include "core/ui/datalinks.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkdatetimeeditEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "core/ui/nknumbereditEh.h"
#include "register/correction_rules.h"
#include "register/dokum_dm.h"
#include "register/invoice_store.h"
#include "register/oglav_dm.h"

using namespace Qt::Literals::StringLiterals;

TOGLAV_Kor_fm::TOGLAV_Kor_fm(TNKDm& nk, TOGLAV_fm& list, qint64 copyOf, QWidget* parent)
    : TfmInvoice(nk, {u"Rk"_s, u"Корректировочный счет-фактура"_s, u"корректировочный счет-фактуру"_s},
                 parent) {
    setObjectName(u"OGLAV_Kor_fm"_s);
    // Open runs in this constructor's body, so any virtual it calls reaches this class's overrides
    // and not the base's.
    Open(list, copyOf);
}

bool TOGLAV_Kor_fm::Run(TOGLAV_fm& list, qint64 copyOf) {
    // The window is parented to the list and uses the list's data module connection.
    return RunWindow(list,
                     [&] { return std::make_unique<TOGLAV_Kor_fm>(list.dm().nk(), list, copyOf, &list); });
}

QString TOGLAV_Kor_fm::Caption(const QString& lNds) const {
    return correction::Caption(lNds);
}

const QList<invoice::MenuItem>& TOGLAV_Kor_fm::PrintMenu() const {
    return correction::PrintMenu();
}

invoice::BuyerChoice TOGLAV_Kor_fm::ChooseBuyer(const invoice::Header& header,
                                                const invoice::TextRecord& klien) {
    return correction::ChooseBuyer(header, klien);
}

QDate TOGLAV_Kor_fm::RateDate() const {
    const fb::DataSet& q = entry();
    // The corrected invoice's date and the correction's own date are both passed on, and
    // correction::RateDate chooses between them.
    return correction::RateDate(q.value(u"DAT_I"_s).toDate(), q.value(u"DAT_F"_s).toDate());
}

QList<std::pair<QString, core::Money>> TOGLAV_Kor_fm::TotalColumns() const {
    // The increases to the sales side, the decreases to the purchase side.
    return dokum::CorrectionColumns(dokum::CorrectionTotalsOf(lines().correctionLines()));
}

void TOGLAV_Kor_fm::TotalsWritten() {
    // Without lines, OPERA is left as it is.
    if (lines().qDOKUM().isEmpty())
        return;
    const dokum::CorrectionTotals t = dokum::CorrectionTotalsOf(lines().correctionLines());
    fb::DataSet& q = entry();
    const QString opera = q.value(u"OPERA"_s).toString();
    // Only whether the increase and the decrease are non-zero is passed on. For example, an
    // increase of 0 and a decrease of 1200 give (false, true). The field is written only when the
    // kind really changes, so an unchanged entry is not marked as modified.
    const QString follows = correction::OperaForChange(opera, !t.increase.isZero(), !t.decrease.isZero());
    if (follows != opera)
        q.setValue(u"OPERA"_s, follows);
}

std::unique_ptr<TOGLAV_Doc_bk> TOGLAV_Kor_fm::MakeLineCard(fb::DataSet& d, const TOGLAV_Doc_bk::Context& c) {
    return std::make_unique<TOGLAV_Kor_bk>(nk(), d, c, this);
}

void TOGLAV_Kor_fm::ChooseCorrectedInvoice() {
    fb::DataSet& q = entry();
    const QString klien = q.value(u"KLIEN"_s).toString();
    // Choosing an invoice needs a buyer, so focus is sent to the buyer field first.
    if (klien.trimmed().isEmpty()) {
        ShowCancel(this, QString(), u"Сначала выберите покупателя: поле \"Покупатель\""_s, QString());
        eKLIEN->setFocus();
        return;
    }
    const auto chosen = SelectInvoice(nk(), this, klien);
    if (!chosen)
        return;
    // The chosen invoice's number, date, revision and revision date go into the "к СФ" fields.
    q.setValue(u"DOK_I"_s, (*chosen)[u"DOK_F"_s]);
    q.setValue(u"DAT_I"_s, (*chosen)[u"DAT_F"_s]);
    q.setValue(u"DOK_II"_s, (*chosen)[u"DOK_FI"_s]);
    q.setValue(u"DAT_II"_s, (*chosen)[u"DAT_FI"_s]);
    relayout();
    // The lines of the invoice corrected, as they were: the correction changes their "after" values only.
    const qint64 from = (*chosen)[u"NMR"_s].toInt();
    // Lines are offered only when the correction has none yet and the chosen invoice has some, so
    // existing lines are never overwritten.
    if (!lines().qDOKUM().isEmpty() || invoice::LineCount(nk().db(), from) == 0)
        return;
    const QString number = (*chosen)[u"DOK_F"_s].toString().trimmed();
    if (!AskYesNo(1, this, QString(), u"Взять строки счета-фактуры № "_s + number,
                  u"как значения \"до изменения\"?"_s, 0))
        return;
    // The entry is stored first so that its key exists before lines are written under it. If
    // storing fails, no lines are taken.
    if (!StoreEntry())
        return;
    try {
        invoice::TakeLinesAsBefore(nk().db(), from, nmr());
    } catch (const std::exception& e) {
        nk().ShowDBError(e);
    }
    lines().Open(nmr());
    Recount(true);
    relayout();
    g->setFocus();
}

void TOGLAV_Kor_fm::BuildHeader(QWidget* header) {
    // The correction and the invoice it corrects on the left, their revisions and the dates of the journal
    // and the book on the right, the increase and the decrease below.
    constexpr int a = 160, aw = 150, ad = a + aw + 50, b = 620, bcap = 130, bwide = 170, bd = b + 160;
    constexpr int rowH = 26;
    int y = 8;
    eDOK_F = addText(header, u"DOK_F"_s, u"Корр.СФ"_s, a, y, aw, aw);
    eDAT_F = addDate(header, u"DAT_F"_s, u"от"_s, ad, y, 24);
    eDOK_FI = addRevision(header, u"DOK_FI"_s, u"Исправ"_s, b, y, bcap);
    eDAT_FI = addDate(header, u"DAT_FI"_s, u"от"_s, bd, y, 24);
    y += rowH;
    // Only this field carries the chooser callback.
    eDOK_I = addText(header, u"DOK_I"_s, u"к СФ"_s, a, y, aw, aw, [this] { ChooseCorrectedInvoice(); });
    eDAT_I = addDate(header, u"DAT_I"_s, u"от"_s, ad, y, 24);
    eDOK_II = addRevision(header, u"DOK_II"_s, u"с Исправ"_s, b, y, bcap);
    eDAT_II = addDate(header, u"DAT_II"_s, u"от"_s, bd, y, 24);
    y += rowH;
    eKLIEN = addBuyer(header, a, y, aw);
    cVIDAN = addVidan(header, b, y, 80);
    y += rowH;
    cMETKA = addPaymentKind(header, a, y);
    eDOK_O = addText(header, u"DOK_O"_s, u"№"_s, a + 140, y, 110, 20);
    eDAT_O = addDate(header, u"DAT_O"_s, u"от"_s, a + 300, y, 24);
    y += rowH;
    eOPERA = addOpera(header, u"операция"_s, a, y, aw, aw);
    eDAT_G = addDate(header, u"DAT_G"_s, u"Регистрация: в Журнале от"_s, b, y, bwide);
    y += rowH;
    ePRM = addText(header, u"PRM"_s, u"Примечание"_s, a, y, 260, aw);
    eDAT_R = addDate(header, u"DAT_R"_s, u"в Книге от"_s, b, y, bwide);
    y += rowH;
    eSUM_R = addTotal(header, u"SUM_R"_s, u"К увелич"_s, a, y, aw);
    eNAL_R = addTotal(header, u"NAL_R"_s, u"в т.ч. НДС"_s, a + 230, y, 80);
    y += rowH;
    eSUM_P = addTotal(header, u"SUM_P"_s, u"К уменьш"_s, a, y, aw);
    eNAL_P = addTotal(header, u"NAL_P"_s, u"в т.ч. НДС"_s, a + 230, y, 80);
    // Seven rows follow the starting y of 8, so y ends at 8 + 7 × 26 = 190. The minimum size is
    // then (780 + 120) × (190 + 26 + 4) = 900 × 220 before PxSize scaling.
    header->setMinimumSize(core::PxSize(bd + 120, y + rowH + 4));
}

void TOGLAV_Kor_fm::AddLineColumns() {
    // Each amount before and after the change, side by side.
    g->AddGridColumn(0, u"TOVAR"_s, QString(), u"Товар,услуга"_s, 0, 0);
    g->AddGridColumn(0, u"EDIZM_G"_s, QString(), u"Ед"_s, 1, 32);
    // Each "before" column sits next to its "after" column, and each pair shares a group number.
    g->AddGridColumn(0, u"KLV1_G"_s, QString(), u"Кол-во|до"_s, 2, 62);
    g->AddGridColumn(0, u"KLV2_G"_s, QString(), u"Кол-во|после"_s, 2, 62);
    g->AddGridColumn(0, u"NDS_G"_s, QString(), u"Ставка НДС"_s, 1, 80);
    g->AddGridColumn(1, u"CEN1_G"_s, QString(), u"Цена|до"_s, 2, 88);
    g->AddGridColumn(1, u"CEN2_G"_s, QString(), u"Цена|после"_s, 2, 88);
    g->AddGridColumn(2, u"SUM1_G"_s, QString(), u"Сумма с НДС|до"_s, 2, 88);
    g->AddGridColumn(2, u"SUM2_G"_s, QString(), u"Сумма с НДС|после"_s, 2, 88);
    g->AddGridColumn(3, u"NAL1_G"_s, QString(), u"Сумма НДС|до"_s, 2, 88);
    g->AddGridColumn(3, u"NAL2_G"_s, QString(), u"Сумма НДС|после"_s, 2, 88);
}

QList<TfmInvoice::KeyHint> TOGLAV_Kor_fm::KeyHints() const {
    // The hint for lEnt shows only Bs, since in this window Backspace opens a line.
    return {{u"lEnt"_s, u" Bs"_s, u"Открыть"_s},
            {u"lIns"_s, u"  Ins"_s, u"Создать"_s},
            {u"lDel"_s, u" Del"_s, u"Удалить"_s},
            {u"lNumber"_s, u"  ~b-шапка"_s, u"К шапке корректировочного счета-фактуры"_s},
            {u"lPrn"_s, u"  ^p  "_s, u"Печать"_s}};
}
