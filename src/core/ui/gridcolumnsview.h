#pragma once

#include "core/gridcolumns.h"

class QTableView;

namespace core {

// Pixels between a column title's text and its cell's edges, and between a cell's text and its edges.
constexpr int TitleTextMargin = 2;
int CellTextMargin(const QTableView* grid);
// Code columns of text fields at most this long are widened to show their longest value whole.
constexpr int ShortCodeLength = 4;

// The grid's property that says its titles wrap in their columns (TNKGrid::setWrappedTitles).
inline constexpr const char* WrappedTitlesProperty = "wrappedTitles";
// The width a title needs to be whole: the whole text, or its longest word when the grid's titles wrap.
int TitleNeededWidth(const QTableView* grid, const QString& title);

// The width a fixed column is shown at: its width in design pixels scaled to the grid's font (uimetrics.h),
// widened when its title or its longest code would not fit.
int FittedColumnWidth(const QTableView* grid, const GridColumns& columns, int index);

// Shows the columns of a grid as its column groups say: visible or hidden, each at its fitted width.
void ApplyGridColumns(QTableView* grid, const GridColumns& columns);

// Appends a column (fixed width, read-only, title centred) in a group and shows the grid accordingly.
// Group 0 is always shown; 1 is the first shiftable group; 2 and above wait until shifted to.
int AddGridColumn(QTableView* grid, GridColumns& columns, int group, const QString& field,
                  const QString& displayFormat, const QString& title, int alignment, int width);

// Left and Right in a list: show the previous or next column group that has columns.
void ShiftColumnsLeft(QTableView* grid, GridColumns& columns);
void ShiftColumnsRight(QTableView* grid, GridColumns& columns);

} // namespace core
