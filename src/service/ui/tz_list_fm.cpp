/*
 * Builds the shared list window: a tool bar row, a one-column read-only grid with single-row
 * selection, an optional place line and a row of key hints, stacked without margins. Descendants
 * add actions through AddListAction, which binds each one to the grid's pop-up menu and an
 * optional tool button and routes its handler through Run. They fill the grid with SetRows, and
 * SetActivateAction picks the action a double click fires. On show the window widens itself to
 * what NeededWidth measures.
 */
#include "tz_list_fm.h"

#include "core/ui/nkactions.h"
#include "core/ui/toolicons.h"
#include "core/ui/uimetrics.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QShowEvent>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

Tz_List_fm::Tz_List_fm(QWidget* parent) : Tfm(parent) {
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setModal(true);
    setSizeGripEnabled(true);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    p1 = new QWidget(this);
    p1->setObjectName(u"p1"_s);
    auto* h1 = new QHBoxLayout(p1);
    h1->setContentsMargins(2, 2, 2, 2);
    tb1 = new QToolBar(p1);
    tb1->setObjectName(u"tb1"_s);
    tb1->setIconSize(core::PxSize(16, 16).expandedTo(QSize(16, 16)));
    h1->addWidget(tb1);
    h1->addStretch();
    v->addWidget(p1);

    g = new QTableWidget(this);
    g->setObjectName(u"g"_s);
    g->setColumnCount(1);
    g->horizontalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->hide();
    // Row height follows the font plus a scaled margin, so rows stay readable at any font size.
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + core::Py(4));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setShowGrid(false);
    g->setTabKeyNavigation(false);
    g->setMinimumSize(core::PxSize(260, 120));
    v->addWidget(g, 1);
    // A double click fires the activate action only when one was set and is enabled, so a disabled
    // action cannot be run this way.
    connect(g, &QTableWidget::cellDoubleClicked, this, [this] {
        if (m_activate && m_activate->isEnabled())
            m_activate->trigger();
    });

    lPlace = new QLabel(this);
    lPlace->setObjectName(u"lPlace"_s);
    lPlace->setContentsMargins(core::Px(4), core::Py(2), core::Px(4), core::Py(2));
    lPlace->hide();
    v->addWidget(lPlace);

    p2 = new QWidget(this);
    p2->setObjectName(u"p2"_s);
    auto* h2 = new QHBoxLayout(p2);
    h2->setContentsMargins(2, 0, 2, 0);
    h2->addStretch();
    v->addWidget(p2);

    pmGrid = new QMenu(this);
    pmGrid->setObjectName(u"pmGrid"_s);
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(g, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pmGrid->popup(g->viewport()->mapToGlobal(p)); });

    auto* esc = new QAction(this);
    esc->setObjectName(u"aEsc"_s);
    // Escape closes the window; the action is bound without a menu or button.
    core::BindAction(
        nullptr, QKeySequence(Qt::Key_Escape), esc, QString(), nullptr, [this] { close(); }, this);
}

QAction* Tz_List_fm::AddListAction(const QKeySequence& key, const QString& caption, const QString& buttonName,
                                   int icon, const QString& hintName, const QString& hintText,
                                   std::function<void()> handler) {
    auto* a = new QAction(this);
    QToolButton* button = nullptr;
    // An empty button name gives an action with no tool button, reachable only by its key and the
    // pop-up menu.
    if (!buttonName.isEmpty()) {
        button = new QToolButton(tb1);
        button->setObjectName(buttonName);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(true);
        tb1->addWidget(button);
    }
    // The handler always runs through Run, which keeps actions from overlapping.
    core::BindAction(
        pmGrid, key, a, caption, button, [this, handler] { Run(handler); }, this);
    if (icon >= 0)
        a->setIcon(core::MakeToolIcon(core::ToolIcon(icon)));
    const QString tip = caption + u" ("_s + key.toString(QKeySequence::NativeText) + u')';
    a->setToolTip(tip);
    if (!hintName.isEmpty()) {
        auto* l = new QLabel(hintText, p2);
        l->setObjectName(hintName);
        l->setToolTip(tip);
        auto* h = static_cast<QHBoxLayout*>(p2->layout());
        // The hint row starts with only a stretch; inserting before the last item keeps the hints
        // on the left, in the order they are added.
        h->insertWidget(h->count() - 1, l);
    }
    m_actions.append(a);
    return a;
}

void Tz_List_fm::Run(const std::function<void()>& action) {
    // One action at a time: a second key press while a copy runs starts nothing.
    if (m_running)
        return;
    m_running = true;
    core::DisableActions(m_actions, p2);
    // Actions are switched back on whether the action returns or throws; the exception still
    // reaches the caller.
    try {
        action();
    } catch (...) {
        core::EnableActions(m_actions, p2);
        m_running = false;
        throw;
    }
    core::EnableActions(m_actions, p2);
    m_running = false;
    // Focus returns to the grid only if the action left the window shown.
    if (isVisible())
        g->setFocus();
}

void Tz_List_fm::SetRows(const QStringList& names, int current) {
    g->setRowCount(int(names.size()));
    for (int i = 0; i < names.size(); ++i) {
        auto* item = new QTableWidgetItem(names[i]);
        g->setItem(i, 0, item);
    }
    if (names.isEmpty())
        return;
    // Example: two names with current 5, or with the default -1, make row 1 current; current 0
    // keeps row 0.
    const int row = current >= 0 && current < names.size() ? current : int(names.size()) - 1;
    g->setCurrentCell(row, 0);
    g->selectRow(row);
}

QStringList Tz_List_fm::rows() const {
    QStringList out;
    for (int i = 0; i < g->rowCount(); ++i)
        out.append(g->item(i, 0)->text());
    return out;
}

QString Tz_List_fm::CurrentName() const {
    const int row = g->currentRow();
    return row >= 0 && row < g->rowCount() ? g->item(row, 0)->text() : QString();
}

int Tz_List_fm::NeededWidth() const {
    // The place line counts only while it is meant to be shown.
    const int place = lPlace->isVisibleTo(this) ? lPlace->sizeHint().width() : 0;
    return std::max({core::TitleWidth(windowTitle()), p1->layout()->sizeHint().width(),
                     p2->layout()->sizeHint().width(), place, g->minimumWidth()});
}

void Tz_List_fm::showEvent(QShowEvent* e) {
    // Only a show the program itself causes, not one coming from the window system, widens a
    // too-narrow window to NeededWidth; the height is kept.
    if (!e->spontaneous() && width() < NeededWidth())
        resize(NeededWidth(), height());
    Tfm::showEvent(e);
    g->setFocus();
}
