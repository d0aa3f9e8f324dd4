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
        header->setSectionResizeMode(i, QHeaderView::Fixed);
        header->resizeSection(i, columns.at(i).width);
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
