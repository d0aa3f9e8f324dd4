/*
 * Builds a dialog of three stacked parts: an optional top panel, a grid over an in-memory item
 * model, and a bottom row of key hints. Descendants add columns first, then rows; each row's key
 * rides in its first cell's user role, and each added row re-fits the fixed columns to their
 * widest text. Enter, a row activation or the menu item reach the virtual Ent, Escape the virtual
 * Esc, and ChooseCurrent records the key before accepting. On its first show the window widens to
 * NeededWidth and places itself by the main window.
 */
#include "tfmmem.h"

#include "core/ui/dialogs.h"
#include "core/ui/gridcolumnsview.h"
#include "core/ui/nkactions.h"
#include "core/ui/nkgrid.h"
#include "core/ui/placement.h"
#include "core/ui/uimetrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TfmMem::TfmMem(QWidget* owner, const QString& name, const QString& caption, int width, int height)
    : Tfm(owner), m_width(width), m_height(height) {
    setObjectName(name);
    setWindowTitle(caption);
    setSizeGripEnabled(true);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    p1 = new QWidget(this);
    p1->setObjectName(u"p1"_s);
    // Hidden until a descendant shows it; NeededWidth counts it only when visible.
    p1->hide();
    v->addWidget(p1);

    g = new TNKGrid(this);
    m_model = new QStandardItemModel(g);
    g->setModel(m_model);
    v->addWidget(g, 1);

    p2 = new QWidget(this);
    p2->setObjectName(u"p2"_s);
    auto* h = new QHBoxLayout(p2);
    h->setContentsMargins(2, 0, 2, 0);
    // The stretch stays last, so AddHint, inserting before it, keeps the hints on the left in the
    // order they were added.
    h->addStretch();
    v->addWidget(p2);
    lEnt = AddHint(u"lEnt"_s, u"  Ent"_s);

    pmGrid = new QMenu(this);
    pmGrid->setObjectName(u"pmGrid"_s);
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(g, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pmGrid->popup(g->viewport()->mapToGlobal(p)); });
    aEsc = new QAction(this);
    aEnt = new QAction(this);
    core::BindAction(
        nullptr, QKeySequence(Qt::Key_Escape), aEsc, QString(), nullptr, [this] { Esc(); }, this);
    core::BindAction(
        pmGrid, QKeySequence(Qt::Key_Return), aEnt, u"Выбрать"_s, nullptr, [this] { Ent(); }, this);
    // Both the main Return key and the keypad Enter choose.
    aEnt->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    lEnt->setToolTip(u"Выбрать (Enter)"_s);
    connect(g, &TNKGrid::rowActivated, this, [this] { Ent(); });
    resize(core::PxSize(width, height));
}

QLabel* TfmMem::AddHint(const QString& name, const QString& text) {
    auto* h = static_cast<QHBoxLayout*>(p2->layout());
    auto* l = new QLabel(text, p2);
    l->setObjectName(name);
    h->insertWidget(h->count() - 1, l);
    return l;
}

void TfmMem::AddColumn(const QString& title, int alignment, int width) {
    const int column = m_model->columnCount();
    m_model->setColumnCount(column + 1);
    m_model->setHeaderData(column, Qt::Horizontal, title);
    g->AddGridColumn(0, QString(), QString(), title, alignment, width);
    // The header shows as soon as any column has a title and stays hidden while all are untitled.
    bool titled = false;
    for (const core::GridColumn& c : g->gridColumns().columns())
        titled = titled || !c.title.isEmpty();
    g->horizontalHeader()->setVisible(titled);
}

void TfmMem::AddRow(const QString& key, const QStringList& cells) {
    QList<QStandardItem*> items;
    // Cells beyond the model's columns are dropped; missing ones become empty through
    // QStringList::value.
    for (int c = 0; c < m_model->columnCount(); ++c) {
        auto* item = new QStandardItem(cells.value(c));
        item->setEditable(false);
        const int a = g->gridColumns().at(c).alignment;
        // Alignment 1 centres; any other value aligns left.
        item->setTextAlignment(Qt::AlignVCenter | (a == 1 ? Qt::AlignHCenter : Qt::AlignLeft));
        items.append(item);
    }
    // Only the first cell holds the key, which is where currentKey and Locate read it.
    items.first()->setData(key, Qt::UserRole);
    m_model->appendRow(items);
    // The first row added takes the cursor, so Enter works before the user moves.
    if (m_model->rowCount() == 1)
        g->setCurrentIndex(m_model->index(0, 0));
    // Refitting on each row rescans every fixed column's cells, so adding n rows measures about
    // n²/2 cells per column.
    fitColumns();
}

void TfmMem::fitColumns() {
    // A fixed column shows its title and its longest value whole, whatever the font.
    core::ApplyGridColumns(g, g->gridColumns());
    // The cell text margin on both sides, plus one pixel.
    const int margin = 2 * core::CellTextMargin(g) + 1;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        // Only columns given a design width are widened, and none shrinks below the width
        // ApplyGridColumns set.
        if (g->gridColumns().at(c).width <= 0)
            continue;
        int w = g->columnWidth(c);
        for (int r = 0; r < m_model->rowCount(); ++r)
            w = std::max(w, g->fontMetrics().horizontalAdvance(m_model->item(r, c)->text()) + margin);
        g->setColumnWidth(c, w);
    }
}

bool TfmMem::Locate(const QString& key) {
    // A linear scan; with duplicate keys the first row wins.
    for (int r = 0; r < m_model->rowCount(); ++r)
        if (m_model->item(r, 0)->data(Qt::UserRole).toString() == key) {
            g->setCurrentIndex(m_model->index(r, 0));
            g->scrollTo(m_model->index(r, 0));
            return true;
        }
    return false;
}

QString TfmMem::currentKey() const {
    const QModelIndex i = g->currentIndex();
    return i.isValid() ? m_model->item(i.row(), 0)->data(Qt::UserRole).toString() : QString();
}

int TfmMem::NeededWidth() const {
    // The frame on both sides and a vertical scroll bar's width, whether or not the bar shows.
    int columns = 2 * g->frameWidth() + g->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < m_model->columnCount(); ++c)
        columns += g->gridColumns().at(c).width > 0 ? g->columnWidth(c) : core::Px(40);
    return std::max({core::TitleWidth(windowTitle()), p2->layout()->sizeHint().width(),
                     p1->isVisibleTo(this) ? p1->sizeHint().width() : 0, columns});
}

void TfmMem::Ent() {
    if (!currentKey().isEmpty())
        ChooseCurrent();
}

void TfmMem::Esc() {
    reject();
}

void TfmMem::ChooseCurrent() {
    m_chosen = currentKey();
    accept();
}

void TfmMem::showEvent(QShowEvent* e) {
    Tfm::showEvent(e);
    // Only the first show the program itself causes places the window; window-system shows and
    // later ones keep the user's size and place.
    if (e->spontaneous() || m_placed)
        return;
    m_placed = true;
    // Never narrower than the design width or the needed width, nor lower than the design height.
    resize(std::max(core::Px(m_width), NeededWidth()), std::max(core::Py(m_height), height()));
    if (QWidget* main = core::MainWindowOf(parentWidget()); main && main != this)
        PositionAt(this, 2, main);
    // The frame the window system adds is known once the window is up.
    QTimer::singleShot(0, this, [this] { core::KeepClearOfMenu(this, parentWidget()); });
    g->setFocus();
}
