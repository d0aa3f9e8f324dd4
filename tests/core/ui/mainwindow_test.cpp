// The main window's start-up, menu state and exit question.
#include "core/appenv.h"
#include "core/nkdm.h"
#include "core/ui/dialogs.h"
#include "core/ui/presskey.h"
#include "app/mainwindow.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "testenv.h"

#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

class MainWindowTest : public QObject {
    Q_OBJECT
    QList<DialogRequest> asked;
    bool answer = false;

    void answerDialogs()
    {
        asked.clear();
        setDialogHook([this](const DialogRequest& r) {
            asked.append(r);
            return answer;
        });
    }

private Q_SLOTS:
    void init() { answerDialogs(); installWidgetPresenter(); }
    void cleanup() { setDialogHook(nullptr); }
    void cleanupTestCase() { fb::shutdown(); }

    void missingDatabaseLeavesOnlyTheSettings()
    {
        testenv::ProgramFolder folder;
        // The ini asks for embedded mode, but the folder holds no database, so start-up has
        // nothing to attach to.
        folder.writeIni(u"[db]\nmode=fbembed\n"_s);
        // The error dialog is answered yes. The window must still come up and restrict its menu.
        answer = true;
        {
            TMain_fm w;
            w.show();
            // Activation and the dialog arrive through the event loop after show returns, so the
            // check polls for both.
            QTRY_VERIFY(w.activated() && !asked.isEmpty());
            QCOMPARE(asked.size(), 1);
            QVERIFY(asked[0].error);
            QCOMPARE(asked[0].lines[0], u"База данных не найдена"_s);
            // This first menu check is polled as well, because the restriction can land after the
            // dialog has been recorded.
            QTRY_VERIFY(!w.menuAction(10)->isEnabled());
            for (int tag : {10, 20, 30, 40, 50, 60, 70})
                QVERIFY2(!w.menuAction(tag)->isEnabled(), qPrintable(QString::number(tag)));
            for (int sub : {10, 20, 30, 40, 50})
                QVERIFY(!w.menuAction(80, sub)->isEnabled());
            // Of the menus checked, only tag 80 and its item 60, item 91 under tag 90, and tag 100
            // stay usable without a database.
            QVERIFY(w.menuAction(80)->isEnabled());
            QVERIFY(w.menuAction(80, 60)->isEnabled());
            QVERIFY(w.menuAction(90, 91)->isEnabled());
            QVERIFY(w.menuAction(100)->isEnabled());
            // The title keeps its trailing spaces where the organization's name would follow, as
            // in connectsAndShowsTheOrganization. Here that name is empty.
            QCOMPARE(w.windowTitle(), u"  NK · Vanor    "_s);
        }
        // The window was destroyed at the closing brace above, and the temp folder under the
        // program folder outlives it.
        QVERIFY(QDir(folder.file(u"temp"_s)).exists());
    }

    // A name with quotes is written into S_OFFIC before the window starts. It must come back whole
    // in the title, and no dialog may be raised.
    void connectsAndShowsTheOrganization()
    {
        testenv::ProgramFolder folder;
        folder.createDatabase();
        folder.writeIni(u"[db]\nmode=fbembed\n"_s);
        {
            // The block closes the statement, the transaction and the connection before TMain_fm
            // attaches to the same embedded database.
            fb::Connection c;
            c.attach(folder.embedded());
            fb::Transaction tr(c, fb::Transaction::Write);
            fb::Statement st(tr, u"update S_OFFIC set NAMEP = :N"_s);
            st.set(u"N"_s, u"ООО \"Ромашка\""_s);
            st.execute();
            tr.commit();
        }
        // The fixed clock makes the work date predictable: 13 December 2026 shows as "13.12.2026"
        // on tag 100. The clock is set back to null at the end.
        core::setClock([] { return QDateTime(QDate(2026, 12, 13), QTime(10, 0)); });
        TMain_fm w;
        w.show();
        QTRY_COMPARE(w.windowTitle(), u"  NK · Vanor    ООО \"Ромашка\""_s);
        QVERIFY(w.dm().connected);
        QVERIFY(asked.isEmpty());
        QVERIFY(w.menuAction(10)->isEnabled());
        QCOMPARE(w.menuAction(100)->text(), u"13.12.2026"_s);
        QCOMPARE(w.workDate(), QDate(2026, 12, 13));
        QCOMPARE(core::appTitle(), w.windowTitle());
        core::setClock(nullptr);
    }

    // With no ini, the window is only built, not shown. Worked example of the rule: "Спр&авка"
    // passes over С, п and р, which earlier items took, and marks а.
    void menuCaptionsAndAccelerators()
    {
        testenv::ProgramFolder folder;
        TMain_fm w;
        QStringList top;
        for (QAction* a : w.menuBar()->actions())
            top.append(a->text());
        top.removeLast(); // the work date
        // Each item takes the first letter of its caption that no earlier item took.
        QCOMPARE(top, (QStringList{u"&СФ выданный"_s, u"С&Ф полученный"_s, u"&КнПродаж"_s, u"К&нПокупок"_s,
                                   u"&ДопЛисты"_s, u"Д&екларация"_s, u"С&правочники"_s, u"Се&рвис"_s,
                                   u"Спр&авка"_s}));
        QCOMPARE(w.menuAction(80, 40)->text(), u"\"С&умма\" по документам"_s);
    }

    // The menu letters are Russian; a user whose layout is Latin presses the same keys: Alt with the key of
    // "п" opens "Справочники", the key of "К" there opens "Клиенты"; F10 puts the keyboard on the bar.
    void menuLettersInEitherLayoutAndF10()
    {
        testenv::ProgramFolder folder;
        folder.createDatabase();
        folder.writeIni(u"[db]\nmode=fbembed\n"_s);
        TMain_fm w;
        w.show();
        QTRY_VERIFY(w.dm().connected);
        // Offscreen, activation is forced and waited for, and queued keys are drained, so Alt
        // reaches the window and not a menu left open by start-up.
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTRY_VERIFY(!core::KeysPending());
        if (w.menuBar()->activeAction())
            QTest::keyClick(w.menuBar(), Qt::Key_Escape);
        QTRY_VERIFY(!w.menuBar()->activeAction());
        w.setFocus();

        QString opened;
        // The list opened from the menu is modal and would block the test. This timer, a child of
        // w, polls every 5 ms, records the dialog's objectName and rejects it.
        auto* watch = new QTimer(&w);
        connect(watch, &QTimer::timeout, &w, [&opened, watch] {
            if (auto* list = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened = list->objectName();
                watch->stop();
                list->reject();
            }
        });
        watch->start(5);
        QTest::keyClick(&w, Qt::Key_G, Qt::AltModifier);
        QMenu* books = w.menuAction(70)->menu();
        QTRY_VERIFY(books->isVisible());
        QTest::keyClick(books, Qt::Key_R);
        // The timer stops itself on the first modal dialog, so opened names only the first list
        // shown.
        QTRY_COMPARE(opened, u"S_KLIEN_fm"_s);
        QTRY_VERIFY(!core::KeysPending());
        QApplication::processEvents();
        // Any popup or bar item left over is cleared before the window is reactivated, so F10
        // starts from a closed bar.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        if (w.menuBar()->activeAction())
            QTest::keyClick(w.menuBar(), Qt::Key_Escape);
        QTRY_VERIFY(!w.menuBar()->activeAction());
        // The offscreen platform does not give the window back its activation when the list closes.
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.setFocus();

        QTest::keyClick(&w, Qt::Key_F10);
        // F10 makes tag 10, the first bar item, the active one.
        QTRY_COMPARE(w.menuBar()->activeAction(), w.menuAction(10));
        QTest::keyClick(w.menuBar(), Qt::Key_L); // the key of "Д": "ДопЛисты"
        QTRY_VERIFY(w.menuAction(50)->menu()->isVisible());
        // The popup is closed here so that none outlives the window.
        w.menuAction(50)->menu()->close();
    }

    void oneWorkingWindowAtATime()
    {
        testenv::ProgramFolder folder;
        TMain_fm w;
        auto* first = new QWidget;
        w.OpenWorkingWindow(first, 10, u"СФ выданный"_s);
        // QPointer turns null when its widget is destroyed, so isNull proves the first working
        // window was deleted, not just hidden.
        QPointer<QWidget> firstAlive(first);
        QVERIFY(!w.p1()->isVisible());
        w.OpenWorkingWindow(new QWidget, 40, u"Книга покупок"_s);
        QVERIFY(firstAlive.isNull());
        QCOMPARE(w.mdiArea()->subWindowList().size(), 1);
        QCOMPARE(w.lDV()->text(), u"Книга покупок"_s);
        w.CloseChildren();
        QVERIFY(w.mdiArea()->subWindowList().isEmpty());
        QVERIFY(w.lDV()->text().isEmpty());
    }

    // ReturnToMenu is given only the item tag 52. The test expects the bar item 50 and its item 52
    // both to become active.
    void keyboardReturnsToTheMenuItem()
    {
        testenv::ProgramFolder folder;
        TMain_fm w;
        w.show();
        QTRY_VERIFY(w.activated());
        QTRY_VERIFY(!asked.isEmpty()); // the missing ini: the menu is restricted, but "ДопЛисты" is looked at anyway
        // The missing ini restricted the menu, so it is enabled again before the keyboard is sent
        // back to it.
        w.EnableMenu(true);
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Start-up may have left the keyboard on the menu bar; a working window would have taken it since.
        QTRY_VERIFY(!core::KeysPending());
        if (w.menuBar()->activeAction())
            QTest::keyClick(w.menuBar(), Qt::Key_Escape);
        QTRY_VERIFY(!w.menuBar()->activeAction());
        w.setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&w));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&w));
        w.ReturnToMenu(52);
        QAction* dop = w.menuAction(50);
        QTRY_COMPARE(w.menuBar()->activeAction(), dop);
        QTRY_COMPARE(dop->menu()->activeAction(), w.menuAction(50, 52));
        dop->menu()->close();
    }

    void exitAsksAndNoKeepsTheWindow()
    {
        testenv::ProgramFolder folder;
        TMain_fm w;
        w.show();
        QTRY_VERIFY(w.activated());
        QTRY_VERIFY(!asked.isEmpty()); // the missing ini
        // This drops the start-up error, so asked then holds only the exit question.
        answerDialogs();
        answer = false;
        QTest::keyClick(&w, Qt::Key_Escape);
        // No polling here: the question is asked within the Escape key event, since the hook
        // answers at once.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].kind, Tdlg::Question);
        QCOMPARE(asked[0].lines[1], u"Завершить работу"_s);
        QCOMPARE(asked[0].defaultAnswer, 1);
        QVERIFY(w.isVisible());
        answer = true;
        // With answer now true, closing goes through the same question and is accepted, so the
        // window hides.
        w.close();
        QVERIFY(!w.isVisible());
    }
};

QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
