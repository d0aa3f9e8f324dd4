/*
 * Builds column descriptions for a list grid and tracks which numbered group of them is on screen.
 * A column shows when its group is 0 or equals m_shown, and the shift methods move m_shown to the
 * nearest group that has columns.
 */
#include "core/gridcolumns.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace core {

GridColumn Column(int group, const QString& field, const QString& title, int width, int alignment) {
    GridColumn c;
    c.group = group;
    c.field = field;
    c.title = title;
    c.width = width;
    c.alignment = alignment;
    return c;
}

GridColumn CheckColumn(int group, const QString& field, const QString& title) {
    GridColumn c = Column(group, field, title, 16, 1);
    c.displayFormat = u"check"_s;
    return c;
}

int GridColumns::add(const GridColumn& column) {
    m_columns.append(column);
    return count() - 1;
}

void GridColumns::clear() {
    m_columns.clear();
    // Returns to group 1, the same starting group a new object has.
    m_shown = 1;
}

int GridColumns::indexOfField(const QString& field) const {
    for (int i = 0; i < count(); ++i)
        if (m_columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool GridColumns::isVisible(int index) const {
    const int group = m_columns.at(index).group;
    return group == 0 || group == m_shown;
}

bool GridColumns::hasGroup(int group) const {
    return std::any_of(m_columns.begin(), m_columns.end(),
                       [group](const GridColumn& c) { return c.group == group; });
}

int GridColumns::maxGroup() const {
    int result = 0;
    for (const GridColumn& c : m_columns)
        result = std::max(result, c.group);
    return result;
}

// Example: columns in groups 0, 1 and 3 with group 3 shown; group 2 has no columns, so the loop
// stops at 1. The loop never goes below 1, even when group 1 has no columns.
bool GridColumns::shiftLeft() {
    if (m_shown < 2)
        return false;
    // The first shiftable group is the floor: the always-shown group 0 is never "shown" on its own.
    int group = m_shown - 1;
    while (group > 1 && !hasGroup(group))
        --group;
    m_shown = group;
    return true;
}

// Example: groups 1, 3 and 5 with group 1 shown step to 3. last always has columns, so the loop
// needs no check there. With only group-0 columns, last is 0 and nothing moves.
bool GridColumns::shiftRight() {
    const int last = maxGroup();
    if (m_shown >= last)
        return false;
    int group = m_shown + 1;
    while (group < last && !hasGroup(group))
        ++group;
    m_shown = group;
    return true;
}

} // namespace core
