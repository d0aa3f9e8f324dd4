/*
 * Fits the issued invoice's window into TfmInvoice. The constructor names the window and opens the
 * list's current row, or a copy of copyOf. The overrides supply this kind's caption, print menu,
 * buyer choice, totals, line card, header and grid columns. The consignor, consignee, payment and
 * basis fields each open a modal card over the same entry, and the card's Save writes straight
 * into that entry. Payment kind "a" (advance) disables the consignor mode and the advance-invoice
 * reference.
 */
#include "toglav_doc_fm.h"

#include "toglav_doc_bk_dokup.h"
#include "toglav_doc_bk_gruzo.h"
#include "toglav_doc_bk_osnov.h"
#include "toglav_fm.h"

#include "core/nkdm.h"
#include "core/ui/datalinks.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkcomboboxEh.h"
#include "core/ui/nkdatetimeeditEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "core/ui/nknumbereditEh.h"
#include "refbooks/ui/tfmrefbook.h"
#include "register/dokum_dm.h"
#include "register/oglav_dm.h"

using namespace Qt::Literals::StringLiterals;
using core::TNKEditEh;

TOGLAV_Doc_fm::TOGLAV_Doc_fm(TNKDm& nk, TOGLAV_fm& list, qint64 copyOf, QWidget* parent)
    : TfmInvoice(nk, {u"Rf"_s, u"Счет-фактура"_s, u"счет-фактуру"_s}, parent) {
    setObjectName(u"OGLAV_Doc_fm"_s);
    // Open runs after setObjectName, at the end of construction, so the base part of the window is
    // already built.
    Open(list, copyOf);
}

bool TOGLAV_Doc_fm::Run(TOGLAV_fm& list, qint64 copyOf) {
    // The factory captures list and copyOf by reference. This holds only because RunWindow
    // receives it while Run is still executing. The new window is parented to the list.
    return RunWindow(list,
                     [&] { return std::make_unique<TOGLAV_Doc_fm>(list.dm().nk(), list, copyOf, &list); });
}

QString TOGLAV_Doc_fm::Caption(const QString& lNds) const {
    return invoice::Caption(lNds);
}

const QList<invoice::MenuItem>& TOGLAV_Doc_fm::PrintMenu() const {
    return invoice::PrintMenu();
}

invoice::BuyerChoice TOGLAV_Doc_fm::ChooseBuyer(const invoice::Header& header,
                                                const invoice::TextRecord& klien) {
    // The buyer choice also receives the organization that Organization returns for this window's
    // nk().
    return invoice::ChooseBuyer(header, klien, Organization(nk()));
}

QList<std::pair<QString, core::Money>> TOGLAV_Doc_fm::TotalColumns() const {
    // The lines go to the sales side, by rate.
    return dokum::TotalColumns(dokum::Totals(lines().amounts()));
}

// Every line of this window gets the plain invoice line card, built on this window's data module
// and parented to it.
std::unique_ptr<TOGLAV_Doc_bk> TOGLAV_Doc_fm::MakeLineCard(fb::DataSet& d, const TOGLAV_Doc_bk::Context& c) {
    return std::make_unique<TOGLAV_Doc_bk>(nk(), d, c, this);
}

// METKA "a" marks an advance. For any other value, including the empty key of "Оплата", both
// editors stay enabled.
void TOGLAV_Doc_fm::RelayoutHeader() {
    const bool advance = entry().value(u"METKA"_s).toString() == u"a"_s;
    cSOTPR->setEnabled(!advance);
    eDOK_AV->setEnabled(!advance);
}

// The base handling runs first. SOTPR is then always overwritten, even when the value is
// unchanged, with what invoice::SotprAfterPaymentKind gives from the old and new kinds, the
// current SOTPR and m_rememberedSotpr.
void TOGLAV_Doc_fm::PaymentKindChanged(const QString& before, const QString& now) {
    TfmInvoice::PaymentKindChanged(before, now);
    fb::DataSet& q = entry();
    q.setValue(u"SOTPR"_s, invoice::SotprAfterPaymentKind(before, now, q.value(u"SOTPR"_s).toString(),
                                                          m_rememberedSotpr));
}

// The card lives on the stack only for exec(). It is positioned by PositionAt relative to this
// window and edits entry() directly.
void TOGLAV_Doc_fm::EditConsignor() {
    TOGLAV_Doc_bk_Gruzo card(entry(), TOGLAV_Doc_bk_Gruzo::Consignor, this);
    PositionAt(&card, 1, this);
    card.exec();
}

// This is the same path as EditConsignor, over the GP… columns.
void TOGLAV_Doc_fm::EditConsignee() {
    TOGLAV_Doc_bk_Gruzo card(entry(), TOGLAV_Doc_bk_Gruzo::Consignee, this);
    PositionAt(&card, 1, this);
    card.exec();
}

// The five payment-document pairs are edited in the card. The header's DOK_P/DAT_P show the first
// pair.
void TOGLAV_Doc_fm::EditPayments() {
    TOGLAV_Doc_bk_DokuP card(entry(), this);
    PositionAt(&card, 1, this);
    card.exec();
}

// The card edits OSNOV, DOKOS/DATOS and DOKTN/DATTN.
void TOGLAV_Doc_fm::EditBasis() {
    TOGLAV_Doc_bk_Osnov card(entry(), this);
    PositionAt(&card, 1, this);
    card.exec();
}

// Lays out nine rows 26 apart from y 8. Column one's editors start at x 160 with their dates at
// 360; column two's start at 620 with dates at 780. The last row is at y 216, so the header's
// minimum size is 900 × 246.
void TOGLAV_Doc_fm::BuildHeader(QWidget* header) {
    constexpr int rowH = 26;
    auto combo = [this, header](const QString& field, const QString& caption, const QStringList& items,
                                const QVariantList& keys, int x, int y, int w, int captionWidth) {
        return refbooks::AddCombo(this, header, links(), field, caption, items, keys, x, y, w, captionWidth);
    };
    // A field showing what a card edits: Insert (or its button) opens the card.
    auto cardField = [this, header](const QString& field, const QString& caption, int x, int y, int w,
                                    int captionWidth, Handler open) {
        // The editor is placed without a data binding and is reached only through its button or
        // Insert. Strong focus lets Tab land on it so that Insert can be pressed.
        auto* e = Placed<TNKEditEh>(header, field, caption, x, y, w, captionWidth);
        AddEditButton(e, u"…"_s, QKeySequence(Qt::Key_Insert), u"Ins"_s, open);
        placeEditor(e, false);
        e->setFocusPolicy(Qt::StrongFocus);
        return e;
    };
    // Two columns of editors with their captions before them, each with a date after it.
    constexpr int a = 160, aw = 150, ad = a + aw + 50, b = 620, bcap = 130, bd = b + 160;
    int y = 8;
    eDOK_F = addText(header, u"DOK_F"_s, u"Счет-фактура №"_s, a, y, aw, aw);
    eDAT_F = addDate(header, u"DAT_F"_s, u"от"_s, ad, y, 24);
    eDOK_FI = addRevision(header, u"DOK_FI"_s, u"Исправление №"_s, b, y, bcap);
    eDAT_FI = addDate(header, u"DAT_FI"_s, u"от"_s, bd, y, 24);
    y += rowH;
    eKLIEN = addBuyer(header, a, y, aw);
    cMETKA = addPaymentKind(header, b, y);
    cVIDAN = addVidan(header, b + 180, y, 80);
    y += rowH;
    eDOK_O = addText(header, u"DOK_O"_s, u"Оплата №"_s, a, y, aw, aw);
    eDAT_O = addDate(header, u"DAT_O"_s, u"от"_s, ad, y, 24);
    eDAT_G = addDate(header, u"DAT_G"_s, u"в Журнале от"_s, b, y, bcap);
    y += rowH;
    eOPERA = addOpera(header, u"Вид операции"_s, a, y, aw, aw);
    eDAT_R = addDate(header, u"DAT_R"_s, u"в Книге от"_s, b, y, bcap);
    y += rowH;
    // The three items map to the keys "", "o" and "-", in that order.
    cSOTPR = combo(u"SOTPR"_s, u"Грузоотправитель"_s, {u"     "_s, u"Он же"_s, u" --- "_s},
                   {QString(), u"o"_s, u"-"_s}, a, y, 70, aw);
    // The consignor's text has no caption and starts at x 235, just past the 70-wide SOTPR combo.
    // Its lookup opens the consignor card.
    eGOTPR = addText(header, u"GOTPR"_s, QString(), a + 75, y, 205, 0, [this] { EditConsignor(); });
    eGPOLU = addText(header, u"GPOLU"_s, u"Грузополучатель"_s, b, y, 260, bcap, [this] { EditConsignee(); });
    y += rowH;
    eDOK_P = addText(header, u"DOK_P"_s, u"К п/р документу №"_s, a, y, aw, aw, [this] { EditPayments(); });
    eDAT_P = addDate(header, u"DAT_P"_s, u"от"_s, ad, y, 24);
    eOSNOV = cardField(u"OSNOV"_s, QString(), b, y, 160, 0, [this] { EditBasis(); });
    // The field shows a fixed label rather than a column, because its content is edited only in
    // the basis card.
    eOSNOV->setText(u" Основание,ТН"_s);
    y += rowH;
    eDOK_S = addText(header, u"DOK_S"_s, u"Счет №"_s, a, y, aw, aw);
    eDAT_S = addDate(header, u"DAT_S"_s, u"от"_s, ad, y, 24);
    eDOK_N = addText(header, u"DOK_N"_s, u"Накладная, акт №"_s, b, y, 110, bcap);
    eDAT_N = addDate(header, u"DAT_N"_s, u"от"_s, bd, y, 24);
    y += rowH;
    ePRM = addText(header, u"PRM"_s, u"Примечание"_s, a, y, 280, aw);
    eSUM_R = addTotal(header, u"SUM_R"_s, u"Всего с НДС"_s, b, y, bcap);
    y += rowH;
    eDOK_AV = addText(header, u"DOK_AV"_s, u"К СФ на аванс"_s, a, y, 280, aw);
    // The tooltip asks for the advance invoices' numbers and dates separated by "; ".
    eDOK_AV->setToolTip(
        u"Счета-фактуры на аванс, в счет которых сделана отгрузка (строка 5б): номера и даты через \"; \""_s);
    eNAL_R = addTotal(header, u"NAL_R"_s, u"в т.ч. НДС"_s, b, y, bcap);
    header->setMinimumSize(core::PxSize(b + 280, y + rowH + 4));
}

// Sets up the nine columns of an invoice line: goods, unit, quantity, price, rate, sum with tax,
// tax, country and customs declaration.
void TOGLAV_Doc_fm::AddLineColumns() {
    g->AddGridColumn(0, u"TOVAR"_s, QString(), u"Товар,услуга"_s, 0, 0);
    g->AddGridColumn(0, u"EDIZM_G"_s, QString(), u"Ед"_s, 1, 32);
    g->AddGridColumn(0, u"KLV1_G"_s, QString(), u"Кол-во"_s, 2, 62);
    g->AddGridColumn(0, u"CEN1_G"_s, QString(), u"Цена"_s, 2, 88);
    g->AddGridColumn(1, u"NDS_G"_s, QString(), u"Ставка НДС"_s, 1, 84);
    g->AddGridColumn(1, u"SUM1_G"_s, QString(), u"Сумма с НДС"_s, 2, 84);
    g->AddGridColumn(2, u"NAL1_G"_s, QString(), u"Сумма НДС"_s, 2, 84);
    g->AddGridColumn(2, u"LAND_G"_s, QString(), u"Страна"_s, 1, 84);
    g->AddGridColumn(3, u"GTD_G"_s, QString(), u"ГТД"_s, 0, 169);
}

// Each triple is the label's object name, its text and its tooltip. Here the print hint comes
// before the number hint.
QList<TfmInvoice::KeyHint> TOGLAV_Doc_fm::KeyHints() const {
    return {{u"lEnt"_s, u"  Ent:Bs"_s, u"Открыть"_s},
            {u"lIns"_s, u"  Ins"_s, u"Создать"_s},
            {u"lDel"_s, u"  Del"_s, u"Удалить"_s},
            {u"lPrn"_s, u"  ^p  "_s, u"Печать"_s},
            {u"lNumber"_s, u"  ~b-номер"_s, u"К номеру счета-фактуры"_s}};
}
