#include "dbschema.h"

#include <QDir>
#include <QFile>

namespace dbschema {
QList<Script> scripts()
{
    QList<Script> out;
    QDir dir(QStringLiteral(":/db"));
    const QStringList names = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& n : names) {
        QFile f(dir.filePath(n));
        if (f.open(QIODevice::ReadOnly))
            out.append({n, QString::fromUtf8(f.readAll())});
    }
    return out;
}
} // namespace dbschema
