#pragma once
// Small declarations built in memory with fixed keys, identifiers and dates, for the tests of the XML files:
// `Full` fills every section the files carry, `Empty` is an entrepreneur with nothing in sections 4 to 12.
// Their calculated columns are worked out as the data module works them out.
#include "declaration/decl_xml.h"

class TA19NDS_dm;

namespace fixture {

struct Declaration {
    decl::ExportSnapshot s;
    decl::MemoryLines lines;

    void set(const QString& column, const fb::Value& v) { s.row.set(column, v); }
    // The calculated columns anew from the stored ones, the blocks and the lines.
    void Recalculate();
};

// A correction declaration of an organization for the 4th quarter of 2024: every section of the main file,
// and lines in sections 8 to 12 (an annulment, correction invoices, a tax agent, customs declarations, a
// buyer without INN).
Declaration Full();
// A primary declaration of an entrepreneur for the 1st quarter of 2024 with nothing in sections 2 and 4
// to 12.
Declaration Empty();

// Stores a declaration with its blocks and lines through the data module (not formed); returns its key.
qint64 Store(TA19NDS_dm& dm, const Declaration& d);

fb::Value Roubles(qint64 r);
fb::Value Kopecks(qint64 k);
core::Money Rub(qint64 r);

} // namespace fixture
