#pragma once
#include "fb/connection.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace core {

// One step that brings a database to this version of the program: a script of db/, run in one
// transaction, or the delivered rows of a published list.
struct UpgradeStep {
    QString name;
    QString script;                                    // SQL, when the step is a script
    std::function<QStringList(fb::Transaction&)> load; // when the step is a list: what it changed
};

// The program's steps: the scripts in the order of their names, then the delivered lists.
QList<UpgradeStep> programSteps();
// Step names this program recognises although it no longer applies them (older revisions of its lists).
QStringList knownStepNames();

// A step that failed; the database is as it was before that step.
class UpgradeError : public std::runtime_error {
public:
    UpgradeError(const QString& step, const QString& detail);
    QString step;
    QString detail;
    QString message() const;
};

// What a database has had, what it lacks, and the road to the program's version. A database made before
// the record of steps existed is recognised by the objects of the scripts it was made from.
class DbUpgrade {
public:
    explicit DbUpgrade(fb::Connection& conn, QList<UpgradeStep> steps = programSteps());

    // Reads the record of the database; changes nothing.
    void inspect();
    // The steps the database lacks, in the order they will run.
    const QStringList& pending() const { return m_pending; }
    // Steps the database records that this program does not know: the database is a newer program's.
    const QStringList& unknown() const { return m_unknown; }
    bool isCurrent() const { return m_pending.isEmpty() && m_unknown.isEmpty(); }
    // Whether the database holds anything yet (a new file has no organization row).
    bool hasData() const { return m_hasData; }

    // Applies the pending steps, each in its own transaction with its record. `report` receives a line for
    // each step and for what a list changed. Throws UpgradeError for the step that failed.
    void apply(const std::function<void(const QString&)>& report = {});

private:
    void applyStep(const UpgradeStep& step, const std::function<void(const QString&)>& report);

    fb::Connection& m_conn;
    QList<UpgradeStep> m_steps;
    QStringList m_recorded;
    QStringList m_detected; // steps recognised by their objects but not yet recorded
    QStringList m_pending;
    QStringList m_unknown;
    bool m_hasRecord = false;
    bool m_hasData = false;
};

// A backup copy of the database beside it, named after it with the date and time; returns its path.
// Through the engine's backup service, so it is consistent even while others work with the database.
QString backupBeforeUpgrade(const fb::ConnectParams& params);

// Backs the database up and applies what it lacks; the lines say what was done. Used by the program at
// start-up and by vanorctl. Throws UpgradeError (the backup's path is in its detail when it was made).
QStringList upgradeDatabase(fb::Connection& conn, DbUpgrade& upgrade,
                            const std::function<void(const QString&)>& report = {});

} // namespace core
