#pragma once

#include <QList>
#include <QString>

namespace core {

// One column of a list grid: the field it shows, its display format, centred title, alignment
// (0 left, 1 centre, 2 right), fixed width (0: what the other columns leave of the grid) and its group.
struct GridColumn {
    int group = 0;
    QString field;
    QString displayFormat;
    QString title;
    int alignment = 0;
    int width = 0;
};

// A column of `group` showing `field` under `title`, `width` wide, aligned by `alignment` (0, 1, 2).
GridColumn Column(int group, const QString& field, const QString& title, int width, int alignment);
// A check box column of `field` (1 checked, 0 unchecked), 16 wide and centred.
GridColumn CheckColumn(int group, const QString& field, const QString& title = {});

// The columns of a list grid in groups. Group 0 is always shown; of the groups 1, 2, … only the shown one
// is visible, and Left and Right shift to the neighbouring group that has columns.
class GridColumns {
public:
    // Appends a column and returns its index.
    int add(const GridColumn& column);
    void clear();

    const QList<GridColumn>& columns() const { return m_columns; }
    int count() const { return static_cast<int>(m_columns.size()); }
    const GridColumn& at(int index) const { return m_columns.at(index); }
    int indexOfField(const QString& field) const;

    int shownGroup() const { return m_shown; }
    void setShownGroup(int group) { m_shown = group; }
    bool isVisible(int index) const;
    bool hasGroup(int group) const;
    int maxGroup() const;

    // Both return whether the shown group changed.
    bool shiftLeft();
    bool shiftRight();

private:
    QList<GridColumn> m_columns;
    int m_shown = 1;
};

} // namespace core
