// The upgrade road: databases of the previous version brought up to date with every row kept, a failing
// step leaving the database as it was, newer databases refused, and the lists delivered as published.
#include "core/dblists.h"
#include "core/dbupgrade.h"
#include "core/nkdm.h"
#include "core/presenter.h"
#include "fb/error.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using Rows = QList<QStringList>;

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

// The lines of a list file of the project, as the tax service and the classifiers publish them.
Rows listFile(const QString& name) {
    QFile f(QStringLiteral(VANOR_TEST_DATA "/../../db/data/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    Rows out;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n'))
        if (!line.isEmpty() && !line.startsWith(u'#'))
            out.append(line.split(u'\t'));
    return out;
}

// A database as the previous version made it: its scripts, each statement committed at once, and the
// rows an accountant had entered.
void makePreviousVersion(const fb::ConnectParams& p) {
    fb::Connection c;
    c.create(p);
    const QDir dir(QStringLiteral(VANOR_TEST_DATA "/db_v1"));
    for (const QString& n : dir.entryList({u"*.sql"_s}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(n));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        c.runScript(QString::fromUtf8(f.readAll()));
    }
    c.runScript(testenv::dataText(u"db_v1_accountant_rows.sql"_s));
}

// A new database made with every step of the program but the `added` ones: the version before them.
void makeWithout(fb::Connection& c, const fb::ConnectParams& params, const QStringList& added) {
    QList<core::UpgradeStep> previous = core::programSteps();
    previous.removeIf([&](const core::UpgradeStep& s) { return added.contains(s.name); });
    c.create(params);
    core::DbUpgrade made(c, previous);
    made.inspect();
    made.apply();
}

// Brings a database up to date, its pending steps being exactly `added`.
void upgradeBy(fb::Connection& c, const QStringList& added) {
    core::DbUpgrade up(c);
    up.inspect();
    EXPECT_EQ(up.pending(), added);
    core::upgradeDatabase(c, up);
}

// Every row of the user's tables, for comparing a database before and after.
Rows userRows(fb::Connection& c) {
    Rows all;
    for (const QString& sql : {u"select NMR, KLIEN, NAMEP, INN, KPP, OPERA, STS from S_KLIEN order by NMR"_s,
                               u"select NMR, TOVAR, EDIZM, CENA, NDS, LAND, STS from S_TOVAR order by NMR"_s,
                               u"select NMR, EDIZM, COD, NAM from S_EDIZM order by NMR"_s,
                               u"select NMR, LAND, COD, NAM from S_LAND order by NMR"_s,
                               u"select NMR, OPERA, NAM, STS from V_OPERA order by NMR"_s,
                               u"select NAMEP, INN, PROGR, VER from S_OFFIC"_s})
        all += query(c, sql);
    return all;
}

// The shape of the database: columns with their types, procedure parameters, constraints, indices,
// triggers. A new database and an upgraded one must not differ in it.
Rows schema(fb::Connection& c) {
    Rows all;
    for (
        const QString& sql :
        {u"select rf.rdb$relation_name, rf.rdb$field_name, f.rdb$field_type, f.rdb$field_length, "
         u"f.rdb$field_scale, coalesce(rf.rdb$null_flag, 0), cast(coalesce(rf.rdb$default_source, '') as "
         u"varchar(200)) "
         u"from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
         u"where rf.rdb$system_flag = 0 order by 1, 2"_s,
         u"select pp.rdb$procedure_name, pp.rdb$parameter_name, pp.rdb$parameter_type, "
         u"pp.rdb$parameter_number, "
         u"f.rdb$field_type, f.rdb$field_length from rdb$procedure_parameters pp "
         u"join rdb$fields f on f.rdb$field_name = pp.rdb$field_source where pp.rdb$system_flag = 0 order by 1, 2"_s,
         u"select rdb$constraint_name, rdb$relation_name, rdb$constraint_type from rdb$relation_constraints "
         u"where rdb$constraint_name not starting with 'INTEG_' order by 1"_s,
         u"select s.rdb$index_name, s.rdb$field_name from rdb$index_segments s join rdb$indices i "
         u"on i.rdb$index_name = s.rdb$index_name where i.rdb$system_flag = 0 and i.rdb$index_name not "
         u"starting with 'RDB$' "
         u"order by 1, 2"_s,
         u"select rdb$trigger_name, rdb$relation_name, rdb$trigger_type from rdb$triggers where rdb$system_flag = 0 order by 1"_s,
         u"select rdb$generator_name from rdb$generators where rdb$system_flag = 0 order by 1"_s,
         u"select rdb$exception_name from rdb$exceptions order by 1"_s})
        all += query(c, sql);
    return all;
}

class DbUpgradeTest : public ::testing::Test {
protected:
    void SetUp() override { folder = std::make_unique<testenv::ProgramFolder>(); }
    void TearDown() override {
        core::presenter().ask = [](const QStringList&) { return false; };
        core::presenter().showError = nullptr;
        folder.reset();
    }
    QStringList backups() const {
        return QDir(folder->file(u"data"_s)).entryList({u"vanor-*.fbk"_s}, QDir::Files);
    }
    std::unique_ptr<testenv::ProgramFolder> folder;
};

TEST_F(DbUpgradeTest, NewDatabaseDeliversThePublishedListsLineByLine) {
    folder->createDatabase();
    fb::Connection c;
    c.attach(folder->embedded());

    Rows codes;
    for (const QStringList& r : listFile(u"operation-codes-2016.tsv"_s))
        codes.append({r[0], r[1], QString()});
    EXPECT_EQ(query(c, u"select OPERA, NAM, STS from V_OPERA order by OPERA"_s), codes);

    // Two symbols belong to two units each: the lower code is delivered.
    Rows units;
    for (const QStringList& r : listFile(u"okei.tsv"_s))
        if (r[0] != u"170"_s && r[0] != u"909"_s)
            units.append({r[0], r[2], r[1]});
    EXPECT_EQ(units.size(), 443);
    EXPECT_EQ(query(c, u"select COD, EDIZM, NAM from S_EDIZM order by COD"_s), units);

    Rows lands;
    for (const QStringList& r : listFile(u"oksm.tsv"_s))
        lands.append({r[0], r[1], r[2]});
    EXPECT_EQ(query(c, u"select COD, LAND, NAM from S_LAND order by COD"_s), lands);

    core::DbUpgrade up(c);
    up.inspect();
    EXPECT_TRUE(up.isCurrent());
}

TEST_F(DbUpgradeTest, PreviousVersionIsBroughtUpToDateKeepingEveryRow) {
    const auto params = folder->embedded();
    makePreviousVersion(params);
    fb::Connection c;
    c.attach(params);
    const Rows klienBefore =
        query(c, u"select NMR, KLIEN, NAMEP, INN, KPP, OPERA, STS from S_KLIEN order by NMR"_s);
    ASSERT_EQ(klienBefore.size(), 3);

    core::DbUpgrade up(c);
    up.inspect();
    EXPECT_TRUE(up.unknown().isEmpty());
    EXPECT_EQ(up.pending().first(), u"001_db_script.sql"_s);
    EXPECT_TRUE(up.pending().contains(u"040_refbooks_classifiers.sql"_s));
    EXPECT_FALSE(up.pending().contains(u"020_s_land.sql"_s)); // recognised by its table
    const QStringList report = core::upgradeDatabase(c, up);
    EXPECT_TRUE(up.pending().isEmpty());
    ASSERT_EQ(backups().size(), 1);
    EXPECT_TRUE(report.first().contains(backups().first()));

    // Counterparties untouched; goods follow their country to its classifier name.
    EXPECT_EQ(query(c, u"select NMR, KLIEN, NAMEP, INN, KPP, OPERA, STS from S_KLIEN order by NMR"_s),
              klienBefore);
    EXPECT_EQ(query(c, u"select TOVAR, EDIZM, LAND from S_TOVAR order by NMR"_s),
              (Rows{{u"Чай английский"_s, u"кг"_s, u"СОЕДИНЕННОЕ КОРОЛЕВСТВО"_s},
                    {u"Коробка"_s, u"кор"_s, u"КИТАЙ"_s},
                    {u"Своя упаковка"_s, u"бтл"_s, u"Моя страна"_s}}));

    // Kinds of operation: the published list, a switched-off code stays off, a code left out of the list
    // stays switched off while a counterparty uses it, and goes when nothing does.
    Rows expected;
    for (const QStringList& r : listFile(u"operation-codes-2016.tsv"_s))
        expected.append({r[0], r[1], r[0] == u"20"_s ? u"#"_s : QString()});
    expected.insert(
        2, {u"05"_s, query(c, u"select NAM from V_OPERA where OPERA = '05'"_s).value(0).value(0), u"#"_s});
    EXPECT_EQ(query(c, u"select OPERA, NAM, STS from V_OPERA order by OPERA"_s), expected);

    // Units: the user's own rows and symbols stay (a classifier code only gains its full name), and every
    // classifier unit is there by code or symbol.
    EXPECT_EQ(
        query(
            c,
            u"select EDIZM, COD, NAM from S_EDIZM where EDIZM in ('бтл', 'кор', 'п.м', 'бут') order by EDIZM"_s),
        (Rows{{u"бтл"_s, u"868"_s, u"Бутылка"_s},
              {u"бут"_s, u"868"_s, u"Бутылка"_s},
              {u"кор"_s, QString(), QString()},
              {u"п.м"_s, u"018"_s, u"Погонный метр"_s}}));
    for (const core::Unit& u : core::deliveredUnits())
        EXPECT_FALSE(query(c, u"select 1 from S_EDIZM where COD = '"_s + u.code + u"' or EDIZM = '"_s +
                                  u.symbol + u"'"_s)
                         .isEmpty())
            << u.code.toStdString();
    // Countries: the classifier's names by code; the user's own country stays.
    EXPECT_EQ(query(c, u"select LAND from S_LAND where COD = '826'"_s),
              (Rows{{u"СОЕДИНЕННОЕ КОРОЛЕВСТВО"_s}}));
    EXPECT_EQ(query(c, u"select COD from S_LAND where LAND = 'Моя страна'"_s), (Rows{{QString()}}));
    EXPECT_EQ(query(c, u"select count(*) from S_LAND where COD <> ''"_s), (Rows{{u"253"_s}}));

    // A second upgrade finds nothing to do and changes nothing.
    const Rows after = userRows(c);
    core::DbUpgrade again(c);
    again.inspect();
    EXPECT_TRUE(again.isCurrent()) << again.pending().join(u' ').toStdString();
    again.apply();
    EXPECT_EQ(userRows(c), after);

    // The upgraded database has the shape of a new one.
    fb::Connection fresh;
    folder->createDatabase(u"data/fresh.fdb"_s);
    fresh.attach(folder->embedded(u"data/fresh.fdb"_s));
    EXPECT_EQ(schema(c), schema(fresh));
}

// The version before the register made its databases with the scripts up to 040 and the lists; its rows
// must come through the register's steps (goods' rates, KPP letters, the register and its lines, the invoice
// list, the ОГРНИП) unchanged, column by column.
TEST_F(DbUpgradeTest, DatabaseOfTheVersionBeforeTheRegisterGainsItKeepingEveryRow) {
    const QStringList added = {u"045_s_tovar_rates.sql"_s, u"090_s_klien_kpp_letters.sql"_s,
                               u"100_oglav.sql"_s,         u"101_oglav_procs.sql"_s,
                               u"102_oglav_refs.sql"_s,    u"110_dokum.sql"_s,
                               u"120_pr_sf_lst.sql"_s,     u"130_s_offic_ogrnip.sql"_s,
                               u"140_zz_service.sql"_s,    u"202_zz_declaration.sql"_s,
                               u"250_a15nds.sql"_s};
    fb::Connection c;
    makeWithout(c, folder->embedded(), added);
    c.runScript(uR"(
UPDATE S_OFFIC SET LIC = 'ip', NAMEP = 'ИП Петров Пётр Петрович', FML = 'Петров', IML = 'Пётр', OTL = 'Петрович',
  INN = '770123456789', ADRES = '125009, г. Москва, ул. Тверская, д. 1', R_SCH = '40802810900000000001',
  BIK = '044525225', RUK_FIO = 'Петров П.П.', SVIDE = '77 № 001234567 от 01.02.2010', SOTPR = 'o',
  GOTPR = 'ИП Петров, склад', TLF = '84951234567';
INSERT INTO S_KLIEN (NMR, KLIEN, NAMEP, INN, KPP, ADRES, VIDAN, OPERA, STS, SOTPR, GPOLU)
  VALUES (11, 'Бета', 'АО "Бета"', '5009876543', '500901001', 'Химки', '1', '01', '+', 'o', 'склад Беты');
INSERT INTO S_KLIEN (NMR, KLIEN, NAMEP, INN, LIC) VALUES (12, 'Гамма', 'Гамма', '500100732259', 'ip');
INSERT INTO S_TOVAR (NMR, TOVAR, EDIZM, CENA, NDS, LAND) VALUES (21, 'Болт', 'шт', 12.34, '20', '');
INSERT INTO S_TOVAR (NMR, TOVAR, EDIZM, CENA, NDS, LAND) VALUES (22, 'Хлеб', 'шт', 45.60, '10*', '');
INSERT INTO S_TOVAR (NMR, TOVAR, EDIZM, CENA, NDS, STS) VALUES (23, 'Старый товар', 'кг', 1, '18', '#');
INSERT INTO S_TOVAR (NMR, TOVAR, CENA, NDS) VALUES (24, 'Услуга', 1000, '*');
UPDATE V_OPERA SET STS = '#' WHERE OPERA = '20';
COMMIT;
)"_s);

    // Every column the previous version had, of every table it had, row by row.
    const QStringList tables = {u"S_OFFIC"_s, u"S_KLIEN"_s, u"S_TOVAR"_s,
                                u"S_EDIZM"_s, u"S_LAND"_s,  u"V_OPERA"_s};
    QStringList selects;
    for (const QString& t : tables) {
        QStringList columns;
        for (const QStringList& r : query(c, u"select rdb$field_name from rdb$relation_fields where "
                                             u"rdb$relation_name = '"_s +
                                                 t + u"' order by rdb$field_position"_s))
            columns << r[0];
        selects << u"select "_s + columns.join(u", "_s) + u" from "_s + t + u" order by 1, 2"_s;
    }
    auto everyRow = [&] {
        Rows all;
        for (const QString& sql : selects)
            all += query(c, sql);
        return all;
    };
    const Rows before = everyRow();
    ASSERT_GT(before.size(), 400); // the lists and the rows above

    core::DbUpgrade up(c);
    up.inspect();
    EXPECT_EQ(up.pending(), added);
    EXPECT_TRUE(up.hasData());
    core::upgradeDatabase(c, up);
    EXPECT_EQ(backups().size(), 1);
    EXPECT_EQ(everyRow(), before);

    // The new columns start empty, and what the new steps allow now holds: a 22 % product, a KPP with
    // letters, an entry of the register with a line, the entrepreneur's ОГРНИП.
    EXPECT_EQ(query(c, u"select OGRNIP, coalesce(DAT_OGRNIP, '') from S_OFFIC"_s),
              (Rows{{QString(), QString()}}));
    c.runScript(uR"(
INSERT INTO S_TOVAR (NMR, TOVAR, CENA, NDS) VALUES (25, 'Новый товар', 100, '22');
UPDATE S_KLIEN SET KPP = '7701AB001' WHERE NMR = 11;
UPDATE S_OFFIC SET OGRNIP = '304770000012345', DAT_OGRNIP = '2010-02-01';
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, KLIEN, STO_22_R, NAL_22_R, NAL_R, SUM_R)
  VALUES (31, 'Rf', '2026-02-10', '1', 'Бета', 100, 22, 22, 122);
INSERT INTO DOKUM (NMR, NTV, TOVAR, KLV1, CEN1, NDS, STO1, NAL1, SUM1) VALUES (31, 1, 'Новый товар', 1, 100, '22', 100, 22, 122);
COMMIT;
)"_s);
    EXPECT_EQ(query(c, u"select KLIEN, SUM_R, KKPP from OGLAV_REF(31)"_s),
              (Rows{{u"Бета"_s, u"122.00"_s, u"7701AB001"_s}}));
    EXPECT_EQ(query(c, u"select count(*) from DOKUM where NMR = 31"_s), (Rows{{u"1"_s}}));
    EXPECT_EQ(query(c, u"select OGRNIP from S_OFFIC_REF"_s), (Rows{{u"304770000012345"_s}}));

    // The upgraded database has the shape of a new one.
    fb::Connection fresh;
    folder->createDatabase(u"data/fresh.fdb"_s);
    fresh.attach(folder->embedded(u"data/fresh.fdb"_s));
    EXPECT_EQ(schema(c), schema(fresh));
}

// Every row of every table of the database but the record of its steps, column by column in the table's
// order.
Rows everyTableRow(fb::Connection& c) {
    Rows all;
    for (const QStringList& t :
         query(c, u"select rdb$relation_name from rdb$relations where rdb$system_flag = 0 "
                  u"and rdb$view_blr is null and rdb$relation_name <> 'DB_SCRIPT' "
                  u"order by 1"_s)) {
        QStringList columns;
        for (const QStringList& r : query(c, u"select rdb$field_name from rdb$relation_fields where "
                                             u"rdb$relation_name = '"_s +
                                                 t[0] + u"' order by rdb$field_position"_s))
            columns << r[0];
        all.append({t[0]});
        all += query(c, u"select "_s + columns.join(u", "_s) + u" from "_s + t[0] + u" order by 1"_s);
    }
    return all;
}

TEST_F(DbUpgradeTest, DatabaseOfTheVersionBeforeTheDeclarationGainsItKeepingEveryRow) {
    const QStringList added = {u"200_a19nds.sql"_s,         u"201_a19nds_procs.sql"_s,
                               u"202_zz_declaration.sql"_s, u"220_a19ndsh_land.sql"_s,
                               u"250_a15nds.sql"_s,         u"list:A19NDS_V_OPER:1"_s,
                               u"list:A15NDS_V_REG:1"_s};
    fb::Connection c;
    makeWithout(c, folder->embedded(), added);
    // A quarter's register with its counterparties, as an accountant left it.
    c.runScript(testenv::dataText(u"register_books.sql"_s));
    c.runScript(u"COMMIT;"_s);
    const Rows before = everyTableRow(c);
    ASSERT_GT(before.size(), 740); // the lists, the organization and the register

    upgradeBy(c, added);
    EXPECT_EQ(backups().size(), 1);
    // The tables of before keep every row; the new ones follow them.
    Rows after = everyTableRow(c);
    for (const QString& t :
         {u"A15NDS_V_REG"_s, u"A19NDS"_s,   u"A19NDSA"_s, u"A19NDSB"_s, u"A19NDSC"_s,      u"A19NDSD"_s,
          u"A19NDSE"_s,      u"A19NDSEA"_s, u"A19NDSF"_s, u"A19NDSG"_s, u"A19NDSH"_s,      u"A19NDS_V_OPER"_s,
          u"A15NDS"_s,       u"A15NDSA"_s,  u"A15NDSB"_s, u"A15NDSC"_s, u"A15NDSD"_s,      u"A15NDSE"_s,
          u"A15NDSEA"_s,     u"A15NDSF"_s,  u"A15NDSG"_s, u"A15NDSH"_s, u"A15NDS_V_OPER"_s}) {
        const qsizetype at = after.indexOf(QStringList{t});
        ASSERT_GE(at, 0) << t.toStdString();
        qsizetype end = at + 1;
        while (end < after.size() && after[end].size() > 1)
            ++end;
        after.remove(at, end - at);
    }
    EXPECT_EQ(after, before);

    // The delivered lists are there, and a declaration of the register's counterparty can be kept.
    EXPECT_EQ(query(c, u"select count(*) from A15NDS_V_REG"_s), (Rows{{u"86"_s}}));
    EXPECT_EQ(query(c, u"select count(*) from A19NDS_V_OPER"_s), (Rows{{u"2"_s}}));
    c.runScript(uR"(
INSERT INTO A19NDS (NMR, DAT, PER, GOD) VALUES (50001, '2026-04-20', '24', '2024');
INSERT INTO A19NDSA (NMA, NMR, KLIEN, P080) VALUES (50002, 50001, 'Альфа', 100);
COMMIT;
)"_s);
    EXPECT_EQ(query(c, u"select NAMEP, P080 from A19NDSA_SEL(50001)"_s),
              (Rows{{u"ООО «Альфа»"_s, u"100"_s}}));

    fb::Connection fresh;
    folder->createDatabase(u"data/fresh.fdb"_s);
    fresh.attach(folder->embedded(u"data/fresh.fdb"_s));
    EXPECT_EQ(schema(c), schema(fresh));
}

// A database made before the service procedures, holding register entries with lines and marks, gains
// ZZ_METK, ZZ_CLEAR and ZZ_SUMM with every row kept, and they work at once.
TEST_F(DbUpgradeTest, DatabaseBeforeTheServiceProceduresGainsThemKeepingEveryRow) {
    // The declaration's step that redefines ZZ_CLEAR comes after the service procedures.
    const QStringList added = {u"140_zz_service.sql"_s, u"202_zz_declaration.sql"_s, u"250_a15nds.sql"_s};
    fb::Connection c;
    makeWithout(c, folder->embedded(), added);
    c.runScript(testenv::dataText(u"service_sums.sql"_s));
    const QString entries =
        u"select NMR, NDL, OPER, STS, DOK_F, SUM_R, SUM_P, NAL_R from OGLAV order by NMR"_s;
    const QString lines = u"select NMR, NTV, STO1, SUM1, STO2, SUM2 from DOKUM order by NMR, NTV"_s;
    const Rows entriesBefore = query(c, entries), linesBefore = query(c, lines), before = userRows(c);
    ASSERT_EQ(entriesBefore.size(), 11);

    upgradeBy(c, added);
    EXPECT_EQ(backups().size(), 1);
    EXPECT_EQ(query(c, entries), entriesBefore);
    EXPECT_EQ(query(c, lines), linesBefore);
    EXPECT_EQ(userRows(c), before);

    EXPECT_EQ(query(c, u"select NMR from ZZ_SUMM"_s),
              (Rows{{u"7070"_s}, {u"7080"_s}, {u"7090"_s}, {u"7095"_s}, {u"7098"_s}}));
    c.runScript(u"execute procedure ZZ_METK; commit;"_s);
    EXPECT_EQ(query(c, u"select count(*) from OGLAV where STS <> 0"_s), (Rows{{u"0"_s}}));

    fb::Connection fresh;
    folder->createDatabase(u"data/fresh.fdb"_s);
    fresh.attach(folder->embedded(u"data/fresh.fdb"_s));
    EXPECT_EQ(schema(c), schema(fresh));
}

// A database that already keeps declarations, one of them formed, but lacks the step that brings the service
// procedures to them: every row stays, and clearing the documents then takes the declarations too.
TEST_F(DbUpgradeTest, DatabaseKeepingDeclarationsGainsTheirClearingKeepingEveryRow) {
    const QStringList added = {u"202_zz_declaration.sql"_s};
    fb::Connection c;
    makeWithout(c, folder->embedded(), added);
    c.runScript(uR"(
INSERT INTO A19NDS (NMR, DAT, PER, GOD) VALUES (60001, '2024-10-20', '23', '2024');
INSERT INTO A19NDSG (NMG, NMR, P1, P2) VALUES (60002, 60001, '1010292', 500);
INSERT INTO A19NDS (NMR, DAT, PER, GOD) VALUES (60003, '2025-01-20', '24', '2024');
INSERT INTO A19NDSE (NME, NMR, P010, P020) VALUES (60004, 60003, '2023', '21');
INSERT INTO A19NDSEA (NMA, NME, P030, P040) VALUES (60005, 60004, '1010401', 700);
COMMIT;
UPDATE A19NDS SET STS = '*', STR = '*' WHERE NMR = 60003;
COMMIT;
)"_s);
    const Rows before = userRows(c);

    upgradeBy(c, added);
    EXPECT_EQ(userRows(c), before);

    c.runScript(u"execute procedure ZZ_CLEAR('DOC'); commit;"_s);
    for (const QString& t : {u"A19NDS"_s, u"A19NDSG"_s, u"A19NDSE"_s, u"A19NDSEA"_s})
        EXPECT_EQ(query(c, u"select count(*) from "_s + t), (Rows{{u"0"_s}})) << t.toStdString();
}

// A database keeping declarations of the 2019 form, one of them formed and accepted, gains the form of 2015
// to 2018: every row kept; the list, the deletion and the clearing then take the declarations of both forms,
// and a formed declaration of the earlier form is locked as one of 2019 is.
TEST_F(DbUpgradeTest, DatabaseKeepingDeclarationsGainsTheFormOf2015To2018KeepingEveryRow) {
    const QStringList added = {u"250_a15nds.sql"_s};
    fb::Connection c;
    makeWithout(c, folder->embedded(), added);
    c.runScript(uR"(
INSERT INTO A19NDS (NMR, DAT, PER, GOD, R030P041A, R091P025) VALUES (61001, '2024-10-20', '23', '2024', 1000, 5);
INSERT INTO A19NDSH (NMH, NMR, OPER, STO_20_R, NAL_20_R, SUM_R) VALUES (61002, 61001, 'rb', 100, 20, 120);
INSERT INTO A19NDSB (NMB, NMR, P010, P020, P050) VALUES (61003, 61001, 'Склад', '1010801', 900);
INSERT INTO A19NDS (NMR, DAT, PER, GOD) VALUES (61004, '2025-01-20', '24', '2024');
COMMIT;
UPDATE A19NDS SET STS = '*', STR = '*' WHERE NMR = 61004;
COMMIT;
)"_s);
    const Rows before = userRows(c);

    upgradeBy(c, added);
    EXPECT_EQ(userRows(c), before);

    c.runScript(uR"(
INSERT INTO A15NDS (NMR, DAT, PER, GOD, R030P106A) VALUES (61005, '2017-04-20', '21', '2017', 1000);
INSERT INTO A15NDSB (NMB, NMR, P010, P020IND, P020REG, P020GOR, P030, P070)
  VALUES (61006, 61005, 'Склад', '197198', '78', 'Петропавловск-Камчатский', '1010801', 900);
INSERT INTO A15NDSH (NMH, NMR, OPER, STO_18_R, NAL_18_R, SUM_R) VALUES (61007, 61005, 'rb', 100, 18, 118);
INSERT INTO A15NDS (NMR, DAT, PER, GOD) VALUES (61008, '2016-10-20', '23', '2016');
COMMIT;
UPDATE A15NDS SET STS = '*' WHERE NMR = 61008;
COMMIT;
)"_s);
    EXPECT_EQ(query(c, u"select NMR, GOD from ANDS_SEL"_s), (Rows{{u"61008"_s, u"2016"_s},
                                                                  {u"61005"_s, u"2017"_s},
                                                                  {u"61001"_s, u"2024"_s},
                                                                  {u"61004"_s, u"2024"_s}}));
    EXPECT_EQ(query(c, u"select GOD from ANDS_REF(61005)"_s), (Rows{{u"2017"_s}}));
    EXPECT_EQ(query(c, u"select P020GOR, P070 from A15NDSB_SEL(61005)"_s),
              (Rows{{u"Петропавловск-Камчатский"_s, u"900"_s}}));
    EXPECT_THROW(c.runScript(u"execute procedure ANDS_DEL(61008); commit;"_s), fb::Error);
    EXPECT_THROW(c.runScript(u"update A15NDSH set STO_18_R = 1 where NMR = 61008; "
                             u"insert into A15NDSH (NMH, NMR, OPER) values (61009, 61008, 'rb'); commit;"_s),
                 fb::Error);
    c.runScript(u"execute procedure ANDS_DEL(61005); commit;"_s);
    EXPECT_EQ(query(c, u"select count(*) from A15NDSB"_s), (Rows{{u"0"_s}}));
    EXPECT_EQ(query(c, u"select count(*) from A15NDSH"_s), (Rows{{u"0"_s}}));

    c.runScript(u"execute procedure ZZ_CLEAR('DOC'); commit;"_s);
    for (const QString& t : {u"A19NDS"_s, u"A19NDSH"_s, u"A15NDS"_s})
        EXPECT_EQ(query(c, u"select count(*) from "_s + t), (Rows{{u"0"_s}})) << t.toStdString();
}

TEST_F(DbUpgradeTest, FailingStepLeavesTheDatabaseAsBeforeIt) {
    const auto params = folder->embedded();
    makePreviousVersion(params);
    fb::Connection c;
    c.attach(params);
    QList<core::UpgradeStep> steps = core::programSteps();
    const auto at =
        std::find_if(steps.begin(), steps.end(), [](const auto& s) { return s.name.startsWith(u"040"_s); });
    steps.insert(at + 1, {u"041_broken.sql"_s, testenv::dataText(u"db_upgrade_broken_step.sql"_s), {}});

    core::DbUpgrade up(c, steps);
    up.inspect();
    try {
        core::upgradeDatabase(c, up);
        FAIL() << "the broken step was reported as done";
    } catch (const core::UpgradeError& e) {
        EXPECT_EQ(e.step, u"041_broken.sql"_s);
        EXPECT_TRUE(e.message().contains(u"041_broken.sql"_s));
        ASSERT_EQ(backups().size(), 1);
        EXPECT_TRUE(e.detail.contains(backups().first()));
    }
    // The steps before it are done and recorded; nothing of the broken step or after it.
    EXPECT_EQ(query(c, u"select NAME from DB_SCRIPT where NAME starting with '04'"_s),
              (Rows{{u"040_refbooks_classifiers.sql"_s}}));
    EXPECT_TRUE(
        query(c, u"select 1 from rdb$relation_fields where rdb$field_name = 'BROKEN_MARK'"_s).isEmpty());
    EXPECT_TRUE(query(c, u"select 1 from rdb$relations where rdb$relation_name = 'BROKEN'"_s).isEmpty());
    EXPECT_EQ(query(c, u"select LAND from S_LAND where COD = '826'"_s), (Rows{{u"Великобр."_s}}));

    // Mended, the road goes on from the broken step.
    core::DbUpgrade resumed(c);
    resumed.inspect();
    const QList<core::UpgradeStep> program = core::programSteps();
    const auto after040 = std::find_if(program.begin(), program.end(),
                                       [](const auto& s) { return s.name.startsWith(u"040"_s); }) +
                          1;
    EXPECT_EQ(resumed.pending().first(), after040->name);
    resumed.apply();
    EXPECT_TRUE(resumed.isCurrent());
}

TEST_F(DbUpgradeTest, StartupOffersTheUpgradeAndNoLeavesTheDatabaseUntouched) {
    makePreviousVersion(folder->embedded());
    folder->writeIni(u"[db]\nmode=fbembed\n"_s);
    QStringList asked, shown;
    bool answer = false;
    core::presenter().ask = [&](const QStringList& l) {
        asked = l;
        return answer;
    };
    core::presenter().showError = [&](const QString& m) { shown.append(m); };
    {
        TNKDm nk;
        EXPECT_FALSE(nk.OpenDatabase());
        EXPECT_FALSE(nk.connected);
        EXPECT_EQ(asked.value(1), u"Обновить базу данных?"_s);
        EXPECT_TRUE(nk.NKLog.lines().join(u'\n').contains(u"База данных не обновлена"_s));
    }
    EXPECT_TRUE(backups().isEmpty());
    {
        fb::Connection c;
        c.attach(folder->embedded());
        core::DbUpgrade up(c);
        up.inspect();
        EXPECT_FALSE(up.pending().isEmpty());
    }
    answer = true;
    {
        TNKDm nk;
        EXPECT_TRUE(nk.OpenDatabase());
        EXPECT_TRUE(nk.NKLog.lines().join(u'\n').contains(u"База данных обновлена"_s));
        core::DbUpgrade up(nk.db());
        up.inspect();
        EXPECT_TRUE(up.isCurrent());
    }
    EXPECT_EQ(backups().size(), 1);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

TEST_F(DbUpgradeTest, DatabaseOfANewerVersionIsRefused) {
    folder->createDatabase();
    folder->writeIni(u"[db]\nmode=fbembed\n"_s);
    {
        fb::Connection c;
        c.attach(folder->embedded());
        fb::Transaction tr(c, fb::Transaction::Write);
        fb::Statement(tr, u"insert into DB_SCRIPT (NAME) values ('list:V_OPERA:99')"_s).execute();
        tr.commit();
        core::DbUpgrade up(c);
        up.inspect();
        EXPECT_EQ(up.unknown(), QStringList{u"list:V_OPERA:99"_s});
    }
    QStringList shown;
    core::presenter().showError = [&](const QString& m) { shown.append(m); };
    TNKDm nk;
    EXPECT_FALSE(nk.OpenDatabase());
    EXPECT_EQ(shown, QStringList{u"База данных другой версии программы"_s});
}

TEST(DbUpgradeServer, UpgradeOnAServerBacksUpThroughTheEngine) {
    const auto srv = testenv::server();
    if (!srv.available)
        GTEST_SKIP() << srv.skipReason.toStdString();
    testenv::ProgramFolder folder;
    fb::ConnectParams p;
    p.embedded = false;
    p.port = srv.port;
    p.password = u"kolbaxemp"_s;
    const QString name = u"upgrade-"_s + QUuid::createUuid().toString(QUuid::Id128);
    p.path = srv.dataDir + u'/' + name + u".fdb"_s;
    makePreviousVersion(p);
    fb::Connection c;
    c.attach(p);
    core::DbUpgrade up(c);
    up.inspect();
    core::upgradeDatabase(c, up);
    EXPECT_TRUE(up.pending().isEmpty());
    EXPECT_EQ(QDir(srv.dataDir).entryList({name + u"-*.fbk"_s}, QDir::Files).size(), 1);
    c.detach();
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    fb::shutdown();
    return rc;
}
