/*
 * Shows a fb::DataSet as a table of fixed-width column groups, with column titles drawn by
 * TNKGridHeader and an optional strip of footer totals drawn by TNKGridFooter. The header splits
 * each title at its first '|' into an upper and a lower text, sizes its strip from those texts,
 * and can wrap them. TNKGrid reads the data set through a DataSetModel built on its GridColumns.
 * It keeps the grid's current row and the data set's position in step both ways, and m_syncing
 * stops the two updates from feeding each other. On top of this it adds type-ahead search, footers
 * recomputed whenever the rows change, and tooltips for cut cell texts.
 */
#include "nkgrid.h"

#include "core/decimal.h"
#include "core/ui/gridcolumnsview.h"
#include "core/ui/uimetrics.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QToolTip>

using namespace Qt::Literals::StringLiterals;

// The strip under the rows that shows the footers, cell by cell under their columns.
class TNKGridFooter : public QWidget {
public:
    explicit TNKGridFooter(TNKGrid* grid) : QWidget(grid), m_grid(grid) { setObjectName(u"footer"_s); }
    // Footer texts keyed by column index, filled by TNKGrid::updateFooters; a column with no entry
    // gets only its empty bordered cell.
    QHash<int, QString> texts;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        QHeaderView* h = m_grid->horizontalHeader();
        for (int c = 0; c < h->count(); ++c) {
            if (h->isSectionHidden(c))
                continue;
            // Cells take the header's viewport positions, so the footer scrolls sideways with the
            // columns; the grid repaints it when the horizontal scroll bar moves.
            const QRect r(h->sectionViewportPosition(c), 0, h->sectionSize(c), height());
            p.setPen(palette().mid().color());
            p.drawRect(r.adjusted(0, 0, -1, -1));
            const QString t = texts.value(c);
            if (t.isEmpty())
                continue;
            p.setPen(palette().text().color());
            // Alignment code 1 centres the text, 2 puts it on the right, and any other value puts
            // it on the left.
            const int a = m_grid->gridColumns().at(c).alignment;
            p.drawText(r.adjusted(3, 0, -3, 0),
                       Qt::AlignVCenter | (a == 1 ? Qt::AlignHCenter : a == 2 ? Qt::AlignRight : Qt::AlignLeft), t);
        }
    }

private:
    TNKGrid* m_grid;
};

TNKGridHeader::TNKGridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(false);
    setHighlightSections(false);
    // With wrapped titles a column's width decides how many lines its title takes: the strip follows it.
    connect(this, &QHeaderView::sectionResized, this, [this] {
        if (m_wrap)
            updateGeometry();
    });
}

bool TNKGridHeader::twoLevels() const
{
    // Without a model there are no titles, so one level.
    if (!model())
        return false;
    // Only visible columns count: hiding the last column with a '|' in its title drops the strip
    // back to one level.
    for (int c = 0; c < count(); ++c)
        if (!isSectionHidden(c) && model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().contains(u'|'))
            return true;
    return false;
}

QSize TNKGridHeader::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    // 25 design pixels a level, never less than a line of the title's font.
    const int line = std::max(core::Py(25), fontMetrics().height() + core::Py(8));
    // Two levels are two lines overlapping by Py(6), never lower than Py(44); with a line of 25
    // and Py leaving numbers as they are, that is max(44, 44) = 44, and with a line of 30 it is
    // 54.
    s.setHeight(twoLevels() ? std::max(core::Py(44), 2 * line - core::Py(6)) : line);
    if (m_wrap) {
        // Wrapped titles can only make the strip taller than the unwrapped height, never shorter.
        const auto [upper, lower] = levelHeights();
        s.setHeight(std::max(s.height(), upper + lower));
    }
    return s;
}

void TNKGridHeader::setWrappedTitles(bool on)
{
    m_wrap = on;
    // Makes the layout ask sizeHint again, since the strip's height depends on wrapping.
    updateGeometry();
}

int TNKGridHeader::wrappedHeight(const QString& text, int width) const
{
    // The title margin comes off both sides; the floor of 1 keeps a very narrow column measurable,
    // and the tall rectangle leaves the height unbounded.
    const int w = std::max(1, width - 2 * core::TitleTextMargin);
    return fontMetrics().boundingRect(QRect(0, 0, w, 100000), Qt::AlignCenter | Qt::TextWordWrap, text).height();
}

// Needs a model and a title that contains '|'; levelHeights and titleWhole call it only in that
// case.
int TNKGridHeader::upperWidth(int section) const
{
    const QString title = model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
    const QString top = title.left(title.indexOf(u'|'));
    const auto sameTop = [this, &top](int n) {
        return model()->headerData(n, Qt::Horizontal, Qt::DisplayRole).toString().startsWith(top + u'|');
    };
    // Back to the first neighbour with the same upper text, then across all of them.
    int first = section;
    // Hidden columns are skipped, not treated as breaks, so one upper cell spans across them. With
    // "A|x", "A|y", "B|z", section 1 goes back to 0 and spans sectionSize(0) + sectionSize(1).
    for (int n = section - 1; n >= 0; --n) {
        if (isSectionHidden(n))
            continue;
        if (!sameTop(n))
            break;
        first = n;
    }
    int width = 0;
    for (int n = first; n < count(); ++n) {
        if (isSectionHidden(n))
            continue;
        if (!sameTop(n))
            break;
        width += sectionSize(n);
    }
    return width;
}

std::pair<int, int> TNKGridHeader::levelHeights() const
{
    const int pad = core::Py(8);
    // A level is at least one line of the header font plus Py(8) padding.
    const int line = fontMetrics().height() + pad;
    if (!model())
        return {0, line};
    const bool two = twoLevels();
    // The upper level starts at 0 when no visible title has a '|', and grows below only from
    // wrapped upper texts.
    int upper = two ? line : 0, lower = line;
    for (int c = 0; c < count(); ++c) {
        if (isSectionHidden(c))
            continue;
        const QString title = model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        const qsizetype bar = title.indexOf(u'|');
        if (bar >= 0)
            upper = std::max(upper, wrappedHeight(title.left(bar), upperWidth(c)) + pad);
        // A one-level title in a two-level strip has both levels for itself.
        const int own = wrappedHeight(title.mid(bar + 1), sectionSize(c)) + pad;
        // With a strip of two levels, an upper level of 30 and a one-level title needing 60, the
        // lower level must be 30; a negative result leaves lower at least one line.
        lower = std::max(lower, bar < 0 && two ? own - upper : own);
    }
    return {upper, lower};
}

bool TNKGridHeader::titleWhole(int section) const
{
    if (!model() || isSectionHidden(section))
        return true;
    const QString title = model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
    const qsizetype bar = title.indexOf(u'|');
    const auto fits = [this](const QString& text, int width, int height) {
        // Unwrapped, the whole title must fit on one line within the width and its margins.
        if (!m_wrap)
            return fontMetrics().horizontalAdvance(text) + 2 * core::TitleTextMargin <= width;
        // Wrapped, a word wider than the column could not be broken at a space, so it means the
        // title is cut even if the height fits.
        for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
            if (fontMetrics().horizontalAdvance(word) + 2 * core::TitleTextMargin > width)
                return false;
        return wrappedHeight(text, width) <= height;
    };
    // The strip's actual height, which can differ from what sizeHint asked for.
    const int h = viewport()->height();
    if (bar < 0)
        return fits(title, sectionSize(section), h);
    // Unwrapped, the upper level is half the strip, the same split paintEvent draws.
    const int upper = m_wrap ? levelHeights().first : h / 2;
    return fits(title.left(bar), upperWidth(section), upper) && fits(title.mid(bar + 1), sectionSize(section), h - upper);
}

void TNKGridHeader::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), palette().button());
    if (!model())
        return;
    const bool two = twoLevels();
    const int h = viewport()->height();
    // The boundary between the two levels; a strip of one level gives each title the whole height.
    const int half = two ? (m_wrap ? levelHeights().first : h / 2) : h;
    const int flags = Qt::AlignCenter | (m_wrap ? Qt::TextWordWrap : 0);
    // Border drawn one pixel inside the cell so neighbouring cells share a line; the text is inset
    // by the title margin on both sides.
    auto cell = [&](const QRect& r, const QString& text) {
        p.setPen(palette().mid().color());
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(palette().buttonText().color());
        p.drawText(r.adjusted(core::TitleTextMargin, 0, -core::TitleTextMargin, 0), flags, text);
    };
    int c = 0;
    // c moves by whole groups: one column for a one-level title, all neighbours sharing an upper
    // text for a two-level one.
    while (c < count()) {
        if (isSectionHidden(c)) {
            ++c;
            continue;
        }
        const QString title = model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        const qsizetype bar = title.indexOf(u'|');
        const int x = sectionViewportPosition(c);
        if (bar < 0) {
            cell(QRect(x, 0, sectionSize(c), h), title);
            ++c;
            continue;
        }
        // Neighbouring columns with the same upper text share one upper cell.
        const QString top = title.left(bar);
        int last = c, width = sectionSize(c);
        for (int n = c + 1; n < count(); ++n) {
            if (isSectionHidden(n))
                continue;
            const QString t = model()->headerData(n, Qt::Horizontal, Qt::DisplayRole).toString();
            if (!t.startsWith(top + u'|'))
                break;
            width += sectionSize(n);
            last = n;
        }
        cell(QRect(x, 0, width, half), top);
        for (int n = c; n <= last; ++n) {
            if (isSectionHidden(n))
                continue;
            const QString t = model()->headerData(n, Qt::Horizontal, Qt::DisplayRole).toString();
            // The lower text is what follows the first '|' of the column's own title.
            cell(QRect(sectionViewportPosition(n), half, sectionSize(n), h - half), t.mid(t.indexOf(u'|') + 1));
        }
        c = last + 1;
    }
}

TNKGrid::TNKGrid(QWidget* parent) : QTableView(parent)
{
    setObjectName(u"g"_s);
    setHorizontalHeader(new TNKGridHeader(this));
    verticalHeader()->hide();
    // Row height is a line of the grid's font plus 6 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setWordWrap(false);
    // Users cannot drag the widths; they come from the column definitions.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Group 1 is shown first; ClearColumns returns to it as well.
    m_columns.setShownGroup(1);
    m_footer = new TNKGridFooter(this);
    m_footer->hide();
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_footer, qOverload<>(&QWidget::update));
}

TNKGrid::~TNKGrid()
{
    // Members are destroyed before the QTableView base, so the view drops its model pointer here,
    // before m_model deletes the model.
    setModel(nullptr);
}

void TNKGrid::setDataSet(fb::DataSet* ds)
{
    // Detaches the view before reset deletes the old model; a null data set leaves the grid empty
    // with no model.
    setModel(nullptr);
    m_model.reset();
    m_ds = ds;
    if (!ds)
        return;
    m_model = std::make_unique<core::DataSetModel>(*ds, m_columns);
    setModel(m_model.get());
    connect(m_model.get(), &core::DataSetModel::positionMoved, this, &TNKGrid::syncFromDataSet);
    // Footers are recomputed on every insertion, removal or change of rows.
    connect(m_model.get(), &QAbstractItemModel::rowsInserted, this, [this] { updateFooters(); });
    connect(m_model.get(), &QAbstractItemModel::rowsRemoved, this, [this] { updateFooters(); });
    connect(m_model.get(), &QAbstractItemModel::dataChanged, this, [this] { updateFooters(); });
    // A reset can change the columns and the rows, so columns are reapplied and the current row is
    // taken again from the data set's position.
    connect(m_model.get(), &QAbstractItemModel::modelReset, this, [this] {
        applyColumns();
        updateFooters();
        syncFromDataSet(m_ds->position());
    });
    applyColumns();
    syncFromDataSet(ds->position());
    updateFooters();
}

void TNKGrid::applyColumns()
{
    core::ApplyGridColumns(this, m_columns);
    horizontalHeader()->updateGeometry();
    updateGeometries();
    // The least width follows the group shown: the window's layout asks again.
    updateGeometry();
    viewport()->update();
}

int TNKGrid::AddGridColumn(int group, const QString& field, const QString& displayFormat, const QString& title,
                           int alignment, int width)
{
    const int i = m_columns.add({group, field, displayFormat, title, alignment, width});
    // The model learns of the new column before applyColumns, so the header sees the current
    // column count.
    if (m_model)
        m_model->columnsChanged();
    applyColumns();
    return i;
}

void TNKGrid::ClearColumns()
{
    // No applyColumns here: the header is rebuilt by the next AddGridColumn.
    m_columns.clear();
    m_columns.setShownGroup(1);
    if (m_model)
        m_model->columnsChanged();
}

void TNKGrid::ShiftColumnsLeft()
{
    core::ShiftColumnsLeft(this, m_columns);
    applyColumns();
    m_footer->update();
}

void TNKGrid::ShiftColumnsRight()
{
    core::ShiftColumnsRight(this, m_columns);
    applyColumns();
    m_footer->update();
}

void TNKGrid::setWrappedTitles(bool on)
{
    setProperty(core::WrappedTitlesProperty, on);
    // Wrapping belongs to the header; applyColumns then recomputes widths and the strip's height.
    static_cast<TNKGridHeader*>(horizontalHeader())->setWrappedTitles(on);
    applyColumns();
}

void TNKGrid::setMultiSelect(bool on)
{
    m_multi = on;
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

QList<int> TNKGrid::selectedRowNumbers() const
{
    QList<int> rows;
    if (selectionModel())
        for (const QModelIndex& i : selectionModel()->selectedRows())
            rows.append(i.row());
    // Selection order follows clicks, so the rows are sorted ascending.
    std::sort(rows.begin(), rows.end());
    // With no selection, the data set's current row stands in; with no data set or no position the
    // list stays empty.
    if (rows.isEmpty() && m_ds && m_ds->position() >= 0)
        rows.append(m_ds->position());
    return rows;
}

void TNKGrid::clearRowSelection()
{
    if (selectionModel())
        selectionModel()->clearSelection();
}

void TNKGrid::setFooter(const QString& field, std::function<QString(const fb::DataSet&)> text)
{
    // Entries are appended: a second footer for the same field is also computed and, inserted
    // later into the same column's slot, replaces the first one's text.
    m_footers.append({field, std::move(text)});
    m_footer->show();
    // Reserves the strip under the rows before the first texts are painted.
    updateGeometries();
    updateFooters();
}

void TNKGrid::setSumFooter(const QString& field)
{
    setFooter(field, [this, field](const fb::DataSet& ds) {
        const int f = ds.fieldIndex(field);
        // A field the data set does not have gives an empty footer.
        if (f < 0)
            return QString();
        const int scale = ds.field(f).scale;
        // The sum is kept exactly at the field's scale, and null values are skipped: at scale 2,
        // 1.50, null and 2.25 add to 3.75; an empty data set gives 0.
        core::Decimal sum = core::Decimal::fromScaled(0, scale);
        for (int r = 0; r < ds.rowCount(); ++r) {
            const fb::Value v = ds.value(r, f);
            if (!v.isNull())
                sum = sum + core::Decimal::fromScaled(v.toScaled(scale).value, scale);
        }
        // The column's display format is used when the field is shown, otherwise an empty format.
        const int col = m_columns.indexOfField(field);
        return core::DataSetModel::format(fb::Scaled{sum.scaledValue(), sum.scale()},
                                          col >= 0 ? m_columns.at(col).displayFormat : QString());
    });
}

QString TNKGrid::footerText(const QString& field) const
{
    // The text from the last updateFooters, or empty when the field has none.
    return m_footer->texts.value(m_columns.indexOfField(field));
}

void TNKGrid::updateFooters()
{
    // Without footers the strip stays hidden and nothing is computed.
    if (m_footers.isEmpty())
        return;
    m_footer->texts.clear();
    // A closed or missing data set leaves every footer cell blank, but the strip is still
    // repainted.
    if (m_ds && m_ds->isOpen())
        for (const auto& [field, text] : m_footers)
            m_footer->texts.insert(m_columns.indexOfField(field), text(*m_ds));
    m_footer->update();
}

int TNKGrid::footerHeight() const
{
    // Zero means no strip is reserved at all.
    return m_footers.isEmpty() ? 0 : fontMetrics().height() + 8;
}

void TNKGrid::updateGeometries()
{
    // The base sets the margins of the viewport for the titles (and the bottom one to nothing); the footer's
    // strip is reserved under the rows afterwards, and its own resizing of the viewport is not followed.
    if (m_inGeometries)
        return;
    // setViewportMargins resizes the viewport, which calls updateGeometries again; the flag ends
    // that nested call at once.
    QScopedValueRollback<bool> guard(m_inGeometries, true);
    QTableView::updateGeometries();
    const int fh = footerHeight();
    if (fh == 0)
        return;
    const QMargins m = viewportMargins();
    // Keeps the margins the base set and replaces only the bottom one with the footer's height.
    setViewportMargins(m.left(), m.top(), m.right(), fh);
    const QRect vp = viewport()->geometry();
    m_footer->setGeometry(vp.left(), vp.bottom() + 1, vp.width(), fh);
    // The base sized the vertical scroll range for the taller viewport: the last rows must stay reachable.
    if (verticalScrollMode() == QAbstractItemView::ScrollPerItem && model()) {
        const int rows = verticalHeader()->count();
        int fit = 0, used = 0;
        // Counts whole rows that fit, starting from the last: a viewport 100 high with rows 22
        // high fits 4 (88), since a fifth makes 110; with 10 rows the range is 0 to 6 and the page
        // step 4.
        for (int r = rows - 1; r >= 0; --r) {
            if (verticalHeader()->isSectionHidden(r))
                continue;
            used += verticalHeader()->sectionSize(r);
            if (used > vp.height())
                break;
            ++fit;
        }
        verticalScrollBar()->setRange(0, std::max(0, rows - fit));
        verticalScrollBar()->setPageStep(std::max(1, fit));
    } else {
        // Scrolling by pixels: the range is the rows' total height less the viewport's.
        verticalScrollBar()->setRange(0, std::max(0, verticalHeader()->length() - vp.height()));
    }
}

QSize TNKGrid::minimumSizeHint() const
{
    // Every fixed column whole and the titles of the columns that take the rest too.
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < m_columns.count() && model() && c < model()->columnCount(); ++c) {
        if (isColumnHidden(c))
            continue;
        // A positive width is a fixed column; any other width counts only its title's width plus
        // Px(8).
        if (m_columns.at(c).width > 0)
            width += columnWidth(c);
        else
            width += core::TitleNeededWidth(this, m_columns.at(c).title) + core::Px(8);
    }
    QSize s = QTableView::minimumSizeHint();
    s.setWidth(std::max(s.width(), width));
    return s;
}

bool TNKGrid::viewportEvent(QEvent* e)
{
    // A text cut by its column is shown whole in a tooltip.
    if (e->type() == QEvent::ToolTip && model()) {
        auto* help = static_cast<QHelpEvent*>(e);
        const QModelIndex i = indexAt(help->pos());
        if (i.isValid()) {
            const QString text = cellText(i.row(), i.column());
            // Room is the cell's width less the text margin on both sides.
            const int room = visualRect(i).width() - 2 * core::CellTextMargin(this);
            if (fontMetrics().horizontalAdvance(text) > room) {
                // The text is escaped so it shows literally; the rectangle hides the tooltip once
                // the mouse leaves the cell.
                QToolTip::showText(help->globalPos(), u"<p>"_s + text.toHtmlEscaped() + u"</p>"_s, viewport(),
                                   visualRect(i));
                return true;
            }
        }
        // A text that fits hides any tooltip and consumes the event, so the base shows none from
        // the model.
        QToolTip::hideText();
        e->ignore();
        return true;
    }
    return QTableView::viewportEvent(e);
}

void TNKGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // The search text is dropped when the user moves to another row, not when the move comes from
    // the search itself or from the data set.
    if (!m_syncing && current.isValid() && current.row() != previous.row() && !m_inSearch)
        m_search.clear();
    // Setting the position makes the data set report the move back; m_syncing makes
    // syncFromDataSet ignore it.
    if (m_syncing || !m_ds || !current.isValid())
        return;
    m_syncing = true;
    m_ds->setPosition(current.row());
    m_syncing = false;
}

void TNKGrid::syncFromDataSet(int row)
{
    // Out-of-range rows, such as -1 for no position, leave the grid as it was.
    if (m_syncing || !m_model || row < 0 || row >= m_model->rowCount())
        return;
    m_syncing = true;
    // Keeps the current column, stepping right to the first visible one and clamping to the
    // model's last column.
    int col = currentIndex().isValid() ? currentIndex().column() : 0;
    while (col < m_columns.count() && isColumnHidden(col))
        ++col;
    const QModelIndex idx = m_model->index(row, qMin(col, m_model->columnCount() - 1));
    // With multi-select only the current row moves, and the rows already chosen stay selected.
    selectionModel()->setCurrentIndex(idx, m_multi ? QItemSelectionModel::NoUpdate
                                                   : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(idx);
    m_syncing = false;
}

QString TNKGrid::cellText(int row, int column) const
{
    // Without a DataSetModel the cell's display text from whatever model is set is used.
    return m_model ? m_model->displayText(row, column) : model()->index(row, column).data().toString();
}

bool TNKGrid::search(const QString& text)
{
    // Over the rows of a data set, or of any other model the grid shows (a list held in memory).
    const QAbstractItemModel* m = model();
    if (!m)
        return false;
    int col = currentIndex().isValid() ? currentIndex().column() : 0;
    while (col < m_columns.count() && isColumnHidden(col))
        ++col;
    // The first row from the top whose trimmed text starts with the search text, ignoring case:
    // "ab" finds "  Abbot".
    for (int r = 0; r < m->rowCount(); ++r)
        if (cellText(r, col).trimmed().startsWith(text, Qt::CaseInsensitive)) {
            // Stops currentChanged from clearing m_search while the search moves the current row.
            m_inSearch = true;
            setCurrentIndex(m->index(r, col));
            if (!m_multi)
                selectRow(r);
            m_inSearch = false;
            return true;
        }
    return false;
}

void TNKGrid::keyPressEvent(QKeyEvent* e)
{
    const QString t = e->text();
    // Keys with Ctrl or Alt are shortcuts, not search text.
    const bool printable = !t.isEmpty() && t.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (printable) {
        // The search text grows with each key and never times out; a key that finds nothing is dropped.
        const QString saved = m_search;
        m_search += t;
        if (!search(m_search))
            m_search = saved;
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right || e->key() == Qt::Key_Tab ||
        e->key() == Qt::Key_Backtab) {
        // Ignoring passes the key to the parent widget.
        e->ignore(); // left to the window: column groups, status
        return;
    }
    const QString keep = m_search;
    QTableView::keyPressEvent(e);
    // Shift or Ctrl pressed alone keep the search text; any other key the base handled, such as an
    // arrow or Page Down, ends the search.
    if (e->key() != Qt::Key_Shift && e->key() != Qt::Key_Control)
        m_search.clear();
    else
        m_search = keep;
}

void TNKGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTableView::mouseDoubleClickEvent(e);
    // On a row only: a double click on the empty space under the rows does nothing.
    if (indexAt(e->position().toPoint()).isValid())
        Q_EMIT rowActivated();
}
