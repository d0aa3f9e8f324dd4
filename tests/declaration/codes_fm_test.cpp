// The code tables of the declaration by keys over a real embedded database: the operation codes browsed by
// group (switching off and on, adding a code) and chosen for a section, the place chooser held in memory and
// the region chooser.
#include "uitest.h"

#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "core/ui/nkmemo.h"
#include "declaration/ta19nds_dm.h"
#include "declaration/ui/ta15nds_v_reg_fm.h"
#include "declaration/ui/ta19nds_v_codes_fm.h"
#include "declaration/ui/ta19nds_v_oper_fm.h"

#include <QLabel>

using namespace Qt::Literals::StringLiterals;
using uitest::activate;
using uitest::typeText;
using uitest::whenModal;

class CodesFmTest : public QObject {
    Q_OBJECT
    uitest::Fixture f;
    TA19NDS_dm* dm = nullptr;

    QString oper(const QString& column, const QString& code) {
        return f.stored(u"select "_s + column + u" from A19NDS_V_OPER where OPER = '"_s + code + u"'"_s);
    }
    void code(int nmr, const QString& raz, const QString& oper, const QString& sts) {
        f.exec(u"insert into A19NDS_V_OPER (NMR, RAZ, OPER, NAM, OSN, STS) values ("_s +
               QString::number(nmr) + u", '"_s + raz + u"', '"_s + oper + u"', 'Операция "_s + oper +
               u"', 'Статья 149 Кодекса', '"_s + sts + u"')"_s);
    }
    // The codes a window shows, as "group:code".
    static QStringList shown(TA19NDS_V_OPER_fm& fm) {
        QStringList out;
        const fb::DataSet& ds = *fm.g->dataSet();
        for (int r = 0; r < ds.rowCount(); ++r)
            out.append(ds.value(r, u"RAZ"_s).toString() + u':' + ds.value(r, u"OPER"_s).toString());
        return out;
    }

private Q_SLOTS:
    void initTestCase() {
        f.start();
        dm = new TA19NDS_dm(*f.nk);
        code(9001, u"1"_s, u"1010800"_s, QString());
        code(9002, u"1"_s, u"1010801"_s, u"#"_s);
        code(9003, u"3"_s, u"1010410"_s, QString());
        code(9004, u"4"_s, u"1011711"_s, QString());
    }
    void cleanupTestCase() {
        delete dm;
        f.stop();
    }
    void init() { f.asked.clear(); }
    void cleanup() { uitest::dropPendingModals(); }

    // Tab switches a code off and on again; nothing else of it changes.
    void tabSwitchesACodeOffAndOn() {
        const QString wording = oper(u"NAM"_s, u"1010800"_s);
        TA19NDS_V_OPER_fm fm(*dm, nullptr, u"1"_s, fb::Value(u"1010800"_s), fb::Value(), 0);
        activate(&fm);
        QCOMPARE(fm.windowTitle(), u"  Операции, не признаваемые объектом налогообложения"_s);
        QCOMPARE(shown(fm), (QStringList{u"1:1010800"_s, u"1:1010801"_s}));
        QTest::keyClick(fm.g, Qt::Key_Tab);
        QCOMPARE(oper(u"STS"_s, u"1010800"_s), u"#"_s);
        QTest::keyClick(fm.g, Qt::Key_Right); // the legal basis with the status
        QCOMPARE(fm.g->dataModel()->displayText(fm.g->dataSet()->position(), 4), u"#"_s);
        QTest::keyClick(fm.g, Qt::Key_Tab);
        QCOMPARE(oper(u"STS"_s, u"1010800"_s), QString());
        QCOMPARE(oper(u"NAM"_s, u"1010800"_s), wording);
    }

    // Chosen for section 7: the codes in use of the groups not taxed and exempt only; Tab switches nothing,
    // Enter hands out the code.
    void sectionSevenOffersGroupsOneAndTwo() {
        bool chose = false;
        whenModal<TA19NDS_V_OPER_fm>([&](TA19NDS_V_OPER_fm& fm) {
            QCOMPARE(fm.windowTitle(), u"  Операции"_s);
            const QStringList codes = shown(fm);
            QVERIFY(codes.contains(u"1:1010800"_s));
            QVERIFY(codes.contains(u"2:1010201"_s));
            for (const QString& c : codes)
                QVERIFY2(c.startsWith(u"1:"_s) || c.startsWith(u"2:"_s), qPrintable(c));
            QVERIFY(!codes.contains(u"1:1010801"_s));                             // switched off
            QCOMPARE(fm.g->dataSet()->value(u"OPER"_s).toString(), u"1010201"_s); // the field's code
            QTest::keyClick(fm.g, Qt::Key_Tab);
            QCOMPARE(oper(u"STS"_s, u"1010201"_s), QString());
            QTest::keyClick(fm.g, Qt::Key_Insert); // no new code while choosing
            QVERIFY(fm.g->dataSet()->locate(u"OPER"_s, u"1010800"_s));
            QTest::keyClick(fm.g, Qt::Key_Return);
            chose = true;
        });
        const auto rec = TA19NDS_V_OPER_fm::Choose(*dm, nullptr, u"70"_s, u"1010201"_s);
        QVERIFY(chose);
        QVERIFY(rec);
        QCOMPARE((*rec)[u"OPER"_s].toString(), u"1010800"_s);
        QCOMPARE((*rec)[u"OSN"_s].toString(), u"Статья 149 Кодекса"_s);
        QVERIFY(f.asked.isEmpty());
    }

    // Insert adds a code to the group browsed: seven digits, not one already there.
    void insertAddsACodeOfSevenDigitsOnce() {
        TA19NDS_V_OPER_fm fm(*dm, nullptr, u"5"_s, fb::Value(), fb::Value(), 0);
        activate(&fm);
        bool added = false;
        whenModal<TA19NDS_V_OPER_bk>([&](TA19NDS_V_OPER_bk& card) {
            QCOMPARE(card.windowTitle(), u"  \"Код\", \"Операция\", \"Основание\""_s);
            QCOMPARE(QApplication::focusWidget(), card.eOPER);
            typeText(card.eOPER, u"10107"_s);
            card.mNAM->setFocus();
            typeText(card.mNAM, u"Операции по объекту недвижимости"_s);
            card.eOSN->setFocus();
            typeText(card.eOSN, u"Статья 171.1 Кодекса"_s);
            QTest::keyClick(card.eOSN, Qt::Key_Return, Qt::ControlModifier);
            QCOMPARE(f.messages(), QStringList{u"Код операции - семь цифр"_s});
            QVERIFY(card.isVisible());
            typeText(card.eOPER, u"01"_s);
            QTest::keyClick(card.eOSN, Qt::Key_Return, Qt::ControlModifier);
            added = true;
        });
        QTest::keyClick(fm.g, Qt::Key_Insert);
        QTRY_VERIFY(added);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(oper(u"RAZ || '|' || NAM || '|' || OSN || '|' || STS"_s, u"1010701"_s),
                 u"5|Операции по объекту недвижимости|Статья 171.1 Кодекса|"_s);
        QCOMPARE(shown(fm), QStringList{u"5:1010701"_s});

        f.asked.clear();
        bool refused = false;
        whenModal<TA19NDS_V_OPER_bk>([&](TA19NDS_V_OPER_bk& card) {
            typeText(card.eOPER, u"1010201"_s);
            QTest::keyClick(card.eOPER, Qt::Key_Return, Qt::ControlModifier);
            QCOMPARE(f.messages(), QStringList{u"Повтор"_s});
            QVERIFY(card.isVisible());
            QTest::keyClick(card.eOPER, Qt::Key_Escape);
            refused = true;
        });
        activate(&fm); // back from the card
        QTest::keyClick(fm.g, Qt::Key_Insert);
        QTRY_VERIFY(refused);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(oper(u"RAZ"_s, u"1010201"_s), u"2"_s);
        QCOMPARE(shown(fm), QStringList{u"5:1010701"_s});
    }

    // The declarations of 2015 to 2018 keep their codes in a table of their own: a code added there is not
    // one of the 2019 form's, and a repeated one is refused by that table's key.
    void theEarlierFormKeepsItsOwnCodes() {
        TA15NDS_dm a15(*f.nk);
        TA19NDS_V_OPER_fm fm(a15, nullptr, u"5"_s, fb::Value(), fb::Value(), 0);
        QCOMPARE(fm.objectName(), u"A15NDS_V_OPER_fm"_s);
        activate(&fm);
        for (int round = 0; round < 2; ++round) {
            f.asked.clear();
            bool done = false;
            whenModal<TA19NDS_V_OPER_bk>([&](TA19NDS_V_OPER_bk& card) {
                QCOMPARE(card.objectName(), u"A15NDS_V_OPER_bk"_s);
                typeText(card.eOPER, u"1011499"_s);
                card.mNAM->setFocus();
                typeText(card.mNAM, u"Объект недвижимости"_s);
                QTest::keyClick(card.mNAM, Qt::Key_Return, Qt::ControlModifier);
                if (round == 1) {
                    QCOMPARE(f.messages(), QStringList{u"Повтор"_s});
                    QTest::keyClick(card.eOPER, Qt::Key_Escape);
                }
                done = true;
            });
            activate(&fm);
            QTest::keyClick(fm.g, Qt::Key_Insert);
            QTRY_VERIFY(done);
            QTRY_VERIFY(!QApplication::activeModalWidget());
        }
        QCOMPARE(f.stored(u"select RAZ || '|' || NAM from A15NDS_V_OPER where OPER = '1011499'"_s),
                 u"5|Объект недвижимости"_s);
        QCOMPARE(f.stored(u"select count(*) from A19NDS_V_OPER where OPER = '1011499'"_s), u"0"_s);
        f.exec(u"delete from A15NDS_V_OPER"_s);
    }

    // The place chooser opens on the current code, finds a code as it is typed and hands out the chosen one;
    // Esc hands out none.
    void thePlaceChooserReturnsTheChosenCode() {
        bool chose = false;
        whenModal<TA19NDS_V_MESTO_fm>([&](TA19NDS_V_MESTO_fm& fm) {
            QCOMPARE(fm.windowTitle(), u"  Коды места представления декларации в налоговый орган"_s);
            QCOMPARE(fm.currentKey(), u"214"_s);
            typeText(fm.g, u"23"_s);
            QCOMPARE(fm.currentKey(), u"231"_s);
            QTest::keyClick(fm.g, Qt::Key_Return);
            chose = true;
        });
        const auto place = TA19NDS_V_MESTO_fm::Choose(nullptr, u"214"_s);
        QVERIFY(chose);
        QVERIFY(place);
        QCOMPARE(place->MESTO, u"231"_s);
        QCOMPARE(place->NAM, u"по месту нахождения налогового агента"_s);

        whenModal<TA19NDS_V_MESTO_fm>([](TA19NDS_V_MESTO_fm& fm) { QTest::keyClick(fm.g, Qt::Key_Escape); });
        QVERIFY(!TA19NDS_V_MESTO_fm::Choose(nullptr, u"116"_s));
    }

    // The regions: chosen from the window opened on the current code, found by code, none for an unknown one.
    void regionsAreChosenAndFoundByCode() {
        whenModal<TA15NDS_V_REG_fm>([](TA15NDS_V_REG_fm& fm) {
            QCOMPARE(fm.g->dataSet()->value(u"REG"_s).toString(), u"77"_s);
            QTest::keyClick(fm.g, Qt::Key_Down);
            QTest::keyClick(fm.g, Qt::Key_Return);
        });
        const auto region = TA15NDS_V_REG_fm::Choose(*f.nk, nullptr, u"77"_s);
        QVERIFY(region);
        QCOMPARE((*region)[u"REG"_s].toString(), u"78"_s);
        const auto found = TA15NDS_V_REG_fm::Find(*f.nk, u"78"_s);
        QVERIFY(found);
        QCOMPARE((*found)[u"NAM"_s].toString(), (*region)[u"NAM"_s].toString());
        QVERIFY(!TA15NDS_V_REG_fm::Find(*f.nk, u"00"_s));
    }
};

QTEST_MAIN(CodesFmTest)
#include "codes_fm_test.moc"
