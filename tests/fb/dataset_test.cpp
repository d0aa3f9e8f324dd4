// The data set against a real embedded database: reading, editing, locking and deleting rows.
#include "core/clearfields.h"
#include "fb/connection.h"
#include "fb/dataset.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "testenv.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each test starts from the same rows: parents 1 to 3 with codes C1 to C3, names "Имя 1" to "Имя
// 3" and sums 1.50 to 3.50, plus child 100 referring to parent 2. The database itself is opened
// once per suite.
class DataSetTest : public ::testing::Test, protected testenv::SuiteDatabase {
protected:
    static void SetUpTestSuite() { open(u"fb_test_tables.sql"_s); }
    static void TearDownTestSuite() { close(); }
    void SetUp() override
    {
        // Children go first, since T_CHILD rows refer to T_PARENT and a referenced parent cannot
        // be deleted.
        exec(u"delete from T_CHILD"_s);
        exec(u"delete from T_PARENT"_s);
        // For i = 2 this inserts (2, 'C2', 'Имя 2', 2.50).
        for (int i = 1; i <= 3; ++i)
            exec(u"insert into T_PARENT (NMR, COD, NAME, SUMA) values ("_s + QString::number(i) + u", 'C"_s +
                 QString::number(i) + u"', 'Имя "_s + QString::number(i) + u"', "_s + QString::number(i) + u".50)"_s);
        exec(u"insert into T_CHILD (NMR, PARENT) values (100, 2)"_s);
        // A fresh write transaction and data set for each test; the data set is given the
        // transaction, so it is built second.
        write = std::make_unique<fb::Transaction>(*conn, fb::Transaction::Write);
        ds = std::make_unique<fb::DataSet>(*conn, *write);
        ds->selectSql = u"select * from T_PARENT_SEL(:COD_)"_s;
        ds->refreshSql = u"select * from T_PARENT_REF(:NMR_)"_s;
        ds->insertSql = u"insert into T_PARENT (NMR, COD, NAME, SUMA) values (:NMR, :COD, :NAME, :SUMA)"_s;
        ds->updateSql = u"update T_PARENT set COD = :COD, NAME = :NAME, SUMA = :SUMA where (NMR = :NMR)"_s;
        ds->deleteSql = u"delete from T_PARENT where (NMR = :NMR)"_s;
        // An update that changes nothing but writes the current row, which the row-lock test shows
        // keeps other connections from editing it while ds is in Edit.
        ds->lockSql = u"update T_PARENT set NMR = NMR where (NMR = :NMR)"_s;
        // An empty COD_ selects every row; OpensLocatesAndComputesFields later narrows it to one
        // code.
        ds->setParam(u"COD_"_s, QString());
    }
    void TearDown() override
    {
        // The data set goes before the transaction it was built on.
        ds.reset();
        write.reset();
    }
    // Commits in its own transaction, so the data set meets these rows as changes made by someone
    // else.
    static void exec(const QString& sql)
    {
        fb::Transaction tr(*conn, fb::Transaction::Write);
        fb::Statement st(tr, sql);
        st.execute();
        tr.commit();
    }
    static QString stored(int nmr)
    {
        fb::Transaction tr(*conn, fb::Transaction::Read);
        fb::Statement q(tr, u"select NAME from T_PARENT where NMR = :N"_s);
        q.set(u"N"_s, nmr);
        q.open();
        return q.fetch() ? q.value(0).toString() : u"<none>"_s;
    }

    std::unique_ptr<fb::Transaction> write;
    std::unique_ptr<fb::DataSet> ds;
};

TEST_F(DataSetTest, OpensLocatesAndComputesFields)
{
    // LABEL_G is a calculated field of size 30; BAD, added with 42, ends up as no field, as
    // fieldIndex shows.
    ds->AddField(u"LABEL_G"_s, 1, 30);
    ds->AddField(u"BAD"_s, 42);
    // Fills calculated fields row by row from real ones: the row with COD C3 gets "C3 · ₽".
    ds->onCalcFields = [](fb::DataSet& d, int row) {
        d.setCalc(row, u"LABEL_G"_s, QString(d.value(row, u"COD"_s).toString() + u" · ₽"_s));
    };
    ds->open();
    ASSERT_EQ(ds->rowCount(), 3);
    EXPECT_EQ(ds->fieldIndex(u"BAD"_s), -1);
    EXPECT_EQ(ds->position(), 0);
    // locate moves to the matching row; a failed locate leaves the position where it was.
    EXPECT_TRUE(ds->locate(u"COD"_s, u"C3"_s));
    EXPECT_EQ(ds->position(), 2);
    EXPECT_EQ(ds->value(u"NAME"_s).toString(), u"Имя 3"_s);
    // 3.50 comes back as 350 at scale 2.
    EXPECT_EQ(ds->value(u"SUMA"_s).get<fb::Scaled>(), (fb::Scaled{350, 2}));
    EXPECT_EQ(ds->value(u"LABEL_G"_s).toString(), u"C3 · ₽"_s);
    EXPECT_FALSE(ds->locate(u"COD"_s, u"nope"_s));
    EXPECT_EQ(ds->position(), 2);

    ds->setParam(u"COD_"_s, u"C2"_s);
    ds->open();
    EXPECT_EQ(ds->rowCount(), 1);
}

TEST_F(DataSetTest, InsertPostCancel)
{
    ds->open();
    ds->insert();
    // ClearFields leaves text empty but not null and amounts at zero, so only the fields set below
    // need values.
    core::ClearFields(*ds);
    EXPECT_EQ(ds->value(u"NAME"_s).toString(), QString());
    EXPECT_FALSE(ds->value(u"NAME"_s).isNull());
    EXPECT_EQ(ds->value(u"SUMA"_s).get<fb::Scaled>().value, 0);
    ds->setValue(u"NMR"_s, 10);
    ds->setValue(u"COD"_s, u"NEW"_s);
    ds->setValue(u"NAME"_s, u"Новый"_s);
    ds->post();
    EXPECT_EQ(ds->state(), fb::DataSet::Browse);
    EXPECT_EQ(ds->rowCount(), 4);
    EXPECT_EQ(ds->value(u"NMR"_s).toInt(), 10);
    EXPECT_EQ(stored(10), u"Новый"_s);

    ds->insert();
    ds->setValue(u"NMR"_s, 11);
    // Cancelling an insert drops the new row without writing it.
    ds->cancel();
    EXPECT_EQ(ds->rowCount(), 4);
    EXPECT_EQ(stored(11), u"<none>"_s);

    ds->locate(u"NMR"_s, 1);
    ds->setValue(u"NAME"_s, u"Изменено"_s); // editing a field starts the edit
    EXPECT_EQ(ds->state(), fb::DataSet::Edit);
    ds->cancel();
    EXPECT_EQ(ds->value(u"NAME"_s).toString(), u"Имя 1"_s);
    EXPECT_EQ(stored(1), u"Имя 1"_s);
    ds->setValue(u"NAME"_s, u"Изменено"_s);
    ds->post();
    EXPECT_EQ(stored(1), u"Изменено"_s);
}

TEST_F(DataSetTest, FailedPostKeepsTheEditAndNothingHalfWritten)
{
    ds->open();
    ds->insert();
    core::ClearFields(*ds);
    ds->setValue(u"NMR"_s, 20);
    ds->setValue(u"COD"_s, u"C1"_s); // a duplicate code
    // The failed post keeps the Insert state and the values set so far, so changing one field and
    // posting again works.
    EXPECT_THROW(ds->post(), fb::Error);
    EXPECT_EQ(ds->state(), fb::DataSet::Insert);
    ds->setValue(u"COD"_s, u"C9"_s);
    ds->post();
    // NAME was cleared to an empty string, not left null.
    EXPECT_EQ(stored(20), QString());

    ds->locate(u"NMR"_s, 2);
    // Longer than the NAME column holds, so the update fails and the row stays in Edit.
    ds->setValue(u"NAME"_s, u"Слишком длинное имя"_s);
    EXPECT_THROW(ds->post(), fb::Error);
    EXPECT_EQ(ds->state(), fb::DataSet::Edit);
    ds->cancel();
    EXPECT_EQ(stored(2), u"Имя 2"_s);
}

TEST_F(DataSetTest, RefreshesOneRowAndAll)
{
    ds->open();
    ds->locate(u"NMR"_s, 2);
    exec(u"update T_PARENT set NAME = 'Извне' where NMR = 2"_s);
    exec(u"insert into T_PARENT (NMR, COD) values (5, 'C5')"_s);
    // refreshRow rereads only the current row: the changed name shows, the new row 5 does not.
    ds->refreshRow();
    EXPECT_EQ(ds->value(u"NAME"_s).toString(), u"Извне"_s);
    EXPECT_EQ(ds->rowCount(), 3);
    // refresh reruns the select and picks up row 5.
    ds->refresh();
    EXPECT_EQ(ds->rowCount(), 4);
    EXPECT_EQ(ds->value(u"NMR"_s).toInt(), 2); // the position is kept by key
    exec(u"delete from T_PARENT where NMR = 5"_s);
    ds->locate(u"NMR"_s, 5);
    ds->refreshRow(); // a row gone from the database leaves the list
    EXPECT_EQ(ds->rowCount(), 3);
}

TEST_F(DataSetTest, DeleteRefusedForAReferencedRow)
{
    ds->open();
    ds->locate(u"NMR"_s, 2);
    // Child row 100 refers to parent 2, so the delete fails with a foreign key error and leaves
    // the list and position as they were.
    try {
        ds->deleteRow();
        FAIL() << "referenced row deleted";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.hasCode(fb::code::foreignKey));
    }
    EXPECT_EQ(ds->rowCount(), 3);
    EXPECT_EQ(ds->value(u"NMR"_s).toInt(), 2);
    ds->locate(u"NMR"_s, 3);
    ds->deleteRow();
    EXPECT_EQ(ds->rowCount(), 2);
    EXPECT_EQ(stored(3), u"<none>"_s);
}

TEST_F(DataSetTest, ARowBeingEditedIsLockedForOthers)
{
    ds->open();
    ds->locate(u"NMR"_s, 1);
    // edit runs lockSql, so row 1 is now written in ds's transaction.
    ds->edit();

    // A second connection to the same embedded file, with its own transaction and a data set using
    // the same SQL.
    fb::Connection other;
    other.attach(folder->embedded());
    fb::Transaction otherWrite(other, fb::Transaction::Write);
    fb::DataSet theirs(other, otherWrite);
    theirs.selectSql = ds->selectSql;
    theirs.lockSql = ds->lockSql;
    theirs.updateSql = ds->updateSql;
    theirs.setParam(u"COD_"_s, QString());
    theirs.open();
    theirs.locate(u"NMR"_s, 1);
    try {
        theirs.edit();
        FAIL() << "a locked row was opened for editing";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.isLockConflict()) << e.what();
    }
    // A refused edit leaves the other data set browsing.
    EXPECT_EQ(theirs.state(), fb::DataSet::Browse);

    ds->setValue(u"NAME"_s, u"Моё"_s);
    ds->post();
    theirs.locate(u"NMR"_s, 1);
    theirs.edit(); // free again once posted
    theirs.cancel();
    EXPECT_EQ(stored(1), u"Моё"_s);
}

} // namespace
