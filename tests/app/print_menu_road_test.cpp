// The print menus that come back after printing, by keys as a user goes: a window of the register (an
// additional sheet, an issued invoice, a correction, or the register list itself) with its print menu, the
// print card closed with Esc or the form printed to the preview and closed, the menu that came back and the
// window left with Esc; then the list is clicked and another item of the main menu replaces it. The window
// must be gone for good, its list must work again, and nothing may outlive the list it belongs to (the
// sanitizer build sees a window left behind as a use of freed memory when the list goes).
#include "app/mainwindow.h"
#include "core/nkdm.h"
#include "core/ui/nkgrid.h"
#include "core/ui/presskey.h"
#include "core/ui/tbk.h"
#include "mainroad.h"
#include "register/ui/toglav_fm.h"
#include "register/ui/toglav_pp_kniga_bk.h"
#include "report/ui/tpp.h"
#include "uitest.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;
using uitest::whenModal;
using uitest::whenPopup;

namespace {

// Runs `step` once every pressed key is delivered and `window` is gone, or after two seconds whatever state
// the program is in: the step is what the user does next.
void whenSettled(const QPointer<QWidget>& window, std::function<void()> step) {
    auto* t = new QTimer(qApp);
    t->setObjectName(u"whenModal"_s);
    t->setInterval(10);
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(t, &QTimer::timeout, [t, clock, window, step] {
        if (core::KeysPending() || (window && clock->elapsed() < 2000))
            return;
        t->stop();
        t->deleteLater();
        delete clock;
        step();
    });
    t->start();
}

// Runs `act` on the next modal window named `name`.
void whenModalNamed(const QString& name, std::function<void(QWidget&)> act) {
    auto* t = new QTimer(qApp);
    t->setObjectName(u"whenModal"_s);
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, name, act] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || w->objectName() != name)
            return;
        t->stop();
        t->deleteLater();
        act(*w);
    });
    t->start();
}

} // namespace

class PrintMenuRoadTest : public QObject {
    Q_OBJECT
    uitest::MainRoad road;
    TMain_fm*& main = road.main;

    TOGLAV_fm* workingWindow() { return road.workingWindow(); }

private Q_SLOTS:
    void initTestCase() {
        road.start(QDate(2026, 3, 2));
        for (const QString& f : {u"invoice_many_lines.sql"_s, u"correction_and_sheets.sql"_s})
            main->dm().db().runScript(testenv::dataText(f));
    }
    void cleanupTestCase() { road.stop(); }
    void cleanup() { uitest::dropPendingModals(); }

    // A window opened from its list by Enter: Ctrl+P, the first item, the print card (Esc, or "Применить"
    // and the preview closed), or straight the preview; Esc on the menu that comes back and on the window.
    void aWindowLeftAfterItsPrintMenu_data() {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("sub");
        QTest::addColumn<qint64>("nmr");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("card");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<QString>("item");
        QTest::newRow("sheet, card closed with Esc")
            << 50 << 51 << qint64(7001) << u"OGLAV_Dop_fm"_s << true << false << u"p_dopli_r26"_s;
        QTest::newRow("sheet printed to the preview")
            << 50 << 51 << qint64(7001) << u"OGLAV_Dop_fm"_s << true << true << u"p_dopli_r26"_s;
        QTest::newRow("invoice printed to the preview")
            << 10 << 0 << qint64(5001) << u"OGLAV_Doc_fm"_s << false << true << u"p_sf26"_s;
        QTest::newRow("correction printed to the preview")
            << 10 << 0 << qint64(6001) << u"OGLAV_Kor_fm"_s << false << true << u"p_sf_k172"_s;
    }
    void aWindowLeftAfterItsPrintMenu() {
        QFETCH(int, top);
        QFETCH(int, sub);
        QFETCH(qint64, nmr);
        QFETCH(QString, window);
        QFETCH(bool, card);
        QFETCH(bool, preview);
        QFETCH(QString, item);

        uitest::activate(main);
        main->menuAction(top, sub)->trigger();
        QTRY_VERIFY(workingWindow());
        QTRY_VERIFY(!core::KeysPending());
        QPointer<TOGLAV_fm> list = workingWindow();
        QVERIFY(list->g->dataSet()->locate(u"NMR"_s, fb::Value(nmr)));
        list->g->setFocus();

        QPointer<QWidget> opened;
        QString reopenedOn;
        bool done = false, windowGone = false, listWorks = false;
        auto leave = [&] {
            whenPopup([&](QMenu& again) {
                reopenedOn = again.activeAction() ? again.activeAction()->data().toString() : QString();
                core::PressKey(Qt::Key_Escape); // the menu that came back
                core::PressKey(Qt::Key_Escape); // the window
                whenSettled(opened, [&] {
                    // What the user meets next: the list, then another item of the main menu.
                    windowGone = !opened;
                    listWorks = list && list->aOpe->isEnabled() && list->aIns->isEnabled() &&
                                list->lEnt->isEnabled() && !QApplication::activeModalWidget();
                    // "Копия", "Печать", "Фильтр" and the rest of the list's own actions too.
                    if (list)
                        for (QAction* a : {list->aCopy, list->aSum, list->aPrn, list->aFlt})
                            listWorks = listWorks && (!a->isVisible() || a->isEnabled());
                    if (list)
                        QTest::mouseClick(list->g->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
                    main->menuAction(20)->trigger(); // "СФ полученный"
                    done = true;
                });
            });
        };
        auto closePreview = [&] {
            whenModal<Tpp>([&](Tpp& pp) {
                QCOMPARE(pp.reportName(), item);
                leave();
                core::PressKey(Qt::Key_Escape);
            });
        };
        whenModalNamed(window, [&](QWidget& w) {
            opened = &w;
            QApplication::setActiveWindow(&w);
            w.findChild<TNKGrid*>()->setFocus();
            whenPopup([&](QMenu& menu) {
                QCOMPARE(menu.actions().first()->data().toString(), item);
                if (card)
                    whenModal<Tbk>([&](Tbk&) {
                        if (preview) {
                            closePreview();
                            core::PressKey(Qt::CTRL | Qt::Key_Return);
                        } else {
                            leave();
                            core::PressKey(Qt::Key_Escape);
                        }
                    });
                else
                    closePreview();
                core::PressKey(Qt::Key_Down);
                core::PressKey(Qt::Key_Return);
            });
            core::PressKey(Qt::CTRL | Qt::Key_P);
        });
        core::PressKey(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(done, 30000);
        QCOMPARE(reopenedOn, item);
        QVERIFY2(windowGone, "the window is still there after Esc");
        QVERIFY2(listWorks, "the list's actions stay off after its window went");
        QTRY_VERIFY(!list);
        QTRY_VERIFY(workingWindow() && workingWindow()->RegisterMode() == oglav::Mode::fp);
    }

    // The register list's own print menu: the card closed with Esc, the menu left with Esc, the list left
    // with Esc; the main menu then opens another list.
    void theListLeftAfterItsPrintMenu() {
        uitest::activate(main);
        main->menuAction(30)->trigger(); // "КнПродаж"
        QTRY_VERIFY(workingWindow() && workingWindow()->RegisterMode() == oglav::Mode::kr);
        QTRY_VERIFY(!core::KeysPending());
        QPointer<TOGLAV_fm> list = workingWindow();
        list->g->setFocus();
        QString reopenedOn;
        whenPopup([&](QMenu&) {
            whenModal<TOGLAV_pp_KNIGA_bk>([&](TOGLAV_pp_KNIGA_bk&) {
                whenPopup([&](QMenu& again) {
                    reopenedOn = again.activeAction() ? again.activeAction()->data().toString() : QString();
                    core::PressKey(Qt::Key_Escape); // the menu
                    core::PressKey(Qt::Key_Escape); // the list
                });
                core::PressKey(Qt::Key_Escape); // the card
            });
            core::PressKey(Qt::Key_Down);
            core::PressKey(Qt::Key_Return);
        });
        core::PressKey(Qt::CTRL | Qt::Key_P);
        QTRY_COMPARE(reopenedOn, u"pr_kniga_r26"_s);
        QTRY_VERIFY(!list);
        QTRY_VERIFY(!core::KeysPending());
        main->menuAction(20)->trigger();
        QTRY_VERIFY(workingWindow() && workingWindow()->RegisterMode() == oglav::Mode::fp);
    }
};

QTEST_MAIN(PrintMenuRoadTest)
#include "print_menu_road_test.moc"
