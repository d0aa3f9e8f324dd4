// The entry card's rules without a window: the tax computation in both tax modes at every rate, the
// layout by code, correction, advance and tax status, what saving clears and checks, new-entry dates.
#include "register/oglav_card.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace oglav;
using core::Money;

namespace {

// Turns a decimal literal into Money. The parse result is dereferenced without a check, so only
// literals that parse belong here. Inputs and expected amounts go through it so the table rows
// read as plain decimals.
Money rub(const char* amount) {
    return *Money::parse(QString::fromLatin1(amount));
}

// One row of the parameterised compute test. It holds a tax mode and one rate, the three inputs
// for that rate, what Compute should leave in each, and whether the tax should end up marked.
struct ComputeCase {
    const char* name;
    TaxMode mode;
    Rate rate;
    const char* sto;   // typed value (Added) — ignored when Contained
    const char* nal;   // tax already stored before the computation
    const char* typed; // typed sum (Contained)
    const char* wantSto;
    const char* wantNal;
    const char* wantSum;
    bool markNal;
};

class CardCompute : public ::testing::TestWithParam<ComputeCase> {};

// Fills one rate of a fresh Panel, runs Compute outside advance mode, and compares that rate and
// the three totals. In Added mode the tax comes from the value: 100 at R20 gives 20 and a sum of
// 120. A non-zero tax already present is the exception, as in the 19 row: it is kept, marked, and
// summed to 119. In Contained mode the typed sum is split: 100.01 at R20 gives 100.01 × 20 / 120 =
// 16.668…, rounded to 16.67, and the value is the remainder, 83.34.
TEST_P(CardCompute, SplitsAndAddsUpEachRate) {
    const ComputeCase& c = GetParam();
    Panel p;
    p.side.sto[c.rate] = rub(c.sto);
    p.side.nal[c.rate] = rub(c.nal);
    // rateSum carries the typed sum for Contained mode. The Added rows set it to 0 and expect it
    // to be replaced by value plus tax.
    p.rateSum[c.rate] = rub(c.typed);
    // The third argument is false here, while AnAdvanceAddsUpItsTaxesAndKeepsTheTypedSum passes
    // true and gets a different rule for the sum. No memory pointer is passed, and in Added mode
    // the non-zero tax of the 19 row is kept as typed.
    Compute(p, c.mode, false);
    EXPECT_EQ(p.side.sto[c.rate], rub(c.wantSto));
    EXPECT_EQ(p.side.nal[c.rate], rub(c.wantNal));
    EXPECT_EQ(p.rateSum[c.rate], rub(c.wantSum));
    // markNal is kept per rate. Among these rows only the kept typed tax of 19 sets it.
    EXPECT_EQ(p.markNal[c.rate], c.markNal);
    // The totals are the rate's own amounts: one rate is filled.
    EXPECT_EQ(p.totalSto, rub(c.wantSto));
    EXPECT_EQ(p.side.nal_total, rub(c.wantNal));
    EXPECT_EQ(p.side.sum, rub(c.wantSum));
}

// Rounding is half away from zero at two decimals. 5% of 0.10 and 10% of 0.05 are both 0.005 and
// give 0.01, and −0.05 at 10% gives −0.01 rather than 0. The last two rows cover amounts above a
// hundred million: 1234567890.12 × 0.2 = 246913578.024, which becomes 246913578.02. Likewise
// 9876543210.99 × 22 / 122 rounds to 1781015988.87, leaving 8095527222.12 as the value.
INSTANTIATE_TEST_SUITE_P(
    Rates, CardCompute,
    ::testing::Values(
        ComputeCase{"added 20 computes the tax", TaxMode::Added, R20, "100", "0", "0", "100", "20", "120",
                    false},
        ComputeCase{"added 20 keeps a typed tax and marks it", TaxMode::Added, R20, "100", "19", "0", "100",
                    "19", "119", true},
        ComputeCase{"added 22", TaxMode::Added, R22, "1000", "0", "0", "1000", "220", "1220", false},
        ComputeCase{"added 5 rounds a half away from zero", TaxMode::Added, R05, "0.10", "0", "0", "0.10",
                    "0.01", "0.11", false},
        ComputeCase{"added 7", TaxMode::Added, R07, "150", "0", "0", "150", "10.50", "160.50", false},
        ComputeCase{"added 10", TaxMode::Added, R10, "0.05", "0", "0", "0.05", "0.01", "0.06", false},
        ComputeCase{"added 18", TaxMode::Added, R18, "250", "0", "0", "250", "45", "295", false},
        ComputeCase{"added negative half", TaxMode::Added, R10, "-0.05", "0", "0", "-0.05", "-0.01", "-0.06",
                    false},
        ComputeCase{"contained 20", TaxMode::Contained, R20, "0", "0", "120", "100", "20", "120", false},
        ComputeCase{"contained 20 rounding", TaxMode::Contained, R20, "0", "0", "100.01", "83.34", "16.67",
                    "100.01", false},
        ComputeCase{"contained 22", TaxMode::Contained, R22, "0", "0", "122", "100", "22", "122", false},
        ComputeCase{"contained 5", TaxMode::Contained, R05, "0", "0", "105", "100", "5", "105", false},
        ComputeCase{"contained 7", TaxMode::Contained, R07, "0", "0", "107", "100", "7", "107", false},
        ComputeCase{"contained 10", TaxMode::Contained, R10, "0", "0", "110", "100", "10", "110", false},
        ComputeCase{"contained replaces a stored tax", TaxMode::Contained, R20, "0", "5", "120", "100", "20",
                    "120", false},
        ComputeCase{"above a hundred million", TaxMode::Added, R20, "1234567890.12", "0", "0",
                    "1234567890.12", "246913578.02", "1481481468.14", false},
        ComputeCase{"contained above a hundred million", TaxMode::Contained, R22, "0", "0", "9876543210.99",
                    "8095527222.12", "1781015988.87", "9876543210.99", false}));

// Contained mode splits only the taxed rates: 240 at R20 becomes 200 + 40, and 110 at R10 becomes
// 100 + 10. The zero and exempt rates carry no tax, so their values are copied into their sums and
// still count. That gives a value total of 200 + 100 + 50 + 7.50 = 357.50, a tax total of 40 + 10
// = 50, and a sum of 407.50.
TEST(CardCompute, ZeroAndExemptAddToTheTotalsAndBothPanelsSplitInContainedMode) {
    // Each pass builds a fresh Panel and makes the same call. SCOPED_TRACE tags a failure with the
    // pass number.
    for (int panel = 0; panel < 2; ++panel) {
        SCOPED_TRACE(panel);
        Panel p;
        p.rateSum[R20] = rub("240");
        p.rateSum[R10] = rub("110");
        p.side.sto[R00] = rub("50");
        p.side.sto[RNE] = rub("7.50");
        Compute(p, TaxMode::Contained, false);
        EXPECT_EQ(p.side.sto[R20], rub("200"));
        EXPECT_EQ(p.side.sto[R10], rub("100"));
        EXPECT_EQ(p.rateSum[R00], rub("50"));
        EXPECT_EQ(p.rateSum[RNE], rub("7.50"));
        EXPECT_EQ(p.totalSto, rub("357.50"));
        EXPECT_EQ(p.side.nal_total, rub("50"));
        EXPECT_EQ(p.side.sum, rub("407.50"));
    }
}

// In advance mode the rate taxes are added up, 22 + 10 + 0.05 = 32.05. The sum the user typed,
// 999.99, is left as it stands instead of being rebuilt.
TEST(CardCompute, AnAdvanceAddsUpItsTaxesAndKeepsTheTypedSum) {
    Panel p;
    p.side.nal[R22] = rub("22");
    p.side.nal[R10] = rub("10");
    p.side.nal[R05] = rub("0.05");
    p.side.sum = rub("999.99");
    Compute(p, TaxMode::Added, true);
    EXPECT_EQ(p.side.nal_total, rub("32.05"));
    EXPECT_EQ(p.side.sum, rub("999.99"));
    EXPECT_FALSE(p.markTotalNal);
}

// Two rates each holding kAmountLimit add up to twice the limit. The value total is cut to
// kAmountLimit and marked, and the sum total is marked as well. The tax total, zero here, is not
// marked.
TEST(CardCompute, TotalsBeyondTheColumnAreLimitedAndMarked) {
    Panel p;
    p.side.sto[R00] = kAmountLimit;
    p.side.sto[RNE] = kAmountLimit;
    Compute(p, TaxMode::Added, false);
    EXPECT_EQ(p.totalSto, kAmountLimit);
    EXPECT_TRUE(p.markTotalSto);
    EXPECT_TRUE(p.markTotalSum);
    EXPECT_FALSE(p.markTotalNal);
}

// The expected layout for one CardState. The comment row in the table below names the four state
// strings oper, skorr, metka and lNds, then the boolean columns in order.
struct LayoutCase {
    const char* name;
    CardState state;
    bool journal, corrected, datT, datG, land, gtd, panel2;
    PanelLayout panel1;
};

// The expected first panel of a non-advance entry: tax mode, exempt and total value shown, with
// per-rate values only when vatPayer is set. Flags not set here keep PanelLayout's defaults.
PanelLayout ordinary(bool vatPayer) {
    PanelLayout p;
    p.shown = p.taxMode = p.exempt = p.totalValue = true;
    p.values = vatPayer;
    return p;
}
// The expected first panel of an advance: a typed total sum and, for a payer, the rate taxes
// alone.
PanelLayout advance(bool vatPayer) {
    PanelLayout p;
    p.shown = p.totalSumTyped = true;
    p.taxesOnly = vatPayer;
    return p;
}

class CardLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// Two more pairs are tied beyond the table's columns: vidan must match datG, and sideLabels must
// match whether the second panel is shown. When the second panel is shown, its values and
// taxesOnly must equal the first panel's.
TEST_P(CardLayoutTest, ShowsWhatTheCodeAndMarksAskFor) {
    const LayoutCase& c = GetParam();
    const CardLayout l = Layout(c.state);
    EXPECT_EQ(l.journal, c.journal);
    EXPECT_EQ(l.correctedInvoice, c.corrected);
    EXPECT_EQ(l.datT, c.datT);
    EXPECT_EQ(l.datG, c.datG);
    EXPECT_EQ(l.vidan, c.datG);
    EXPECT_EQ(l.land, c.land);
    EXPECT_EQ(l.gtd, c.gtd);
    EXPECT_EQ(l.panel[1].shown, c.panel2);
    EXPECT_EQ(l.sideLabels, c.panel2);
    const PanelLayout& p = l.panel[0];
    EXPECT_EQ(p.shown, c.panel1.shown);
    EXPECT_EQ(p.taxMode, c.panel1.taxMode);
    EXPECT_EQ(p.values, c.panel1.values);
    EXPECT_EQ(p.taxesOnly, c.panel1.taxesOnly);
    EXPECT_EQ(p.exempt, c.panel1.exempt);
    EXPECT_EQ(p.totalSumTyped, c.panel1.totalSumTyped);
    if (c.panel2) {
        EXPECT_EQ(l.panel[1].values, p.values);
        EXPECT_EQ(l.panel[1].taxesOnly, p.taxesOnly);
    }
}

// Down the table, journal and datG are set for the f codes, datT for the p codes, and corrected
// wherever skorr is "k". A "*" tax status changes the panel only for rf here, while rb with "*"
// keeps the payer layout. Only the rf and pf corrections show a second panel. land is set only for
// plain pf, pb and pb partial, and every advance row clears land and gtd.
INSTANTIATE_TEST_SUITE_P(
    Codes, CardLayoutTest,
    ::testing::Values(
        //         name              oper    skorr    metka   lNds     jour   corr   datT   datG   land   gtd
        //         p2
        LayoutCase{
            "rf", {u"rf"_s, {}, {}, {}}, true, false, false, true, false, false, false, ordinary(true)},
        LayoutCase{"rf without tax",
                   {u"rf"_s, {}, {}, u"*"_s},
                   true,
                   false,
                   false,
                   true,
                   false,
                   false,
                   false,
                   ordinary(false)},
        LayoutCase{"rf correction",
                   {u"rf"_s, u"k"_s, {}, {}},
                   true,
                   true,
                   false,
                   true,
                   false,
                   false,
                   true,
                   ordinary(true)},
        LayoutCase{"rf advance",
                   {u"rf"_s, {}, u"a"_s, {}},
                   true,
                   false,
                   false,
                   true,
                   false,
                   false,
                   false,
                   advance(true)},
        LayoutCase{"rf advance without tax",
                   {u"rf"_s, {}, u"a"_s, u"*"_s},
                   true,
                   false,
                   false,
                   true,
                   false,
                   false,
                   false,
                   advance(false)},
        LayoutCase{"pf", {u"pf"_s, {}, {}, {}}, true, false, true, true, true, true, false, ordinary(true)},
        LayoutCase{"pf correction",
                   {u"pf"_s, u"k"_s, {}, {}},
                   true,
                   true,
                   true,
                   true,
                   false,
                   false,
                   true,
                   ordinary(true)},
        LayoutCase{"pf advance",
                   {u"pf"_s, {}, u"a"_s, {}},
                   true,
                   false,
                   true,
                   true,
                   false,
                   false,
                   false,
                   advance(true)},
        LayoutCase{
            "ra", {u"ra"_s, {}, {}, {}}, false, false, false, false, false, true, false, ordinary(true)},
        LayoutCase{"rb without tax is laid out for a payer",
                   {u"rb"_s, {}, {}, u"*"_s},
                   false,
                   false,
                   false,
                   false,
                   false,
                   true,
                   false,
                   ordinary(true)},
        LayoutCase{"rb correction",
                   {u"rb"_s, u"k"_s, {}, {}},
                   false,
                   true,
                   false,
                   false,
                   false,
                   true,
                   false,
                   ordinary(true)},
        LayoutCase{"pb", {u"pb"_s, {}, {}, {}}, false, false, true, false, true, true, false, ordinary(true)},
        LayoutCase{"pb partial",
                   {u"pb"_s, {}, u"ч"_s, {}},
                   false,
                   false,
                   true,
                   false,
                   true,
                   true,
                   false,
                   ordinary(true)},
        LayoutCase{"pb advance",
                   {u"pb"_s, {}, u"a"_s, {}},
                   false,
                   false,
                   true,
                   false,
                   false,
                   false,
                   false,
                   advance(true)},
        LayoutCase{"pa correction",
                   {u"pa"_s, u"k"_s, {}, {}},
                   false,
                   true,
                   true,
                   false,
                   false,
                   false,
                   false,
                   ordinary(true)}));

// Column names that HiddenColumns must include and must not include for one state. The lists are
// samples, so a column in neither list goes unchecked.
struct HiddenCase {
    const char* name;
    CardState state;
    QStringList cleared;
    QStringList kept;
};

class CardHidden : public ::testing::TestWithParam<HiddenCase> {};

TEST_P(CardHidden, SavingClearsWhatTheLayoutHides) {
    const HiddenCase& c = GetParam();
    const QStringList hidden = HiddenColumns(c.state);
    for (const QString& col : c.cleared)
        EXPECT_TRUE(hidden.contains(col)) << col.toStdString();
    for (const QString& col : c.kept)
        EXPECT_FALSE(hidden.contains(col)) << col.toStdString();
}

// Names read as STO or NAL, then a rate, then a side letter P or R, with NAL and SUM totals per
// side. Plain rf hides the _P side along with DOK_I, DAT_I, DOK_II, DAT_II, LAND and GTD, and
// keeps _R. Of the sampled names, a correction hides only LAND. The pb advance hides the _P values
// and SUM_R but keeps the _P taxes and totals. rf with "*" hides its rated columns and keeps the
// exempt value and totals.
INSTANTIATE_TEST_SUITE_P(
    Codes, CardHidden,
    ::testing::Values(HiddenCase{"plain rf clears the whole other side",
                                 {u"rf"_s, {}, {}, {}},
                                 {u"STO_20_P"_s, u"NAL_22_P"_s, u"STO_NE_P"_s, u"NAL_P"_s, u"SUM_P"_s,
                                  u"DOK_I"_s, u"DAT_I"_s, u"DOK_II"_s, u"DAT_II"_s, u"LAND"_s, u"GTD"_s},
                                 {u"STO_20_R"_s, u"NAL_20_R"_s, u"STO_22_R"_s, u"STO_05_R"_s, u"NAL_07_R"_s,
                                  u"STO_00_R"_s, u"STO_NE_R"_s, u"NAL_R"_s, u"SUM_R"_s}},
                      HiddenCase{"correction keeps both sides and the corrected invoice",
                                 {u"rf"_s, u"k"_s, {}, {}},
                                 {u"LAND"_s},
                                 {u"STO_20_P"_s, u"SUM_P"_s, u"NAL_P"_s, u"DOK_I"_s, u"DAT_II"_s}},
                      HiddenCase{"advance pb keeps only taxes and totals",
                                 {u"pb"_s, {}, u"a"_s, {}},
                                 {u"STO_20_P"_s, u"STO_22_P"_s, u"STO_10_P"_s, u"STO_00_P"_s, u"STO_NE_P"_s,
                                  u"LAND"_s, u"GTD"_s, u"SUM_R"_s},
                                 {u"NAL_20_P"_s, u"NAL_22_P"_s, u"NAL_10_P"_s, u"NAL_05_P"_s, u"NAL_P"_s,
                                  u"SUM_P"_s}},
                      HiddenCase{"rf without tax keeps only exempt and totals",
                                 {u"rf"_s, {}, {}, u"*"_s},
                                 {u"STO_20_R"_s, u"NAL_20_R"_s, u"STO_00_R"_s, u"STO_22_R"_s},
                                 {u"STO_NE_R"_s, u"NAL_R"_s, u"SUM_R"_s}},
                      HiddenCase{"pf keeps country and declaration",
                                 {u"pf"_s, {}, {}, {}},
                                 {u"SUM_R"_s, u"DOK_I"_s},
                                 {u"LAND"_s, u"GTD"_s, u"STO_20_P"_s}}));

// CheckBeforeSave returns an empty string when the entry may be saved, and otherwise a message
// matched here by fragment. As the cases show, CardFields is given as invoice date, journal date,
// book date, counterparty and number. rf and pf need the second date, rb and sheet rows the third,
// and every case needs the first.
TEST(CardCheck, BooksNeedTheirDatesAndEveryEntryItsCounterpartyAndInvoiceNumberAndDate) {
    const QDate d(2026, 2, 10);
    struct Case {
        const char* name;
        QString oper;
        QString skorr;
        bool sheetRow;
        CardFields f;
        QString fragment; // empty: may be saved
    };
    // One valid number shared by the cases. The numberless cases replace it with a blank or null
    // string.
    const QString n = u"15"_s;
    // Blank text counts as missing: a counterparty of two spaces and a number of one space are
    // both refused. The counterparty message follows the code, Продавец for pb and Покупатель for
    // rb. The pf correction asks for the corrected invoice's number instead.
    const QList<Case> cases = {
        {"rf complete", u"rf"_s, {}, false, {d, d, {}, u"Альфа"_s, n}, {}},
        {"rf without journal date", u"rf"_s, {}, false, {d, {}, d, u"Альфа"_s, n}, u"в Журнале от"_s},
        {"pf without journal date", u"pf"_s, {}, false, {d, {}, {}, u"Бета"_s, n}, u"в Журнале от"_s},
        {"rb without book date", u"rb"_s, {}, false, {d, d, {}, u"Альфа"_s, n}, u"в Книге от"_s},
        {"pa complete", u"pa"_s, {}, false, {d, {}, d, u"Бета"_s, n}, {}},
        {"sheet row without book date", u"pa"_s, {}, true, {d, {}, {}, u"Бета"_s, n}, u"в Книге от"_s},
        {"no counterparty", u"pb"_s, {}, false, {d, {}, d, {}, n}, u"Продавец"_s},
        {"no buyer", u"rb"_s, {}, false, {d, {}, d, u"  "_s, n}, u"Покупатель"_s},
        {"no invoice date", u"ra"_s, {}, false, {{}, {}, d, u"Альфа"_s, n}, u"дату счета-фактуры"_s},
        {"received invoice without number",
         u"pf"_s,
         {},
         false,
         {d, d, {}, u"Бета"_s, u" "_s},
         u"Введите номер счета-фактуры"_s},
        {"correction without number",
         u"pf"_s,
         u"k"_s,
         false,
         {d, d, {}, u"Бета"_s, {}},
         u"Введите номер корректировочного счета-фактуры"_s},
        {"sheet row without number",
         u"rb"_s,
         {},
         true,
         {d, {}, d, u"Альфа"_s, {}},
         u"Введите номер счета-фактуры"_s},
    };
    for (const Case& c : cases) {
        // Only oper and skorr are filled in the state. metka and the tax status stay empty, so no
        // case here is an advance or an untaxed entry.
        const QString msg = CheckBeforeSave({c.oper, c.skorr, {}, {}}, c.f, c.sheetRow);
        if (c.fragment.isEmpty())
            EXPECT_TRUE(msg.isEmpty()) << c.name << ": " << msg.toStdString();
        else
            EXPECT_TRUE(msg.contains(c.fragment)) << c.name << ": " << msg.toStdString();
    }
}

// The tax of a rate through one editing of the card: the memory of what the card computed itself decides
// whether a tax follows a new value or stays, marked, as typed.
TEST(CardCompute, ATaxTheCardComputedFollowsTheValueAndATypedOneStays) {
    // One edit of R22: the current value, the tax left in the editor, and what Compute should make
    // of that tax.
    struct Step {
        const char* sto; // the value now
        const char* nal; // the tax in the editor before the computation (what the user left there)
        const char* wantNal;
        bool mark;
    };
    // A run of edits on one entry, starting from the values stored when the card opens.
    struct Case {
        const char* name;
        const char* storedSto; // the entry as the card opens it
        const char* storedNal;
        QList<Step> steps;
    };
    const QList<Case> cases = {
        {"computed tax follows the value",
         "0",
         "0",
         {{"5000", "0", "1100", false}, {"6000", "1100", "1320", false}, {"100", "1320", "22", false}}},
        {"typed tax stays with its mark",
         "0",
         "0",
         {{"5000", "0", "1100", false}, {"5000", "1000", "1000", true}, {"6000", "1000", "1000", true}}},
        {"a typed tax of 0 is computed again and follows",
         "0",
         "0",
         {{"5000", "1000", "1000", true}, {"5000", "0", "1100", false}, {"6000", "1100", "1320", false}}},
        {"a stored tax that agrees with its value follows it",
         "5000",
         "1100",
         {{"6000", "1100", "1320", false}}},
        {"a stored supplier's tax that differs stays",
         "5000",
         "1099",
         {{"5000", "1099", "1099", true}, {"6000", "1099", "1099", true}}},
    };
    for (const Case& c : cases) {
        Side stored;
        stored.sto[R22] = rub(c.storedSto);
        stored.nal[R22] = rub(c.storedNal);
        // The memory is taken once from the stored entry and shared by all steps. A stored 1100 on
        // 5000 agrees with 22%, so it follows to 1320 at 6000. A stored 1099 does not agree, so it
        // stays and is marked.
        TaxMemory memory = RememberTaxes(stored);
        int i = 0;
        for (const Step& st : c.steps) {
            // A fresh Panel is built for each step, so only the memory links one step to the next.
            Panel p;
            p.side.sto[R22] = rub(st.sto);
            p.side.nal[R22] = rub(st.nal);
            // A tax equal to what the card last computed follows the value: 5000 gives 1100, 6000
            // gives 1320, and 100 gives 22. A differing tax, such as 1000 left at 5000, stays
            // marked even after the value changes. Setting it to 0 makes the card compute again,
            // and from then on the tax follows the value.
            Compute(p, TaxMode::Added, false, &memory);
            EXPECT_EQ(p.side.nal[R22], rub(st.wantNal)) << c.name << " step " << i;
            EXPECT_EQ(p.markNal[R22], st.mark) << c.name << " step " << i;
            // AnyTaxMarked equals the single mark because only R22 is filled.
            EXPECT_EQ(AnyTaxMarked(p), st.mark) << c.name << " step " << i;
            // In Added mode the sum is the value plus the final tax, whether that tax was kept or
            // computed.
            EXPECT_EQ(p.side.sum, rub(st.sto) + rub(st.wantNal)) << c.name << " step " << i;
            ++i;
        }
    }
}

// NewEntry takes its dates from the work date by code. rf gets the invoice and journal dates and
// asks for a number. pf gets the journal date without asking for a number. The book codes get the
// book date and no journal date.
TEST(CardNewEntry, DatesFromTheWorkDate) {
    const QDate w(2026, 11, 20);
    const NewEntryDates rf = NewEntry(u"rf"_s, w);
    EXPECT_EQ(rf.datF, w);
    EXPECT_EQ(rf.datG, w); // an issued invoice belongs to the journal of its period
    EXPECT_TRUE(rf.askNumber);
    EXPECT_FALSE(rf.datR.isValid());
    const NewEntryDates pf = NewEntry(u"pf"_s, w);
    EXPECT_EQ(pf.datG, w);
    EXPECT_FALSE(pf.askNumber);
    for (const QString& o : {u"ra"_s, u"rb"_s, u"pa"_s, u"pb"_s}) {
        const NewEntryDates b = NewEntry(o, w);
        EXPECT_EQ(b.datR, w);
        EXPECT_FALSE(b.datG.isValid());
    }
}

// The offered rates follow the date. The 2026 date offers R22 in place of R20, and the last day of
// 2025 offers R20, R10, R05 and R07. The end of 2024 offers R20 and R10, and the end of 2018
// offers R18 and R10. A rate outside the date's list is still offered when either side holds an
// amount at it, as R18 does here, placed between R22 and R10.
TEST(CardRates, PanelsOfferTheRatesOfTheDateAndAnyRateThatHoldsAnAmount) {
    Side none;
    EXPECT_EQ(ShownRates(QDate(2026, 1, 1), none, none), (QList<Rate>{R22, R10, R05, R07}));
    EXPECT_EQ(ShownRates(QDate(2025, 12, 31), none, none), (QList<Rate>{R20, R10, R05, R07}));
    EXPECT_EQ(ShownRates(QDate(2024, 12, 31), none, none), (QList<Rate>{R20, R10}));
    EXPECT_EQ(ShownRates(QDate(2018, 12, 31), none, none), (QList<Rate>{R18, R10}));
    Side old;
    old.nal[R18] = rub("18");
    EXPECT_EQ(ShownRates(QDate(2026, 3, 1), none, old), (QList<Rate>{R22, R18, R10, R05, R07}));
}

// In these cases SplitOpera yields three entries: it splits on ";", trims each code, pads with
// null strings, and cuts after the third, so "10" is dropped. JoinOpera skips empty codes and
// joins the rest with ";", giving a null string when all three are empty.
TEST(CardOpera, SplitsAndJoinsUpToThreeCodes) {
    EXPECT_EQ(SplitOpera(u"01;13"_s), (QStringList{u"01"_s, u"13"_s, QString()}));
    EXPECT_EQ(SplitOpera(QString()), (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(SplitOpera(u"01; 02 ;06;10"_s), (QStringList{u"01"_s, u"02"_s, u"06"_s}));
    EXPECT_EQ(JoinOpera({u"01"_s, QString(), u"06"_s}), u"01;06"_s);
    EXPECT_EQ(JoinOpera({QString(), QString(), QString()}), QString());
}

// Captions start with two spaces. The journal codes add the tax status in brackets, with "*"
// giving the untaxed text, while pa and rb have their own texts. With "n", CounterpartyCaption
// gives the bracketed agent caption for rb but Продавец for pb. OwnSide maps ra to R and pf to P,
// the side letters used in the column names.
TEST(CardTexts, CaptionsByCodeAndTaxStatus) {
    EXPECT_EQ(Caption({u"rf"_s, {}, {}, {}}), u"  запись в журнал [Плательщик НДС]"_s);
    EXPECT_EQ(Caption({u"pf"_s, {}, {}, u"*"_s}), u"  запись в журнал [Без налога (НДС)]"_s);
    EXPECT_EQ(Caption({u"pa"_s, {}, {}, {}}), u"  запись об аннулир СФ"_s);
    EXPECT_EQ(Caption({u"rb"_s, {}, {}, {}}), u"  запись в книгу"_s);
    EXPECT_EQ(CounterpartyCaption(u"rb"_s, u"n"_s), u"[НалогАгент]"_s);
    EXPECT_EQ(CounterpartyCaption(u"pb"_s, u"n"_s), u"Продавец"_s);
    EXPECT_EQ(OwnSide(u"ra"_s), u'R');
    EXPECT_EQ(OwnSide(u"pf"_s), u'P');
}

} // namespace
