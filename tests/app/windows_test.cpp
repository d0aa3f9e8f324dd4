// Every window of the program as a user meets it: at the program's font and at a large one, nothing is drawn
// over anything else, every window has its caption, every caption, title, code, tool button and key hint is
// whole, a list opens below the main menu bar and keeps its column titles when resized. The windows are those
// `vanor --screenshot` knows.
#include "app/mainwindow.h"
#include "app/screenshot.h"
#include "core/nkdm.h"
#include "core/ui/application.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkgrid.h"
#include "core/ui/presskey.h"
#include "core/ui/tbk.h"
#include "core/ui/tfmq.h"
#include "core/ui/uimetrics.h"
#include "layoutcheck.h"
#include "register/ui/toglav_fm.h"
#include "testenv.h"
#include "uitest.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTreeWidget>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

class WindowsTest : public QObject {
    Q_OBJECT
    testenv::ProgramFolder* folder = nullptr;
    TMain_fm* main = nullptr;

    // The main window shown and connected, at the program's font of the given size.
    void openMain(int points) {
        delete main;
        QApplication::setFont(QFont(u"Verdana"_s, points));
        main = new TMain_fm;
        main->show();
        QTRY_VERIFY(main->dm().connected);
        QTRY_VERIFY(!core::KeysPending());
    }

private Q_SLOTS:
    void initTestCase() {
        VanorApplication::setUpLookAndLocale();
        folder = new testenv::ProgramFolder;
        folder->createDatabase();
        folder->writeIni(u"[db]\nmode=fbembed\n"_s);
        installWidgetPresenter();
        setDialogHook([](const DialogRequest&) { return false; });
        openMain(8);
        TNKDm& dm = main->dm();
        // Rows whose codes and names the lists must show whole.
        dm.ExecWrite(u"insert into S_TOVAR (NMR, TOVAR, EDIZM, CENA, NDS, LAND) "
                     u"values (1, 'Болт', 'кг', 12345678.99, '20*', 'Кот д''Ив.')"_s);
        dm.ExecWrite(
            u"insert into S_TOVAR (NMR, TOVAR, EDIZM, CENA, NDS, LAND) "
            u"values (2, 'Услуга по перевозке грузов автомобильным транспортом', 'шт', 5, '*', 'РОССИЯ')"_s);
        dm.ExecWrite(
            u"insert into S_KLIEN (NMR, KLIEN, NAGEN, STS) values (1, 'Альфа-Строй-Инвест ООО', 'n', '#')"_s);
    }
    void cleanupTestCase() {
        delete main;
        setDialogHook(nullptr);
        delete folder;
        fb::shutdown();
    }

    // "Справка" → "Клавиши" lists the program's keys as the key labels of the register list show them; Esc
    // closes it.
    void theHelpMenuListsTheKeysTheListsShow() {
        if (QApplication::font().pointSize() != 8)
            openMain(8);
        QAction* item = main->menuAction(90, 92);
        QVERIFY(item);
        QCOMPARE(item->text().remove(u'&'), u"Клавиши"_s);
        QStringList listed;
        QString title;
        uitest::whenModal<QDialog>([&](QDialog& box) {
            title = box.windowTitle();
            if (auto* g = box.findChild<QTreeWidget*>(u"g"_s))
                for (int i = 0; i < g->topLevelItemCount(); ++i)
                    for (const QString& k : g->topLevelItem(i)->text(0).split(u','))
                        listed << k.trimmed();
            QTest::keyClick(&box, Qt::Key_Escape);
        });
        item->trigger();
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(title.trimmed(), u"Клавиши"_s);
        for (const QString& key : {u"Ent"_s, u"Bs"_s, u"Ins"_s, u"Del"_s, u"Tb"_s, u"~c"_s, u"~s"_s, u"~f"_s,
                                   u"^p"_s, u"^Ent"_s, u"F4"_s})
            QVERIFY2(listed.contains(key), qPrintable(key));
        // The menu the program gives back the keyboard to is left.
        QTRY_VERIFY(!core::KeysPending());
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }

    // The register's menu items open it as the one working window in their mode; Esc leaves it.
    void theRegisterOpensFromTheMenuInItsModes() {
        if (QApplication::font().pointSize() != 8)
            openMain(8);
        const QList<std::tuple<int, int, oglav::Mode>> items = {
            {10, 0, oglav::Mode::fr}, {20, 0, oglav::Mode::fp},  {30, 0, oglav::Mode::kr},
            {40, 0, oglav::Mode::kp}, {50, 51, oglav::Mode::dr}, {50, 52, oglav::Mode::dp}};
        for (const auto& [top, sub, mode] : items) {
            main->menuAction(top, sub)->trigger();
            const QList<QMdiSubWindow*> open = main->mdiArea()->subWindowList();
            QCOMPARE(open.size(), 1);
            auto* fm = qobject_cast<TOGLAV_fm*>(open.first()->widget());
            QVERIFY(fm);
            QCOMPARE(fm->RegisterMode(), mode);
            QCOMPARE(main->lDV()->text(), RegisterCaption(mode));
        }
        auto* fm = qobject_cast<TOGLAV_fm*>(main->mdiArea()->subWindowList().first()->widget());
        main->activateWindow();
        QApplication::setActiveWindow(main);
        QVERIFY(QTest::qWaitForWindowActive(main));
        fm->g->setFocus();
        QTest::keyClick(fm->g, Qt::Key_Escape);
        QTRY_VERIFY(main->mdiArea()->subWindowList().isEmpty());
        QTRY_VERIFY(!core::KeysPending());
    }

    void everyWindowIsWhole_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("points");
        for (int points : {8, 13})
            for (const auto& [name, what] : app::ScreenshotWindows())
                QTest::newRow(qPrintable(name + u' ' + QString::number(points) + u"pt"_s)) << name << points;
    }
    void everyWindowIsWhole() {
        QFETCH(QString, name);
        QFETCH(int, points);
        if (QApplication::font().pointSize() != points)
            openMain(points);
        std::unique_ptr<app::BuiltWindow> built = app::BuildWindow(*main, name);
        QVERIFY(built);
        QWidget* w = built->window;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QStringList faults = layoutcheck::cardFaults(w);
        // Every window has its caption: without one the window system shows the program's file name.
        if (w->windowTitle().trimmed().isEmpty())
            faults.append(u"the window has no caption"_s);
        if (w->width() < core::TitleWidth(w->windowTitle()))
            faults.append(u"the caption does not fit the title bar"_s);
        if (auto* list = qobject_cast<TfmQ*>(w)) {
            faults += layoutcheck::listFaults(list);
            // Opened from the menu, a list stands below the menu bar, inside the screen.
            const int menuBottom = main->menuBar()->mapToGlobal(QPoint(0, main->menuBar()->height())).y();
            if (list->frameGeometry().top() < menuBottom)
                faults.append(u"the list opens over the main menu bar"_s);
            // Every column group, and the titles after the window is resized either way.
            for (int i = 0; i < 4; ++i) {
                QTest::keyClick(list->g, Qt::Key_Right);
                faults += layoutcheck::gridFaults(list->g);
            }
            for (const QSize& s : {list->size() + QSize(150, -100), list->size() - QSize(0, 150)}) {
                list->resize(s);
                QTRY_COMPARE(list->size(), s.expandedTo(list->minimumSizeHint()));
                QApplication::processEvents();
                faults += layoutcheck::gridFaults(list->g);
            }
        }
        if (w == main) {
            QMenuBar* bar = main->menuBar();
            for (QAction* a : bar->actions())
                if (bar->actionGeometry(a).right() >= bar->width())
                    faults.append(u"menu item \""_s + a->text() + u"\" is beyond the bar's edge"_s);
        }
        if (w != main)
            w->hide();
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; "_s)));
    }
};

QTEST_MAIN(WindowsTest)
#include "windows_test.moc"
