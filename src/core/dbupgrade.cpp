/*
 * Works out which upgrade steps a database lacks and runs them. inspect reads the DB_SCRIPT record
 * in one read transaction, recognises older databases by their objects, and fills the pending and
 * unknown lists. apply then passes each pending step to applyStep, which runs it in its own write
 * transaction together with the row that records it. Scripts come from dbschema and list loaders
 * from deliveredLists; older list revisions stay known so that their recorded names are not taken
 * for a newer program's. upgradeDatabase makes a backup first whenever the database already holds
 * an organization row.
 */
#include "dbupgrade.h"

#include "appenv.h"
#include "dblists.h"
#include "dbschema.h"
#include "fb/statement.h"
#include "fb/transaction.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace core {

namespace {

// The script that creates DB_SCRIPT. It is handled apart because the record cannot take its own
// row until a later transaction.
const QString kRecordScript = u"001_db_script.sql"_s;

// How a database made before the record of steps shows the scripts it was made from: by their objects.
// The scripts' rows of that time (countries, units, kinds of operation) are brought to the lists by the
// list steps, which such a database lacks.
struct Baseline {
    QString step;
    QString query; // returns a row when the script's objects are there
};
// The name is pasted into the query text; it is only called here with literal table names.
QString relationExists(const QString& name) {
    return u"select 1 from rdb$relations where rdb$relation_name = '"_s + name + u"'"_s;
}
const QList<Baseline>& baseline() {
    // Both S_OFFIC steps share one query, so a database that has the table counts as having both.
    static const QList<Baseline> b = {
        {u"000_core.sql"_s, u"select 1 from rdb$generators where rdb$generator_name = 'ENTITY_ID'"_s},
        {kRecordScript, relationExists(u"DB_SCRIPT"_s)},
        {u"010_s_offic.sql"_s, relationExists(u"S_OFFIC"_s)},
        // The organization row came with its table.
        {u"011_s_offic_row.sql"_s, relationExists(u"S_OFFIC"_s)},
        {u"020_s_land.sql"_s, relationExists(u"S_LAND"_s)},
        {u"022_s_edizm.sql"_s, relationExists(u"S_EDIZM"_s)},
        {u"024_s_tovar.sql"_s, relationExists(u"S_TOVAR"_s)},
        {u"026_s_klien.sql"_s, relationExists(u"S_KLIEN"_s)},
        {u"030_v_opera.sql"_s, relationExists(u"V_OPERA"_s)},
    };
    return b;
}

// True when the query returns at least one row; only the first row is fetched.
bool any(fb::Transaction& tr, const QString& sql) {
    fb::Statement q(tr, sql);
    q.open();
    const bool found = q.fetch();
    q.close();
    return found;
}

// Takes fb::Error's own text when the exception is one, otherwise what() read as UTF-8.
QString engineText(const std::exception& e) {
    if (auto fe = dynamic_cast<const fb::Error*>(&e))
        return fe->text();
    return QString::fromUtf8(e.what());
}

} // namespace

QList<UpgradeStep> programSteps() {
    QList<UpgradeStep> out;
    for (const auto& s : dbschema::scripts())
        out.append({s.name, s.text, {}});
    for (const DeliveredList& l : deliveredLists())
        out.append({l.stepName(), {}, l.load});
    return out;
}

QStringList knownStepNames() {
    QStringList out;
    // Revisions from 1 up to, but not including, the current one: a list at revision 3 gives
    // list:T:1 and list:T:2.
    for (const DeliveredList& l : deliveredLists())
        for (int r = 1; r < l.revision; ++r)
            out.append(u"list:"_s + l.table + u':' + QString::number(r));
    return out;
}

// what() carries "step: detail", while message() builds the text shown to the user.
UpgradeError::UpgradeError(const QString& s, const QString& d)
    : std::runtime_error(QString(s + u": "_s + d).toStdString()), step(s), detail(d) {}

QString UpgradeError::message() const {
    return u"Не удалось обновить базу данных: шаг "_s + step +
           u" не выполнен, база данных оставлена такой, "
           u"какой была до него.\n"_s +
           detail;
}

DbUpgrade::DbUpgrade(fb::Connection& conn, QList<UpgradeStep> steps)
    : m_conn(conn), m_steps(std::move(steps)) {}

void DbUpgrade::inspect() {
    fb::Transaction tr(m_conn, fb::Transaction::Read);
    // Without DB_SCRIPT the database predates the record, and m_recorded stays empty.
    m_hasRecord = any(tr, relationExists(u"DB_SCRIPT"_s));
    m_recorded.clear();
    if (m_hasRecord) {
        fb::Statement q(tr, u"select NAME from DB_SCRIPT order by NAME"_s);
        q.open();
        while (q.fetch())
            m_recorded.append(q.value(0).toString().trimmed());
        q.close();
    }
    m_detected.clear();
    // A baseline step counts as detected only when it is not already recorded; the second check
    // keeps a name from being listed twice.
    for (const Baseline& b : baseline())
        if (!m_recorded.contains(b.step) && !m_detected.contains(b.step) && any(tr, b.query))
            m_detected.append(b.step);
    // The table test runs first, so the row query is never sent to a missing S_OFFIC. A database
    // whose S_OFFIC is empty counts as having no data and gets no backup.
    m_hasData = any(tr, relationExists(u"S_OFFIC"_s)) && any(tr, u"select first 1 1 from S_OFFIC"_s);
    tr.commit();

    // Recorded names are checked against the old list revisions as well as the steps this object
    // runs; any other name is unknown and marks a newer program's database.
    QStringList known = knownStepNames();
    for (const UpgradeStep& s : m_steps)
        known.append(s.name);
    m_unknown.clear();
    for (const QString& r : m_recorded)
        if (!known.contains(r))
            m_unknown.append(r);

    m_pending.clear();
    // The record comes first: every later step writes itself into it.
    if (!m_hasRecord && !m_detected.contains(kRecordScript))
        m_pending.append(kRecordScript);
    // The remaining steps follow in the order of m_steps. Those the record or the objects already
    // show are skipped, and so is the record script, which was placed first.
    for (const UpgradeStep& s : m_steps)
        if (s.name != kRecordScript && !m_recorded.contains(s.name) && !m_detected.contains(s.name))
            m_pending.append(s.name);
}

void DbUpgrade::apply(const std::function<void(const QString&)>& report) {
    // Iterates over a copy because m_pending shrinks as each step succeeds. On a throw, the failed
    // step and every step after it stay pending.
    const QStringList todo = m_pending;
    for (const QString& name : todo) {
        const auto it = std::find_if(m_steps.cbegin(), m_steps.cend(),
                                     [&](const UpgradeStep& s) { return s.name == name; });
        // A pending name can miss here only when it is the record script and the steps given to
        // the constructor lack it.
        if (it == m_steps.cend())
            throw UpgradeError(name, u"шаг отсутствует в программе"_s);
        applyStep(*it, report);
        m_pending.removeOne(name);
    }
    // This happens, for example, when the record script was the last pending step: its own name
    // still needs a row, which an empty step writes.
    if (!m_detected.isEmpty() && m_hasRecord) {
        // Nothing else to run, but what was recognised is written down.
        applyStep({}, report);
    }
}

void DbUpgrade::applyStep(const UpgradeStep& step, const std::function<void(const QString&)>& report) {
    // Each step gets its own write transaction, so a failure undoes only that step and the steps
    // before it stay committed.
    fb::Transaction tr(m_conn, fb::Transaction::Write);
    QStringList lines;
    try {
        // A step with neither script nor loader, the empty one from apply, only writes record
        // rows.
        if (!step.script.isEmpty())
            m_conn.runScript(step.script, tr);
        else if (step.load)
            lines = step.load(tr);
        // The engine does not let the transaction that creates the record write into it: the record
        // script's own row goes in with the next step.
        if (step.name != kRecordScript && m_hasRecord) {
            // Detected names are written with the first step that can write into the record, so
            // they are committed together with it.
            QStringList names = m_detected;
            if (!step.name.isEmpty())
                names.append(step.name);
            for (const QString& n : names) {
                fb::Statement ins(tr, u"insert into DB_SCRIPT (NAME) values (:NAME)"_s);
                ins.set(u"NAME"_s, n);
                ins.execute();
            }
        }
        tr.commit();
    } catch (const std::exception& e) {
        tr.rollback();
        throw UpgradeError(step.name, engineText(e));
    }
    // In-memory state changes only after the commit, so a failed step leaves the lists as they
    // were.
    if (step.name == kRecordScript) {
        m_hasRecord = true;
        // The record script's name is kept among the detected names so that the next step inserts
        // its row.
        m_detected.append(kRecordScript);
    } else if (m_hasRecord) {
        m_recorded += m_detected;
        m_detected.clear();
        if (!step.name.isEmpty())
            m_recorded.append(step.name);
    }
    // The empty step that apply uses to record detected names reports nothing.
    if (report && !step.name.isEmpty()) {
        report(u"Выполнено: "_s + step.name);
        for (const QString& l : lines)
            report(u"  "_s + l);
    }
}

QString backupBeforeUpgrade(const fb::ConnectParams& params) {
    // The path may be the server's: it is split as text, with either kind of slash.
    QString path = params.path;
    // slash is -1 when the path has no slash, so dir is empty and stem is the whole path;
    // data/shop.fdb gives data/shop-<date>-<time>.fbk.
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const QString dir = path.left(slash + 1);
    QString stem = path.mid(slash + 1);
    // dot > 0 keeps a name that begins with a dot whole, so ".base" is not cut to nothing.
    const qsizetype dot = stem.lastIndexOf(u'.');
    if (dot > 0)
        stem.truncate(dot);
    const QString backup = dir + stem + u'-' + now().toString(u"yyyyMMdd-hhmmss"_s) + u".fbk"_s;
    fb::backupDatabase(params, backup);
    // Only an embedded database's file is on this machine, so only then is the copy's size
    // checked; a missing file reads as size 0.
    if (params.embedded && QFileInfo(backup).size() <= 0)
        throw fb::Error(u"Копия базы данных не записана: "_s + backup);
    return backup;
}

QStringList upgradeDatabase(fb::Connection& conn, DbUpgrade& upgrade,
                            const std::function<void(const QString&)>& report) {
    QStringList lines;
    // say keeps each line for the return value and also passes it on to report.
    auto say = [&](const QString& l) {
        lines.append(l);
        if (report)
            report(l);
    };
    // A database without an organization row skips the backup and is upgraded directly.
    if (upgrade.hasData()) {
        QString backup;
        try {
            backup = backupBeforeUpgrade(conn.params());
        } catch (const std::exception& e) {
            // A failed backup stops everything before any step runs.
            throw UpgradeError(u"копия базы данных"_s, engineText(e));
        }
        say(u"Копия базы данных до обновления: "_s + backup);
        try {
            upgrade.apply(say);
        } catch (const UpgradeError& e) {
            // The step's error is rethrown with the backup's path appended, so the user learns
            // where the copy lies.
            throw UpgradeError(e.step, e.detail + u"\nКопия базы данных до обновления: "_s + backup);
        }
        return lines;
    }
    upgrade.apply(say);
    return lines;
}

} // namespace core
