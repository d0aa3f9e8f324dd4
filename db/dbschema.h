#pragma once
#include <QList>
#include <QString>

namespace dbschema {
struct Script {
    QString name;
    QString text;
};
// The SQL scripts that create a working database, in the order they run.
QList<Script> scripts();
} // namespace dbschema
