#include "core/ui/gridcolumnsview.h"

#include <QHeaderView>
#include <QTableView>

namespace core {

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
            header->resizeSection(i, columns.at(i).width);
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
