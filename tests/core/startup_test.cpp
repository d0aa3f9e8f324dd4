// Start-up against real databases: the embedded engine and a private server on loopback.
#include "core/appenv.h"
#include "core/dbcreate.h"
#include "core/dberror.h"
#include "core/nkdm.h"
#include "core/presenter.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "testenv.h"

#include <QDir>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QUuid>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

enum class Mode { Embedded, Server };

// Records what the user would have been shown.
struct ShownMessages {
    // Every message the code under test would show is collected here in order; tests compare it
    // with the exact list they expect.
    QStringList shown;
    ShownMessages()
    {
        // The hook captures this, so the object must outlive every call that may show a message;
        // the destructor puts the hook back to nullptr.
        core::presenter().showError = [this](const QString& m) { shown.append(m); };
    }
    ~ShownMessages() { core::presenter().showError = nullptr; }
};

// Reads the program's error log; a missing or unreadable file gives an empty list, so size
// assertions fail cleanly. One trailing newline is dropped first, so "a\nb\n" yields {"a","b"}
// while a leading blank line stays as an empty first element.
QStringList logLines(const testenv::ProgramFolder& folder)
{
    QFile f(folder.file(u"vanor.err"_s));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.split(u'\n');
}

// Runs one statement in its own write transaction and commits it, so the change is visible to a
// connection the program opens afterwards; if execute throws, the commit is skipped.
void exec(fb::Connection& c, const QString& sql)
{
    fb::Transaction tr(c, fb::Transaction::Write);
    fb::Statement st(tr, sql);
    st.execute();
    tr.commit();
}

class StartupTest : public ::testing::TestWithParam<Mode> {
protected:
    // Runs once for both modes: one shared program folder and embedded database, plus a server
    // database only when a server is available, named with a fresh UUID so separate runs never
    // reuse a file.
    static void SetUpTestSuite()
    {
        folder = new testenv::ProgramFolder;
        srv = testenv::server();
        embeddedPath = folder->createDatabase();
        if (srv.available) {
            serverPath = srv.dataDir + u"/startup-"_s + QUuid::createUuid().toString(QUuid::Id128) + u".fdb"_s;
            core::createDatabase(serverParams(serverPath));
        }
    }
    static void TearDownTestSuite()
    {
        delete folder;
        fb::shutdown();
    }
    // Parameters for the loopback server at the probed port; used both to create the server
    // database and to attach directly in direct().
    static fb::ConnectParams serverParams(const QString& path)
    {
        fb::ConnectParams p;
        p.embedded = false;
        p.host = u"127.0.0.1"_s;
        p.port = srv.port;
        p.path = path;
        p.password = u"kolbaxemp"_s;
        return p;
    }
    // Server-mode tests are skipped when no server is available. The log is deleted so each test
    // reads only its own blocks, and the ini is rewritten because some tests overwrite it.
    void SetUp() override
    {
        if (GetParam() == Mode::Server && !srv.available)
            GTEST_SKIP() << srv.skipReason.toStdString();
        QFile::remove(folder->file(u"vanor.err"_s));
        if (GetParam() == Mode::Embedded)
            folder->writeIni(u"[db]\nmode=fbembed\n"_s);
        else
            folder->writeIni(u"[db]\nserver=127.0.0.1/"_s + QString::number(srv.port) + u"\npath="_s + serverPath + u'\n');
    }
    // A direct connection to the database the current mode uses, to change it behind the program's back.
    std::unique_ptr<fb::Connection> direct()
    {
        auto c = std::make_unique<fb::Connection>();
        // Attaches with the same settings the ini describes, so changes land in the database the
        // program will open.
        c->attach(GetParam() == Mode::Embedded ? folder->embedded() : serverParams(serverPath));
        return c;
    }

    // Static so both modes share one folder and database; the folder is a raw pointer created and
    // deleted by the suite hooks.
    static inline testenv::ProgramFolder* folder = nullptr;
    static inline testenv::Server srv;
    static inline QString embeddedPath, serverPath;
};

TEST_P(StartupTest, ConnectsAndHandsOutKeys)
{
    ShownMessages msgs;
    TNKDm dm;
    ASSERT_TRUE(dm.OpenDatabase()) << msgs.shown.join(u'|').toStdString();
    EXPECT_TRUE(dm.connected);
    EXPECT_TRUE(msgs.shown.isEmpty());
    // Keys come from one counter: if a is 5, the next call must give 6.
    const qint64 a = dm.NewNMR();
    const qint64 b = dm.NewNMR();
    EXPECT_GT(a, 0);
    EXPECT_EQ(b, a + 1);
}

TEST_P(StartupTest, IdentificationOfTheDatabase)
{
    // change alters the identification row, restore undoes it; an empty message means OpenDatabase
    // must succeed and show nothing.
    struct Case {
        const char16_t* change;
        const char16_t* restore;
        const char16_t* message; // empty: accepted
    } cases[] = {
        {u"update S_OFFIC set PROGR = 'VANOR'", u"update S_OFFIC set PROGR = 'vanor'", u""},
        {u"update S_OFFIC set VER = '2023-04-22'", u"update S_OFFIC set VER = '2023-04-21'",
         u"База данных другой версии программы"},
        {u"update S_OFFIC set PROGR = 'other'", u"update S_OFFIC set PROGR = 'vanor'", u"База данных другой программы"},
    };
    auto c = direct();
    for (const auto& k : cases) {
        exec(*c, QString::fromUtf16(k.change));
        ShownMessages msgs;
        TNKDm dm;
        const bool ok = dm.OpenDatabase();
        // Restoring before any assertion keeps a failed case from leaving an altered row behind
        // for later cases and tests.
        exec(*c, QString::fromUtf16(k.restore));
        const QString expected = QString::fromUtf16(k.message);
        EXPECT_EQ(ok, expected.isEmpty()) << QString::fromUtf16(k.change).toStdString();
        EXPECT_EQ(msgs.shown, expected.isEmpty() ? QStringList() : QStringList{expected});
    }
}

TEST_P(StartupTest, DatabaseWithoutOrganizationTableIsRefusedAndLogged)
{
    // A brand-new empty database with no S_OFFIC table; the UUID name avoids clashing with earlier
    // runs.
    const QString name = u"foreign-"_s + QUuid::createUuid().toString(QUuid::Id128) + u".fdb"_s;
    fb::Connection c;
    QString path;
    if (GetParam() == Mode::Embedded) {
        path = folder->file(u"data/"_s + name);
        c.create(folder->embedded(u"data/"_s + name));
        // The embedded ini gives the path relative to the program folder with backslashes.
        folder->writeIni(u"[db]\nmode=fbembed\npath=\\data\\"_s + name + u'\n');
    } else {
        path = srv.dataDir + u'/' + name;
        c.create(serverParams(path));
        // The server ini uses a separate port key instead of the host/port form written in SetUp.
        folder->writeIni(u"[db]\nserver=127.0.0.1\nport="_s + QString::number(srv.port) + u"\npath="_s + path + u'\n');
    }
    // The creating connection is released before the program attaches.
    c.detach();
    ShownMessages msgs;
    TNKDm dm;
    EXPECT_FALSE(dm.OpenDatabase());
    EXPECT_EQ(msgs.shown, QStringList{u"База данных не соответствует"_s});
    const QStringList log = logLines(*folder);
    // One block; the engine's message may take several lines of its own.
    ASSERT_GE(log.size(), 7);
    EXPECT_EQ(log[0], QString());
    EXPECT_EQ(log[1], QString(50, u'='));
    EXPECT_EQ(log[3], QString(50, u'='));
    EXPECT_EQ(log[4], u"Исключение: "_s);
    EXPECT_TRUE(log.mid(5).join(u' ').contains(u"S_OFFIC"_s));
    EXPECT_EQ(log.last(), QString(50, u'='));
    EXPECT_EQ(log.count(QString(50, u'=')), 3);
}

TEST_P(StartupTest, RealEngineErrorsGetTheProgramsMessages)
{
    ShownMessages msgs;
    TNKDm dm;
    ASSERT_TRUE(dm.OpenDatabase());
    // T_U gets a named unique constraint on COD and T_C a foreign key to it, so each case below
    // can provoke one kind of engine error.
    dm.ExecWrite(u"create table T_U (NMR integer not null primary key, COD varchar(3), "
                 u"constraint UNQ$T_U unique (COD))"_s);
    dm.ExecWrite(u"create table T_C (NMR integer not null, P integer references T_U (NMR))"_s);
    dm.ExecWrite(u"insert into T_U values (1, 'A')"_s);
    dm.ExecWrite(u"insert into T_C values (1, 1)"_s);

    // A second connection keeps an uncommitted update of row 1 open, so the program's own update
    // of that row meets a lock conflict.
    auto other = direct();
    fb::Transaction holder(*other, fb::Transaction::Write);
    fb::Statement lock(holder, u"update T_U set COD = 'B' where NMR = 1"_s);
    lock.execute();

    const struct {
        const char16_t* sql;
        const char16_t* message;
    } cases[] = {
        {u"insert into T_U values (2, 'A')", u"Нарушение уникального индекса таблицы базы данных"},
        {u"delete from T_U where NMR = 1", u"Нельзя удалить запись, т.к. на нее ссылаются другие записи"},
        {u"update T_U set COD = 'C' where NMR = 1", u"Редактируемая запись заблокирована другим пользователем"},
    };
    // Each statement must be refused, and ShowDBError must turn the engine error into exactly the
    // listed message.
    for (const auto& k : cases) {
        msgs.shown.clear();
        try {
            dm.ExecWrite(QString::fromUtf16(k.sql));
            ADD_FAILURE() << "accepted: " << QString::fromUtf16(k.sql).toStdString();
        } catch (const fb::Error& e) {
            if (QString::fromUtf16(k.sql).startsWith(u"delete"_s) && e.isLockConflict())
                continue; // the held row may answer the deletion with the lock first
            dm.ShowDBError(e);
        }
        EXPECT_EQ(msgs.shown, QStringList{QString::fromUtf16(k.message)}) << QString::fromUtf16(k.sql).toStdString();
    }
    // Rolling back releases the row lock; holder is destroyed before other, which was declared
    // first.
    holder.rollback();
}

// The third argument names the instances embedded and server.
INSTANTIATE_TEST_SUITE_P(Modes, StartupTest, ::testing::Values(Mode::Embedded, Mode::Server),
                         [](const auto& info) { return info.param == Mode::Embedded ? "embedded" : "server"; });

// Each test gets a fresh folder; msgs is declared after it, so it is hooked up after the folder
// exists and unhooked before the folder is destroyed.
class StartupFailures : public ::testing::Test {
protected:
    testenv::ProgramFolder folder;
    ShownMessages msgs;
};

// Without an ini, OpenDatabase fails yet the temp folder is still created and no log is written.
TEST_F(StartupFailures, MissingIniStopsBeforeConnectingButMakesTemp)
{
    TNKDm dm;
    EXPECT_FALSE(dm.OpenDatabase());
    EXPECT_EQ(msgs.shown, QStringList{u"vanor.ini  не найден"_s});
    EXPECT_TRUE(QDir(folder.file(u"temp"_s)).exists());
    EXPECT_FALSE(QFile::exists(folder.file(u"vanor.err"_s)));
}

TEST_F(StartupFailures, MissingLocalDatabaseIsNotLookedForOnTheServer)
{
    // Embedded mode and both local server spellings, one on the unused port 1, must all fail on
    // the local file check with the same message.
    for (const QString& ini : {u"[db]\nmode=fbembed\n"_s, u"[db]\nserver=localhost/1\n"_s, u"[db]\nserver=127.0.0.1\n"_s}) {
        msgs.shown.clear();
        folder.writeIni(ini);
        TNKDm dm;
        EXPECT_FALSE(dm.OpenDatabase());
        EXPECT_EQ(msgs.shown, QStringList{u"База данных не найдена"_s}) << ini.toStdString();
    }
}

TEST_F(StartupFailures, FileThatIsNotADatabaseIsLeftAlone)
{
    // The file must come back byte for byte, so the failed open must neither rewrite nor replace
    // it.
    const QByteArray garbage("this is a text file, not a database\n");
    folder.writeFile(u"data/vanor.fdb"_s, garbage);
    folder.writeIni(u"[db]\nmode=fbembed\n"_s);
    TNKDm dm;
    EXPECT_FALSE(dm.OpenDatabase());
    ASSERT_EQ(msgs.shown.size(), 1);
    EXPECT_FALSE(msgs.shown[0].isEmpty());
    QFile f(folder.file(u"data/vanor.fdb"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), garbage);
}

TEST_F(StartupFailures, UnreachableServerAndWrongPassword)
{
    testenv::Server srv = testenv::server();
    // A host that does not resolve: the network error names the database as configured.
    folder.writeIni(u"[db]\nserver=db.invalid.test/1\npath=/x/vanor.fdb\n"_s);
    {
        TNKDm dm;
        EXPECT_FALSE(dm.OpenDatabase());
        ASSERT_EQ(msgs.shown.size(), 1);
        // Either wording is accepted for an unresolvable host.
        EXPECT_TRUE(msgs.shown[0] == u"Недоступен сервер Firebird (db.invalid.test/1:/x/vanor.fdb)"_s ||
                    msgs.shown[0] == u"Сервер базы данных недоступен"_s)
            << msgs.shown[0].toStdString();
    }
    if (!srv.available)
        return;
    msgs.shown.clear();
    QString ini = u"[db]\nserver=127.0.0.1/"_s + QString::number(srv.port) + u"\npassword=wrong\npath="_s + srv.dataDir +
                  u"/none.fdb\n"_s;
    folder.writeIni(ini);
    QDir().mkpath(srv.dataDir);
    // Opening for writing creates an empty file, and the temporary QFile closes it at once; the
    // failure must then come from authentication.
    QFile(srv.dataDir + u"/none.fdb"_s).open(QIODevice::WriteOnly); // passes the local file check
    TNKDm dm;
    EXPECT_FALSE(dm.OpenDatabase());
    EXPECT_EQ(msgs.shown, QStringList{u"Неправильное имя пользователя или пароль сервера баз данных"_s});
}

TEST_F(StartupFailures, ADatabaseHeldByAnotherCopyIsNamedSo)
{
    const QString path = folder.createDatabase();
    folder.writeIni(u"[db]\nmode=fbembed\n"_s);
    // Another process holds the file through its own embedded engine, as a second copy of the program does.
    QProcess other;
    other.setProcessChannelMode(QProcess::MergedChannels);
    other.start(u"isql-fb"_s, {u"-user"_s, u"SYSDBA"_s, path});
    ASSERT_TRUE(other.waitForStarted()) << "isql-fb (firebird3.0-utils) is needed";
    other.write("select 'held' from rdb$database;\n");
    QByteArray out;
    // Polls in one-second waits for up to 30 seconds until the query answer appears, which shows
    // isql-fb has attached and holds the file.
    for (QDeadlineTimer t(30000); !out.contains("held") && !t.hasExpired();)
        if (other.waitForReadyRead(1000))
            out += other.readAll();
    ASSERT_TRUE(out.contains("held")) << out.toStdString();
    {
        TNKDm dm;
        EXPECT_FALSE(dm.OpenDatabase());
        EXPECT_EQ(msgs.shown, QStringList{core::SecondCopyMessage()});
    }
    // quit ends the session and closing the channel ends input, so the process exits and releases
    // the file before the second open.
    other.write("quit;\n");
    other.closeWriteChannel();
    ASSERT_TRUE(other.waitForFinished(30000));
    // The other copy gone, the same path opens.
    msgs.shown.clear();
    TNKDm dm;
    EXPECT_TRUE(dm.OpenDatabase());
    EXPECT_TRUE(msgs.shown.isEmpty());
}

TEST_F(StartupFailures, LogHoldsOnlyThisRunsBlocks)
{
    // Seeds the log with an old line to show that a run starts the log afresh.
    folder.writeFile(u"vanor.err"_s, "an old run's line\n");
    core::setAppTitle(u"  NK · Vanor    "_s);
    // Fixed clock and title make the header exact; the title keeps its spaces and the time prints
    // as 2023-04-21_14-05.
    core::setClock([] { return QDateTime(QDate(2023, 4, 21), QTime(14, 5)); });
    {
        TNKDm dm;
        dm.aeMainException(std::runtime_error("first"));
        ShowError(u"второе"_s, nullptr);
        const std::runtime_error second("second");
        ShowError(u"второе"_s, &second);
    }
    // Clearing the clock hook returns later tests to the real time.
    core::setClock(nullptr);
    const QStringList log = logLines(folder);
    // The handler logs its block and then shows the message through ShowError, which logs it again.
    ASSERT_EQ(log.size(), 21);
    EXPECT_EQ(log[2], u"  NK · Vanor     (2023-04-21_14-05)"_s);
    EXPECT_EQ(log[5], u"first"_s);
    EXPECT_EQ(log[12], u"first"_s);
    EXPECT_EQ(log[19], u"second"_s);
    EXPECT_FALSE(log.contains(u"an old run's line"_s));
    EXPECT_EQ(msgs.shown, (QStringList{u"first"_s, u"второе"_s, u"второе"_s}));
}

} // namespace
