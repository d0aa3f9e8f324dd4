// The declaration against a real database made from the project's SQL: every table written and read back
// through the data module, the cascades of a deleted declaration and period, the lock of a formed
// declaration, the new-row step and the correction number, the sums behind the totals, the code lists, and
// vanorctl.
#include "core/clearfields.h"
#include "core/dbrows.h"
#include "core/declcodes.h"
#include "core/nkdm.h"
#include "declaration/ta19nds_dm.h"
#include "declaration/tands_dm.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "programdb.h"
#include "testenv.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using core::Money;

namespace {

// Registers the shared program database once for the whole test binary. folder and nk are
// references to the environment's static pointers, not copies, so a test reads them as they stand
// when it runs.
const auto* const database = ::testing::AddGlobalTestEnvironment(new testenv::ProgramDatabase());
testenv::ProgramFolder*& folder = testenv::ProgramDatabase::folder;
TNKDm*& nk = testenv::ProgramDatabase::nk;

using Params = QList<std::pair<QString, fb::Value>>;

// Each call opens and ends its own read transaction and returns every row as a list of texts.
QList<QStringList> rows(const QString& sql, const Params& params = {}) {
    fb::Transaction tr(nk->db(), fb::Transaction::Read);
    return core::dbrows::rows(tr, sql, params);
}

int count(const QString& sql, const Params& params = {}) {
    // Reads the first column of the first row. With no rows, value(0) yields an empty list and an
    // empty text, so toInt gives 0 rather than failing.
    return rows(sql, params).value(0).value(0).toInt();
}

// Whole roubles at scale 0. addLine passes the same amounts as r * 100 at scale 2, so roubles(50)
// and Scaled{5000, 2} both mean 50.00.
fb::Value roubles(qint64 r) {
    return fb::Value(fb::Scaled{r, 0});
}

// A new declaration of the period stored with the new-row step, as the list and vanorctl make one.
qint64 newDeclaration(TA19NDS_dm& dm, const QString& god, const QString& per) {
    // The new row stays in insert state until post, but NMR can already be read after NewRowStep,
    // so the key is taken before posting.
    dm.InsertNew(god, per, QDate(2024, 12, 20));
    dm.NewRowStep();
    const qint64 nmr = dm.qA19NDS().value(u"NMR"_s).toInt();
    dm.qA19NDS().post();
    return nmr;
}

// Inserts one block into a block data set opened on the declaration, cleared first.
void addBlock(TA19NDS_dm& dm, fb::DataSet& ds, const QString& master, const fb::Value& owner,
              const Params& values) {
    // Insert first, then clear every field. After that the only columns filled are the key from
    // nk().NewNMR(), the master link and the listed values, which are set in list order.
    ds.insert();
    core::ClearFields(ds);
    ds.setValue(ds.keyField, dm.nk().NewNMR());
    ds.setValue(master, owner);
    for (const auto& [n, v] : values)
        ds.setValue(n, v);
    ds.post();
}

// Close, rebind NMR_ and reopen, so the set shows only the blocks of declaration nmr. An open set
// is refiltered the same way.
void openBlocks(fb::DataSet& ds, qint64 nmr) {
    ds.close();
    ds.setParam(u"NMR_"_s, nmr);
    ds.open();
}

// Lines are filtered by both declaration and section, so the reopened set puts the new line into
// that section. Amounts are whole roubles moved to scale 2: sto20 = 1000 becomes Scaled{100000,
// 2}, that is 1000.00. DOPL is "*" only for sections dr and dp. Every line gets the counterparty
// type ul and the same source text, which the source queries in the second test count on.
void addLine(TA19NDS_dm& dm, qint64 nmr, const QString& section, const QString& oper, qint64 sto20,
             qint64 nal20, qint64 nalP = 0) {
    fb::DataSet& h = dm.qA19NDSH();
    h.close();
    h.setParam(u"NMR_"_s, nmr);
    h.setParam(u"OPER_"_s, section);
    h.open();
    addBlock(dm, h, u"NMR"_s, nmr,
             {{u"OPER"_s, oper},
              {u"DOPL"_s, section == u"dr"_s || section == u"dp"_s ? u"*"_s : u""_s},
              {u"KLIC"_s, u"ul"_s},
              {u"SRC"_s, u"КнПродаж"_s},
              {u"STO_20_R"_s, fb::Value(fb::Scaled{sto20 * 100, 2})},
              {u"NAL_20_R"_s, fb::Value(fb::Scaled{nal20 * 100, 2})},
              {u"NAL_P"_s, fb::Value(fb::Scaled{nalP * 100, 2})}});
}

// Each test gets a fresh data module on the shared database. SetUp resets the organization row and
// TearDown removes every declaration.
class DeclarationDb : public ::testing::Test {
protected:
    void SetUp() override {
        // Sets the organization in every test and commits it in the same script, so each new-row
        // step copies these values, even after an earlier test switched the organization to an
        // entrepreneur.
        nk->db().runScript(u"UPDATE S_OFFIC SET LIC = 'ul', NAMEP = 'ООО \"Ромашка\"', INN = '7701234567', "
                           u"KPP = '770101001', OKTMO = '45382000', OKVED = '46.90', TLF = '84951234567', "
                           u"OTV = '1', FMO = 'Иванов', IMO = 'Иван', OTO = 'Иванович'; COMMIT;"_s);
        dm = std::make_unique<TA19NDS_dm>(*nk);
    }
    void TearDown() override {
        // The data module goes first, so its open sets do not outlive the rollback of the shared
        // write transaction.
        dm.reset();
        // Rollback drops anything a refused statement left pending, so the cleanup script starts
        // from committed data.
        nk->trWrite().rollback();
        // A formed declaration is released the way a user would: the mark of acceptance off, then dissolved.
        nk->db().runScript(
            u"UPDATE A19NDS SET STR = ' ' WHERE STR = '*'; COMMIT; "
            u"UPDATE A19NDS SET STS = '' WHERE STS = '*'; COMMIT; DELETE FROM A19NDS; COMMIT;"_s);
    }
    // Recreated in each SetUp. Tests reach the declaration row, its blocks and its lines through
    // it.
    std::unique_ptr<TA19NDS_dm> dm;
};

} // namespace

TEST_F(DeclarationDb, NewRowStepCopiesTheOrganizationAndNumbersCorrections) {
    const qint64 first = newDeclaration(*dm, u"2024"_s, u"24"_s);
    dm->OpenDeclaration(first);
    const fb::DataSet& d = dm->qA19NDS();
    EXPECT_EQ(d.value(u"ORG"_s).toString(), u"ООО \"Ромашка\""_s);
    EXPECT_EQ(d.value(u"KPP"_s).toString(), u"770101001"_s);
    EXPECT_EQ(d.value(u"OKTMO"_s).toString(), u"45382000"_s);
    EXPECT_EQ(d.value(u"FMO"_s).toString(), u"Иванов"_s);
    // IFNS1 and IFNS2 are expected to be the first four digits of the INN 7701234567 that SetUp
    // writes.
    EXPECT_EQ(d.value(u"IFNS1"_s).toString(), u"7701"_s);
    EXPECT_EQ(d.value(u"IFNS2"_s).toString(), u"7701"_s);
    EXPECT_EQ(d.value(u"MESTO"_s).toString(), u"214"_s);
    EXPECT_EQ(d.value(u"KOR"_s).toInt(), 0);
    // Year 2024 with period "24" is expected to show as "4кв : 2024".
    EXPECT_EQ(d.value(u"PER_BL"_s).toString(), u"4кв : 2024"_s);
    // Untouched money columns are 0, not empty: nothing but section 1 is marked.
    EXPECT_EQ(d.value(u"R030P010A"_s).toScaled(0).value, 0);
    EXPECT_EQ(d.value(u"R030_Z"_s).toString(), QString());
    EXPECT_EQ(d.value(u"R010_Z"_s).toString(), u"*"_s);

    // A second and a third declaration of the period are corrections 1 and 2; another period starts at 0.
    newDeclaration(*dm, u"2024"_s, u"24"_s);
    // The second declaration above is kept only for its existence: it makes this third one
    // correction 2.
    const qint64 third = newDeclaration(*dm, u"2024"_s, u"24"_s);
    dm->OpenDeclaration(third);
    EXPECT_EQ(dm->qA19NDS().value(u"KOR"_s).toInt(), 2);
    // NextCorrection counts what is stored. Period "23" has no declaration, so the result is 0.
    EXPECT_EQ(dm->NextCorrection(u"2024"_s, u"23"_s), 0);
    // The year and period are bound values: a quote is just a character that matches nothing.
    EXPECT_EQ(dm->NextCorrection(u"20'4"_s, u"2'"_s), 0);

    // An entrepreneur files by the place of his registration.
    nk->db().runScript(u"UPDATE S_OFFIC SET LIC = 'ip', INN = '500100732259', KPP = ''; COMMIT;"_s);
    // The new-row step reads S_OFFIC again, so this declaration takes the 12-digit INN. Its first
    // four digits, 5001, are expected in IFNS1 and twice in FNNDS after NO_NDS_.
    dm->OpenDeclaration(newDeclaration(*dm, u"2023"_s, u"21"_s));
    EXPECT_EQ(dm->qA19NDS().value(u"MESTO"_s).toString(), u"116"_s);
    EXPECT_EQ(dm->qA19NDS().value(u"IFNS1"_s).toString(), u"5001"_s);
    EXPECT_TRUE(dm->qA19NDS().value(u"FNNDS"_s).toString().startsWith(u"NO_NDS_5001_5001_500100732259_"_s));
}

// Writes the declaration row, one row in each block table and five lines, then checks read-back,
// calculated columns, the section list, totals, sources and cascades.
TEST_F(DeclarationDb, EveryTableReadsBackAndTheTotalsFollowItsBlocksAndLines) {
    const qint64 nmr = newDeclaration(*dm, u"2024"_s, u"24"_s);
    dm->OpenDeclaration(nmr);
    // These values are posted before any block. Later R091P310 is expected as 12345 + 5000 at
    // scale 2: the 123.45 put into R091P020 here, plus 50.00.
    dm->qA19NDS().edit();
    dm->qA19NDS().setValue(u"R030P030A"_s, roubles(1000));
    dm->qA19NDS().setValue(u"R030P120B"_s, roubles(50));
    dm->qA19NDS().setValue(u"R010P070"_s, QDate(2024, 1, 15));
    dm->qA19NDS().setValue(u"R091P020"_s, fb::Value(fb::Scaled{12345, 2}));
    dm->qA19NDS().post();

    // Counterparty 901 must exist before block A names it by KLIEN. Block A reads its NAMEP and
    // INN back from it, and it is deleted only after the declaration is gone.
    nk->db().runScript(
        u"INSERT INTO S_KLIEN (NMR, KLIEN, NAMEP, INN, KPP, LIC) VALUES (901, 'Бета', 'АО Бета', "
        u"'5009876543', '500901001', 'ul'); COMMIT;"_s);
    openBlocks(dm->qA19NDSA(), nmr);
    addBlock(*dm, dm->qA19NDSA(), u"NMR"_s, nmr,
             {{u"KLIEN"_s, u"Бета"_s},
              {u"P070"_s, u"1011711"_s},
              {u"P080"_s, roubles(100)},
              {u"P090"_s, roubles(20)},
              {u"P100"_s, roubles(30)}});
    openBlocks(dm->qA19NDSB(), nmr);
    addBlock(*dm, dm->qA19NDSB(), u"NMR"_s, nmr,
             {{u"P010"_s, u"Склад"_s},
              {u"P030"_s, QDate(2020, 3, 1)},
              {u"P060"_s, roubles(1000)},
              {u"P070011"_s, u"2024"_s},
              {u"P070013"_s, fb::Value(fb::Scaled{125000, 4})}});
    openBlocks(dm->qA19NDSC(), nmr);
    addBlock(*dm, dm->qA19NDSC(), u"NMR"_s, nmr, {{u"P1"_s, u"770201001"_s}, {u"P2"_s, roubles(7)}});
    openBlocks(dm->qA19NDSD(), nmr);
    addBlock(*dm, dm->qA19NDSD(), u"NMR"_s, nmr,
             {{u"P010"_s, u"1010401"_s}, {u"P030"_s, roubles(100)}, {u"P050"_s, roubles(30)}});
    openBlocks(dm->qA19NDSE(), nmr);
    // Opening the operation set on period key -1 keeps it empty. Each period inserted in the loop
    // then moves the set to that period, which the isEmpty check shows.
    dm->qA19NDSEA().setParam(u"MAS_NME"_s, qint64(-1));
    dm->qA19NDSEA().open();
    // Two periods, 2023 and 2022, each with one operation. Confirmed and unconfirmed amounts are
    // 10/1 and 20/2, and the totals expect their sums: R050P080 = 10 + 20 = 30 and R050P090 = 1 +
    // 2 = 3.
    for (const auto& [year, confirmed, unconfirmed] : {std::tuple{u"2023"_s, 10, 1}, {u"2022"_s, 20, 2}}) {
        addBlock(*dm, dm->qA19NDSE(), u"NMR"_s, nmr, {{u"P010"_s, year}, {u"P020"_s, u"21"_s}});
        // The operations follow the period the list stands on.
        EXPECT_TRUE(dm->qA19NDSEA().isEmpty());
        // An operation hangs on its period through NME, the key of the current period row, not on
        // the declaration's NMR.
        addBlock(
            *dm, dm->qA19NDSEA(), u"NME"_s, dm->qA19NDSE().value(u"NME"_s),
            {{u"P030"_s, u"1010401"_s}, {u"P050"_s, roubles(confirmed)}, {u"P070"_s, roubles(unconfirmed)}});
        // P010 is never set on the operation, yet it reads back as the period's year, so the value
        // comes from the period.
        EXPECT_EQ(dm->qA19NDSEA().value(u"P010"_s).toString(), year);
    }
    openBlocks(dm->qA19NDSF(), nmr);
    addBlock(*dm, dm->qA19NDSF(), u"NMR"_s, nmr,
             {{u"P010"_s, u"1010410"_s}, {u"P030"_s, roubles(500)}, {u"P040"_s, roubles(200)}});
    openBlocks(dm->qA19NDSG(), nmr);
    addBlock(*dm, dm->qA19NDSG(), u"NMR"_s, nmr, {{u"P1"_s, u"1010800"_s}, {u"P2"_s, roubles(9)}});
    // Five lines across four sections: two in kr and one each in dr, kp and ff. The kp line
    // carries only NAL_P 120, expected later as R080P190 = 12000 at scale 2.
    addLine(*dm, nmr, u"kr"_s, u"rb"_s, 1000, 200);
    addLine(*dm, nmr, u"kr"_s, u"ra"_s, 300, 60);
    addLine(*dm, nmr, u"dr"_s, u"rb"_s, 50, 10);
    addLine(*dm, nmr, u"kp"_s, u"pb"_s, 0, 0, 120);
    addLine(*dm, nmr, u"ff"_s, u"ff"_s, 10, 2);

    // Blocks read back with their calculated columns.
    openBlocks(dm->qA19NDSA(), nmr);
    EXPECT_EQ(dm->qA19NDSA().value(u"NAMEP"_s).toString(), u"АО Бета"_s);
    EXPECT_EQ(dm->qA19NDSA().value(u"INN"_s).toString(), u"5009876543"_s);
    EXPECT_EQ(dm->qA19NDSA().value(u"P060"_s).toScaled(0).value, 90);
    EXPECT_EQ(dm->qA19NDSA().value(u"P050"_s).toString(), u"45382000"_s);
    EXPECT_EQ(dm->qA19NDSA().value(u"P040"_s).toString(), u"18210301000011000110"_s);
    openBlocks(dm->qA19NDSB(), nmr);
    // P070013 was stored as Scaled{125000, 4}, which is 12.5. Read at scale 7, P070014 is 12.5 ×
    // 10^7 = 125000000.
    EXPECT_EQ(dm->qA19NDSB().value(u"P070014"_s).toScaled(7).value, 125000000); // 12.5
    // The _G columns are display texts: 01.03.2020 shows as "01.03.20", and 1000 shows as "1000 "
    // with a trailing space.
    EXPECT_EQ(dm->qA19NDSB().value(u"P030_G"_s).toString(), u"01.03.20"_s);
    EXPECT_EQ(dm->qA19NDSB().value(u"P060_G"_s).toString(), u"1000 "_s);

    // The section list in the form's order with the sections that hold data marked.
    dm->OpenDeclaration(nmr);
    const fb::DataSet& d = dm->qA19NDS();
    fb::DataSet& doc = dm->qA19NDS_DOC();
    doc.setParam(u"NMR_"_s, nmr);
    doc.open();
    // ASSERT rather than EXPECT because the loop below indexes the rows. Of the 16 rows, the 13
    // listed are expected to be marked.
    ASSERT_EQ(doc.rowCount(), 16);
    QStringList marked;
    for (int r = 0; r < doc.rowCount(); ++r)
        if (doc.value(r, u"RAZ_P"_s).toString() == u"*"_s)
            marked << doc.value(r, u"RAZ"_s).toString();
    EXPECT_EQ(marked, (QStringList{u"010"_s, u"020"_s, u"030"_s, u"031"_s, u"032"_s, u"040"_s, u"050"_s,
                                   u"060"_s, u"070"_s, u"080"_s, u"090"_s, u"091"_s, u"120"_s}));
    EXPECT_TRUE(doc.value(0, u"RAZ_G"_s).toString().contains(u"по данным налогоплательщика"_s));

    // The totals from the sums the database gave.
    EXPECT_EQ(d.value(u"R030P030B"_s).toScaled(2).value, 16700);
    EXPECT_EQ(d.value(u"R090P230"_s).toScaled(2).value, 70000);
    EXPECT_EQ(d.value(u"R090P260"_s).toScaled(2).value, 14000);
    EXPECT_EQ(d.value(u"R091P310"_s).toScaled(2).value, 12345 + 5000);
    EXPECT_EQ(d.value(u"R080P190"_s).toScaled(2).value, 12000);
    EXPECT_EQ(d.value(u"R050P080"_s).toScaled(0).value, 30);
    EXPECT_EQ(d.value(u"R050P090"_s).toScaled(0).value, 3);
    EXPECT_EQ(d.value(u"R040P120"_s).toScaled(0).value, 70);
    EXPECT_EQ(d.value(u"R060P160"_s).toScaled(0).value, 300);
    EXPECT_EQ(d.value(u"R120P001"_s).toString(), u"0"_s);
    EXPECT_EQ(d.value(u"R100P001"_s).toString(), u"1"_s);
    EXPECT_EQ(d.value(u"R010P070"_s).toDate(), QDate(2024, 1, 15));
    // ReadSums is expected to see both periods of section 5 and all five lines.
    const auto sums = dm->ReadSums(nmr);
    EXPECT_EQ(sums.blocksE, 2);
    EXPECT_EQ(sums.lines.size(), 5);

    // Sources of a section, and its lines of one source.
    fb::DataSet& src = dm->qA19NDSH_SRC();
    src.setParam(u"NMR_"_s, nmr);
    src.setParam(u"OPER_"_s, u"kr"_s);
    src.open();
    EXPECT_EQ(src.rowCount(), 1);
    // addLine gives every line the source 'КнПродаж', so kr has one source and both of its lines
    // match it. A null source takes every dr line, and an unknown section gives none.
    EXPECT_EQ(count(u"select count(*) from A19NDSH_SEL(:N, 'kr', 'КнПродаж')"_s, {{u"N"_s, nmr}}), 2);
    EXPECT_EQ(count(u"select count(*) from A19NDSH_SEL(:N, 'dr', null)"_s, {{u"N"_s, nmr}}), 1);
    EXPECT_EQ(count(u"select count(*) from A19NDSH_SEL(:N, 'xx', null)"_s, {{u"N"_s, nmr}}), 0);

    // A counterparty named by a block follows its new name and cannot be deleted.
    nk->db().runScript(u"UPDATE S_KLIEN SET KLIEN = 'Бета-2' WHERE NMR = 901; COMMIT;"_s);
    EXPECT_EQ(count(u"select count(*) from A19NDSA where KLIEN = 'Бета-2'"_s), 1);
    // Block A still refers to 901, so the database refuses the delete. The rollback discards the
    // refused statement.
    EXPECT_THROW(nk->db().runScript(u"DELETE FROM S_KLIEN WHERE NMR = 901;"_s), fb::Error);
    nk->trWrite().rollback();

    // Deleting a period of section 5 deletes its operations; deleting the declaration leaves no orphan.
    const QString lastPeriod = dm->qA19NDSE().value(u"NME"_s).toString();
    dm->qA19NDSE().deleteRow();
    EXPECT_EQ(count(u"select count(*) from A19NDSEA where NME = :E"_s, {{u"E"_s, lastPeriod.toLongLong()}}),
              0);
    // Only the operation of the 2023 period remains.
    EXPECT_EQ(count(u"select count(*) from A19NDSEA"_s), 1);
    TANDS_dm list(*nk);
    list.qANDS().open();
    ASSERT_TRUE(list.qANDS().locate(u"NMR"_s, nmr));
    // DeleteRefusal is empty for a declaration that is not formed, so the list row can go. The
    // loop then checks that each of the ten tables is empty.
    EXPECT_FALSE(list.DeleteRefusal());
    list.qANDS().deleteRow();
    for (const char16_t* t : {u"A19NDS", u"A19NDSA", u"A19NDSB", u"A19NDSC", u"A19NDSD", u"A19NDSE",
                              u"A19NDSEA", u"A19NDSF", u"A19NDSG", u"A19NDSH"})
        EXPECT_EQ(count(u"select count(*) from "_s + QString::fromUtf16(t)), 0)
            << QString::fromUtf16(t).toStdString();
    // With block A gone, counterparty 901 is free to delete.
    nk->db().runScript(u"DELETE FROM S_KLIEN WHERE NMR = 901; COMMIT;"_s);
}

TEST_F(DeclarationDb, AFormedDeclarationIsLocked) {
    const qint64 nmr = newDeclaration(*dm, u"2024"_s, u"21"_s);
    dm->OpenDeclaration(nmr);
    openBlocks(dm->qA19NDSD(), nmr);
    addBlock(*dm, dm->qA19NDSD(), u"NMR"_s, nmr, {{u"P010"_s, u"1010401"_s}});
    // Form returns a message only when it refuses, so an empty result means it formed.
    ASSERT_FALSE(dm->Form());
    QStringList ids;
    for (const QString& c : decl::IdColumns)
        ids << dm->qA19NDS().value(c).toString();
    static const QRegularExpression guid(u"^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"_s);
    for (const QString& id : ids)
        EXPECT_TRUE(guid.match(id).hasMatch()) << id.toStdString();
    // All eight id columns are expected to be distinct uppercase GUIDs, and FN090 to end with the
    // fourth.
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 8);
    EXPECT_TRUE(dm->qA19NDS().value(u"FN090"_s).toString().endsWith(ids[3]));
    EXPECT_EQ(dm->Form(), u"Отчет уже сформирован"_s);

    // Only the note and the mark of acceptance change; blocks, lines and the row itself are refused.
    const auto refused = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            nk->trWrite().rollback();
            return decl::RefusalMessage(e).value_or(QString::fromUtf8(e.what()));
        }
        return QString();
    };
    EXPECT_EQ(refused([&] {
                  nk->ExecWrite(u"update A19NDS set R030P010A = 5 where NMR = :N"_s, {{u"N"_s, nmr}});
              }),
              u"Сформирован отчет"_s);
    EXPECT_EQ(refused([&] {
                  nk->ExecWrite(u"update A19NDSD set P020 = 5 where NMR = :N"_s, {{u"N"_s, nmr}});
              }),
              u"Сформирован отчет"_s);
    EXPECT_EQ(refused([&] { addLine(*dm, nmr, u"kr"_s, u"rb"_s, 1, 1); }), u"Сформирован отчет"_s);
    // The refused post leaves qA19NDSH in insert state, so the pending row is cancelled before the
    // next statement.
    dm->qA19NDSH().cancel();
    EXPECT_EQ(refused([&] {
                  nk->ExecWrite(u"execute procedure ANDS_DEL(:N)"_s, {{u"N"_s, nmr}});
              }),
              u"Сформирован отчет"_s);
    EXPECT_EQ(
        refused([&] {
            // Changes to the note and STR are expected to go through, hence the empty text.
            nk->ExecWrite(u"update A19NDS set PRM = 'сдана', STR = '*' where NMR = :N"_s, {{u"N"_s, nmr}});
        }),
        QString());
    TANDS_dm list(*nk);
    list.qANDS().open();
    ASSERT_TRUE(list.qANDS().locate(u"NMR"_s, nmr));
    // The list refuses to delete a formed declaration with the same message.
    EXPECT_EQ(list.DeleteRefusal(), u"Сформирован отчет"_s);

    // Accepted: no dissolving; once the mark is taken off, dissolving frees it and forming again gives new
    // names.
    dm->OpenDeclaration(nmr);
    // STR was set to '*' above, so dissolving is refused as accepted.
    EXPECT_EQ(dm->Dissolve(), u"Принято в ИФНС"_s);
    // A space, not an empty text, just as TearDown sets it.
    nk->ExecWrite(u"update A19NDS set STR = ' ' where NMR = :N"_s, {{u"N"_s, nmr}});
    // Dissolving clears STS, and a second attempt is refused as not formed.
    EXPECT_FALSE(dm->Dissolve());
    EXPECT_EQ(dm->qA19NDS().value(u"STS"_s).toString(), QString());
    EXPECT_EQ(dm->Dissolve(), u"Отчет не сформирован"_s);
    // Block writes go through again. Forming anew is expected to give a first id other than
    // ids[0].
    nk->ExecWrite(u"update A19NDSD set P020 = 5 where NMR = :N"_s, {{u"N"_s, nmr}});
    ASSERT_FALSE(dm->Form());
    EXPECT_NE(dm->qA19NDS().value(u"F3NDS"_s).toString(), ids[0]);
}

// Clearing the documents takes the declarations too, formed and accepted ones as well; the mark reset leaves
// the lines of a formed declaration as filed.
TEST_F(DeclarationDb, ServiceProceduresReachTheDeclarations) {
    // One declaration stays open. The other is formed and then accepted through STR. Each holds
    // one kr line.
    const qint64 open = newDeclaration(*dm, u"2024"_s, u"21"_s);
    addLine(*dm, open, u"kr"_s, u"rb"_s, 100, 20);
    const qint64 formed = newDeclaration(*dm, u"2024"_s, u"22"_s);
    addLine(*dm, formed, u"kr"_s, u"rb"_s, 100, 20);
    // Every line gets STS 1 before forming, so the mark reset has something to undo.
    nk->ExecWrite(u"update A19NDSH set STS = 1"_s);
    dm->OpenDeclaration(formed);
    ASSERT_FALSE(dm->Form());
    nk->ExecWrite(u"update A19NDS set STR = '*' where NMR = :N"_s, {{u"N"_s, formed}});
    nk->ExecWrite(u"execute procedure ZZ_METK"_s);
    // After ZZ_METK, the open declaration's line is back to 0 and the formed one keeps 1.
    EXPECT_EQ(rows(u"select NMR, STS from A19NDSH order by NMR"_s),
              (QList<QStringList>{{QString::number(open), u"0"_s}, {QString::number(formed), u"1"_s}}));
    // ZZ_CLEAR('DOC') is expected to empty both tables even with a formed, accepted declaration,
    // and to leave all 86 regions.
    nk->ExecWrite(u"execute procedure ZZ_CLEAR('DOC')"_s);
    EXPECT_EQ(count(u"select count(*) from A19NDS"_s), 0);
    EXPECT_EQ(count(u"select count(*) from A19NDSH"_s), 0);
    EXPECT_EQ(count(u"select count(*) from A15NDS_V_REG"_s), 86);
}

TEST_F(DeclarationDb, OperationCodesBySectionAndTheirLists) {
    // Adds four codes in sections 1, 3, 4 and 5 beside those already in the table; 1010401 is
    // switched off with STS '#'.
    nk->db().runScript(uR"(
INSERT INTO A19NDS_V_OPER (NMR, RAZ, OPER, NAM) VALUES (801, '1', '1010800', 'Вне России');
INSERT INTO A19NDS_V_OPER (NMR, RAZ, OPER, NAM, STS) VALUES (802, '3', '1010401', 'Экспорт', '#');
INSERT INTO A19NDS_V_OPER (NMR, RAZ, OPER, NAM) VALUES (803, '4', '1011711', 'Агент');
INSERT INTO A19NDS_V_OPER (NMR, RAZ, OPER, NAM) VALUES (804, '5', '1011801', 'Недвижимость');
COMMIT;)"_s);
    // Returns OPER from A19NDS_V_OPER_SEL for one section and one STS filter. A default fb::Value
    // is passed as the empty filter.
    const auto codes = [](const QString& raz, const fb::Value& sts) {
        QStringList out;
        for (const QStringList& r :
             rows(u"select OPER from A19NDS_V_OPER_SEL(:R, :S)"_s, {{u"R"_s, raz}, {u"S"_s, sts}}))
            out << r[0];
        return out;
    };
    // Section 7 offers the operations not taxed and exempt; section 2 the tax agents'; 4 to 6 the 0 % ones.
    EXPECT_EQ(codes(u"70"_s, fb::Value()), (QStringList{u"1010201"_s, u"1010202"_s, u"1010800"_s}));
    EXPECT_EQ(codes(u"20"_s, fb::Value()), (QStringList{u"1011711"_s}));
    EXPECT_EQ(codes(u"31"_s, fb::Value()), (QStringList{u"1011801"_s}));
    // With the default filter, section 40 still lists the switched-off 1010401. With an empty text
    // filter it lists nothing.
    EXPECT_EQ(codes(u"40"_s, fb::Value()), (QStringList{u"1010401"_s}));
    EXPECT_EQ(codes(u"40"_s, u""_s), QStringList());
    EXPECT_EQ(codes(u"2"_s, fb::Value()), (QStringList{u"1010201"_s, u"1010202"_s}));

    // A whole list: a used code that left it is switched off, an unused one deleted, wording corrected.
    openBlocks(dm->qA19NDSG(), 0);
    // Block 805 uses 1010800, so that code is in a declaration, and the load below switches it off
    // instead of deleting it.
    const qint64 nmr = newDeclaration(*dm, u"2024"_s, u"22"_s);
    nk->ExecWrite(u"insert into A19NDSG (NMG, NMR, P1) values (805, :N, '1010800')"_s, {{u"N"_s, nmr}});
    const QList<core::DeclarationCode> list = {
        {u"2"_s, u"1010201"_s, u"Аренда (новая редакция)"_s, u"Статья 149"_s},
        {u"4"_s, u"1011711"_s, u"Агент"_s, QString()},
        {u"1"_s, u"1010811"_s, u"Новая операция"_s, QString()}};
    fb::Transaction tr(nk->db(), fb::Transaction::Write);
    // The load rewrites 1010201's wording and basis, keeps 1011711, adds 1010811, switches off
    // 1010800 and deletes the three codes absent from the list, 1010202, 1010401 and 1011801:
    // added 1, corrected 1, deleted 3, switched off 1.
    const QStringList report = core::LoadDeclarationCodes(tr, list, true);
    tr.commit();
    EXPECT_EQ(report.join(u' '), u"Коды операций декларации: добавлено 1, исправлено 1, удалено 3, "
                                 u"отключено (есть в декларациях) 1"_s);
    EXPECT_EQ(rows(u"select OPER, STS from A19NDS_V_OPER order by OPER"_s),
              (QList<QStringList>{{u"1010201"_s, QString()},
                                  {u"1010800"_s, u"#"_s},
                                  {u"1010811"_s, QString()},
                                  {u"1011711"_s, QString()}}));
    EXPECT_EQ(rows(u"select NAM, OSN from A19NDS_V_OPER where OPER = '1010201'"_s).value(0),
              (QStringList{u"Аренда (новая редакция)"_s, u"Статья 149"_s}));

    // Regions: a later load adds what is missing and keeps the user's wording.
    EXPECT_EQ(count(u"select count(*) from A15NDS_V_REG_SEL"_s), 86);
    // One region is renamed and one deleted. LoadRegions brings the count back to 86 and keeps the
    // renamed wording.
    nk->db().runScript(u"UPDATE A15NDS_V_REG SET NAM = 'г. Москва' WHERE REG = '77'; "
                       u"DELETE FROM A15NDS_V_REG WHERE REG = '99'; COMMIT;"_s);
    fb::Transaction again(nk->db(), fb::Transaction::Write);
    core::LoadRegions(again);
    again.commit();
    EXPECT_EQ(count(u"select count(*) from A15NDS_V_REG"_s), 86);
    EXPECT_EQ(rows(u"select NAM from A15NDS_V_REG where REG = '77'"_s).value(0).value(0), u"г. Москва"_s);
    // All codes are removed and the delivered list loaded again, so later tests find the delivered
    // codes.
    nk->db().runScript(u"DELETE FROM A19NDS_V_OPER; COMMIT;"_s);
    fb::Transaction back(nk->db(), fb::Transaction::Write);
    core::LoadDeclarationCodes(back, core::DeliveredDeclarationCodes(), false);
    back.commit();
}

// vanorctl declaration on a database of its own (the embedded engine lets one process at a time hold a file).
TEST(DeclarationCommand, NewListShowFormDissolveDeleteAndRefusals) {
    const QString db = folder->createDatabase(u"data/ctl.fdb"_s);
    // vanorctl is looked up next to the test executable, found through /proc/self/exe.
    const QString tool = QFileInfo(u"/proc/self/exe"_s).canonicalPath() + u"/vanorctl"_s;
    // Every call appends --db with the separate database and returns the outcome: exit code,
    // stdout and stderr.
    const auto ctl = [&](QStringList args) {
        args << u"--db"_s << db;
        return testenv::run(tool, args);
    };
    auto made = ctl({u"declaration"_s, u"new"_s, u"--year"_s, u"2024"_s, u"--period"_s, u"24"_s});
    ASSERT_EQ(made.code, 0) << made.err.toStdString();
    // On success vanorctl prints only the new key.
    const QString nmr = made.out.trimmed();
    // The explicit --correction 3 appears in the list as ". 003" after the period text.
    made = ctl({u"declaration"_s, u"new"_s, u"--year"_s, u"2024"_s, u"--period"_s, u"24"_s, u"--correction"_s,
                u"3"_s});
    ASSERT_EQ(made.code, 0) << made.err.toStdString();

    const auto list = ctl({u"declaration"_s, u"list"_s});
    EXPECT_EQ(list.code, 0);
    EXPECT_TRUE(list.out.contains(nmr + u"\t"_s)) << list.out.toStdString();
    EXPECT_TRUE(list.out.contains(u"4кв : 2024 . 003"_s)) << list.out.toStdString();

    auto show = ctl({u"declaration"_s, u"show"_s, nmr});
    EXPECT_EQ(show.code, 0);
    // show prints one NAME=value per line: NMR first, KOR before PER_BL, more than 150 lines, and
    // money as 0.00.
    const QStringList lines = show.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 150);
    EXPECT_EQ(lines[0], u"NMR="_s + nmr);
    EXPECT_TRUE(lines.contains(u"PER_BL=4кв : 2024"_s));
    EXPECT_TRUE(lines.contains(u"R030P110B=0.00"_s));
    EXPECT_TRUE(lines.contains(u"R010P020=18210301000011000110"_s));
    EXPECT_TRUE(lines.indexOf(u"KOR=0"_s) < lines.indexOf(u"PER_BL=4кв : 2024"_s));

    EXPECT_EQ(ctl({u"declaration"_s, u"form"_s, nmr}).code, 0);
    // After form, delete exits 1 with the refusal on stderr, and show reports STS=*. Once
    // dissolved, delete goes through, and show of the deleted key exits 1.
    const auto refusedDelete = ctl({u"declaration"_s, u"delete"_s, nmr});
    EXPECT_EQ(refusedDelete.code, 1);
    EXPECT_TRUE(refusedDelete.err.contains(u"Сформирован отчет"_s)) << refusedDelete.err.toStdString();
    show = ctl({u"declaration"_s, u"show"_s, nmr});
    EXPECT_TRUE(show.out.contains(u"STS=*"_s));
    EXPECT_EQ(ctl({u"declaration"_s, u"dissolve"_s, nmr}).code, 0);
    EXPECT_EQ(ctl({u"declaration"_s, u"delete"_s, nmr}).code, 0);
    EXPECT_EQ(ctl({u"declaration"_s, u"show"_s, nmr}).code, 1);

    // Year 2025 and year 2014 are each refused with exit 1 and their own message; period 51 is
    // refused the same way.
    for (const auto& [year, message] :
         {std::pair{u"2025"_s, u"Форма декларации за 2025 год и позже в программе отсутствует"_s},
          {u"2014"_s, u"Год < 2015"_s}}) {
        const auto r = ctl({u"declaration"_s, u"new"_s, u"--year"_s, year, u"--period"_s, u"21"_s});
        EXPECT_EQ(r.code, 1) << year.toStdString();
        EXPECT_TRUE(r.err.contains(message)) << r.err.toStdString();
    }
    const auto badPeriod = ctl({u"declaration"_s, u"new"_s, u"--year"_s, u"2024"_s, u"--period"_s, u"51"_s});
    EXPECT_EQ(badPeriod.code, 1);

    // A TSV with a header row and one code row. The load is expected to report added 1 and deleted
    // 2.
    folder->writeFile(u"codes.tsv"_s,
                      u"group\tcode\twording\tbasis\tsource\n"
                      u"1\t1010800\tРеализация за пределами России\tСтатья 147 Кодекса\t\n"_s.toUtf8());
    const auto load =
        testenv::run(tool, {u"load-operation-codes"_s, folder->file(u"codes.tsv"_s), u"--db"_s, db});
    EXPECT_EQ(load.code, 0) << load.err.toStdString();
    EXPECT_TRUE(load.out.contains(u"добавлено 1, удалено 2"_s)) << load.out.toStdString();
}
