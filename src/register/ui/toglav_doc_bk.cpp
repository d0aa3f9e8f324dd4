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

using namespace Qt::Literals::StringLiterals;
using core::Money;
using core::TNKComboBoxEh;
using core::TNKEditEh;
using core::TNKNumberEditEh;

namespace {

constexpr int left = 120;
constexpr int rowH = 26;
constexpr int amountW = 140;
// An amount: sixteen digits of roubles, a sign, the comma and the kopecks.
constexpr int amountLength = 20;

QLabel* codeLabel(QWidget* parent, const QString& name, int x, int y) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    core::SetDesignGeometry(l, x, y, 36, 22);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

QLabel* markLabel(QWidget* parent, const QString& name, int x, int y) {
    auto* l = new QLabel(u"#"_s, parent);
    l->setObjectName(name);
    core::SetDesignGeometry(l, x, y, 12, 22);
    l->setStyleSheet(u"color: red"_s);
    l->hide();
    return l;
}

fb::Value scaled(Money m) {
    return fb::Scaled{m.kopecks(), 2};
}

} // namespace

qint64& TOGLAV_Doc_bk::LastGoods() {
    static qint64 nmr = 0;
    return nmr;
}

TOGLAV_Doc_bk::TOGLAV_Doc_bk(TNKDm& nk, fb::DataSet& lines, const Context& context, QWidget* parent)
    : Tbk(&lines, fSave, parent), m_nk(nk), m_context(context) {
    setObjectName(u"OGLAV_Doc_bk"_s);
    setWindowTitle(u" Товар, услуга"_s);
    QWidget* p = pBlank;
    auto number = [this, p](TNKNumberEditEh*& e, const QString& field, const QString& caption, int x, int y,
                            int decimals, int length) {
        e = new TNKNumberEditEh(p);
        e->setObjectName(u"e"_s + field);
        core::SetDesignGeometry(e, x, y, amountW, 22);
        e->Caption()->setText(caption);
        e->Caption()->setCaptionWidth(110);
        BindNumberEdit(e, field, nullptr, decimals, length, true, source());
        connect(e, &QLineEdit::editingFinished, this, [this] { Recompute(); });
    };
    int y = 8;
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
            if (auto u = SelectEdizm(m_nk, this, dataSet()->value(u"EDIZM"_s).toString())) {
                dataSet()->setValue(u"EDIZM"_s, (*u)[u"EDIZM"_s]);
                dataSet()->setValue(u"EDCOD"_s, (*u)[u"COD"_s]);
            }
        },
        QString(), true, source());
    connect(eEDIZM, &QLineEdit::editingFinished, this, [this] { unitTyped(); });
    lEDCOD = codeLabel(p, u"lEDCOD"_s, left + 106, y);
    BindLabel(lEDCOD, u"EDCOD"_s, source());
    number(eKLV1, u"KLV1"_s, u"Кол-во"_s, left + 300, y, 6, 15);
    eKLV1->setRange(core::Decimal(), dokum::kQuantityLimit);
    y += rowH;
    number(eCEN1, u"CEN1"_s, u"Цена"_s, left, y, 2, amountLength);
    cNDS = new TNKComboBoxEh(p);
    cNDS->setObjectName(u"cNDS"_s);
    core::SetDesignGeometry(cNDS, left + 300, y, 100, 22);
    cNDS->Caption()->setText(u"Ставка НДС"_s);
    cNDS->Caption()->setCaptionWidth(110);
    // The rates in force on the invoice's date, and the line's own when it is an older one.
    QStringList codes = dokum::RatesOffered(m_context.datF);
    const QString own = lines.value(u"NDS"_s).toString().trimmed();
    if (!own.isEmpty() && !codes.contains(own))
        codes.append(own);
    QStringList texts;
    QVariantList keys;
    for (const QString& c : codes) {
        texts.append(core::NdsRateText(c));
        keys.append(c);
    }
    cNDS->setKeyItems(texts, keys);
    BindComboBox(cNDS, u"NDS"_s, !dokum::RateFixed(m_context.lNds, m_context.nagen), source());
    connect(cNDS, qOverload<int>(&QComboBox::activated), this, [this] { Recompute(); });
    connect(cAVT, qOverload<int>(&QComboBox::activated), this, [this] { Recompute(); });
    y += rowH;
    number(eSTO1, u"STO1"_s, u"Стоимость"_s, left, y, 2, amountLength);
    mSTO1 = markLabel(p, u"mSTO1"_s, left + amountW + 2, y);
    y += rowH;
    number(eNAL1, u"NAL1"_s, u"Сумма НДС"_s, left, y, 2, amountLength);
    mNAL1 = markLabel(p, u"mNAL1"_s, left + amountW + 2, y);
    y += rowH;
    number(eSUM1, u"SUM1"_s, u"Сумма с НДС"_s, left, y, 2, amountLength);
    mSUM1 = markLabel(p, u"mSUM1"_s, left + amountW + 2, y);
    for (TNKNumberEditEh* e : {eSTO1, eNAL1, eSUM1})
        e->setDisplayFormat(u"### ### ### ### ##0.00"_s);
    y += rowH;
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
    lLCOD = codeLabel(p, u"lLCOD"_s, left + 206, y);
    BindLabel(lLCOD, u"LCOD"_s, source());
    y += rowH;
    eGTD = refbooks::AddEdit(this, p, source(), u"GTD"_s, u"ГТД"_s, left, y, 300, QString(), 110, false);
    pBlank->setMinimumSize(core::PxSize(left + 450, y + rowH + 8));
}

bool TOGLAV_Doc_bk::advance() const {
    return m_context.metka == u"a"_s;
}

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

void TOGLAV_Doc_bk::Recompute() {
    if (m_busy)
        return;
    m_busy = true;
    fb::DataSet* d = dataSet();
    dokum::Line l;
    l.nds = d->value(u"NDS"_s).toString();
    l.autoCalc = d->value(u"AVT"_s).toString() == u"a"_s;
    l.klv = LineDecimal(d->value(u"KLV1"_s));
    l.cen = LineMoney(d->value(u"CEN1"_s));
    l.sto = LineMoney(d->value(u"STO1"_s));
    l.nal = LineMoney(d->value(u"NAL1"_s));
    l.sum = LineMoney(d->value(u"SUM1"_s));
    const dokum::Marks marks = dokum::Compute(l, advance());
    const std::array<std::pair<QString, Money>, 3> amounts = {
        {{u"STO1"_s, l.sto}, {u"NAL1"_s, l.nal}, {u"SUM1"_s, l.sum}}};
    // Only what changed is written, so that opening a line changes nothing.
    for (const auto& [field, m] : amounts)
        if (LineMoney(d->value(field)) != m)
            d->setValue(field, scaled(m));
    const dokum::Layout lay = dokum::LayoutOf(l.nds, l.autoCalc, advance());
    cAVT->setVisible(lay.mode);
    eEDIZM->setVisible(lay.unit);
    lEDCOD->setVisible(lay.unit);
    eKLV1->setVisible(lay.quantity);
    eCEN1->setVisible(lay.price);
    eCEN1->Caption()->setText(lay.priceCaption);
    eSTO1->setVisible(lay.value);
    eNAL1->setVisible(lay.tax);
    eLAND->setVisible(lay.country);
    lLCOD->setVisible(lay.country);
    eGTD->setVisible(lay.gtd);
    lay.valueEditable ? SetEditable(eSTO1) : SetReadOnly(eSTO1);
    lay.taxEditable ? SetEditable(eNAL1) : SetReadOnly(eNAL1);
    lay.sumEditable ? SetEditable(eSUM1) : SetReadOnly(eSUM1);
    mSTO1->setVisible(marks.sto && lay.value);
    mNAL1->setVisible(marks.nal && lay.tax);
    mSUM1->setVisible(marks.sum);
    m_busy = false;
}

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
    if (m_context.isNew && chooseGoodsAtOnce)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!isVisible())
                    return;
                // Cancelling the list keeps the line with the rate it started with.
                if (ChooseGoods())
                    Recompute();
                static_cast<QWidget*>(advance() ? eSUM1 : eKLV1)->setFocus();
            },
            Qt::QueuedConnection);
}

void TOGLAV_Doc_bk::Save() {
    Recompute();
    fb::DataSet* d = dataSet();
    if (d->value(u"TOVAR"_s).toString().trimmed().isEmpty()) {
        ShowCancel(this, QString(), u"Введите наименование товара, услуги"_s, QString());
        eTOVAR->setFocus();
        return;
    }
    // What the card hides is not kept: a value typed before the rate or kind changed must not be printed.
    for (const QString& col : dokum::HiddenColumns(d->value(u"NDS"_s).toString(), advance())) {
        const fb::Value v = d->value(col);
        const bool text = col == u"EDIZM"_s || col == u"LAND"_s || col == u"GTD"_s;
        if (text && !v.toString().isEmpty())
            d->setValue(col, QString());
        else if (!text && !LineDecimal(v).isZero())
            d->setValue(col, fb::Scaled{0, 2});
    }
    Tbk::Save();
}
