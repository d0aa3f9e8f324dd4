#pragma once
#include "fb/value.h"

#include <QHash>
#include <QString>

namespace fb {
class Connection;
}

namespace invoice {

// Column values of one entry by name.
using Values = QHash<QString, fb::Value>;

// Stores a new entry made as a copy of the entry `fromNmr` together with a copy of each of its lines (a new
// line key each, in their order), in one transaction of its own: when any part fails nothing is stored and
// the error goes on. `entry` holds the new entry's written columns. Returns the number of lines copied.
int StoreCopy(fb::Connection& conn, const Values& entry, qint64 fromNmr);

} // namespace invoice
