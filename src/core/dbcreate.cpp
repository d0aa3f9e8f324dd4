#include "dbcreate.h"

#include "dbschema.h"

#include <QFile>

namespace core {

void createDatabase(const fb::ConnectParams& params)
{
    const auto scripts = dbschema::scripts();
    if (scripts.isEmpty())
        throw fb::Error(QStringLiteral("Сценарии создания базы данных не найдены в программе"));
    fb::Connection conn;
    conn.create(params);
    try {
        for (const auto& s : scripts)
            conn.runScript(s.text);
    } catch (...) {
        // A half-made database must not be mistaken for a working one.
        conn.detach();
        if (params.embedded)
            QFile::remove(params.path);
        throw;
    }
    conn.detach();
}

} // namespace core
