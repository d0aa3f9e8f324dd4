/*
 * Appends a line to the in-memory log and rewrites the whole file from it through QSaveFile,
 * calling the optional hooks before and after; if the file cannot be opened, the write is skipped.
 */
#include "nklog.h"

#include "appenv.h"

#include <QDir>
#include <QSaveFile>

void TNKLog::Add(const QString& line)
{
    if (!AddLog)
        return;
    if (OnBeforeAdd)
        OnBeforeAdd(line);
    m_lines.append(line);
    QSaveFile f(filePath());
    if (f.open(QIODevice::WriteOnly)) {
        f.write((m_lines.join(u'\n') + u'\n').toUtf8());
        f.commit();
    }
    if (OnAfterAdd)
        OnAfterAdd(line);
}

QString TNKLog::filePath() const
{
    return QDir::isAbsolutePath(FileName) ? FileName : core::programDir() + u'/' + FileName;
}
