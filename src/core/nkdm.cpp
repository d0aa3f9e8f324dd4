/*
 * TNKDm owns the program's database connection and its settings. OpenDatabase reads the INI file
 * into the fields. Connect then attaches, reads the identification row and lets CheckUpgrade
 * inspect the schema and, if the user agrees, upgrade it; connected turns true only when all of
 * these pass. NewNMR and ExecWrite serve later work. Errors go to the log file and to the
 * presenter's callbacks, and g_instance gives free functions such as ShowError the object
 * constructed last.
 */
#include "nkdm.h"

#include "appenv.h"
#include "dberror.h"
#include "dbupgrade.h"
#include "inifile.h"
#include "presenter.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace {
// Set by the constructor. The destructor clears it only while it still points to that object.
TNKDm* g_instance = nullptr;

QString exceptionMessage(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}
} // namespace

TNKDm::TNKDm() : m_trWrite(std::make_unique<fb::Transaction>(m_db, fb::Transaction::Write))
{
    // These are the same defaults ReadConfig uses when a key is missing, so the paths are usable
    // before the INI file is read.
    path = u"\\data\\"_s + projectName + u".fdb"_s;
    backupDir = u"\\backup"_s;
    backupName = u"yyyymmddhh"_s;
    archiveDir = u"\\archive"_s;
    archiveName = u"yyyymmdd"_s;
    bufferDir = u"\\buffer"_s;
    eotchDir = u"\\e-otch"_s;
    spravDir = u"\\sprav"_s;
    NKLog.FileName = projectName + u".err"_s;
    core::setupMainCurrToWord(NKCurrToWord);
    g_instance = this;
}

TNKDm::~TNKDm()
{
    CloseDatabase();
    if (g_instance == this)
        g_instance = nullptr;
}

TNKDm* TNKDm::instance()
{
    return g_instance;
}

QString TNKDm::DBPath() const
{
    return core::resolvePath(path, false);
}
QString TNKDm::BackupDir() const
{
    return core::resolvePath(backupDir);
}
QString TNKDm::ArchiveDir() const
{
    return core::resolvePath(archiveDir);
}
QString TNKDm::BufferDir() const
{
    return core::resolvePath(bufferDir);
}
QString TNKDm::EOtchDir() const
{
    return core::resolvePath(eotchDir);
}
QString TNKDm::SpravDir() const
{
    return core::resolvePath(spravDir);
}
QString TNKDm::iniPath() const
{
    return core::programDir() + u'/' + projectName + u".ini"_s;
}

// Only for these servers does Connect look for the database file before attaching.
bool TNKDm::IsLocalServer() const
{
    return mode == u"fbembed"_s || server == u"127.0.0.1"_s || server == u"localhost"_s;
}

// A missing or empty key takes its default, since IniFile::value returns the default in both
// cases. mode is kept only when it is "fbembed". Returns whether the INI file was found; the
// fields are filled either way.
bool TNKDm::ReadConfig()
{
    core::IniFile ini;
    const bool exists = ini.load(iniPath());
    mode = ini.value(u"db"_s, u"mode"_s);
    if (mode != u"fbembed"_s)
        mode.clear();
    // "host/port" or "host port": the first part is the server, the second the port.
    const QStringList parts = ini.value(u"db"_s, u"server"_s).split(QRegularExpression(u"[/ ]"_s));
    server = parts.value(0).trimmed();
    if (server.isEmpty())
        server = u"127.0.0.1"_s;
    port = parts.value(1).trimmed();
    // A separate port key wins over the port in the server value. A port that is not a number in
    // 1..65535 becomes 3050. Example: server "srv 3051" gives host srv and port 3051.
    const QString portKey = ini.value(u"db"_s, u"port"_s);
    if (!portKey.isEmpty())
        port = portKey;
    bool ok = false;
    const int p = port.toInt(&ok);
    if (!ok || p <= 0 || p > 65535)
        port = u"3050"_s;
    path = ini.value(u"db"_s, u"path"_s, u"\\data\\"_s + projectName + u".fdb"_s);
    user = ini.value(u"db"_s, u"user"_s, u"SYSDBA"_s);
    password = ini.value(u"db"_s, u"password"_s, u"kolbaxemp"_s);
    backupDir = ini.value(u"backup"_s, u"dir"_s, u"\\backup"_s);
    backupName = ini.value(u"backup"_s, u"name"_s, u"yyyymmddhh"_s);
    archiveDir = ini.value(u"archive"_s, u"dir"_s, u"\\archive"_s);
    archiveName = ini.value(u"archive"_s, u"name"_s, u"yyyymmdd"_s);
    bufferDir = ini.value(u"buffer"_s, u"dir"_s, u"\\buffer"_s);
    eotchDir = ini.value(u"e-otch"_s, u"dir"_s, u"\\e-otch"_s);
    spravDir = ini.value(u"sprav"_s, u"dir"_s, u"\\sprav"_s);
    return exists;
}

fb::ConnectParams TNKDm::connectParams() const
{
    return connectParams(DBPath());
}

fb::ConnectParams TNKDm::connectParams(const QString& databasePath) const
{
    fb::ConnectParams p;
    p.embedded = mode == u"fbembed"_s;
    p.host = server;
    p.port = port.toInt();
    p.path = databasePath;
    p.user = user;
    p.password = password;
    return p;
}

bool TNKDm::OpenDatabase()
{
    core::BusyCursor cursor;
    connected = false;
    QDir().mkpath(core::programDir() + u"/temp"_s);
    const bool exists = ReadConfig();
    // A database file override switches to embedded mode and works even without the INI file.
    if (!dbFileOverride.isEmpty()) {
        mode = u"fbembed"_s;
        path = dbFileOverride;
    } else if (!exists) {
        cursor.restore();
        ShowError(projectName + u".ini  не найден"_s);
        return false;
    }
    cursor.restore();
    return Connect();
}

bool TNKDm::Connect()
{
    core::BusyCursor cursor;
    connected = false;
    if (IsLocalServer() && !QFileInfo::exists(DBPath())) {
        cursor.restore();
        ShowError(u"База данных не найдена"_s);
        return false;
    }
    // Drops any previous connection first. After a successful attach, each later failure detaches
    // again before returning false.
    CloseDatabase();
    try {
        m_db.attach(connectParams());
    } catch (const fb::Error& e) {
        cursor.restore();
        ShowDBError(e);
        return false;
    }
    QString progr, ver;
    try {
        // Any exception while reading the identification counts as a database that does not match.
        std::tie(progr, ver) = ReadIdentification(m_db);
    } catch (const std::exception& e) {
        cursor.restore();
        ShowError(u"База данных не соответствует"_s, &e);
        CloseDatabase();
        return false;
    }
    // PROGR is lower-cased when read, so this matches only a projectName written in lower case.
    // VER is compared as a dd.MM.yyyy date text. With no identification row, both values are empty
    // and the check fails for any non-empty projectName.
    if (progr != projectName) {
        cursor.restore();
        ShowError(u"База данных другой программы"_s);
        CloseDatabase();
        return false;
    }
    if (ver != version) {
        cursor.restore();
        ShowError(u"База данных другой версии программы"_s);
        CloseDatabase();
        return false;
    }
    cursor.restore();
    if (!CheckUpgrade()) {
        CloseDatabase();
        return false;
    }
    connected = true;
    return true;
}

std::pair<QString, QString> TNKDm::ReadIdentification(fb::Connection& conn)
{
    fb::Statement q(conn.readTransaction(), u"select PROGR, VER from S_OFFIC"_s);
    q.open();
    std::pair<QString, QString> out;
    if (q.fetch())
        out = {q.value(0).toString().toLower(), q.value(1).toDate().toString(u"dd.MM.yyyy"_s)};
    q.close();
    return out;
}

// Refuses a database that has steps this program does not know. When steps are pending it asks the
// user, and without an ask callback the answer counts as no. Only UpgradeError is caught during
// the upgrade; other exceptions reach the caller.
bool TNKDm::CheckUpgrade()
{
    core::DbUpgrade upgrade(m_db);
    try {
        upgrade.inspect();
    } catch (const std::exception& e) {
        ShowError(u"База данных не соответствует"_s, &e);
        return false;
    }
    if (!upgrade.unknown().isEmpty()) {
        LogBlock(u"База данных обновлена более новой версией программы"_s, upgrade.unknown());
        ShowError(u"База данных другой версии программы"_s);
        return false;
    }
    if (upgrade.pending().isEmpty())
        return true;
    const bool yes = core::presenter().ask &&
                     core::presenter().ask({u"База данных создана прежней версией программы"_s,
                                            u"Обновить базу данных?"_s,
                                            u"(перед обновлением рядом с ней сохраняется копия)"_s});
    if (!yes) {
        LogBlock(u"База данных не обновлена: работа с ней невозможна до обновления. Недостающие шаги:"_s,
                 upgrade.pending());
        return false;
    }
    core::BusyCursor cursor;
    try {
        const QStringList done = core::upgradeDatabase(m_db, upgrade);
        LogBlock(u"База данных обновлена"_s, done);
    } catch (const core::UpgradeError& e) {
        cursor.restore();
        LogBlock(u"Обновление базы данных не выполнено"_s, {e.step, e.detail});
        ShowError(e.message());
        return false;
    }
    return true;
}

// Engine errors are swallowed so this can run when nothing is attached, as in the destructor and
// before each attach.
void TNKDm::CloseDatabase()
{
    connected = false;
    try {
        m_trWrite->rollback();
        m_db.detach();
    } catch (const fb::Error&) {
    }
}

// Advances the generator entity_id by one on each call and returns the new value, or 0 when no row
// comes back.
qint64 TNKDm::NewNMR()
{
    fb::Statement q(trRead(), u"select gen_id(entity_id,1) from rdb$database"_s);
    q.open();
    const qint64 key = q.fetch() ? q.value(u"GEN_ID"_s).toInt() : 0;
    q.close();
    return key;
}

// Each call commits on its own. Any exception rolls the write transaction back and is rethrown.
void TNKDm::ExecWrite(const QString& sql, const QList<std::pair<QString, fb::Value>>& params)
{
    try {
        fb::Statement st(trWrite(), sql);
        for (const auto& [name, value] : params)
            st.set(name, value);
        st.execute();
        trWrite().commit();
    } catch (...) {
        trWrite().rollback();
        throw;
    }
}

void TNKDm::LogException(const QString& message)
{
    const QString rule(50, u'=');
    NKLog.Add(QString());
    NKLog.Add(rule);
    NKLog.Add(core::appTitle() + u' ' + core::now().toString(u"(yyyy-MM-dd_hh-mm)"_s));
    NKLog.Add(rule);
    NKLog.Add(u"Исключение: "_s);
    NKLog.Add(message);
    NKLog.Add(rule);
}

// Writes a block framed by rules of 50 "=" signs: a blank line, a rule, the program title with a
// timestamp, the title, the lines and a closing rule.
void TNKDm::LogBlock(const QString& title, const QStringList& lines)
{
    const QString rule(50, u'=');
    NKLog.Add(QString());
    NKLog.Add(rule);
    NKLog.Add(core::appTitle() + u' ' + core::now().toString(u"(yyyy-MM-dd_hh-mm)"_s));
    NKLog.Add(title);
    for (const QString& l : lines)
        NKLog.Add(l);
    NKLog.Add(rule);
}

// Turns off the busy indicator first. For an engine error with a known meaning, it shows that
// message and logs the raw text. Any other engine error shows the engine's own text without
// logging it. Any other exception shows and logs its what() text.
void TNKDm::ShowDBError(const std::exception& e)
{
    if (core::presenter().busy)
        core::presenter().busy(false);
    if (auto dbe = dynamic_cast<const fb::Error*>(&e)) {
        if (auto msg = core::dbErrorMessage(*dbe, m_db.databaseName()))
            ShowError(*msg, &e);
        else
            ShowError(core::engineText(*dbe));
        return;
    }
    ShowError(exceptionMessage(e), &e);
}

void TNKDm::aeMainException(const std::exception& e)
{
    LogException(exceptionMessage(e));
    ShowDBError(e);
}

// The exception is logged only when one is given and an instance exists. The message is shown only
// when the presenter has a showError callback.
void ShowError(const QString& message, const std::exception* e)
{
    if (e && TNKDm::instance())
        TNKDm::instance()->LogException(QString::fromUtf8(e->what()));
    if (core::presenter().showError)
        core::presenter().showError(message);
}
