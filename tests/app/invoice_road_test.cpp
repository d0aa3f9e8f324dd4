// The typical road of an issued invoice, by keys from the main menu: "СФ выданный", Insert, "Счет-фактура",
// the proposed date and next number, the buyer, a line of goods, the printed form, leaving the window, and
// the entry with its totals in the register and, once it has a book date, in the sales book.
#include "app/mainwindow.h"
#include "core/appenv.h"
#include "core/nkdm.h"
#include "core/ui/nkdatetimeeditEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "core/ui/nknumbereditEh.h"
#include "core/ui/presskey.h"
#include "mainroad.h"
#include "refbooks/ui/s_klien_fm.h"
#include "refbooks/ui/s_tovar_fm.h"
#include "register/ui/toglav_doc_bk.h"
#include "register/ui/toglav_doc_fm.h"
#include "register/ui/toglav_doc_pp.h"
#include "register/ui/toglav_fm.h"
#include "register/ui/toper_fm.h"
#include "report/prepared.h"
#include "uitest.h"

#include <QDir>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

using namespace Qt::Literals::StringLiterals;
using uitest::activate;
using uitest::typeText;
using uitest::whenModal;
using uitest::whenPopup;

class InvoiceRoadTest : public QObject {
    Q_OBJECT
    uitest::MainRoad road;
    TMain_fm*& main = road.main;

    TOGLAV_fm* workingWindow() { return road.workingWindow(); }
    QString stored(const QString& sql) { return road.stored(sql); }

private Q_SLOTS:
    void initTestCase() {
        road.start(QDate(2026, 2, 10));
        main->dm().ExecWrite(
            u"update S_OFFIC set NAMEP = 'ООО Ромашка', INN = '7701234567', KPP = '770101001', "
            u"RUK_FIO = 'Иванов И.И.'"_s);
        main->dm().ExecWrite(
            u"insert into S_KLIEN (NMR, KLIEN, NAMEP, INN, KPP, STS, VIDAN, OPERA) "
            u"values (8001, 'Бета', 'АО Бета', '5009876543', '500901001', '+', '1', '01')"_s);
        main->dm().ExecWrite(
            u"insert into S_TOVAR (NMR, TOVAR, EDIZM, CENA, NDS) values (8101, 'Болт', 'шт', 100, '20')"_s);
    }
    void cleanupTestCase() { road.stop(); }
    void cleanup() { uitest::dropPendingModals(); }

    void theTypicalRoadOfAnIssuedInvoice() {
        main->menuAction(10)->trigger(); // "СФ выданный"
        QTRY_VERIFY(workingWindow());
        TOGLAV_fm* journal = workingWindow();
        QCOMPARE(journal->RegisterMode(), oglav::Mode::fr);
        activate(journal);
        bool printed = false;
        whenModal<TOper_fm>([&](TOper_fm& chooser) {
            QCOMPARE(chooser.list()->item(0)->text().trimmed(), u"Счет-фактура"_s);
            chooser.list()->setCurrentRow(0);
            whenModal<TS_KLIEN_fm>([&](TS_KLIEN_fm& buyers) {
                QVERIFY(buyers.g->dataSet()->locate(u"KLIEN"_s, u"Бета"_s));
                whenModal<TOGLAV_Doc_fm>([&](TOGLAV_Doc_fm& w) {
                    // The proposed date and the next number of the year.
                    QCOMPARE(w.eDAT_F->Value(), QDate(2026, 2, 10));
                    QCOMPARE(w.eDOK_F->text(), u"1"_s);
                    QCOMPARE(w.eKLIEN->text(), u"Бета"_s);
                    // A line of goods: the list, then the card with the quantity.
                    whenModal<TS_TOVAR_fm>([](TS_TOVAR_fm& goods) {
                        QVERIFY(goods.g->dataSet()->locate(u"TOVAR"_s, u"Болт"_s));
                        whenModal<TOGLAV_Doc_bk>([](TOGLAV_Doc_bk& card) {
                            card.eKLV1->setFocus();
                            typeText(card.eKLV1, u"2,5"_s);
                            QTest::keyClick(card.eKLV1, Qt::Key_Tab);
                            QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
                        });
                        QTest::keyClick(goods.g, Qt::Key_Return);
                    });
                    w.g->setFocus();
                    QTest::keyClick(w.g, Qt::Key_Insert);
                    QCOMPARE(w.g->dataSet()->rowCount(), 1);
                    QCOMPARE(w.eSUM_R->text().remove(u' '), u"305,00"_s);
                    // The form, from the print menu.
                    whenPopup([&](QMenu& menu) {
                        whenModal<TOGLAV_Doc_pp_sf_12>([&](TOGLAV_Doc_pp_sf_12& pp) {
                            QVERIFY(pp.preparedReport() && !pp.preparedReport()->pages.empty());
                            QStringList texts;
                            for (const auto& p : pp.preparedReport()->pages[0].items)
                                texts << p.text;
                            QVERIFY(texts.contains(u"СЧЕТ-ФАКТУРА № 1 от 10 февраля 2026 г."_s));
                            QVERIFY(texts.contains(u"ООО Ромашка"_s));
                            QVERIFY(texts.contains(u"АО Бета"_s));
                            printed = true;
                            uitest::leaveMenuWhenBack();
                            QTest::keyClick(&pp, Qt::Key_Escape);
                        });
                        menu.setActiveAction(menu.actions().first());
                        QTest::keyClick(&menu, Qt::Key_Return);
                    });
                    activate(&w); // back from the line card
                    w.g->setFocus();
                    QTest::keyClick(w.g, Qt::Key_P, Qt::ControlModifier);
                    // The book date, then leave.
                    w.eDAT_R->setFocus();
                    w.eDAT_R->setValue(QDate(2026, 2, 10));
                    w.g->setFocus();
                    QTest::keyClick(w.g, Qt::Key_Escape);
                });
                QTest::keyClick(buyers.g, Qt::Key_Return);
            });
            QTest::keyClick(chooser.list(), Qt::Key_Return);
        });
        QTest::keyClick(journal->g, Qt::Key_Insert);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(printed);
        // The entry in the register with its totals.
        QCOMPARE(journal->g->dataSet()->rowCount(), 1);
        QCOMPARE(journal->g->dataSet()->value(0, u"SUM_G"_s).toString(), u"305-00 "_s);
        QCOMPARE(
            stored(
                u"select OPER || ' ' || DOK_F || ' ' || STO_22_R || ' ' || NAL_22_R || ' ' || SUM_R from OGLAV"_s),
            u"Rf 1 250.00 55.00 305.00"_s);
        // And in the sales book, which it reached with its book date.
        QTest::keyClick(journal->g, Qt::Key_Escape);
        QTRY_VERIFY(!workingWindow());
        main->menuAction(30)->trigger(); // "КнПродаж"
        QTRY_VERIFY(workingWindow());
        TOGLAV_fm* book = workingWindow();
        QCOMPARE(book->RegisterMode(), oglav::Mode::kr);
        QCOMPARE(book->g->dataSet()->rowCount(), 1);
        QCOMPARE(book->g->dataSet()->value(0, u"STO_22_G"_s).toString(), u"250-00 "_s);
        QCOMPARE(book->g->dataSet()->value(0, u"NAL_22_G"_s).toString(), u"55-00 "_s);
        QCOMPARE(book->g->dataSet()->value(0, u"SUM_G"_s).toString(), u"305-00 "_s);
        // Another working window from the menu takes the book's place; the main window closes with one open.
        main->menuAction(10)->trigger();
        QTRY_VERIFY(workingWindow() && workingWindow()->RegisterMode() == oglav::Mode::fr);
        QCOMPARE(main->mdiArea()->subWindowList().size(), 1);
    }
};

QTEST_MAIN(InvoiceRoadTest)
#include "invoice_road_test.moc"
