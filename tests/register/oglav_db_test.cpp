// The register against a real database made from the project's SQL: what each mode of OGLAV_SEL lists, the
// integrity the database keeps (exchanged numbers, deletions, next invoice numbers for concurrent users,
// counterparties and kinds of operation in use) and the register data module with its display columns.
#include "core/clearfields.h"
#include "core/dbcreate.h"
#include "core/nkdm.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "programdb.h"
#include "register/oglav_columns.h"
#include "register/oglav_dm.h"
#include "register/oglav_numbers.h"
#include "testenv.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <barrier>
#include <thread>

using namespace Qt::Literals::StringLiterals;

namespace {

const auto* const database =
    ::testing::AddGlobalTestEnvironment(new testenv::ProgramDatabase({u"register_every_code.sql"_s}));
testenv::ProgramFolder*& folder = testenv::ProgramDatabase::folder;
TNKDm*& nk = testenv::ProgramDatabase::nk;

using Params = QList<std::pair<QString, fb::Value>>;

QList<QList<fb::Value>> rows(fb::Connection& c, const QString& sql, const Params& params = {}) {
    fb::Transaction tr(c, fb::Transaction::Read);
    fb::Statement q(tr, sql);
    for (const auto& [n, v] : params)
        q.set(n, v);
    q.open();
    QList<QList<fb::Value>> out;
    while (q.fetch()) {
        QList<fb::Value> row;
        for (int i = 0; i < q.columnCount(); ++i)
            row.append(q.value(i));
        out.append(row);
    }
    return out;
}

QList<qint64> keys(const QString& sql, const Params& params = {}) {
    QList<qint64> out;
    for (const auto& r : rows(nk->db(), sql, params))
        out.append(r.first().toInt());
    return out;
}

QList<qint64> selection(const QString& oper, const QDate& dt1, const QDate& dt2, const fb::Value& klien = {},
                        const fb::Value& sts = {}, const fb::Value& ndl = {}) {
    return keys(
        u"select NMR from OGLAV_SEL(:O, :D1, :D2, :K, :S, :N, 0)"_s,
        {{u"O"_s, oper}, {u"D1"_s, dt1}, {u"D2"_s, dt2}, {u"K"_s, klien}, {u"S"_s, sts}, {u"N"_s, ndl}});
}

const QDate q1(2025, 1, 1), q1end(2025, 3, 31);

TEST(OglavSelection, EveryModeOfTheQuarter) {
    // Entries one day outside each bound, journal entries without a book date or with nothing on the book's
    // side, and the rows of the sheets are left out; sheet rows never reach a book.
    const std::pair<QString, QList<qint64>> cases[] = {
        {u"fr"_s, {9004, 9001, 9002, 9003}},
        {u"fp"_s, {9007, 9010, 9008, 9009}},
        {u"kr"_s, {9001, 9011, 9002, 9008, 9012}},
        {u"kp"_s, {9004, 9002, 9015, 9016, 9007, 9008}},
        {u"dr"_s, {9020}},
        {u"dp"_s, {9030}},
        {u"xx"_s, {}},
    };
    for (const auto& [mode, expected] : cases)
        EXPECT_EQ(selection(mode, q1, q1end), expected) << mode.toStdString();
}

TEST(OglavSelection, RowsOfASheetOpenBoundsAndFilters) {
    EXPECT_EQ(selection(u"dr"_s, {}, {}, {}, {}, 9020), (QList<qint64>{9022, 9021}));
    EXPECT_EQ(selection(u"dp"_s, {}, {}, {}, {}, 9030), (QList<qint64>{9032, 9031}));
    EXPECT_EQ(selection(u"dp"_s, QDate(2025, 1, 20), {}, {}, {}, 9030), (QList<qint64>{9031}));
    // Open bounds list the entries without the mode's date first, still without journal entries that have
    // no book date.
    EXPECT_EQ(selection(u"kr"_s, {}, {}),
              (QList<qint64>{9017, 9005, 9014, 9001, 9011, 9002, 9008, 9012, 9006, 9013}));
    EXPECT_EQ(selection(u"dr"_s, {}, q1end), (QList<qint64>{9024, 9020}));
    EXPECT_EQ(selection(u"fr"_s, QDate(2025, 4, 1), {}), (QList<qint64>{9006}));
    EXPECT_EQ(selection(u"kp"_s, q1, q1end, u"Бета"_s), (QList<qint64>{9007}));
    EXPECT_EQ(selection(u"kr"_s, q1, q1end, {}, 1), (QList<qint64>{9001, 9012}));
    EXPECT_EQ(selection(u"kr"_s, q1, q1end, {}, 0), (QList<qint64>{9011, 9002, 9008}));
}

TEST(OglavSelection, CounterpartyAndCountryInEveryModeAndTheRefreshRow) {
    const QString sel = u"select * from OGLAV_SEL(:O, '2025-01-01', '2025-03-31', null, null, null, :K)"_s;
    for (const QString& mode : {u"fr"_s, u"kr"_s}) {
        for (int knam : {0, 1}) {
            QList<fb::Value> r;
            for (const auto& row : rows(nk->db(), sel, {{u"O"_s, mode}, {u"K"_s, knam}}))
                if (row[0].toInt() == 9001)
                    r = row;
            ASSERT_EQ(r.size(), oglav::ResultColumns().size());
            const qsizetype klic = oglav::ResultColumns().indexOf(u"KLIC"_s);
            EXPECT_EQ(r[klic].toString(), u"ul"_s);
            EXPECT_EQ(r[klic + 1].toString(), u"7701000001"_s);
            EXPECT_EQ(r[klic + 2].toString(), u"770101001"_s);
            EXPECT_EQ(r[klic + 3].toString(), u"ООО «Альфа»"_s);
            EXPECT_EQ(r[klic + 4].toString(), u"643"_s);
        }
    }
    // A counterparty without a full name is named by its short name.
    const auto beta = rows(nk->db(), u"select KNAM, KLIC, LCOD from OGLAV_REF(9007)"_s);
    ASSERT_EQ(beta.size(), 1);
    EXPECT_EQ(beta[0][0].toString(), u"Бета"_s);
    EXPECT_EQ(beta[0][1].toString(), u"ip"_s);
    EXPECT_EQ(beta[0][2].toString(), QString());

    // The refresh procedure returns the very row of the list, column by column.
    const auto listed = rows(nk->db(), u"select * from OGLAV_SEL('kp', null, null, null, null, null, 0)"_s);
    const auto one = rows(nk->db(), u"select * from OGLAV_REF(9002)"_s);
    ASSERT_EQ(one.size(), 1);
    bool found = false;
    for (const auto& r : listed)
        if (r[0].toInt() == 9002) {
            EXPECT_EQ(r, one[0]);
            found = true;
        }
    EXPECT_TRUE(found);
    EXPECT_TRUE(rows(nk->db(), u"select * from OGLAV_REF(1)"_s).isEmpty());
}

// Entries made by a test in 2030, removed again afterwards.
class OglavIntegrity : public ::testing::Test {
protected:
    void TearDown() override { nk->ExecWrite(u"delete from OGLAV where NMR >= 9500 and NMR < 9900"_s); }
    static void add(int nmr, const QString& oper, const fb::Value& ndl = {}, const QString& dokF = {}) {
        nk->ExecWrite(u"insert into OGLAV (NMR, NDL, OPER, DOK_F, DAT_F, DAT_G, DAT_R, PRM) "
                      u"values (:N, :D, :O, :F, '2030-05-05', '2030-05-05', '2030-05-05', :P)"_s,
                      {{u"N"_s, nmr},
                       {u"D"_s, ndl},
                       {u"O"_s, oper},
                       {u"F"_s, dokF},
                       {u"P"_s, QString(u"запись "_s + QString::number(nmr))}});
    }
    static void line(int nmr, int ntv) {
        nk->ExecWrite(u"insert into DOKUM (NMR, NTV, TOVAR, NDS) values (:N, :T, :G, '22')"_s,
                      {{u"N"_s, nmr}, {u"T"_s, ntv}, {u"G"_s, QString(u"товар "_s + QString::number(ntv))}});
    }
    // Each entry's note (which entry it was made as) by its current number.
    static QList<std::pair<qint64, QString>> notes() {
        QList<std::pair<qint64, QString>> out;
        for (const auto& r :
             rows(nk->db(), u"select NMR, PRM from OGLAV where NMR >= 9500 and NMR < 9900 order by NMR"_s))
            out.append({r[0].toInt(), r[1].toString()});
        return out;
    }
    static QList<std::pair<qint64, qint64>> lines() {
        QList<std::pair<qint64, qint64>> out;
        for (const auto& r : rows(nk->db(), u"select NMR, NTV from DOKUM where NTV >= 9500 order by NTV"_s))
            out.append({r[0].toInt(), r[1].toInt()});
        return out;
    }
    static QList<std::pair<qint64, qint64>> sheetRows() {
        QList<std::pair<qint64, qint64>> out;
        for (const auto& r :
             rows(nk->db(), u"select NMR, NDL from OGLAV where NDL >= 9500 and NDL < 9900 order by PRM"_s))
            out.append({r[0].toInt(), r[1].toInt()});
        return out;
    }
};

TEST_F(OglavIntegrity, ExchangedNumbersCarryLinesAndSheetRows) {
    add(9501, u"Rf"_s);
    line(9501, 9601);
    line(9501, 9602);
    add(9502, u"Rk"_s);
    line(9502, 9603);
    add(9510, u"dr"_s);
    add(9511, u"ra"_s, 9510);
    add(9512, u"rb"_s, 9510);
    add(9520, u"dr"_s);
    add(9521, u"rb"_s, 9520);
    line(9521, 9604);

    TOGLAV_dm dm(*nk);
    dm.ChangeNumbers(9501, 9502);
    dm.ChangeNumbers(9520, 9510);
    EXPECT_EQ(notes(), (QList<std::pair<qint64, QString>>{{9501, u"запись 9502"_s},
                                                          {9502, u"запись 9501"_s},
                                                          {9510, u"запись 9520"_s},
                                                          {9511, u"запись 9511"_s},
                                                          {9512, u"запись 9512"_s},
                                                          {9520, u"запись 9510"_s},
                                                          {9521, u"запись 9521"_s}}));
    EXPECT_EQ(lines(),
              (QList<std::pair<qint64, qint64>>{{9502, 9601}, {9502, 9602}, {9501, 9603}, {9521, 9604}}));
    EXPECT_EQ(sheetRows(), (QList<std::pair<qint64, qint64>>{{9511, 9520}, {9512, 9520}, {9521, 9510}}));

    // A header exchanged with one of its own rows: each keeps what belongs to it.
    dm.ChangeNumbers(9510, 9521);
    EXPECT_EQ(sheetRows(), (QList<std::pair<qint64, qint64>>{{9511, 9520}, {9512, 9520}, {9510, 9521}}));
    EXPECT_EQ(lines().last(), (std::pair<qint64, qint64>{9510, 9604}));

    // The list follows: moving a row down within its date exchanges its place with the next one.
    TOGLAV_dm::SetParams(dm.qOGLAV(), u"fr"_s, QDate(2030, 1, 1), QDate(2030, 12, 31));
    dm.qOGLAV().open();
    ASSERT_EQ(dm.qOGLAV().rowCount(), 2);
    EXPECT_EQ(dm.qOGLAV().value(0, u"PRM"_s).toString(), u"запись 9502"_s);
    dm.ChangeNumbers(9501, 9502);
    dm.qOGLAV().refresh();
    EXPECT_EQ(dm.qOGLAV().value(0, u"PRM"_s).toString(), u"запись 9501"_s);
    EXPECT_EQ(dm.qOGLAV().value(0, u"SKORR_G"_s).toString(), QString());
    EXPECT_EQ(dm.qOGLAV().value(1, u"SKORR_G"_s).toString(), u"  К"_s);
}

TEST_F(OglavIntegrity, AFailedExchangeChangesNothing) {
    add(9501, u"Rf"_s);
    line(9501, 9601);
    add(9502, u"Rf"_s);
    line(9502, 9602);
    const auto notesBefore = notes();
    const auto linesBefore = lines();
    TOGLAV_dm dm(*nk);
    {
        // Another user is editing a line of the second invoice.
        fb::Connection other;
        other.attach(folder->embedded());
        fb::Transaction tr(other, fb::Transaction::Write);
        fb::Statement lock(tr, u"update DOKUM set TOVAR = TOVAR where NTV = 9602"_s);
        lock.execute();
        EXPECT_THROW(dm.ChangeNumbers(9501, 9502), fb::Error);
        tr.rollback();
    }
    EXPECT_EQ(notes(), notesBefore);
    EXPECT_EQ(lines(), linesBefore);
    try {
        dm.ChangeNumbers(9501, 9599);
        ADD_FAILURE() << "an entry that does not exist was exchanged";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.text().contains(u"Запись реестра не найдена"_s)) << e.text().toStdString();
    }
    EXPECT_EQ(notes(), notesBefore);
    EXPECT_EQ(lines(), linesBefore);
}

TEST_F(OglavIntegrity, DeletingAnEntryDeletesItsLinesAndASheetItsRows) {
    add(9501, u"Rf"_s);
    line(9501, 9601);
    line(9501, 9602);
    add(9502, u"Rf"_s);
    line(9502, 9603);
    add(9510, u"dp"_s);
    add(9511, u"pa"_s, 9510);
    add(9512, u"pa"_s, 9510);
    add(9520, u"dp"_s);
    add(9521, u"pa"_s, 9520);

    TOGLAV_dm dm(*nk);
    TOGLAV_dm::SetParams(dm.qOGLAV(), u"fr"_s, QDate(2030, 1, 1), QDate(2030, 12, 31));
    dm.qOGLAV().open();
    ASSERT_TRUE(dm.qOGLAV().locate(u"NMR"_s, 9501));
    dm.qOGLAV().deleteRow();
    EXPECT_EQ(lines(), (QList<std::pair<qint64, qint64>>{{9502, 9603}}));

    // A sheet whose row another user is editing is not deleted, nor any of its rows.
    TOGLAV_dm::SetParams(dm.qOGLAV(), u"dp"_s, QDate(2030, 1, 1), QDate(2030, 12, 31));
    dm.qOGLAV().open();
    ASSERT_TRUE(dm.qOGLAV().locate(u"NMR"_s, 9510));
    {
        fb::Connection other;
        other.attach(folder->embedded());
        fb::Transaction tr(other, fb::Transaction::Write);
        fb::Statement lock(tr, u"update OGLAV set STS = STS where NMR = 9512"_s);
        lock.execute();
        EXPECT_THROW(dm.qOGLAV().deleteRow(), fb::Error);
        tr.rollback();
    }
    EXPECT_EQ(sheetRows(), (QList<std::pair<qint64, qint64>>{{9511, 9510}, {9512, 9510}, {9521, 9520}}));
    dm.qOGLAV().refresh();
    ASSERT_TRUE(dm.qOGLAV().locate(u"NMR"_s, 9510));
    dm.qOGLAV().deleteRow();
    EXPECT_EQ(sheetRows(), (QList<std::pair<qint64, qint64>>{{9521, 9520}}));
    EXPECT_EQ(notes().size(), 3); // 9502, 9520, 9521
}

TEST_F(OglavIntegrity, CounterpartiesAndKindsOfOperationInUse) {
    nk->ExecWrite(u"insert into S_KLIEN (NMR, KLIEN) values (9801, 'Гамма')"_s);
    nk->ExecWrite(u"insert into V_OPERA (NMR, OPERA, NAM) values (9802, '99', 'проверка')"_s);
    nk->ExecWrite(u"insert into OGLAV (NMR, OPER, KLIEN, OPERA) values (9501, 'pf', 'Гамма', '01;99')"_s);
    for (const QString& sql :
         {u"delete from S_KLIEN where NMR = 9801"_s, u"delete from V_OPERA where NMR = 9802"_s,
          u"update V_OPERA set OPERA = '98' where NMR = 9802"_s}) {
        try {
            nk->ExecWrite(sql);
            ADD_FAILURE() << sql.toStdString();
        } catch (const fb::Error& e) {
            EXPECT_TRUE(e.text().contains(u"используется в реестре"_s)) << e.text().toStdString();
        }
    }
    // Switching a code off is not a change of the code.
    nk->ExecWrite(u"update V_OPERA set STS = '#' where NMR = 9802"_s);
    // A new short name follows into the entries.
    nk->ExecWrite(u"update S_KLIEN set KLIEN = 'Гамма-2' where NMR = 9801"_s);
    EXPECT_EQ(rows(nk->db(), u"select KLIEN, KNAM from OGLAV_REF(9501)"_s).value(0),
              (QList<fb::Value>{u"Гамма-2"_s, u"Гамма-2"_s}));
    nk->ExecWrite(u"delete from OGLAV where NMR = 9501"_s);
    nk->ExecWrite(u"delete from V_OPERA where NMR = 9802"_s);
    nk->ExecWrite(u"delete from S_KLIEN where NMR = 9801"_s);
}

TEST(OglavDataModule, DisplayColumnsWritesAndTheRecordObject) {
    TOGLAV_dm dm(*nk);
    EXPECT_EQ(OGLAV_dm, &dm);
    fb::DataSet& q = dm.qOGLAV();
    TOGLAV_dm::SetParams(q, u"kr"_s, q1, q1end);
    q.open();
    ASSERT_EQ(q.rowCount(), 5);
    ASSERT_TRUE(q.locate(u"NMR"_s, 9012));
    EXPECT_EQ(q.value(u"STO_05_G"_s).toString(), u"100-00 "_s);
    EXPECT_EQ(q.value(u"NAL_07_G"_s).toString(), u"14-00 "_s);
    EXPECT_EQ(q.value(u"SUM_G"_s).toString(), u"319-00 "_s);
    EXPECT_EQ(q.value(u"KLIEN_G"_s).toString(), u" Бета"_s);
    EXPECT_EQ(q.value(u"DAT_R_G"_s).toString(), u"31.03.25"_s);
    ASSERT_TRUE(q.locate(u"NMR"_s, 9008)); // a received correction's decrease in the sales book
    EXPECT_EQ(q.value(u"STO_20_G"_s).toString(), u"20-00 "_s);
    EXPECT_EQ(q.value(u"SKORR_G"_s).toString(), u"  К"_s);

    // The record object copies every written column by name.
    const TOGLAV rec(q);
    EXPECT_EQ(rec.columns(), oglav::WrittenColumns());
    EXPECT_EQ(rec[u"DOK_F"_s].toString(), u"К-8"_s);
    EXPECT_TRUE(rec[u"DAT_I"_s].isNull());
    EXPECT_EQ(rec[u"STO_20_R"_s].toScaled(2).value, 2000);
    EXPECT_FALSE(rec.has(u"KNAM"_s));

    // The report data set shows the list with its display columns.
    const report::DataSetPtr frx = dm.frxOGLAV();
    EXPECT_EQ(frx->name(), u"frxOGLAV"_s);
    EXPECT_EQ(frx->rowCount(), 5);
    EXPECT_EQ(frx->value(4, frx->fieldIndex(u"sum_g"_s)).toText(), u"319-00 "_s);

    // A new entry shows nothing while it is inserted, then its columns; an amount above a hundred million
    // is shown whole.
    q.insert();
    core::ClearFields(q);
    const qint64 nmr = nk->NewNMR();
    q.setValue(u"NMR"_s, nmr);
    q.setValue(u"OPER"_s, u"rb"_s);
    q.setValue(u"DAT_R"_s, QDate(2025, 3, 31));
    q.setValue(u"STO_22_R"_s, fb::Scaled{1234567890123, 2});
    q.setValue(u"SUM_R"_s, fb::Scaled{1234567890123, 2});
    EXPECT_EQ(q.value(u"SUM_G"_s).toString(), QString());
    q.post();
    EXPECT_EQ(q.value(u"NMR"_s).toInt(), nmr);
    EXPECT_EQ(q.value(u"STO_22_G"_s).toString(), u"12345678901-23 "_s);
    EXPECT_EQ(q.value(u"STO_20_G"_s).toString(), QString());
    EXPECT_EQ(q.value(u"KNAM"_s).toString(), QString());
    q.edit();
    q.setValue(u"METKA"_s, u"a"_s);
    EXPECT_EQ(q.value(u"STO_20_G"_s).toString(), oglav::kDash);
    q.post();
    EXPECT_EQ(rows(nk->db(), u"select METKA, SUM_R from OGLAV where NMR = :N"_s, {{u"N"_s, nmr}}).value(0),
              (QList<fb::Value>{u"a"_s, fb::Scaled{1234567890123, 2}}));
    q.refresh();
    ASSERT_TRUE(q.locate(u"NMR"_s, nmr));
    EXPECT_EQ(q.value(u"STO_20_G"_s).toString(), oglav::kDash);
    q.deleteRow();

    // The rows of a sheet in the sheet's own mode.
    fb::DataSet& d = dm.qDOPLI();
    TOGLAV_dm::SetParams(d, u"dp"_s, {}, {}, {}, {}, 9030);
    d.open();
    ASSERT_EQ(d.rowCount(), 2);
    EXPECT_EQ(d.value(0, u"DOK_F_G"_s).toString(), u"02.12.24,          32"_s);
    EXPECT_EQ(d.value(0, u"STO_20_G"_s).toString(), u"20-00 "_s);
    EXPECT_EQ(d.value(0, u"SUM_G"_s).toString(), u"24-00 "_s);
    EXPECT_LT(d.fieldIndex(u"KLIEN_G"_s), 0);
}

// Next invoice numbers, in the embedded engine and on the test server.
enum class Where { Embedded, Server };

class OglavNumbers : public ::testing::TestWithParam<Where> {
protected:
    void SetUp() override {
        if (GetParam() == Where::Server) {
            const testenv::Server srv = testenv::server();
            if (!srv.available)
                GTEST_SKIP() << srv.skipReason.toStdString();
            if (server.path.isEmpty()) {
                server.embedded = false;
                server.host = u"127.0.0.1"_s;
                server.port = srv.port;
                server.path =
                    srv.dataDir + u"/numbers-"_s + QUuid::createUuid().toString(QUuid::Id128) + u".fdb"_s;
                server.password = u"kolbaxemp"_s;
                core::createDatabase(server);
            }
            m_params = server;
        } else {
            m_params = folder->embedded();
        }
        fb::Connection c;
        c.attach(m_params);
        c.runScript(u"DELETE FROM OGLAV_NUM;\nDELETE FROM OGLAV WHERE NMR BETWEEN 9700 AND 9799;\n"_s);
        c.runScript(
            u"INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F) VALUES (9701, 'Rf', '2027-01-10', '5');\n"
            u"INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F) VALUES (9702, 'rf', '2027-12-31', ' 12');\n"
            u"INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F) VALUES (9703, 'Rk', '2027-06-01', 'К-20');\n"
            u"INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F) VALUES (9704, 'pf', '2027-06-01', '99');\n"
            u"INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F) VALUES (9705, 'Rf', '2026-12-31', '50');\n"
            u"INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F) VALUES (9706, 'Rf', '2028-01-01', '70');\n"_s);
    }
    fb::ConnectParams m_params;
    static inline fb::ConnectParams server;
};

TEST_P(OglavNumbers, NextNumberOfTheYear) {
    fb::Connection a, b;
    a.attach(m_params);
    b.attach(m_params);
    const QDate d(2027, 3, 3);
    // Issued invoices and corrections of the year with plain numbers count; others do not.
    EXPECT_EQ(oglav::NextInvoiceNumber(a, d), u"13"_s);
    // Asking again for a new invoice gives the same number back: the first was never used.
    EXPECT_EQ(oglav::NextInvoiceNumber(a, d), u"13"_s);
    // Another user is given the next one while the first holds 13.
    EXPECT_EQ(oglav::NextInvoiceNumber(b, d), u"14"_s);
    EXPECT_EQ(oglav::NextInvoiceNumber(a, d), u"15"_s);
    // Once saved, a number counts as used.
    fb::Transaction tr(b, fb::Transaction::Write);
    fb::Statement(tr,
                  u"insert into OGLAV (NMR, OPER, DAT_F, DOK_F) values (9707, 'Rf', '2027-09-09', '15')"_s)
        .execute();
    tr.commit();
    EXPECT_EQ(oglav::NextInvoiceNumber(b, d), u"16"_s);
    // A number handed out more than twelve hours ago holds nothing back any longer.
    fb::Transaction old(b, fb::Transaction::Write);
    fb::Statement(old, u"update OGLAV_NUM set DT = DATEADD(-13 HOUR TO CURRENT_TIMESTAMP)"_s).execute();
    old.commit();
    EXPECT_EQ(oglav::NextInvoiceNumber(a, d), u"16"_s);
    // Other years count on their own; a null date is today.
    EXPECT_EQ(oglav::NextInvoiceNumber(a, QDate(2028, 5, 5)), u"71"_s);
    EXPECT_FALSE(oglav::NextInvoiceNumber(a, QDate()).isEmpty());
}

TEST_P(OglavNumbers, TwoUsersAskingAtTheSameMomentGetDifferentNumbers) {
    // Before the first commits.
    {
        fb::Connection a, b;
        a.attach(m_params);
        b.attach(m_params);
        fb::Transaction ta(a, fb::Transaction::Write);
        fb::Statement sa(ta, u"execute procedure OGLAV_NXT('2027-02-02')"_s);
        sa.execute();
        const QString first = sa.value(0).toString();
        const QString second = oglav::NextInvoiceNumber(b, QDate(2027, 2, 2));
        EXPECT_NE(first, second);
        ta.commit();
    }
    // Two threads, each with its own attachment, asking together round after round.
    constexpr int rounds = 25;
    std::barrier sync(2);
    QStringList got[2];
    QString failure[2];
    auto user = [&](int i) {
        try {
            fb::Connection c;
            c.attach(m_params);
            for (int r = 0; r < rounds; ++r) {
                sync.arrive_and_wait();
                got[i].append(oglav::NextInvoiceNumber(c, QDate(2027, 2, 2)));
                sync.arrive_and_wait();
            }
        } catch (const std::exception& e) {
            failure[i] = QString::fromUtf8(e.what());
            sync.arrive_and_drop(); // the other user goes on alone
        }
    };
    std::thread t0(user, 0), t1(user, 1);
    t0.join();
    t1.join();
    ASSERT_TRUE(failure[0].isEmpty() && failure[1].isEmpty())
        << failure[0].toStdString() << failure[1].toStdString();
    ASSERT_EQ(got[0].size(), rounds);
    ASSERT_EQ(got[1].size(), rounds);
    for (int r = 0; r < rounds; ++r)
        EXPECT_NE(got[0][r], got[1][r]) << "round " << r;
}

INSTANTIATE_TEST_SUITE_P(Register, OglavNumbers, ::testing::Values(Where::Embedded, Where::Server),
                         [](const auto& info) {
                             return info.param == Where::Embedded ? "Embedded" : "Server";
                         });

} // namespace
