/*
 * Builds the goods card on a single page: the name, the unit with its code label, the price, the
 * VAT-rate combo, the country with its code label, and a status label. All of them are bound to
 * the data module's query. A unit or country chosen from its list fills both the name and the
 * code. A typed one sets a flag from textEdited, and on editingFinished or Save the code is looked
 * up for that exact name. Save first resolves any pending typed values, then runs the module's
 * Check, and calls the base save only when no problem is found.
 */
#include "s_tovar_bk.h"

#include "namecode_bk.h"
#include "s_edizm_fm.h"
#include "s_land_fm.h"
#include "tfmrefbook.h"

#include "core/nkfuncs.h"
#include "core/ui/nkcaption.h"
#include "core/ui/nkcomboboxEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nknumbereditEh.h"
#include "core/ui/uimetrics.h"
#include "refbooks/s_tovar_dm.h"

#include <QKeyEvent>
#include <QLabel>

using namespace Qt::Literals::StringLiterals;
using namespace core;

namespace {
constexpr int left = 130;
constexpr int rowH = 28;
} // namespace

TS_TOVAR_bk::TS_TOVAR_bk(TNKDm& nk, TS_TOVAR_dm& dm, QWidget* parent)
    : Tbk(&dm.q(), fSave, parent), m_nk(nk), m_dm(dm) {
    setObjectName(u"S_TOVAR_bk"_s);
    setWindowTitle(u" Карточка товара, услуги"_s);
    // The minimum page height leaves room for six rows: 6 * 28 + 16 = 184.
    pBlank->setMinimumSize(core::PxSize(620, 6 * rowH + 16));
    int y = 10;
    eTOVAR = refbooks::AddEdit(this, pBlank, source(), u"TOVAR"_s, u"Товар, услуга"_s, left, y, 470,
                               QString(), 120);
    y += rowH;
    // The unit's code stands after its editor, clear of the caption before it.
    eEDIZM = new TNKEditEh(pBlank);
    eEDIZM->setObjectName(u"eEDIZM"_s);
    core::SetDesignGeometry(eEDIZM, left, y, 90, 22);
    eEDIZM->Caption()->setText(u"Ед.изм"_s);
    eEDIZM->Caption()->setCaptionWidth(120);
    BindTextEdit(
        eEDIZM, u"EDIZM"_s, nullptr, [this] { LookupEdizm(); }, QString(), true, source());
    refbooks::FreeLength(eEDIZM);
    lEDCOD = refbooks::AddCodeLabel(pBlank, u"lEDCOD"_s, left + 96, y);
    BindLabel(lEDCOD, u"EDCOD"_s, source());
    y += rowH;
    eCENA = new TNKNumberEditEh(pBlank);
    eCENA->setObjectName(u"eCENA"_s);
    core::SetDesignGeometry(eCENA, left, y, 132, 22);
    eCENA->Caption()->setCaptionWidth(120);
    BindNumberEdit(eCENA, u"CENA"_s, nullptr, 2, 11, true, source());
    y += rowH;
    cNDS = new TNKComboBoxEh(pBlank);
    cNDS->setObjectName(u"cNDS"_s);
    core::SetDesignGeometry(cNDS, left, y, 132, 22);
    cNDS->Caption()->setText(u"Ставка НДС"_s);
    cNDS->Caption()->setCaptionWidth(120);
    // An older row keeps a rate no longer offered (18%, 18/118): it is shown and stays until another is
    // chosen.
    QStringList keys = TS_TOVAR_dm::RateKeys();
    // The current rate is read once, from the row loaded when the card is built. An empty NDS adds
    // no extra key.
    const QString current = dm.q().value(u"NDS"_s).toString();
    // Example: if the offered keys lack "18" and the row holds "18", then "18" is appended last
    // and the combo can still show it.
    if (!current.isEmpty() && !keys.contains(current))
        keys.append(current);
    QStringList items;
    QVariantList keyValues;
    for (const QString& k : keys) {
        // Items show the text from NdsRateText, while the key values stay the raw keys, so the
        // binding stores the key.
        items.append(NdsRateText(k));
        keyValues.append(k);
    }
    cNDS->setKeyItems(items, keyValues);
    BindComboBox(cNDS, u"NDS"_s, true, source());
    // The caption follows the user's choice here; showEvent sets it for the loaded row.
    connect(cNDS, qOverload<int>(&QComboBox::activated), this, [this] { UpdatePriceCaption(); });
    cNDS->installEventFilter(this);
    y += rowH;
    eLAND = new TNKEditEh(pBlank);
    eLAND->setObjectName(u"eLAND"_s);
    core::SetDesignGeometry(eLAND, left, y, 130, 22);
    eLAND->Caption()->setText(u"Страна"_s);
    eLAND->Caption()->setCaptionWidth(120);
    BindTextEdit(
        eLAND, u"LAND"_s, nullptr, [this] { LookupLand(); }, QString(), true, source());
    refbooks::FreeLength(eLAND);
    lLCOD = refbooks::AddCodeLabel(pBlank, u"lLCOD"_s, left + 136, y);
    BindLabel(lLCOD, u"LCOD"_s, source());
    y += rowH;
    lSTS = new QLabel(pBlank);
    lSTS->setObjectName(u"lSTS"_s);
    core::SetDesignGeometry(lSTS, left, y, 200, 22);

    // textEdited fires only on typing, not when the binding or a lookup sets the text, so the
    // flags mark hand-typed names only.
    connect(eEDIZM, &QLineEdit::textEdited, this, [this] { m_unitTyped = true; });
    connect(eEDIZM, &QLineEdit::editingFinished, this, [this] { ResolveTypedUnit(); });
    connect(eLAND, &QLineEdit::textEdited, this, [this] { m_landTyped = true; });
    connect(eLAND, &QLineEdit::editingFinished, this, [this] { ResolveTypedLand(); });
    uniqueConstraint = u"PK$S_TOVAR"_s;
    keyEditor = eTOVAR;
}

void TS_TOVAR_bk::showEvent(QShowEvent* e) {
    Tbk::showEvent(e);
    // The status "#" shows "отключен"; any other status leaves the label empty.
    lSTS->setText(dataSet()->value(u"STS"_s).toString() == u"#"_s ? u"отключен"_s : QString());
    UpdatePriceCaption();
    eTOVAR->setFocus();
}

QString TS_TOVAR_bk::DuplicateDetail() const {
    return u"Запись с тем же ключом уже есть"_s;
}

void TS_TOVAR_bk::UpdatePriceCaption() {
    // The decision rests on the stored rate key, not on the text shown in the combo.
    const bool included = TS_TOVAR_dm::PriceIncludesTax(dataSet()->value(u"NDS"_s).toString());
    eCENA->Caption()->setText(included ? u"*Цена"_s : u"Цена"_s);
}

void TS_TOVAR_bk::LookupEdizm() {
    // Leaving the list without a choice changes nothing. Clearing the flag stops the next
    // editingFinished from replacing the chosen code with a lookup.
    if (auto unit = SelectEdizm(m_nk, this, eEDIZM->text())) {
        dataSet()->setValue(u"EDIZM"_s, (*unit)[u"EDIZM"_s]);
        dataSet()->setValue(u"EDCOD"_s, (*unit)[u"COD"_s]);
        m_unitTyped = false;
    }
}

void TS_TOVAR_bk::LookupLand() {
    if (auto land = SelectLand(m_nk, this, eLAND->text())) {
        dataSet()->setValue(u"LAND"_s, (*land)[u"LAND"_s]);
        dataSet()->setValue(u"LCOD"_s, (*land)[u"COD"_s]);
        m_landTyped = false;
    }
}

void TS_TOVAR_bk::ResolveTypedUnit() {
    if (!m_unitTyped)
        return;
    // The flag is cleared first, so a later editingFinished or Save does not repeat the lookup.
    // The code is blanked before the search, so an unknown name leaves no stale code. Example:
    // typing a unit found in the list sets EDCOD to that row's COD, while a name not in the list
    // leaves EDCOD empty.
    m_unitTyped = false;
    dataSet()->setValue(u"EDCOD"_s, QString(u""_s));
    if (auto unit = FindEdizm(m_nk, eEDIZM->text()))
        dataSet()->setValue(u"EDCOD"_s, (*unit)[u"COD"_s]);
}

void TS_TOVAR_bk::ResolveTypedLand() {
    if (!m_landTyped)
        return;
    // Mirrors ResolveTypedUnit for the country and its LCOD.
    m_landTyped = false;
    dataSet()->setValue(u"LCOD"_s, QString(u""_s));
    if (auto land = FindLand(m_nk, eLAND->text()))
        dataSet()->setValue(u"LCOD"_s, (*land)[u"COD"_s]);
}

void TS_TOVAR_bk::Save() {
    // Ctrl+Enter straight from a typed unit or country: its code is looked up as on leaving the editor.
    ResolveTypedUnit();
    ResolveTypedLand();
    // The check runs only after both codes are resolved. On a problem the card stays open and
    // nothing is saved.
    if (refbooks::Check problem = m_dm.Check()) {
        refbooks::ReportProblem(this, *problem);
        return;
    }
    Tbk::Save();
}

bool TS_TOVAR_bk::eventFilter(QObject* watched, QEvent* event) {
    // Delete in the rate box keeps the rate.
    if (watched == cNDS && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete)
        return true;
    // Every other event, including other keys in the rate box, goes to the base filter.
    return Tbk::eventFilter(watched, event);
}
