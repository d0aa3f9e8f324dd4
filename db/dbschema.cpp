/*
 * Reads the database scripts, the published lists and the classifier's script out of Qt resources
 * built into a static library, registering those resources before every read. scripts() returns
 * each .sql file under :/db sorted by name and silently skips any it cannot open. dataFile and
 * classifierScript instead throw std::runtime_error when their resource is missing.
 */
#include "dbschema.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

static void initResources()
{
    // The scripts live in a static library: its resources must be registered by hand.
    Q_INIT_RESOURCE(dbschema);
}

namespace dbschema {
QList<Script> scripts()
{
    initResources();
    QList<Script> out;
    QDir dir(QStringLiteral(":/db"));
    // QDir::Name sorting makes a script's file name decide its place in the run order.
    const QStringList names = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& n : names) {
        QFile f(dir.filePath(n));
        if (f.open(QIODevice::ReadOnly))
            out.append({n, QString::fromUtf8(f.readAll())});
    }
    return out;
}

QString dataFile(const QString& name)
{
    initResources();
    QFile f(QStringLiteral(":/db/data/") + name);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("the program lacks the list " + name.toStdString());
    return QString::fromUtf8(f.readAll());
}

QString classifierScript()
{
    initResources();
    QFile f(QStringLiteral(":/db/kladr/kladr.sql"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("the program lacks the classifier's script");
    return QString::fromUtf8(f.readAll());
}
} // namespace dbschema
