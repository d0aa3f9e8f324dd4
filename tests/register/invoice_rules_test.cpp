// The rules of composed invoices without a window or a database: a line's amounts for every rate family, the
// totals by rate written into the entry, the rates a line starts with, what choosing a buyer and copying
// write, and the report variables of every form.
#include "register/dokum_rules.h"
#include "register/invoice_print.h"
#include "register/invoice_rules.h"
#include "testenv.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using core::Decimal;
using core::Money;

namespace {

// Turns a money text with a decimal comma, such as "99,99", into Money. Every table in this file
// holds texts that parse, so the parsed result is dereferenced directly.
Money rub(const char* text) {
    return *Money::parse(QString::fromUtf8(text));
}

// ---------------------------------------------------------------------------------------------------------
// One line: rate, mode, quantity, price and the amounts the card holds before, then what it holds after.

struct LineCase {
    // Case name. PrintTo prints it, and the name generator turns it into the test's name.
    const char* name;
    // Rate text, as the cases use it. A plain number puts the tax on top of the price. A trailing
    // "*" means the tax is inside the price, so "20*" works as 20/120. A lone "*" means without
    // VAT.
    const char* nds;
    // With automatic calculation, value, tax and sum are always rewritten. By hand, a non-zero
    // typed amount is kept and only zeros are filled.
    bool autoCalc;
    // An advance line has no quantity or price: the typed sum is the input, and the tax is taken
    // out of it.
    bool advance;
    // Quantity as text. It may carry up to six decimals, so it is parsed as Decimal rather than
    // Money.
    const char* klv;
    const char* cen;
    const char* sto;
    const char* nal;
    const char* sum;
    // expected
    const char* eSto;
    const char* eNal;
    const char* eSum;
    // Which of value, tax and sum were left as typed, in that order. An empty brace means none is
    // marked.
    dokum::Marks marks;
};

// gtest calls this to describe a parameter, so a failing case is shown by its name instead of the
// raw struct bytes.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class LineComputation : public ::testing::TestWithParam<LineCase> {};

// Builds a line from the case's texts, lets Compute rewrite it in place and checks all three
// amounts and the marks.
TEST_P(LineComputation, GivesTheAmountsAndMarks) {
    const LineCase& c = GetParam();
    dokum::Line l;
    l.nds = QString::fromUtf8(c.nds);
    l.autoCalc = c.autoCalc;
    // Quantity takes the Decimal parser. Price and amounts take the two-decimal money parser.
    l.klv = *Decimal::parse(QString::fromUtf8(c.klv));
    l.cen = rub(c.cen);
    l.sto = rub(c.sto);
    l.nal = rub(c.nal);
    l.sum = rub(c.sum);
    // Compute changes sto, nal and sum of l in place and returns the marks. Example "20 auto": 2,5
    // × 99,99 = 249,975, which rounds away from zero to 249,98; 20 % of that is 49,996, giving 50;
    // sum 299,98. Example "hand included": the typed sum 301 at 20/120 gives tax 50,1666…, rounded
    // to 50,17, and value 301 − 50,17 = 250,83.
    const dokum::Marks m = dokum::Compute(l, c.advance);
    EXPECT_EQ(l.sto, rub(c.eSto));
    EXPECT_EQ(l.nal, rub(c.eNal));
    EXPECT_EQ(l.sum, rub(c.eSum));
    // Marks are compared whole, so an unexpected mark on any of the three amounts fails the case.
    EXPECT_EQ(m, c.marks);
}

// Marks: {value, tax, sum}.
INSTANTIATE_TEST_SUITE_P(
    EveryRateFamily, LineComputation,
    ::testing::Values(
        // Tax on top of the price.
        LineCase{"22 auto", "22", true, false, "3", "100", "0", "0", "0", "300", "66", "366", {}},
        LineCase{"20 auto", "20", true, false, "2,5", "99,99", "0", "0", "0", "249,98", "50", "299,98", {}},
        LineCase{"10 auto", "10", true, false, "1", "15,05", "0", "0", "0", "15,05", "1,51", "16,56", {}},
        LineCase{"5 auto", "5", true, false, "7", "10,10", "0", "0", "0", "70,70", "3,54", "74,24", {}},
        LineCase{"7 auto", "7", true, false, "1", "1000", "0", "0", "0", "1000", "70", "1070", {}},
        LineCase{"18 auto", "18", true, false, "1", "100", "0", "0", "0", "100", "18", "118", {}},
        // Tax in the price: 3 × 100 at 20/120 gives sum 300, tax 50, value 250.
        LineCase{"20* auto", "20*", true, false, "3", "100", "0", "0", "0", "250", "50", "300", {}},
        LineCase{"22* auto", "22*", true, false, "1", "122", "0", "0", "0", "100", "22", "122", {}},
        LineCase{"5* auto", "5*", true, false, "1", "105", "0", "0", "0", "100", "5", "105", {}},
        LineCase{"7* auto", "7*", true, false, "2", "53,50", "0", "0", "0", "100", "7", "107", {}},
        LineCase{"10* auto", "10*", true, false, "1", "110", "0", "0", "0", "100", "10", "110", {}},
        // 0 % and without VAT: no tax, the sum is the value.
        LineCase{"0 auto", "0", true, false, "4", "25", "0", "7", "0", "100", "0", "100", {}},
        LineCase{"* auto", "*", true, false, "4", "25", "0", "0", "0", "100", "0", "100", {}},
        // Halves go away from zero: 0,125 × 1 = 0,13; 22 % of 0,13 is 0,0286 → 0,03.
        LineCase{"half kopeck", "22", true, false, "0,125", "1", "0", "0", "0", "0,13", "0,03", "0,16", {}},
        LineCase{
            "half in the tax", "10", true, false, "1", "0,05", "0", "0", "0", "0,05", "0,01", "0,06", {}},
        // Six decimals of quantity, a large amount.
        LineCase{"six decimals",
                 "22",
                 true,
                 false,
                 "1234,567891",
                 "100",
                 "0",
                 "0",
                 "0",
                 "123456,79",
                 "27160,49",
                 "150617,28",
                 {}},
        LineCase{"large",
                 "20",
                 true,
                 false,
                 "99999999,999999",
                 "99999,99",
                 "0",
                 "0",
                 "0",
                 "9999998999999,90",
                 "1999999799999,98",
                 "11999998799999,88",
                 {}},
        // Autocalc overwrites whatever was there.
        LineCase{"auto overwrites", "22", true, false, "1", "100", "5", "5", "5", "100", "22", "122", {}},
        // By hand a typed tax stays and is marked; the sum follows value and tax.
        LineCase{"hand tax",
                 "22",
                 false,
                 false,
                 "3",
                 "100",
                 "300",
                 "65",
                 "0",
                 "300",
                 "65",
                 "365",
                 {false, true, false}},
        // By hand only zeros are filled.
        LineCase{"hand zeros filled", "22", false, false, "3", "100", "0", "0", "0", "300", "66", "366", {}},
        LineCase{"hand value",
                 "22",
                 false,
                 false,
                 "3",
                 "100",
                 "310",
                 "0",
                 "0",
                 "310",
                 "68,20",
                 "378,20",
                 {true, false, false}},
        LineCase{"hand included",
                 "20*",
                 false,
                 false,
                 "3",
                 "100",
                 "0",
                 "0",
                 "301",
                 "250,83",
                 "50,17",
                 "301",
                 {false, false, true}},
        LineCase{"hand without VAT",
                 "*",
                 false,
                 false,
                 "2",
                 "50",
                 "90",
                 "0",
                 "0",
                 "90",
                 "0",
                 "90",
                 {true, false, false}},
        // An advance: the sum received is typed, its tax taken out at the rate when still 0.
        LineCase{"advance 22/122", "22*", true, true, "0", "0", "0", "0", "12200", "0", "2200", "12200", {}},
        LineCase{"advance typed tax",
                 "22*",
                 true,
                 true,
                 "0",
                 "0",
                 "0",
                 "2100",
                 "12200",
                 "0",
                 "2100",
                 "12200",
                 {false, true, false}},
        LineCase{"advance without VAT", "*", true, true, "0", "0", "0", "5", "1000", "0", "0", "1000", {}}),
    [](const ::testing::TestParamInfo<LineCase>& i) {
        // gtest names may hold only letters, digits and underscores, so every other character
        // becomes "_". "20* auto" becomes "20__auto", which still differs from "20_auto" for "20
        // auto".
        std::string n = i.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(LineLayout, FollowsRateModeAndPaymentKind) {
    // The arguments are the rate, the automatic mode and the advance kind. In automatic mode, no
    // amount is editable.
    const dokum::Layout added = dokum::LayoutOf(u"22"_s, true, false);
    // Tax-on-top rates show a plain price caption. Rates with the tax included prefix it with "*".
    EXPECT_EQ(added.priceCaption, u"Цена"_s);
    EXPECT_TRUE(added.tax);
    EXPECT_FALSE(added.valueEditable || added.taxEditable || added.sumEditable);
    const dokum::Layout included = dokum::LayoutOf(u"22*"_s, false, false);
    EXPECT_EQ(included.priceCaption, u"*Цена"_s);
    // By hand with an included rate, value, tax and sum are all editable, since any of them can be
    // typed over.
    EXPECT_TRUE(included.valueEditable && included.taxEditable && included.sumEditable);
    // Without VAT by hand: no tax editor, and the sum is the value.
    const dokum::Layout exempt = dokum::LayoutOf(u"*"_s, false, false);
    EXPECT_FALSE(exempt.tax);
    EXPECT_FALSE(exempt.sumEditable);
    // An advance shows the sum and its tax only.
    const dokum::Layout advance = dokum::LayoutOf(u"22*"_s, true, true);
    // An advance hides unit, quantity, price, value, country, the GTD field and the mode switch,
    // leaving only tax and sum.
    EXPECT_FALSE(advance.unit || advance.quantity || advance.price || advance.value || advance.country ||
                 advance.gtd || advance.mode);
    EXPECT_TRUE(advance.tax && advance.taxEditable && advance.sumEditable);
    // The hidden columns are compared as an ordered list, so their order is part of the rule. An
    // advance hides six columns.
    EXPECT_EQ(dokum::HiddenColumns(u"22*"_s, true),
              (QStringList{u"EDIZM"_s, u"LAND"_s, u"GTD"_s, u"KLV1"_s, u"CEN1"_s, u"STO1"_s}));
    // A 0 % rate hides only the tax column. A tax-on-top rate hides none.
    EXPECT_EQ(dokum::HiddenColumns(u"0"_s, false), QStringList{u"NAL1"_s});
    EXPECT_EQ(dokum::HiddenColumns(u"22"_s, false), QStringList());
}

// ---------------------------------------------------------------------------------------------------------

TEST(LineTotals, AddUpByRateGroupIntoTheEntry) {
    const QList<dokum::LineAmounts> lines = {
        {u"20"_s, rub("100"), rub("20"), rub("120")},    {u"20*"_s, rub("250"), rub("50"), rub("300")},
        {u"22"_s, rub("1000"), rub("220"), rub("1220")}, {u"22*"_s, rub("100"), rub("22"), rub("122")},
        {u"5"_s, rub("200"), rub("10"), rub("210")},     {u"7*"_s, rub("100"), rub("7"), rub("107")},
        {u"10"_s, rub("10"), rub("1"), rub("11")},       {u"0"_s, rub("40"), rub("0"), rub("40")},
        {u"*"_s, rub("60"), rub("0"), rub("60")},        {u"??"_s, rub("999"), rub("99"), rub("999")}};
    // Totals groups lines by rate family. "20" and "20*" both go to R20: value 100 + 250 = 350,
    // tax 20 + 50 = 70. "22" and "22*" give 1100 and 242.
    const oglav::Side s = dokum::Totals(lines);
    EXPECT_EQ(s.sto[oglav::R20], rub("350"));
    EXPECT_EQ(s.nal[oglav::R20], rub("70"));
    EXPECT_EQ(s.sto[oglav::R22], rub("1100"));
    EXPECT_EQ(s.nal[oglav::R22], rub("242"));
    EXPECT_EQ(s.sto[oglav::R05], rub("200"));
    EXPECT_EQ(s.nal[oglav::R07], rub("7"));
    EXPECT_EQ(s.sto[oglav::R00], rub("40"));
    EXPECT_EQ(s.sto[oglav::RNE], rub("60"));
    EXPECT_EQ(s.nal_total, rub("330"));
    EXPECT_EQ(s.sum, rub("2190"));
    // TotalColumns yields column-name/amount pairs for the entry. They are collected into a hash
    // only to look them up by name.
    QHash<QString, Money> columns;
    for (const auto& [c, m] : dokum::TotalColumns(s))
        columns.insert(c, m);
    EXPECT_EQ(columns.value(u"STO_22_R"_s), rub("1100"));
    EXPECT_EQ(columns.value(u"NAL_05_R"_s), rub("10"));
    EXPECT_EQ(columns.value(u"STO_00_R"_s), rub("40"));
    EXPECT_EQ(columns.value(u"NAL_R"_s), rub("330"));
    EXPECT_EQ(columns.value(u"SUM_R"_s), rub("2190"));
    // The 0 % group gets a value column but no tax column. That absence is part of the 16 columns
    // counted below.
    EXPECT_FALSE(columns.contains(u"NAL_00_R"_s));
    EXPECT_EQ(columns.size(), 16);
}

// ---------------------------------------------------------------------------------------------------------

struct RateCase {
    // The organization's tax status. "*" in these cases means without VAT.
    const char* lNds;
    // Tax-agent mark. "n" in these cases makes the rate apply even on an invoice without VAT.
    const char* nagen;
    // Invoice kind mark. "a" (advance) turns the default rate into its included form, "22*".
    const char* metka;
    // The invoice date chooses the year's rates: 2026 gives 22, 2025 gives 20, and 2018 gives 18.
    QDate date;
    const char* goods; // "" : the goods list was cancelled
    const char* expected;
};

class LineRate : public ::testing::TestWithParam<RateCase> {};

// Each case must produce the expected rate, and that rate must be one the rate list offers for the
// same date.
TEST_P(LineRate, FollowsTheTaxStatusAndTheInvoiceDate) {
    const RateCase& c = GetParam();
    const QString lNds = QString::fromUtf8(c.lNds), nagen = QString::fromUtf8(c.nagen),
                  metka = QString::fromUtf8(c.metka), goods = QString::fromUtf8(c.goods);
    // Empty goods text means no goods rate, so the default rate is used. Otherwise the goods' rate
    // is adjusted. Example: goods "5" in 2024 become 20, because 5 is not a rate of that date,
    // while in 2026 "5" stays.
    const QString rate = goods.isEmpty() ? dokum::DefaultRate(lNds, nagen, metka, c.date)
                                         : dokum::RateForGoods(goods, lNds, nagen, metka, c.date);
    EXPECT_EQ(rate, QString::fromUtf8(c.expected));
    // Guards against a chosen rate the editor could not show for that date.
    EXPECT_TRUE(dokum::RatesOffered(c.date).contains(rate));
}

INSTANTIATE_TEST_SUITE_P(
    NewLines, LineRate,
    ::testing::Values(RateCase{"", "", "", QDate(2026, 2, 10), "", "22"},
                      RateCase{"", "", "", QDate(2025, 6, 1), "", "20"},
                      RateCase{"", "", "", QDate(2018, 12, 31), "", "18"},
                      RateCase{"", "", "a", QDate(2026, 2, 10), "", "22*"},
                      // No 20 % line on an invoice without VAT, whatever the goods say.
                      RateCase{"*", "", "", QDate(2026, 2, 10), "", "*"},
                      RateCase{"*", "", "", QDate(2026, 2, 10), "20", "*"},
                      // A tax agent charges the tax even when the organization pays none.
                      RateCase{"*", "n", "", QDate(2026, 2, 10), "", "22"},
                      // Goods kept at last year's rate take this year's; a rate of the date stays.
                      RateCase{"", "", "", QDate(2026, 2, 10), "20", "22"},
                      RateCase{"", "", "", QDate(2026, 2, 10), "20*", "22*"},
                      RateCase{"", "", "", QDate(2026, 2, 10), "10", "10"},
                      RateCase{"", "", "", QDate(2026, 2, 10), "5", "5"},
                      RateCase{"", "", "", QDate(2024, 2, 10), "5", "20"},
                      RateCase{"", "", "", QDate(2026, 2, 10), "*", "*"}));

// ---------------------------------------------------------------------------------------------------------

TEST(LineDisplay, ShowsDashesAndRateTexts) {
    // A row with two sets of amounts: sto1/sum1 with quantity and price, and sto2/sum2 without.
    dokum::Row r;
    r.nds = u"20*"_s;
    r.edizm = u"шт"_s;
    r.edcod = u"796"_s;
    r.land = u"КИТАЙ"_s;
    r.klv1 = *Decimal::parse(u"1,5"_s);
    r.cen1 = rub("118");
    r.sto1 = rub("147,50");
    r.nal1 = rub("29,50");
    r.sum1 = rub("177");
    r.sto2 = rub("100");
    r.sum2 = rub("200");
    // Display of row number 3, not an advance. The texts are indexed by column constants.
    const dokum::Display d = dokum::DisplayOf(r, 3, false);
    EXPECT_EQ(d[dokum::PP_G], u"3"_s);
    // Quantity text carries a trailing blank. An empty second quantity shows a dash padded to
    // eight characters.
    EXPECT_EQ(d[dokum::KLV1_G], u"1,5 "_s);
    EXPECT_EQ(d[dokum::KLV2_G], u"-       "_s);
    // The grid price has a "*" for a tax-included rate. The print copy puts a blank in its place,
    // and money uses "-" before kopecks.
    EXPECT_EQ(d[dokum::CEN1_G], u"118-00*"_s);
    EXPECT_EQ(d[dokum::CEN1_P], u"118-00 "_s);
    // "20*" is shown as the fraction 20/120.
    EXPECT_EQ(d[dokum::NDS_G], u"20/120"_s);
    EXPECT_EQ(d[dokum::AKCIZ_G], u"без акциза"_s);
    EXPECT_EQ(d[dokum::LCOD_G], u"-"_s); // a country without its code
    EXPECT_EQ(d[dokum::EDIZM_G], u"шт"_s);
    // The differences between the two amount sets: 147,50 − 100 = 47,50 for stoUm, and 200 − 177 =
    // 23 for sumUv.
    EXPECT_EQ(d.stoUm, rub("47,50"));
    EXPECT_EQ(d.sumUv, rub("23"));
    // Without VAT as an advance: the value is dashed, the tax reads "без НДС", there is no excise
    // text, and the price loses its "*".
    r.nds = u"*"_s;
    const dokum::Display advance = dokum::DisplayOf(r, 1, true);
    EXPECT_EQ(advance[dokum::STO1_G], u"-       "_s);
    EXPECT_EQ(advance[dokum::NAL1_G], u"без НДС "_s);
    EXPECT_EQ(advance[dokum::AKCIZ_G], u"-"_s);
    EXPECT_EQ(advance[dokum::LAND_G], u"-"_s);
    EXPECT_EQ(advance[dokum::CEN1_G], u"118-00  "_s);
}

// ---------------------------------------------------------------------------------------------------------

invoice::TextRecord organization(const char* sotpr) {
    // The organization's record. Only SOTPR varies, and L_NDS is empty, so the organization counts
    // as paying VAT.
    return {{u"SOTPR"_s, QString::fromUtf8(sotpr)},
            {u"GOTPR"_s, u"ООО Ромашка, склад"_s},
            {u"GOKPO"_s, u"11111111"_s},
            {u"GRSCH"_s, u"40702810000000000001"_s},
            {u"GBANK"_s, u"Банк Р"_s},
            {u"GBIK"_s, u"044525001"_s},
            {u"GKSCH"_s, u"30101810000000000001"_s},
            {u"L_NDS"_s, QString()}};
}

// The counterparty's record. The tax-agent mark and its own consignor mark are the parameters.
invoice::TextRecord counterparty(const char* nagen, const char* sotpr) {
    return {{u"KLIEN"_s, u"Бета"_s},
            {u"NAGEN"_s, QString::fromUtf8(nagen)},
            {u"VIDAN"_s, u"2"_s},
            {u"OPERA"_s, u"01"_s},
            {u"SOTPR"_s, QString::fromUtf8(sotpr)},
            {u"GPOLU"_s, u"АО Бета, склад"_s},
            {u"GOKPO"_s, u"22222222"_s},
            {u"GRSCH"_s, u"40702810000000000002"_s},
            {u"GBANK"_s, u"Банк Б"_s},
            {u"GBIK"_s, u"044525002"_s},
            {u"GKSCH"_s, u"30101810000000000002"_s}};
}

// Flattens column pairs into a hash for lookup. A column listed twice keeps its last value.
QHash<QString, QString> asHash(const QList<std::pair<QString, QString>>& columns) {
    QHash<QString, QString> h;
    for (const auto& [c, v] : columns)
        h.insert(c, v);
    return h;
}

// ChooseBuyer takes the entry header, the counterparty and the organization. It returns the
// columns to write and whether the choice is refused.
TEST(BuyerChoice, FillsTheConsignorAndConsignee) {
    // The organization's consignor mark stored as one blank counts as none.
    auto c = asHash(invoice::ChooseBuyer({}, counterparty(" ", ""), organization(" ")).columns);
    EXPECT_EQ(c.value(u"SOTPR"_s), QString());
    EXPECT_EQ(c.value(u"NAGEN"_s), QString());
    EXPECT_EQ(c.value(u"VIDAN"_s), u"2"_s);
    EXPECT_EQ(c.value(u"GOTPR"_s), u"ООО Ромашка, склад"_s);
    // The consignor's details land in GO-prefixed columns and the consignee's in GP-prefixed ones.
    // Here the organization's GOKPO becomes GOOKPO and the counterparty's GBIK becomes GPBIK.
    EXPECT_EQ(c.value(u"GOOKPO"_s), u"11111111"_s);
    EXPECT_EQ(c.value(u"GPOLU"_s), u"АО Бета, склад"_s);
    EXPECT_EQ(c.value(u"GPBIK"_s), u"044525002"_s);
    // The counterparty's mark first, then the organization's.
    EXPECT_EQ(
        asHash(invoice::ChooseBuyer({}, counterparty("", "-"), organization("o")).columns).value(u"SOTPR"_s),
        u"-"_s);
    // With the counterparty's mark empty, the organization's "o" is used.
    EXPECT_EQ(
        asHash(invoice::ChooseBuyer({}, counterparty("", ""), organization("o")).columns).value(u"SOTPR"_s),
        u"o"_s);
    // A tax agent buys: the counterparty is the consignor, the organization the consignee.
    c = asHash(invoice::ChooseBuyer({}, counterparty("n", ""), organization("o")).columns);
    // With the tax-agent mark, NAGEN is copied and SOTPR cleared. The roles swap: the
    // organization's account goes to GPRSCH.
    EXPECT_EQ(c.value(u"NAGEN"_s), u"n"_s);
    EXPECT_EQ(c.value(u"SOTPR"_s), QString());
    EXPECT_EQ(c.value(u"GOTPR"_s), u"АО Бета, склад"_s);
    EXPECT_EQ(c.value(u"GPOLU"_s), u"ООО Ромашка, склад"_s);
    EXPECT_EQ(c.value(u"GPRSCH"_s), u"40702810000000000001"_s);
    // An advance keeps its "no consignor".
    invoice::Header advance;
    advance.metka = u"a"_s;
    EXPECT_FALSE(asHash(invoice::ChooseBuyer(advance, counterparty("", "o"), organization("o")).columns)
                     .contains(u"SOTPR"_s));
    // An invoice without VAT that has lines keeps its tax-agent status.
    invoice::Header exempt{u"*"_s, QString(), QString(), true};
    EXPECT_TRUE(invoice::ChooseBuyer(exempt, counterparty("n", ""), organization("")).refused);
    // A blank mark is no tax agent, so no refusal.
    EXPECT_FALSE(invoice::ChooseBuyer(exempt, counterparty(" ", ""), organization("")).refused);
    // Without lines, nothing depends on the status and the choice goes through.
    exempt.hasLines = false;
    EXPECT_FALSE(invoice::ChooseBuyer(exempt, counterparty("n", ""), organization("")).refused);
}

// CopiedColumns gets the new date and number. It lists only the columns it overwrites in the copy.
TEST(InvoiceRules, CopyPaymentKindStoreAndClose) {
    QHash<QString, fb::Value> copied;
    for (const auto& [c, v] : invoice::CopiedColumns(QDate(2026, 3, 2), u"17"_s))
        copied.insert(c, v);
    // Both dates of the copy take the new date.
    EXPECT_EQ(copied.value(u"DAT_F"_s).toDate(), QDate(2026, 3, 2));
    EXPECT_EQ(copied.value(u"DAT_G"_s).toDate(), QDate(2026, 3, 2));
    EXPECT_EQ(copied.value(u"DOK_F"_s).toString(), u"17"_s);
    // Every payment document goes, the second to fifth too, and the payment order.
    for (const QString& c : {u"DOK_P"_s, u"DOK_P2"_s, u"DOK_P3"_s, u"DOK_P4"_s, u"DOK_P5"_s, u"DOK_O"_s}) {
        ASSERT_TRUE(copied.contains(c)) << c.toStdString();
        EXPECT_EQ(copied.value(c).toString(), QString()) << c.toStdString();
    }
    for (const QString& c :
         {u"DAT_P"_s, u"DAT_P2"_s, u"DAT_P5"_s, u"DAT_O"_s, u"DAT_R"_s, u"DAT_FI"_s, u"DAT_N"_s}) {
        ASSERT_TRUE(copied.contains(c)) << c.toStdString();
        EXPECT_TRUE(copied.value(c).isNull()) << c.toStdString();
    }
    // The buyer is not in the list, so the copy keeps the source's buyer.
    EXPECT_FALSE(copied.contains(u"KLIEN"_s));

    // The same remembered string passes through both calls in order. Switching to an advance turns
    // the mark "o" into "-", and switching back gives "o" again.
    QString remembered;
    EXPECT_EQ(invoice::SotprAfterPaymentKind(u""_s, u"a"_s, u"o"_s, remembered), u"-"_s);
    EXPECT_EQ(invoice::SotprAfterPaymentKind(u"a"_s, u""_s, u"-"_s, remembered), u"o"_s);

    // The first failing field is reported. A blank number is caught before the date. A valid pair
    // gives an empty result.
    EXPECT_EQ(invoice::CheckBeforeStore(u" "_s, QDate(2026, 1, 1))->field, u"DOK_F"_s);
    EXPECT_EQ(invoice::CheckBeforeStore(u"1"_s, QDate())->field, u"DAT_F"_s);
    EXPECT_FALSE(invoice::CheckBeforeStore(u"1"_s, QDate(2026, 1, 1)));

    // With no lines and true, the entry is deleted outright. With no lines and false, the user is
    // asked first. An entry with lines is kept.
    EXPECT_EQ(invoice::WhenClosing(0, true), invoice::Closing::Delete);
    EXPECT_EQ(invoice::WhenClosing(0, false), invoice::Closing::AskThenDelete);
    EXPECT_EQ(invoice::WhenClosing(2, true), invoice::Closing::Keep);
    // The window caption for an invoice without VAT.
    EXPECT_EQ(invoice::Caption(u"*"_s), u" Счет-фактура  [Без налога (НДС)]"_s);
}

// ---------------------------------------------------------------------------------------------------------
// The report variables of the forms.

invoice::PrintSource source() {
    // The common print data each variable case starts from. SUM_R 122000 at scale 2 is 1220,00 and
    // NAL_R is 220,00, which the amount-in-words cases read.
    invoice::PrintSource s;
    s.entry = {{u"DOK_F"_s, u"12"_s},
               {u"DAT_F"_s, QDate(2026, 3, 5)},
               {u"DOK_FI"_s, 0},
               {u"KLIEN"_s, u"Бета"_s},
               {u"NAGEN"_s, u""_s},
               {u"L_NDS"_s, u""_s},
               {u"METKA"_s, u""_s},
               {u"SOTPR"_s, u""_s},
               {u"GOTPR"_s, u"ООО Ромашка, Москва"_s},
               {u"GPOLU"_s, u"АО Бета, Химки"_s},
               {u"GORSCH"_s, u"40702810000000000001"_s},
               {u"GOBANK"_s, u"Банк Р"_s},
               {u"DOK_N"_s, u"7"_s},
               {u"DAT_N"_s, QDate(2026, 3, 4)},
               {u"DOK_S"_s, u"3"_s},
               {u"DAT_S"_s, QDate(2026, 3, 1)},
               {u"OSNOV"_s, u"Договор № 5"_s},
               {u"SUM_R"_s, fb::Scaled{122000, 2}},
               {u"NAL_R"_s, fb::Scaled{22000, 2}}};
    // The organization's record. LIC "ul" gives INN with KPP; the cases switch it to "ip".
    s.offic = {{u"LIC"_s, u"ul"_s},
               {u"NAMEP"_s, u"ООО \"Ромашка\""_s},
               {u"NAMEV"_s, u"Ромашка"_s},
               {u"INN"_s, u"7701234567"_s},
               {u"KPP"_s, u"770101001"_s},
               {u"ADRES"_s, u"Москва"_s},
               {u"OKPO"_s, u"12345678"_s},
               {u"R_SCH"_s, u"40702810900000000001"_s},
               {u"BANKS"_s, u"ПАО Банк"_s},
               {u"BIK"_s, u"044525225"_s},
               {u"K_SCH"_s, u"30101810400000000225"_s}};
    // The counterparty's record. It has no bank details, so the payer text ends at its address.
    s.klien = {{u"NAMEP"_s, u"АО \"Бета\""_s},
               {u"INN"_s, u"5009876543"_s},
               {u"KPP"_s, u"500901001"_s},
               {u"ADRES"_s, u"Химки"_s},
               {u"OKPO"_s, u"87654321"_s}};
    // One line. The waybill reference then reads "№ п/п 1"; five lines read "1-5".
    s.lineCount = 1;
    return s;
}

// Finds one variable in what VariablesOf gives for the report. The variable must be text. If it is
// missing, the case fails and an empty text is returned, so the comparison fails too.
QString var(const QString& report, const invoice::PrintSource& s, const QString& name) {
    for (const auto& [n, v] : invoice::VariablesOf(report, s))
        if (n == name) {
            EXPECT_TRUE(v.isText()) << name.toStdString();
            return v.textValue();
        }
    ADD_FAILURE() << "no variable " << name.toStdString() << " in " << report.toStdString();
    return {};
}

struct VarCase {
    const char* name;
    const char* report;
    // Optional change to the fresh source. Empty means the source is printed as built.
    std::function<void(invoice::PrintSource&)> change;
    const char* variable;
    const char* expected;
};

void PrintTo(const VarCase& c, std::ostream* os) {
    *os << c.name;
}

class FormVariables : public ::testing::TestWithParam<VarCase> {};

// Every case starts from a new source(), so one case's change never reaches another.
TEST_P(FormVariables, AreTheFormsTexts) {
    const VarCase& c = GetParam();
    invoice::PrintSource s = source();
    if (c.change)
        c.change(s);
    EXPECT_EQ(var(QString::fromUtf8(c.report), s, QString::fromUtf8(c.variable)),
              QString::fromUtf8(c.expected));
}

// Builds a change that writes one column into the entry, the organization record or, for any other
// part name, the counterparty. The texts are captured by value, so the lambda outlives its
// arguments.
auto set(const char* part, const char* column, fb::Value v) {
    return [part = QString::fromUtf8(part), column = QString::fromUtf8(column), v](invoice::PrintSource& s) {
        (part == u"entry"_s ? s.entry : part == u"offic"_s ? s.offic : s.klien).insert(column, v);
    };
}

INSTANTIATE_TEST_SUITE_P(
    EveryForm, FormVariables,
    ::testing::Values(
        VarCase{"number", "p_sf26", {}, "cDokF", "12"},
        VarCase{"date in words", "p_sf26", {}, "cDatF", "05 марта 2026 г."},
        VarCase{"no number", "p_sf21", set("entry", "DOK_F", u""_s), "cDokF", "        "},
        VarCase{"no revision", "p_sf26", {}, "cDokFI", "    -   "},
        VarCase{"no revision date", "p_sf12", {}, "cDatFI", "    -   "},
        VarCase{"revision", "p_sf26", set("entry", "DOK_FI", 2), "cDokFI", "2"},
        VarCase{"seller", "p_sf26", {}, "cProd", "ООО \"Ромашка\""},
        VarCase{"seller INN/KPP", "p_sf26", {}, "cProdINN_KPP", "7701234567 / 770101001"},
        VarCase{"entrepreneur seller", "p_sf26", set("offic", "LIC", u"ip"_s), "cProdINN_KPP", "7701234567"},
        VarCase{"buyer INN/KPP", "p_sf26", {}, "cPokuINN_KPP", "5009876543 / 500901001"},
        VarCase{"buyer without KPP", "p_sf26", set("klien", "KPP", u""_s), "cPokuINN_KPP", "5009876543"},
        VarCase{"2009 adds the short name", "p_sf09", {}, "cProd", "ООО \"Ромашка\"  (Ромашка)"},
        // A tax agent buys: the counterparty sells.
        VarCase{"tax agent seller", "p_sf26", set("entry", "NAGEN", u"n"_s), "cProd", "АО \"Бета\""},
        VarCase{"tax agent buyer", "p_sf26", set("entry", "NAGEN", u"n"_s), "cPokuINN_KPP",
                "7701234567 / 770101001"},
        VarCase{"consignor details", "p_sf26", {}, "cGotpr", "ООО Ромашка, Москва"},
        VarCase{"consignor himself", "p_sf26", set("entry", "SOTPR", u"o"_s), "cGotpr", "Он же"},
        VarCase{"consignee with himself", "p_sf26", set("entry", "SOTPR", u"o"_s), "cGpolu",
                "АО Бета, Химки"},
        VarCase{"no consignor", "p_sf21", set("entry", "SOTPR", u"-"_s), "cGotpr", " -"},
        VarCase{"no consignee", "p_sf21", set("entry", "SOTPR", u"-"_s), "cGpolu", " -"},
        VarCase{"no payment document", "p_sf26", {}, "cDokuP", "№          от         "},
        VarCase{"third payment document", "p_sf26", set("entry", "DOK_P3", u"44"_s), "cDokuP",
                "№ 44 от         "},
        VarCase{"two payment documents", "p_sf26",
                [](invoice::PrintSource& s) {
                    // The first payment document has number 5 and a date. The fifth has only a
                    // date. The result joins both with "; " and leaves the missing number blank.
                    s.entry.insert(u"DOK_P"_s, u"5"_s);
                    s.entry.insert(u"DAT_P"_s, QDate(2026, 3, 1));
                    s.entry.insert(u"DAT_P5"_s, QDate(2026, 3, 2));
                },
                "cDokuP", "№ 5 от 01 марта 2026 г.; №          от 02 марта 2026 г."},
        VarCase{"one line", "p_sf26", {}, "cDokuN", " № п/п 1 № 7 от 04 марта 2026 г."},
        VarCase{"five lines", "p_sf21", [](invoice::PrintSource& s) { s.lineCount = 5; }, "cDokuN",
                " № п/п 1-5  № 7 от 04 марта 2026 г."},
        VarCase{"advance has no waybill", "p_sf26", set("entry", "METKA", u"a"_s), "cDokuN", " -"},
        VarCase{"advance invoices", "p_sf26", set("entry", "DOK_AV", u"№ 3 от 10.01.2026"_s), "cDokAv",
                "№ 3 от 10.01.2026"},
        VarCase{"no advance invoices", "p_sf26", {}, "cDokAv", " -"},
        VarCase{"OGRNIP", "p_sf26",
                [](invoice::PrintSource& s) {
                    // An entrepreneur with OGRNIP and its date gives "number от date". The next
                    // case shows the same number is dropped for a company.
                    s.offic.insert(u"LIC"_s, u"ip"_s);
                    s.offic.insert(u"OGRNIP"_s, u"304770000000012"_s);
                    s.offic.insert(u"DAT_OGRNIP"_s, QDate(2004, 5, 6));
                },
                "cOgrnip", "304770000000012 от 06 мая 2004 г."},
        VarCase{"no OGRNIP for a company", "p_sf26", set("offic", "OGRNIP", u"304770000000012"_s), "cOgrnip",
                ""},
        VarCase{"2010 currency", "p_sf10", {}, "cValut", "Наименование валюты: Российский рубль"},
        VarCase{"2009 currency", "p_sf09", {}, "cValut", ""},
        VarCase{"waybill date", "p_torg12", {}, "cDat", "04 марта 2026 г."},
        VarCase{
            "supplier",
            "p_torg12",
            {},
            "cPost",
            "ООО \"Ромашка\", ИНН 7701234567, Москва, р/с 40702810900000000001 в ПАО Банк, БИК 044525225, "
            "к/с 30101810400000000225"},
        VarCase{"payer", "p_torg12", {}, "cPolu", "АО \"Бета\", ИНН 5009876543, Химки"},
        VarCase{"payer as tax agent", "p_torg12", set("entry", "NAGEN", u"n"_s), "cPoluOkpo", "12345678"},
        VarCase{"consignor with bank",
                "p_torg12",
                {},
                "cGotpr",
                "ООО Ромашка, Москва, р/с 40702810000000000001 в Банк Р"},
        VarCase{"waybill lines", "p_torg12", [](invoice::PrintSource& s) { s.lineCount = 60; }, "cCount",
                "60"},
        VarCase{"act number", "p_akt", {}, "cDok", "7"},
        VarCase{"act basis", "p_akt", {}, "cOsnov", "Основание: Договор № 5"},
        VarCase{"act customer", "p_akt", {}, "cZakaz", "АО \"Бета\""},
        VarCase{"amount in words",
                "p_akt",
                {},
                "cSumma",
                "Одна тысяча двести двадцать рублей 00 копеек, в т.ч. НДС 220-00."},
        VarCase{"without VAT in words", "p_schet", set("entry", "L_NDS", u"*"_s), "cSumma",
                "Одна тысяча двести двадцать рублей 00 копеек, без налога (НДС)."},
        VarCase{"bill date", "p_schet", {}, "cDat", "01 марта 2026 г."},
        VarCase{"bill account", "p_schet", {}, "cProdR_SCH", "40702810900000000001"},
        VarCase{"bill buyer", "p_schet", {}, "cPokuINN_KPP", "5009876543 / 500901001"}),
    [](const ::testing::TestParamInfo<VarCase>& i) {
        // Besides replacing characters, the case's index is appended. "seller INN/KPP" becomes
        // "seller_INN_KPP_7", which keeps every name distinct.
        std::string n = i.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n + "_" + std::to_string(i.index);
    });

TEST(PrintMenu, CurrentFormFirstThenTheDatedEditions) {
    // The print menu. Its first item is the current invoice form, and item 5 is the 2021 edition.
    const QList<invoice::MenuItem>& m = invoice::PrintMenu();
    ASSERT_GE(m.size(), 11);
    EXPECT_EQ(m[0].caption, u"Счет-фактура"_s);
    EXPECT_EQ(m[0].templateName, u"p_sf26"_s);
    // Item 4 has no template, so the loop below skips it.
    EXPECT_TRUE(m[4].templateName.isEmpty());
    EXPECT_EQ(m[5].caption, u"Счет-фактура от 02.04.2021"_s);
    EXPECT_EQ(m[5].templateName, u"p_sf21"_s);
    for (const invoice::MenuItem& i : m) {
        if (!i.templateName.isEmpty()) {
            // Every template in the menu must map to a form.
            EXPECT_TRUE(invoice::FormOf(i.templateName)) << i.templateName.toStdString();
        }
    }
    // p_sf10 maps to the same form as p_sf09, yet "2010 currency" and "2009 currency" differ. The
    // template name still matters to VariablesOf.
    EXPECT_EQ(invoice::FormOf(u"p_sf10"_s), invoice::Form::Sf09);
    // A template outside these forms maps to none.
    EXPECT_FALSE(invoice::FormOf(u"pr_kniga_r19"_s));
}

} // namespace
