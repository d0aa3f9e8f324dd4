/*
 * Checks the action helpers on a small list window. BindAction wires a shortcut, a menu, a tool
 * button and a slot. Actions can be locked, enabled and hidden together with their key-hint
 * labels. PressKey's queued keys reach editors, shortcuts and menus, including menus opened by the
 * keys themselves. Grid columns are shown in groups that ShiftColumnsRight and ShiftColumnsLeft
 * switch between. Every key test first shows its window and waits for it to be active and for the
 * wanted widget to hold focus, since keys and window-wide shortcuts act only there.
 */
#include "core/ui/gridcolumnsview.h"
#include "core/ui/nkactions.h"
#include "core/ui/presskey.h"
#include "core/ui/uimetrics.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QtTest>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace core;

// A list window in small: a line editor, a grid, a tool button, a key-hint strip and a pop-up menu.
class ListWindow : public QWidget {
public:
    // Every child is parented to this window, so the window owns them. The actions are not added
    // anywhere here, so each test places them through BindAction.
    ListWindow() {
        auto* layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        edit->setObjectName(u"edit"_s);
        layout->addWidget(edit);
        grid = new QTableView(this);
        grid->setObjectName(u"g"_s);
        layout->addWidget(grid);
        tbIns = new QToolButton(this);
        tbIns->setObjectName(u"tbIns"_s);
        layout->addWidget(tbIns);
        p2 = new QWidget(this);
        // The labels sit in p2 and are not laid out. p2 is the panel handed to EnableActions and
        // DisableActions, which switch these labels along with the actions.
        lIns = new QLabel(u" Ins"_s, p2);
        lEnt = new QLabel(u"  Ent"_s, p2);
        layout->addWidget(p2);
        pmGrid = new QMenu(this);
        aIns = new QAction(this);
        aEnt = new QAction(this);
        aPrn = new QAction(this);
    }
    // ins is the slot BindAction connects in the first test. inserted counts each time aIns fired.
    void ins() { ++inserted; }
    QLineEdit* edit;
    QTableView* grid;
    QToolButton* tbIns;
    QWidget* p2;
    QLabel *lIns, *lEnt;
    QMenu* pmGrid;
    QAction *aIns, *aEnt, *aPrn;
    int inserted = 0;
};

class TestActions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bindActionWiresEverything();
    void lockedActionsStayDisabled();
    void pressKeyTypesAndTriggersShortcuts();
    void pressKeyReachesTheMenuItOpened();
    void pressKeyReopensTheMainMenu();
    void columnGroupsShiftOnTheGrid();
};

void TestActions::bindActionWiresEverything() {
    ListWindow w;
    // One call sets the text and tooltip and the shortcut, and makes aIns the button's default
    // action. It also puts aIns in the menu and in the window's own actions, and connects it to
    // ins.
    BindAction(w.pmGrid, QKeySequence(Qt::Key_Insert), w.aIns, u"Создать"_s, w.tbIns, &ListWindow::ins, &w);
    QCOMPARE(w.aIns->text(), u"Создать"_s);
    QCOMPARE(w.aIns->toolTip(), u"Создать"_s);
    QCOMPARE(w.aIns->shortcut(), QKeySequence(Qt::Key_Insert));
    QCOMPARE(w.tbIns->defaultAction(), w.aIns);
    QVERIFY(w.pmGrid->actions().contains(w.aIns));
    // Being among the window's actions is what lets Insert fire while focus sits in the grid. The
    // key and the button click below each add one to inserted.
    QVERIFY(w.actions().contains(w.aIns));

    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.grid->setFocus();
    QTRY_VERIFY(w.grid->hasFocus());
    QTest::keyClick(w.grid, Qt::Key_Insert);
    QCOMPARE(w.inserted, 1);
    QTest::mouseClick(w.tbIns, Qt::LeftButton);
    QCOMPARE(w.inserted, 2);
}

void TestActions::lockedActionsStayDisabled() {
    ListWindow w;
    const QList<QAction*> actions{w.aIns, w.aEnt};
    // A locked action and its label stay disabled through EnableActions until UnlockAction
    // releases them, while aIns and lIns follow the enable and disable calls.
    LockAction(w.aEnt, w.lEnt);
    DisableActions(actions, w.p2);
    QVERIFY(!w.aIns->isEnabled());
    QVERIFY(!w.lIns->isEnabled());
    EnableActions(actions, w.p2);
    QVERIFY(w.aIns->isEnabled());
    QVERIFY(w.lIns->isEnabled());
    QVERIFY(!w.aEnt->isEnabled());
    QVERIFY(!w.lEnt->isEnabled());
    UnlockAction(w.aEnt, w.lEnt);
    QVERIFY(w.aEnt->isEnabled());
    QVERIFY(w.lEnt->isEnabled());

    // Once hidden, aEnt also stays disabled and lEnt hidden, even when EnableActions is called
    // again.
    HideAction(w.aEnt);
    HideLabels(w.lEnt);
    EnableActions(actions, w.p2);
    QVERIFY(!w.aEnt->isVisible());
    QVERIFY(!w.aEnt->isEnabled());
    QVERIFY(w.lEnt->isHidden());
}

void TestActions::pressKeyTypesAndTriggersShortcuts() {
    ListWindow w;
    int printed = 0;
    BindAction(
        nullptr, QKeySequence(Qt::CTRL | Qt::Key_P), w.aPrn, u"Печать"_s, nullptr, [&printed] { ++printed; },
        &w);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.edit->setFocus();
    QTRY_VERIFY(w.edit->hasFocus());

    // The count 3 repeats the key, giving "aaa".
    PressKey(Qt::Key_A, 3);
    QCOMPARE(w.edit->text(), QString()); // the keys come after the current event
    QTRY_COMPARE(w.edit->text(), u"aaa"_s);
    PressKey(Qt::Key_Backspace);
    QTRY_COMPARE(w.edit->text(), u"aa"_s);
    PressKey(Qt::CTRL | Qt::Key_P);
    QTRY_COMPARE(printed, 1);
    // With aPrn disabled, Ctrl+P is not counted. The B queued after it still arrives, so the text
    // becomes "aab" and printed stays 1.
    w.aPrn->setEnabled(false);
    PressKey(Qt::CTRL | Qt::Key_P);
    PressKey(Qt::Key_B);
    QTRY_COMPARE(w.edit->text(), u"aab"_s);
    QCOMPARE(printed, 1);
}

void TestActions::pressKeyReachesTheMenuItOpened() {
    // Ctrl+P opens the print menu; Down twice and Enter choose its second item, as when the register
    // window reopens its print menu at the item just used.
    ListWindow w;
    QMenu print;
    QAction* first = print.addAction(u"Книга"_s);
    QAction* second = print.addAction(u"Журнал"_s);
    QSignalSpy chosen(second, &QAction::triggered);
    QSignalSpy notChosen(first, &QAction::triggered);
    BindAction(
        nullptr, QKeySequence(Qt::CTRL | Qt::Key_P), w.aPrn, u"Печать"_s, nullptr,
        [&] { print.exec(w.mapToGlobal(QPoint(10, 10))); }, &w);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.grid->setFocus();
    QTRY_VERIFY(w.grid->hasFocus());

    PressKey(Qt::CTRL | Qt::Key_P);
    PressKey(Qt::Key_Down, 2);
    PressKey(Qt::Key_Return);
    QTRY_COMPARE(chosen.count(), 1);
    QCOMPARE(notChosen.count(), 0);
    // The menu has to close after the choice, since exec only returns then.
    QTRY_VERIFY(!print.isVisible());
}

void TestActions::pressKeyReopensTheMainMenu() {
    // Alt, Right and Down twice: the second menu of the menu bar open at its second item.
    QMainWindow w;
    QMenu* first = w.menuBar()->addMenu(u"Книги"_s);
    first->addAction(u"Продаж"_s);
    QMenu* second = w.menuBar()->addMenu(u"Справочники"_s);
    second->addAction(u"Организация"_s);
    QAction* item = second->addAction(u"Контрагенты"_s);
    auto* edit = new QLineEdit(&w);
    w.setCentralWidget(edit);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());

    // The keys go to whatever holds focus, first the line editor and then the menu bar and its
    // popup.
    PressKey(Qt::Key_Alt);
    PressKey(Qt::Key_Right);
    PressKey(Qt::Key_Down, 2);
    QTRY_COMPARE(QApplication::activePopupWidget(), second);
    QTRY_COMPARE(second->activeAction(), item);
    // Escape goes twice because one closes the popup and the second leaves the menu bar, which
    // here only shows as the popup not being visible.
    PressKey(Qt::Key_Escape, 2);
    QTRY_VERIFY(!second->isVisible());
}

// The third argument of AddGridColumn places each column in a group. Group 0, sections 0 and 4,
// always shows, and only one other group shows at a time. Right moves from group 1, section 1, to
// group 3, sections 2 and 3. A second Right stays at 3, since there is no later group, and Left
// goes back.
void TestActions::columnGroupsShiftOnTheGrid() {
    ListWindow w;
    QStandardItemModel model(3, 5);
    w.grid->setModel(&model);
    GridColumns cols;
    AddGridColumn(w.grid, cols, 0, u"NMR"_s, {}, u"Код"_s, 2, 60);
    AddGridColumn(w.grid, cols, 1, u"NAME"_s, {}, u"Наименование"_s, 0, 200);
    AddGridColumn(w.grid, cols, 3, u"INN"_s, {}, u"ИНН"_s, 0, 110);
    AddGridColumn(w.grid, cols, 3, u"KPP"_s, {}, u"КПП"_s, 0, 90);
    AddGridColumn(w.grid, cols, 0, u"STS"_s, {}, u"С"_s, 1, 20);
    QHeaderView* h = w.grid->horizontalHeader();
    auto hidden = [h] {
        QList<bool> r;
        for (int i = 0; i < 5; ++i)
            r << h->isSectionHidden(i);
        return r;
    };
    QCOMPARE(hidden(), (QList<bool>{false, false, true, true, false}));
    QCOMPARE(h->sectionSize(1), Px(200)); // design pixels scaled to the grid's font
    // A Fixed section cannot be dragged to another width by the user.
    QCOMPARE(h->sectionResizeMode(1), QHeaderView::Fixed);

    ShiftColumnsRight(w.grid, cols);
    QCOMPARE(cols.shownGroup(), 3);
    QCOMPARE(hidden(), (QList<bool>{false, true, false, false, false}));
    QCOMPARE(h->sectionSize(2), Px(110));
    ShiftColumnsRight(w.grid, cols);
    QCOMPARE(cols.shownGroup(), 3);
    ShiftColumnsLeft(w.grid, cols);
    QCOMPARE(hidden(), (QList<bool>{false, false, true, true, false}));
}

QTEST_MAIN(TestActions)
#include "test_actions.moc"
