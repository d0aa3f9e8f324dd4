#pragma once
#include "fb/transaction.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace core {

// A published list whose rows the database delivers: kinds of operation, units of measure, countries.
// The step that brings a table to its list is recorded in the database under a name that carries the
// list's revision, so a changed list reaches every existing database once, and a database that has a
// revision newer than the program's belongs to a newer program.
struct DeliveredList {
    QString table;
    int revision = 0;
    QStringList files; // the files of db/data it reads
    // Brings the table to the list inside the transaction; returns what it changed, a line each.
    std::function<QStringList(fb::Transaction&)> load;
    QString stepName() const;
};
QList<DeliveredList> deliveredLists();

// The lines of a list file, split at TAB into exactly `columns` fields. Blank lines and lines beginning
// with "#" are notes. A line of another shape throws, naming the file and the line.
QList<QStringList> readListFile(const QString& file, int columns);
// The same for a list's text; `name` names it in the error. A first line whose first field is `header` is the
// list's heading and is skipped.
QList<QStringList> splitListText(const QString& text, int columns, const QString& name,
                                 const QString& header = QString());

struct OperationCode {
    QString code;    // two digits
    QString wording; // the official wording
};
// The published kind-of-operation codes with the later additions applied, in the order of the code.
QList<OperationCode> operationCodes();

struct Unit {
    QString code;   // three digits
    QString name;   // full name
    QString symbol; // national symbol: what goods, lines and printed forms carry
};
// The units the database delivers: every unit of the classifier, except that a symbol shared by two units
// goes to the lower code (the others are listed in `shared` as "code symbol").
QList<Unit> deliveredUnits(QStringList* shared = nullptr);

struct Country {
    QString code;      // three digits
    QString shortName; // what goods, lines and the invoice form carry
    QString fullName;
};
QList<Country> countries();

} // namespace core
