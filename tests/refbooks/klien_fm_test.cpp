// The counterparty list and card driven by keys over a real embedded database.
#include "uitest.h"

#include "core/ui/nkcheckboxEh.h"
#include "core/ui/nkcomboboxEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "refbooks/ui/s_klien_bk.h"
#include "refbooks/ui/s_klien_fm.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;
using uitest::activate;
using uitest::typeText;
using uitest::whenModal;

class KlienTest : public QObject {
    Q_OBJECT
    uitest::Fixture f;

    QString column(const QString& col, const QString& klien) {
        return f.stored(u"select "_s + col + u" from S_KLIEN where KLIEN = '"_s + klien + u"'"_s);
    }

private Q_SLOTS:
    // The fixture is started once before the first test of the class and stopped after the last,
    // so every test shares one database.
    void initTestCase() { f.start(); }
    void cleanupTestCase() { f.stop(); }
    void cleanup() { uitest::dropPendingModals(); }
    // Every test starts from exactly four counterparties, one for each status: empty (buyer and
    // seller), '+', '-' and '#'. The seller-choice test relies on this: the '-' filter must give
    // Альфа, whose empty status counts for both sides, and Вега.
    void init() {
        f.exec(u"delete from S_KLIEN"_s);
        f.exec(u"insert into S_KLIEN (NMR, KLIEN, NAMEP, STS) values (1, 'Альфа', 'ООО Альфа', '')"_s);
        f.exec(u"insert into S_KLIEN (NMR, KLIEN, NAMEP, STS) values (2, 'Бета', 'ООО Бета', '+')"_s);
        f.exec(u"insert into S_KLIEN (NMR, KLIEN, NAMEP, STS) values (3, 'Вега', 'ООО Вега', '-')"_s);
        f.exec(u"insert into S_KLIEN (NMR, KLIEN, NAMEP, STS) values (4, 'Гамма', 'ООО Гамма', '#')"_s);
        // Emptying the recorded questions makes f.messages() and f.asked[0] refer only to the
        // dialogs of the test that follows.
        f.asked.clear();
    }

    void tabCyclesTheStatusStoringEveryStep() {
        // Альфа starts with an empty status, so the four Tab presses below walk the whole cycle
        // and end where they began.
        TS_KLIEN_fm fm(*f.nk, nullptr, fb::Value(u"Альфа"_s), fb::Value(), 0);
        activate(&fm);
        // The title and the first column header are those of the plain list. The seller choice
        // below shows "Продавец" instead.
        QCOMPARE(fm.windowTitle(), u" Клиенты"_s);
        QCOMPARE(fm.g->model()->headerData(0, Qt::Horizontal).toString(), u"Клиент"_s);
        // Each press is checked both in the table and in the grid's own data set, so the new
        // status must be written at once and shown as well. After '+', '-', '#' the fourth press
        // brings the status back to the empty string.
        for (const QString& expected : {u"+"_s, u"-"_s, u"#"_s, QString(u""_s)}) {
            QTest::keyClick(fm.g, Qt::Key_Tab);
            QCOMPARE(column(u"STS"_s, u"Альфа"_s), expected);
            QCOMPARE(fm.g->dataSet()->value(u"STS"_s).toString(), expected);
        }
        // The full name is still the one init wrote, so the status switch writes STS and nothing
        // else.
        QCOMPARE(column(u"NAMEP"_s, u"Альфа"_s), u"ООО Альфа"_s);
        // Left and Right switch between the status and the tax-agent column.
        QVERIFY(!fm.g->isColumnHidden(1));
        QVERIFY(fm.g->isColumnHidden(2));
        QTest::keyClick(fm.g, Qt::Key_Right);
        QVERIFY(fm.g->isColumnHidden(1));
        QVERIFY(!fm.g->isColumnHidden(2));
    }

    void sellerChoiceShowsSellersAndLocksTab() {
        // Opens on Вега with the seller filter '-' and mode 2, the mode in which the test expects
        // Tab to be locked and Return to hand back a record.
        TS_KLIEN_fm fm(*f.nk, nullptr, fb::Value(u"Вега"_s), fb::Value(u"-"_s), 2);
        activate(&fm);
        QCOMPARE(fm.g->model()->headerData(0, Qt::Horizontal).toString(), u"Продавец"_s);
        QCOMPARE(fm.g->dataSet()->rowCount(), 2); // Альфа (buyer and seller) and Вега
        // In this mode the status action is disabled, so the Tab press below must leave Вега's
        // status as '-'.
        QVERIFY(!fm.aTab->isEnabled());
        QTest::keyClick(fm.g, Qt::Key_Tab);
        QCOMPARE(column(u"STS"_s, u"Вега"_s), u"-"_s);
        // Tab must not close the form. Only Return, which chooses the current row, does that.
        QVERIFY(fm.isVisible());
        QTest::keyClick(fm.g, Qt::Key_Return);
        // The record handed back must exist and must be the row the form opened on, Вега.
        auto rec = uitest::TakeRecordOf(fm);
        QVERIFY(rec);
        QCOMPARE((*rec)[u"KLIEN"_s].toString(), u"Вега"_s);
    }

    void newCounterpartyHasItsDefaultsAndTakesItsShortNameAsFullName() {
        // No starting row and no filter. The Insert press below opens an empty card.
        TS_KLIEN_fm fm(*f.nk, nullptr, fb::Value(), fb::Value(), 0);
        activate(&fm);
        // whenModal registers the handler before the key that opens the card, here Insert at the
        // bottom of this block. The handler runs inside the card while it is modal, and the checks
        // after Insert run once it has closed.
        whenModal<TS_KLIEN_bk>([](TS_KLIEN_bk& card) {
            // A new counterparty starts as an organisation ("ul"), with VIDAN "1" and operation
            // "01", on the first tab, with the focus already in the short name.
            QCOMPARE(card.cLIC->keyValue().toString(), u"ul"_s);
            QCOMPARE(card.cVIDAN->keyValue().toString(), u"1"_s);
            QCOMPARE(card.editor(u"OPERA"_s)->text(), u"01"_s);
            QCOMPARE(card.pc->currentIndex(), 0);
            QCOMPARE(QApplication::focusWidget(), card.editor(u"KLIEN"_s));
            typeText(card.editor(u"KLIEN"_s), u"Дельта"_s);
            QTest::keyClick(card.editor(u"KLIEN"_s), Qt::Key_Tab); // leaving fills the empty full name
            QCOMPARE(card.editor(u"NAMEP"_s)->text(), u"Дельта"_s);
            // Ctrl+Enter goes to whichever widget holds the focus after the Tab, and saves and
            // closes the card.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        });
        QTest::keyClick(fm.g, Qt::Key_Insert);
        // The full name stored is the one filled in from the short name when the field was left.
        QCOMPARE(column(u"NAMEP"_s, u"Дельта"_s), u"Дельта"_s);
        QCOMPARE(column(u"LIC"_s, u"Дельта"_s), u"ul"_s);
        QCOMPARE(column(u"VIDAN"_s, u"Дельта"_s), u"1"_s);
        QCOMPARE(column(u"OPERA"_s, u"Дельта"_s), u"01"_s);
        // A new row is stored with an empty status, which makes it a buyer and a seller.
        QCOMPARE(column(u"STS"_s, u"Дельта"_s), QString(u""_s));
        // After the save the list stands on the new row, which is why Backspace below opens the
        // Дельта card.
        QCOMPARE(fm.g->dataSet()->value(u"KLIEN"_s).toString(), u"Дельта"_s);

        // A full name already there stays as it is.
        whenModal<TS_KLIEN_bk>([](TS_KLIEN_bk& card) {
            // Selecting all first makes typing replace "Дельта" instead of appending to it.
            card.editor(u"KLIEN"_s)->selectAll();
            typeText(card.editor(u"KLIEN"_s), u"Дельта-2"_s);
            // Leaving the short name fills the full name only when it is empty. Here it still
            // holds "Дельта", so it is not touched.
            QTest::keyClick(card.editor(u"KLIEN"_s), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        });
        activate(&fm); // the offscreen platform does not give the list the focus back when a card closes
        // Backspace opens the card of the current row, the Дельта row saved above.
        QTest::keyClick(fm.g, Qt::Key_Backspace);
        // The renamed row keeps its earlier full name, "Дельта", not the new short name.
        QCOMPARE(column(u"NAMEP"_s, u"Дельта-2"_s), u"Дельта"_s);
    }

    void duplicateShortNameSaysRepeatAndKeepsTheCardOpen() {
        TS_KLIEN_fm fm(*f.nk, nullptr, fb::Value(), fb::Value(), 0);
        activate(&fm);
        // The flag proves the handler ran. If no card opened, the QVERIFY checks inside would
        // never run and the test would pass silently.
        bool checked = false;
        whenModal<TS_KLIEN_bk>([this, &checked](TS_KLIEN_bk& card) {
            // "Бета" already exists from init, so the save must be refused as a repeat.
            typeText(card.editor(u"KLIEN"_s), u"Бета"_s);
            // The address is typed only to show that a refused save keeps everything already typed
            // in the card.
            typeText(card.editor(u"ADRES"_s), u"Москва"_s);
            QTest::keyClick(card.editor(u"KLIEN"_s), Qt::Key_Return, Qt::ControlModifier);
            QVERIFY(card.isVisible());
            // Exactly one dialog is raised, titled "Повтор". Its third line names the short name
            // that repeats.
            QCOMPARE(f.messages(), QStringList{u"Повтор"_s});
            QCOMPARE(f.asked[0].lines[2], u"Клиент \"Бета\" уже есть"_s); // what repeats, under the message
            QCOMPARE(card.editor(u"ADRES"_s)->text(), u"Москва"_s);
            // The focus goes back to the short name, the field that has to change.
            QCOMPARE(QApplication::focusWidget(), card.editor(u"KLIEN"_s));
            checked = true;
            // Escape cancels the card, so the row with the repeated name is never written.
            QTest::keyClick(card.editor(u"KLIEN"_s), Qt::Key_Escape);
        });
        QTest::keyClick(fm.g, Qt::Key_Insert);
        QVERIFY(checked);
        // Four rows remain, both in the table and in the list's data set. Nothing was added.
        QCOMPARE(f.stored(u"select count(*) from S_KLIEN"_s), u"4"_s);
        QCOMPARE(fm.g->dataSet()->rowCount(), 4);
    }

    // Two bad names: an empty one, and one of 25 characters where the limit is 22.
    void badInputIsNamedAndNothingIsStored_data() {
        QTest::addColumn<QString>("klien");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty name") << QString() << u"Заполните поле \"Клиент\""_s;
        QTest::newRow("too long") << u"Очень длинное имя клиента"_s
                                  << u"Поле \"Клиент\": не более 22 знаков"_s;
    }
    // Each row of data runs the same session: type the name, try to save, expect exactly that one
    // message with the card still open, then cancel.
    void badInputIsNamedAndNothingIsStored() {
        QFETCH(QString, klien);
        QFETCH(QString, message);
        TS_KLIEN_fm fm(*f.nk, nullptr, fb::Value(), fb::Value(), 0);
        activate(&fm);
        bool checked = false;
        whenModal<TS_KLIEN_bk>([&](TS_KLIEN_bk& card) {
            typeText(card.editor(u"KLIEN"_s), klien);
            QTest::keyClick(card.editor(u"KLIEN"_s), Qt::Key_Return, Qt::ControlModifier);
            QVERIFY(card.isVisible());
            QCOMPARE(f.messages(), QStringList{message});
            checked = true;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        QTest::keyClick(fm.g, Qt::Key_Insert);
        QVERIFY(checked);
        // Still the four rows from init, so the refused save wrote nothing.
        QCOMPARE(f.stored(u"select count(*) from S_KLIEN"_s), u"4"_s);
    }

    // Letters typed into the taxpayer number are refused where they are typed, with the reason shown; the
    // digits that got in are not a number, and the card says so instead of storing them.
    void taxCodesAreRefusedWhereTypedAndCheckedOnSaving() {
        // Альфа is made an organisation, so its INN must have 10 digits, as the message at the
        // save shows.
        f.exec(u"update S_KLIEN set LIC = 'ul' where NMR = 1"_s);
        TS_KLIEN_fm fm(*f.nk, nullptr, fb::Value(u"Альфа"_s), fb::Value(), 0);
        activate(&fm);
        bool checked = false;
        whenModal<TS_KLIEN_bk>([this, &checked](TS_KLIEN_bk& card) {
            core::TNKEditEh* inn = card.editor(u"INN"_s);
            QSignalSpy refused(inn, &core::TNKEditEh::inputRefused);
            inn->setFocus();
            // Ten characters are typed. The three letters A, B and X are each refused, which
            // leaves the seven digits "7712345" and three inputRefused signals.
            QTest::keyClicks(inn, u"77AB12345X"_s);
            QCOMPARE(inn->text(), u"7712345"_s);
            QCOMPARE(refused.count(), 3);
            QCOMPARE(inn->lastRefusal(), u"Здесь только цифры"_s);
            inn->clear();
            inn->insert(u"77AB12345X"_s); // a paste that the mask refuses is refused as a whole
            QCOMPARE(inn->text(), QString());
            // The whole refused paste counts as one refusal, so the count goes from 3 to 4.
            QCOMPARE(refused.count(), 4);
            QTest::keyClicks(inn, u"7712345"_s);
            // Seven digits for an organisation fail at the save. The message is the first one of
            // this test, and the focus goes back to the INN field.
            QTest::keyClick(inn, Qt::Key_Return, Qt::ControlModifier);
            QCOMPARE(f.messages().value(0), u"Поле \"ИНН\": у организации ровно 10 цифр"_s);
            QCOMPARE(QApplication::focusWidget(), inn);
            inn->clear();
            // A 10-digit INN, the same one the module checks below accept.
            QTest::keyClicks(inn, u"7707083893"_s);
            // The registration reason code takes Latin letters in its fifth and sixth places, as capitals.
            core::TNKEditEh* kpp = card.editor(u"KPP"_s);
            kpp->setFocus();
            // The lower-case "ab" in the fifth and sixth places is stored as "AB".
            QTest::keyClicks(kpp, u"7701ab001"_s);
            QCOMPARE(kpp->text(), u"7701AB001"_s);
            core::TNKEditEh* opera = card.editor(u"OPERA"_s);
            opera->selectAll();
            // "01;99" is well formed, but 99 is not a kind of operation. The save is refused with
            // the second message, and the focus moves to the operation field.
            typeText(opera, u"01;99"_s);
            QTest::keyClick(kpp, Qt::Key_Return, Qt::ControlModifier);
            QCOMPARE(f.messages().value(1),
                     u"Поле \"операция\": кода 99 нет в списке видов операций (Ins — выбрать)"_s);
            QCOMPARE(QApplication::focusWidget(), opera);
            QCOMPARE(column(u"INN"_s, u"Альфа"_s), QString()); // nothing stored so far
            opera->selectAll();
            // With "01;02" every check passes, so this Ctrl+Enter saves and closes the card.
            typeText(opera, u"01;02"_s);
            QTest::keyClick(opera, Qt::Key_Return, Qt::ControlModifier);
            checked = true;
        });
        // Backspace opens Альфа's card, and the handler above runs inside it.
        QTest::keyClick(fm.g, Qt::Key_Backspace);
        QVERIFY(checked);
        // Only the two messages raised inside the card were asked, so the final save raised none.
        QCOMPARE(f.messages().size(), 2);
        QCOMPARE(column(u"INN"_s, u"Альфа"_s), u"7707083893"_s);
        QCOMPARE(column(u"KPP"_s, u"Альфа"_s), u"7701AB001"_s);
        QCOMPARE(column(u"OPERA"_s, u"Альфа"_s), u"01;02"_s);
    }

    void consigneeHeHimselfIsKeptForATaxAgentOnly() {
        TS_KLIEN_fm fm(*f.nk, nullptr, fb::Value(u"Альфа"_s), fb::Value(), 0);
        activate(&fm);
        whenModal<TS_KLIEN_bk>([](TS_KLIEN_bk& card) {
            // Before the tax-agent box is ticked, the consignee list has two entries. Ticking it
            // adds a third, "Он же".
            QCOMPARE(card.cSOTPR->count(), 2); // not a tax agent: no "Он же"
            card.cNAGEN->click();
            QCOMPARE(card.cSOTPR->count(), 3);
            // setCurrentIndex alone does not emit activated, which Qt emits only on a user's
            // choice, so the signal is emitted by hand, the way a user's pick would do it.
            card.cSOTPR->setCurrentIndex(1);
            Q_EMIT card.cSOTPR->activated(1);
            QCOMPARE(card.cSOTPR->currentText(), u"Он же"_s);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        });
        QTest::keyClick(fm.g, Qt::Key_Backspace);
        // The tax agent is stored as "n" and "Он же" as "o". The list's NAGEN_G column shows "[]"
        // for such a row.
        QCOMPARE(column(u"NAGEN"_s, u"Альфа"_s), u"n"_s);
        QCOMPARE(column(u"SOTPR"_s, u"Альфа"_s), u"o"_s);
        QCOMPARE(fm.g->dataSet()->value(u"NAGEN_G"_s).toString(), u"[]"_s);
        // The list gets the focus back by hand, as in the earlier test, before Backspace opens the
        // card again.
        activate(&fm);

        // No longer a tax agent: the choice goes as the box is cleared, as the card shows.
        whenModal<TS_KLIEN_bk>([](TS_KLIEN_bk& card) {
            // The card opens with "Он же" still chosen, read back from the row saved above.
            QCOMPARE(card.cSOTPR->currentText(), u"Он же"_s);
            card.cNAGEN->click();
            // Unticking the box removes "Он же" from the list and clears the consignee's key to an
            // empty string.
            QCOMPARE(card.cSOTPR->count(), 2);
            QCOMPARE(card.cSOTPR->keyValue().toString(), QString(u""_s));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        });
        QTest::keyClick(fm.g, Qt::Key_Backspace);
        // The cleared tax agent is stored as a single space, and the consignee as an empty string.
        QCOMPARE(column(u"NAGEN"_s, u"Альфа"_s), u" "_s);
        QCOMPARE(column(u"SOTPR"_s, u"Альфа"_s), QString(u""_s));
    }

    void statusLabelAndDeletion() {
        TS_KLIEN_fm fm(*f.nk, nullptr, fb::Value(u"Гамма"_s), fb::Value(), 0);
        activate(&fm);
        whenModal<TS_KLIEN_bk>([](TS_KLIEN_bk& card) {
            // Гамма's status '#' is shown in the card as "отключен".
            QCOMPARE(card.lSTS->text(), u"отключен"_s);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        QTest::keyClick(fm.g, Qt::Key_Backspace);
        activate(&fm);
        // Delete raises one question, titled "Удалить". The row is gone afterwards, so the
        // fixture's answer let the deletion go ahead.
        QTest::keyClick(fm.g, Qt::Key_Delete);
        QCOMPARE(f.messages(), QStringList{u"Удалить"_s});
        QCOMPARE(column(u"NMR"_s, u"Гамма"_s), u"<none>"_s);
    }
};

QTEST_MAIN(KlienTest)
#include "klien_fm_test.moc"
