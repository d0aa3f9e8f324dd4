#pragma once
#include <QList>
#include <QString>

namespace dbschema {
struct Script {
    QString name;
    QString text;
};
// The SQL scripts of a working database, in the order they run.
QList<Script> scripts();
// A published list of db/data (UTF-8 text); throws std::runtime_error when the program lacks it.
QString dataFile(const QString& name);
// The script of the address classifier's own database (kladr.fdb), which is no step of the road above.
QString classifierScript();
} // namespace dbschema
