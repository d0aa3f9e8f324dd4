#pragma once
#include <QString>

class TNKDm;

// The program's settings as the settings card edits them, their trial and the settings file.
namespace service {

// The settings of the card, as configured (a path inside the program folder relative to it, beginning with
// a backslash), not as resolved.
struct ProgramSettings {
    QString mode; // "fbembed": the engine inside the program; empty: a server
    QString server, port;
    QString path, backupDir, archiveDir, bufferDir, eotchDir;
    bool embedded() const { return mode == QStringLiteral("fbembed"); }
};
ProgramSettings CurrentSettings(const TNKDm& dm);

// How a file or folder chosen in a browse dialog is kept: one inside the program folder as the rest of its
// path after the folder, beginning with a backslash and with backslashes between its parts (relative to the
// program folder, wherever the folder moves); any other as its full path.
QString StoredPath(const QString& chosen);
// Where a browse dialog starts for a configured value: the value resolved as the program resolves it.
QString BrowseStart(const QString& configured, bool database);

// Tries the settings: closes the working windows and the connection and connects to the settings' database
// with every check of start-up (found, this program's, this version, brought up to date when the user
// agrees). Accepted, they are in force and written to the settings file; refused, the settings in force
// before are back with their connection (when there was one) and nothing is written. Returns whether they
// were accepted.
bool ApplySettings(TNKDm& dm, const ProgramSettings& settings);

// Writes the settings in force to the settings file: [db], [backup], [archive], [buffer], [e-otch]; with the
// embedded engine the server and port are written empty. Other keys and sections stay as they were.
bool WriteSettings(const TNKDm& dm);

} // namespace service
