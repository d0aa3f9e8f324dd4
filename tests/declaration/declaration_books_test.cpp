// What the declaration takes from the register, against a real database: section 2 from the tax agent's
// invoices of the period (old blocks replaced in one transaction, kept when the load fails part-way), and
// section 3 proposed from a quarter's books holding every kind of row the table names, each line checked
// against the sum of its rows worked out here from this test's own reading of the codes; and vanorctl
// declaration fill-3.
#include "core/dbrows.h"
#include "core/money.h"
#include "core/nkdm.h"
#include "declaration/a19nds_books.h"
#include "declaration/ta19nds_dm.h"
#include "fb/transaction.h"
#include "programdb.h"
#include "testenv.h"

#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using core::Money;

namespace {

// Registering the environment at static initialization lets gtest set it up before any test runs.
// folder and nk are references to the environment's static pointers, not copies, so they see the
// values its setup assigns later.
const auto* const database = ::testing::AddGlobalTestEnvironment(new testenv::ProgramDatabase());
testenv::ProgramFolder*& folder = testenv::ProgramDatabase::folder;
TNKDm*& nk = testenv::ProgramDatabase::nk;

// Each call opens its own read transaction on the shared connection. It therefore sees everything
// committed before the call, such as the scripts below that end in COMMIT.
QList<QStringList> rows(const QString& sql) {
    fb::Transaction tr(nk->db(), fb::Transaction::Read);
    return core::dbrows::rows(tr, sql, {});
}

// One row of a book as the fixture stores it: the kind of entry, its codes, its mark, its book date and the
// amounts of the book's side (kopecks).
struct Row {
    // The codes are kept as strings: opera may be empty or hold two codes, as in "01;02".
    QString oper, opera, metka;
    QDate datR;
    qint64 sto20 = 0, nal20 = 0, sto18 = 0, nal18 = 0, sto10 = 0, nal10 = 0, sum = 0;
    qint64 nal() const { return nal20 + nal18 + nal10; }
    // A stored sum overrides the computed total. The advance row {26, a} has sum 19998, so total()
    // is 19998 and nal() is 3333. A row without a sum totals its bases and taxes.
    qint64 total() const { return sum ? sum : sto20 + nal20 + sto18 + nal18 + sto10 + nal10; }
};

// side is "_R" or "_P". It selects the same eight amount columns of the sales or the purchase side
// of OGLAV.
void insertRow(qint64 nmr, const Row& r, const QString& side) {
    QString sql =
        u"INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, KLIEN, OPERA, METKA, STO_20_S, NAL_20_S, "
        u"STO_18_S, NAL_18_S, STO_10_S, NAL_10_S, NAL_S, SUM_S) VALUES (:NMR, :OPER, :DAT, :DOK, :DAT, "
        u"'Альфа', :OPERA, :METKA, :A, :B, :C, :D, :E, :F, :G, :H)"_s;
    // The first replace rewrites every suffix followed by a comma. The second rewrites SUM_S, the
    // only one followed by the closing parenthesis.
    sql.replace(u"_S,"_s, side + u","_s).replace(u"_S)"_s, side + u")"_s);
    // :DAT fills both DAT_F and DAT_R. Amounts are kopecks written with scale 2, so 100040 is
    // stored as 1000.40.
    nk->ExecWrite(sql, {{u"NMR"_s, nmr},
                        {u"OPER"_s, r.oper},
                        {u"DAT"_s, r.datR},
                        {u"DOK"_s, QString(u"Д-"_s + QString::number(nmr))},
                        {u"OPERA"_s, r.opera},
                        {u"METKA"_s, r.metka},
                        {u"A"_s, fb::Value(fb::Scaled{r.sto20, 2})},
                        {u"B"_s, fb::Value(fb::Scaled{r.nal20, 2})},
                        {u"C"_s, fb::Value(fb::Scaled{r.sto18, 2})},
                        {u"D"_s, fb::Value(fb::Scaled{r.nal18, 2})},
                        {u"E"_s, fb::Value(fb::Scaled{r.sto10, 2})},
                        {u"F"_s, fb::Value(fb::Scaled{r.nal10, 2})},
                        {u"G"_s, fb::Value(fb::Scaled{r.nal(), 2})},
                        {u"H"_s, fb::Value(fb::Scaled{r.total(), 2})}});
}

// june is the quarter's last day and also the upper bound used by inQuarter below.
const QDate april(2023, 4, 10), may(2023, 5, 15), june(2023, 6, 30);

// The sales book of the second quarter of 2023: every code the table names, an advance under a shipment's
// code, an annulment, a row with two codes, rows it leaves out, and rows just outside the quarter.
const QList<Row> kSales = {
    {u"rb"_s, u"01"_s, u""_s, april, 100040, 20008},
    {u"rb"_s, u"01"_s, u""_s, may, 10000, 2000, 0, 0, 50000, 5000},
    {u"rb"_s, u"10"_s, u""_s, may, 30000, 6000},
    {u"rb"_s, u"13"_s, u""_s, may, 0, 0, 10000, 1800},
    {u"rb"_s, u"15"_s, u""_s, may, 25025, 5005},
    {u"rb"_s, u"26"_s, u""_s, june, 40000, 8000},
    {u"rb"_s, u"26"_s, u"a"_s, june, 0, 3333, 0, 0, 0, 0, 19998},
    {u"rb"_s, u"27"_s, u""_s, june, 0, 0, 0, 0, 7000, 700},
    {u"rb"_s, u"14"_s, u""_s, april, 50000, 10000, 2000, 360, 10000, 1000},
    {u"rb"_s, u"02"_s, u"a"_s, april, 0, 16667, 0, 0, 0, 0, 100000},
    {u"rb"_s, u"28"_s, u"a"_s, may, 0, 0, 0, 0, 0, 909, 10000},
    {u"rb"_s, u"21"_s, u""_s, may, 5000, 1000},
    {u"rb"_s, u"29"_s, u""_s, june, 4000, 800, 1000, 180},
    {u"ra"_s, u"01"_s, u""_s, june, 10000, 2000},
    {u"rb"_s, u"01;02"_s, u""_s, june, 1000, 200},
    {u"rb"_s, u"06"_s, u""_s, may, 30000, 6000},
    {u"rb"_s, u"18"_s, u""_s, may, 1000, 200},
    {u"rb"_s, u""_s, u""_s, may, 500, 100},
    {u"rb"_s, u"01"_s, u""_s, QDate(2023, 3, 31), 99900, 19980},
    {u"rb"_s, u"01"_s, u""_s, QDate(2023, 7, 1), 88800, 17760},
};

// The purchase book of the same quarter.
const QList<Row> kPurchases = {
    {u"pb"_s, u"01"_s, u""_s, april, 100000, 20000},
    {u"pb"_s, u"13"_s, u""_s, april, 9000, 1800},
    {u"pb"_s, u"15"_s, u""_s, april, 2500, 500},
    {u"pb"_s, u"16"_s, u""_s, may, 1500, 300},
    {u"pb"_s, u"17"_s, u""_s, may, 2000, 400},
    {u"pb"_s, u"18"_s, u""_s, may, 750, 150},
    {u"pb"_s, u"23"_s, u""_s, may, 1000, 200},
    {u"pb"_s, u"27"_s, u""_s, june, 3500, 700},
    {u"pb"_s, u"02"_s, u"a"_s, june, 0, 5000, 0, 0, 0, 0, 30000},
    {u"pb"_s, u"28"_s, u"a"_s, june, 0, 0, 0, 0, 0, 600, 6600},
    {u"pb"_s, u"20"_s, u""_s, april, 150250, 30050},
    {u"pb"_s, u"19"_s, u""_s, april, 20000, 4000},
    {u"pb"_s, u"22"_s, u""_s, may, 0, 3333},
    {u"pb"_s, u"26"_s, u""_s, may, 0, 1200},
    {u"pb"_s, u"06"_s, u""_s, june, 30000, 6000},
    {u"pa"_s, u"01"_s, u""_s, june, 10000, 2000},
    {u"pb"_s, u"24"_s, u""_s, june, 5500, 1100},
    {u"pb"_s, u"01"_s, u""_s, QDate(2023, 7, 3), 7000, 1400},
};

// This test's own reading of the codes: which line each row adds to, and with what.
QMap<QString, qint64> expectedKopecks() {
    QMap<QString, qint64> k;
    // The bounds are inclusive. The rows dated 2023-03-31 and 2023-07-01 fall outside and add to
    // no line.
    const auto inQuarter = [](const Row& r) { return r.datR >= QDate(2023, 4, 1) && r.datR <= june; };
    for (const Row& r : kSales) {
        // Rows of kind "ra" are subtracted, so the June annulment takes 10000 off R030P010A.
        const int s = r.oper == u"ra"_s ? -1 : 1;
        // Only the first two characters count, so the row "01;02" is read as a shipment under 01.
        const QString code = r.opera.left(2);
        if (!inQuarter(r))
            continue;
        const bool shipment =
            QStringList{u"01"_s, u"10"_s, u"13"_s, u"15"_s, u"26"_s, u"27"_s}.contains(code);
        if ((shipment && r.metka == u"a"_s) || code == u"02"_s || code == u"28"_s) {
            k[u"R030P070A"_s] += s * r.total();
            k[u"R030P070B"_s] += s * r.nal();
        } else if (shipment) {
            k[u"R030P010A"_s] += s * r.sto20;
            k[u"R030P041A"_s] += s * r.sto18;
            k[u"R030P020A"_s] += s * r.sto10;
        } else if (code == u"14"_s) {
            k[u"R030P030A"_s] += s * (r.sto20 + r.nal20);
            k[u"R030P042A"_s] += s * (r.sto18 + r.nal18);
            k[u"R030P040A"_s] += s * (r.sto10 + r.nal10);
        } else if (code == u"21"_s) {
            k[u"R030P090B"_s] += s * r.nal();
        } else if (code == u"29"_s) {
            k[u"R030P105A"_s] += s * (r.sto20 + r.sto18 + r.sto10);
            k[u"R030P105B"_s] += s * r.nal();
        }
    }
    // This map is keyed by the whole code, not its first two characters. Code 24 has no entry, so
    // its purchase adds to no line.
    const QMap<QString, QString> deductions = {
        {u"01"_s, u"R030P120B"_s}, {u"13"_s, u"R030P120B"_s}, {u"15"_s, u"R030P120B"_s},
        {u"16"_s, u"R030P120B"_s}, {u"17"_s, u"R030P120B"_s}, {u"18"_s, u"R030P120B"_s},
        {u"23"_s, u"R030P120B"_s}, {u"27"_s, u"R030P120B"_s}, {u"02"_s, u"R030P130B"_s},
        {u"28"_s, u"R030P130B"_s}, {u"20"_s, u"R030P150B"_s}, {u"19"_s, u"R030P160B"_s},
        {u"22"_s, u"R030P170B"_s}, {u"26"_s, u"R030P170B"_s}, {u"06"_s, u"R030P180B"_s}};
    for (const Row& r : kPurchases)
        if (inQuarter(r) && deductions.contains(r.opera))
            k[deductions[r.opera]] += (r.oper == u"pa"_s ? -1 : 1) * r.nal();
    return k;
}

// Whole roubles, halves away from zero.
qint64 roubles(qint64 kopecks) {
    // Adding 50 before the integer division rounds up from half a rouble. 30050 gives 301, 149
    // gives 1, and -250 gives -3.
    return (kopecks < 0 ? -1 : 1) * ((std::abs(kopecks) + 50) / 100);
}

// Each test gets a fresh data module. All tests share the books written once for the whole suite.
class FromRegister : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Alongside Альфа, which every fixture row names, two further counterparties are created.
        // The section 2 test's invoices name them.
        nk->db().runScript(u"INSERT INTO S_KLIEN (NMR, KLIEN, LIC, NAMEP, INN) VALUES "
                           u"(8101, 'Альфа', 'ul', 'ООО Альфа', '7701000001'); "
                           u"INSERT INTO S_KLIEN (NMR, KLIEN, LIC, NAMEP, INN) VALUES "
                           u"(8102, 'Гамма', 'ul', 'Gamma GmbH', '9909000003'); "
                           u"INSERT INTO S_KLIEN (NMR, KLIEN, LIC, NAMEP, INN) VALUES "
                           u"(8103, 'Дельта', 'ul', 'Delta AG', '9909000004'); COMMIT;"_s);
        // Sales get NMR 9501 to 9520 and purchases 9521 to 9538. These stay clear of the 9801 to
        // 9804 used by the section 2 test.
        qint64 nmr = 9500;
        for (const Row& r : kSales)
            insertRow(++nmr, r, u"_R"_s);
        for (const Row& r : kPurchases)
            insertRow(++nmr, r, u"_P"_s);
    }
    void SetUp() override { dm = std::make_unique<TA19NDS_dm>(*nk); }
    void TearDown() override {
        // The module is destroyed before the delete runs. Removing every A19NDS row means each
        // test starts with no declarations.
        dm.reset();
        nk->db().runScript(u"DELETE FROM A19NDS; COMMIT;"_s);
    }
    qint64 newDeclaration(const QString& god, const QString& per) {
        dm->InsertNew(god, per, QDate(2023, 7, 20));
        dm->NewRowStep();
        // The number assigned by the insert is read before post. The caller uses it to find the
        // declaration again.
        const qint64 nmr = dm->qA19NDS().value(u"NMR"_s).toInt();
        dm->qA19NDS().post();
        return nmr;
    }
    std::unique_ptr<TA19NDS_dm> dm;
};

} // namespace

TEST_F(FromRegister, EachLineOfSection3IsTheSumOfItsRowsInWholeRoubles) {
    fb::Transaction tr(nk->db(), fb::Transaction::Read);
    // Rounding is checked per line, not per row. R030P010A sums to 196065 kopecks and is expected
    // as 1961 roubles. Rounding its rows one by one would give 1960.
    const decl::Section3Proposal p = decl::ProposeSection3(tr, u"22"_s, u"2023"_s);
    const QMap<QString, qint64> expected = expectedKopecks();
    // Only the columns the table fills are compared. A column missing from the map is expected as
    // zero.
    for (const QString& column : decl::Section3FilledColumns())
        EXPECT_EQ(p.columns.value(column).kopecks(), roubles(expected.value(column)) * 100)
            << column.toStdString();
    // Every line the table fills has a row in the fixture.
    for (const QString& column : decl::Section3FilledColumns())
        EXPECT_NE(expected.value(column), 0) << column.toStdString();
    // The tax agent's row, the restoration by a correction and the row without a code (sales), code 24
    // (purchases).
    EXPECT_EQ(p.leftOut, 4);
    // Sales come before purchases in this text, and the empty code is shown in words.
    EXPECT_EQ(decl::LeftOutCodesText(p), u"06, 18, без кода, 24"_s);
    // There are 18 sales in the quarter, less 3 left out, giving 15. There are 17 purchases, less
    // the one with code 24, giving 16.
    EXPECT_EQ(p.used, 15 + 16);
}

// No database is needed here: the comparison works on the given values and the proposal alone.
TEST_F(FromRegister, AProposalReplacesOnlyValuesThatDiffer) {
    decl::Section3Proposal p;
    p.columns.insert(u"R030P010A"_s, Money::fromRoubles(1000));
    p.columns.insert(u"R030P120B"_s, Money::fromRoubles(0));
    // A stored zero does not count as a value being replaced, and neither does an equal one.
    EXPECT_FALSE(decl::ProposalReplacesValues({{u"R030P010A"_s, fb::Value(fb::Scaled{0, 0})}}, p));
    EXPECT_FALSE(decl::ProposalReplacesValues({{u"R030P010A"_s, fb::Value(fb::Scaled{1000, 0})}}, p));
    EXPECT_TRUE(decl::ProposalReplacesValues({{u"R030P010A"_s, fb::Value(fb::Scaled{999, 0})}}, p));
    // A typed nonzero value counts as replaced even when the proposal for that column is zero.
    EXPECT_TRUE(decl::ProposalReplacesValues({{u"R030P120B"_s, fb::Value(fb::Scaled{5, 0})}}, p));
}

TEST_F(FromRegister, Section2IsMadeFromTheTaxAgentsInvoicesOfThePeriodInOneTransaction) {
    // Only 9801 and 9802 should become blocks. 9803 lacks NAGEN, and 9804 is dated after the
    // quarter.
    nk->db().runScript(
        u"INSERT INTO OGLAV (NMR, OPER, NAGEN, DAT_F, DOK_F, DAT_G, KLIEN, OPERA, STO_20_R, NAL_20_R, NAL_R, "
        u"SUM_R) "
        u"VALUES (9801, 'Rf', 'n', '2023-05-05', 'Н-1', '2023-05-05', 'Гамма', '06', 302.50, 60.50, 60.50, "
        u"363); "
        u"INSERT INTO OGLAV (NMR, OPER, NAGEN, METKA, DAT_F, DOK_F, DAT_G, KLIEN, OPERA, NAL_20_R, NAL_R, "
        u"SUM_R) "
        u"VALUES (9802, 'rf', 'n', 'a', '2023-06-01', 'Н-2', '2023-06-01', 'Дельта', '06', 16.49, 16.49, "
        u"98.94); "
        u"INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_G, KLIEN, OPERA, STO_20_R, NAL_20_R, NAL_R, SUM_R) "
        u"VALUES (9803, 'Rf', '2023-05-06', 'П-3', '2023-05-06', 'Альфа', '01', 100, 20, 20, 120); "
        u"INSERT INTO OGLAV (NMR, OPER, NAGEN, DAT_F, DOK_F, DAT_G, KLIEN, OPERA, STO_20_R, NAL_20_R, NAL_R, "
        u"SUM_R) "
        u"VALUES (9804, 'Rf', 'n', '2023-07-01', 'Н-4', '2023-07-01', 'Гамма', '06', 100, 20, 20, 120); COMMIT;"_s);
    const qint64 nmr = newDeclaration(u"2023"_s, u"22"_s);
    // This existing block shows whether old blocks survive a failed load and vanish after a
    // successful one.
    nk->ExecWrite(u"INSERT INTO A19NDSA (NMA, NMR, KLIEN, P080) VALUES (9901, :NMR, 'Альфа', 999)"_s,
                  {{u"NMR"_s, nmr}});
    const QString blocks = u"select KLIEN, P010, P070, P080, P090, P100 from A19NDSA where NMR = "_s +
                           QString::number(nmr) + u" order by KLIEN"_s;

    // A failure part-way (the second block refused) leaves the blocks as they were.
    nk->db().runScript(
        u"CREATE EXCEPTION E_TEST_REFUSED 'refused'; COMMIT; "
        u"SET TERM ^ ; CREATE TRIGGER A19NDSA_TEST_REFUSE FOR A19NDSA BEFORE INSERT AS BEGIN "
        u"IF (NEW.KLIEN = 'Дельта') THEN EXCEPTION E_TEST_REFUSED; END^ SET TERM ; ^ COMMIT;"_s);
    // The Дельта insert raises the exception. The load must then throw rather than report a
    // partial count.
    EXPECT_ANY_THROW(decl::LoadSection2(nk->db(), nmr));
    // Only the old Альфа block remains. The deletion of old blocks and the Гамма insert were
    // undone together.
    EXPECT_EQ(rows(blocks), (QList<QStringList>{{u"Альфа"_s, u""_s, u""_s, u"999"_s, u"0"_s, u"0"_s}}));
    // The trigger is dropped first because it depends on the exception.
    nk->db().runScript(u"DROP TRIGGER A19NDSA_TEST_REFUSE; COMMIT; DROP EXCEPTION E_TEST_REFUSED; COMMIT;"_s);

    // The tax of a shipment in line 080, of an advance in line 090, each in whole roubles.
    EXPECT_EQ(decl::LoadSection2(nk->db(), nmr), 2);
    EXPECT_EQ(rows(blocks), (QList<QStringList>{{u"Гамма"_s, u""_s, u""_s, u"61"_s, u"0"_s, u"0"_s},
                                                {u"Дельта"_s, u""_s, u""_s, u"0"_s, u"16"_s, u"0"_s}}));

    // A formed declaration keeps its blocks: the database refuses.
    dm->OpenDeclaration(nmr);
    // The test treats a false return from Form as the declaration having been formed.
    ASSERT_FALSE(dm->Form());
    try {
        decl::LoadSection2(nk->db(), nmr);
        ADD_FAILURE() << "a formed declaration was loaded";
    } catch (const std::exception& e) {
        // The refusal comes from the database, and RefusalMessage extracts its text.
        EXPECT_EQ(decl::RefusalMessage(e), u"Сформирован отчет"_s);
    }
    // The two blocks from the successful load remain after the refusal.
    EXPECT_EQ(rows(blocks).size(), 2);
    // STS is cleared on every declaration before TearDown deletes them. The agent's invoices are
    // removed so they do not reach later tests.
    nk->db().runScript(
        u"UPDATE A19NDS SET STS = ''; COMMIT; DELETE FROM OGLAV WHERE NMR BETWEEN 9801 AND 9804; "
        u"COMMIT;"_s);
}

// vanorctl declaration fill-3 on a database of its own: the books' sums stored, typed values kept without
// --replace.
TEST(DeclarationFill3Command, StoresTheProposalAndAsksBeforeReplacing) {
    // A separate database keeps this test's two book rows apart from the suite's fixture.
    const QString db = folder->createDatabase(u"data/fill3.fdb"_s);
    // vanorctl is looked for next to the test binary, resolved through /proc/self/exe.
    const QString tool = QFileInfo(u"/proc/self/exe"_s).canonicalPath() + u"/vanorctl"_s;
    // Every command gets --db appended, so all of them work on the new database.
    const auto ctl = [&](QStringList args) {
        args << u"--db"_s << db;
        return testenv::run(tool, args);
    };
    {
        fb::Connection c;
        c.attach(folder->embedded(u"data/fill3.fdb"_s));
        // One sale and one purchase in April 2023: a base of 1000.50 with tax 200.10, and a
        // deduction of 100.
        c.runScript(
            u"INSERT INTO S_KLIEN (NMR, KLIEN) VALUES (8101, 'Альфа'); "
            u"INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, KLIEN, OPERA, STO_20_R, NAL_20_R, NAL_R, "
            u"SUM_R) VALUES (1, 'rb', '2023-04-03', '1', '2023-04-03', 'Альфа', '01', 1000.50, 200.10, "
            u"200.10, 1200.60); "
            u"INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, KLIEN, OPERA, STO_20_P, NAL_20_P, NAL_P, "
            u"SUM_P) VALUES (2, 'pb', '2023-04-04', '2', '2023-04-04', 'Альфа', '01', 500, 100, 100, 600); "
            u"COMMIT;"_s);
    }
    const auto made = ctl({u"declaration"_s, u"new"_s, u"--year"_s, u"2023"_s, u"--period"_s, u"22"_s});
    ASSERT_EQ(made.code, 0) << made.err.toStdString();
    const QString nmr = made.out.trimmed();
    auto filled = ctl({u"declaration"_s, u"fill-3"_s, nmr});
    ASSERT_EQ(filled.code, 0) << filled.err.toStdString();
    // 1000.50 is half a rouble, so it rounds away from zero to 1001.
    EXPECT_TRUE(filled.out.contains(u"R030P010A=1001\n"_s)) << filled.out.toStdString();
    EXPECT_TRUE(filled.out.contains(u"R030P120B=100\n"_s)) << filled.out.toStdString();
    auto show = ctl({u"declaration"_s, u"show"_s, nmr});
    // The tax column shows 200.00, not the book's 200.10, so it is not copied from the row.
    EXPECT_TRUE(show.out.contains(u"R030P010B=200.00\n"_s)) << show.out.toStdString();

    {
        fb::Connection c;
        c.attach(folder->embedded(u"data/fill3.fdb"_s));
        // These values are written directly, as if typed: one on a line the books fill, one on a
        // line they do not.
        c.runScript(u"UPDATE A19NDS SET R030P010A = 5, R030P135B = 7; COMMIT;"_s);
    }
    const auto refused = ctl({u"declaration"_s, u"fill-3"_s, nmr});
    // 5 differs from the proposed 1001 and is not zero, so without --replace the command stops.
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains(u"--replace"_s)) << refused.err.toStdString();
    show = ctl({u"declaration"_s, u"show"_s, nmr});
    // The refused run left the typed value in place.
    EXPECT_TRUE(show.out.contains(u"R030P010A=5\n"_s)) << show.out.toStdString();
    // With --replace, the proposal is written over the differing value.
    ASSERT_EQ(ctl({u"declaration"_s, u"fill-3"_s, nmr, u"--replace"_s}).code, 0);
    show = ctl({u"declaration"_s, u"show"_s, nmr});
    // The line the books fill is replaced; a line they do not fill keeps what was typed.
    EXPECT_TRUE(show.out.contains(u"R030P010A=1001\n"_s)) << show.out.toStdString();
    EXPECT_TRUE(show.out.contains(u"R030P135B=7\n"_s)) << show.out.toStdString();
}
