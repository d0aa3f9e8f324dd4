// The goods list and card, with the lists of units and countries they open, driven by keys over a real
// embedded database.
#include "uitest.h"

#include "core/appenv.h"

#include "core/ui/nkcaption.h"
#include "core/ui/nkcomboboxEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "core/ui/nknumbereditEh.h"
#include "refbooks/ui/s_edizm_fm.h"
#include "refbooks/ui/s_land_fm.h"
#include "refbooks/ui/s_tovar_bk.h"
#include "refbooks/ui/s_tovar_fm.h"

#include <QLabel>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;
using uitest::activate;
using uitest::typeText;
using uitest::whenModal;

// Tests of the goods list, its card and the country list, each opened on the rows that init
// writes. One fixture f is shared by every test: it holds the database, the messages shown and the
// answers given. Modal windows are met by whenModal handlers that are registered before the key
// that opens them.
class TovarTest : public QObject {
    Q_OBJECT
    uitest::Fixture f;

    // Reads one column of one S_TOVAR row as text. col is pasted into the SQL as it stands, so it
    // must be a bare column name. For example, goods("NDS", 1) right after init gives "20*".
    QString goods(const QString& col, int nmr) {
        return f.stored(u"select "_s + col + u" from S_TOVAR where NMR = "_s + QString::number(nmr));
    }
    QStringList visibleTitles(TNKGrid* g) {
        QStringList out;
        for (int c = 0; c < g->model()->columnCount(); ++c)
            if (!g->isColumnHidden(c))
                out.append(g->gridColumns().at(c).field);
        return out;
    }

private Q_SLOTS:
    // The database is started once for the whole class and stopped in cleanupTestCase, so rows
    // left by one test are seen by the next unless init removes them.
    void initTestCase() { f.start(); }
    void cleanupTestCase() { f.stop(); }
    // Drops any modal handler that never fired, so it cannot catch a window opened by the next
    // test.
    void cleanup() { uitest::dropPendingModals(); }
    // Before each test the goods are reset to two rows. Row 1 is Болт, with rate '20*', unit шт
    // and a country. Row 2 is Гайка, with rate '18', unit кг and no country. Of the countries,
    // only those numbered above 900000 are deleted.
    void init() {
        f.exec(u"delete from S_TOVAR"_s);
        f.exec(u"delete from S_LAND where NMR > 900000"_s);
        f.exec(
            u"insert into S_TOVAR (NMR, TOVAR, EDIZM, CENA, NDS, LAND) values (1, 'Болт', 'шт', 118, '20*', 'КИТАЙ')"_s);
        f.exec(
            u"insert into S_TOVAR (NMR, TOVAR, EDIZM, CENA, NDS, LAND) values (2, 'Гайка', 'кг', 50, '18', '')"_s);
        // Clearing asked makes each test's messages count from index 0, which the tests' value(0)
        // and value(1) rely on.
        f.asked.clear();
    }

    // Row 0 stores CENA 118 and NDS '20*'. Column 2 shows the price as "118-00*" and column 3
    // shows the rate as "20/120". Each Right moves to the next column group and each Left moves
    // back, so two Lefts return to the five-column group.
    void columnGroupsStatusAndPriceColumn() {
        TS_TOVAR_fm fm(*f.nk, nullptr, fb::Value(), fb::Value(qint64(1)), 0);
        activate(&fm);
        QCOMPARE(fm.windowTitle(), u" Товар, услуги"_s);
        QCOMPARE(fm.g->dataModel()->displayText(0, 2), u"118-00*"_s);
        QCOMPARE(fm.g->dataModel()->displayText(0, 3), u"20/120"_s);
        QCOMPARE(visibleTitles(fm.g),
                 (QStringList{u"TOVAR"_s, u"EDIZM"_s, u"CENA_G"_s, u"NDS_G"_s, u"STS"_s}));
        QTest::keyClick(fm.g, Qt::Key_Right);
        QCOMPARE(visibleTitles(fm.g), (QStringList{u"TOVAR"_s, u"EDIZM"_s, u"CENA_G"_s, u"LAND"_s}));
        QTest::keyClick(fm.g, Qt::Key_Right);
        QCOMPARE(visibleTitles(fm.g),
                 (QStringList{u"TOVAR"_s, u"EDIZM"_s, u"EDCOD"_s, QString(), u"LCOD"_s, u"LAND"_s}));
        // The third group shows the codes of the row's unit and country: 796 for шт and 156 for
        // КИТАЙ. These are the same codes that other tests expect from the unit and country lists.
        QCOMPARE(fm.g->dataModel()->displayText(0, 7), u"796"_s);
        QCOMPARE(fm.g->dataModel()->displayText(0, 9), u"156"_s);
        QTest::keyClick(fm.g, Qt::Key_Left);
        QTest::keyClick(fm.g, Qt::Key_Left);
        QCOMPARE(visibleTitles(fm.g).size(), 5);

        // Each Tab flips STS of the current row in the database: the first press stores "#" and
        // the second clears it. NDS stays '20*', so only STS is touched.
        for (const QString& expected : {u"#"_s, QString(u""_s)}) {
            QTest::keyClick(fm.g, Qt::Key_Tab);
            QCOMPARE(goods(u"STS"_s, 1), expected);
        }
        QCOMPARE(goods(u"NDS"_s, 1), u"20*"_s);
    }

    // A double click on a row opens it as Backspace does; in a list that chooses, it chooses the row. The
    // tool buttons and the key hints name their actions and keys.
    void doubleClickOpensOrChoosesAndTheToolsSayWhatTheyDo() {
        TS_TOVAR_fm fm(*f.nk, nullptr, fb::Value(), fb::Value(qint64(1)), 0);
        activate(&fm);
        QVERIFY(fm.lBs->toolTip().startsWith(u"Открыть"_s));
        QVERIFY(fm.lIns->toolTip().startsWith(u"Создать"_s));
        QVERIFY(fm.lDel->toolTip().startsWith(u"Удалить"_s));
        QVERIFY(fm.lTab->toolTip().startsWith(u"Статус"_s));
        QVERIFY(fm.tbRight->toolTip().startsWith(u"Сдвиг вправо"_s));
        QVERIFY(!fm.tbOpe->icon().isNull());
        QString opened;
        whenModal<TS_TOVAR_bk>([&opened](TS_TOVAR_bk& card) {
            opened = card.eTOVAR->text();
            QTest::keyClick(card.eTOVAR, Qt::Key_Escape);
        });
        // The point of the second row is taken once, on the first list, and reused on the choosing
        // list. This relies on both lists laying out the same rows in the same place.
        const QRect second = fm.g->visualRect(fm.g->model()->index(1, 0));
        QTest::mouseDClick(fm.g->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
        QTRY_COMPARE(opened, u"Гайка"_s);

        TS_TOVAR_fm choose(*f.nk, nullptr, fb::Value(), fb::Value(qint64(1)), 2);
        activate(&choose);
        QTest::mouseDClick(choose.g->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
        // Choosing closes the list. The chosen row is then read back from the closed window
        // through TakeRecordOf.
        QTRY_VERIFY(!choose.isVisible());
        auto rec = uitest::TakeRecordOf(choose);
        QVERIFY(rec);
        QCOMPARE((*rec)[u"TOVAR"_s].toString(), u"Гайка"_s);
    }

    void selectingLocksTabAndHandsOutTheGoods() {
        // The list is opened in choosing mode on goods 2. Tab must leave STS unchanged there, and
        // Return closes the list handing out row 2 with its rate '18'.
        TS_TOVAR_fm fm(*f.nk, nullptr, fb::Value(QString(u""_s)), fb::Value(qint64(2)), 2);
        activate(&fm);
        QTest::keyClick(fm.g, Qt::Key_Tab);
        QCOMPARE(goods(u"STS"_s, 2), QString(u""_s));
        QTest::keyClick(fm.g, Qt::Key_Return);
        auto rec = uitest::TakeRecordOf(fm);
        QVERIFY(rec);
        QCOMPARE((*rec)[u"TOVAR"_s].toString(), u"Гайка"_s);
        QCOMPARE((*rec)[u"NDS"_s].toString(), u"18"_s);
    }

    // A unit or a country that is not in its list is refused with its name; nothing is stored until the
    // user puts one of the list.
    void newGoodsTakeTheGeneralRateAndAnUnknownUnitOrCountryIsRefused() {
        // The list is opened without a starting row, so Insert opens a card for new goods.
        TS_TOVAR_fm fm(*f.nk, nullptr, fb::Value(), fb::Value(), 0);
        activate(&fm);
        bool checked = false;
        whenModal<TS_TOVAR_bk>([this, &checked](TS_TOVAR_bk& card) {
            // A new row starts with the general rate of the day (the suite's clock is the system's).
            QCOMPARE(card.cNDS->keyValue().toString(), TS_TOVAR_dm::GeneralRate(core::today()));
            QCOMPARE(card.eCENA->Caption()->text(), u"Цена"_s);
            typeText(card.eTOVAR, u"Ящик"_s);
            typeText(card.eEDIZM, u"Z"_s);
            card.eLAND->setFocus(); // leaving the unit looks its code up
            QCOMPARE(card.lEDCOD->text(), QString());
            typeText(card.eLAND, u"Атлантида"_s);
            // Ctrl+Return tries to save. Both checks happen on saving and the card stays open. The
            // unit is refused first and focus goes back to its field. Only after the unit is set
            // does the country get its own refusal.
            QTest::keyClick(card.eLAND, Qt::Key_Return, Qt::ControlModifier);
            QVERIFY(card.isVisible());
            QCOMPARE(f.messages().value(0),
                     u"Единицы \"Z\" нет в списке единиц измерения: выберите её из списка (Ins)"_s);
            QCOMPARE(QApplication::focusWidget(), card.eEDIZM);
            card.eEDIZM->selectAll();
            typeText(card.eEDIZM, u"шт"_s);
            QTest::keyClick(card.eEDIZM, Qt::Key_Return, Qt::ControlModifier);
            QCOMPARE(f.messages().value(1),
                     u"Страны \"Атлантида\" нет в списке стран: выберите её из списка (Ins)"_s);
            QCOMPARE(QApplication::focusWidget(), card.eLAND);
            card.eLAND->selectAll();
            typeText(card.eLAND, u"РОССИЯ"_s);
            QTest::keyClick(card.eLAND, Qt::Key_Return, Qt::ControlModifier);
            checked = true;
        });
        QTest::keyClick(fm.g, Qt::Key_Insert);
        QVERIFY(checked);
        // Exactly two refusals were shown, so the final save with шт and РОССИЯ gave no further
        // message.
        QCOMPARE(f.messages().size(), 2);
        // The new row's NMR is not chosen by the test, so it is found by the name typed.
        const QString nmr = f.stored(u"select NMR from S_TOVAR where TOVAR = 'Ящик'"_s);
        QCOMPARE(goods(u"NDS"_s, nmr.toInt()), TS_TOVAR_dm::GeneralRate(core::today()));
        QCOMPARE(goods(u"EDIZM"_s, nmr.toInt()), u"шт"_s);
        QCOMPARE(goods(u"LAND"_s, nmr.toInt()), u"РОССИЯ"_s);
        // After saving, the list stands on the new row and shows the codes looked up for its unit
        // and country.
        QCOMPARE(fm.g->dataSet()->value(u"EDCOD"_s).toString(), u"796"_s);
        QCOMPARE(fm.g->dataSet()->value(u"LCOD"_s).toString(), u"643"_s);
    }

    void unitChosenFromItsListBringsItsCode() {
        TS_TOVAR_fm fm(*f.nk, nullptr, fb::Value(), fb::Value(qint64(1)), 0);
        activate(&fm);
        bool chosen = false;
        whenModal<TS_TOVAR_bk>([&chosen](TS_TOVAR_bk& card) {
            card.eEDIZM->setFocus();
            // This nested handler catches the unit list that Insert opens from the unit field. It
            // checks that the list starts on the card's current unit, then chooses кг with Return.
            whenModal<TS_EDIZM_fm>([&chosen](TS_EDIZM_fm& units) {
                QCOMPARE(units.windowTitle(), u" ЕдИзм"_s);
                QCOMPARE(units.g->dataSet()->value(u"EDIZM"_s).toString(), u"шт"_s); // on the current unit
                QVERIFY(units.g->dataSet()->locate(u"EDIZM"_s, u"кг"_s));
                QTest::keyClick(units.g, Qt::Key_Return);
                chosen = true;
            });
            QTest::keyClick(card.eEDIZM, Qt::Key_Insert);
            QCOMPARE(card.eEDIZM->text(), u"кг"_s);
            QCOMPARE(card.lEDCOD->text(), u"166"_s);
            // Focus is given back to the card after the unit list closes, so that Ctrl+Return
            // reaches the card.
            activate(&card);
            QTest::keyClick(card.eEDIZM, Qt::Key_Return, Qt::ControlModifier);
        });
        QTest::keyClick(fm.g, Qt::Key_Backspace);
        QVERIFY(chosen);
        QCOMPARE(goods(u"EDIZM"_s, 1), u"кг"_s);
    }

    void rateCaptionAndAnOldRateKept() {
        TS_TOVAR_fm fm(*f.nk, nullptr, fb::Value(), fb::Value(qint64(1)), 0);
        activate(&fm);
        whenModal<TS_TOVAR_bk>([](TS_TOVAR_bk& card) {
            // A stored rate with a star, such as '20*', puts a star before the price caption.
            // Picking today's general rate removes it.
            QCOMPARE(card.eCENA->Caption()->text(), u"*Цена"_s);
            card.cNDS->setCurrentIndex(0);
            // setCurrentIndex alone does not emit activated, so the signal that the card reacts to
            // is emitted by hand.
            Q_EMIT card.cNDS->activated(0);
            QCOMPARE(card.cNDS->keyValue().toString(), u"22"_s); // the general rate of today first
            QCOMPARE(card.eCENA->Caption()->text(), u"Цена"_s);
            // Escape leaves the card without saving, so NDS of row 1 must still be '20*'.
            QTest::keyClick(card.eTOVAR, Qt::Key_Escape);
        });
        QTest::keyClick(fm.g, Qt::Key_Backspace);
        QCOMPARE(goods(u"NDS"_s, 1), u"20*"_s);

        // An older row's rate is shown as it is and stays when something else is changed; Delete keeps it.
        activate(&fm);
        // The list is moved to goods 2 so that Backspace opens its card.
        QVERIFY(fm.g->dataSet()->locate(u"NMR"_s, 2));
        whenModal<TS_TOVAR_bk>([](TS_TOVAR_bk& card) {
            QCOMPARE(card.cNDS->currentText(), u"18%"_s);
            QCOMPARE(card.cNDS->count(), 11); // today's ten and the row's own
            card.cNDS->setFocus();
            // Delete in the rate box does not clear a rate the row already has: it stays "18".
            QTest::keyClick(card.cNDS, Qt::Key_Delete);
            QCOMPARE(card.cNDS->keyValue().toString(), u"18"_s);
            card.eTOVAR->setFocus();
            // With the cursor at the start, typing puts "М8 " before the name, giving "М8 Гайка"
            // on save.
            card.eTOVAR->setCursorPosition(0);
            typeText(card.eTOVAR, u"М8 "_s);
            QTest::keyClick(card.eTOVAR, Qt::Key_Return, Qt::ControlModifier);
        });
        QTest::keyClick(fm.g, Qt::Key_Backspace);
        QCOMPARE(goods(u"TOVAR"_s, 2), u"М8 Гайка"_s);
        QCOMPARE(goods(u"NDS"_s, 2), u"18"_s);
    }

    void overLongNameIsRefusedWithAMessage() {
        TS_TOVAR_fm fm(*f.nk, nullptr, fb::Value(), fb::Value(qint64(1)), 0);
        activate(&fm);
        bool checked = false;
        whenModal<TS_TOVAR_bk>([this, &checked](TS_TOVAR_bk& card) {
            card.eTOVAR->selectAll();
            // 301 characters is one more than the 300 the message names. The name is refused with
            // that message and the stored name stays Болт.
            QTest::keyClicks(card.eTOVAR, QString(301, u'x'));
            QTest::keyClick(card.eTOVAR, Qt::Key_Return, Qt::ControlModifier);
            QVERIFY(card.isVisible());
            QCOMPARE(f.messages(), QStringList{u"Поле \"Товар, услуга\": не более 300 знаков"_s});
            checked = true;
            QTest::keyClick(card.eTOVAR, Qt::Key_Escape);
        });
        QTest::keyClick(fm.g, Qt::Key_Backspace);
        QVERIFY(checked);
        QCOMPARE(goods(u"TOVAR"_s, 1), u"Болт"_s);
    }

    void countryInUseIsRefusedAndStays() {
        // The country list is opened on КИТАЙ, which goods 1 names. Delete first asks "Удалить",
        // then shows "Запрет" as an error whose second line names the goods that hold the country.
        // The row stays both in the table and in the list.
        TS_LAND_fm fm(*f.nk, nullptr, fb::Value(u"КИТАЙ"_s), 0);
        activate(&fm);
        QCOMPARE(fm.windowTitle(), u" Страны"_s);
        QTest::keyClick(fm.g, Qt::Key_Delete);
        QCOMPARE(f.messages(), (QStringList{u"Удалить"_s, u"Запрет"_s}));
        QVERIFY(f.asked[1].error);
        QCOMPARE(f.asked[1].lines[1], u"её называет товар \"Болт\""_s); // why, under the message
        QCOMPARE(f.stored(u"select COD from S_LAND where LAND = 'КИТАЙ'"_s), u"156"_s);
        QCOMPARE(fm.g->dataSet()->value(u"LAND"_s).toString(), u"КИТАЙ"_s);
    }

    void countryCardRefusesDuplicatesAndShortCodes() {
        TS_LAND_fm fm(*f.nk, nullptr, fb::Value(), 0);
        activate(&fm);
        bool checked = false;
        // The checks come in this order: code length, then a code already in use, then a name
        // already in use. After each refusal, focus returns to the field in question, and the card
        // stays open until the name is changed.
        whenModal<TS_LAND_bk>([this, &checked](TS_LAND_bk& card) {
            QCOMPARE(card.windowTitle(), u" Карточка страны"_s);
            typeText(card.eName, u"РОССИЯ"_s);
            // The code field takes only digits, so "6a4" becomes "64", which is refused as too
            // short.
            QTest::keyClicks(card.eCOD, u"6a4"_s); // letters do not get in
            QCOMPARE(card.eCOD->text(), u"64"_s);
            QTest::keyClick(card.eCOD, Qt::Key_Return, Qt::ControlModifier);
            QCOMPARE(f.messages().value(0), u"Поле \"Код\": ровно 3 цифры"_s);
            QCOMPARE(QApplication::focusWidget(), card.eCOD);
            QTest::keyClicks(card.eCOD, u"3"_s);
            QTest::keyClick(card.eCOD, Qt::Key_Return, Qt::ControlModifier);
            QCOMPARE(f.messages().value(1), u"Код 643 уже у страны \"РОССИЯ\""_s);
            QCOMPARE(QApplication::focusWidget(), card.eCOD);
            card.eCOD->selectAll();
            QTest::keyClicks(card.eCOD, u"999"_s);
            QTest::keyClick(card.eCOD, Qt::Key_Return, Qt::ControlModifier);
            QCOMPARE(f.messages().value(2), u"Повтор"_s);
            QCOMPARE(f.asked.value(2).lines.value(2), u"Страна \"РОССИЯ\" уже есть"_s); // what repeats
            QVERIFY(card.isVisible());
            QCOMPARE(QApplication::focusWidget(), card.eName);
            card.eName->selectAll();
            typeText(card.eName, u"Атлантида"_s);
            QTest::keyClick(card.eName, Qt::Key_Return, Qt::ControlModifier);
            checked = true;
        });
        QTest::keyClick(fm.g, Qt::Key_Insert);
        QVERIFY(checked);
        QCOMPARE(f.stored(u"select COD from S_LAND where LAND = 'Атлантида'"_s), u"999"_s);
        // init clears only countries numbered above 900000, so the added country is deleted here.
        f.exec(u"delete from S_LAND where LAND = 'Атлантида'"_s);
    }
};

// QTEST_MAIN creates the application and runs every private slot, with init and cleanup around
// each test.
QTEST_MAIN(TovarTest)
#include "tovar_fm_test.moc"
