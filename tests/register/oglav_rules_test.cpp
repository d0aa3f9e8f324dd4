// The register's rules without a database: the display columns of every mode as tables of cases, and the
// rates a document may use by the date of its shipment.
#include "core/nkfuncs.h"
#include "register/oglav_display.h"
#include "register/oglav_rates.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace oglav;
using core::Money;

namespace {

// Parses a decimal literal into Money and dereferences the result directly; every test here passes
// plain literals such as "100", "2.2" or "-99999999999.99".
Money rub(const char* amount) {
    return *Money::parse(QString::fromLatin1(amount));
}

// A side with one rate filled and the totals that go with it.
Side side(Rate rate, const char* sto, const char* nal, const char* sum) {
    // Only the given rate is filled, so its tax is also the whole tax total; the sum is taken as
    // given rather than computed, so a case can set any sum it wants to see.
    Side s;
    s.sto[rate] = rub(sto);
    s.nal[rate] = rub(nal);
    s.nal_total = rub(nal);
    s.sum = rub(sum);
    return s;
}

// Every entry starts as document 17 of 5 March 2025 for counterparty Альфа; fill runs after these
// defaults, so a case may override any of them, and an empty fill leaves just the defaults.
Entry entry(const QString& oper, const std::function<void(Entry&)>& fill = {}) {
    Entry e;
    e.oper = oper;
    e.datF = QDate(2025, 3, 5);
    e.dokF = u"17"_s;
    e.klien = u"Альфа"_s;
    if (fill)
        fill(e);
    return e;
}

// One row of a display table: the entry, the mode it is shown in, and the texts expected in its
// columns.
struct Case {
    const char* name;
    Entry e;
    Mode mode;
    // The columns that must hold a text; every other amount column must be empty.
    std::vector<std::pair<DisplayColumn, QString>> expected;
};

// The twenty amount columns: the fourteen rate columns plus the tax, sum and increase/decrease
// totals; date and mark columns are not checked by checkAmounts.
const DisplayColumn kAmountColumns[] = {STO_22_G, NAL_22_G, STO_20_G, NAL_20_G, STO_18_G, NAL_18_G, STO_10_G,
                                        NAL_10_G, STO_05_G, NAL_05_G, STO_07_G, NAL_07_G, STO_00_G, STO_NE_G,
                                        NAL_G,    SUM_G,    NALUV_G,  NALUM_G,  SUMUV_G,  SUMUM_G};

// Checks every amount column, then the listed pairs again, so a listed column outside
// kAmountColumns is still compared.
void checkAmounts(const Case& c, const Display& d) {
    SCOPED_TRACE(c.name);
    for (DisplayColumn col : kAmountColumns) {
        QString want;
        // An unlisted column wants the empty QString; if a column is listed twice the last text
        // wins here, while the second loop checks both, so two different texts for one column
        // always fail.
        for (const auto& [ec, text] : c.expected)
            if (ec == col)
                want = text;
        // The column's display name in the failure message tells which cell differs.
        EXPECT_EQ(d[col], want) << DisplayName(col).toStdString();
    }
    for (const auto& [col, text] : c.expected)
        EXPECT_EQ(d[col], text) << DisplayName(col).toStdString();
}

// Journal modes show only the sum and tax totals, or their increase/decrease pairs for
// corrections; amounts read as rubles, a hyphen, two kopeck digits and a trailing space, so 120
// becomes "120-00 ".
TEST(OglavDisplay, AmountsOfTheJournals) {
    const Case cases[] = {
        {"issued invoice",
         entry(u"Rf"_s, [](Entry& e) { e.r = side(R20, "100", "20", "120"); }),
         Mode::fr,
         {{SUM_G, u"120-00 "_s}, {NAL_G, u"20-00 "_s}}},
        {"issued invoice at 22 %",
         entry(u"Rf"_s, [](Entry& e) { e.r = side(R22, "1000", "220", "1220"); }),
         Mode::fr,
         {{SUM_G, u"1220-00 "_s}, {NAL_G, u"220-00 "_s}}},
        {"issued invoice of a seller without tax",
         entry(u"Rf"_s,
               [](Entry& e) {
                   // lNds "*" on an Rf invoice turns its zero tax into the text "без НДС ".
                   e.lNds = u"*"_s;
                   e.r = side(RNE, "500", "0", "500");
               }),
         Mode::fr,
         {{SUM_G, u"500-00 "_s}, {NAL_G, u"без НДС "_s}}},
        {"tax agent without tax keeps the tax",
         entry(u"Rf"_s,
               [](Entry& e) {
                   e.lNds = u"*"_s;
                   // With nagen "n" the tax amount is shown even though lNds is "*".
                   e.nagen = u"n"_s;
                   e.r = side(R20, "100", "20", "120");
               }),
         Mode::fr,
         {{SUM_G, u"120-00 "_s}, {NAL_G, u"20-00 "_s}}},
        {"correction without tax, decrease only",
         entry(u"Rk"_s,
               [](Entry& e) {
                   // An Rk correction takes its decrease from side p; with side r empty the
                   // increase columns stay empty.
                   e.lNds = u"*"_s;
                   e.p = side(RNE, "30", "0", "30");
               }),
         Mode::fr,
         {{SUMUM_G, u"30-00 "_s}, {NALUM_G, u"без НДС "_s}}},
        {"correction at 5 % with both sides",
         entry(u"Rk"_s,
               [](Entry& e) {
                   // Side r fills the increase columns and side p the decrease columns.
                   e.r = side(R05, "200", "10", "210");
                   e.p = side(R05, "100", "5", "105");
               }),
         Mode::fr,
         {{SUMUV_G, u"210-00 "_s}, {NALUV_G, u"10-00 "_s}, {SUMUM_G, u"105-00 "_s}, {NALUM_G, u"5-00 "_s}}},
        {"journal entry: no replacement by без НДС",
         entry(u"rf"_s,
               [](Entry& e) {
                   // The lower-case code rf shows the tax amount, not "без НДС ", despite lNds
                   // "*".
                   e.lNds = u"*"_s;
                   e.r = side(R07, "100", "7", "107");
               }),
         Mode::fr,
         {{SUM_G, u"107-00 "_s}, {NAL_G, u"7-00 "_s}}},
        {"plain journal entry with amounts on the other side",
         entry(u"rf"_s,
               [](Entry& e) {
                   // A plain rf entry shows only side r in the issued journal; side p is ignored.
                   e.r = side(R20, "100", "20", "120");
                   e.p = side(R20, "50", "10", "60");
               }),
         Mode::fr,
         {{SUM_G, u"120-00 "_s}, {NAL_G, u"20-00 "_s}}},
        {"journal correction",
         entry(u"rf"_s,
               [](Entry& e) {
                   // skorr "k" makes an rf entry a correction, so its side p lands in the decrease
                   // columns.
                   e.skorr = u"k"_s;
                   e.lNds = u"*"_s;
                   e.p = side(R22, "100", "22", "122");
               }),
         Mode::fr,
         {{SUMUM_G, u"122-00 "_s}, {NALUM_G, u"22-00 "_s}}},
        {"a book entry in the issued journal",
         entry(u"rb"_s, [](Entry& e) { e.r = side(R20, "1", "0", "1"); }),
         Mode::fr,
         {}},
        {"received invoice",
         entry(u"pf"_s, [](Entry& e) { e.p = side(R20, "100", "20", "120"); }),
         Mode::fp,
         {{SUM_G, u"120-00 "_s}, {NAL_G, u"20-00 "_s}}},
        {"received invoice with amounts only on the sales side",
         entry(u"pf"_s, [](Entry& e) { e.r = side(R20, "100", "20", "120"); }),
         Mode::fp,
         {{SUM_G, u" "_s}, {NAL_G, u" "_s}}},
        {"received correction: increase purchases, decrease sales",
         entry(u"pf"_s,
               [](Entry& e) {
                   // In the received journal a correction is the other way round: side p is the
                   // increase and side r the decrease; 2.2 shows as "2-20 ".
                   e.skorr = u"k"_s;
                   e.p = side(R22, "10", "2.2", "12.2");
                   e.r = side(R20, "20", "4", "24");
               }),
         Mode::fp,
         {{SUMUV_G, u"12-20 "_s}, {NALUV_G, u"2-20 "_s}, {SUMUM_G, u"24-00 "_s}, {NALUM_G, u"4-00 "_s}}},
    };
    // Every case is rendered with OglavDisplay in its own mode and checked column by column.
    for (const Case& c : cases)
        checkAmounts(c, OglavDisplay(c.e, c.mode));
}

// Books show each rate in its own columns plus the sum; sheet headers show every rate column of
// their side.
TEST(OglavDisplay, AmountsOfTheBooksAndSheets) {
    // Three rates on one side: 5 % from side(), then 7 % and 0 % added by hand; the sum 369 is 100
    // + 5 + 200 + 14 + 50.
    Side both = side(R05, "100", "5", "0");
    both.sto[R07] = rub("200");
    both.nal[R07] = rub("14");
    both.sto[R00] = rub("50");
    both.sum = rub("369");
    const Case cases[] = {
        {"sales book at 22 %",
         entry(u"rb"_s, [](Entry& e) { e.r = side(R22, "1000", "220", "1220"); }),
         Mode::kr,
         {{STO_22_G, u"1000-00 "_s}, {NAL_22_G, u"220-00 "_s}, {SUM_G, u"1220-00 "_s}}},
        {"annulment at 5 % and 7 % with 0 %",
         entry(u"ra"_s, [&](Entry& e) { e.r = both; }),
         Mode::kr,
         {{STO_05_G, u"100-00 "_s},
          {NAL_05_G, u"5-00 "_s},
          {STO_07_G, u"200-00 "_s},
          {NAL_07_G, u"14-00 "_s},
          {STO_00_G, u"50-00 "_s},
          {SUM_G, u"369-00 "_s}}},
        {"a tax without a value shows the value as a blank",
         entry(u"pb"_s, [](Entry& e) { e.p = side(R20, "0", "20", "20"); }),
         Mode::kp,
         {{STO_20_G, u" "_s}, {NAL_20_G, u"20-00 "_s}, {SUM_G, u"20-00 "_s}}},
        {"all zero: empty rate cells, the sum a blank", entry(u"rb"_s), Mode::kr, {{SUM_G, u" "_s}}},
        {"advance at 7 %: the other rates dashed",
         entry(u"pb"_s,
               [](Entry& e) {
                   // metka "a" marks an advance: every rate column but the used one shows kDash,
                   // and the used rate's zero value shows as a blank.
                   e.metka = u"a"_s;
                   e.p = side(R07, "0", "7", "107");
               }),
         Mode::kp,
         {{STO_22_G, kDash},
          {NAL_22_G, kDash},
          {STO_20_G, kDash},
          {NAL_20_G, kDash},
          {STO_18_G, kDash},
          {NAL_18_G, kDash},
          {STO_10_G, kDash},
          {NAL_10_G, kDash},
          {STO_05_G, kDash},
          {NAL_05_G, kDash},
          {STO_07_G, u" "_s},
          {NAL_07_G, u"7-00 "_s},
          {STO_00_G, kDash},
          {STO_NE_G, kDash},
          {SUM_G, u"107-00 "_s}}},
        {"issued correction: its increase in the sales book",
         entry(u"Rk"_s,
               [](Entry& e) {
                   // The same issued correction is shown twice: the sales book takes its side r at
                   // 20 % and the purchase book its side p at 10 %.
                   e.r = side(R20, "10", "2", "12");
                   e.p = side(R10, "5", "0.5", "5.5");
               }),
         Mode::kr,
         {{STO_20_G, u"10-00 "_s}, {NAL_20_G, u"2-00 "_s}, {SUM_G, u"12-00 "_s}}},
        {"issued correction: its decrease in the purchase book",
         entry(u"Rk"_s,
               [](Entry& e) {
                   e.r = side(R20, "10", "2", "12");
                   e.p = side(R10, "5", "0.5", "5.5");
               }),
         Mode::kp,
         {{STO_10_G, u"5-00 "_s}, {NAL_10_G, u"0-50 "_s}, {SUM_G, u"5-50 "_s}}},
        {"sheet header: every column of its side, zero as a blank",
         entry(u"dr"_s, [](Entry& e) { e.r = side(R20, "300", "60", "360"); }),
         Mode::dr,
         {{STO_22_G, u" "_s},
          {NAL_22_G, u" "_s},
          {STO_20_G, u"300-00 "_s},
          {NAL_20_G, u"60-00 "_s},
          {STO_18_G, u" "_s},
          {NAL_18_G, u" "_s},
          {STO_10_G, u" "_s},
          {NAL_10_G, u" "_s},
          {STO_05_G, u" "_s},
          {NAL_05_G, u" "_s},
          {STO_07_G, u" "_s},
          {NAL_07_G, u" "_s},
          {STO_00_G, u" "_s},
          {STO_NE_G, u" "_s},
          {SUM_G, u"360-00 "_s}}},
        {"no mode, no amounts",
         entry(u"rb"_s, [](Entry& e) { e.r = side(R20, "1", "1", "2"); }),
         Mode::None,
         {}},
    };
    // Rendered and checked exactly as in the journal table.
    for (const Case& c : cases)
        checkAmounts(c, OglavDisplay(c.e, c.mode));
}

TEST(OglavDisplay, AmountsAboveAHundredMillionAreShownWhole) {
    // The list columns are 18 characters wide; the text is never cut to them.
    const Entry big = entry(u"rb"_s, [](Entry& e) {
        // Each amount is wider than an 18-character column; the sum is just above a hundred
        // million.
        e.r = side(R22, "9999999999999999.99", "123456789012.34", "100000000.01");
        e.r.sto[R00] = rub("-99999999999.99");
    });
    const Display d = OglavDisplay(big, Mode::kr);
    EXPECT_EQ(d[STO_22_G], u"9999999999999999-99 "_s);
    // The text runs past DisplayWidth, which proves it is not cut.
    EXPECT_GT(d[STO_22_G].size(), DisplayWidth(STO_22_G));
    EXPECT_EQ(d[NAL_22_G], u"123456789012-34 "_s);
    EXPECT_EQ(d[SUM_G], u"100000000-01 "_s);
    // A negative amount keeps its minus sign in front of the rubles.
    EXPECT_EQ(d[STO_00_G], u"-99999999999-99 "_s);
    // The sheet mode formats large amounts the same way.
    EXPECT_EQ(OglavDisplay(big, Mode::dr)[STO_22_G], u"9999999999999999-99 "_s);
}

TEST(OglavDisplay, MarksOfRevisionsAndCorrections) {
    // Expected texts of the four mark columns: the correction mark and the three revision or
    // correction references.
    struct MarkCase {
        const char* name;
        Entry e;
        QString skorr, dokFI, dokI, dokII;
    };
    // A revision date of the invoice, the date of the invoice being corrected, and a revision date
    // of that corrected invoice.
    const QDate rev(2025, 3, 7), corr(2025, 1, 10), corrRev(2025, 2, 1);
    const MarkCase cases[] = {
        {"plain invoice", entry(u"Rf"_s), {}, {}, {}, {}},
        {"revision without a number: the date alone counts",
         entry(u"Rf"_s, [&](Entry& e) { e.datFI = rev; }),
         u"и"_s,
         u"07.03.25,   "_s,
         {},
         {}},
        {"revision number without a date",
         entry(u"rf"_s, [](Entry& e) { e.dokFI = 2; }),
         u"и"_s,
         u"   .   .    ,  2"_s,
         {},
         {}},
        {"correction of an invoice without revisions",
         entry(u"Rk"_s,
               [&](Entry& e) {
                   // A correction references the corrected invoice by date and number; the mark is
                   // "  К" with two leading spaces.
                   e.datI = corr;
                   e.dokI = u"1"_s;
               }),
         u"  К"_s,
         {},
         u"10.01.25,           1"_s,
         {}},
        {"correction of a revised invoice, itself revised",
         entry(u"pf"_s,
               [&](Entry& e) {
                   // All three references set together give the mark "иКи": revised, correction,
                   // corrected invoice itself revised.
                   e.skorr = u"k"_s;
                   e.datI = corr;
                   e.dokI = u"А-12/3"_s;
                   e.datII = corrRev;
                   e.dokII = 1;
                   e.datFI = rev;
                   e.dokFI = 3;
               }),
         u"иКи"_s, u"07.03.25,  3"_s, u"10.01.25,      А-12/3"_s, u"01.02.25,  1"_s},
        {"an unknown correction mark shows nothing",
         entry(u"rb"_s,
               [&](Entry& e) {
                   // An unknown skorr clears every mark, even the revision whose date is set.
                   e.skorr = u"x"_s;
                   e.datFI = rev;
               }),
         {},
         {},
         {},
         {}},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Marks must read the same in a journal mode and a book mode.
        for (Mode mode : {Mode::fr, Mode::kp}) {
            const Display d = OglavDisplay(c.e, mode);
            EXPECT_EQ(d[SKORR_G], c.skorr);
            EXPECT_EQ(d[DOK_FI_G], c.dokFI);
            EXPECT_EQ(d[DOK_I_G], c.dokI);
            EXPECT_EQ(d[DOK_II_G], c.dokII);
        }
    }
    // The rows of a sheet are marked by SKORR alone: the code Rk does not make a correction there.
    const Entry rk = entry(u"Rk"_s, [&](Entry& e) { e.datFI = rev; });
    // In the issued journal the code Rk alone makes a correction, so the revision follows the
    // correction mark.
    EXPECT_EQ(OglavDisplay(rk, Mode::fr)[SKORR_G], u"  Ки"_s);
    // A sheet row ignores the Rk code: only the revision mark is left and no correction reference
    // is shown.
    EXPECT_EQ(DopliDisplay(rk, Mode::dr)[SKORR_G], u"и"_s);
    EXPECT_TRUE(DopliDisplay(rk, Mode::dr)[DOK_I_G].isEmpty());
}

TEST(OglavDisplay, TextsOfDocumentsDatesAndCounterparty) {
    Entry e = entry(u"pf"_s);
    e.metka = u"a"_s;
    e.datT = QDate(2025, 3, 6);
    e.datG = QDate(2025, 3, 9);
    // Only the third payment document is filled, so the payment text starts with its separator.
    e.pay[2] = {QDate(2025, 3, 1), u"55"_s};
    Display d = OglavDisplay(e, Mode::fp);
    // The journal column pads the number to a wide field; the DOPLI column writes it compactly
    // after the date.
    EXPECT_EQ(d[DOK_F_G], u"05.03.25,          17"_s);
    EXPECT_EQ(d[DOPLI], u"05.03.25, 17"_s);
    EXPECT_EQ(d[KLIEN_G], u" Альфа"_s);
    // The Latin mark "a" is shown as the Cyrillic letter.
    EXPECT_EQ(d[METKA_G], u"а"_s); // the Cyrillic letter
    // An empty date shows as ".   .".
    EXPECT_EQ(d[DAT_O_G], u".   ."_s);
    // For an advance the shipment date reads "- " even though it is set; after metka becomes "ч"
    // the date itself shows.
    EXPECT_EQ(d[DAT_T_G], u"- "_s);
    EXPECT_EQ(d[DAT_G_G], u"09.03.25"_s);
    EXPECT_EQ(d[DAT_R_G], u".   ."_s);
    EXPECT_EQ(d[DOK_P_G], u"; 01.03.25,55"_s);
    EXPECT_TRUE(d[DOK_S_G].isEmpty());
    EXPECT_TRUE(d[DOK_N_G].isEmpty());
    // With neither bill nor waybill number the period column is blanks around a comma.
    EXPECT_EQ(d[N_PER], u"      ,        "_s);

    e.nagen = u"n"_s;
    e.metka = u"ч"_s;
    // A payment without a date gets the blank date pattern; one without a number gets blanks after
    // the comma.
    e.pay[0] = {QDate(), u" 7"_s};
    e.pay[1] = {QDate(2025, 2, 28), QString()};
    e.bill = {QDate(2025, 2, 1), u"С-1"_s};
    e.waybill = {QDate(), u"1 квартал"_s};
    d = OglavDisplay(e, Mode::fp);
    // A tax agent's counterparty is enclosed in brackets instead of getting a leading space.
    EXPECT_EQ(d[KLIEN_G], u"[Альфа]"_s);
    EXPECT_EQ(d[METKA_G], u"ч"_s);
    EXPECT_EQ(d[DAT_T_G], u"06.03.25"_s);
    EXPECT_EQ(d[DOK_P_G], u"   .   .    , 7; 28.02.25,  ; 01.03.25,55"_s);
    EXPECT_EQ(d[DOK_S_G], u"01.02.25,         С-1"_s);
    EXPECT_EQ(d[DOK_N_G], u"   .   .    ,   1 квартал"_s);
    // In the sheet mode the bill's number serves as the year and the waybill's number as the
    // period.
    e.bill.number = u"2025"_s;
    e.waybill.number = u"март"_s;
    EXPECT_EQ(OglavDisplay(e, Mode::dr)[N_PER], u"2025,    март"_s);
    e.waybill.number = u"4 квартал"_s;
    EXPECT_EQ(OglavDisplay(e, Mode::dr)[N_PER], u"2025,4 квартал"_s);
}

TEST(OglavDisplay, RowsOfASheet) {
    // A sales annulment that is an advance with all three dates set; side r holds a 22 % tax
    // without a value.
    Entry e = entry(u"ra"_s, [](Entry& x) {
        x.metka = u"a"_s;
        x.datO = QDate(2025, 1, 2);
        x.datT = QDate(2025, 1, 3);
        x.datR = QDate(2025, 1, 4);
        x.r = side(R22, "0", "22", "122");
        x.p = side(R20, "1", "1", "2");
    });
    // A sheet row in dr shows side r and dashes the order and shipment dates of an advance,
    // keeping the date in DAT_R.
    Display d = DopliDisplay(e, Mode::dr);
    EXPECT_EQ(d[DAT_O_G], kDash);
    EXPECT_EQ(d[DAT_T_G], kDash);
    EXPECT_EQ(d[DAT_R_G], u"04.01.25"_s);
    EXPECT_EQ(d[METKA_G], u"а"_s);
    EXPECT_EQ(d[NAL_22_G], u"22-00 "_s);
    EXPECT_EQ(d[STO_20_G], kDash);
    EXPECT_EQ(d[SUM_G], u"122-00 "_s);
    // A sheet row has no counterparty and no DOPLI text.
    EXPECT_TRUE(d[KLIEN_G].isEmpty());
    EXPECT_TRUE(d[DOPLI].isEmpty());
    // In a book mode DopliDisplay gives no sum.
    EXPECT_TRUE(DopliDisplay(e, Mode::kr)[SUM_G].isEmpty());
    e.metka.clear();
    // In dp with the advance mark cleared, side p is shown, dates are not dashed, and an unused
    // rate is empty rather than a blank.
    d = DopliDisplay(e, Mode::dp);
    EXPECT_EQ(d[DAT_O_G], u"02.01.25"_s);
    EXPECT_EQ(d[STO_20_G], u"1-00 "_s);
    EXPECT_TRUE(d[STO_22_G].isEmpty());
    EXPECT_EQ(d[SUM_G], u"2-00 "_s);
}

// Totals are computed from the per-rate arrays, not from nal_total or sum, which are left unset
// here.
TEST(OglavTotals, EveryRateCountsInTaxAndSum) {
    Side s;
    s.sto[R22] = rub("100");
    s.nal[R22] = rub("22");
    s.sto[R20] = rub("10");
    s.nal[R20] = rub("2");
    s.sto[R05] = rub("200");
    s.nal[R05] = rub("10");
    s.sto[R07] = rub("300");
    s.nal[R07] = rub("21");
    s.sto[R10] = rub("0.01");
    s.sto[R00] = rub("40");
    s.sto[RNE] = rub("50.5");
    // The tax total adds every rate's tax: 22 + 2 + 10 + 21 = 55.
    EXPECT_EQ(s.taxTotal(), rub("55"));
    // The payment sum adds all values and all taxes: 700.51 + 55 = 755.51, counting 0 % and the
    // no-tax group.
    EXPECT_EQ(s.paymentSum(), rub("755.51"));
    EXPECT_FALSE(s.isZero());
    EXPECT_TRUE(Side().isZero());
}

TEST(OglavRates, RatesFollowTheShipmentDateAtEveryEdge) {
    // The codes offered for each period in their exact order; a star marks a rate included in the
    // price.
    const QStringList r2018 = {u"18"_s, u"10"_s, u"18*"_s, u"10*"_s, u"0"_s, u"*"_s};
    const QStringList r2019 = {u"20"_s, u"10"_s, u"20*"_s, u"10*"_s, u"0"_s, u"*"_s};
    const QStringList r2025 = {u"20"_s,  u"10"_s, u"5"_s,  u"7"_s, u"20*"_s,
                               u"10*"_s, u"5*"_s, u"7*"_s, u"0"_s, u"*"_s};
    const QStringList r2026 = {u"22"_s,  u"10"_s, u"5"_s,  u"7"_s, u"22*"_s,
                               u"10*"_s, u"5*"_s, u"7*"_s, u"0"_s, u"*"_s};
    // Each edge date is checked on both sides: the last day of one period and the first day of the
    // next.
    const std::pair<QDate, QStringList> cases[] = {
        {QDate(2018, 12, 31), r2018}, {QDate(2019, 1, 1), r2019},   {QDate(2024, 12, 31), r2019},
        {QDate(2025, 1, 1), r2025},   {QDate(2025, 12, 31), r2025}, {QDate(2026, 1, 1), r2026},
        {QDate(2031, 6, 1), r2026},
    };
    for (const auto& [date, rates] : cases) {
        SCOPED_TRACE(date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(RatesForDate(date), rates);
        for (const QString& code : rates) {
            // Every offered code must also be parseable and have a rate text.
            EXPECT_TRUE(RateOf(code)) << code.toStdString();
            EXPECT_FALSE(core::NdsRateText(code).isEmpty()) << code.toStdString();
        }
    }
}

TEST(OglavRates, TheDateThatDecides) {
    // Invoice in January 2026, shipment by waybill on the last day of 2025, corrected invoice in
    // November 2025.
    const QDate invoice(2026, 1, 12), waybill(2025, 12, 31), corrected(2025, 11, 20);
    // Work done in December and invoiced in January keeps 20 %.
    Entry e = entry(u"Rf"_s, [&](Entry& x) {
        x.datF = invoice;
        x.waybill.date = waybill;
    });
    // With a waybill date on a plain Rf invoice, that date decides the rates.
    EXPECT_EQ(RateDate(e), waybill);
    EXPECT_TRUE(RatesForDate(RateDate(e)).contains(u"20"_s));
    // An advance has no shipment: its own date decides.
    e.metka = u"a"_s;
    // An advance ignores the waybill and takes the invoice date, so the 2026 rates apply.
    EXPECT_EQ(RateDate(e), invoice);
    EXPECT_TRUE(RatesForDate(RateDate(e)).contains(u"22*"_s));
    // A 2026 correction of a 2025 shipment keeps 20 %.
    Entry k = entry(u"Rk"_s, [&](Entry& x) {
        x.datF = invoice;
        x.datI = corrected;
    });
    // A correction takes the date of the invoice it corrects.
    EXPECT_EQ(RateDate(k), corrected);
    EXPECT_EQ(RatesForDate(RateDate(k)).first(), u"20"_s);
    // A received invoice marked by skorr "k" is a correction too and follows the same rule.
    k.oper = u"pf"_s;
    k.skorr = u"k"_s;
    EXPECT_EQ(RateDate(k), corrected);
    k.datI = QDate();
    // Without the corrected invoice's date the correction falls back to its own date.
    EXPECT_EQ(RateDate(k), invoice);
    // A book entry with no waybill and no correction uses its invoice date, the default from
    // entry().
    EXPECT_EQ(RateDate(entry(u"rb"_s)), QDate(2025, 3, 5));
}

TEST(OglavRates, EveryCodeAddsToItsColumns) {
    // Each case gives a code, its percent, whether the tax is included (the trailing star), and
    // its column group; the last case has surrounding spaces.
    const std::tuple<const char16_t*, int, bool, Rate> cases[] = {
        {u"22", 22, false, R22}, {u"22*", 22, true, R22}, {u"20*", 20, true, R20}, {u"18", 18, false, R18},
        {u"10*", 10, true, R10}, {u"5", 5, false, R05},   {u"7*", 7, true, R07},   {u"0", 0, false, R00},
        {u"*", 0, false, RNE},   {u" 5* ", 5, true, R05},
    };
    for (const auto& [code, percent, included, group] : cases) {
        const auto r = RateOf(QString::fromUtf16(code));
        ASSERT_TRUE(r) << QString::fromUtf16(code).toStdString();
        EXPECT_EQ(r->percent, percent);
        EXPECT_EQ(r->included, included);
        EXPECT_EQ(r->group, group);
    }
    // Codes outside the known set, a starred 0, and the empty text are rejected.
    EXPECT_FALSE(RateOf(u"12"));
    EXPECT_FALSE(RateOf(u"0*"));
    EXPECT_FALSE(RateOf(u""));
}

} // namespace
