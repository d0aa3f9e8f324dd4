#include "dbcreate.h"

#include "dbupgrade.h"

#include <QFile>

namespace core {

void createDatabase(const fb::ConnectParams& params)
{
    fb::Connection conn;
    conn.create(params);
    try {
        // A new database takes the same road as an old one: every step, in order, recorded.
        DbUpgrade upgrade(conn);
        upgrade.inspect();
        upgrade.apply();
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
