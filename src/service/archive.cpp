/*
 * Builds, lists, deletes and starts archive copies of the program inside the archive directory.
 * CreateArchive assembles a copy under a hidden ".name.part" folder: copyDatabase puts the
 * database into data/ (a locked byte copy in fbembed mode, or a server backup restored locally
 * into an embedded file), then fb/, reports/, the program files and backup/ are copied,
 * writeSettings writes the settings file that points the copy at its own folders, and a rename
 * gives it its final name. Only after that rename does removeMovedBackups clear the backup folder
 * of the copies the archive now holds. Names that come from the user pass IsPlainName before any
 * path is built from them.
 */
#include "archive.h"

#include "backup.h"
#include "nameformat.h"
#include "offline.h"

#include "core/appenv.h"
#include "core/dberror.h"
#include "core/inifile.h"
#include "core/nkdm.h"
#include "fb/connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>

using namespace Qt::Literals::StringLiterals;

namespace service {

namespace {

// The database into data/ of the archive: the file itself with the embedded engine, through the server's
// backup service and a local restore when the database lies on a server.
void copyDatabase(TNKDm& dm, const QString& target, const Progress& progress) {
    // ServerCopies is false only in fbembed mode: then the file is within reach and is copied byte
    // for byte, locked against a second copy of the program.
    if (!ServerCopies(dm)) {
        Offline offline(dm);
        CopyWhole(dm.DBPath(), target, true, core::SecondCopyMessage(), progress);
        return;
    }
    // The temporary .fbk lies beside the target, on the same disk; QTemporaryFile deletes it when
    // the function leaves, whether it returns or throws.
    QTemporaryFile fbk(QFileInfo(target).absolutePath() + u"/XXXXXX.fbk"_s);
    if (!fbk.open())
        throw Failure(u"Не удалось создать файл в каталоге "_s + QFileInfo(target).absolutePath());
    const QString file = fbk.fileName();
    // Closed so that CreateBackup can write this name through its own QSaveFile; the object still
    // owns the name and removes the file at the end.
    fbk.close();
    CreateBackup(dm, file, progress);
    // The restore makes an embedded database at the archive's path, whatever the working mode,
    // which matches the fbembed mode that writeSettings records.
    fb::ConnectParams local = dm.connectParams();
    local.embedded = true;
    local.path = target;
    try {
        fb::restoreDatabase(local, file, false);
    } catch (const fb::Error& e) {
        throw Failure(u"Копия базы данных не восстановлена в архиве:\n"_s + core::engineText(e));
    }
}

// Writes the archive's own settings file, named after the program: the database, backup and
// archive paths are backslash-led names of the archive's own subfolders, while server, port and
// both name formats are carried over from the working program.
void writeSettings(const TNKDm& dm, const QString& folder) {
    core::IniFile ini;
    // A server's database is copied into the archive: the archived program opens that copy, never the
    // server's.
    ini.setValue(u"db"_s, u"mode"_s, u"fbembed"_s);
    ini.setValue(u"db"_s, u"server"_s, dm.server);
    ini.setValue(u"db"_s, u"port"_s, dm.port);
    // Must name the same file that CreateArchive passes to copyDatabase: data/<projectName>.fdb.
    ini.setValue(u"db"_s, u"path"_s, u"\\data\\"_s + dm.projectName + u".fdb"_s);
    ini.setValue(u"backup"_s, u"dir"_s, u"\\backup"_s);
    ini.setValue(u"backup"_s, u"name"_s, dm.backupName);
    ini.setValue(u"archive"_s, u"dir"_s, u"\\archive"_s);
    ini.setValue(u"archive"_s, u"name"_s, dm.archiveName);
    if (!ini.save(folder + u'/' + dm.projectName + u".ini"_s))
        throw Failure(u"Не удалось записать файл настроек архивной копии"_s);
}

// The backup copies leave the backup folder once the archive holds them: each only when its copy there is
// whole.
void removeMovedBackups(const TNKDm& dm, const QString& folder) {
    // Only files, hidden ones included, are listed, so subfolders are never touched. Equal sizes
    // are taken as proof of a whole copy; a missing or shorter copy leaves the original where it
    // is.
    for (const QFileInfo& fi : QDir(dm.BackupDir()).entryInfoList(QDir::Files | QDir::Hidden)) {
        const QFileInfo copy(folder + u"/backup/"_s + fi.fileName());
        if (copy.isFile() && copy.size() == fi.size())
            QFile::remove(fi.filePath());
    }
}

} // namespace

// With an empty format the result is the program's name alone; otherwise the name, "_" and the
// current time formatted by the archive name format.
QString DefaultArchiveName(const TNKDm& dm) {
    if (dm.archiveName.isEmpty())
        return dm.projectName;
    return dm.projectName + u'_' + FormatDateTime(dm.archiveName, core::now());
}

QStringList ListArchives(const TNKDm& dm) {
    // Every subfolder counts, sorted by name; a ".name.part" folder being built is not listed,
    // because QDir leaves out hidden entries unless QDir::Hidden is asked for.
    return QDir(dm.ArchiveDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QString ArchiveFolder(const TNKDm& dm, const QString& name) {
    return dm.ArchiveDir() + u'/' + name;
}

QStringList ProgramFiles(const TNKDm& dm) {
    // The program and the same name with "ctl" appended; CreateArchive skips either one when it is
    // not in the program folder.
    return {dm.projectName, dm.projectName + u"ctl"_s};
}

void CreateArchive(TNKDm& dm, const QString& name, const Progress& progress) {
    // Checked first, so that slashes or ".." cannot lead the paths below outside the archive
    // directory.
    if (!IsPlainName(name))
        throw Failure(u"Недопустимое имя архивной копии: "_s + name);
    const QString target = ArchiveFolder(dm, name);
    if (QFileInfo::exists(target))
        throw Failure(u"Повтор"_s);
    // Built under a hidden name: the list never shows a copy that is not whole.
    const QString building = dm.ArchiveDir() + u"/."_s + name + u".part"_s;
    // Any build folder of this name left over from an interrupted run is cleared before starting.
    RemoveTree(building);
    if (!EnsureDir(building))
        throw Failure(u"Невозможно создать каталог '"_s + building + u"'"_s);
    try {
        EnsureDir(building + u"/data"_s);
        copyDatabase(dm, building + u"/data/"_s + dm.projectName + u".fdb"_s, progress);
        if (!EnsureDir(building + u"/archive"_s) || !EnsureDir(building + u"/backup"_s))
            throw Failure(u"Невозможно создать каталог в '"_s + building + u"'"_s);
        const QString program = core::programDir();
        // fb/ is copied only when present; reports/ is always passed to CopyTree, which creates an
        // empty target folder even when there is nothing to copy.
        if (QFileInfo(program + u"/fb"_s).isDir())
            CopyTree(program + u"/fb"_s, building + u"/fb"_s, progress);
        CopyTree(program + u"/reports"_s, building + u"/reports"_s, progress);
        for (const QString& exe : ProgramFiles(dm)) {
            const QString from = program + u'/' + exe;
            if (!QFileInfo(from).isFile())
                continue;
            CopyWhole(from, building + u'/' + exe, false, {}, progress);
            // Rights are taken over so the archived programs stay executable; CopyWhole itself
            // only adds owner read and write.
            QFile::setPermissions(building + u'/' + exe, QFile::permissions(from));
        }
        if (QFileInfo(dm.BackupDir()).isDir())
            CopyTree(dm.BackupDir(), building + u"/backup"_s, progress);
        writeSettings(dm, building);
        // The rename is the moment the copy becomes visible under its name.
        if (!QDir().rename(building, target))
            throw Failure(u"Не удалось переименовать каталог "_s + building);
    } catch (...) {
        // Any failure, a cancel from progress included, removes the half-built folder and rethrows
        // the same exception.
        RemoveTree(building);
        throw;
    }
    // Runs only after the rename succeeded and looks in the final folder, so backups leave the
    // backup folder only once the archive holding them is in place.
    removeMovedBackups(dm, target);
}

bool DeleteArchive(const TNKDm& dm, const QString& name) {
    // RemoveTree also gives true for a folder that does not exist, so an unknown plain name counts
    // as deleted.
    return IsPlainName(name) && RemoveTree(ArchiveFolder(dm, name));
}

bool OpenArchive(const TNKDm& dm, const QString& name) {
    if (!IsPlainName(name))
        return false;
    const QString folder = ArchiveFolder(dm, name);
    // Started detached, with the archive folder as its working directory, so the archived program
    // runs from its own files.
    return QProcess::startDetached(folder + u'/' + dm.projectName, {}, folder);
}

} // namespace service
