#pragma once
#include <QStringList>
#include <QTextStream>

class TNKDm;

// vanorctl declaration import NMR FILE --section 8|9 [--src TEXT] [--delimiter C] [--date-format F]
// [--date-separator C] [--decimal-separator C] [--thousands-separator C] [--add|--replace]: the import of a
// book kept in a spreadsheet into section 8 or 9, with the fields of the import window; prints its summary.
// `args` holds the words after "import", the database already open.
int importBookCommand(QStringList args, TNKDm& dm, QTextStream& out, QTextStream& err);
