#pragma once
#include <QString>

class TNKDm;

// The service procedures of the database: the reset of document marks and the deletion of data.
namespace service {

// Every document mark is reset (ZZ_METK), committed at once.
void ResetMarks(TNKDm& dm);

enum class ClearKind { Documents, All };
// The name of the backup copy made before a deletion: the backup card's name, made unique in the folder.
QString ClearBackupName(const TNKDm& dm);
// Deletes the documents, or the documents and the reference books (ZZ_CLEAR), after a backup copy of the
// whole database has been written into the backup folder; nothing is deleted when the copy could not be made.
// Returns the copy's file. Throws Failure (no copy) or the engine's error (the copy is there, the data as
// they were).
QString ClearData(TNKDm& dm, ClearKind kind);

} // namespace service
