// The declaration's rules without a database: periods, the forms by year and their formats, the totals of
// every section with their markers, the file names, the list's columns and the code lists.
#include "core/declcodes.h"
#include "declaration/a19nds_calc.h"
#include "declaration/a19nds_codes.h"
#include "declaration/ands_per.h"
#include "declaration/decl_forms.h"
#include "declaration/decl_show.h"
#include "declaration/tands_dm.h"
#include "testenv.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using core::Money;
using decl::Calculate;
using decl::DeclSums;
using decl::KindSums;
using decl::RowValues;

namespace {

// Whole roubles as a scaled value of scale 0; kopecks below uses scale 2, so kopecks(16667) stands
// for 166.67, as the show test expects.
fb::Value roubles(qint64 r) {
    return fb::Value(fb::Scaled{r, 0});
}
fb::Value kopecks(qint64 k) {
    return fb::Value(fb::Scaled{k, 2});
}
Money rub(qint64 r) {
    return Money::fromRoubles(r);
}

// One kind of line with its sales-side value and tax at 20 % and its purchase-side tax.
KindSums lines(const QString& oper, bool dopl, int count, qint64 sto20, qint64 nal20, qint64 nalP = 0) {
    KindSums k;
    k.oper = oper;
    k.dopl = dopl;
    k.count = count;
    k.sto20R = rub(sto20);
    k.nal20R = rub(nal20);
    // nalP defaults to zero, so a sales-side kind built without it carries no purchase-side tax.
    k.nalP = rub(nalP);
    return k;
}

} // namespace

TEST(DeclarationPeriods, TableLookupAndTexts) {
    // The table holds 16 periods, from code 21 first to the December month last.
    ASSERT_EQ(TANDS_V_PER::Table().size(), 16);
    EXPECT_EQ(TANDS_V_PER::Table().first().PER, u"21"_s);
    EXPECT_EQ(TANDS_V_PER::Table().last().NAM, u"декабрь"_s);
    // Period 22 spans months 4 to 6, and the table pairs it with the code 54 in LIKV.
    const auto q2 = TANDS_V_PER::Find(u"22"_s);
    ASSERT_TRUE(q2);
    EXPECT_EQ(q2->MS1, 4);
    EXPECT_EQ(q2->MS2, 6);
    EXPECT_EQ(q2->LIKV, u"54"_s);
    // A liquidation code is not a period of the table.
    EXPECT_FALSE(TANDS_V_PER::Find(u"51"_s));
    // A null value finds nothing, so an unset PER column matches no period.
    EXPECT_FALSE(TANDS_V_PER::Find(fb::Value()));

    // The third argument is the correction number, written as " . " and three digits (1 gives 001)
    // and left out at 0; a code that is not a period, such as 99, leaves the year alone.
    EXPECT_EQ(decl::PeriodListText(u"21"_s, u"2019"_s, 0), u" 1кв : 2019"_s);
    EXPECT_EQ(decl::PeriodListText(u"21"_s, u"2019"_s, 1), u" 1кв : 2019 . 001"_s);
    EXPECT_EQ(decl::PeriodListText(u"99"_s, u"2019"_s, 2), u"2019"_s);
    // A month code gives the month's short name before the year; code 56 gives the year alone.
    EXPECT_EQ(decl::PeriodText(u"11"_s, u"2024"_s), u"ноя : 2024"_s);
    EXPECT_EQ(decl::PeriodText(u"56"_s, u"2024"_s), u"2024"_s);
}

// YearRefusal answers nullopt for every year from 2015 to 2024 and a text otherwise. An empty year
// gets the same text as two blanks, and a two-digit year is refused for its length before any
// range check.
TEST(DeclarationForms, YearsTheProgramDeclares) {
    const QString late = u"Форма декларации за 2025 год и позже в программе отсутствует"_s;
    const std::pair<QString, std::optional<QString>> cases[] = {
        {u""_s, u"Год '  ' ? "_s},
        {u"  "_s, u"Год '  ' ? "_s},
        {u"2014"_s, u"Год < 2015"_s},
        {u"1999"_s, u"Год < 2015"_s},
        {u"2015"_s, std::nullopt},
        {u"2018"_s, std::nullopt},
        {u"2019"_s, std::nullopt},
        {u"2024"_s, std::nullopt},
        {u"2025"_s, late},
        {u"2026"_s, late},
        {u"20"_s, u"Год указывается четырьмя цифрами"_s},
    };
    // The year is streamed into the failure message so the failing case can be told apart.
    for (const auto& [year, refusal] : cases)
        EXPECT_EQ(decl::YearRefusal(year), refusal) << year.toStdString();
    // FormOfYear maps 2019 to the A19 form, 2016 to A15 and 2025 to no form at all.
    EXPECT_EQ(decl::FormOfYear(2019), decl::Form::A19);
    EXPECT_EQ(decl::FormOfYear(2016), decl::Form::A15);
    EXPECT_EQ(decl::FormOfYear(2025), decl::Form::None);
}

TEST(DeclarationForms, FormatVersionByYearAndPeriod) {
    const struct {
        const char16_t *god, *per, *version;
    } cases[] = {
        {u"2016", u"24", u"5.04"},
        {u"2017", u"21", u"5.05"},
        {u"2018", u"24", u"5.05"},
        {u"2019", u"21", u"5.06"},
        {u"2020", u"23", u"5.06"},
        {u"2020", u"12", u"5.06"},
        {u"2020", u"24", u"5.07"},
        {u"2021", u"21", u"5.07"},
        {u"2021", u"22", u"5.07"},
        {u"2021", u"23", u"5.08"},
        {u"2021", u"24", u"5.08"},
        {u"2022", u"21", u"5.09"},
        {u"2022", u"24", u"5.09"},
        {u"2023", u"21", u"5.10"},
        {u"2024", u"24", u"5.10"},
        // No format of the program serves 2025 and later: nothing is ever written in an older one.
        {u"2025", u"21", u""},
        {u"2026", u"24", u""},
        {u"", u"21", u""},
    };
    // Year and period are printed with each failure because several cases share a year.
    for (const auto& c : cases)
        EXPECT_EQ(decl::FormatVersion(QString::fromUtf16(c.god), QString::fromUtf16(c.per)),
                  QString::fromUtf16(c.version))
            << QString::fromUtf16(c.god).toStdString() << " " << QString::fromUtf16(c.per).toStdString();
}

TEST(DeclarationTotals, SectionThreeTaxesAreWholeRoublesAndAddUpToLine118) {
    // Each derived tax as the form writes it; line 118 is their sum as written, not the rounded sum of the
    // unrounded taxes (167.17 + 91.45 = 258.62 would give 259).
    const struct {
        // The base column name ends in A; its tax is read from the same name with B.
        const char16_t* base;
        qint64 amount;
        qint64 tax;
    } cases[] = {
        {u"R030P010A", 1000, 200}, {u"R030P030A", 1000, 167}, {u"R030P040A", 1001, 91},
        {u"R030P020A", 1005, 101}, {u"R030P041A", 1000, 180}, {u"R030P042A", 1000, 153},
        {u"R030P060A", 3, 1},      {u"R030P030A", 1003, 167}, {u"R030P040A", 1006, 91},
    };
    for (const auto& c : cases) {
        const RowValues row{{QString::fromUtf16(c.base), roubles(c.amount)}};
        const auto calc = Calculate(row, {}, false);
        // Replacing every capital A works only because these column names hold no other A.
        const QString taxColumn = QString::fromUtf16(c.base).replace(u'A', u'B');
        EXPECT_EQ(calc.money(taxColumn), rub(c.tax)) << taxColumn.toStdString() << " " << c.amount;
        EXPECT_EQ(calc.money(u"R030P110B"_s), rub(c.tax));
        // Any value in section 3 sets its marker to "*".
        EXPECT_EQ(calc.text(u"R030_Z"_s), u"*"_s);
    }
    const RowValues both{{u"R030P030A"_s, roubles(1003)}, {u"R030P040A"_s, roubles(1006)}};
    // 167 + 91 = 258, each tax rounded first, not 259.
    EXPECT_EQ(Calculate(both, {}, false).money(u"R030P110B"_s), rub(167 + 91));
    // Negative bases (a correction downward) round away from zero as well.
    EXPECT_EQ(decl::DerivedTax(rub(-1003), 20, 120), rub(-167));
    // DerivedTax takes base × numerator / denominator and rounds to whole roubles: 12.50 × 20 /
    // 100 = 2.50 becomes 3.
    EXPECT_EQ(decl::DerivedTax(Money::fromKopecks(1250), 20, 100), rub(3)); // 2.50 -> 3
}

TEST(DeclarationTotals, SectionThreeAndOneSides) {
    struct Case {
        qint64 base20, advanceTax, restored, deduction;
        qint64 r200, r210, r040, r050;
    };
    const Case cases[] = {
        // 118 = 200 + 50 + 10 = 260 against 190 = 100: payable 160.
        {1000, 50, 10, 100, 160, 0, 160, 0},
        // 118 = 200 against 190 = 300: refundable 100.
        {1000, 0, 0, 300, 0, 100, 0, 100},
        // Equal sides: nothing either way.
        {1000, 0, 0, 200, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The columns are the base at 20 %, the advance tax in 070, the restored tax in 090 and
        // the deduction in 120, named by the Case fields.
        const RowValues row{{u"R030P010A"_s, roubles(c.base20)},
                            {u"R030P070B"_s, roubles(c.advanceTax)},
                            {u"R030P090B"_s, roubles(c.restored)},
                            {u"R030P120B"_s, roubles(c.deduction)}};
        const auto calc = Calculate(row, {}, false);
        EXPECT_EQ(calc.money(u"R030P200B"_s), rub(c.r200));
        EXPECT_EQ(calc.money(u"R030P210B"_s), rub(c.r210));
        EXPECT_EQ(calc.money(u"R010P040"_s), rub(c.r040));
        EXPECT_EQ(calc.money(u"R010P050"_s), rub(c.r050));
        EXPECT_EQ(calc.money(u"R030P080B"_s), rub(c.restored));
    }
}

TEST(DeclarationTotals, SectionsFourToSevenAndTheirShareInSectionOne) {
    DeclSums sums;
    // Section 4: one block 100, 0, 30 with line 080 = 10 gives 60 refundable.
    sums.blocksD = 1;
    sums.dP030 = rub(100);
    sums.dP050 = rub(30);
    // Section 6: one block with tax 500 and deductions 200 gives 300 payable.
    sums.blocksF = 1;
    sums.fP030 = rub(500);
    sums.fP040 = rub(200);
    // Section 5: two periods with deductions 10 + 20 confirmed and 1 + 2 not confirmed.
    sums.blocksE = 2;
    sums.eaP050 = rub(30);
    sums.eaP070 = rub(3);
    // Section 4 gives 100 − 30 − 10 = 60, which is refundable in 120 because it is positive.
    const auto calc = Calculate(RowValues{{u"R040P080"_s, roubles(10)}}, sums, false);
    EXPECT_EQ(calc.money(u"R040P120"_s), rub(60));
    EXPECT_EQ(calc.money(u"R040P130"_s), Money());
    EXPECT_EQ(calc.money(u"R060P050"_s), rub(500));
    EXPECT_EQ(calc.money(u"R060P060"_s), rub(200));
    EXPECT_EQ(calc.money(u"R060P160"_s), rub(300));
    EXPECT_EQ(calc.money(u"R050P080"_s), rub(30));
    EXPECT_EQ(calc.money(u"R050P090"_s), rub(3));
    // The calculation fills these section 4 and 6 rows with fixed operation codes.
    EXPECT_EQ(calc.text(u"R040P060"_s), u"1010447"_s);
    EXPECT_EQ(calc.text(u"R060P110"_s), u"1010450"_s);
    for (const char16_t* z : {u"R040_Z", u"R050_Z", u"R060_Z"})
        EXPECT_EQ(calc.text(QString::fromUtf16(z)), u"*"_s);
    // Section 1: payable 300 (section 6) against refundable 60 + 30 + 3: 207 payable.
    EXPECT_EQ(calc.money(u"R010P040"_s), rub(207));
    EXPECT_EQ(calc.money(u"R010P050"_s), Money());

    // Section 4 the other way: restored tax above the deductions is payable.
    const auto back = Calculate(RowValues{{u"R040P080"_s, roubles(100)}}, sums, false);
    EXPECT_EQ(back.money(u"R040P130"_s), rub(30));
    EXPECT_EQ(back.money(u"R040P120"_s), Money());

    // Section 7 is marked by its line 010 alone, and by a block alone.
    EXPECT_EQ(Calculate(RowValues{{u"R070P010"_s, roubles(5)}}, {}, false).text(u"R070_Z"_s), u"*"_s);
    DeclSums seven;
    seven.blocksG = 1;
    EXPECT_EQ(Calculate(RowValues{}, seven, false).text(u"R070_Z"_s), u"*"_s);
}

TEST(DeclarationTotals, MarkersOfAnUntouchedDeclarationAndOfOneLine) {
    const auto empty = Calculate(RowValues{}, {}, false);
    // Every marker column is checked: on an untouched declaration only section 1's marker is set.
    for (const auto& [name, value] : empty.columns()) {
        if (name.endsWith(u"_Z"_s)) {
            EXPECT_EQ(value.toString(), name == u"R010_Z"_s ? u"*"_s : u""_s) << name.toStdString();
        }
    }
    // With no lines, each of the flags of sections 8 to 12 reads "1".
    for (const char16_t* p :
         {u"R080P001", u"R081P001", u"R090P001", u"R091P001", u"R100P001", u"R110P001", u"R120P001"})
        EXPECT_EQ(empty.text(QString::fromUtf16(p)), u"1"_s);

    DeclSums sums;
    // One line of kind pf marks section 11, turns its flag to "0" and sets the joint marker of
    // sections 8 to 12, while section 10's flag stays "1".
    sums.lines = {lines(u"pf"_s, false, 1, 0, 0, 10)};
    const auto one = Calculate(RowValues{}, sums, false);
    EXPECT_EQ(one.text(u"R110_Z"_s), u"*"_s);
    EXPECT_EQ(one.text(u"R110P001"_s), u"0"_s);
    EXPECT_EQ(one.text(u"R08_12_Z"_s), u"*"_s);
    EXPECT_EQ(one.text(u"R100P001"_s), u"1"_s);

    // Blocks of sections 2, 3.1 and 3.2 mark them.
    DeclSums blocks;
    // The chained assignment gives each of the three sections one block.
    blocks.blocksA = blocks.blocksB = blocks.blocksC = 1;
    const auto withBlocks = Calculate(RowValues{}, blocks, false);
    for (const char16_t* z : {u"R020_Z", u"R031_Z", u"R032_Z"})
        EXPECT_EQ(withBlocks.text(QString::fromUtf16(z)), u"*"_s);
}

TEST(DeclarationTotals, AnnulmentsCountNegativelyInTheBooksSections) {
    DeclSums sums;
    // Lines with dopl false feed sections 9 and 8. Lines with dopl true are added to the amounts
    // the row already holds in 9.1 and 8.1, and the kinds ra and pa are subtracted.
    sums.lines = {
        lines(u"rb"_s, false, 3, 1000, 200), lines(u"ra"_s, false, 1, 300, 60),
        lines(u"rb"_s, true, 1, 50, 10),     lines(u"ra"_s, true, 1, 20, 4),
        lines(u"pb"_s, false, 2, 0, 0, 200), lines(u"pa"_s, false, 1, 0, 0, 50),
        lines(u"pb"_s, true, 1, 0, 0, 20),   lines(u"pa"_s, true, 1, 0, 0, 5),
    };
    const RowValues row{
        {u"R091P020"_s, kopecks(50000)}, {u"R091P050"_s, kopecks(10000)}, {u"R081P005"_s, kopecks(10000)}};
    const auto calc = Calculate(row, sums, false);
    // 1000 − 300 = 700 and 200 − 60 = 140, from the lines with dopl false.
    EXPECT_EQ(calc.money(u"R090P230"_s), rub(700));
    EXPECT_EQ(calc.money(u"R090P260"_s), rub(140));
    // 500 from the row, plus 50 of rb, minus 20 of ra, gives 530; the tax is 100 + 10 − 4 = 106.
    EXPECT_EQ(calc.money(u"R091P310"_s), rub(500 + 50 - 20));
    EXPECT_EQ(calc.money(u"R091P340"_s), rub(100 + 10 - 4));
    // Purchases give 200 − 50 = 150 in section 8, and 100 + 20 − 5 = 115 in 8.1.
    EXPECT_EQ(calc.money(u"R080P190"_s), rub(150));
    EXPECT_EQ(calc.money(u"R081P190"_s), rub(100 + 20 - 5));
    for (const char16_t* z : {u"R080_Z", u"R081_Z", u"R090_Z", u"R091_Z", u"R08_12_Z"})
        EXPECT_EQ(calc.text(QString::fromUtf16(z)), u"*"_s);
    EXPECT_EQ(decl::LineSign(u"ra"_s), -1);
    EXPECT_EQ(decl::LineSign(u"rf"_s), 1);
}

TEST(DeclarationTotals, NewRowHasItsPeriodAndFileNamesOnly) {
    const RowValues row{{u"PER"_s, u"21"_s},
                        {u"GOD"_s, u"2024"_s},
                        {u"R030P010A"_s, roubles(1000)},
                        {u"DAT"_s, QDate(2024, 4, 20)},
                        {u"IFNS1"_s, u"7701"_s}};
    // With the new-row flag set, only the period text and the file names are filled. The base of
    // 1000 gets no derived tax and section 1's marker stays null.
    const auto calc = Calculate(row, {}, true);
    EXPECT_EQ(calc.text(u"PER_BL"_s), u"1кв : 2024"_s);
    // IFNS1 7701 with no IFNS2 yields the 0000 slot after it.
    EXPECT_TRUE(calc.text(u"FNNDS"_s).startsWith(u"NO_NDS_7701_0000_"_s));
    EXPECT_TRUE(calc.value(u"R030P010B"_s).isNull());
    EXPECT_TRUE(calc.value(u"R010_Z"_s).isNull());
}

TEST(DeclarationFileNames, OrganizationAndEntrepreneur) {
    RowValues ul{{u"IFNS1"_s, u"77"_s},      {u"IFNS2"_s, u"7701"_s}, {u"INN"_s, u"7701234567 "_s},
                 {u"KPP"_s, u"770101001"_s}, {u"LIC"_s, u"ul"_s},     {u"DAT"_s, QDate(2025, 1, 20)},
                 {u"F3NDS"_s, u"A1"_s},      {u"F3090"_s, u"B2"_s}};
    const QStringList names = decl::FileNames(ul);
    // IFNS1 77 becomes 7700, and IFNS2 fills the next slot. The INN loses its trailing blank and
    // is followed by the KPP, and the date is written as yyyyMMdd. Entry 0 ends with F3NDS and
    // entry 3 (section 9) with F3090, while entry 7 (section 12) ends with an empty suffix.
    EXPECT_EQ(names[0], u"NO_NDS_7700_7701_7701234567770101001_20250120_A1"_s);
    EXPECT_EQ(names[3], u"NO_NDS.9_7700_7701_7701234567770101001_20250120_B2"_s);
    EXPECT_EQ(names[7], u"NO_NDS.12_7700_7701_7701234567770101001_20250120_"_s);
    RowValues ip = ul;
    ip.set(u"LIC"_s, u"ip"_s);
    ip.set(u"INN"_s, u"770123456789"_s);
    // For an ip row the 12-digit INN stands alone, with no KPP.
    EXPECT_EQ(decl::FileNames(ip)[0], u"NO_NDS_7700_7701_770123456789_20250120_A1"_s);

    // The list shows the same names once the report is formed, blanks before.
    EXPECT_TRUE(decl::ListColumns(ul).names[0].isEmpty());
    ul.set(u"STS"_s, u"*"_s);
    ul.set(u"PER"_s, u"24"_s);
    ul.set(u"GOD"_s, u"2024"_s);
    ul.set(u"KOR"_s, 2);
    const decl::ListRow r = decl::ListColumns(ul);
    // Once formed, prefixes and names each begin with a blank, and the name drops its prefix. The
    // period text carries KOR 2 as " . 002", and the date reads dd.MM.yyyy.
    EXPECT_EQ(r.prefixes[0], u" NO_NDS"_s);
    EXPECT_EQ(r.prefixes[2], u" NO_NDS.81"_s);
    EXPECT_EQ(r.names[0], u" _7700_7701_7701234567770101001_20250120_A1"_s);
    EXPECT_EQ(r.perG, u" 4кв : 2024 . 002"_s);
    EXPECT_EQ(r.datG, u"20.01.2025"_s);
}

TEST(DeclarationBlocks, CalculatedColumns) {
    // These three cases fit first + second − third, floored at an empty Money: 100 + 20 − 30 = 90,
    // 10 + 20 − 30 = 0, and 10 + 0 − 30 below zero.
    EXPECT_EQ(decl::AgentTaxPayable(rub(100), rub(20), rub(30)), rub(90));
    EXPECT_EQ(decl::AgentTaxPayable(rub(10), rub(20), rub(30)), Money());
    EXPECT_EQ(decl::AgentTaxPayable(rub(10), rub(0), rub(30)), Money());
    // 1000 / 10 × 12.5 % = 12.5 exactly, and an odd share keeps every digit.
    EXPECT_EQ(decl::ShowText(fb::Value(decl::RestoredTax(rub(1000), fb::Value(fb::Scaled{125000, 4})))),
              u"12.5000000"_s);
    // The share is in percent: 333 / 10 × 0.3333 % = 33.3 × 0.003333 = 0.1109889, with all seven
    // decimals kept.
    EXPECT_EQ(decl::ShowText(fb::Value(decl::RestoredTax(rub(333), fb::Value(fb::Scaled{3333, 4})))),
              u"0.1109889"_s);
    // Zero prints as a single blank, and other whole amounts print with a trailing blank.
    EXPECT_EQ(decl::BlockAmountText(roubles(0)), u" "_s);
    EXPECT_EQ(decl::BlockAmountText(roubles(1234)), u"1234 "_s);
}

TEST(DeclarationShow, ValuesAsTheCommandPrintsThem) {
    // Kopeck values keep two decimals and their sign, whole roubles have none, dates read
    // dd.MM.yyyy, and a null value gives a null string.
    EXPECT_EQ(decl::ShowText(kopecks(16667)), u"166.67"_s);
    EXPECT_EQ(decl::ShowText(kopecks(-500)), u"-5.00"_s);
    EXPECT_EQ(decl::ShowText(roubles(1234567)), u"1234567"_s);
    EXPECT_EQ(decl::ShowText(QDate(2024, 10, 1)), u"01.10.2024"_s);
    EXPECT_EQ(decl::ShowText(fb::Value()), QString());
}

TEST(DeclarationCodes, FixedListsAndCaptions) {
    QStringList places;
    // The nine place codes come in this fixed order.
    for (const auto& c : decl::PlaceCodes())
        places << c.code;
    EXPECT_EQ(places, (QStringList{u"116"_s, u"213"_s, u"214"_s, u"215"_s, u"216"_s, u"227"_s, u"231"_s,
                                   u"250"_s, u"331"_s}));
    QStringList likv;
    for (const auto& c : decl::ReorganizationCodes())
        likv << c.code;
    // The reorganization codes end with 0 after the others.
    EXPECT_EQ(likv, (QStringList{u"1"_s, u"2"_s, u"3"_s, u"5"_s, u"6"_s, u"0"_s}));
    EXPECT_EQ(decl::DefaultPlace(u"ul"_s), u"214"_s);
    EXPECT_EQ(decl::DefaultPlace(u"ip"_s), u"116"_s);
    // Code 3 gets the caption naming the 0 % rate, and other codes such as 20 get the plain one.
    EXPECT_EQ(decl::OperationWindowCaption(u"3"_s),
              u"  Операции, облагаемые по налоговой ставке 0 процентов"_s);
    EXPECT_EQ(decl::OperationWindowCaption(u"20"_s), u"  Операции"_s);
    EXPECT_EQ(decl::SectionTitles().size(), 16);
    // Each of the 16 titles looked up by its code stays within 150 characters.
    for (const auto& t : decl::SectionTitles())
        EXPECT_LE(decl::SectionTitle(t.code).size(), 150);
}

TEST(DeclarationCodes, CodeListFiles) {
    const QString text = u"group\tcode\twording\tbasis\tsource\n"
                         u"2\t1010201\tАренда\tСтатья 149 Кодекса, пункт 1\tприказ\n"
                         u"# a note\n"
                         u"1\t1010800\tВне России\tСтатья 147 Кодекса\t\n"_s;
    // The header row and the line starting with # are skipped, leaving two codes. An empty last
    // field is accepted, as the second code shows.
    const auto codes = core::ParseDeclarationCodes(text, u"codes.tsv"_s);
    ASSERT_EQ(codes.size(), 2);
    EXPECT_EQ(codes[1].code, u"1010800"_s);
    EXPECT_EQ(codes[1].basis, u"Статья 147 Кодекса"_s);
    // A group of 7, a code of six digits and a row of three fields each throw, and the message
    // must begin with the file name given.
    for (const QString& bad : {u"7\t1010201\tx\ty\tz\n"_s, u"2\t101020\tx\ty\tz\n"_s, u"2\t1010201\tx\n"_s}) {
        try {
            core::ParseDeclarationCodes(bad, u"codes.tsv"_s);
            ADD_FAILURE() << bad.toStdString();
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(u"codes.tsv"_s)) << e.what();
        }
    }
    // These are the sizes of the lists the program ships: two code lists and 86 regions.
    EXPECT_EQ(core::DeliveredDeclarationCodes().size(), 2);
    EXPECT_EQ(core::DeliveredRegions().size(), 86);
}
