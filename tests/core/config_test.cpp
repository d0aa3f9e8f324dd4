// Reading vanor.ini and resolving the configured folders.
#include "core/inifile.h"
#include "core/nkdm.h"
#include "testenv.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// One row of the parameterised table: a gtest name, the text written as vanor.ini, and the mode,
// server, port and path the parsed config must then hold, all compared as strings.
struct ConfigCase {
    const char* name;
    const char16_t* ini;
    const char16_t* mode;
    const char16_t* server;
    const char16_t* port;
    const char16_t* path;
};

class ConfigTest : public ::testing::TestWithParam<ConfigCase> {};

// Each case gets its own program folder, and the ini is written before TNKDm is built and read, so
// ReadConfig finds that text.
TEST_P(ConfigTest, ReadsTheDbSection)
{
    testenv::ProgramFolder folder;
    const ConfigCase& c = GetParam();
    folder.writeIni(QString::fromUtf16(c.ini));
    TNKDm dm;
    EXPECT_TRUE(dm.ReadConfig());
    EXPECT_EQ(dm.mode, QString::fromUtf16(c.mode));
    EXPECT_EQ(dm.server, QString::fromUtf16(c.server));
    EXPECT_EQ(dm.port, QString::fromUtf16(c.port));
    EXPECT_EQ(dm.path, QString::fromUtf16(c.path));
}

// Section and key names match in any case, but the value FBEMBED in capitals leaves mode empty. A
// port after "/" or a blank in server is used unless a port key is given. A non-numeric or zero
// port falls back to 3050, and empty values take the defaults. Broken lines are skipped, and a
// path keeps its commas but loses its outer blanks. The last lambda names each instance after its
// name field.
INSTANTIATE_TEST_SUITE_P(
    Ini, ConfigTest,
    ::testing::Values(
        ConfigCase{"embedded_only", u"[db]\nmode=fbembed\n", u"fbembed", u"127.0.0.1", u"3050", u"\\data\\vanor.fdb"},
        ConfigCase{"mode_in_capitals_is_server", u"[DB]\nMODE=FBEMBED\n", u"", u"127.0.0.1", u"3050", u"\\data\\vanor.fdb"},
        ConfigCase{"server_with_port", u"[db]\nserver=db.local/3051\n", u"", u"db.local", u"3051", u"\\data\\vanor.fdb"},
        ConfigCase{"port_key_wins", u"[db]\nserver=db.local/3051\nport=3052\n", u"", u"db.local", u"3052", u"\\data\\vanor.fdb"},
        ConfigCase{"bad_port", u"[db]\nserver=db.local/abc\n", u"", u"db.local", u"3050", u"\\data\\vanor.fdb"},
        ConfigCase{"zero_port", u"[db]\nserver=db.local\nport=0\n", u"", u"db.local", u"3050", u"\\data\\vanor.fdb"},
        ConfigCase{"blank_separates", u"[db]\nserver=db.local 3055\n", u"", u"db.local", u"3055", u"\\data\\vanor.fdb"},
        ConfigCase{"empty_values_take_defaults", u"[db]\nserver=\npath=\nport=\n", u"", u"127.0.0.1", u"3050", u"\\data\\vanor.fdb"},
        ConfigCase{"garbage_lines", u"garbage\n[db\n=x\n[db]\nnonsense line\npath = D:\\base\\my,db.fdb \n; comment\n",
                   u"", u"127.0.0.1", u"3050", u"D:\\base\\my,db.fdb"}),
    [](const auto& info) { return std::string(info.param.name); });

// With no ini, ReadConfig returns false and every folder resolves under the program folder with
// its default name.
TEST(Config, MissingFileLeavesTheDefaults)
{
    testenv::ProgramFolder folder;
    TNKDm dm;
    EXPECT_FALSE(dm.ReadConfig());
    EXPECT_EQ(dm.DBPath(), folder.path() + u"/data/vanor.fdb"_s);
    EXPECT_EQ(dm.BackupDir(), folder.path() + u"/backup"_s);
    EXPECT_EQ(dm.ArchiveDir(), folder.path() + u"/archive"_s);
    EXPECT_EQ(dm.BufferDir(), folder.path() + u"/buffer"_s);
    EXPECT_EQ(dm.EOtchDir(), folder.path() + u"/e-otch"_s);
    EXPECT_EQ(dm.SpravDir(), folder.path() + u"/sprav"_s);
    EXPECT_EQ(dm.backupName, u"yyyymmddhh"_s);
    EXPECT_EQ(dm.archiveName, u"yyyymmdd"_s);
    EXPECT_EQ(dm.user, u"SYSDBA"_s);
}

// A directory written with a double backslash, a drive letter or a leading slash is kept as
// written. One with a single leading backslash is joined under the program folder with slashes, as
// "\arch\old" becomes "/arch/old".
TEST(Config, DirectoriesFollowThePathRules)
{
    testenv::ProgramFolder folder;
    folder.writeIni(u"[backup]\ndir=\\\\nas\\backup\n[archive]\ndir=\\arch\\old\n[buffer]\ndir=D:\\b\n"
                    u"[e-otch]\ndir=/srv/e-otch\n[db]\npath=\\\\srv\\base.fdb\n"_s);
    TNKDm dm;
    dm.ReadConfig();
    EXPECT_EQ(dm.BackupDir(), u"\\\\nas\\backup"_s);
    EXPECT_EQ(dm.ArchiveDir(), folder.path() + u"/arch/old"_s);
    EXPECT_EQ(dm.BufferDir(), u"D:\\b"_s);
    EXPECT_EQ(dm.EOtchDir(), u"/srv/e-otch"_s);
    // The database path has no exception for a double backslash: it stays inside the program folder.
    EXPECT_EQ(dm.DBPath(), folder.path() + u"/srv/base.fdb"_s);
}

TEST(Config, LocalServerIsExact)
{
    // One TNKDm is reused: mode and server are set on it directly, and no config is read.
    TNKDm dm;
    struct {
        const char16_t* mode;
        const char16_t* server;
        bool local;
    } cases[] = {{u"fbembed", u"db.local", true}, {u"", u"127.0.0.1", true}, {u"", u"localhost", true},
                 {u"", u"LOCALHOST", false}, {u"", u"db.local", false}};
    for (const auto& c : cases) {
        dm.mode = QString::fromUtf16(c.mode);
        dm.server = QString::fromUtf16(c.server);
        EXPECT_EQ(dm.IsLocalServer(), c.local) << dm.server.toStdString();
    }
}

TEST(Config, IniValuesAreKeptAsWritten)
{
    core::IniFile ini;
    // Sections "[Sec]" and "[sec]" merge, since lookup ignores case, which gives the size of 2.
    // Values keep backslashes, commas, semicolons and quotes, with only the outer blanks trimmed.
    // An absent section comes back empty.
    ini.loadText(u"[Sec]\nKey = a\\b,c;d \"q\"\n[sec]\nother=1\n"_s);
    EXPECT_EQ(ini.value(u"SEC"_s, u"key"_s), u"a\\b,c;d \"q\""_s);
    EXPECT_EQ(ini.value(u"sec"_s, u"OTHER"_s), u"1"_s);
    EXPECT_EQ(ini.section(u"sec"_s).size(), 2);
    EXPECT_TRUE(ini.section(u"none"_s).isEmpty());
}

} // namespace
