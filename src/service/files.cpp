/*
 * File helpers the service code builds on: the Failure exception, an exclusive flock that a
 * FileLock holds for its lifetime, CopyWhole, which writes through QSaveFile so a copy appears
 * under its name only when whole, recursive copy and removal of folders, and checks of names and
 * folders given by the user.
 */
#include "files.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace service {

Failure::Failure(const QString& message) : std::runtime_error(message.toStdString()) {}

QString Failure::message() const {
    // The message comes back through UTF-8, the encoding toStdString used when it was stored.
    return QString::fromUtf8(what());
}

FileLock::FileLock(const QString& path) {
    // m_held is set only when the file opens; held() is then true only if the non-blocking
    // exclusive flock succeeded.
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (m_fd >= 0)
        m_held = ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
}

FileLock::~FileLock() {
    if (m_fd >= 0)
        ::close(m_fd); // closing releases the lock
}

void CopyWhole(const QString& source, const QString& target, bool lockSource, const QString& busyMessage,
               const Progress& progress) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw Failure(u"Не удалось открыть файл "_s + source + u":\n"_s + in.errorString());
    // The non-blocking lock fails at once when another process holds one; the lock lasts as long
    // as in stays open.
    if (lockSource && ::flock(in.handle(), LOCK_EX | LOCK_NB) != 0)
        throw Failure(busyMessage.isEmpty() ? u"Файл "_s + source + u" занят другой программой"_s
                                            : busyMessage);
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw Failure(u"Не удалось создать файл "_s + target + u":\n"_s + out.errorString());
    const qint64 total = in.size();
    qint64 done = 0;
    // A single 1 MiB buffer is reused for every read.
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(chunk.data(), chunk.size());
        if (n < 0)
            throw Failure(u"Ошибка чтения файла "_s + source + u":\n"_s + in.errorString());
        if (n == 0)
            break;
        if (out.write(chunk.constData(), n) != n)
            throw Failure(u"Ошибка записи файла "_s + target + u":\n"_s + out.errorString());
        done += n;
        // progress gets the bytes done and the total; returning false cancels, and the uncommitted
        // QSaveFile is dropped, so the target stays as it was.
        if (progress && !progress(done, total))
            throw Failure(u"Копирование прервано: "_s + target);
    }
    // A byte count unlike the size taken at the start means the source grew or shrank while it was
    // read.
    if (done != total)
        throw Failure(u"Файл "_s + source + u" изменился во время копирования"_s);
    // On the disk before it takes the target's name: a copy that exists under its name is whole.
    if (!out.flush() || ::fsync(out.handle()) != 0 || !out.commit())
        throw Failure(u"Ошибка записи файла "_s + target + u":\n"_s + out.errorString());
    // The copy is the user's own file now, whatever the source's rights were.
    QFile::setPermissions(target,
                          QFile::permissions(target) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
}

bool EnsureDir(const QString& path) {
    // mkpath also succeeds for a folder that already exists; an empty path is refused.
    return !path.isEmpty() && QDir().mkpath(path);
}

void CopyTree(const QString& source, const QString& target, const Progress& progress) {
    if (!EnsureDir(target))
        throw Failure(u"Невозможно создать каталог '"_s + target + u"'"_s);
    const QDir from(source);
    // Hidden and system entries are copied too, and every subfolder is recreated even when empty.
    QDirIterator it(source, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo fi = it.nextFileInfo();
        const QString to = target + u'/' + from.relativeFilePath(fi.filePath());
        if (fi.isDir()) {
            if (!EnsureDir(to))
                throw Failure(u"Невозможно создать каталог '"_s + to + u"'"_s);
            continue;
        }
        try {
            CopyWhole(fi.filePath(), to, false, {}, progress);
        } catch (const Failure&) {
            // The reason from CopyWhole is replaced by a message naming the source file.
            throw Failure(u"Ошибка при копировании файла "_s + fi.filePath() + u'.');
        }
        // Events are processed between files so the interface keeps responding during long copies.
        QCoreApplication::processEvents();
    }
}

bool RemoveTree(const QString& path) {
    QDir dir(path);
    // A folder that does not exist counts as removed.
    return !dir.exists() || dir.removeRecursively();
}

bool IsPlainName(const QString& name) {
    // Refuses empty names, leading or trailing spaces, "." and "..", slashes of either kind and
    // NUL, so the name can only be one entry inside its folder.
    const QString n = name.trimmed();
    return !n.isEmpty() && n == name && n != u"."_s && n != u".."_s && !n.contains(u'/') &&
           !n.contains(u'\\') && !n.contains(QChar(0));
}

bool IsUsableDir(const QString& path) {
    // Relative paths are refused, and the root is refused both as given and after cleanPath, so
    // extra slashes or dots do not hide it.
    return QDir::isAbsolutePath(path) && !QDir(path).isRoot() && QDir::cleanPath(path) != u"/"_s;
}

} // namespace service
