#pragma once
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

// The file work of the service functions: whole copies that never leave a half-written file under the name of
// a copy, locks that keep a database another process has open from being copied or replaced, folders.
namespace service {

// What a long copy reports as it goes (bytes done of the whole); false stops it, and the copy fails.
using Progress = std::function<bool(qint64 done, qint64 total)>;

// A failure of a service function, with the message the user is shown; what was to be kept is as it was.
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& message);
    QString message() const;
};

// An exclusive lock on a file for as long as the object lives: the lock the embedded engine takes on a
// database it has open. Held, no engine can open the database meanwhile; refused, some process has it open.
class FileLock {
public:
    explicit FileLock(const QString& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool held() const { return m_fd >= 0 && m_held; }

private:
    int m_fd = -1;
    bool m_held = false;
};

// Copies a file byte for byte. The copy is written under a temporary name beside `target`, flushed to the
// disk and only then renamed to `target` (replacing a file of that name), so that an interrupted copy never
// stands under the target's name. With `lockSource` the source is locked for the time of the copy and a
// source that another process holds open is refused with `busyMessage`. Throws Failure.
void CopyWhole(const QString& source, const QString& target, bool lockSource, const QString& busyMessage = {},
               const Progress& progress = {});

// Creates the folder with its parents; false when it cannot be made.
bool EnsureDir(const QString& path);
// Copies a folder with every subfolder into `target` (made when missing). Throws Failure naming the file that
// could not be copied.
void CopyTree(const QString& source, const QString& target, const Progress& progress = {});
// Deletes a folder with everything in it; false when something stays.
bool RemoveTree(const QString& path);

// A name the user typed for a copy: one plain file or folder name, no path (no slash, backslash, "." or
// "..").
bool IsPlainName(const QString& name);

// A folder a configured directory may be used as: an absolute path that is not the root of the file system.
bool IsUsableDir(const QString& path);

} // namespace service
