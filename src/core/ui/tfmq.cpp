/*
 * Builds the list window: a top strip of tool buttons, the grid taking the remaining height, a
 * bottom strip of key hints, the grid's context menu and seven empty actions. Start or StartOn
 * must run before the window is used: they point m_ds and m_nk at a data set, give the actions
 * keys, menu entries and buttons, and hand the data set to the grid. Ins and Ope run cards through
 * runCardAction, which turns the window's own actions off, puts the data set back in browse and
 * re-reads it. Del goes through DeleteRows, and Enter in select mode builds the record that the
 * caller takes with TakeRecord.
 */
#include "tfmq.h"

#include "core/clearfields.h"
#include "core/dberror.h"
#include "core/nkdm.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkactions.h"
#include "core/ui/nkgrid.h"
#include "core/ui/toolicons.h"
#include "core/ui/uimetrics.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

// The flags make a dialog with only a system menu, a title and a close button. The actions made
// below get their text, keys and handlers only in bindListActions.
TfmQ::TfmQ(QWidget* parent, int mode) : Tfm(parent), m_mode(mode) {
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setSizeGripEnabled(true);
    auto* v = new QVBoxLayout(this);
    // With zero margins and spacing, the three strips touch each other and the window's edges.
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    p1 = new QWidget(this);
    p1->setObjectName(u"p1"_s);
    auto* h1 = new QHBoxLayout(p1);
    h1->setContentsMargins(2, 2, 2, 2);
    tb1 = new QToolBar(p1);
    tb1->setObjectName(u"tb1"_s);
    tb2 = new QToolBar(p1);
    tb2->setObjectName(u"tb2"_s);
    h1->addWidget(tb1);
    h1->addWidget(tb2);
    h1->addStretch();
    // These buttons get their actions later, when bindListActions passes tbIns, tbOpe and tbDel to
    // BindAction.
    tbIns = AddToolButton(tb1, u"tbIns"_s);
    tbOpe = AddToolButton(tb1, u"tbOpe"_s);
    tbDel = AddToolButton(tb1, u"tbDel"_s);
    v->addWidget(p1);

    // With stretch 1 the grid takes all the height the two strips leave. The event filter lets
    // eventFilter see the grid's key presses before the grid handles them.
    g = new TNKGrid(this);
    v->addWidget(g, 1);
    g->installEventFilter(this);
    // The keyboard given to the list (by its window, by the working area that holds it) goes to its grid.
    setFocusProxy(g);

    p2 = new QWidget(this);
    p2->setObjectName(u"p2"_s);
    auto* h2 = new QHBoxLayout(p2);
    h2->setContentsMargins(2, 0, 2, 0);
    // Makes a label in the hint strip with the given object name. The leading spaces in the texts
    // keep the hints apart.
    auto hint = [this, h2](const QString& name, const QString& text) {
        auto* l = new QLabel(text, p2);
        l->setObjectName(name);
        h2->addWidget(l);
        return l;
    };
    lEnt = hint(u"lEnt"_s, u"  Ent"_s);
    lIns = hint(u"lIns"_s, u" Ins"_s);
    lBs = hint(u"lBs"_s, u" Bs"_s);
    lDel = hint(u"lDel"_s, u" Del"_s);
    h2->addStretch();
    v->addWidget(p2);

    pmGrid = new QMenu(this);
    pmGrid->setObjectName(u"pmGrid"_s);
    // A scroll area reports the click in its viewport's coordinates, so the menu's position is
    // mapped from the viewport, not from the grid.
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(g, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pmGrid->popup(g->viewport()->mapToGlobal(p)); });

    aEsc = new QAction(this);
    aEnt = new QAction(this);
    aIns = new QAction(this);
    aOpe = new QAction(this);
    aDel = new QAction(this);
    aLeft = new QAction(this);
    aRight = new QAction(this);
    // A double click on a row chooses it when the list chooses, and opens it otherwise, as Backspace does.
    connect(g, &TNKGrid::rowActivated, this, [this] {
        // The action must be both enabled and visible, so a list that turned Enter off or hid Open
        // ignores the double click.
        QAction* a = selecting() ? aEnt : aOpe;
        if (a->isEnabled() && a->isVisible())
            a->trigger();
    });
}

// With no focus, a click on the button leaves the keyboard on the grid. The icon size is never
// below 16: with ScaleX 1.25 and ScaleY 1.3, PxSize gives ceil(20) by ceil(20.8), that is 20 by
// 21.
QToolButton* TfmQ::AddToolButton(QToolBar* bar, const QString& name) {
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setAutoRaise(true);
    bar->setIconSize(core::PxSize(16, 16).expandedTo(QSize(16, 16)));
    bar->addWidget(b);
    return b;
}

// A tool bar shows a widget through an action of its own. That action is found with
// widgetForAction and hidden too; otherwise the bar would show the button again. This happens only
// when the button's parent is a QToolBar.
void TfmQ::HideToolButton(QToolButton* button) {
    button->hide();
    if (auto* bar = qobject_cast<QToolBar*>(button->parentWidget()))
        for (QAction* a : bar->actions())
            if (bar->widgetForAction(a) == button)
                a->setVisible(false);
}

void TfmQ::DescribeAction(QAction* action, QLabel* hint) {
    // The hint and the tool button name the action and its key.
    const QString key = action->shortcut().toString(QKeySequence::NativeText);
    // With no key the tip is the action's text alone; otherwise it is "Text (Key)", with the key
    // in the platform's own spelling.
    const QString tip = key.isEmpty() ? action->text() : action->text() + u" ("_s + key + u')';
    if (!action->text().isEmpty())
        action->setToolTip(tip);
    if (hint)
        hint->setToolTip(tip);
}

// The widest of the four wins: a title needing 300, bars 180, hints 120 and a grid 250 give 300.
int TfmQ::NeededWidth() const {
    const int bars = p1->layout()->sizeHint().width();
    const int hints = p2->layout()->sizeHint().width();
    const int grid = g->minimumSizeHint().width();
    return std::max({core::TitleWidth(windowTitle()), bars, hints, grid});
}

void TfmQ::showEvent(QShowEvent* e) {
    // The widening happens only on a show the program asked for, not when the window system
    // restores the window.
    if (!e->spontaneous() && width() < NeededWidth())
        resize(NeededWidth(), height());
    Tfm::showEvent(e);
    if (e->spontaneous())
        return;
    // A list that comes up is the active window with the keyboard on its grid: what is typed goes to its
    // search and Enter to its row, never to the window under it. The window system takes the activation once
    // the window is on the screen.
    g->setFocus(Qt::OtherFocusReason);
    // The queued call runs after this show has finished and the window is on the screen. It does
    // nothing if the window was hidden in between, and it gives the grid the focus again only when
    // the focus went to another window.
    if (isWindow())
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!isVisible())
                    return;
                raise();
                activateWindow();
                if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != this)
                    g->setFocus(Qt::ActiveWindowFocusReason);
            },
            Qt::QueuedConnection);
}

// The child windows go first, then the grid lets go of the data set, and only then is the data
// module freed. For a list started with StartOn, m_dm is empty and reset does nothing.
TfmQ::~TfmQ() {
    // The windows over the list and the grid's model watch the data sets: they go before the data module.
    DeleteChildWindows();
    g->setDataSet(nullptr);
    m_dm.reset();
}

QList<QAction*> TfmQ::listActions() const {
    QList<QAction*> out;
    // Only direct children are taken, so actions of the grid or of child windows stay out. The
    // seven actions built in the constructor are in, along with any direct-child actions a
    // descendant adds.
    for (QAction* a : findChildren<QAction*>(Qt::FindDirectChildrenOnly))
        out.append(a);
    return out;
}

void TfmQ::Start(std::unique_ptr<TdmBase> dm, const QString& locateField, const fb::Value& initial) {
    // m_ds and m_nk point into the module that m_dm now owns. locate runs only when both a field
    // and a value are given.
    m_dm = std::move(dm);
    m_ds = &m_dm->q();
    m_nk = &m_dm->nk();
    bindListActions();
    ds().open();
    if (!initial.isNull() && !locateField.isEmpty())
        ds().locate(locateField, initial);
    g->setDataSet(&ds());
    // In a browse list Ent does nothing, so Enter and its hint go through LockAction.
    if (!selecting())
        core::LockAction(aEnt, lEnt);
    g->setFocus();
}

void TfmQ::StartOn(TNKDm& nk, fb::DataSet& data, bool open) {
    // m_dm stays empty: the data set belongs to another window's module.
    m_ds = &data;
    m_nk = &nk;
    bindListActions();
    if (open)
        ds().open();
    g->setDataSet(&ds());
    if (!selecting())
        core::LockAction(aEnt, lEnt);
    g->setFocus();
}

void TfmQ::bindListActions() {
    // The menu is emptied first, so that binding again does not add the entries twice.
    pmGrid->clear();
    using core::BindAction;
    // Escape, Left and Right get no menu entry, no button and no text.
    BindAction(
        nullptr, QKeySequence(Qt::Key_Escape), aEsc, QString(), nullptr, [this] { Esc(); }, this);
    BindAction(
        pmGrid, QKeySequence(Qt::Key_Return), aEnt, u"Выбрать"_s, nullptr, [this] { Ent(); }, this);
    // This comes after BindAction, so both the main Return key and the keypad Enter choose.
    aEnt->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    BindAction(
        pmGrid, QKeySequence(Qt::Key_Insert), aIns, u"Создать"_s, tbIns, [this] { Ins(); }, this);
    BindAction(
        pmGrid, QKeySequence(Qt::Key_Backspace), aOpe, u"Открыть"_s, tbOpe, [this] { Ope(); }, this);
    BindAction(
        pmGrid, QKeySequence(Qt::Key_Delete), aDel, u"Удалить"_s, tbDel, [this] { Del(); }, this);
    BindAction(
        nullptr, QKeySequence(Qt::Key_Left), aLeft, QString(), nullptr, [this] { g->ShiftColumnsLeft(); },
        this);
    BindAction(
        nullptr, QKeySequence(Qt::Key_Right), aRight, QString(), nullptr, [this] { g->ShiftColumnsRight(); },
        this);
    using core::ToolIcon;
    aIns->setIcon(core::MakeToolIcon(ToolIcon::Create));
    aOpe->setIcon(core::MakeToolIcon(ToolIcon::Open));
    aDel->setIcon(core::MakeToolIcon(ToolIcon::Delete));
    DescribeAction(aEnt, lEnt);
    DescribeAction(aIns, lIns);
    // Open's key is Backspace, so its tip goes on the Bs hint.
    DescribeAction(aOpe, lBs);
    DescribeAction(aDel, lDel);
}

void TfmQ::Esc() {
    close();
}

void TfmQ::Ent() {
    if (!selecting() || ds().isEmpty())
        return;
    // The record is made before accept, so it already exists when the dialog's exec returns to the
    // caller.
    m_record = MakeRecord();
    accept();
}

void TfmQ::NewRowDefaults() {
    // Only a data set with an NMR field gets a key, from the TNKDm given to Start or StartOn.
    if (ds().fieldIndex(u"NMR"_s) >= 0)
        ds().setValue(u"NMR"_s, m_nk->NewNMR());
}

void TfmQ::runCardAction(const std::function<void()>& action) {
    runCardAction(action, g, ds());
}

void TfmQ::runCardAction(const std::function<void()>& action, TNKGrid* grid, fb::DataSet& data) {
    // While the card runs, a second key press must not start a second action.
    core::DisableActions(listActions(), p2);
    grid->clearRowSelection();
    try {
        action();
        // If the card left the row in insert or edit state, that state is cancelled before the
        // data set is re-read.
        if (data.state() != fb::DataSet::Browse)
            data.cancel();
        data.refresh();
    } catch (...) {
        core::EnableActions(listActions(), p2);
        throw;
    }
    core::EnableActions(listActions(), p2);
    grid->setFocus();
}

void TfmQ::Ins() {
    // NewRowDefaults comes after ClearFields, so the defaults are not wiped.
    runCardAction([this] {
        ds().insert();
        core::ClearFields(ds());
        NewRowDefaults();
        OpenCard();
    });
}

void TfmQ::Ope() {
    // Open needs a current row.
    if (ds().isEmpty())
        return;
    runCardAction([this] { OpenCard(); });
}

void TfmQ::Del() {
    if (ds().isEmpty())
        return;
    // Placement 1 puts the question over the list's own grid.
    DeleteRows(1);
    core::EnableActions(listActions(), p2);
}

void TfmQ::DeleteRows(int placement) {
    DeleteRows(placement, g, ds());
}

void TfmQ::DeleteRows(int placement, TNKGrid* grid, fb::DataSet& data) {
    // Whether a row may go is the list's own rule, for its own rows.
    const bool own = &data == m_ds;
    const QList<int> rows = grid->selectedRowNumbers();
    if (rows.size() > 1) {
        if (!AskYesNo(placement, grid, QString(), u"Удалить \"выделенные\""_s, QString(), 1))
            return;
        int refused = 0;
        // From the last row up, so that the numbers of the rows still to delete stay valid.
        for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
            // Rows 2, 5 and 7 are deleted as 7, 5, 2. Deleting 2 first would move 5 to 4. Both a
            // row CanDeleteRow refuses and a row the engine rejects count as refused, and no error
            // dialog is shown for each one.
            data.setPosition(*it);
            if (own && !CanDeleteRow(*it)) {
                ++refused;
                continue;
            }
            try {
                data.deleteRow();
            } catch (const fb::Error&) {
                ++refused;
            }
        }
        grid->clearRowSelection();
        // A row another record refers to stays; the user is told how many, not left guessing.
        if (refused > 0)
            ShowCancel(grid, QString(), u"Не удалено записей: "_s + QString::number(refused),
                       u"на них ссылаются другие записи"_s);
        return;
    }
    // The rule is checked before the question, so the user is never asked about a row that cannot
    // go.
    if (own && !CanDeleteRow(data.position())) {
        DeleteRefused();
        return;
    }
    if (!AskYesNo(placement, grid, QString(), u"Удалить"_s, QString(), 1))
        return;
    try {
        data.deleteRow();
    } catch (const fb::Error& e) {
        // The engine's reason is stored so that DeleteRefused, or an override through
        // refusalReason, can show it under the heading.
        m_refusal = DeleteRefusalReason(e);
        DeleteRefused();
    }
}

QString TfmQ::DeleteRefusalReason(const fb::Error& e) {
    // An error that is not one of the program's messages gives an empty reason, and only the
    // heading is shown.
    return core::dbErrorMessage(e, QString()).value_or(QString());
}

void TfmQ::DeleteRefused() {
    ShowCancel(g, QString(), u"Запрет"_s, m_refusal);
}

void TfmQ::closeEvent(QCloseEvent* e) {
    // The data set is closed only when it is bound and open; for a list started with StartOn, this
    // closes a set that another module owns.
    if (m_ds && ds().isOpen())
        ds().close();
    Tfm::closeEvent(e);
}

bool TfmQ::eventFilter(QObject* watched, QEvent* event) {
    // Tab belongs to the grid's window (the status action of lists that have one), never to focus moves.
    if (watched == g && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        // Both Tab and Shift+Tab trigger the first enabled action added to the window with Tab as
        // its shortcut. When there is none, the key goes on to Tfm::eventFilter.
        if (k == Qt::Key_Tab || k == Qt::Key_Backtab)
            for (QAction* a : actions())
                if (a->shortcut() == QKeySequence(Qt::Key_Tab) && a->isEnabled()) {
                    a->trigger();
                    return true;
                }
    }
    return Tfm::eventFilter(watched, event);
}
