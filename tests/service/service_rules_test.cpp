// The rules of the service functions that need no database: names of copies from the settings' formats, how
// a chosen path is kept, which names and folders a copy may use.
#include "core/appenv.h"
#include "service/files.h"
#include "service/nameformat.h"
#include "service/settings.h"
#include "testenv.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(ServiceRules, NamesFollowTheFormatsOfTheSettings) {
    const QDateTime t(QDate(2023, 4, 21), QTime(14, 5, 9, 7));
    const struct {
        const char16_t* format;
        const char16_t* name;
    } cases[] = {
        {u"yyyymmddhh", u"2023042114"},               // the backup default
        {u"yyyymmdd", u"20230421"},                   // the archive default
        {u"YYYY-MM-DD", u"2023-04-21"},               // case does not matter
        {u"dd.mm.yy hh:mm:ss", u"21.04.23 14:05:09"}, // mm after an hour is the minutes
        {u"hhnn", u"1405"},
        {u"d.m.yyyy h", u"21.4.2023 14"},
        {u"yyyy'mm'dd", u"2023mm21"}, // quoted letters stand
        {u"", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(service::FormatDateTime(QString::fromUtf16(c.format), t), QString::fromUtf16(c.name))
            << QString::fromUtf16(c.format).toStdString();
}

TEST(ServiceRules, AChosenPathInsideTheProgramFolderIsKeptRelative) {
    core::setProgramDir(u"/opt/vanor"_s);
    EXPECT_EQ(service::StoredPath(u"/opt/vanor/data/other.fdb"_s), u"\\data\\other.fdb"_s);
    EXPECT_EQ(service::StoredPath(u"/opt/vanor/backup"_s), u"\\backup"_s);
    EXPECT_EQ(service::StoredPath(u"/opt/vanor/data/../sprav/x.fdb"_s), u"\\sprav\\x.fdb"_s);
    // Elsewhere, the folder itself, and a folder whose name only begins like the program's: the full path.
    EXPECT_EQ(service::StoredPath(u"/mnt/nas/vanor.fdb"_s), u"/mnt/nas/vanor.fdb"_s);
    EXPECT_EQ(service::StoredPath(u"/opt/vanor"_s), u"/opt/vanor"_s);
    EXPECT_EQ(service::StoredPath(u"/opt/vanor2/data/x.fdb"_s), u"/opt/vanor2/data/x.fdb"_s);
    // And back: a dialog starts where the kept value points.
    EXPECT_EQ(service::BrowseStart(u"\\data\\other.fdb"_s, true), u"/opt/vanor/data/other.fdb"_s);
    EXPECT_EQ(service::BrowseStart(u"\\\\nas\\backup"_s, false), u"\\\\nas\\backup"_s);
    core::setProgramDir({});
}

TEST(ServiceRules, NamesAndFoldersACopyMayUse) {
    for (const QString& ok : {u"vanor2023042114"_s, u"копия перед отчётом"_s, u"a.b"_s})
        EXPECT_TRUE(service::IsPlainName(ok)) << ok.toStdString();
    for (const QString& bad : {QString(), u" "_s, u"."_s, u".."_s, u"../x"_s, u"a/b"_s, u"a\\b"_s, u" x"_s})
        EXPECT_FALSE(service::IsPlainName(bad)) << bad.toStdString();
    EXPECT_TRUE(service::IsUsableDir(u"/home/user/backup"_s));
    EXPECT_TRUE(service::IsUsableDir(u"/bk"_s));
    for (const QString& bad : {u"/"_s, u"C:\\"_s, u"backup"_s, QString()})
        EXPECT_FALSE(service::IsUsableDir(bad)) << bad.toStdString();
}
