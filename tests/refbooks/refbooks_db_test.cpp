// The reference books' tables, procedures and delivered rows, and their data modules, against a real embedded
// database created from the project's SQL.
#include "core/clearfields.h"
#include "core/nkdm.h"
#include "fb/statement.h"
#include "programdb.h"
#include "refbooks/s_edizm_dm.h"
#include "refbooks/s_klien_dm.h"
#include "refbooks/s_land_dm.h"
#include "refbooks/s_tovar_dm.h"
#include "refbooks/v_opera_dm.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace {

// One database for the whole run: every suite below shares it.
const auto* const database = ::testing::AddGlobalTestEnvironment(new testenv::ProgramDatabase());
// Both references are bound to the environment's static pointers themselves, so they see whatever
// the environment stores there once it has set up.
testenv::ProgramFolder*& folder = testenv::ProgramDatabase::folder;
TNKDm*& nk = testenv::ProgramDatabase::nk;

class RefbooksDb : public ::testing::Test {
protected:
    // Each test starts with no goods, no counterparties, and every kind of operation switched on.
    // The delivered countries and units are left as they are.
    void SetUp() override {
        nk->ExecWrite(u"delete from S_TOVAR"_s);
        nk->ExecWrite(u"delete from S_KLIEN"_s);
        nk->ExecWrite(u"update V_OPERA set STS = ''"_s);
    }
    // The first column of every row of a query, as text.
    static QStringList column(const QString& sql, const QList<std::pair<QString, fb::Value>>& params = {}) {
        // Each call reads in its own read transaction and binds its parameters by name. A query
        // with no rows gives an empty list.
        fb::Transaction tr(nk->db(), fb::Transaction::Read);
        fb::Statement q(tr, sql);
        for (const auto& [n, v] : params)
            q.set(n, v);
        q.open();
        QStringList out;
        while (q.fetch())
            out.append(q.value(0).toString());
        return out;
    }
    // Writes a counterparty with only its number, short name and status. The other columns are
    // left to the engine.
    static void klien(int nmr, const QString& name, const QString& sts) {
        nk->ExecWrite(u"insert into S_KLIEN (NMR, KLIEN, STS) values (:N, :K, :S)"_s,
                      {{u"N"_s, nmr}, {u"K"_s, name}, {u"S"_s, sts}});
    }
    // Every goods row gets the price 118 and the rate "20*". A null status, the default, is
    // written as an empty string, not as null.
    static void tovar(int nmr, const QString& name, const QString& unit, const QString& land,
                      const QString& sts = {}) {
        nk->ExecWrite(u"insert into S_TOVAR (NMR, TOVAR, EDIZM, CENA, NDS, LAND, STS) "
                      u"values (:N, :T, :E, 118, '20*', :L, :S)"_s,
                      {{u"N"_s, nmr},
                       {u"T"_s, name},
                       {u"E"_s, unit},
                       {u"L"_s, land},
                       {u"S"_s, sts.isNull() ? QString(u""_s) : sts}});
    }
};

TEST_F(RefbooksDb, DeliveredCountriesAreCompleteWithUniqueThreeDigitCodes) {
    const QStringList codes = column(u"select COD from S_LAND_SEL"_s);
    EXPECT_EQ(codes.size(), 253); // every country of the classifier, Abkhazia, South Ossetia, DNR, LNR
    // The set is the same size as the list only if no code repeats.
    EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()).size(), codes.size());
    // toInt gives 0 for text with a letter, so "12a" fails the check, while a code with leading
    // zeros such as "051" passes.
    for (const QString& c : codes)
        EXPECT_TRUE(c.size() == 3 && c.toInt() > 0) << c.toStdString();
    const QList<std::pair<QString, QString>> known = {
        {u"РОССИЯ"_s, u"643"_s},  {u"БЕЛАРУСЬ"_s, u"112"_s},          {u"КАЗАХСТАН"_s, u"398"_s},
        {u"КИТАЙ"_s, u"156"_s},   {u"ГЕРМАНИЯ"_s, u"276"_s},          {u"СОЕДИНЕННЫЕ ШТАТЫ"_s, u"840"_s},
        {u"ТУРЦИЯ"_s, u"792"_s},  {u"КОТ Д'ИВУАР"_s, u"384"_s},       {u"АРМЕНИЯ"_s, u"051"_s},
        {u"АБХАЗИЯ"_s, u"895"_s}, {u"СОЕДИНЕННОЕ КОРОЛЕВСТВО"_s, u"826"_s}};
    // Each named country must be found by its exact name and carry the listed code.
    for (const auto& [land, cod] : known) {
        auto rec = FindLand(*nk, land);
        ASSERT_TRUE(rec) << land.toStdString();
        EXPECT_EQ((*rec)[u"COD"_s].toString(), cod) << land.toStdString();
    }
}

TEST_F(RefbooksDb, DeliveredUnitsCarryTheirClassifierCodes) {
    const QList<std::pair<QString, QString>> known = {
        {u"шт"_s, u"796"_s}, {u"кг"_s, u"166"_s},    {u"м"_s, u"006"_s},       {u"л; дм3"_s, u"112"_s},
        {u"м2"_s, u"055"_s}, {u"м3"_s, u"113"_s},    {u"т"_s, u"168"_s},       {u"упак"_s, u"778"_s},
        {u"ч"_s, u"356"_s},  {u"кВт·ч"_s, u"245"_s}, {u"усл. ед"_s, u"876"_s}, {u"компл"_s, u"839"_s}};
    // Each unit is found by its exact name, "л; дм3" included, and carries its code with any
    // leading zeros kept.
    for (const auto& [unit, cod] : known) {
        auto rec = FindEdizm(*nk, unit);
        ASSERT_TRUE(rec) << unit.toStdString();
        EXPECT_EQ((*rec)[u"COD"_s].toString(), cod) << unit.toStdString();
    }
}

TEST_F(RefbooksDb, DeliveredKindsOfOperationAreTwoDigitCodesWithWording) {
    // A null filter lists every kind of operation, switched off or not.
    const QStringList codes = column(u"select OPERA from V_OPERA_SEL(null)"_s);
    EXPECT_TRUE(codes.contains(u"01"_s) && codes.contains(u"02"_s) && codes.contains(u"18"_s));
    QStringList sorted = codes;
    sorted.sort();
    // The codes come back already in order: the list equals its own sorted copy.
    EXPECT_EQ(codes, sorted);
    // Every wording is longer than 20 characters.
    for (const QString& nam : column(u"select NAM from V_OPERA_SEL(null)"_s))
        EXPECT_GT(nam.size(), 20);
}

// Lookups are exact: a different case, a prefix or an empty name finds nothing.
TEST_F(RefbooksDb, LookupsMatchTheNameExactly) {
    EXPECT_TRUE(FindLand(*nk, u"РОССИЯ"_s));
    EXPECT_FALSE(FindLand(*nk, u"Россия"_s));
    EXPECT_FALSE(FindLand(*nk, u"РОСС"_s));
    EXPECT_FALSE(FindLand(*nk, QString()));
    EXPECT_FALSE(FindEdizm(*nk, u"штук"_s));
    klien(1, u"Ромашка"_s, u"#"_s);
    auto k = FindKlien(*nk, u"Ромашка"_s); // switched off rows are found too
    ASSERT_TRUE(k);
    EXPECT_EQ((*k)[u"KLIEN"_s].toString(), u"Ромашка"_s);
    EXPECT_FALSE(FindKlien(*nk, u"Ромашк"_s));
}

// One counterparty for each status. A null filter gives all four in name order. '+' gives the
// buyers and '-' the sellers, each with the empty-status row that is both. '#' gives only the
// switched-off row, which the '+' and '-' filters leave out.
TEST_F(RefbooksDb, CounterpartyFiltersOfferBuyersAndSellers) {
    klien(1, u"Оба"_s, QString(u""_s));
    klien(2, u"Покуп"_s, u"+"_s);
    klien(3, u"Продав"_s, u"-"_s);
    klien(4, u"Откл"_s, u"#"_s);
    struct Case {
        fb::Value filter;
        QStringList names;
    };
    const QList<Case> cases = {{fb::Value(), {u"Оба"_s, u"Откл"_s, u"Покуп"_s, u"Продав"_s}},
                               {fb::Value(u"+"_s), {u"Оба"_s, u"Покуп"_s}},
                               {fb::Value(u"-"_s), {u"Оба"_s, u"Продав"_s}},
                               {fb::Value(u"#"_s), {u"Откл"_s}}};
    for (const Case& c : cases)
        EXPECT_EQ(column(u"select KLIEN from S_KLIEN_SEL(:F)"_s, {{u"F"_s, c.filter}}), c.names)
            << c.filter.toString().toStdString();
}

TEST_F(RefbooksDb, GoodsFilterAndCodesOfUnitAndCountry) {
    tovar(1, u"Болт"_s, u"шт"_s, u"КИТАЙ"_s);
    // The engine accepts a unit and a country that are not in their lists. The second goods row is
    // also switched off.
    tovar(2, u"Ящик"_s, u"ящк"_s, u"Атлантида"_s, u"#"_s);
    EXPECT_EQ(column(u"select TOVAR from S_TOVAR_SEL(null)"_s), (QStringList{u"Болт"_s, u"Ящик"_s}));
    // An empty filter gives only the goods in use, and '#' gives only the switched-off ones.
    EXPECT_EQ(column(u"select TOVAR from S_TOVAR_SEL('')"_s), QStringList{u"Болт"_s});
    EXPECT_EQ(column(u"select TOVAR from S_TOVAR_SEL('#')"_s), QStringList{u"Ящик"_s});
    // Болт gets 796 and 156 from its unit and country. Ящик gives "/", so its two codes come back
    // as empty strings and not as nulls, which would make the whole concatenation null.
    EXPECT_EQ(column(u"select EDCOD || '/' || LCOD from S_TOVAR_SEL(null)"_s),
              (QStringList{u"796/156"_s, u"/"_s}));
    EXPECT_EQ(column(u"select V_OPERA.OPERA from V_OPERA where OPERA = '02'"_s), QStringList{u"02"_s});
    nk->ExecWrite(u"update V_OPERA set STS = '#' where OPERA = '02'"_s);
    // A code switched off drops out of the list for the '' filter but stays in the list for the
    // null filter.
    EXPECT_FALSE(column(u"select OPERA from V_OPERA_SEL('')"_s).contains(u"02"_s));
    EXPECT_TRUE(column(u"select OPERA from V_OPERA_SEL(null)"_s).contains(u"02"_s));
}

TEST_F(RefbooksDb, GoodsListShowsPriceAndRateAsPrinted) {
    tovar(1, u"Болт"_s, u"шт"_s, u"КИТАЙ"_s);
    // A second row with the price 0 and the rate "20" without the asterisk.
    nk->ExecWrite(u"insert into S_TOVAR (NMR, TOVAR, CENA, NDS) values (2, 'Гайка', 0, '20')"_s);
    TS_TOVAR_dm dm(*nk);
    dm.q().open();
    ASSERT_TRUE(dm.q().locate(u"NMR"_s, 1));
    // 118 is shown as "118-00", and the asterisk of "20*" follows it. "20*" is shown as 20/120,
    // while the plain "20" is shown as "20%".
    EXPECT_EQ(dm.q().value(u"CENA_G"_s).toString(), u"118-00*"_s);
    EXPECT_EQ(dm.q().value(u"NDS_G"_s).toString(), u"20/120"_s);
    ASSERT_TRUE(dm.q().locate(u"NMR"_s, 2));
    EXPECT_EQ(dm.q().value(u"CENA_G"_s).toString(), u"   "_s); // a zero price shows blank
    EXPECT_EQ(dm.q().value(u"NDS_G"_s).toString(), u"20%"_s);
}

TEST_F(RefbooksDb, AUnitOrCountryThatGoodsNameCannotBeDeleted) {
    tovar(1, u"Болт"_s, u"шт"_s, u"КИТАЙ"_s);
    // The try and catch let the test read the engine's message. If the delete goes through,
    // ADD_FAILURE marks the test failed.
    try {
        nk->ExecWrite(u"delete from S_EDIZM where EDIZM = 'шт'"_s);
        ADD_FAILURE() << "a unit in use was deleted";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.text().contains(u"используется в справочнике товаров"_s)) << e.text().toStdString();
    }
    EXPECT_THROW(nk->ExecWrite(u"delete from S_LAND where LAND = 'КИТАЙ'"_s), fb::Error);
    // Both refused deletes left their rows and codes in place.
    EXPECT_EQ(column(u"select COD from S_EDIZM where EDIZM = 'шт'"_s), QStringList{u"796"_s});
    EXPECT_EQ(column(u"select COD from S_LAND where LAND = 'КИТАЙ'"_s), QStringList{u"156"_s});
    // Once no goods name it, a country is deleted freely, as the new "Атлантида" row shows.
    nk->ExecWrite(u"delete from S_TOVAR"_s);
    nk->ExecWrite(u"insert into S_LAND (NMR, LAND, COD) values (900001, 'Атлантида', '999')"_s);
    EXPECT_NO_THROW(nk->ExecWrite(u"delete from S_LAND where NMR = 900001"_s));
}

TEST_F(RefbooksDb, TheEngineRefusesWhatTheCardsRefuse) {
    // Each statement breaks one rule: a code with a letter, a code of two digits, a blank name, a
    // repeated country, a unit name that is too long, rate "15", an empty goods name, an INN with
    // the letter O, status '*', and an operation code of one digit.
    const QStringList refused = {
        u"insert into S_LAND (NMR, LAND, COD) values (900001, 'Атлантида', '12a')"_s,
        u"insert into S_LAND (NMR, LAND, COD) values (900001, 'Атлантида', '12')"_s,
        u"insert into S_LAND (NMR, LAND, COD) values (900001, '  ', '123')"_s,
        u"insert into S_LAND (NMR, LAND, COD) values (900001, 'РОССИЯ', '643')"_s,  // duplicate name
        u"insert into S_EDIZM (NMR, EDIZM, COD) values (900001, 'штука штука штука штука штука штука', '796')"_s, // too long
        u"insert into S_TOVAR (NMR, TOVAR, NDS) values (900001, 'Болт', '15')"_s,
        u"insert into S_TOVAR (NMR, TOVAR, NDS) values (900001, '', '20')"_s,
        u"insert into S_KLIEN (NMR, KLIEN, INN) values (900001, 'Ромашка', '77O1')"_s,
        u"insert into S_KLIEN (NMR, KLIEN, STS) values (900001, 'Ромашка', '*')"_s,
        u"insert into V_OPERA (NMR, OPERA, NAM) values (900001, '7', 'x')"_s};
    for (const QString& sql : refused)
        EXPECT_THROW(nk->ExecWrite(sql), fb::Error) << sql.toStdString();
    // None of the refused rows was left behind.
    EXPECT_TRUE(column(u"select NMR from S_LAND where NMR = 900001"_s).isEmpty());
    EXPECT_TRUE(column(u"select NMR from S_KLIEN where NMR = 900001"_s).isEmpty());
}

struct CheckCase {
    const char16_t* name;
    const char16_t* cod;
    const char16_t* message; // empty: the row may be written
};

class LandCheck : public RefbooksDb, public ::testing::WithParamInterface<CheckCase> {};

// A new row is put into the data module's query, and Check runs before anything is posted. An
// empty result means the row may be written. cancel drops the row either way.
TEST_P(LandCheck, TheCardSaysWhatIsWrongBeforeWriting) {
    TS_LAND_dm dm(*nk);
    dm.q().open();
    dm.q().insert();
    dm.q().setValue(u"NMR"_s, 900002);
    dm.q().setValue(u"LAND"_s, QString::fromUtf16(GetParam().name));
    dm.q().setValue(u"COD"_s, QString::fromUtf16(GetParam().cod));
    const refbooks::Check c = dm.Check();
    const QString expected = QString::fromUtf16(GetParam().message);
    EXPECT_EQ(c ? c->message : QString(), expected);
    dm.q().cancel();
}

// An empty code is allowed. A name of spaces counts as empty. The long name has 61 characters
// against the limit of 60. "9a9" has a letter, "99" has two digits, and 643 already belongs to
// РОССИЯ.
INSTANTIATE_TEST_SUITE_P(
    Cases, LandCheck,
    ::testing::Values(CheckCase{u"Атлантида", u"999", u""}, CheckCase{u"Атлантида", u"", u""},
                      CheckCase{u"", u"999", u"Заполните поле \"Страна\""},
                      CheckCase{u"   ", u"999", u"Заполните поле \"Страна\""},
                      CheckCase{u"Атлантида Атлантида Атлантида Атлантида Атлантида Атлантида А", u"999",
                                u"Поле \"Страна\": не более 60 знаков"},
                      CheckCase{u"Атлантида", u"9a9", u"Поле \"Код\": только цифры"},
                      CheckCase{u"Атлантида", u"99", u"Поле \"Код\": ровно 3 цифры"},
                      CheckCase{u"Атлантида", u"643", u"Код 643 уже у страны \"РОССИЯ\""}));

// A unit's code belongs to one unit; the unit itself keeps its own code when it is edited.
TEST_F(RefbooksDb, AUnitCodeOfAnotherUnitIsRefused) {
    // Renaming "шт" while keeping its own code 796 passes the check. A new unit with that same
    // code is refused on COD, naming "шт", and a free code 999 passes.
    TS_EDIZM_dm dm(*nk);
    dm.q().open();
    ASSERT_TRUE(dm.q().locate(u"EDIZM"_s, u"шт"_s));
    dm.q().setValue(u"EDIZM"_s, u"штк"_s);
    EXPECT_FALSE(dm.Check());
    dm.q().cancel();
    dm.q().insert();
    dm.q().setValue(u"NMR"_s, 900003);
    dm.q().setValue(u"EDIZM"_s, u"штк"_s);
    dm.q().setValue(u"COD"_s, u"796"_s);
    const refbooks::Check c = dm.Check();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->field, u"COD"_s);
    EXPECT_EQ(c->message, u"Код 796 уже у единицы \"шт\""_s);
    dm.q().setValue(u"COD"_s, u"999"_s);
    EXPECT_FALSE(dm.Check());
    dm.q().cancel();
}

struct KlienCase {
    const char16_t* lic;
    const char16_t* inn;
    const char16_t* kpp;
    const char16_t* opera;
    const char16_t* field; // empty: the row may be written
    const char16_t* message;
};

class KlienCheck : public RefbooksDb, public ::testing::WithParamInterface<KlienCase> {};

TEST_P(KlienCheck, TaxCodesAndKindsOfOperationAreCheckedBeforeWriting) {
    TS_KLIEN_dm dm(*nk);
    dm.q().open();
    dm.q().insert();
    core::ClearFields(dm.q());
    dm.q().setValue(u"NMR"_s, 900004);
    dm.q().setValue(u"KLIEN"_s, u"Ромашка"_s);
    dm.q().setValue(u"LIC"_s, QString::fromUtf16(GetParam().lic));
    dm.q().setValue(u"INN"_s, QString::fromUtf16(GetParam().inn));
    dm.q().setValue(u"KPP"_s, QString::fromUtf16(GetParam().kpp));
    dm.q().setValue(u"OPERA"_s, QString::fromUtf16(GetParam().opera));
    const refbooks::Check c = dm.Check();
    EXPECT_EQ(c ? c->field : QString(), QString::fromUtf16(GetParam().field));
    EXPECT_EQ(c ? c->message : QString(), QString::fromUtf16(GetParam().message));
    // What passes the check, the engine stores.
    if (!c) {
        // A row that passes is posted, and its KPP is read back exactly as it was given.
        dm.q().post();
        EXPECT_EQ(column(u"select KPP from S_KLIEN where NMR = 900004"_s),
                  QStringList{QString::fromUtf16(GetParam().kpp)});
    } else {
        dm.q().cancel();
    }
}

// 7707083893 (10 digits) and 500100732259 (12 digits) pass. Changing their last digit breaks the
// control number. A length that does not match LIC is refused, and with no LIC only 10 or 12
// digits are accepted. A KPP must be nine characters with capitals only in the fifth and sixth
// places. An operation field takes up to three known two-character codes separated by ';', for
// example "01;06;13".
INSTANTIATE_TEST_SUITE_P(
    Cases, KlienCheck,
    ::testing::Values(
        KlienCase{u"ul", u"7707083893", u"773601001", u"01", u"", u""},
        KlienCase{u"ip", u"500100732259", u"", u"01;02", u"", u""},
        KlienCase{u"ul", u"", u"", u"", u"", u""}, // a foreign counterparty has no INN
        KlienCase{u"ul", u"7707083893", u"7701AB001", u"01;06;13", u"", u""},
        KlienCase{u"ul", u"7707083894", u"", u"01", u"INN",
                  u"Поле \"ИНН\": неверное контрольное число, проверьте цифры 7707083894"},
        KlienCase{u"ip", u"500100732258", u"", u"01", u"INN",
                  u"Поле \"ИНН\": неверное контрольное число, проверьте цифры 500100732258"},
        KlienCase{u"ul", u"500100732259", u"", u"01", u"INN", u"Поле \"ИНН\": у организации ровно 10 цифр"},
        KlienCase{u"ip", u"7707083893", u"", u"01", u"INN",
                  u"Поле \"ИНН\": у индивидуального предпринимателя ровно 12 цифр"},
        KlienCase{u"ul", u"7712345", u"", u"01", u"INN", u"Поле \"ИНН\": у организации ровно 10 цифр"},
        KlienCase{u"", u"77123456", u"", u"01", u"INN",
                  u"Поле \"ИНН\": 10 цифр у организации или 12 у физического лица"},
        KlienCase{u"ul", u"77AB12345X", u"", u"01", u"INN", u"Поле \"ИНН\": только цифры"},
        KlienCase{
            u"ul", u"7707083893", u"7701ab001", u"01", u"KPP",
            u"Поле \"КПП\": 9 знаков — четыре цифры, две цифры или заглавные латинские буквы, три цифры"},
        KlienCase{
            u"ul", u"7707083893", u"77AB01001", u"01", u"KPP",
            u"Поле \"КПП\": 9 знаков — четыре цифры, две цифры или заглавные латинские буквы, три цифры"},
        KlienCase{
            u"ul", u"7707083893", u"77360100", u"01", u"KPP",
            u"Поле \"КПП\": 9 знаков — четыре цифры, две цифры или заглавные латинские буквы, три цифры"},
        KlienCase{u"ul", u"7707083893", u"", u"99", u"OPERA",
                  u"Поле \"операция\": кода 99 нет в списке видов операций (Ins — выбрать)"},
        KlienCase{u"ul", u"7707083893", u"", u"01;7", u"OPERA",
                  u"Поле \"операция\": до трёх кодов по два знака через \";\", например 01;02"},
        KlienCase{u"ul", u"7707083893", u"", u"1;2;3", u"OPERA",
                  u"Поле \"операция\": до трёх кодов по два знака через \";\", например 01;02"}));

struct TovarCase {
    const char16_t* unit;
    const char16_t* land;
    const char16_t* field; // empty: the row may be written
};

class TovarCheck : public RefbooksDb, public ::testing::WithParamInterface<TovarCase> {};

// Empty unit and country pass. "Z" is not a unit, "ШТ" differs from "шт" in case, and "Атлантида"
// is not a country, so each of these is refused on its own field.
TEST_P(TovarCheck, TheUnitAndTheCountryComeFromTheirLists) {
    TS_TOVAR_dm dm(*nk);
    dm.q().open();
    dm.q().insert();
    dm.q().setValue(u"NMR"_s, 900005);
    dm.q().setValue(u"TOVAR"_s, u"Ящик"_s);
    dm.q().setValue(u"NDS"_s, u"20"_s);
    dm.q().setValue(u"EDIZM"_s, QString::fromUtf16(GetParam().unit));
    dm.q().setValue(u"LAND"_s, QString::fromUtf16(GetParam().land));
    const refbooks::Check c = dm.Check();
    EXPECT_EQ(c ? c->field : QString(), QString::fromUtf16(GetParam().field));
    dm.q().cancel();
}

INSTANTIATE_TEST_SUITE_P(Cases, TovarCheck,
                         ::testing::Values(TovarCase{u"шт", u"РОССИЯ", u""}, TovarCase{u"", u"", u""},
                                           TovarCase{u"Z", u"РОССИЯ", u"EDIZM"},
                                           TovarCase{u"ШТ", u"", u"EDIZM"},
                                           TovarCase{u"шт", u"Атлантида", u"LAND"}));

// "Запрет" on deleting a unit names the goods that still name it.
TEST_F(RefbooksDb, TheGoodsThatNameAUnitAreNamed) {
    // With no goods using the unit, the text is empty.
    EXPECT_EQ(TS_TOVAR_dm::GoodsNaming(*nk, u"EDIZM"_s, u"шт"_s), QString());
    tovar(1, u"Болт"_s, u"шт"_s, u"КИТАЙ"_s);
    EXPECT_EQ(TS_TOVAR_dm::GoodsNaming(*nk, u"EDIZM"_s, u"шт"_s), u"её называет товар \"Болт\""_s);
    // Four more goods, "Гайка 2" to "Гайка 5", use the unit with an empty country. Only three
    // names are listed, and the other two are counted as "и ещё 2".
    for (int i = 2; i <= 5; ++i)
        tovar(i, u"Гайка "_s + QString::number(i), u"шт"_s, QString(u""_s));
    EXPECT_EQ(TS_TOVAR_dm::GoodsNaming(*nk, u"EDIZM"_s, u"шт"_s),
              u"её называют товары \"Болт\", \"Гайка 2\", \"Гайка 3\" и ещё 2"_s);
    // The country КИТАЙ is named only by Болт, since the four added goods have an empty country.
    EXPECT_EQ(TS_TOVAR_dm::GoodsNaming(*nk, u"LAND"_s, u"КИТАЙ"_s), u"её называет товар \"Болт\""_s);
}

TEST_F(RefbooksDb, GoodsTakeTodaysRatesAndKeepTheEarlierOnes) {
    int nmr = 900001;
    // The engine accepts all eight rates, each with or without the asterisk, "18*" among them.
    for (const QString& rate : {u"22"_s, u"22*"_s, u"5"_s, u"5*"_s, u"7"_s, u"7*"_s, u"20"_s, u"18*"_s})
        EXPECT_NO_THROW(nk->ExecWrite(u"insert into S_TOVAR (NMR, TOVAR, NDS) values (:N, 'Болт', :R)"_s,
                                      {{u"N"_s, nmr++}, {u"R"_s, rate}}))
            << rate.toStdString();
    // An asterisk after the digits means the price includes the tax. A lone "*" does not.
    EXPECT_TRUE(TS_TOVAR_dm::PriceIncludesTax(u"22*"_s));
    EXPECT_TRUE(TS_TOVAR_dm::PriceIncludesTax(u"5*"_s));
    EXPECT_FALSE(TS_TOVAR_dm::PriceIncludesTax(u"*"_s));
    // The general rate is 20 on the earlier of the two dates and 22 on the later.
    EXPECT_EQ(TS_TOVAR_dm::GeneralRate(QDate(2025, 12, 31)), u"20"_s);
    EXPECT_EQ(TS_TOVAR_dm::GeneralRate(QDate(2026, 1, 1)), u"22"_s);
}

// A counterparty's status cycles '', '+', '-', '#' and back to empty in four steps. Goods and
// kinds of operation only toggle between empty and '#'.
TEST(RefbooksStatus, CyclesOfTheStatusSwitch) {
    QString s = QString(u""_s);
    QStringList seen;
    for (int i = 0; i < 4; ++i)
        seen.append(s = TS_KLIEN_dm::NextStatus(s));
    EXPECT_EQ(seen, (QStringList{u"+"_s, u"-"_s, u"#"_s, QString()}));
    EXPECT_EQ(TS_TOVAR_dm::NextStatus(QString()), u"#"_s);
    EXPECT_EQ(TS_TOVAR_dm::NextStatus(u"#"_s), QString());
    EXPECT_EQ(TV_OPERA_dm::NextStatus(QString()), u"#"_s);
    EXPECT_EQ(TS_KLIEN_dm::StatusText(QString()), u"покупатель/продавец"_s);
    EXPECT_EQ(TS_KLIEN_dm::StatusText(u"#"_s), u"отключен"_s);
}

} // namespace
