/*
 * Builds the card of the declaration's requisites on the qA19NDS data set. Rows are placed top to
 * bottom, with y advanced by rowH. The organization's own fields are never editable, while the
 * submission and signer fields are editable unless the declaration is formed (m_locked). On a
 * formed declaration only the acceptance mark and the note can change, and the single button is
 * relabelled to close. Save checks the completeness of the codes and that the place and
 * reorganization codes are in their lists, then zeroes empty numbers before the base save. InitNew
 * runs the data module's new-row step at most once per card.
 */
#include "ta19nds_bk.h"

#include "a19nds_choose.h"

#include "core/decimal.h"
#include "core/nkfuncs.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkcaption.h"
#include "core/ui/nkcheckboxEh.h"
#include "core/ui/nkcomboboxEh.h"
#include "core/ui/nkdatetimeeditEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nknumbereditEh.h"
#include "core/ui/uimetrics.h"
#include "declaration/a19nds_codes.h"
#include "declaration/decl_form.h"
#include "declaration/ta19nds_dm.h"
#include "refbooks/ui/tfmrefbook.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;
using decl::ui::AddCombo;
using decl::ui::AddDate;
using decl::ui::AddNumber;
using decl::ui::AddText;

namespace {
constexpr int x0 = 236; // the editors after the captions of the left column
constexpr int cw = 228; // the left column's captions
constexpr int rowH = 26;

// Exact match of code against the list; an empty list gives false, so callers check only non-empty
// text.
bool inList(const QList<decl::CodeName>& codes, const QString& code) {
    return std::any_of(codes.begin(), codes.end(),
                       [&code](const decl::CodeName& c) { return c.code == code; });
}
} // namespace

// A formed declaration gets the save button only; otherwise the card has both save and cancel.
TA19NDS_bk::TA19NDS_bk(TA19NDS_dm& dm, QWidget* parent)
    : Tbk(&dm.qA19NDS(), decl::ui::Formed(dm) ? fSave : fSave | fCancel, parent), m_dm(dm),
      m_locked(decl::ui::Formed(dm)) {
    setObjectName(dm.form().prefix + u"NDS_bk"_s);
    setWindowTitle(u"  Реквизиты налоговой декларации по НДС"_s);
    const bool ed = !m_locked;
    QWidget* p = pBlank;
    DataLinks* src = source();

    int y = 8;
    dDAT = AddDate(this, p, src, u"DAT"_s, u"Дата"_s, x0, y, ed, cw);
    ePER_BL = AddText(this, p, src, u"PER_BL"_s, QString(), x0 + 110, y, 110, false);
    eKOR = AddNumber(this, p, src, u"KOR"_s, u"корр"_s, x0 + 300, y, 44, ed, 3, 60);
    // The correction number runs from 0 to 999 and is shown with three digits: 5 is shown as
    // "005".
    eKOR->setRange(core::Decimal::fromInt(0), core::Decimal::fromInt(999));
    eKOR->setDisplayFormat(u"000"_s);
    y += rowH;
    eIFNS1 = AddText(this, p, src, u"IFNS1"_s, u"Направлена в  ИФНС"_s, x0, y, 56, ed, u"9999"_s, cw);
    eIFNS2 = AddText(this, p, src, u"IFNS2"_s, u", получить в ИФНС"_s, x0 + 230, y, 56, ed, u"9999"_s, 166);
    y += rowH;
    eMESTO = AddText(this, p, src, u"MESTO"_s, u"по месту нахождения (учета)"_s, x0, y, 70, ed, u"999"_s, cw);
    Tfm::AddEditButton(eMESTO, u"…"_s, QKeySequence(Qt::Key_Insert), u"Ins"_s, [this] { ChoosePlace(); });
    y += rowH;
    // The page count is shown but never editable.
    eST1 = AddNumber(this, p, src, u"ST1"_s, u"на"_s, x0, y, 50, false, 4, cw);
    // The second count is the number of sheets of the documents attached: ST2.
    eST2 = AddNumber(this, p, src, u"ST2"_s, u"страницах с приложением документов на "_s, x0 + 330, y, 50, ed,
                     4, 280);
    lST = new QLabel(u"листах"_s, p);
    lST->setObjectName(u"lST"_s);
    core::SetDesignGeometry(lST, x0 + 386, y, 60, 22);
    y += rowH;
    cSTR = new core::TNKCheckBoxEh(p);
    cSTR->setObjectName(u"cSTR"_s);
    cSTR->setText(u"Принято в ИФНС"_s);
    core::SetDesignGeometry(cSTR, x0, y, 160, 22);
    // The mark of acceptance changes only on a formed declaration; unchecked it stores one blank.
    BindCheckBox(cSTR, u"STR"_s, u" "_s, u"*"_s, false, m_locked, src);
    y += rowH + 6;

    lORG = new QLabel(u"[организация]"_s, p);
    lORG->setObjectName(u"lORG"_s);
    core::SetDesignGeometry(lORG, x0, y, 200, 20);
    y += 22;
    // The combo shows two labels and stores "ul" or "ip"; it is never editable.
    cLIC = AddCombo(this, p, src, u"LIC"_s, u"Организация"_s, {u"Юридическое лицо"_s, u"Физическое лицо"_s},
                    {u"ul"_s, u"ip"_s}, x0, y, 180, false, cw);
    y += rowH;
    eORG = AddText(this, p, src, u"ORG"_s, u"Наименование"_s, x0, y, 520, false, QString(), cw);
    y += rowH;
    eFML = AddText(this, p, src, u"FML"_s, u"Физическое лицо [ФИО]"_s, x0, y, 150, false, QString(), cw);
    eIML = AddText(this, p, src, u"IML"_s, u"Имя"_s, x0 + 200, y, 130, false, QString(), 50);
    eOTL = AddText(this, p, src, u"OTL"_s, u"Отчество"_s, x0 + 420, y, 130, false, QString(), 90);
    y += rowH;
    eINN = AddText(this, p, src, u"INN"_s, u"ИНН/КПП"_s, x0, y, 120, false, QString(), cw);
    eKPP = AddText(this, p, src, u"KPP"_s, u"/"_s, x0 + 150, y, 90, false, QString(), 30);
    y += rowH;
    eOKTMO = AddText(this, p, src, u"OKTMO"_s, u"ОКТМО"_s, x0, y, 110, false, QString(), cw);
    eOKVED = AddText(this, p, src, u"OKVED"_s, u"ОКВЭД"_s, x0 + 200, y, 90, false, QString(), 70);
    y += rowH;
    eLIKV =
        AddText(this, p, src, u"LIKV"_s, u"Реорганизация (ликвидация): форма"_s, x0, y, 50, ed, u"9"_s, cw);
    Tfm::AddEditButton(eLIKV, u"…"_s, QKeySequence(Qt::Key_Insert), u"Ins"_s,
                       [this] { ChooseReorganization(); });
    // The mask allows up to twelve digits, and m_codes accepts 10 or 12.
    eINNL = AddText(this, p, src, u"INNL"_s, u", организация: ИНН"_s, x0 + 230, y, 120, ed,
                    core::DupeVar(u"9"_s, 12), 170);
    eKPPL = AddText(this, p, src, u"KPPL"_s, u"КПП"_s, x0 + 410, y, 90, ed, refbooks::KppMask, 50);
    y += rowH;
    cOTV = AddCombo(this, p, src, u"OTV"_s, u"Подтверждает"_s, {u"Налогоплательщик"_s, u"Представитель"_s},
                    {u"1"_s, u"2"_s}, x0, y, 180, ed, cw);
    eTLF = AddText(this, p, src, u"TLF"_s, u"Телефон"_s, x0 + 290, y, 150, ed, QString(), 80);
    y += rowH;
    eFMO = AddText(this, p, src, u"FMO"_s, u"[ФИО]"_s, x0, y, 150, ed, QString(), cw);
    eIMO = AddText(this, p, src, u"IMO"_s, u"Имя"_s, x0 + 200, y, 130, ed, QString(), 50);
    eOTO = AddText(this, p, src, u"OTO"_s, u"Отчество"_s, x0 + 420, y, 130, ed, QString(), 90);
    y += rowH;
    eORGO = AddText(this, p, src, u"ORGO"_s, u"Представитель"_s, x0, y, 520, ed, QString(), cw);
    y += rowH;
    eDOKO = AddText(this, p, src, u"DOKO"_s, u"[документ]"_s, x0, y, 300, ed, QString(), cw);
    y += rowH + 6;
    // The note stays editable on a formed declaration.
    ePRM = AddText(this, p, src, u"PRM"_s, u"Примечание"_s, x0, y, 520, true, QString(), cw);
    y += rowH;
    // The minimum size follows the last row, so that every row fits.
    pBlank->setMinimumSize(core::PxSize(x0 + 560, y + 4));

    // Save checks each of these through RefuseIncomplete: the editor, the lengths it may have when
    // filled, and the message.
    m_codes = {{eIFNS1, {4}, u"Код ИФНС: четыре цифры"_s},
               {eIFNS2, {4}, u"Код ИФНС: четыре цифры"_s},
               {eMESTO, {3}, u"Код места представления: три цифры"_s},
               {eINNL, {10, 12}, u"ИНН реорганизованной организации: 10 или 12 цифр"_s},
               {eKPPL, {9}, u"КПП реорганизованной организации: 9 знаков"_s}};

    if (m_locked) {
        // The one button of a formed declaration stores the note and the mark of acceptance.
        bSave->setText(u"Закрыть"_s);
        aSave->setText(u"Закрыть"_s);
        bSave->setToolTip(u"Закрыть"_s);
    }
}

// m_newRowDone makes repeated calls harmless: NewRowStep runs at most once for this card.
void TA19NDS_bk::InitNew() {
    if (m_newRowDone)
        return;
    m_newRowDone = true;
    m_dm.NewRowStep();
}

// Focus is set after the base handler, on the acceptance mark when the declaration is formed,
// since it is one of the few fields that can still change.
void TA19NDS_bk::showEvent(QShowEvent* e) {
    Tbk::showEvent(e);
    if (m_locked)
        cSTR->setFocus();
    else
        dDAT->setFocus();
}

void TA19NDS_bk::ChoosePlace() {
    if (m_locked)
        return;
    // A cancelled choice leaves the field and the focus as they were.
    if (const auto code = decl::ui::ChoosePlace(this, eMESTO->text().trimmed())) {
        dataSet()->setValue(u"MESTO"_s, *code);
        eMESTO->setFocus();
    }
}

void TA19NDS_bk::ChooseReorganization() {
    if (m_locked)
        return;
    // A cancelled choice leaves the field and the focus as they were.
    if (const auto code = decl::ui::ChooseReorganization(this, eLIKV->text().trimmed())) {
        dataSet()->setValue(u"LIKV"_s, *code);
        eLIKV->setFocus();
    }
}

// On a formed declaration every check is skipped and only the base save runs.
void TA19NDS_bk::Save() {
    if (!m_locked) {
        // A code of the wrong length stops the save.
        if (decl::ui::RefuseIncomplete(m_codes, this))
            return;
        const QString place = eMESTO->text().trimmed();
        // An empty place passes; a place that is filled but not in the list stops the save and
        // returns focus to the field.
        if (!place.isEmpty() && !inList(decl::PlaceCodes(), place)) {
            ShowCancel(this, QString(), u"Кода места представления "_s + place + u" нет в списке"_s,
                       QString());
            eMESTO->setFocus();
            return;
        }
        const QString likv = eLIKV->text().trimmed();
        if (!likv.isEmpty() && !inList(decl::ReorganizationCodes(), likv)) {
            ShowCancel(this, QString(), u"Кода формы реорганизации "_s + likv + u" нет в списке"_s,
                       QString());
            eLIKV->setFocus();
            return;
        }
        // Empty numbers are zeroed only while the data set is being edited or inserted, not in
        // Browse.
        if (dataSet()->state() != fb::DataSet::Browse)
            decl::ui::ZeroEmptyNumbers(*dataSet());
    }
    Tbk::Save();
}
