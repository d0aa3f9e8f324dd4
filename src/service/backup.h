#pragma once
#include "files.h"

#include <QString>
#include <QStringList>

class TNKDm;
namespace fb {
struct ConnectParams;
}

// Backup copies of the working database and their restore.
//
// With the embedded engine a copy is the database file itself, copied byte for byte while the program's
// connection is closed and the file locked (name.fdb). On a server the database file is out of the program's
// reach: the server's engine writes the copy through its backup service and hands it to the program, which
// keeps it in the same backup folder (name.fbk); its restore service brings it back. Either way the copies
// lie in the backup folder, where the window lists, restores and deletes them.
namespace service {

// Whether the copies are the server engine's (".fbk") rather than byte copies of the file (".fdb").
bool ServerCopies(const TNKDm& dm);
QString BackupSuffix(const TNKDm& dm);
// The name the backup card proposes: the program's name and the time in the backup name format.
QString DefaultBackupName(const TNKDm& dm);
// The names of the copies in the backup folder, with their suffix, in order.
QStringList ListBackups(const TNKDm& dm);
// The file of a copy named without its suffix.
QString BackupFile(const TNKDm& dm, const QString& name);
// Where the copies are and what they are, for the backup window.
QString BackupPlace(const TNKDm& dm);

// Writes a copy of the working database into `target` (a file of the backup folder): whole under its name or
// not there at all; an existing file of that name is replaced only by a whole copy. Throws Failure.
void CreateBackup(TNKDm& dm, const QString& target, const Progress& progress = {});

// Checks a copy made into its own database before it may replace the working one: this program's database
// of this version, or of an earlier one, which is then brought up to date. Returns the refusal the user is
// shown, empty when it passed.
QString CheckCandidate(const fb::ConnectParams& candidate, const TNKDm& dm);

// Replaces the working database with the copy in `candidate` (a file of the backup folder or any other). The
// copy is checked first in a database of its own (CheckCandidate), and the working database is touched only
// after it passed: a copy of it is kept beside it and the checked copy takes its place in one step. On any
// failure the working database is as it was (on a server it is put back from the copy kept beside it), and
// the program is connected to it again. Returns the copy of the former working database kept beside it (empty
// when there was none). Throws Failure.
QString RestoreBackup(TNKDm& dm, const QString& candidate, const Progress& progress = {});

// Deletes a copy (its name with the suffix); false when the file stays.
bool DeleteBackup(const TNKDm& dm, const QString& fileName);

// The path of the database file as its engine sees it (on a server, the server's own path even when the
// settings name an alias).
QString EngineFilePath(const fb::ConnectParams& params);

} // namespace service
