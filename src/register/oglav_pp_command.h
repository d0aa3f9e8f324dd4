#pragma once
#include "oglav_pp.h"

#include <QStringList>

// The options of `vanorctl print` that print a book, a journal or the invoice list from a database:
//   --db PATH                 the database, opened embedded in place of the one in vanor.ini
//   --from DD.MM.YYYY, --to DD.MM.YYYY   the period (a journal prints the quarter of --from)
//   --counterparty CODE       one counterparty (books and the invoice list)
namespace oglav::pp {

struct CommandOptions {
    QString db;
    QDate from, to;
    QString counterparty;
    bool periodGiven() const { return from.isValid() || to.isValid(); }
};

// Takes these options out of `args` and leaves the rest; false with a Russian message for a missing or
// malformed value.
bool TakeCommandOptions(QStringList& args, CommandOptions& options, QString* error);

// The parameters of a print of the template from the options.
PrintParams ParamsFromOptions(const PrintTemplate& t, const CommandOptions& options);

} // namespace oglav::pp
