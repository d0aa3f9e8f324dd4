/*
 * Moves the card's settings into and out of the data module, tries them by connecting, and writes
 * them to the settings file. ApplySettings snapshots what is in force and closes the windows and
 * the connection, then assigns the new settings and connects. On success it writes the file. On
 * refusal it assigns the snapshot back and reconnects when there was a connection before.
 */
#include "settings.h"

#include "offline.h"

#include "core/appenv.h"
#include "core/inifile.h"
#include "core/nkdm.h"

#include <QDir>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace service {

namespace {

void assign(TNKDm& dm, const ProgramSettings& s) {
    dm.mode = s.embedded() ? u"fbembed"_s : QString();
    // The embedded engine needs no server; the defaults stay in memory for a later switch.
    dm.server = s.embedded() ? u"127.0.0.1"_s : s.server.trimmed();
    dm.port = s.embedded() ? u"3050"_s : s.port.trimmed();
    dm.path = s.path.trimmed();
    dm.backupDir = s.backupDir.trimmed();
    dm.archiveDir = s.archiveDir.trimmed();
    dm.bufferDir = s.bufferDir.trimmed();
    dm.eotchDir = s.eotchDir.trimmed();
}

// Turns an engine error thrown while connecting into the program's error message and a refused
// connection.
bool connect(TNKDm& dm) {
    try {
        return dm.Connect();
    } catch (const std::exception& e) {
        dm.ShowDBError(e);
        return false;
    }
}

} // namespace

ProgramSettings CurrentSettings(const TNKDm& dm) {
    return {dm.mode, dm.server, dm.port, dm.path, dm.backupDir, dm.archiveDir, dm.bufferDir, dm.eotchDir};
}

QString StoredPath(const QString& chosen) {
    const QString program = QDir::cleanPath(core::programDir());
    const QString path = QDir::cleanPath(chosen);
    // The slash after the folder keeps C:/Prog/a.fdb from counting as inside C:/P. C:/P/db/a.fdb
    // becomes \db\a.fdb, the rest kept from its slash on.
    if (path.startsWith(program + u'/') && path.size() > program.size() + 1) {
        QString rest = path.mid(program.size());
        rest.replace(u'/', u'\\');
        return rest;
    }
    return path;
}

QString BrowseStart(const QString& configured, bool database) {
    // The second argument is true for every configured value except the database path.
    return core::resolvePath(configured.trimmed(), !database);
}

bool ApplySettings(TNKDm& dm, const ProgramSettings& settings) {
    // Taken before anything closes, so that a refusal can put back exactly what was in force.
    const ProgramSettings before = CurrentSettings(dm);
    const bool wasConnected = dm.connected;
    if (host().closeWorkingWindows)
        host().closeWorkingWindows();
    dm.CloseDatabase();
    assign(dm, settings);
    if (connect(dm)) {
        // A failed write leaves the new settings in force anyway; only the message tells of it.
        if (!WriteSettings(dm))
            ShowError(u"Не удалось записать файл настроек "_s + dm.iniPath());
        return true;
    }
    // Refused: back to what was in force. Without a connection before there is nothing to go back to.
    assign(dm, before);
    if (wasConnected) {
        const bool ok = connect(dm);
        if (host().reconnected)
            host().reconnected(ok);
    }
    return false;
}

bool WriteSettings(const TNKDm& dm) {
    core::IniFile ini;
    ini.load(dm.iniPath());
    const bool embedded = dm.mode == u"fbembed"_s;
    ini.setValue(u"db"_s, u"mode"_s, dm.mode);
    ini.setValue(u"db"_s, u"server"_s, embedded ? QString() : dm.server);
    ini.setValue(u"db"_s, u"port"_s, embedded ? QString() : dm.port);
    ini.setValue(u"db"_s, u"path"_s, dm.path);
    ini.setValue(u"backup"_s, u"dir"_s, dm.backupDir);
    ini.setValue(u"backup"_s, u"name"_s, dm.backupName);
    ini.setValue(u"archive"_s, u"dir"_s, dm.archiveDir);
    ini.setValue(u"archive"_s, u"name"_s, dm.archiveName);
    ini.setValue(u"buffer"_s, u"dir"_s, dm.bufferDir);
    ini.setValue(u"e-otch"_s, u"dir"_s, dm.eotchDir);
    return ini.save(dm.iniPath());
}

} // namespace service
