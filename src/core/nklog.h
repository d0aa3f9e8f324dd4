#pragma once
#include <QString>
#include <QStringList>

#include <functional>

// The run's log: lines kept in memory, and after each addition the whole list is written to the file,
// so the file holds exactly what this run logged.
class TNKLog {
public:
    QString FileName; // relative to the program folder, or absolute
    bool AddLog = true;
    std::function<void(const QString&)> OnBeforeAdd;
    std::function<void(const QString&)> OnAfterAdd;

    void Add(const QString& line);
    const QStringList& lines() const { return m_lines; }
    QString filePath() const;

private:
    QStringList m_lines;
};
