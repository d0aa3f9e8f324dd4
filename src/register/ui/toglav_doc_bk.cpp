/*
 * A card that edits one line of an invoice or, through TOGLAV_Kor_bk, of a correction. A
 * correction line has two sets of quantity, price, value, tax and sum, for before and after the
 * change, whose fields end in "1" and "2". The constructor binds every editor to the lines data
 * set. Recompute runs recomputeSet for each set, which computes the amounts through
 * dokum::Compute, writes back only those that changed, and shows or locks editors by
 * dokum::LayoutOf. Save recomputes, requires a name, blanks every hidden column and then saves
 * through Tbk.
 */
#include "toglav_doc_bk.h"

#include "core/nkfuncs.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkcaption.h"
#include "core/ui/nkcomboboxEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nknumbereditEh.h"
#include "core/ui/uimetrics.h"
#include "refbooks/s_edizm_dm.h"
#include "refbooks/s_land_dm.h"
#include "refbooks/s_tovar_dm.h"
#include "refbooks/ui/s_edizm_fm.h"
#include "refbooks/ui/s_land_fm.h"
#include "refbooks/ui/s_tovar_fm.h"
#include "refbooks/ui/tfmrefbook.h"
#include "register/dokum_dm.h"
#include "register/dokum_rules.h"

#include <QLabel>

#include <tuple>

using namespace Qt::Literals::StringLiterals;
using core::Money;
using core::TNKComboBoxEh;
using core::TNKEditEh;
using core::TNKNumberEditEh;

namespace {

// Positions and sizes in design units, as SetDesignGeometry takes them; every row is rowH below
// the previous one.
constexpr int left = 120;
constexpr int rowH = 26;
constexpr int amountW = 140;
// An amount: sixteen digits of roubles, a sign, the comma and the kopecks.
constexpr int amountLength = 20;

// Money becomes a two-decimal fixed-point value from its kopecks, e.g. 123.45 roubles →
// Scaled{12345, 2}.
fb::Value scaled(Money m) {
    return fb::Scaled{m.kopecks(), 2};
}

} // namespace

// A function-local static, so every card in the process shares the last goods chosen; zero means
// none has been chosen yet.
qint64& TOGLAV_Doc_bk::LastGoods() {
    static qint64 nmr = 0;
    return nmr;
}

TOGLAV_Doc_bk::TOGLAV_Doc_bk(TNKDm& nk, fb::DataSet& lines, const Context& context, QWidget* parent)
    : TOGLAV_Doc_bk(nk, lines, context, parent, false) {}

TOGLAV_Doc_bk::TOGLAV_Doc_bk(TNKDm& nk, fb::DataSet& lines, const Context& context, QWidget* parent,
                             bool correction)
    : Tbk(&lines, fSave, parent), m_nk(nk), m_context(context), m_correction(correction) {
    setObjectName(u"OGLAV_Doc_bk"_s);
    setWindowTitle(u" Товар, услуга"_s);
    QWidget* p = pBlank;
    // Builds one number editor bound to a field. An empty caption is hidden and given zero width,
    // as in the second column of a correction. Every editor recomputes the line when editing
    // finishes.
    auto number = [this, p](TNKNumberEditEh*& e, const QString& field, const QString& caption, int x, int y,
                            int decimals, int length) {
        e = new TNKNumberEditEh(p);
        e->setObjectName(u"e"_s + field);
        core::SetDesignGeometry(e, x, y, amountW, 22);
        e->Caption()->setText(caption);
        e->Caption()->setCaptionWidth(caption.isEmpty() ? 0 : 110);
        if (caption.isEmpty())
            e->Caption()->hide();
        BindNumberEdit(e, field, nullptr, decimals, length, true, source());
        connect(e, &QLineEdit::editingFinished, this, [this] { Recompute(); });
    };
    // The references pick eSTO1 or eSTO2 (and so on) by the suffix, so number() assigns the right
    // member. Each mark label sits just right of its editor, and y, taken by reference, moves the
    // caller down three rows.
    auto amounts = [&](const QString& n, int x, int& y, bool captions) {
        TNKNumberEditEh*& sto = n == u"1"_s ? eSTO1 : eSTO2;
        TNKNumberEditEh*& nal = n == u"1"_s ? eNAL1 : eNAL2;
        TNKNumberEditEh*& sum = n == u"1"_s ? eSUM1 : eSUM2;
        number(sto, u"STO"_s + n, captions ? u"Стоимость"_s : QString(), x, y, 2, amountLength);
        (n == u"1"_s ? mSTO1 : mSTO2) = refbooks::AddMarkLabel(p, u"mSTO"_s + n, x + amountW + 2, y);
        y += rowH;
        number(nal, u"NAL"_s + n, captions ? u"Сумма НДС"_s : QString(), x, y, 2, amountLength);
        (n == u"1"_s ? mNAL1 : mNAL2) = refbooks::AddMarkLabel(p, u"mNAL"_s + n, x + amountW + 2, y);
        y += rowH;
        number(sum, u"SUM"_s + n, captions ? u"Сумма с НДС"_s : QString(), x, y, 2, amountLength);
        (n == u"1"_s ? mSUM1 : mSUM2) = refbooks::AddMarkLabel(p, u"mSUM"_s + n, x + amountW + 2, y);
        y += rowH;
        for (TNKNumberEditEh* e : {sto, nal, sum})
            e->setDisplayFormat(u"### ### ### ### ##0.00"_s);
    };
    int y = 8;
    // AVT stores "a" for automatic and empty for manual; the recomputation tests it against "a".
    cAVT = refbooks::AddCombo(this, p, source(), u"AVT"_s, u"Сумма"_s, {u"Авторасчет"_s, u"Вручную"_s},
                              {u"a"_s, QString()}, left, y, 120, 110);
    y += rowH;
    eTOVAR = refbooks::AddEdit(this, p, source(), u"TOVAR"_s, u"Товар, услуга"_s, left, y, 440, QString(),
                               110, false);
    y += rowH;
    eEDIZM = new TNKEditEh(p);
    eEDIZM->setObjectName(u"eEDIZM"_s);
    core::SetDesignGeometry(eEDIZM, left, y, 100, 22);
    eEDIZM->Caption()->setText(u"Ед.изм"_s);
    eEDIZM->Caption()->setCaptionWidth(110);
    BindTextEdit(
        eEDIZM, u"EDIZM"_s, nullptr,
        [this] {
            // A choice from the unit list sets both the name and its code.
            if (auto u = SelectEdizm(m_nk, this, dataSet()->value(u"EDIZM"_s).toString())) {
                dataSet()->setValue(u"EDIZM"_s, (*u)[u"EDIZM"_s]);
                dataSet()->setValue(u"EDCOD"_s, (*u)[u"COD"_s]);
            }
        },
        QString(), true, source());
    connect(eEDIZM, &QLineEdit::editingFinished, this, [this] { unitTyped(); });
    lEDCOD = refbooks::AddCodeLabel(p, u"lEDCOD"_s, left + 106, y);
    BindLabel(lEDCOD, u"EDCOD"_s, source());
    // An invoice's line: quantity beside the unit, the rate beside the price. A correction's: the rate beside
    // the unit, then the two sets side by side under their headings.
    const int rateY = correction ? y : y + rowH;
    // A correction puts the rate on the unit's row; an invoice line puts the quantity there and
    // the rate one row lower.
    if (!correction)
        number(eKLV1, u"KLV1"_s, u"Кол-во"_s, left + 300, y, 6, 15);
    cNDS = new TNKComboBoxEh(p);
    cNDS->setObjectName(u"cNDS"_s);
    core::SetDesignGeometry(cNDS, left + 300, rateY, 100, 22);
    cNDS->Caption()->setText(u"Ставка НДС"_s);
    cNDS->Caption()->setCaptionWidth(110);
    // The rates in force on the invoice's date, and the line's own when it is an older one.
    QStringList codes = dokum::RatesOffered(m_context.datF);
    const QString own = lines.value(u"NDS"_s).toString().trimmed();
    // The line's own rate is appended when the date no longer offers it, so an older line still
    // shows its rate.
    if (!own.isEmpty() && !codes.contains(own))
        codes.append(own);
    QStringList texts;
    QVariantList keys;
    for (const QString& c : codes) {
        texts.append(core::NdsRateText(c));
        keys.append(c);
    }
    cNDS->setKeyItems(texts, keys);
    // The rate can be chosen unless dokum::RateFixed reports it fixed for the context's tax
    // fields.
    BindComboBox(cNDS, u"NDS"_s, !dokum::RateFixed(m_context.lNds, m_context.nagen), source());
    connect(cNDS, qOverload<int>(&QComboBox::activated), this, [this] { Recompute(); });
    connect(cAVT, qOverload<int>(&QComboBox::activated), this, [this] { Recompute(); });
    y += rowH;
    if (correction) {
        constexpr int after = left + 190;
        for (const auto& [text, x, name] : {std::tuple{u"до изменения"_s, left, u"lBefore"_s},
                                            std::tuple{u"после изменения"_s, after, u"lAfter"_s}}) {
            auto* l = new QLabel(text, p);
            l->setObjectName(name);
            l->setAlignment(Qt::AlignCenter);
            core::SetDesignGeometry(l, x, y, amountW, 22);
        }
        y += rowH;
        number(eKLV1, u"KLV1"_s, u"Кол-во"_s, left, y, 6, 15);
        number(eKLV2, u"KLV2"_s, QString(), after, y, 6, 15);
        y += rowH;
        number(eCEN1, u"CEN1"_s, u"Цена"_s, left, y, 2, amountLength);
        number(eCEN2, u"CEN2"_s, QString(), after, y, 2, amountLength);
        y += rowH;
        // y2 starts the second column on the same row as the first; both columns are three rows
        // tall, so y alone carries on below them.
        int y2 = y;
        amounts(u"1"_s, left, y, true);
        amounts(u"2"_s, after, y2, false);
        // Quantities range from zero up to dokum::kQuantityLimit, so a negative quantity cannot be
        // entered.
        for (TNKNumberEditEh* e : {eKLV1, eKLV2})
            e->setRange(core::Decimal(), dokum::kQuantityLimit);
    } else {
        eKLV1->setRange(core::Decimal(), dokum::kQuantityLimit);
        number(eCEN1, u"CEN1"_s, u"Цена"_s, left, y, 2, amountLength);
        y += rowH;
        amounts(u"1"_s, left, y, true);
    }
    eLAND = new TNKEditEh(p);
    eLAND->setObjectName(u"eLAND"_s);
    core::SetDesignGeometry(eLAND, left, y, 200, 22);
    eLAND->Caption()->setText(u"Страна"_s);
    eLAND->Caption()->setCaptionWidth(110);
    BindTextEdit(
        eLAND, u"LAND"_s, nullptr,
        [this] {
            if (auto l = SelectLand(m_nk, this, dataSet()->value(u"LAND"_s).toString())) {
                dataSet()->setValue(u"LAND"_s, (*l)[u"LAND"_s]);
                dataSet()->setValue(u"LCOD"_s, (*l)[u"COD"_s]);
            }
        },
        QString(), true, source());
    connect(eLAND, &QLineEdit::editingFinished, this, [this] { countryTyped(); });
    lLCOD = refbooks::AddCodeLabel(p, u"lLCOD"_s, left + 206, y);
    BindLabel(lLCOD, u"LCOD"_s, source());
    y += rowH;
    eGTD = refbooks::AddEdit(this, p, source(), u"GTD"_s, u"ГТД"_s, left, y, 300, QString(), 110, false);
    // The blank panel is sized to hold the widest row and every row down to the customs field.
    pBlank->setMinimumSize(core::PxSize(left + 450, y + rowH + 8));
}

TOGLAV_Kor_bk::TOGLAV_Kor_bk(TNKDm& nk, fb::DataSet& lines, const Context& context, QWidget* parent)
    : TOGLAV_Doc_bk(nk, lines, context, parent, true) {
    setObjectName(u"OGLAV_Kor_bk"_s);
}

// The first set always exists; the second is added only on a correction card.
QList<TOGLAV_Doc_bk::Set> TOGLAV_Doc_bk::sets() const {
    QList<Set> out = {{u"1"_s, eKLV1, eCEN1, eSTO1, eNAL1, eSUM1, mSTO1, mNAL1, mSUM1}};
    if (m_correction)
        out.append({u"2"_s, eKLV2, eCEN2, eSTO2, eNAL2, eSUM2, mSTO2, mNAL2, mSUM2});
    return out;
}

// The line belongs to an advance when the context's mark is "a". This changes the computation, the
// layout and which editor takes focus.
bool TOGLAV_Doc_bk::advance() const {
    return m_context.metka == u"a"_s;
}

// An empty name, or one the unit list does not know, clears the code. The field is written only
// when the code differs, so a line is left unchanged when nothing moved.
void TOGLAV_Doc_bk::unitTyped() {
    // A typed unit takes its code when the unit list knows it.
    const QString name = dataSet()->value(u"EDIZM"_s).toString().trimmed();
    const auto u = name.isEmpty() ? nullptr : FindEdizm(m_nk, name);
    const QString code = u ? (*u)[u"COD"_s].toString() : QString();
    if (dataSet()->value(u"EDCOD"_s).toString() != code)
        dataSet()->setValue(u"EDCOD"_s, code);
}

void TOGLAV_Doc_bk::countryTyped() {
    const QString name = dataSet()->value(u"LAND"_s).toString().trimmed();
    const auto l = name.isEmpty() ? nullptr : FindLand(m_nk, name);
    const QString code = l ? (*l)[u"COD"_s].toString() : QString();
    if (dataSet()->value(u"LCOD"_s).toString() != code)
        dataSet()->setValue(u"LCOD"_s, code);
}

// The goods list opens on the last goods chosen, if any; cancelling returns false and leaves the
// line untouched. The price goes only to CEN1, even on a correction. The codes of unit and country
// are then looked up from the names just set.
bool TOGLAV_Doc_bk::ChooseGoods() {
    auto t = SelectTovar(m_nk, this, fb::Value(u""_s), LastGoods() ? fb::Value(LastGoods()) : fb::Value());
    if (!t)
        return false;
    LastGoods() = (*t)[u"NMR"_s].toInt();
    fb::DataSet* d = dataSet();
    d->setValue(u"TOVAR"_s, (*t)[u"TOVAR"_s]);
    d->setValue(u"EDIZM"_s, (*t)[u"EDIZM"_s]);
    d->setValue(u"CEN1"_s, (*t)[u"CENA"_s]);
    d->setValue(u"NDS"_s, dokum::RateForGoods((*t)[u"NDS"_s].toString(), m_context.lNds, m_context.nagen,
                                              m_context.metka, m_context.datF));
    d->setValue(u"LAND"_s, (*t)[u"LAND"_s]);
    unitTyped();
    countryTyped();
    return true;
}

// The line's amounts are read for this set's suffix; after dokum::Compute, l holds the amounts the
// card writes back.
void TOGLAV_Doc_bk::recomputeSet(const Set& set) {
    fb::DataSet* d = dataSet();
    const QString n = set.suffix;
    dokum::Line l;
    l.nds = d->value(u"NDS"_s).toString();
    l.autoCalc = d->value(u"AVT"_s).toString() == u"a"_s;
    l.klv = LineDecimal(d->value(u"KLV"_s + n));
    l.cen = LineMoney(d->value(u"CEN"_s + n));
    l.sto = LineMoney(d->value(u"STO"_s + n));
    l.nal = LineMoney(d->value(u"NAL"_s + n));
    l.sum = LineMoney(d->value(u"SUM"_s + n));
    const dokum::Marks marks = dokum::Compute(l, advance());
    const std::array<std::pair<QString, Money>, 3> amounts = {
        {{u"STO"_s + n, l.sto}, {u"NAL"_s + n, l.nal}, {u"SUM"_s + n, l.sum}}};
    // Only what changed is written, so that opening a line changes nothing.
    for (const auto& [field, m] : amounts)
        if (LineMoney(d->value(field)) != m)
            d->setValue(field, scaled(m));
    // A mark is shown only when its editor is visible, except the sum's, whose editor is never
    // hidden here.
    const dokum::Layout lay = dokum::LayoutOf(l.nds, l.autoCalc, advance());
    set.klv->setVisible(lay.quantity);
    set.cen->setVisible(lay.price);
    set.sto->setVisible(lay.value);
    set.nal->setVisible(lay.tax);
    lay.valueEditable ? SetEditable(set.sto) : SetReadOnly(set.sto);
    lay.taxEditable ? SetEditable(set.nal) : SetReadOnly(set.nal);
    lay.sumEditable ? SetEditable(set.sum) : SetReadOnly(set.sum);
    set.mSto->setVisible(marks.sto && lay.value);
    set.mNal->setVisible(marks.nal && lay.tax);
    set.mSum->setVisible(marks.sum);
}

// m_busy turns a call made while a recomputation is running into an immediate return.
void TOGLAV_Doc_bk::Recompute() {
    if (m_busy)
        return;
    m_busy = true;
    for (const Set& set : sets())
        recomputeSet(set);
    const fb::DataSet* d = dataSet();
    // The fields shared by both sets are laid out from the same rate and mode that the sets used.
    const dokum::Layout lay =
        dokum::LayoutOf(d->value(u"NDS"_s).toString(), d->value(u"AVT"_s).toString() == u"a"_s, advance());
    cAVT->setVisible(lay.mode);
    eEDIZM->setVisible(lay.unit);
    lEDCOD->setVisible(lay.unit);
    eCEN1->Caption()->setText(lay.priceCaption);
    eLAND->setVisible(lay.country);
    lLCOD->setVisible(lay.country);
    eGTD->setVisible(lay.gtd);
    m_busy = false;
}

// Only the first show recomputes and places focus; later shows only pass through to Tbk.
void TOGLAV_Doc_bk::showEvent(QShowEvent* e) {
    Tbk::showEvent(e);
    if (m_shown)
        return;
    m_shown = true;
    Recompute();
    if (advance())
        eTOVAR->setFocus();
    else
        eKLV1->setFocus();
    // The goods list is queued so it opens after the card has appeared; if the card was hidden
    // meanwhile, nothing happens.
    if (m_context.isNew && chooseGoodsAtOnce)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!isVisible())
                    return;
                // Cancelling the list keeps the line with the rate it started with.
                if (ChooseGoods())
                    Recompute();
                // Focus ends on the sum for an advance and on the quantity otherwise, whether or
                // not goods were chosen.
                static_cast<QWidget*>(advance() ? eSUM1 : eKLV1)->setFocus();
            },
            Qt::QueuedConnection);
}

void TOGLAV_Doc_bk::Save() {
    // Recomputing first makes the stored amounts agree with the rate and mode that are current
    // when saving.
    Recompute();
    fb::DataSet* d = dataSet();
    if (d->value(u"TOVAR"_s).toString().trimmed().isEmpty()) {
        ShowCancel(this, QString(), u"Введите наименование товара, услуги"_s, QString());
        eTOVAR->setFocus();
        return;
    }
    // What the card hides is not kept: a value typed before the rate or kind changed must not be printed.
    QStringList hidden = dokum::HiddenColumns(d->value(u"NDS"_s).toString(), advance());
    // The second set of a correction hides what the first one does.
    if (m_correction)
        for (const QString& col : QStringList(hidden))
            if (col.endsWith(u'1'))
                hidden.append(col.chopped(1) + u'2');
    for (const QString& col : hidden) {
        const fb::Value v = d->value(col);
        // Text columns are blanked and the rest set to a two-decimal zero, each only when it holds
        // something, so a clean line is not marked changed.
        const bool text = col == u"EDIZM"_s || col == u"LAND"_s || col == u"GTD"_s;
        if (text && !v.toString().isEmpty())
            d->setValue(col, QString());
        else if (!text && !LineDecimal(v).isZero())
            d->setValue(col, fb::Scaled{0, 2});
    }
    // The base save runs only after the name check passed and the hidden columns were cleared.
    Tbk::Save();
}
