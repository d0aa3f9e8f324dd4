// The Firebird layer against a real embedded database made from the project's SQL.
#include "fb/charset.h"
#include "fb/connection.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Every test starts with both tables empty, children deleted first; the database is opened once
// per suite from fb_test_tables.sql.
class FbTest : public ::testing::Test, protected testenv::SuiteDatabase {
protected:
    static void SetUpTestSuite() { open(u"fb_test_tables.sql"_s); }
    static void TearDownTestSuite() { close(); }
    void SetUp() override { exec(u"delete from T_CHILD"_s); exec(u"delete from T_PARENT"_s); }

    // Runs one statement with named parameters in its own write transaction and commits it; c
    // picks another connection, by default the suite's. A throw skips the commit, and
    // BadTextIsRefusedWithNothingStored checks that nothing is stored then.
    static void exec(const QString& sql, const QList<std::pair<QString, fb::Value>>& params = {}, fb::Connection* c = nullptr)
    {
        fb::Transaction tr(c ? *c : *conn, fb::Transaction::Write);
        fb::Statement st(tr, sql);
        for (const auto& [n, v] : params)
            st.set(n, v);
        st.execute();
        tr.commit();
    }
    static int count(const QString& table)
    {
        // Reads through the connection's own read transaction rather than opening one.
        fb::Statement q(conn->readTransaction(), u"select count(*) from "_s + table);
        q.open();
        q.fetch();
        return int(q.value(0).toInt());
    }

};

TEST_F(FbTest, ValuesRoundTripExactly)
{
    const QDate date(2023, 4, 21);
    const QDateTime moment(QDate(2024, 2, 29), QTime(23, 59, 58, 123));
    // Edge values for each type: a 13-digit amount at scale 2, a negative 18-digit price at scale
    // 4, a leap-day moment with milliseconds, and text with non-ASCII characters and punctuation.
    exec(u"insert into T_PARENT (NMR, COD, NAME, SUMA, PRICE, DAT, MOMENT, NOTE) "
         u"values (:NMR, :COD, :NAME, :SUMA, :PRICE, :DAT, :MOMENT, :NOTE)"_s,
         {{u"NMR"_s, 1}, {u"COD"_s, u"001"_s}, {u"NAME"_s, u"Ёлка «№1»"_s},
          {u"SUMA"_s, fb::Scaled{9999999999999, 2}}, {u"PRICE"_s, fb::Scaled{-123456789012345678, 4}},
          {u"DAT"_s, date}, {u"MOMENT"_s, moment}, {u"NOTE"_s, u"Примечание; длинное"_s}});
    // fb::Value() binds null; NAME is left out to show the column default.
    exec(u"insert into T_PARENT (NMR, COD, DAT) values (:NMR, :COD, :DAT)"_s,
         {{u"NMR"_s, 2}, {u"COD"_s, u"002"_s}, {u"DAT"_s, fb::Value()}});

    fb::Statement q(conn->readTransaction(), u"select * from T_PARENT order by NMR"_s);
    q.open();
    ASSERT_TRUE(q.fetch());
    EXPECT_EQ(q.value(u"NAME"_s).toString(), u"Ёлка «№1»"_s);
    EXPECT_EQ(q.value(u"SUMA"_s).get<fb::Scaled>(), (fb::Scaled{9999999999999, 2}));
    // 9999999999999 at scale 2 prints as 99999999999.99.
    EXPECT_EQ(q.value(u"SUMA"_s).toString(), u"99999999999.99"_s);
    EXPECT_EQ(q.value(u"PRICE"_s).get<fb::Scaled>(), (fb::Scaled{-123456789012345678, 4}));
    EXPECT_EQ(q.value(u"DAT"_s).toDate(), date);
    EXPECT_EQ(q.value(u"MOMENT"_s).toDateTime(), moment);
    EXPECT_EQ(q.value(u"NOTE"_s).toString(), u"Примечание; длинное"_s);
    ASSERT_TRUE(q.fetch());
    EXPECT_TRUE(q.value(u"DAT"_s).isNull());
    EXPECT_EQ(q.value(u"NAME"_s).toString(), QString()); // text columns default to empty, never null
    EXPECT_FALSE(q.value(u"NAME"_s).isNull());
    EXPECT_FALSE(q.fetch());
}

TEST_F(FbTest, AmountsOfAnotherScaleAreRoundedHalfAwayFromZero)
{
    // SUMA keeps two decimals: 12.345 becomes 12.35 (1235), 12.344 becomes 12.34 (1234), 0.005
    // becomes 0.01 and -0.005 becomes -0.01, and 7 becomes 7.00 (700).
    struct Case {
        fb::Scaled in;
        qint64 stored; // kopecks
    } cases[] = {{{12345, 3}, 1235}, {{-12345, 3}, -1235}, {{12344, 3}, 1234}, {{5, 3}, 1}, {{-5, 3}, -1}, {{7, 0}, 700}};
    int nmr = 10;
    for (const auto& c : cases) {
        exec(u"insert into T_PARENT (NMR, COD, SUMA) values (:NMR, :COD, :SUMA)"_s,
             {{u"NMR"_s, nmr}, {u"COD"_s, QString::number(nmr)}, {u"SUMA"_s, c.in}});
        fb::Statement q(conn->readTransaction(), u"select SUMA from T_PARENT where NMR = :NMR"_s);
        // Set as "nmr" though the SQL says :NMR; names match regardless of case, as ":a" turning
        // into "A" in FbParams also shows.
        q.set(u"nmr"_s, nmr);
        q.open();
        ASSERT_TRUE(q.fetch());
        EXPECT_EQ(q.value(0).get<fb::Scaled>().value, c.stored) << c.in.value << "e-" << c.in.scale;
        ++nmr;
    }
}

TEST_F(FbTest, NamedParametersAndSelectableProcedure)
{
    for (int i = 1; i <= 3; ++i)
        exec(u"insert into T_PARENT (NMR, COD, NAME) values (:NMR, :COD, :COD)"_s,
             {{u"NMR"_s, i}, {u"COD"_s, QString(u"C"_s + QString::number(i))}});
    // T_PARENT_SEL returns all rows for an empty COD_ and only the matching one otherwise; the
    // same statement is reopened after its parameter changes.
    fb::Statement all(conn->readTransaction(), u"select * from T_PARENT_SEL(:COD_)"_s);
    all.set(u"COD_"_s, QString());
    all.open();
    int rows = 0;
    while (all.fetch())
        ++rows;
    EXPECT_EQ(rows, 3);
    all.set(u"COD_"_s, u"C2"_s);
    all.open();
    ASSERT_TRUE(all.fetch());
    EXPECT_EQ(all.value(u"NMR"_s).toInt(), 2);
    EXPECT_EQ(all.value(u"name"_s).toString(), u"C2"_s);
    EXPECT_FALSE(all.fetch());
    // A name the statement does not have throws instead of being ignored.
    EXPECT_THROW(all.set(u"NOPE"_s, 1), fb::Error);
}

TEST(FbParams, NamesAreFoundOutsideStringsAndComments)
{
    struct Case {
        QString sql, rewritten;
        QStringList names;
    } cases[] = {
        {u"select * from X where A = :a and B = :B_1"_s, u"select * from X where A = ? and B = ?"_s, {u"A"_s, u"B_1"_s}},
        {u"select ':no' from X where A = :A"_s, u"select ':no' from X where A = ?"_s, {u"A"_s}},
        {u"select \"x:y\" -- :c\nfrom X /* :d */ where A=:A"_s, u"select \"x:y\" -- :c\nfrom X /* :d */ where A=?"_s, {u"A"_s}},
        {u"select 'it''s :x' from X where A=:A or B=:A"_s, u"select 'it''s :x' from X where A=? or B=?"_s, {u"A"_s, u"A"_s}},
    };
    // Each :name outside quotes and comments becomes '?', its name is kept in upper case, and a
    // name used twice is listed twice, once per placeholder.
    for (const auto& c : cases) {
        QStringList names;
        EXPECT_EQ(fb::parseNamedParams(c.sql, &names), c.rewritten);
        EXPECT_EQ(names, c.names);
    }
}

TEST(FbScript, SetTermCommentsAndStrings)
{
    // A block comment right before SET TERM must not hide it.
    const QStringList parts = fb::splitScript(
        u"/* head; */ CREATE TABLE A (X VARCHAR(5) /* in; it */ DEFAULT ';');\n-- line; comment\n"
        u"/* before; the terminator */\nSET TERM ^ ;\n"
        u"CREATE PROCEDURE P AS BEGIN EXIT; END^\nSET TERM ; ^\nINSERT INTO A VALUES ('a;b');"_s);
    // Three statements: terminators inside strings and comments do not split, each part loses its
    // terminator and leading comments, and the SET TERM lines switch the terminator to ^ and back
    // without becoming parts.
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[0], u"CREATE TABLE A (X VARCHAR(5) /* in; it */ DEFAULT ';')"_s);
    EXPECT_EQ(parts[1], u"CREATE PROCEDURE P AS BEGIN EXIT; END"_s);
    EXPECT_EQ(parts[2], u"INSERT INTO A VALUES ('a;b')"_s);
}

TEST_F(FbTest, BadTextIsRefusedWithNothingStored)
{
    // Too long for VARCHAR(10), and a character that WIN1251 cannot hold.
    EXPECT_THROW(exec(u"insert into T_PARENT (NMR, COD, NAME) values (1, 'A', :N)"_s, {{u"N"_s, u"Одиннадцать"_s}}),
                 fb::Error);
    EXPECT_THROW(exec(u"insert into T_PARENT (NMR, COD, NAME) values (1, 'A', :N)"_s, {{u"N"_s, u"日本"_s}}),
                 fb::Error);
    // Neither failed insert left a row.
    EXPECT_EQ(count(u"T_PARENT"_s), 0);
    // € has a place in WIN1251, 日 does not.
    EXPECT_FALSE(fb::fitsWin1251(u"€ ok 日"_s));
    EXPECT_TRUE(fb::fitsWin1251(u"Счёт № 5 — «ок» €"_s));
}

TEST_F(FbTest, EngineErrorsKeepTheWholeStatusVector)
{
    // Parent 1 with code A, and a child that refers to it.
    exec(u"insert into T_PARENT (NMR, COD) values (1, 'A')"_s);
    exec(u"insert into T_CHILD (NMR, PARENT) values (2, 1)"_s);
    try {
        exec(u"insert into T_PARENT (NMR, COD) values (3, 'A')"_s);
        FAIL() << "duplicate accepted";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.hasCode(fb::code::uniqueKey));
        // The error keeps the constraint name from the engine's message, not just the code.
        EXPECT_TRUE(e.text().contains(u"UNQ$T_PARENT"_s)) << e.what();
    }
    try {
        exec(u"delete from T_PARENT where NMR = 1"_s);
        FAIL() << "referenced row deleted";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.hasCode(fb::code::foreignKey));
    }
    EXPECT_EQ(count(u"T_PARENT"_s), 1);
}

TEST_F(FbTest, WriteToARowLockedByAnotherConnectionFailsAtOnce)
{
    exec(u"insert into T_PARENT (NMR, COD) values (1, 'A')"_s);
    fb::Connection other;
    other.attach(folder->embedded());
    // The other connection updates row 1 and keeps its transaction open, so it holds the row.
    fb::Transaction holder(other, fb::Transaction::Write);
    fb::Statement lock(holder, u"update T_PARENT set NAME = 'held' where NMR = 1"_s);
    lock.execute();
    try {
        exec(u"update T_PARENT set NAME = 'mine' where NMR = 1"_s);
        FAIL() << "the locked row was written";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.isLockConflict()) << e.what();
        // Our update fails at once, without waiting, with both a lock conflict and the deadlock
        // code.
        EXPECT_TRUE(e.hasCode(fb::code::deadlock));
    }
    // Once the holder rolls back, the same update goes through.
    holder.rollback();
    exec(u"update T_PARENT set NAME = 'mine' where NMR = 1"_s);
}

TEST_F(FbTest, AttachToAMissingFileNamesTheIoError)
{
    fb::Connection c;
    try {
        c.attach(folder->embedded(u"data/missing.fdb"_s));
        FAIL();
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.hasCode(fb::code::ioError)) << e.what();
    }
    // The failed attach created no file.
    EXPECT_FALSE(QFileInfo::exists(folder->file(u"data/missing.fdb"_s)));
    EXPECT_THROW(c.create(folder->embedded()), fb::Error); // never over an existing file
}

} // namespace
