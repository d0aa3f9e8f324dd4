/*
 * Builds the organization card on three tab pages of editors bound to the dataset's columns. Each
 * text editor is also stored by column in m_edits so that SwitchKind can find it later. SwitchKind
 * runs once the whole layout exists and again whenever the user picks a kind. It shows either the
 * legal-entity editors or the entrepreneur editors and moves the second signature editor between
 * the RUK_DOL and SVIDE columns. Save blanks the columns of the kind not chosen, then runs
 * TS_OFFIC_dm::Check. On a problem it brings forward the page holding that field before reporting.
 * ShowOrganizationCard runs the card modally.
 */
#include "s_offic_bk.h"

#include "core/nkfuncs.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkcaption.h"
#include "core/ui/nkcheckboxEh.h"
#include "core/ui/nkcomboboxEh.h"
#include "core/ui/nkdatetimeeditEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/uimetrics.h"
#include "refbooks/s_offic_dm.h"
#include "refbooks/ui/namecode_bk.h"
#include "refbooks/ui/tfmrefbook.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace core;

namespace {
// `left` is the x at which the editors of every page start, and `rowH` is the vertical step
// between rows.
constexpr int left = 160;
constexpr int rowH = 26;
} // namespace

TS_OFFIC_bk::TS_OFFIC_bk(fb::DataSet* ds, QWidget* parent) : Tbk(ds, fSave, parent)
{
    setObjectName(u"S_OFFIC_bk"_s);
    setWindowTitle(u"  Организация"_s);
    // The page size leaves room for 14 rows plus a margin: 14 * 26 + 20 = 384 high, 720 wide.
    pc = AddPages({u"Реквизиты"_s, u"Грузоотправитель"_s, u"Декларация"_s}, QSize(720, 14 * rowH + 20));
    QWidget* p1 = pc->widget(0);
    QWidget* p2 = pc->widget(1);
    QWidget* p3 = pc->widget(2);

    int y = 8;
    cLIC = refbooks::AddKindCombo(this, p1, source(), left, y);
    cL_NDS = refbooks::AddVatStatusCombo(this, p1, source(), u"-"_s, left + 215, y, 30);
    y += rowH;
    edit(p1, u"NAMEP"_s, u"Наименование"_s, left, y, 460);
    auto* full = new QLabel(u"[полное]"_s, p1);
    core::SetDesignGeometry(full, left + 465, y, 60, 22);
    y += rowH;
    edit(p1, u"NAMEV"_s, u"[сокращ]"_s, left, y, 300);
    y += rowH;
    edit(p1, u"ADRES"_s, u"Адрес"_s, left, y, 460);
    y += rowH;
    edit(p1, u"INN"_s, u"ИНН/КПП"_s, left, y, 120, DupeVar(u"9"_s, 12));
    // Room between the two for the "/" with its switch.
    edit(p1, u"KPP"_s, u"/"_s, left + 150, y, 90, refbooks::KppMask)->Caption()->setCaptionWidth(28);
    y += rowH;
    edit(p1, u"OKVED"_s, u"ОКВЭД"_s, left, y, 90);
    edit(p1, u"OKTMO"_s, u"ОКТМО"_s, left + 210, y, 110, DupeVar(u"9"_s, 11))->Caption()->setCaptionWidth(60);
    y += rowH;
    edit(p1, u"OKPO"_s, u"ОКПО"_s, left, y, 110, DupeVar(u"9"_s, 11));
    y += rowH;
    edit(p1, u"R_SCH"_s, u"Расч.счет"_s, left, y, 200, DupeVar(u"9"_s, 20));
    y += rowH;
    edit(p1, u"BANKS"_s, u"Банк"_s, left, y, 460);
    y += rowH;
    edit(p1, u"BIK"_s, u"БИК"_s, left, y, 90, DupeVar(u"9"_s, 9));
    edit(p1, u"K_SCH"_s, u"Корр.счет"_s, left + 210, y, 200, DupeVar(u"9"_s, 20))->Caption()->setCaptionWidth(80);
    y += rowH;
    edit(p1, u"FML"_s, u"Инд.предприн. [ФИО]"_s, left, y, 150);
    // IML and OTL have no caption of their own; they continue the FML row at 155 and 310 to the
    // right.
    edit(p1, u"IML"_s, QString(), left + 155, y, 150);
    edit(p1, u"OTL"_s, QString(), left + 310, y, 150);
    y += rowH;
    edit(p1, u"RUK_FIO"_s, u"Руководитель [ФИО]"_s, left, y, 150);
    // The widget is also kept in eSIGN2 because SwitchKind rebinds it to SVIDE. editor("RUK_DOL")
    // still returns this same widget under either kind.
    eSIGN2 = edit(p1, u"RUK_DOL"_s, u"[должность]"_s, left + 250, y, 146);
    eSIGN2->setObjectName(u"eSIGN2"_s);
    eSIGN2->Caption()->setCaptionWidth(95);
    y += rowH;
    edit(p1, u"GLB_FIO"_s, u"Гл. бухгалтер [ФИО]"_s, left, y, 150);
    y += rowH;
    // An entrepreneur's ОГРНИП and its date: the invoice names them in place of the certificate from 2026.
    edit(p1, u"OGRNIP"_s, u"ОГРНИП"_s, left, y, 150, DupeVar(u"9"_s, 15));
    // The date editor is not created through edit(), so it is not in m_edits; SwitchKind reaches
    // it through its own field.
    eDAT_OGRNIP = new TNKDateTimeEditEh(p1);
    eDAT_OGRNIP->setObjectName(u"eDAT_OGRNIP"_s);
    core::SetDesignGeometry(eDAT_OGRNIP, left + 200, y, 100, 22);
    eDAT_OGRNIP->Caption()->setText(u"от"_s);
    eDAT_OGRNIP->Caption()->setCaptionWidth(24);
    BindDateEdit(eDAT_OGRNIP, u"DAT_OGRNIP"_s, nullptr, true, source());

    y = 8;
    cSOTPR = new TNKCheckBoxEh(p2);
    cSOTPR->setObjectName(u"cSOTPR"_s);
    cSOTPR->setText(u"[СФ] Он же"_s);
    core::SetDesignGeometry(cSOTPR, left, y, 200, 22);
    // SOTPR is stored as a one-character string, " " or "o", not as a boolean.
    BindCheckBox(cSOTPR, u"SOTPR"_s, u" "_s, u"o"_s, false, true, source());
    y += rowH;
    edit(p2, u"GOTPR"_s, u"Наименование и адрес"_s, left, y, 460);
    y += rowH;
    edit(p2, u"GOKPO"_s, u"ОКПО"_s, left, y, 110, DupeVar(u"9"_s, 11));
    y += rowH;
    edit(p2, u"GRSCH"_s, u"Расч.счет"_s, left, y, 200, DupeVar(u"9"_s, 20));
    y += rowH;
    edit(p2, u"GBANK"_s, u"Банк"_s, left, y, 460);
    y += rowH;
    edit(p2, u"GBIK"_s, u"БИК"_s, left, y, 90, DupeVar(u"9"_s, 9));
    y += rowH;
    edit(p2, u"GKSCH"_s, u"Корр.счет"_s, left, y, 200, DupeVar(u"9"_s, 20));

    y = 8;
    // The two choices are stored as the keys "1" and "2", in that order.
    cOTV = refbooks::AddCombo(this, p3, source(), u"OTV"_s, u"Подтверждает"_s,
                              {u"Налогоплательщик"_s, u"Представитель"_s}, {u"1"_s, u"2"_s}, left, y);
    y += rowH;
    edit(p3, u"TLF"_s, u"Телефон"_s, left, y, 150);
    y += rowH;
    edit(p3, u"FMO"_s, u"[ФИО]"_s, left, y, 150);
    y += rowH;
    edit(p3, u"IMO"_s, u"Имя"_s, left, y, 150);
    y += rowH;
    edit(p3, u"OTO"_s, u"Отчество"_s, left, y, 150);
    y += rowH;
    edit(p3, u"ORGO"_s, u"Представитель"_s, left, y, 460);
    y += rowH;
    edit(p3, u"DOKO"_s, u"[документ]"_s, left, y, 300);

    // `activated` fires only on a user's choice. The state for the loaded row comes from the
    // SwitchKind call below.
    connect(cLIC, qOverload<int>(&QComboBox::activated), this, [this] { SwitchKind(); });
    pc->installEventFilter(this);
    // SwitchKind returns early until this flag is set, because it dereferences editors and fields
    // that exist only once the layout above is complete.
    m_built = true;
    SwitchKind();
    adjustSize();
}

TNKEditEh* TS_OFFIC_bk::edit(QWidget* page, const QString& column, const QString& caption, int x, int y, int w,
                             const QString& mask)
{
    // This card has no checks of its own: its editors keep the columns' length limits.
    TNKEditEh* e = refbooks::AddEdit(this, page, source(), column, caption, x, y, w, mask, 0, false);
    // SwitchKind dereferences editor() for INN, KPP, FML, IML, OTL, OGRNIP and RUK_FIO without a
    // null check. Each of these columns must therefore be created through this method.
    m_edits.insert(column, e);
    return e;
}

void TS_OFFIC_bk::SwitchKind()
{
    if (!m_built)
        return;
    // Any key other than "ip", including an empty one, is treated as a legal entity.
    const bool ip = cLIC->keyValue().toString() == u"ip"_s;
    editor(u"INN"_s)->Caption()->setText(ip ? u"ИНН"_s : u"ИНН/КПП"_s);
    editor(u"KPP"_s)->setVisible(!ip);
    for (const QString& c : {u"FML"_s, u"IML"_s, u"OTL"_s, u"OGRNIP"_s})
        editor(c)->setVisible(ip);
    eDAT_OGRNIP->setVisible(ip);
    editor(u"RUK_FIO"_s)->Caption()->setText(ip ? u"[расшифровка подписи]"_s : u"Руководитель [ФИО]"_s);
    eSIGN2->Caption()->setText(ip ? u"[свидетельство]"_s : u"[должность]"_s);
    // For an entrepreneur the editor widens from 146 to 321 and its length limit grows from 20 to
    // 45, to fit the certificate text.
    eSIGN2->resize(core::Px(ip ? 321 : 146), eSIGN2->height());
    eSIGN2->setMaxLength(ip ? 45 : 20);
    // Rebinding moves the same widget between two columns. The column of the other kind keeps its
    // value until Save blanks it.
    source()->bind(eSIGN2, ip ? u"SVIDE"_s : u"RUK_DOL"_s);
}

void TS_OFFIC_bk::showEvent(QShowEvent* e)
{
    Tbk::showEvent(e);
    // Every showing starts on the details page, with focus on the kind combo.
    pc->setCurrentIndex(0);
    cLIC->setFocus();
}

bool TS_OFFIC_bk::eventFilter(QObject* watched, QEvent* event)
{
    // While the page control itself has the focus, Enter and Down go on to the next control, Up back.
    if (watched == pc && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down || k == Qt::Key_Up) {
            // Enter and Down pass true and move forward, while Up passes false and moves back.
            // Returning true consumes the key so the tab widget does not act on it.
            focusNextPrevChild(k != Qt::Key_Up);
            return true;
        }
    }
    return Tbk::eventFilter(watched, event);
}

void TS_OFFIC_bk::Save()
{
    // The columns are blanked before the check, so Check sees exactly the values that will be
    // stored.
    fb::DataSet* d = dataSet();
    // The details that do not belong to the chosen kind are not kept.
    if (d->value(u"LIC"_s).toString() == u"ip"_s) {
        d->setValue(u"KPP"_s, QString(u""_s));
        d->setValue(u"RUK_DOL"_s, QString(u""_s));
    } else {
        d->setValue(u"SVIDE"_s, QString(u""_s));
        d->setValue(u"OGRNIP"_s, QString(u""_s));
        d->setValue(u"DAT_OGRNIP"_s, fb::Value());
    }
    // On a problem nothing is saved and the card stays open. The editor's parent widget is the
    // page it was placed on, so that page is shown first.
    if (refbooks::Check problem = TS_OFFIC_dm::Check(*d)) {
        if (QWidget* e = source()->editorOf(problem->field))
            pc->setCurrentWidget(e->parentWidget());
        refbooks::ReportProblem(this, *problem);
        return;
    }
    Tbk::Save();
}

bool ShowOrganizationCard(fb::DataSet& ds, QWidget* anchor)
{
    // With no anchor the card has no parent. adjustSize runs before PositionAt so that positioning
    // uses the final size.
    TS_OFFIC_bk card(&ds, anchor ? anchor->window() : nullptr);
    card.adjustSize();
    PositionAt(&card, 1, anchor);
    // Returns true only when the dialog closed as Accepted.
    return card.exec() == QDialog::Accepted;
}
