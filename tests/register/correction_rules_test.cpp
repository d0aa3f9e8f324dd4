// The change of a correction invoice's lines (increase and decrease by rate, per line and in total), what
// its buyer choice writes, the date its rates follow, and the variables a sheet print hands its template.
#include "register/correction_rules.h"
#include "register/dokum_rules.h"
#include "register/oglav_rates.h"
#include "register/oglav_sheet_print.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using core::Money;
using oglav::Rate;

namespace {

// Parses a decimal literal such as "833.33" into Money and dereferences the result, so the case
// tables below can be written as text; every literal in this file is expected to parse.
Money m(const char* s) {
    return *Money::parse(QString::fromUtf8(s));
}

// One parameterised case: a single correction line, the rate group its change must land in,
// whether that group carries tax, and the six amounts expected from ChangeOf.
struct LineCase {
    const char* name;
    // Initialised in the tables below as code, value, tax and sum before the change, then value,
    // tax and sum after it; the expected amounts are the differences, e.g. 100 → 120 gives stoUv
    // 20.
    dokum::CorrectionLine line;
    Rate rate;                 // the rate group the change goes to
    bool taxed;                // a taxed rate: the tax changes too
    Money stoUv, nalUv, sumUv; // the increase
    Money stoUm, nalUm, sumUm; // the decrease
};

// Fixture that hands each LineCase to the TEST_P below through GetParam.
class CorrectionLineCase : public ::testing::TestWithParam<LineCase> {};

// Checks the same line twice: once through ChangeOf, amount by amount, and once through
// CorrectionTotalsOf on a one-line list, where the amounts must sit under the case's rate index.
TEST_P(CorrectionLineCase, GoesUpOrDownAmountByAmountIntoItsRate) {
    const LineCase& c = GetParam();
    const dokum::Change ch = dokum::ChangeOf(c.line);
    EXPECT_EQ(ch.stoUv, c.stoUv);
    EXPECT_EQ(ch.nalUv, c.nalUv);
    EXPECT_EQ(ch.sumUv, c.sumUv);
    EXPECT_EQ(ch.stoUm, c.stoUm);
    EXPECT_EQ(ch.nalUm, c.nalUm);
    EXPECT_EQ(ch.sumUm, c.sumUm);
    const dokum::CorrectionTotals t = dokum::CorrectionTotalsOf({c.line});
    // Rate is an enumerator that indexes the per-rate arrays sto and nal of each side.
    const auto r = size_t(c.rate);
    EXPECT_EQ(t.increase.sto[r], c.stoUv);
    EXPECT_EQ(t.decrease.sto[r], c.stoUm);
    // Tax reaches the per-rate and total tax only for a taxed rate; for 0 % and without VAT the
    // expected tax is an empty Money, i.e. zero.
    EXPECT_EQ(t.increase.nal[r], c.taxed ? c.nalUv : Money());
    EXPECT_EQ(t.decrease.nal[r], c.taxed ? c.nalUm : Money());
    EXPECT_EQ(t.increase.nal_total, c.taxed ? c.nalUv : Money());
    EXPECT_EQ(t.decrease.nal_total, c.taxed ? c.nalUm : Money());
    // The sum moves on both kinds of rate, so it is checked without the taxed condition.
    EXPECT_EQ(t.increase.sum, c.sumUv);
    EXPECT_EQ(t.decrease.sum, c.sumUm);
    // Nothing of the line goes to any other rate.
    for (int i = 0; i < oglav::RateCount; ++i)
        if (size_t(i) != r) {
            // Only the value arrays are scanned here; the message streams the offending index.
            EXPECT_TRUE(t.increase.sto[size_t(i)].isZero() && t.decrease.sto[size_t(i)].isZero()) << i;
        }
}

// The test names come from LineCase::name, so each name must be unique and a valid identifier.
// Worked example for quantity_down_22: 1000 → 600, 220 → 132 and 1220 → 732 give a decrease of
// 400, 88 and 488 and no increase. In mixed_by_hand the value goes 100 → 110 (up 10), the tax 20 →
// 19 (down 1) and the sum 120 → 129 (up 9), so each amount is split independently.
INSTANTIATE_TEST_SUITE_P(
    ByRate, CorrectionLineCase,
    ::testing::Values(
        // The price rises from 100.00 to 120.00 at 20 %: 20.00 + 4.00 = 24.00 up, nothing down.
        LineCase{"price_up_20",
                 {u"20"_s, m("100"), m("20"), m("120"), m("120"), m("24"), m("144")},
                 oglav::R20,
                 true,
                 m("20"),
                 m("4"),
                 m("24"),
                 {},
                 {},
                 {}},
        // The quantity falls at 22 %: only a decrease.
        LineCase{"quantity_down_22",
                 {u"22"_s, m("1000"), m("220"), m("1220"), m("600"), m("132"), m("732")},
                 oglav::R22,
                 true,
                 {},
                 {},
                 {},
                 m("400"),
                 m("88"),
                 m("488")},
        // A price including the tax (22/122) joins the 22 % group.
        LineCase{"included_22",
                 {u"22*"_s, m("100"), m("22"), m("122"), m("200"), m("44"), m("244")},
                 oglav::R22,
                 true,
                 m("100"),
                 m("22"),
                 m("122"),
                 {},
                 {},
                 {}},
        LineCase{"rate_10",
                 {u"10"_s, m("500"), m("50"), m("550"), m("450"), m("45"), m("495")},
                 oglav::R10,
                 true,
                 {},
                 {},
                 {},
                 m("50"),
                 m("5"),
                 m("55")},
        LineCase{"rate_5",
                 {u"5"_s, m("1000"), m("50"), m("1050"), m("1100"), m("55"), m("1155")},
                 oglav::R05,
                 true,
                 m("100"),
                 m("5"),
                 m("105"),
                 {},
                 {},
                 {}},
        LineCase{"rate_7",
                 {u"7*"_s, m("1000"), m("70"), m("1070"), m("900"), m("63"), m("963")},
                 oglav::R07,
                 true,
                 {},
                 {},
                 {},
                 m("100"),
                 m("7"),
                 m("107")},
        LineCase{"rate_18",
                 {u"18"_s, m("100"), m("18"), m("118"), m("150"), m("27"), m("177")},
                 oglav::R18,
                 true,
                 m("50"),
                 m("9"),
                 m("59"),
                 {},
                 {},
                 {}},
        // 0 % and without VAT change the value and the sum only.
        LineCase{"rate_0",
                 {u"0"_s, m("300"), {}, m("300"), m("350"), {}, m("350")},
                 oglav::R00,
                 false,
                 m("50"),
                 {},
                 m("50"),
                 {},
                 {},
                 {}},
        LineCase{"without_vat",
                 {u"*"_s, m("500"), {}, m("500"), m("450"), {}, m("450")},
                 oglav::RNE,
                 false,
                 {},
                 {},
                 {},
                 m("50"),
                 {},
                 m("50")},
        // Equal before and after: no change at all.
        LineCase{"unchanged",
                 {u"20"_s, m("100"), m("20"), m("120"), m("100"), m("20"), m("120")},
                 oglav::R20,
                 true,
                 {},
                 {},
                 {},
                 {},
                 {},
                 {}},
        // A hand-typed tax may fall while the value rises: each amount goes its own way.
        LineCase{"mixed_by_hand",
                 {u"20"_s, m("100"), m("20"), m("120"), m("110"), m("19"), m("129")},
                 oglav::R20,
                 true,
                 m("10"),
                 {},
                 m("9"),
                 {},
                 m("1"),
                 {}}),
    [](const ::testing::TestParamInfo<LineCase>& i) { return std::string(i.param.name); });

// Traced: the "20" line rises 200 + 40 = 240; "20*" falls 400 + 80 = 480 into the 20 % group; "22"
// rises 50 + 11 = 61; "*" falls 50. So SUM_R = 240 + 61 = 301 and SUM_P = 480 + 50 = 530, which
// shows the unknown code "xx" adds nothing to either side.
TEST(CorrectionTotals, AddEveryLinesChangeByRateAndWriteIncreasesToSalesAndDecreasesToPurchases) {
    const QList<dokum::CorrectionLine> lines = {
        {u"20"_s, m("1000"), m("200"), m("1200"), m("1200"), m("240"), m("1440")},
        {u"20*"_s, m("1000"), m("200"), m("1200"), m("600"), m("120"), m("720")},
        {u"22"_s, m("100"), m("22"), m("122"), m("150"), m("33"), m("183")},
        {u"*"_s, m("500"), {}, m("500"), m("450"), {}, m("450")},
        {u"xx"_s, m("1"), m("1"), m("1"), m("9"), m("9"), m("9")}, // a code the program does not know
    };
    // CorrectionColumns turns the totals into a list of column name and amount pairs; the test
    // indexes them by name below.
    const auto columns = dokum::CorrectionColumns(dokum::CorrectionTotalsOf(lines));
    QHash<QString, Money> c;
    for (const auto& [name, amount] : columns)
        c.insert(name, amount);
    // Every rate of both sides, with their taxes, NAL and SUM: sixteen columns a side.
    EXPECT_EQ(columns.size(), 32);
    // The "0" entries check that rates without a line (22 % on the decrease side, without VAT on
    // the increase side, 18 %) still come out as zero.
    const QList<std::pair<QString, const char*>> expected = {
        {u"STO_20_R"_s, "200"}, {u"NAL_20_R"_s, "40"}, {u"STO_22_R"_s, "50"},  {u"NAL_22_R"_s, "11"},
        {u"NAL_R"_s, "51"},     {u"SUM_R"_s, "301"},   {u"STO_20_P"_s, "400"}, {u"NAL_20_P"_s, "80"},
        {u"STO_NE_P"_s, "50"},  {u"NAL_P"_s, "80"},    {u"SUM_P"_s, "530"},    {u"STO_22_P"_s, "0"},
        {u"STO_NE_R"_s, "0"},   {u"STO_18_R"_s, "0"}};
    // The column name is streamed on failure so a wrong amount points to its column.
    for (const auto& [name, amount] : expected)
        EXPECT_EQ(c.value(name), m(amount)) << name.toStdString();
}

TEST(CorrectionRules, TheBuyerWritesNoConsignorAndTheRatesFollowTheCorrectedInvoice) {
    // The buyer's record as the choice reads it; SOTPR and GPOLU are filled so the test can show
    // they are not passed on.
    invoice::TextRecord klien{{u"KLIEN"_s, u"Бета"_s}, {u"NAGEN"_s, u""_s},  {u"VIDAN"_s, u"2"_s},
                              {u"OPERA"_s, u"01"_s},   {u"SOTPR"_s, u"o"_s}, {u"GPOLU"_s, u"склад"_s}};
    // The first argument is a four-field choice; with empty strings and false the choice is
    // accepted.
    const invoice::BuyerChoice c = correction::ChooseBuyer({u""_s, u""_s, u""_s, false}, klien);
    ASSERT_FALSE(c.refused);
    QStringList names;
    for (const auto& [name, value] : c.columns)
        names << name;
    // Only these four columns, in this order, come back; the record's SOTPR and GPOLU do not.
    EXPECT_EQ(names, (QStringList{u"KLIEN"_s, u"NAGEN"_s, u"VIDAN"_s, u"OPERA"_s}));
    // Filling NAGEN and passing the other choice argument makes the same record refused.
    klien.insert(u"NAGEN"_s, u"n"_s);
    EXPECT_TRUE(correction::ChooseBuyer({u"*"_s, u""_s, u""_s, true}, klien).refused);
    // A correction of February 2026 of a shipment of December 2025 keeps the rates of 2025.
    EXPECT_EQ(correction::RateDate(QDate(2025, 12, 10), QDate(2026, 2, 20)), QDate(2025, 12, 10));
    // The rate list for the kept date starts with "20", which shows the December 2025 rates are
    // the ones used.
    EXPECT_EQ(oglav::RatesForDate(correction::RateDate(QDate(2025, 12, 10), QDate(2026, 2, 20))).value(0),
              u"20"_s);
    // A null shipment date falls back to the correction's own date.
    EXPECT_EQ(correction::RateDate(QDate(), QDate(2026, 2, 20)), QDate(2026, 2, 20));
    // The caption for the "*" code carries the without-tax suffix, including its leading blank.
    EXPECT_EQ(correction::Caption(u"*"_s), u" Корректировочный счет-фактура  [Без налога (НДС)]"_s);
}

// The kind of operation of a correction by the published list: 18 for a decrease, 01 for an increase; a code
// the user chose, or a change both ways, stays.
TEST(CorrectionRules, TheKindOfOperationFollowsTheChange) {
    // One row of the table: the OPERA code as stored, which directions the change takes, and the
    // code expected back.
    struct Case {
        const char* opera;
        bool increase, decrease;
        const char* want;
    };
    // " 01" with its leading blank is treated like "01"; "06" and "01;13" are kept even for a
    // decrease.
    for (const Case& c :
         {Case{"01", false, true, "18"}, Case{"", false, true, "18"}, Case{" 01", false, true, "18"},
          Case{"18", true, false, "01"}, Case{"", true, false, "01"}, Case{"18", false, true, "18"},
          Case{"01", true, true, "01"}, Case{"18", true, true, "18"}, Case{"01", false, false, "01"},
          Case{"06", false, true, "06"}, Case{"01;13", false, true, "01;13"}})
        EXPECT_EQ(correction::OperaForChange(QString::fromUtf8(c.opera), c.increase, c.decrease),
                  QString::fromUtf8(c.want))
            << c.opera << " up " << c.increase << " down " << c.decrease;
}

// FormRefusal returns an empty string when the form may print the entry, otherwise a message
// naming the entry number.
TEST(CorrectionRules, ACorrectionFormPrintsACorrectionOnlyAndACorrectionNoOtherForm) {
    // Both correction forms accept an entry of kind "Rk".
    EXPECT_TRUE(correction::FormRefusal(u"p_sf_k172"_s, u"Rk"_s, 6001).isEmpty());
    EXPECT_TRUE(correction::FormRefusal(u"p_sf_k11"_s, u"Rk"_s, 6001).isEmpty());
    // Invoice-type forms accept an entry of kind "Rf".
    EXPECT_TRUE(correction::FormRefusal(u"p_sf26"_s, u"Rf"_s, 5001).isEmpty());
    EXPECT_TRUE(correction::FormRefusal(u"p_torg12"_s, u"Rf"_s, 5001).isEmpty());
    // A correction form given an "Rf" entry is refused with a message naming the entry and the
    // form.
    EXPECT_EQ(correction::FormRefusal(u"p_sf_k172"_s, u"Rf"_s, 5001),
              u"Запись реестра 5001 — не корректировочный счет-фактура: форма p_sf_k172 её не печатает"_s);
    // Any non-correction form, the invoice, the waybill and the bill, refuses an "Rk" entry with
    // the same message start.
    for (const QString& form : {u"p_sf26"_s, u"p_torg12"_s, u"p_schet"_s})
        EXPECT_TRUE(correction::FormRefusal(form, u"Rk"_s, 6001)
                        .startsWith(u"Запись реестра 6001 — корректировочный"_s))
            << form.toStdString();
}

// Builds a sheet header by hand and checks the text the template variables take, with comma
// decimals and two places.
TEST(SheetVariables, TheHeadersValuesGoToTheColumnsOfTheEdition) {
    oglav::pp::SheetHeader h;
    h.oper = u"dr"_s;
    h.number = u"2"_s;
    h.date = QDate(2026, 2, 25);
    h.period = u"4 квартал"_s;
    h.year = u"2025"_s;
    // Start side: 833.33 + 166.67 = 1000 at 20 %.
    h.start.sto[oglav::R20] = m("833.33");
    h.start.nal[oglav::R20] = m("166.67");
    h.start.nal_total = m("166.67");
    h.start.sum = m("1000");
    // Result side adds 100 + 22 at 22 %: tax 166.67 + 22 = 188.67, sum 1000 + 122 = 1122.
    h.result.sto[oglav::R22] = m("100");
    h.result.nal[oglav::R22] = m("22");
    h.result.sto[oglav::R20] = m("833.33");
    h.result.nal[oglav::R20] = m("166.67");
    h.result.nal_total = m("188.67");
    h.result.sum = m("1122");
    oglav::pp::Organization org;
    org.inn = u"7701234567"_s;
    org.kpp = u"770101001"_s;
    org.lic = u"ul"_s;
    // Looks the template up by name and dereferences it, so the names used must exist; page 5 and
    // the organisation are passed through, and each value is converted to its printed text.
    auto vars = [&](const char* name) {
        QHash<QString, QString> v;
        for (const auto& [n, value] :
             oglav::pp::SheetVariables(*oglav::pp::FindSheetTemplate(QString::fromUtf8(name)), h, 5, org))
            v.insert(n, value.toText());
        return v;
    };
    const auto v26 = vars("p_dopli_r26");
    EXPECT_EQ(v26.value(u"PAGE_"_s), u"5"_s);
    // INN and KPP are joined with " / ".
    EXPECT_EQ(v26.value(u"cINN_KPP"_s), u"7701234567 / 770101001"_s);
    EXPECT_EQ(v26.value(u"cDopNum"_s), u"2"_s);
    EXPECT_EQ(v26.value(u"cDopDat"_s), u"25.02.2026"_s);
    // The period and year are checked as one concatenated string.
    EXPECT_EQ(v26.value(u"cPeriod"_s) + v26.value(u"cYear"_s), u"4 квартал2025"_s);
    EXPECT_EQ(v26.value(u"ITOGO_SUM_K"_s), u"1000,00"_s);
    EXPECT_EQ(v26.value(u"VSEGO_SUM_K"_s), u"1122,00"_s);
    EXPECT_EQ(v26.value(u"ITOGO_STO_20_K"_s), u"833,33"_s); // 20 % keeps column 14а in 2026
    EXPECT_EQ(v26.value(u"VSEGO_NAL_22_K"_s), u"22,00"_s);
    // The form of 2014 has no 20 % or 22 % columns: both print with 18 %, as the rows do.
    const auto v14 = vars("p_dopli_r14");
    // The 2014 form folds the 20 % and 22 % columns into 18 %: 833.33 + 100 = 933.33 and 166.67 +
    // 22 = 188.67.
    EXPECT_EQ(v14.value(u"VSEGO_STO_18_K"_s), u"933,33"_s);
    EXPECT_EQ(v14.value(u"VSEGO_NAL_18_K"_s), u"188,67"_s);
    // The 22 % column of that form still exists but prints zero.
    EXPECT_EQ(v14.value(u"VSEGO_STO_22_K"_s), u"0,00"_s);
}

} // namespace
