// The rules of an additional sheet without a window: its totals, sides, periods and the check of its year.
#include "register/oglav_sheet.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace oglav;
using core::Money;

namespace {

// Same Money helper as the rules test: the literals here are plain decimals.
Money rub(const char* a) {
    return *Money::parse(QString::fromLatin1(a));
}

// One rate filled; the tax total equals that rate's tax, and the sum is taken as given.
Side side(Rate rate, const char* sto, const char* nal, const char* sum) {
    Side s;
    s.sto[rate] = rub(sto);
    s.nal[rate] = rub(nal);
    s.nal_total = rub(nal);
    s.sum = rub(sum);
    return s;
}

TEST(SheetTotals, AnnulmentsAreTakenOffAndBookRowsAddedToTheStartingTotals) {
    // The starting side sets per-rate values and a sum but no tax total.
    Side start;
    start.sum = rub("1000.00");
    start.sto[R20] = rub("833.33");
    start.nal[R20] = rub("166.67");
    start.nal[R10] = rub("5");
    // The dr row is not one of the sheet's row codes and is left out of the result.
    const QList<SheetRow> rows = {{u"ra"_s, side(R20, "100.00", "20.00", "120.00")},
                                  {u"rb"_s, side(R20, "200.00", "40.00", "240.00")},
                                  {u"rb"_s, side(R22, "1000", "220", "1220")},
                                  {u"dr"_s, side(R20, "999", "999", "999")}}; // not a row: skipped
    const Side r = SheetResult(start, rows);
    // Annulments are taken off and book rows added: 1000 - 120 + 240 + 1220 = 2340.
    EXPECT_EQ(r.sum, rub("2340.00"));
    // Per rate as well: 833.33 - 100 + 200 = 933.33 and 166.67 - 20 + 40 = 186.67.
    EXPECT_EQ(r.sto[R20], rub("933.33"));
    EXPECT_EQ(r.nal[R20], rub("186.67"));
    EXPECT_EQ(r.sto[R22], rub("1000"));
    // The result's tax total is recomputed from every rate, including the 10 % tax only the start
    // holds.
    EXPECT_EQ(r.nal_total, rub("186.67") + rub("5") + rub("220"));
    // The starting tax also comes from the per-rate taxes: 166.67 + 5 = 171.67.
    EXPECT_EQ(StartTax(start), rub("171.67"));
    // A purchase sheet: its only rows are annulments.
    const Side p = SheetResult(side(R20, "500", "100", "600"), {{u"pa"_s, side(R20, "100", "20", "120")}});
    // A purchase sheet subtracts its annulment: 600 - 120 = 480 and 100 - 20 = 80.
    EXPECT_EQ(p.sum, rub("480"));
    EXPECT_EQ(p.nal_total, rub("80"));
}

TEST(SheetSides, TheStartingAndResultSidesOfEachBook) {
    // A sales sheet starts from side P and ends on side R; a purchase sheet the other way round.
    EXPECT_EQ(SheetStartSide(u"dr"_s), u'P');
    EXPECT_EQ(SheetResultSide(u"dr"_s), u'R');
    EXPECT_EQ(SheetStartSide(u"dp"_s), u'R');
    EXPECT_EQ(SheetResultSide(u"dp"_s), u'P');
    EXPECT_EQ(SheetRowCodes(u"dp"_s), QStringList{u"pa"_s});
    EXPECT_EQ(SheetRowCodes(u"dr"_s), (QStringList{u"ra"_s, u"rb"_s}));
}

TEST(SheetHeader, PeriodsAndTheYearOfFourDigits) {
    // The header offers sixteen periods, quarters and months among them.
    EXPECT_EQ(SheetPeriods().size(), 16);
    // A quarter starts on the first day of its first month: the 4th quarter on 1 October.
    EXPECT_EQ(PeriodStart(u"4 квартал"_s, u"2025"_s), QDate(2025, 10, 1));
    EXPECT_EQ(PeriodStart(u"январь"_s, u"2026"_s), QDate(2026, 1, 1));
    EXPECT_EQ(PeriodStart(u"декабрь"_s, u"2024"_s), QDate(2024, 12, 1));
    // A two-digit year gives an invalid date.
    EXPECT_FALSE(PeriodStart(u"январь"_s, u"26"_s).isValid());
    struct Case {
        QString period, year;
        bool ok;
    };
    const QList<Case> cases = {{u"1 квартал"_s, u"2025"_s, true},  {u"май"_s, u"2026"_s, true},
                               {u"1 квартал"_s, u"25"_s, false},   {u"1 квартал"_s, u"20255"_s, false},
                               {u"1 квартал"_s, u"2O25"_s, false}, {u"1 квартал"_s, QString(), false},
                               {u"квартал"_s, u"2025"_s, false},   {QString(), u"2025"_s, false}};
    // CheckSheetHeader returns an empty text when valid: a year of exactly four digits and a
    // period from the list are both needed.
    for (const Case& c : cases)
        EXPECT_EQ(CheckSheetHeader(c.period, c.year).isEmpty(), c.ok)
            << c.period.toStdString() << " " << c.year.toStdString();
    // The rates of the sheet's period: 22 % for 2026, 20 % before, and any that already holds an amount.
    EXPECT_TRUE(SheetRates(u"1 квартал"_s, u"2026"_s, {}, {}).contains(R22));
    // A 4th quarter of 2025 does not offer 22 %.
    EXPECT_FALSE(SheetRates(u"4 квартал"_s, u"2025"_s, {}, {}).contains(R22));
    // A rate that already holds an amount on the given side is offered even outside its period.
    EXPECT_TRUE(SheetRates(u"4 квартал"_s, u"2025"_s, {}, side(R18, "1", "1", "2")).contains(R18));
}

} // namespace
