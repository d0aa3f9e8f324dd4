/*
 * Tests the editor family on a Card dialog. The number editor is checked for its limits, refusals,
 * display format and quantity mode. The caption is checked for its switch, which turns an editor
 * off and on, and for its placement beside the editor. Focus must move by Enter, the arrows and
 * Tab without pressing the default button. The date editor is checked for its empty state, typing,
 * refusals and calendar, and the combo box and check box for their stored values. Tests that type
 * first wait for the card to be active and the editor to hold focus, since key clicks go to the
 * focus widget.
 */
#include "core/appenv.h"
#include "core/ui/nkcaption.h"
#include "core/ui/nkcheckboxEh.h"
#include "core/ui/nkcomboboxEh.h"
#include "core/ui/nkdatetimeeditEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nknumbereditEh.h"
#include "core/ui/uimetrics.h"

#include <QCalendarWidget>

#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace core;

// A card with the family of editors in tab order, and a default button that Enter must not press.
class Card : public QDialog {
public:
    // Nothing sets a tab order, so Qt follows creation order: name, sum, date, kind, flag, ok.
    // keysMoveTheFocus depends on that order.
    Card() {
        resize(600, 300);
        name = new TNKEditEh(this);
        name->setObjectName(u"eNAME"_s);
        name->setGeometry(160, 10, 200, 20);
        name->Caption()->setText(u"Наименование"_s);
        sum = new TNKNumberEditEh(this);
        sum->setObjectName(u"eSUM"_s);
        sum->setGeometry(160, 40, 120, 20);
        sum->Caption()->setText(u"Сумма"_s);
        // Worked limits: 11 characters less 2 decimals and the comma leave 8 digits before it, the
        // "не более 8 цифр" that numberRefusalIsVisible expects. Range and format are then derived
        // from these rules.
        sum->setNumberLimits(11, 2);
        sum->setRange(Decimal(), numberMaximum(sum->rules()));
        sum->setDisplayFormat(numberDisplayFormat(sum->rules()));
        date = new TNKDateTimeEditEh(this);
        date->setObjectName(u"eDAT"_s);
        date->setGeometry(160, 70, 120, 20);
        kind = new TNKComboBoxEh(this);
        kind->setObjectName(u"cKIND"_s);
        kind->setGeometry(160, 100, 120, 20);
        // Each shown text is paired with the key stored for it: Товар with Т, Услуга with У.
        kind->setKeyItems({u"Товар"_s, u"Услуга"_s}, {u"Т"_s, u"У"_s});
        flag = new TNKCheckBoxEh(this);
        flag->setObjectName(u"cFLAG"_s);
        flag->setGeometry(160, 130, 120, 20);
        ok = new QPushButton(u"Сохранить"_s, this);
        ok->setObjectName(u"bSave"_s);
        ok->setGeometry(400, 250, 81, 27);
        // In a QDialog a default button is normally pressed by Enter. keysMoveTheFocus checks that
        // it never is here.
        ok->setDefault(true);
    }
    TNKEditEh* name;
    TNKNumberEditEh* sum;
    TNKDateTimeEditEh* date;
    TNKComboBoxEh* kind;
    TNKCheckBoxEh* flag;
    QPushButton* ok;
};

class TestEditors : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numberLimits_data();
    void numberLimits();
    void numberRefusalIsVisible();
    void quantityMode();
    void switchTurnsTheEditorOffAndOn();
    void disablingTheEditorTakesCaptionAndSwitch();
    void keysMoveTheFocus();
    void captionFollowsTheEditor();
    void dateEditorHoldsNoDate();
    void datesAreTypedByKeys_data();
    void datesAreTypedByKeys();
    void dateEditorClearsAndRefusesAndOpensItsCalendar();
    void comboAndCheckBoxStoreTheirValues();
};

void TestEditors::numberLimits_data() {
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("value");

    QTest::newRow("ninth integer digit refused")
        << 11 << 2 << u"123456789"_s << u"12345678"_s << u"12345678"_s;
    QTest::newRow("third decimal refused") << 11 << 2 << u"1,234"_s << u"1,23"_s << u"1,23"_s;
    QTest::newRow("point gives the comma") << 11 << 2 << u"12.5"_s << u"12,5"_s << u"12,5"_s;
    QTest::newRow("second mark refused") << 11 << 2 << u"1,2,3"_s << u"1,23"_s << u"1,23"_s;
    // Trace with 10 and 2: the limit is 7 integer digits, so the eighth 9 is refused. The point
    // becomes the comma, and the third decimal 9 is refused.
    QTest::newRow("seven nines and .99")
        << 10 << 2 << u"99999999.999"_s << u"9999999,99"_s << u"9999999,99"_s;
    QTest::newRow("minus refused") << 11 << 2 << u"-5"_s << u"5"_s << u"5"_s;
    QTest::newRow("letters refused") << 11 << 2 << u"1a2e3"_s << u"123"_s << u"123"_s;
    // With no decimals, the comma is refused and only 5 digits fit: 1 and 2 are taken, the comma
    // is dropped, 3, 4 and 5 are taken, and the rest is refused.
    QTest::newRow("no decimals, no comma") << 5 << 0 << u"12,345678"_s << u"12345"_s << u"12345"_s;
}

void TestEditors::numberLimits() {
    QFETCH(int, maxLength);
    QFETCH(int, decimals);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, value);

    Card card;
    // The limits are set again over Card's own, and the range is recomputed from the new rules
    // before anything is typed.
    card.sum->setNumberLimits(maxLength, decimals);
    NumberInputRules rules = card.sum->rules();
    card.sum->setRange(Decimal(), numberMaximum(rules));
    card.show();
    QVERIFY(QTest::qWaitForWindowActive(&card));
    card.sum->setFocus();
    QTRY_VERIFY(card.sum->hasFocus());
    QTest::keyClicks(card.sum, typed);
    QCOMPARE(card.sum->text(), shown);
    // Value is present even when some keys were refused, and its string uses the comma as typed.
    QVERIFY(card.sum->Value().has_value());
    QCOMPARE(card.sum->Value()->toString(), value);
}

void TestEditors::numberRefusalIsVisible() {
    Card card;
    card.show();
    QVERIFY(QTest::qWaitForWindowActive(&card));
    card.sum->setFocus();
    QTRY_VERIFY(card.sum->hasFocus());
    // inputRefused carries the message as its first argument, once per refused key.
    QSignalSpy refused(card.sum, &TNKNumberEditEh::inputRefused);
    QTest::keyClicks(card.sum, u"12345678"_s);
    QTest::keyClick(card.sum, Qt::Key_9);
    QCOMPARE(refused.count(), 1);
    QCOMPARE(refused.first().first().toString(), u"До запятой не более 8 цифр"_s);
    // A paste that would not fit is refused whole, never cut.
    card.sum->clear();
    // This text has 10 integer digits against 8, so it is refused whole and counts as one more
    // refusal. The next one fits once its spaces are dropped.
    card.sum->insert(u"1 234 567 890,5"_s);
    QCOMPARE(card.sum->text(), QString());
    QCOMPARE(refused.count(), 2);
    card.sum->insert(u"1 234 567,5"_s);
    QCOMPARE(card.sum->text(), u"1234567,5"_s);

    // Out of focus the value shows in the display format; back in, the digits as typed.
    QTest::keyClick(card.sum, Qt::Key_Return);
    QTRY_VERIFY(card.date->hasFocus());
    QCOMPARE(card.sum->text(), u"1234567,50"_s);
    QCOMPARE(card.sum->DisplayFormat(), u"#######0.00"_s);
    card.sum->setFocus();
    // The typed digits come back on focus-in, which is polled.
    QTRY_COMPARE(card.sum->text(), u"1234567,5"_s);
}

void TestEditors::quantityMode() {
    Card card;
    // Quantity mode changes the rules, so range and format are derived again afterwards, giving
    // "0.######".
    card.sum->setKolvo(true);
    card.sum->setRange(Decimal(), numberMaximum(card.sum->rules()));
    card.sum->setDisplayFormat(numberDisplayFormat(card.sum->rules()));
    QCOMPARE(card.sum->DisplayFormat(), u"0.######"_s);
    card.show();
    QVERIFY(QTest::qWaitForWindowActive(&card));
    card.sum->setFocus();
    QTRY_VERIFY(card.sum->hasFocus());
    // The length limit does not apply; the maximum 99999999 and six decimals do.
    QTest::keyClicks(card.sum, u"99999999"_s);
    QTest::keyClick(card.sum, Qt::Key_9);
    QCOMPARE(card.sum->text(), u"99999999"_s);
    QTest::keyClicks(card.sum, u",1"_s);
    // The comma is taken, but the 1 after it is refused, because 99999999,1 would pass the
    // maximum.
    QCOMPARE(card.sum->text(), u"99999999,"_s);
    card.sum->clear();
    QTest::keyClicks(card.sum, u"1234,1234567"_s);
    // Only six decimals are kept, so the seventh digit is refused.
    QCOMPARE(card.sum->text(), u"1234,123456"_s);
    // Down leaves the field, and "0.######" prints the six decimals without padding, so the text
    // stays as typed.
    QTest::keyClick(card.sum, Qt::Key_Down);
    QTRY_COMPARE(card.sum->text(), u"1234,123456"_s);
    QCOMPARE(card.sum->Value()->toString(), u"1234,123456"_s);
}

void TestEditors::switchTurnsTheEditorOffAndOn() {
    Card card;
    card.show();
    QVERIFY(QTest::qWaitForWindowActive(&card));
    // The switch is looked for by the name "CheckBox" under the caption first, then anywhere in
    // the card.
    TNKCheckCtrls* sw = card.name->Caption()->findChild<TNKCheckCtrls*>(u"CheckBox"_s);
    if (!sw)
        sw = card.findChild<TNKCheckCtrls*>(u"CheckBox"_s);
    QVERIFY(sw);
    QVERIFY(sw->isVisible());
    QCOMPARE(sw->toolTip(), u"Отключить"_s);
    QSignalSpy checked(card.name->Caption(), &TNKCaption::OnChecked);
    // Focus is moved to sum first, so that focus coming back to name after the second click can be
    // seen.
    card.sum->setFocus();

    // The first click turns off both the editor and its caption but leaves the switch usable.
    // OnChecked reports false, and the tooltip changes to "Включить".
    QTest::mouseClick(sw, Qt::LeftButton);
    QCOMPARE(checked.count(), 1);
    QCOMPARE(checked.first().first().toBool(), false);
    QVERIFY(!card.name->isEnabled());
    QVERIFY(!card.name->Caption()->isEnabled());
    QVERIFY(sw->isEnabled());
    QCOMPARE(sw->toolTip(), u"Включить"_s);

    QTest::mouseClick(sw, Qt::LeftButton);
    QVERIFY(card.name->isEnabled());
    QVERIFY(card.name->Caption()->isEnabled());
    QTRY_VERIFY(card.name->hasFocus());
}

void TestEditors::disablingTheEditorTakesCaptionAndSwitch() {
    Card card;
    card.show();
    QVERIFY(QTest::qWaitForWindowActive(&card));
    TNKCaption* caption = card.sum->Caption();
    // Disabling the editor takes its caption and switch with it.
    card.sum->setEnabled(false);
    QVERIFY(!caption->isEnabled());
    QVERIFY(!caption->checkBox()->isEnabled());
    caption->setChecked(false);
    // Enabled again, the editor keeps to its switch, which is off; the switch can be used again.
    card.sum->setEnabled(true);
    QVERIFY(caption->checkBox()->isEnabled());
    QVERIFY(!card.sum->isEnabled());
    QVERIFY(!caption->isEnabled());
    caption->setChecked(true);
    QVERIFY(card.sum->isEnabled());
    QVERIFY(caption->isEnabled());

    // With the switch hidden, hiding and showing the editor hides and shows the caption, and the
    // switch stays hidden throughout.
    caption->setCheckedVisible(false);
    QVERIFY(!caption->checkBox()->isVisible());
    card.sum->hide();
    QVERIFY(!caption->isVisible());
    card.sum->show();
    QVERIFY(caption->isVisible());
    QVERIFY(!caption->checkBox()->isVisible());
}

void TestEditors::keysMoveTheFocus() {
    Card card;
    QSignalSpy pressed(card.ok, &QPushButton::clicked);
    card.show();
    QVERIFY(QTest::qWaitForWindowActive(&card));
    card.name->setFocus();
    QTRY_VERIFY(card.name->hasFocus());

    // Trace: Return goes from name to sum, and Down goes from sum to date, from date to kind and
    // from kind to flag. Enter goes from flag to ok, Tab wraps from ok to name, and Up wraps back
    // to ok. Down neither steps the date nor picks a combo item, which stays at -1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(card.sum->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTRY_VERIFY(card.date->hasFocus());
    const QDate before = card.date->Value();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTRY_VERIFY(card.kind->hasFocus());
    QCOMPARE(card.date->Value(), before); // Down moved on and did not step the date
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTRY_VERIFY(card.flag->hasFocus());
    QCOMPARE(card.kind->currentIndex(), -1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    QTRY_VERIFY(card.ok->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(card.name->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QTRY_VERIFY(card.ok->hasFocus());
    QCOMPARE(pressed.count(), 0);

    // A switched-off editor is passed over.
    card.sum->Caption()->setChecked(false);
    card.name->setFocus();
    QTRY_VERIFY(card.name->hasFocus());
    QTest::keyClick(card.name, Qt::Key_Return);
    QTRY_VERIFY(card.date->hasFocus());
}

void TestEditors::captionFollowsTheEditor() {
    Card card;
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    TNKCaption* caption = card.name->Caption();
    QCOMPARE(caption->objectName(), u"NKCaption"_s);
    QCOMPARE(caption->parentWidget(), &card);
    // The caption's width is in design pixels, scaled to the program's font.
    QCOMPARE(caption->geometry(), QRect(160 - Px(150), 10, Px(150) - Px(6), 20));
    QVERIFY(caption->alignment() & Qt::AlignRight);
    card.name->move(200, 50);
    QCOMPARE(caption->geometry(), QRect(200 - Px(150), 50, Px(150) - Px(6), 20));
    caption->setCaptionWidth(100);
    QCOMPARE(caption->geometry(), QRect(200 - Px(100), 50, Px(100) - Px(6), 20));
    // The switch stands right before the text, whatever text comes later.
    caption->setText(u"Имя"_s);
    // Right-aligned text starts at the caption's right edge minus the text's advance. The switch
    // must end left of that point and within 4 of it.
    const int textLeft =
        caption->geometry().right() - caption->fontMetrics().horizontalAdvance(caption->text());
    QVERIFY(caption->checkBox()->geometry().right() < textLeft);
    QVERIFY(caption->checkBox()->geometry().right() >= textLeft - 4);
    // setAnchor(1) puts the caption above the editor and aligned with its left edge, with the
    // switch left of the caption.
    caption->setAnchor(1);
    QCOMPARE(caption->geometry().left(), 200);
    QVERIFY(caption->geometry().bottom() < 50);
    QVERIFY(caption->checkBox()->geometry().right() < caption->geometry().left());

    // The caption's parent is the card, yet it must go when its editor is deleted. The check
    // polls, so the deletion may come through the event loop.
    QPointer<TNKCaption> gone(caption);
    delete card.name;
    QTRY_VERIFY(gone.isNull());
}

void TestEditors::dateEditorHoldsNoDate() {
    Card card;
    QVERIFY(card.date->isNull());
    QCOMPARE(card.date->Value(), QDate());
    card.date->setValue(QDate(2023, 3, 5));
    QCOMPARE(card.date->Value(), QDate(2023, 3, 5));
    QCOMPARE(card.date->text(), u"05.03.2023"_s);
    card.date->clearValue();
    QVERIFY(card.date->isNull());
    // An empty field still shows the points of its mask.
    QCOMPARE(card.date->text(), u"  .  .    "_s);
}

// A date typed by keys into an empty or a filled field, reached by Tab or by a click: the digits fill the
// day, month and year in turn whatever the field held, with or without the points; a two-digit year is 20xx.
void TestEditors::datesAreTypedByKeys_data() {
    QTest::addColumn<QDate>("held");
    QTest::addColumn<bool>("click");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QDate>("taken");
    const QDate filled(2023, 3, 5);
    QTest::newRow("empty, eight digits") << QDate() << false << u"01012026"_s << QDate(2026, 1, 1);
    QTest::newRow("empty, with points") << QDate() << false << u"20.11.2026"_s << QDate(2026, 11, 20);
    QTest::newRow("filled, with points") << filled << false << u"20.11.2026"_s << QDate(2026, 11, 20);
    QTest::newRow("filled, clicked into") << filled << true << u"20112026"_s << QDate(2026, 11, 20);
    QTest::newRow("filled, two-digit year") << filled << false << u"201126"_s << QDate(2026, 11, 20);
    QTest::newRow("one-digit day and month") << filled << true << u"1.2.26"_s << QDate(2026, 2, 1);
    // February has no 31st, so this row tests the refusal path in datesAreTypedByKeys.
    QTest::newRow("a date that does not exist is refused") << filled << false << u"31022026"_s << filled;
}

void TestEditors::datesAreTypedByKeys() {
    QFETCH(QDate, held);
    QFETCH(bool, click);
    QFETCH(QString, keys);
    QFETCH(QDate, taken);
    Card card;
    card.date->setValue(held);
    // The spy is made after setValue(held), so only the date taken from the keys is counted,
    // exactly once.
    QSignalSpy changed(card.date, &TNKDateTimeEditEh::dateChanged);
    card.show();
    QVERIFY(QTest::qWaitForWindowActive(&card));
    if (click) {
        card.date->setFocus();
        // The click at (30, 10) lands inside the field that already has focus. The other rows
        // reach it with Tab from sum.
        QTest::mouseClick(card.date, Qt::LeftButton, {}, QPoint(30, 10));
    } else {
        card.sum->setFocus();
        QTest::keyClick(card.sum, Qt::Key_Tab);
    }
    QTRY_VERIFY(card.date->hasFocus());
    QTest::keyClicks(card.date, keys);
    QTest::keyClick(card.date, Qt::Key_Tab);
    if (taken == held) {
        // Refused where it is typed: the key that made it impossible is not taken, and the field keeps the
        // keyboard with the date half typed until it is put right or cleared.
        QVERIFY(card.date->hasFocus());
        QVERIFY(!card.date->lastRefusal().isEmpty());
        QCOMPARE(card.date->Value(), held);
        // Delete clears even a half-typed date, leaving the field null.
        QTest::keyClick(card.date, Qt::Key_Delete);
        QVERIFY(card.date->isNull());
        return;
    }
    QTRY_VERIFY(card.kind->hasFocus());
    QCOMPARE(card.date->Value(), taken);
    QCOMPARE(card.date->text(), taken.toString(u"dd.MM.yyyy"_s));
    QCOMPARE(changed.count(), 1);
}

void TestEditors::dateEditorClearsAndRefusesAndOpensItsCalendar() {
    // The work date is global, so the test sets it back to an empty date at the end.
    core::setWorkDate(QDate(2026, 4, 15));
    Card card;
    card.show();
    QVERIFY(QTest::qWaitForWindowActive(&card));
    card.date->setFocus();
    // The calendar of an empty field opens on the work date, that of a filled one on its date; a day picked
    // there is the field's date.
    QTest::keyClick(card.date, Qt::Key_F4);
    QTRY_VERIFY(card.date->calendarOpen());
    QCOMPARE(card.date->calendarWidget()->selectedDate(), QDate(2026, 4, 15));
    QCOMPARE(card.date->calendarWidget()->monthShown(), 4);
    // Right moves the choice from 15 to 16 April, and Return takes it into the field.
    QTest::keyClick(card.date->calendarWidget()->focusWidget(), Qt::Key_Right);
    QTest::keyClick(card.date->calendarWidget()->focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!card.date->calendarOpen());
    QCOMPARE(card.date->Value(), QDate(2026, 4, 16));
    card.date->setValue(QDate(2019, 7, 1));
    // Alt+Down opens the calendar as F4 does, this time on the field's own date.
    QTest::keyClick(card.date, Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(card.date->calendarOpen());
    QCOMPARE(card.date->calendarWidget()->selectedDate(), QDate(2019, 7, 1));
    // The calendar is closed without picking a day, so the field keeps 1 July 2019.
    card.date->calendarWidget()->parentWidget()->close();
    // Backspace and Delete clear; Backspace while a date is typed takes its last digit back.
    card.date->setFocus();
    QTest::keyClick(card.date, Qt::Key_Backspace);
    QVERIFY(card.date->isNull());
    QTest::keyClicks(card.date, u"150"_s);
    // Backspace takes back the 0 of "150", leaving day 15. The following 6 and 26 then give month
    // 6 and year 2026.
    QTest::keyClick(card.date, Qt::Key_Backspace);
    QCOMPARE(card.date->text(), u"15.  .    "_s);
    QTest::keyClicks(card.date, u"626"_s);
    QTest::keyClick(card.date, Qt::Key_Return);
    QCOMPARE(card.date->Value(), QDate(2026, 6, 15));
    card.date->setFocus();
    QTest::keyClick(card.date, Qt::Key_Delete);
    QVERIFY(card.date->isNull());
    // Junk is refused and said; a date half typed does not let Enter leave the field.
    QTest::keyClicks(card.date, u"3x"_s);
    QCOMPARE(card.date->lastRefusal(), u"В дате только цифры и точки"_s);
    QTest::keyClick(card.date, Qt::Key_Return);
    QVERIFY(card.date->hasFocus());
    QVERIFY(card.date->isNull());
    core::setWorkDate(QDate());
}

void TestEditors::comboAndCheckBoxStoreTheirValues() {
    Card card;
    QCOMPARE(card.kind->keyValue(), QVariant());
    card.kind->setKeyValue(u"У"_s);
    QCOMPARE(card.kind->currentText(), u"Услуга"_s);
    // Х is not among the keys, so the combo is left without a key value.
    card.kind->setKeyValue(u"Х"_s);
    QCOMPARE(card.kind->keyValue(), QVariant());

    card.flag->setStoredValues(u""_s, u"*"_s, true);
    card.flag->setValue(u"*"_s);
    QCOMPARE(card.flag->checkState(), Qt::Checked);
    card.flag->setValue(u""_s);
    QCOMPARE(card.flag->value(), QVariant(u""_s));
    // A null QVariant matches neither stored value. With the third argument true it shows as
    // PartiallyChecked and reads back as null.
    card.flag->setValue(QVariant());
    QCOMPARE(card.flag->checkState(), Qt::PartiallyChecked);
    QCOMPARE(card.flag->value(), QVariant());
}

QTEST_MAIN(TestEditors)
#include "test_editors.moc"
