#include "core/ui/gridcolumnsview.h"

#include "core/datasetmodel.h"
#include "core/ui/uimetrics.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>

namespace core {

int CellTextMargin(const QTableView* grid) {
    // As the item delegate draws: the focus frame's margin and one pixel on each side.
    return grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
}

int TitleNeededWidth(const QTableView* grid, const QString& title) {
    const QFontMetrics fm = grid->horizontalHeader()->fontMetrics();
    int width = 0;
    if (grid->property(WrappedTitlesProperty).toBool()) {
        for (const QString& word : title.split(u' ', Qt::SkipEmptyParts))
            width = std::max(width, fm.horizontalAdvance(word));
    } else {
        width = fm.horizontalAdvance(title);
    }
    return width + 2 * TitleTextMargin + 1;
}

int FittedColumnWidth(const QTableView* grid, const GridColumns& columns, int index) {
    const GridColumn& c = columns.at(index);
    int width = Px(c.width);
    // The title stays whole: the lower text of a two-level title (the upper one spans its neighbours).
    const QString title = c.title.mid(c.title.indexOf(u'|') + 1);
    if (!title.isEmpty())
        width = std::max(width, TitleNeededWidth(grid, title));
    // A short code column (a status, a three-digit code) shows its longest value whole.
    if (const auto* m = qobject_cast<const DataSetModel*>(grid->model())) {
        const int f = m->dataSet().fieldIndex(c.field);
        if (f >= 0 && m->dataSet().field(f).type == fb::FieldType::String) {
            const int size = m->dataSet().field(f).size;
            if (size > 0 && size <= ShortCodeLength)
                width = std::max(width, grid->fontMetrics().horizontalAdvance(QString(size, u'0')) +
                                            2 * CellTextMargin(grid) + 1);
        }
    }
    return width;
}

void ApplyGridColumns(QTableView* grid, const GridColumns& columns) {
    if (!grid)
        return;
    QHeaderView* header = grid->horizontalHeader();
    const int count = grid->model() ? std::min(grid->model()->columnCount(), columns.count()) : 0;
    for (int i = 0; i < count; ++i) {
        // A width of 0 or less: the column takes what the fixed columns leave of the grid's width.
        if (columns.at(i).width <= 0) {
            header->setSectionResizeMode(i, QHeaderView::Stretch);
        } else {
            header->setSectionResizeMode(i, QHeaderView::Fixed);
            header->resizeSection(i, FittedColumnWidth(grid, columns, i));
        }
        header->setSectionHidden(i, !columns.isVisible(i));
    }
    grid->viewport()->update();
}

int AddGridColumn(QTableView* grid, GridColumns& columns, int group, const QString& field,
                  const QString& displayFormat, const QString& title, int alignment, int width) {
    const int index = columns.add({group, field, displayFormat, title, alignment, width});
    ApplyGridColumns(grid, columns);
    return index;
}

void ShiftColumnsLeft(QTableView* grid, GridColumns& columns) {
    if (columns.shiftLeft())
        ApplyGridColumns(grid, columns);
}

void ShiftColumnsRight(QTableView* grid, GridColumns& columns) {
    if (columns.shiftRight())
        ApplyGridColumns(grid, columns);
}

} // namespace core
