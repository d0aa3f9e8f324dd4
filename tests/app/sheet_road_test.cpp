// Additional sheets by keys from the main menu: "ДопЛисты", the sales book's and then the purchase book's;
// Insert makes a sheet, its header is typed, a row is entered with the entry card, the sheet is printed from
// its print menu through the print card, and its rows belong to no book or journal list of the register.
#include "app/mainwindow.h"
#include "core/appenv.h"
#include "core/nkdm.h"
#include "core/ui/nkcomboboxEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "core/ui/nknumbereditEh.h"
#include "core/ui/presskey.h"
#include "mainroad.h"
#include "refbooks/ui/s_klien_fm.h"
#include "register/ui/toglav_bk.h"
#include "register/ui/toglav_dop_fm.h"
#include "register/ui/toglav_dop_pp.h"
#include "register/ui/toglav_fm.h"
#include "register/ui/toper_fm.h"
#include "report/prepared.h"
#include "uitest.h"

#include <QAbstractItemView>
#include <QDir>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

using namespace Qt::Literals::StringLiterals;
using uitest::activate;
using uitest::typeText;
using uitest::whenModal;
using uitest::whenPopup;

namespace {

void type(QLineEdit* e, const QString& text) {
    e->setFocus();
    typeText(e, text);
    QTest::keyClick(e, Qt::Key_Tab);
}

} // namespace

class SheetRoadTest : public QObject {
    Q_OBJECT
    uitest::MainRoad road;
    TMain_fm*& main = road.main;

    TOGLAV_fm* workingWindow() { return road.workingWindow(); }
    QString stored(const QString& sql) { return road.stored(sql); }

    // Opens "ДопЛисты" › the book's item, makes a sheet by Insert, types its header and "Итого", enters a row
    // and prints the sheet; returns the texts of the printed first page.
    QStringList makeAndPrint(int item, oglav::Mode mode) {
        main->menuAction(50, item)->trigger();
        [&] { QTRY_VERIFY(workingWindow() && workingWindow()->RegisterMode() == mode); }();
        // The keys the main window sends to put the menu right are gone before ours come.
        [&] { QTRY_VERIFY(!core::KeysPending()); }();
        TOGLAV_fm* list = workingWindow();
        activate(list);
        const bool sales = mode == oglav::Mode::dr;
        QStringList printed;
        whenModal<TOGLAV_Dop_fm>([&](TOGLAV_Dop_fm& sheet) {
            QCOMPARE(sheet.windowTitle(),
                     sales ? u" ДопЛист [книга продаж]"_s : u" ДопЛист [книга покупок]"_s);
            typeText(sheet.eDOK_F, u"1"_s);
            // The period from its list, opened with Insert; the year of four digits.
            sheet.cDOK_N->setFocus();
            QTest::keyClick(sheet.cDOK_N, Qt::Key_Insert);
            QTest::keyClick(sheet.cDOK_N->view(), Qt::Key_Home);
            QTest::keyClick(sheet.cDOK_N->view(), Qt::Key_Return);
            type(sheet.eDOK_S, u"2026"_s);
            // "Итого": 100.00 and 22.00 at 22 %, 122.00 with the tax.
            type(sheet.start.sto[oglav::R22], u"100"_s);
            type(sheet.start.nal[oglav::R22], u"22"_s);
            type(sheet.start.sum, u"122"_s);
            // A row: a book entry of 1000.00 at 22 % on the sales sheet, an annulment on the purchase sheet.
            auto card = [](TOGLAV_bk& c) {
                c.eDOK_F->setFocus();
                typeText(c.eDOK_F, u"А-1"_s);
                auto* sto = c.panel[0].sto[oglav::R22];
                sto->setFocus();
                typeText(sto, u"1000"_s);
                QTest::keyClick(sto, Qt::Key_Tab);
                QTest::keyClick(&c, Qt::Key_Return, Qt::ControlModifier);
            };
            auto buyer = [card](TS_KLIEN_fm& l) {
                QVERIFY(l.g->dataSet()->locate(u"KLIEN"_s, u"Бета"_s));
                whenModal<TOGLAV_bk>(card);
                QTest::keyClick(l.g, Qt::Key_Return);
            };
            if (sales)
                whenModal<TOper_fm>([buyer](TOper_fm& chooser) {
                    chooser.list()->setCurrentRow(1); // "запись в книгу"
                    whenModal<TS_KLIEN_fm>(buyer);
                    QTest::keyClick(chooser.list(), Qt::Key_Return);
                });
            else
                whenModal<TS_KLIEN_fm>(buyer);
            sheet.g->setFocus(); // the header is stored as the rows get the keyboard
            QTest::keyClick(sheet.g, Qt::Key_Insert);
            QCOMPARE(sheet.g->dataSet()->rowCount(), 1);
            // Print: the first item of the menu, the card with its first page, the print window.
            whenPopup([&](QMenu& menu) {
                QCOMPARE(menu.actions().first()->text(), u"ДопЛист"_s);
                whenModal<TOGLAV_Dop_pp_bk>([&](TOGLAV_Dop_pp_bk& pp_bk) {
                    QCOMPARE(pp_bk.windowTitle(), u" ДопЛист"_s);
                    QCOMPARE(pp_bk.ePAGE->Value()->toString(), u"1"_s);
                    whenModal<TOGLAV_Dop_pp>([&](TOGLAV_Dop_pp& pp) {
                        QCOMPARE(pp.reportName(), sales ? u"p_dopli_r26"_s : u"p_dopli_p26"_s);
                        QVERIFY(pp.preparedReport() && !pp.preparedReport()->pages.empty());
                        for (const auto& p : pp.preparedReport()->pages[0].items)
                            printed << p.text;
                        uitest::leaveMenuWhenBack();
                        QTest::keyClick(&pp, Qt::Key_Escape);
                    });
                    QTest::keyClick(&pp_bk, Qt::Key_Return, Qt::ControlModifier);
                });
                menu.setActiveAction(menu.actions().first());
                QTest::keyClick(&menu, Qt::Key_Return);
            });
            activate(&sheet); // back from the row's card
            sheet.g->setFocus();
            QTest::keyClick(sheet.g, Qt::Key_P, Qt::ControlModifier);
            sheet.g->setFocus();
            QTest::keyClick(sheet.g, Qt::Key_Escape);
        });
        QTest::keyClick(list->g, Qt::Key_Insert);
        [&] { QTRY_VERIFY(!QApplication::activeModalWidget()); }();
        // The list shows the sheet with its totals after the row.
        [&] { QTRY_COMPARE(list->g->dataSet()->rowCount(), 1); }();
        return printed;
    }

private Q_SLOTS:
    void initTestCase() {
        road.start(QDate(2026, 5, 12));
        main->dm().ExecWrite(
            u"update S_OFFIC set NAMEP = 'ООО Ромашка', INN = '7701234567', KPP = '770101001', "
            u"LIC = 'ul'"_s);
        main->dm().ExecWrite(u"insert into S_KLIEN (NMR, KLIEN, NAMEP, INN, KPP, STS, VIDAN, OPERA) "
                             u"values (8001, 'Бета', 'АО Бета', '5009876543', '500901001', '', '1', '01')"_s);
    }
    void cleanupTestCase() { road.stop(); }
    void cleanup() { uitest::dropPendingModals(); }

    // "ДопЛисты" › "Книга продаж" by keys from the menu, then Enter at once: the list has the keyboard as
    // soon as it is shown, and its first Enter opens the sheet.
    void theFirstEnterInAListOpenedByKeysOpensItsRow() {
        main->dm().ExecWrite(u"insert into OGLAV (NMR, OPER, DAT_F, DOK_F, DOK_N, DOK_S) "
                             u"values (9501, 'dr', '2026-05-12', '9', '1 квартал', '2026')"_s);
        main->dm().ExecWrite(
            u"insert into OGLAV (NMR, NDL, OPER, DAT_F, DOK_F, DAT_R, KLIEN, STO_22_R, SUM_R) "
            u"values (9502, 9501, 'rb', '2026-01-10', 'А-9', '2026-05-12', 'Бета', 10, 10)"_s);
        uitest::activate(main);
        QString opened;
        whenModal<TOGLAV_Dop_fm>([&](TOGLAV_Dop_fm& sheet) {
            opened = sheet.header().value(u"DOK_F"_s).toString();
            sheet.g->setFocus();
            QTest::keyClick(sheet.g, Qt::Key_Escape);
        });
        // Start-up left the keyboard on the menu bar: the road starts from the window itself.
        if (main->menuBar()->activeAction())
            QTest::keyClick(main->menuBar(), Qt::Key_Escape);
        QTRY_VERIFY(!main->menuBar()->activeAction());
        main->setFocus();
        main->ReturnToMenu(51); // the keyboard on "Книга продаж"
        core::PressKey(Qt::Key_Return);
        QTRY_VERIFY(workingWindow() && workingWindow()->RegisterMode() == oglav::Mode::dr);
        // The working area gives the keyboard to the window it activates (its frame, when the list already
        // had it): there it must reach the list's grid all the same.
        main->mdiArea()->subWindowList().first()->setFocus();
        core::PressKey(Qt::Key_Return);
        QTRY_COMPARE(opened, u"9"_s);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(workingWindow() && workingWindow()->RegisterMode() == oglav::Mode::dr);
        QTest::keyClick(workingWindow()->g, Qt::Key_Escape);
        QTRY_VERIFY(!workingWindow());
        main->dm().ExecWrite(u"delete from OGLAV where NMR in (9501, 9502)"_s);
    }

    void aSalesAndAPurchaseSheetMadeAndPrintedByKeys() {
        const QStringList sales = makeAndPrint(51, oglav::Mode::dr);
        for (const QString& t : {u"ДОПОЛНИТЕЛЬНЫЙ ЛИСТ КНИГИ ПРОДАЖ № 1"_s, u"1 квартал 2026 г."_s,
                                 u"АО Бета"_s, u"7701234567 / 770101001"_s, u"122-00"_s, u"1220-00 "_s,
                                 u"1342-00"_s}) // Всего: 122.00 + 1220.00
            QVERIFY2(sales.contains(t), qPrintable(t));
        QCOMPARE(stored(u"select SUM_R || ' ' || NAL_22_R || ' ' || SUM_P from OGLAV where OPER = 'dr'"_s),
                 u"1342.00 242.00 122.00"_s);
        QTest::keyClick(workingWindow()->g, Qt::Key_Escape);
        QTRY_VERIFY(!workingWindow());

        const QStringList purchases = makeAndPrint(52, oglav::Mode::dp);
        for (const QString& t : {u"ДОПОЛНИТЕЛЬНЫЙ ЛИСТ КНИГИ ПОКУПОК № 1"_s, u"-1220-00 "_s,
                                 u"-1098-00"_s}) // Всего: 122.00 − 1220.00
            QVERIFY2(purchases.contains(t), qPrintable(t));
        QCOMPARE(stored(u"select SUM_P || ' ' || SUM_R from OGLAV where OPER = 'dp'"_s),
                 u"-1098.00 122.00"_s);
        QTest::keyClick(workingWindow()->g, Qt::Key_Escape);
        QTRY_VERIFY(!workingWindow());

        // The rows of both sheets are in the register, and in no list of the books or the journals.
        QCOMPARE(
            stored(
                u"select list(OPER, ',') from (select OPER from OGLAV where NDL is not null order by 1)"_s),
            u"pa,rb"_s);
        for (int item : {10, 20, 30, 40}) {
            main->menuAction(item)->trigger();
            QTRY_VERIFY(workingWindow());
            QCOMPARE(workingWindow()->g->dataSet()->rowCount(), 0);
        }
    }
};

QTEST_MAIN(SheetRoadTest)
#include "sheet_road_test.moc"
