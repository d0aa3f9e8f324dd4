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

// How many lines the entry has.
int LineCount(fb::Connection& conn, qint64 nmr);

// Adds the lines of the invoice `invoiceNmr` to the correction `correctionNmr` (stored already), in one
// transaction: each line's quantity, price, value, tax and sum go in as the values before the change and, as
// nothing has changed yet, after it; goods, unit, rate, country, declaration and mode as they are. Returns
// the number of lines taken.
int TakeLinesAsBefore(fb::Connection& conn, qint64 invoiceNmr, qint64 correctionNmr);

} // namespace invoice
