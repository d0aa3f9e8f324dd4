// The service functions on real databases: the service procedures, backup copies and their restore (embedded
// and through the private server's engine), archive copies, the trial of new settings.
#include "core/appenv.h"
#include "core/dbcreate.h"
#include "core/dbupgrade.h"
#include "core/inifile.h"
#include "core/nkdm.h"
#include "core/presenter.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "service/archive.h"
#include "service/backup.h"
#include "service/clearing.h"
#include "service/settings.h"
#include "service/summ_dm.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using Rows = QList<QStringList>;

// Runs the statement in its own read transaction and returns every row as strings. Each value is
// trimmed, so padded CHAR columns compare equal to plain literals. A query that returns no rows
// gives an empty list, which is what the Rows{} comparisons rely on.
Rows query(fb::Connection& c, const QString& sql) {
    fb::Transaction tr(c, fb::Transaction::Read);
    fb::Statement q(tr, sql);
    q.open();
    Rows out;
    while (q.fetch()) {
        QStringList r;
        for (int i = 0; i < q.columnCount(); ++i)
            r.append(q.value(i).toString().trimmed());
        out.append(r);
    }
    return out;
}

// Reads the whole file so a test can compare it before and after an operation. A file that cannot
// be opened gives an empty array, the same as an empty file, so only compare files known to exist.
QByteArray bytes(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The scripts up to the register: the database of the version before it.
QList<core::UpgradeStep> stepsBeforeTheRegister() {
    // Starts from the program's full step list and removes what the older database did not have
    // yet.
    QList<core::UpgradeStep> steps = core::programSteps();
    // The declaration's lists go too: their tables come with later scripts.
    steps.removeIf([](const core::UpgradeStep& s) {
        // Steps named "list:..." are dropped only if they start with "list:A1"; every other step
        // is dropped when its name sorts at or after "045" as a string. For example, "044" and
        // "list:B2" stay, while "045", "046" and "list:A1x" go.
        return s.name.startsWith(u"list:"_s) ? s.name.startsWith(u"list:A1"_s) : s.name >= u"045"_s;
    });
    return steps;
}

// Each test gets a fresh program folder holding a new database and an ini in embedded mode. Errors
// shown by the program are collected in shown, and every question is answered yes. The program's
// data module is opened before the test body runs.
class ServiceDb : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::make_unique<testenv::ProgramFolder>();
        folder->createDatabase();
        folder->writeIni(u"[db]\nmode=fbembed\n"_s);
        // Both hooks capture this fixture, so TearDown must clear them before the fixture is
        // destroyed.
        core::presenter().showError = [this](const QString& m) { shown.append(m); };
        core::presenter().ask = [](const QStringList&) { return true; };
        dm = std::make_unique<TNKDm>();
        // An ASSERT here stops the test before its body; the collected messages, joined by '|',
        // explain why the open failed.
        ASSERT_TRUE(dm->OpenDatabase()) << shown.join(u'|').toStdString();
    }
    // The data module goes first so its connection is released before the folder and its database
    // files are removed. The presenter hooks and the clock are global, so they are reset here for
    // the next test.
    void TearDown() override {
        dm.reset();
        core::presenter().showError = nullptr;
        core::presenter().ask = nullptr;
        core::setClock(nullptr);
        folder.reset();
    }
    // Reads through the program's own connection, so the test sees what the program sees.
    Rows q(const QString& sql) { return query(dm->db(), sql); }
    QString backupDir() const { return folder->file(u"backup"_s); }
    // Only file names directly in the folder, including hidden ones, so a leftover temporary file
    // would show up in the comparisons below.
    QStringList filesIn(const QString& dir) const { return QDir(dir).entryList(QDir::Files | QDir::Hidden); }

    std::unique_ptr<testenv::ProgramFolder> folder;
    std::unique_ptr<TNKDm> dm;
    QStringList shown;
};

// A fresh database lists nothing. The fixture script brings five entries that do not add up, one
// for each kind of mismatch, into the ZZ_SUMM view.
TEST_F(ServiceDb, SumCheckListsWhatDoesNotAddUpAndMarksAreReset) {
    EXPECT_TRUE(q(u"select * from ZZ_SUMM"_s).isEmpty()); // a new database
    dm->db().runScript(testenv::dataText(u"service_sums.sql"_s));
    EXPECT_EQ(q(u"select OPER, DOK_F, NMR from ZZ_SUMM"_s),
              (Rows{{u"fp"_s, u"П-7"_s, u"7070"_s},     // the sum is not value and tax
                    {u"kr"_s, u"С-8"_s, u"7080"_s},     // the tax is not the taxes by rate
                    {u"fr"_s, u"С-9"_s, u"7090"_s},     // the lines do not reach the sum
                    {u"fr"_s, u"К-10"_s, u"7095"_s},    // the decreases do not reach the purchase side
                    {u"dr"_s, u"С-11"_s, u"7098"_s}})); // a row of a sales-book sheet

    // The data module shows the same five rows with a formatted document column and the
    // operation's display name. Rows 0 and 4 are the first and last entries listed above.
    Tz_Summ_dm summ(*dm);
    summ.qZZ_SUMM().open();
    ASSERT_EQ(summ.qZZ_SUMM().rowCount(), 5);
    EXPECT_EQ(summ.qZZ_SUMM().value(0, u"DOK_G"_s).toString(), u"01.03.26,         П-7"_s);
    EXPECT_EQ(summ.qZZ_SUMM().value(0, u"OPNAM"_s).toString(), u"СФ полученный"_s);
    EXPECT_EQ(summ.qZZ_SUMM().value(4, u"OPNAM"_s).toString(), u"ДопЛисты [книга продаж]"_s);

    // ASSERT fixes the starting count of marked documents (three), so the drop to zero is caused
    // by ResetMarks alone.
    ASSERT_EQ(q(u"select count(*) from OGLAV where STS = 1"_s), (Rows{{u"3"_s}}));
    service::ResetMarks(*dm);
    EXPECT_EQ(q(u"select count(*) from OGLAV where STS = 1"_s), (Rows{{u"0"_s}}));
}

// The register fixture is consistent: no document shows up in the sum check.
TEST_F(ServiceDb, TheRegisterOfTheBooksFixtureAddsUp) {
    dm->db().runScript(testenv::dataText(u"register_books.sql"_s));
    EXPECT_EQ(q(u"select OPER, DOK_F from ZZ_SUMM"_s), Rows{});
}

// Captures the update record and the organization row before clearing, to prove both survive a
// full clearing.
TEST_F(ServiceDb, ClearingKeepsTheOrganizationAndTheRecordAndACopyFirst) {
    dm->db().runScript(testenv::dataText(u"service_sums.sql"_s));
    dm->ExecWrite(u"insert into S_TOVAR (NMR, TOVAR, EDIZM, NDS) values (7201, 'Болт', 'шт', '20')"_s);
    const Rows record = q(u"select NAME from DB_SCRIPT order by NAME"_s);
    const Rows organization = q(u"select PROGR, VER, LIC from S_OFFIC"_s);

    // ClearData makes a backup copy first and returns its path. The Documents kind empties OGLAV
    // and DOKUM but keeps the reference books: the fixture's one client and the one item inserted
    // above.
    const QString first = service::ClearData(*dm, service::ClearKind::Documents);
    EXPECT_TRUE(dm->connected);
    EXPECT_EQ(q(u"select count(*) from OGLAV"_s), (Rows{{u"0"_s}}));
    EXPECT_EQ(q(u"select count(*) from DOKUM"_s), (Rows{{u"0"_s}}));
    EXPECT_EQ(q(u"select KLIEN from S_KLIEN"_s), (Rows{{u"Альфа"_s}}));
    EXPECT_EQ(q(u"select count(*) from S_TOVAR"_s), (Rows{{u"1"_s}}));
    {
        // The copy made first holds the documents.
        fb::ConnectParams p = folder->embedded();
        p.path = first;
        fb::Connection c;
        c.attach(p);
        EXPECT_EQ(query(c, u"select count(*) from OGLAV"_s), (Rows{{u"11"_s}}));
    }

    // The All kind also empties the reference books. A second copy in the same hour gets a name of
    // its own instead of overwriting the first, so two files are in the backup folder.
    const QString second = service::ClearData(*dm, service::ClearKind::All);
    EXPECT_NE(second, first); // the same hour: a name of its own, the first copy kept
    EXPECT_EQ(filesIn(backupDir()).size(), 2);
    for (const QString& table :
         {u"S_KLIEN"_s, u"S_TOVAR"_s, u"S_EDIZM"_s, u"S_LAND"_s, u"V_OPERA"_s, u"OGLAV"_s})
        EXPECT_EQ(q(u"select count(*) from "_s + table), (Rows{{u"0"_s}})) << table.toStdString();
    EXPECT_EQ(q(u"select PROGR, VER, LIC from S_OFFIC"_s), organization);
    EXPECT_EQ(q(u"select NAME from DB_SCRIPT order by NAME"_s), record);
    // After a full clearing the test expects calling ZZ_CLEAR to fail with fb::Error.
    EXPECT_THROW(dm->ExecWrite(u"execute procedure ZZ_CLEAR('X')"_s), fb::Error);
}

TEST_F(ServiceDb, BackupIsAWholeCopyAndTheProgramIsConnectedAgain) {
    dm->ExecWrite(u"insert into S_KLIEN (NMR, KLIEN) values (7301, 'Копия')"_s);
    QDir().mkpath(backupDir());
    // BackupFile builds the path in the backup folder from the given name; in embedded mode the
    // extension is ".fdb", as the listing below shows.
    const QString target = service::BackupFile(*dm, u"vanor2023042114"_s);
    // The program stays connected after the copy is made.
    service::CreateBackup(*dm, target);
    EXPECT_TRUE(dm->connected);
    // Only the finished file is in the folder: no temporary or partial file next to it.
    EXPECT_EQ(filesIn(backupDir()), QStringList{u"vanor2023042114.fdb"_s}); // nothing half-written beside it
    EXPECT_EQ(service::ListBackups(*dm), QStringList{u"vanor2023042114.fdb"_s});
    fb::ConnectParams p = folder->embedded();
    p.path = target;
    fb::Connection c;
    c.attach(p);
    // The copy opens as a database and holds the row inserted before the backup.
    EXPECT_EQ(query(c, u"select KLIEN from S_KLIEN where NMR = 7301"_s), (Rows{{u"Копия"_s}}));
    c.detach();

    // A file some process holds locked, as an engine holds its open database, is not copied.
    service::FileLock held(target);
    // The lock must really be taken, or the refusal below would prove nothing.
    ASSERT_TRUE(held.held());
    // CopyWhole refuses a locked source with service::Failure and does not create the destination
    // file.
    EXPECT_THROW(service::CopyWhole(target, backupDir() + u"/again.fdb"_s, true, u"занят"_s),
                 service::Failure);
    EXPECT_FALSE(QFile::exists(backupDir() + u"/again.fdb"_s));
}

// A file that is not a database, and a database whose S_OFFIC.PROGR names another program, are
// both refused with the same message. The working database stays connected and unchanged.
TEST_F(ServiceDb, RestoreRefusesWhatIsNotThisProgramsDatabase) {
    dm->ExecWrite(u"insert into S_KLIEN (NMR, KLIEN) values (7401, 'Рабочая')"_s);
    folder->writeFile(u"backup/garbage.fdb"_s, "this is not a database\n");
    const QString other = folder->createDatabase(u"backup/other.fdb"_s);
    {
        fb::ConnectParams p = folder->embedded(u"backup/other.fdb"_s);
        fb::Connection c;
        c.attach(p);
        // The connection to the other database is closed at the end of this scope, before the
        // restore tries it, so the test itself holds no lock on the file.
        c.runScript(u"update S_OFFIC set PROGR = 'other'; commit;"_s);
    }
    // Snapshot of the other database, to show that checking it does not modify the file.
    const QByteArray otherBefore = bytes(other);
    for (const QString& name : {u"garbage.fdb"_s, u"other.fdb"_s}) {
        // try/catch instead of EXPECT_THROW, so the message can be checked for each file.
        try {
            service::RestoreBackup(*dm, folder->file(u"backup/"_s + name));
            ADD_FAILURE() << "restored " << name.toStdString();
        } catch (const service::Failure& e) {
            EXPECT_EQ(e.message(), u"База данных другой программы"_s) << name.toStdString();
        }
        EXPECT_TRUE(dm->connected);
        EXPECT_EQ(q(u"select KLIEN from S_KLIEN where NMR = 7401"_s), (Rows{{u"Рабочая"_s}}));
    }
    EXPECT_EQ(bytes(other), otherBefore); // the copy is checked apart from itself
    // A refused restore leaves only the working database in the data folder: no kept copy of the
    // former database and no temporary files.
    EXPECT_EQ(filesIn(folder->file(u"data"_s)), QStringList{u"vanor.fdb"_s}); // no kept copy, no leftovers
}

TEST_F(ServiceDb, RestoreBringsUpACopyOfTheVersionBeforeTheRegisterAndKeepsTheFormerDatabase) {
    dm->ExecWrite(u"insert into S_KLIEN (NMR, KLIEN) values (7501, 'Прежняя')"_s);
    const QString old = folder->file(u"backup/old.fdb"_s);
    QDir().mkpath(backupDir());
    {
        // Builds an old-version database with only the steps before the register, then adds one
        // client with an INN.
        fb::Connection c;
        c.create(folder->embedded(u"backup/old.fdb"_s));
        // The upgrade needs inspect before apply: inspect finds which of the given steps are still
        // to run.
        core::DbUpgrade made(c, stepsBeforeTheRegister());
        made.inspect();
        made.apply();
        c.runScript(
            u"insert into S_KLIEN (NMR, KLIEN, INN) values (7502, 'Из копии', '7701000001'); commit;"_s);
    }
    const QByteArray oldBefore = bytes(old);
    // A fixed clock makes the name of the kept former database predictable. 2026-05-06 07:08:09
    // gives "vanor-20260506-070809.fdb" in the data folder.
    core::setClock([] { return QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9)); });
    // RestoreBackup returns the path where the former working database was kept.
    const QString kept = service::RestoreBackup(*dm, old);
    EXPECT_TRUE(dm->connected);
    EXPECT_EQ(q(u"select KLIEN, INN from S_KLIEN"_s), (Rows{{u"Из копии"_s, u"7701000001"_s}}));
    // Without an explicit step list the check is against the program's current steps; any pending
    // ones are printed on failure.
    core::DbUpgrade now(dm->db());
    now.inspect();
    EXPECT_TRUE(now.isCurrent()) << now.pending().join(u' ').toStdString();
    EXPECT_EQ(q(u"select count(*) from OGLAV"_s), (Rows{{u"0"_s}}));
    // The restored database is a separate copy: the backup file's bytes are unchanged.
    EXPECT_EQ(bytes(old), oldBefore); // the backup copy itself stays as it was

    EXPECT_EQ(kept, folder->file(u"data/vanor-20260506-070809.fdb"_s));
    fb::ConnectParams p = folder->embedded();
    p.path = kept;
    fb::Connection c;
    c.attach(p);
    // The kept former database still holds the row that was in the working database before the
    // restore.
    EXPECT_EQ(query(c, u"select KLIEN from S_KLIEN"_s), (Rows{{u"Прежняя"_s}}));
}

// The backup is made before the extra row is inserted. If the restore had gone through, that row
// would be lost.
TEST_F(ServiceDb, ARestoreInterruptedHalfWayLeavesTheWorkingDatabaseAsItWas) {
    QDir().mkpath(backupDir());
    const QString copy = service::BackupFile(*dm, u"copy"_s);
    service::CreateBackup(*dm, copy);
    dm->ExecWrite(u"insert into S_KLIEN (NMR, KLIEN) values (7601, 'После копии')"_s);
    int calls = 0;
    EXPECT_THROW(service::RestoreBackup(*dm, copy,
                                        [&](qint64 done, qint64 total) {
                                            ++calls;
                                            // Continues while less than half is done. For example,
                                            // with total 100 it returns true up to done 49 and
                                            // false from 50 on.
                                            return done < total / 2;
                                        }),
                 service::Failure);
    // The callback was really called, so the failure comes from the interruption and not from an
    // earlier check.
    EXPECT_GT(calls, 0);
    EXPECT_TRUE(dm->connected);
    EXPECT_EQ(q(u"select KLIEN from S_KLIEN where NMR = 7601"_s), (Rows{{u"После копии"_s}}));
    // The aborted restore leaves nothing beside the working database in the data folder.
    EXPECT_EQ(filesIn(folder->file(u"data"_s)), QStringList{u"vanor.fdb"_s});
}

// A report file, an executable start script and two backups are set up so the archive can be
// checked for each of them.
TEST_F(ServiceDb, ArchiveCarriesTheProgramItsDataAndTheBackups) {
    folder->writeFile(u"reports/zz_summ.xml"_s, "<report/>");
    folder->writeFile(u"vanor"_s, "#!/bin/sh\n");
    QFile::setPermissions(folder->file(u"vanor"_s),
                          QFile::permissions(folder->file(u"vanor"_s)) | QFile::ExeOwner);
    QDir().mkpath(backupDir());
    service::CreateBackup(*dm, service::BackupFile(*dm, u"one"_s));
    service::CreateBackup(*dm, service::BackupFile(*dm, u"two"_s));
    dm->ExecWrite(u"insert into S_KLIEN (NMR, KLIEN) values (7701, 'В архиве')"_s);
    // With a fixed date, DefaultArchiveName gives "vanor_" plus yyyyMMdd, here vanor_20230421.
    core::setClock([] { return QDateTime(QDate(2023, 4, 21), QTime(14, 5)); });
    ASSERT_EQ(service::DefaultArchiveName(*dm), u"vanor_20230421"_s);
    QDir().mkpath(folder->file(u"archive"_s));

    // The archive folder gets the backups (moved out of the backup folder), an empty archive
    // folder, the reports, the script with its executable bit, and a copy of the data. That data
    // includes the row inserted after the backups.
    service::CreateArchive(*dm, u"vanor_20230421"_s);
    EXPECT_TRUE(dm->connected);
    const QString a = folder->file(u"archive/vanor_20230421"_s);
    EXPECT_EQ(service::ListArchives(*dm), QStringList{u"vanor_20230421"_s});
    EXPECT_EQ(filesIn(a + u"/backup"_s), (QStringList{u"one.fdb"_s, u"two.fdb"_s}));
    EXPECT_TRUE(filesIn(backupDir()).isEmpty()); // moved, not copied
    EXPECT_TRUE(QFileInfo(a + u"/archive"_s).isDir());
    EXPECT_TRUE(QFile::exists(a + u"/reports/zz_summ.xml"_s));
    EXPECT_TRUE(QFileInfo(a + u"/vanor"_s).isExecutable());
    core::IniFile ini;
    // The archive's ini is written for embedded mode with paths relative to the archive folder, so
    // the archived program opens its own copy.
    ASSERT_TRUE(ini.load(a + u"/vanor.ini"_s));
    EXPECT_EQ(ini.value(u"db"_s, u"mode"_s), u"fbembed"_s);
    EXPECT_EQ(ini.value(u"db"_s, u"path"_s), u"\\data\\vanor.fdb"_s);
    EXPECT_EQ(ini.value(u"backup"_s, u"dir"_s), u"\\backup"_s);
    EXPECT_EQ(ini.value(u"archive"_s, u"dir"_s), u"\\archive"_s);
    // The backup name pattern written to the ini is "yyyymmddhh".
    EXPECT_EQ(ini.value(u"backup"_s, u"name"_s), u"yyyymmddhh"_s);
    {
        fb::ConnectParams p = folder->embedded();
        p.path = a + u"/data/vanor.fdb"_s;
        fb::Connection c;
        c.attach(p);
        EXPECT_EQ(query(c, u"select KLIEN from S_KLIEN where NMR = 7701"_s), (Rows{{u"В архиве"_s}}));
    }

    // A name that exists is refused and nothing is copied; a copy that stops half-way leaves no folder.
    try {
        service::CreateArchive(*dm, u"vanor_20230421"_s);
        ADD_FAILURE() << "an existing archive was made again";
    } catch (const service::Failure& e) {
        EXPECT_EQ(e.message(), u"Повтор"_s);
    }
    EXPECT_THROW(service::CreateArchive(*dm, u"stopped"_s, [](qint64, qint64) { return false; }),
                 service::Failure);
    EXPECT_TRUE(dm->connected);
    // Only the first archive remains in the archive folder; hidden entries are listed too, so
    // leftovers would be caught.
    EXPECT_EQ(
        QDir(folder->file(u"archive"_s)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{u"vanor_20230421"_s});
    // DeleteArchive reports success and the list is empty afterwards.
    EXPECT_TRUE(service::DeleteArchive(*dm, u"vanor_20230421"_s));
    EXPECT_TRUE(service::ListArchives(*dm).isEmpty());
}

TEST_F(ServiceDb, SettingsAreWrittenOnlyForADatabaseThatPassedTheChecks) {
    // The ini bytes are taken before anything, to prove a refused choice writes nothing.
    const QByteArray iniBefore = bytes(folder->file(u"vanor.ini"_s));
    dm->ExecWrite(u"insert into S_KLIEN (NMR, KLIEN) values (7801, 'Первая')"_s);
    folder->createDatabase(u"data/other.fdb"_s);
    {
        fb::Connection c;
        c.attach(folder->embedded(u"data/other.fdb"_s));
        c.runScript(u"update S_OFFIC set PROGR = 'other'; commit;"_s);
    }
    service::ProgramSettings s = service::CurrentSettings(*dm);
    s.path = u"\\data\\other.fdb"_s;
    // A database of another program fails the checks. ApplySettings returns false, shows one
    // error, and keeps the program connected to its former path and data.
    EXPECT_FALSE(service::ApplySettings(*dm, s));
    EXPECT_EQ(shown, QStringList{u"База данных другой программы"_s});
    EXPECT_TRUE(dm->connected);
    EXPECT_EQ(dm->path, u"\\data\\vanor.fdb"_s);
    EXPECT_EQ(q(u"select KLIEN from S_KLIEN where NMR = 7801"_s), (Rows{{u"Первая"_s}}));
    EXPECT_EQ(bytes(folder->file(u"vanor.ini"_s)), iniBefore);

    folder->createDatabase(u"data/second.fdb"_s);
    s.path = u"\\data\\second.fdb"_s;
    s.backupDir = u"\\copies"_s;
    s.server = u"db.local"_s; // not used by the embedded engine
    ASSERT_TRUE(service::ApplySettings(*dm, s));
    EXPECT_TRUE(dm->connected);
    // Connected to the newly chosen database, which is empty.
    EXPECT_EQ(q(u"select count(*) from S_KLIEN"_s), (Rows{{u"0"_s}}));
    EXPECT_EQ(dm->server, u"127.0.0.1"_s);
    EXPECT_EQ(dm->port, u"3050"_s);
    core::IniFile ini;
    ASSERT_TRUE(ini.load(folder->file(u"vanor.ini"_s)));
    EXPECT_EQ(ini.value(u"db"_s, u"mode"_s), u"fbembed"_s);
    EXPECT_EQ(ini.value(u"db"_s, u"path"_s), u"\\data\\second.fdb"_s);
    EXPECT_EQ(ini.value(u"backup"_s, u"dir"_s), u"\\copies"_s);
    // Looks for the key itself in the section, because a missing key and a key with an empty value
    // would read the same through ini.value.
    const auto db = ini.section(u"db"_s);
    for (const QString& key : {u"server"_s, u"port"_s}) {
        const auto it = std::find_if(db.begin(), db.end(), [&](const auto& kv) { return kv.first == key; });
        ASSERT_NE(it, db.end()) << key.toStdString();
        EXPECT_TRUE(it->second.isEmpty()) << key.toStdString();
    }
}

// The ini points to a missing file, so OpenDatabase fails with one message. ApplySettings with the
// new database's path then connects without showing any error.
TEST(ServiceStartup, SettingsRecoverFromAFailedStartup) {
    testenv::ProgramFolder folder;
    folder.writeIni(u"[db]\nmode=fbembed\npath=\\data\\missing.fdb\n"_s);
    QStringList shown;
    core::presenter().showError = [&](const QString& m) { shown.append(m); };
    {
        // The data module lives in this block so it is destroyed before the error hook that
        // captures local state is cleared.
        TNKDm dm;
        EXPECT_FALSE(dm.OpenDatabase());
        EXPECT_EQ(shown, QStringList{u"База данных не найдена"_s});
        shown.clear();
        folder.createDatabase();
        service::ProgramSettings s = service::CurrentSettings(dm);
        s.path = u"\\data\\vanor.fdb"_s;
        EXPECT_TRUE(service::ApplySettings(dm, s));
        EXPECT_TRUE(dm.connected);
        EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    }
    core::presenter().showError = nullptr;
}

// The private server: the settings of server mode, and copies written and brought back by its engine.
class ServiceServer : public ::testing::Test {
protected:
    // Without a reachable server the test is skipped. A UUID in the file name keeps each test's
    // database apart from others in the server's data folder.
    void SetUp() override {
        srv = testenv::server();
        if (!srv.available)
            GTEST_SKIP() << srv.skipReason.toStdString();
        folder = std::make_unique<testenv::ProgramFolder>();
        name = u"service-"_s + QUuid::createUuid().toString(QUuid::Id128);
        path = srv.dataDir + u'/' + name + u".fdb"_s;
        fb::ConnectParams p;
        p.embedded = false;
        p.port = srv.port;
        p.path = path;
        p.password = u"kolbaxemp"_s;
        // The database is created through the server, not the embedded engine, in the server's
        // data folder.
        core::createDatabase(p);
        // The ini has no mode line, so the program opens the database through the server.
        folder->writeIni(u"[db]\nserver=127.0.0.1\nport="_s + QString::number(srv.port) + u"\npath="_s +
                         path + u'\n');
        core::presenter().showError = [this](const QString& m) { shown.append(m); };
        dm = std::make_unique<TNKDm>();
        ASSERT_TRUE(dm->OpenDatabase()) << shown.join(u'|').toStdString();
    }
    void TearDown() override {
        dm.reset();
        core::presenter().showError = nullptr;
        folder.reset();
    }
    Rows q(const QString& sql) { return query(dm->db(), sql); }
    // Server files of this test only: those whose names start with its unique name.
    QStringList serverFiles() const { return QDir(srv.dataDir).entryList({name + u"*"_s}, QDir::Files); }

    testenv::Server srv;
    std::unique_ptr<testenv::ProgramFolder> folder;
    std::unique_ptr<TNKDm> dm;
    QString name, path;
    QStringList shown;
};

TEST_F(ServiceServer, BackupAndRestoreGoThroughTheEnginesServices) {
    // In server mode the copies are made by the engine's services.
    EXPECT_TRUE(service::ServerCopies(*dm));
    dm->ExecWrite(u"insert into S_KLIEN (NMR, KLIEN) values (7901, 'До копии')"_s);
    QDir().mkpath(folder->file(u"backup"_s));
    const QString copy = service::BackupFile(*dm, u"server-copy"_s);
    // A server copy gets the ".fbk" extension instead of the embedded ".fdb".
    ASSERT_TRUE(copy.endsWith(u".fbk"_s));
    service::CreateBackup(*dm, copy);
    EXPECT_TRUE(dm->connected);
    EXPECT_GT(QFileInfo(copy).size(), 0);
    EXPECT_EQ(service::ListBackups(*dm), QStringList{u"server-copy.fbk"_s});

    dm->ExecWrite(u"delete from S_KLIEN"_s);
    dm->ExecWrite(u"insert into S_KLIEN (NMR, KLIEN) values (7902, 'После копии')"_s);
    // A file that is not a copy is refused before the working database is touched.
    folder->writeFile(u"backup/garbage.fbk"_s, "not a backup");
    // The garbage file is refused with service::Failure. The working database keeps its current
    // row, and no extra file is left on the server.
    EXPECT_THROW(service::RestoreBackup(*dm, folder->file(u"backup/garbage.fbk"_s)), service::Failure);
    EXPECT_TRUE(dm->connected);
    EXPECT_EQ(q(u"select KLIEN from S_KLIEN"_s), (Rows{{u"После копии"_s}}));
    EXPECT_EQ(serverFiles(), QStringList{name + u".fdb"_s});

    // The real restore brings back the row saved in the copy. The former database is kept on the
    // server under a name starting with this test's name and a dash.
    const QString kept = service::RestoreBackup(*dm, copy);
    EXPECT_TRUE(dm->connected);
    EXPECT_EQ(q(u"select KLIEN from S_KLIEN"_s), (Rows{{u"До копии"_s}}));
    // The former database kept beside it on the server; the database the copy was checked in is gone.
    EXPECT_TRUE(kept.startsWith(srv.dataDir + u'/' + name + u'-') && kept.endsWith(u".fbk"_s))
        << kept.toStdString();
    // Sorted because QDir lists names in name order by default.
    QStringList expected{name + u".fdb"_s, QFileInfo(kept).fileName()};
    expected.sort();
    EXPECT_EQ(serverFiles(), expected);
}

// The archive of a server's database holds a copy of it that the archived program opens with its own engine:
// never the server's live database.
TEST_F(ServiceServer, ArchiveHoldsItsOwnCopyOfTheServersDatabase) {
    dm->ExecWrite(u"insert into S_KLIEN (NMR, KLIEN) values (7951, 'С сервера')"_s);
    QDir().mkpath(folder->file(u"archive"_s));
    service::CreateArchive(*dm, u"copy"_s);
    EXPECT_TRUE(dm->connected);
    core::IniFile ini;
    ASSERT_TRUE(ini.load(folder->file(u"archive/copy/vanor.ini"_s)));
    EXPECT_EQ(ini.value(u"db"_s, u"mode"_s), u"fbembed"_s);
    EXPECT_EQ(ini.value(u"db"_s, u"path"_s), u"\\data\\vanor.fdb"_s);
    fb::ConnectParams p = folder->embedded();
    p.path = folder->file(u"archive/copy/data/vanor.fdb"_s);
    fb::Connection c;
    c.attach(p);
    EXPECT_EQ(query(c, u"select KLIEN from S_KLIEN where NMR = 7951"_s), (Rows{{u"С сервера"_s}}));
    EXPECT_EQ(QDir(folder->file(u"archive/copy/data"_s)).entryList(QDir::Files), QStringList{u"vanor.fdb"_s});
}

TEST_F(ServiceServer, ServerSettingsAreWrittenAsTyped) {
    // CurrentSettings reflects server mode, as written in SetUp.
    service::ProgramSettings s = service::CurrentSettings(*dm);
    EXPECT_FALSE(s.embedded());
    s.server = u"localhost"_s;
    s.port = QString::number(srv.port);
    ASSERT_TRUE(service::ApplySettings(*dm, s));
    core::IniFile ini;
    ASSERT_TRUE(ini.load(folder->file(u"vanor.ini"_s)));
    // The server, port and path are written as typed, and no mode value is written in server mode.
    EXPECT_EQ(ini.value(u"db"_s, u"mode"_s), QString());
    EXPECT_EQ(ini.value(u"db"_s, u"server"_s), u"localhost"_s);
    EXPECT_EQ(ini.value(u"db"_s, u"port"_s), QString::number(srv.port));
    EXPECT_EQ(ini.value(u"db"_s, u"path"_s), path);
}

} // namespace

// Runs every test, then shuts the engine down after all fixtures have released their connections,
// and returns the tests' result.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    fb::shutdown();
    return rc;
}
