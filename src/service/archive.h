#pragma once
#include "files.h"

#include <QString>
#include <QStringList>

class TNKDm;

// Archive copies of the program: a folder of the archive directory that runs as the program did, on its own
// copy of the data.
namespace service {

// The name the archive card proposes: the program's name, "_" and the date in the archive name format (the
// program's name alone when the format is empty).
QString DefaultArchiveName(const TNKDm& dm);
// The archive copies: the folders of the archive directory, in order.
QStringList ListArchives(const TNKDm& dm);
QString ArchiveFolder(const TNKDm& dm, const QString& name);

// The programs an archive copy carries from the program folder.
QStringList ProgramFiles(const TNKDm& dm);

// Makes the archive copy `name`: data/ with the copy of the database, reports/ with the templates, fb/ when
// the program folder has one, the programs, archive/, backup/ with the backup copies, and a settings file
// pointing at its own folders. The copy is built under a hidden name and takes its name only when whole; the
// backup copies then leave the backup folder (each only once its copy in the archive is whole). A failure
// leaves no folder behind. Throws Failure.
void CreateArchive(TNKDm& dm, const QString& name, const Progress& progress = {});

// Deletes an archive copy with everything in it; false when something stays.
bool DeleteArchive(const TNKDm& dm, const QString& name);

// Starts the archived program as a process of its own; false when it could not be started.
bool OpenArchive(const TNKDm& dm, const QString& name);

} // namespace service
