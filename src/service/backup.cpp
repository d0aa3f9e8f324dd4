/*
 * Makes, checks and restores copies of the working database along one of two roads chosen by
 * ServerCopies. In fbembed mode a copy is a locked byte copy of the .fdb file; otherwise the
 * server's backup service streams a .fbk that CreateBackup writes through QSaveFile. RestoreBackup
 * first brings the candidate into a database of its own and runs CheckCandidate on it
 * (identification, version, upgrade steps). Only then does it keep a copy of the working database
 * and replace it: by a rename of the file in fbembed mode, or on a server by a second restore over
 * the working database, with the kept .fbk restored back when that fails.
 */
#include "backup.h"

#include "nameformat.h"
#include "offline.h"

#include "core/appenv.h"
#include "core/dberror.h"
#include "core/dbupgrade.h"
#include "core/nkdm.h"
#include "fb/connection.h"
#include "fb/statement.h"
#include "fb/transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

#include <cstdio>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace service {

namespace {

QString stamp() {
    // A time stamp to the second, in the order year, month, day, a dash, then hours, minutes and
    // seconds, so the names of kept copies sort by time.
    return core::now().toString(u"yyyyMMdd-hhmmss"_s);
}

// The text of an engine failure as the user reads it.
QString engineMessage(const std::exception& e) {
    // An engine error gets the program's own wording when dbErrorMessage has one, otherwise the
    // engine's text; any other exception gives its what() text.
    if (auto fe = dynamic_cast<const fb::Error*>(&e))
        return core::dbErrorMessage(*fe, QString()).value_or(core::engineText(*fe));
    return QString::fromUtf8(e.what());
}

// A path as text cut into its folder (with the separator) and the file name without its extension; the path
// may be a server's, with either kind of slash.
std::pair<QString, QString> folderAndStem(const QString& path) {
    // Both kinds of slash are searched because a server path may use backslashes. With no slash,
    // slash is -1, the folder is empty and the stem is the whole name. Example: "C:\db\nk.fdb"
    // gives "C:\db\" and "nk"; a name like ".nk" keeps its dot because a dot at position 0 is not
    // taken as an extension.
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    QString stem = path.mid(slash + 1);
    const qsizetype dot = stem.lastIndexOf(u'.');
    if (dot > 0)
        stem.truncate(dot);
    return {path.left(slash + 1), stem};
}

// Hands the bytes of a file to the engine's restore service.
std::function<qsizetype(char*, qsizetype)> reader(QFile& file, const Progress& progress) {
    // The lambda holds a reference to file, so the QFile must outlive the restore. When progress
    // returns false it gives -1 instead of the byte count; progress runs from 0 up to the file's
    // size.
    return [&file, progress](char* buf, qsizetype max) -> qsizetype {
        const qint64 n = file.read(buf, max);
        if (n > 0 && progress && !progress(file.pos(), file.size()))
            return -1;
        return qsizetype(n);
    };
}

// Deletes a database made for a check, if it was made; nothing is said when it was not.
void dropQuietly(const fb::ConnectParams& p) {
    // A database that was never created fails at attach, and that failure is swallowed like any
    // other.
    try {
        fb::Connection c;
        c.attach(p);
        c.dropDatabase();
    } catch (const std::exception&) {
    }
}

// Embedded restore: the candidate becomes a hidden ".name.restore" file beside the working
// database, is checked there, and takes the working file's name by rename.
QString restoreEmbedded(TNKDm& dm, const QString& candidate, const Progress& progress) {
    const QString working = dm.DBPath();
    const QFileInfo wi(working);
    // Beside the working file so that the final rename stays within one file system, where
    // rename(2) replaces the target in one step.
    const QString temp = wi.absolutePath() + u"/."_s + wi.fileName() + u".restore"_s;
    Offline offline(dm);
    const bool exists = wi.exists();
    std::optional<FileLock> lock;
    // A missing working database is allowed: then nothing is locked and nothing is kept. The lock
    // is held until return, and the restore stops when another process already holds one on the
    // file.
    if (exists) {
        lock.emplace(working);
        if (!lock->held())
            throw Failure(core::SecondCopyMessage());
    }
    // A temp left by an interrupted attempt is removed first; RemoveTemp deletes it on every exit,
    // and after a successful rename finds nothing there.
    QFile::remove(temp);
    struct RemoveTemp {
        QString path;
        ~RemoveTemp() { QFile::remove(path); }
    } cleanup{temp};
    fb::ConnectParams p = dm.connectParams();
    p.embedded = true;
    p.path = temp;
    // A .fbk needs the engine's restore; any other file is taken as a database file and copied
    // byte for byte, locked against use by another program.
    if (candidate.endsWith(u".fbk"_s, Qt::CaseInsensitive)) {
        // A copy the engine's backup service wrote (a server's, or the one the upgrade road keeps).
        try {
            fb::restoreDatabase(p, candidate, false);
        } catch (const std::exception& e) {
            throw Failure(u"Резервная копия не читается:\n"_s + engineMessage(e));
        }
    } else {
        CopyWhole(candidate, temp, true, u"Резервная копия открыта другой программой"_s, progress);
    }
    // CheckCandidate may also apply pending upgrade steps to the temp database, so the file that
    // takes the working name is already up to date.
    const QString refusal = CheckCandidate(p, dm);
    if (!refusal.isEmpty())
        throw Failure(refusal);
    QString kept;
    if (exists) {
        const auto [dir, stem] = folderAndStem(working);
        // The former database is kept as "<stem>-<stamp>.fdb" beside it before anything is
        // replaced; a failing copy throws while the working file is still untouched.
        kept = dir + stem + u'-' + stamp() + u".fdb"_s;
        CopyWhole(working, kept, false);
    }
    // One step: the working database is either the former file or the checked copy, never a part of one.
    if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(working).constData()) != 0)
        throw Failure(u"Не удалось заменить файл базы данных "_s + working);
    // Empty when there was no working database.
    return kept;
}

// Server restore: the candidate goes into a check database "<stem>-restore-<stamp>.fdb" in the
// database's folder on the server and is dropped after the check; then the working database is
// backed up to "<stem>-<stamp>.fbk", restored over from the same candidate and upgraded.
QString restoreOnServer(TNKDm& dm, const QString& candidate, const Progress& progress) {
    const fb::ConnectParams working = dm.connectParams();
    // The temp and kept names are built from the path on the server's disk, which may differ from
    // the configured alias.
    const QString file = EngineFilePath(working);
    const auto [dir, stem] = folderAndStem(file);
    const QString when = stamp();
    fb::ConnectParams temp = working;
    temp.path = dir + stem + u"-restore-"_s + when + u".fdb"_s;
    // The candidate is read on this side and streamed to the server, so it may lie anywhere this
    // program can read.
    QFile in(candidate);
    if (!in.open(QIODevice::ReadOnly))
        throw Failure(u"Не удалось открыть файл "_s + candidate + u":\n"_s + in.errorString());
    Offline offline(dm);
    try {
        fb::restoreDatabase(temp, reader(in, progress), false);
    } catch (const std::exception& e) {
        dropQuietly(temp);
        throw Failure(u"Резервная копия не читается:\n"_s + engineMessage(e));
    }
    const QString refusal = CheckCandidate(temp, dm);
    // The check database is dropped whether the check passed or not.
    dropQuietly(temp);
    if (!refusal.isEmpty())
        throw Failure(refusal);
    // The kept copy lies on the server beside the database; it is both the return value and the
    // source of the rollback below.
    const QString kept = dir + stem + u'-' + when + u".fbk"_s;
    try {
        fb::backupDatabase(working, kept);
    } catch (const std::exception& e) {
        throw Failure(u"Копия рабочей базы данных не записана, база данных не изменена:\n"_s +
                      engineMessage(e));
    }
    try {
        // Rewound because the check restore has already read the file to its end.
        in.seek(0);
        fb::restoreDatabase(working, reader(in, progress), true);
        fb::Connection c;
        c.attach(working);
        // The check upgraded only the dropped check database; the freshly restored working one
        // needs the same upgrade again.
        core::DbUpgrade upgrade(c);
        upgrade.inspect();
        upgrade.apply();
    } catch (const std::exception& e) {
        // Taken before the rollback, so the message reports the first failure and not a failure of
        // the rollback.
        const QString reason = engineMessage(e);
        try {
            // The working database is restored from the kept server copy; when that also fails,
            // the message names the copy so the former data can still be found.
            fb::restoreDatabase(working, kept, true);
        } catch (const std::exception&) {
            throw Failure(u"База данных не восстановлена:\n"_s + reason +
                          u"\nПрежние данные сохранены на сервере в копии "_s + kept);
        }
        throw Failure(u"База данных не восстановлена, прежние данные возвращены:\n"_s + reason);
    }
    return kept;
}

} // namespace

bool ServerCopies(const TNKDm& dm) {
    // Any mode other than fbembed counts as server mode.
    return dm.mode != u"fbembed"_s;
}

QString BackupSuffix(const TNKDm& dm) {
    return ServerCopies(dm) ? u".fbk"_s : u".fdb"_s;
}

QString DefaultBackupName(const TNKDm& dm) {
    // No separator is added, unlike the archive name: whatever follows the program's name comes
    // from the format itself.
    return dm.projectName + FormatDateTime(dm.backupName, core::now());
}

QStringList ListBackups(const TNKDm& dm) {
    // Only files with the current mode's suffix are listed, so copies made in the other mode do
    // not appear.
    return QDir(dm.BackupDir()).entryList({u"*"_s + BackupSuffix(dm)}, QDir::Files, QDir::Name);
}

QString BackupFile(const TNKDm& dm, const QString& name) {
    return dm.BackupDir() + u'/' + name + BackupSuffix(dm);
}

QString BackupPlace(const TNKDm& dm) {
    if (ServerCopies(dm))
        return u"Копии базы данных сервера "_s + dm.server + u" в каталоге "_s + dm.BackupDir();
    return u"Каталог: "_s + dm.BackupDir();
}

void CreateBackup(TNKDm& dm, const QString& target, const Progress& progress) {
    if (!ServerCopies(dm)) {
        Offline offline(dm);
        CopyWhole(dm.DBPath(), target, true, core::SecondCopyMessage(), progress);
        return;
    }
    // The server's engine reads its database while others may work with it: the connection stays.
    if (host().closeWorkingWindows)
        host().closeWorkingWindows();
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw Failure(u"Не удалось создать файл "_s + target + u":\n"_s + out.errorString());
    qint64 done = 0;
    try {
        // Each chunk the server sends is written straight into the save file; a short write or a
        // cancel throws Failure from inside the callback.
        fb::backupDatabase(dm.connectParams(), [&](const char* data, qsizetype size) {
            if (out.write(data, size) != size)
                throw Failure(u"Ошибка записи файла "_s + target + u":\n"_s + out.errorString());
            done += size;
            if (progress && !progress(done, -1))
                throw Failure(u"Копирование прервано: "_s + target);
        });
    } catch (const Failure&) {
        // A Failure thrown by the callback passes through unchanged; only engine and other errors
        // are wrapped.
        throw;
    } catch (const std::exception& e) {
        throw Failure(u"Сервер не записал копию базы данных:\n"_s + engineMessage(e));
    }
    // An empty stream counts as a failure. Otherwise the data is flushed and synced before commit
    // gives it the target's name, so the target is either the whole copy or what it was before.
    if (done == 0 || !out.flush() || ::fsync(out.handle()) != 0 || !out.commit())
        throw Failure(u"Ошибка записи файла "_s + target + u":\n"_s + out.errorString());
}

QString CheckCandidate(const fb::ConnectParams& candidate, const TNKDm& dm) {
    // This refusal covers a database that does not open, lacks a readable identification or names
    // another program.
    const QString another = u"База данных другой программы"_s;
    fb::Connection c;
    // The candidate is a database the restore has just made of the copy: one that does not open is no
    // database of this program.
    try {
        c.attach(candidate);
    } catch (const std::exception&) {
        return another;
    }
    QString progr, ver;
    core::DbUpgrade upgrade(c);
    try {
        // ReadIdentification gives the program name and version stored in the database; a throw
        // here or from inspect counts as a foreign database.
        std::tie(progr, ver) = TNKDm::ReadIdentification(c);
        if (progr != dm.projectName)
            return another;
        upgrade.inspect();
    } catch (const std::exception&) {
        return another;
    }
    // The version must equal dm.version exactly, and inspect must have found no steps the program
    // does not know; pending steps are then applied to the candidate, and an UpgradeError's
    // message becomes the refusal.
    if (ver != dm.version || !upgrade.unknown().isEmpty())
        return u"База данных другой версии программы"_s;
    if (!upgrade.pending().isEmpty()) {
        try {
            upgrade.apply();
        } catch (const core::UpgradeError& e) {
            return e.message();
        }
    }
    // Empty means the candidate passed.
    return {};
}

QString RestoreBackup(TNKDm& dm, const QString& candidate, const Progress& progress) {
    // A missing file is refused before either road starts.
    if (!QFileInfo(candidate).isFile())
        throw Failure(u"Файл резервной копии не найден: "_s + candidate);
    return ServerCopies(dm) ? restoreOnServer(dm, candidate, progress)
                            : restoreEmbedded(dm, candidate, progress);
}

bool DeleteBackup(const TNKDm& dm, const QString& fileName) {
    // IsPlainName keeps the name inside the backup folder.
    return IsPlainName(fileName) && QFile::remove(dm.BackupDir() + u'/' + fileName);
}

QString EngineFilePath(const fb::ConnectParams& params) {
    // An embedded database is a local file, so its path is already the engine's.
    if (params.embedded)
        return params.path;
    try {
        fb::Connection c;
        c.attach(params);
        // DB_NAME gives the file the server actually opened, which turns an alias into a path.
        fb::Statement q(c.readTransaction(),
                        u"select rdb$get_context('SYSTEM', 'DB_NAME') from rdb$database"_s);
        q.open();
        const QString name = q.fetch() ? q.value(0).toString() : QString();
        q.close();
        if (!name.isEmpty())
            return name;
    } catch (const std::exception&) {
    }
    // Any failure, or an empty answer, falls back to the configured path.
    return params.path;
}

} // namespace service
