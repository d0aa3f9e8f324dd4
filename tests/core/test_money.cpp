/*
 * Tests Decimal, an exact number read through its scaled integer and scale, and Money, an amount
 * in whole kopecks. Texts parse with a comma or a point, arithmetic and conversions work on the
 * scaled integers, and a result that does not fit throws DecimalOverflow. Decimal rounds halves
 * away from zero, and Money converts other scales into kopecks by the same rule. Parsing Money
 * refuses text that would need rounding, while reading it from a variant rounds.
 */
#include "core/decimal.h"
#include "core/money.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::Literals::StringLiterals;
using core::Decimal;
using core::DecimalOverflow;
using core::Money;

namespace {

// A text that fails to parse is reported as a test failure and yields zero instead of throwing, so
// the remaining checks still run.
Decimal dec(const QString& text) {
    const std::optional<Decimal> d = Decimal::parse(text);
    EXPECT_TRUE(d.has_value()) << text.toStdString();
    return d.value_or(Decimal());
}

} // namespace

// The scale counts the digits written after the separator, trailing zeros included: 1234,50 is
// 123450 at scale 2, and "5," has scale 0. The last row keeps 18 decimals, since only zeros lie
// beyond them.
TEST(Decimal, ParsesTheProgramsTexts) {
    struct Case {
        QString text;
        qint64 scaled;
        int scale;
    };
    const Case cases[] = {
        {u"1234,50"_s, 123450, 2},
        {u"1234.50"_s, 123450, 2},
        {u"-3,2"_s, -32, 1},
        {u"+7"_s, 7, 0},
        {u"  0,125 "_s, 125, 3},
        {u",5"_s, 5, 1},
        {u"5,"_s, 5, 0},
        {u"-0"_s, 0, 0},
        {u"9223372036854775807"_s, std::numeric_limits<qint64>::max(), 0},
        {u"0,100000000000000000000"_s, 100000000000000000, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const std::optional<Decimal> d = Decimal::parse(c.text);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->scaledValue(), c.scaled);
        EXPECT_EQ(d->scale(), c.scale);
    }
}

// The refused texts include empty or blank text, a lone sign or separator, two separators, inner
// spaces, an exponent, letters and a doubled sign. They also include a value one above the qint64
// maximum and a nonzero digit past the 18th decimal.
TEST(Decimal, RefusesWhatIsNotAPlainNumber) {
    for (const QString& text : {u""_s, u" "_s, u","_s, u"-"_s, u"1,2,3"_s, u"1 234"_s, u"1e5"_s, u"12a"_s,
                                u"--1"_s, u"9223372036854775808"_s, u"0,1000000000000000001"_s}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(Decimal::parse(text).has_value());
    }
}

// rounded(digits) moves a half away from zero in both signs, so 0,125 gives 0,13 and -0,5 gives
// -1. 1,005 is held exactly and gives 1,01, and 9,995 carries into 10,00.
TEST(Decimal, RoundsHalvesAwayFromZero) {
    struct Case {
        QString value;
        int digits;
        QString expected;
    };
    const Case cases[] = {
        {u"0,125"_s, 2, u"0,13"_s},      {u"-0,125"_s, 2, u"-0,13"_s}, {u"0,124999"_s, 2, u"0,12"_s},
        {u"-0,124999"_s, 2, u"-0,12"_s}, {u"2,5"_s, 0, u"3"_s},        {u"-2,5"_s, 0, u"-3"_s},
        {u"1,005"_s, 2, u"1,01"_s},      {u"-1,005"_s, 2, u"-1,01"_s}, {u"0,5"_s, 0, u"1"_s},
        {u"-0,5"_s, 0, u"-1"_s},         {u"-0,4"_s, 0, u"0"_s},       {u"9,995"_s, 2, u"10,00"_s},
        {u"1,2"_s, 4, u"1,2"_s}, // fewer decimals than asked stay as they are
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        EXPECT_EQ(dec(c.value).rounded(c.digits).toString(), c.expected);
    }
}

// toScaled widens by multiplying, turning 123456 at scale 2 into 12345600 at scale 4. It narrows
// with half-away rounding, turning 123455 at scale 4 into 1235 at scale 2.
TEST(Decimal, ConvertsScaledIntegersWithoutDouble) {
    // Firebird NUMERIC(15,2) 1234.56 arrives as 123456 with two decimals.
    EXPECT_EQ(Decimal::fromScaled(123456, 2).toString(), u"1234,56"_s);
    EXPECT_EQ(Decimal::fromScaled(123456, 2).toScaled(4), 12345600);
    EXPECT_EQ(Decimal::fromScaled(123455, 4).toScaled(2), 1235);
    EXPECT_EQ(Decimal::fromScaled(-123455, 4).toScaled(2), -1235);
    EXPECT_EQ(Decimal::fromScaled(-5, 0).toScaled(3), -5000);
    // Even the qint64 minimum prints with all its digits and its sign.
    EXPECT_EQ(Decimal::fromScaled(std::numeric_limits<qint64>::min(), 2).toString(),
              u"-92233720368547758,08"_s);
    // Widening the qint64 maximum by one digit cannot fit, so it throws.
    EXPECT_THROW(Decimal::fromScaled(std::numeric_limits<qint64>::max(), 0).toScaled(1), DecimalOverflow);
}

// Sums and products keep every digit, and a product's scale is the sum of the scales: 12,345 × 3,5
// = 43,2075. divide takes the result's scale and rounds its last digit half away from zero, so 1/8
// = 0,125 gives 0,13. Division by zero throws std::domain_error, and 10^10 × 10^10 overflows.
TEST(Decimal, ArithmeticIsExact) {
    EXPECT_EQ(dec(u"0,1"_s) + dec(u"0,2"_s), dec(u"0,3"_s));
    EXPECT_EQ((dec(u"1,5"_s) - dec(u"2,25"_s)).toString(), u"-0,75"_s);
    EXPECT_EQ((dec(u"12,345"_s) * dec(u"3,5"_s)).toString(), u"43,2075"_s);
    EXPECT_EQ(Decimal::divide(dec(u"100"_s), dec(u"3"_s), 2).toString(), u"33,33"_s);
    EXPECT_EQ(Decimal::divide(dec(u"-2"_s), dec(u"3"_s), 2).toString(), u"-0,67"_s);
    EXPECT_EQ(Decimal::divide(dec(u"1"_s), dec(u"8"_s), 2).toString(), u"0,13"_s);
    EXPECT_THROW(Decimal::divide(dec(u"1"_s), dec(u"0"_s), 2), std::domain_error);
    EXPECT_THROW(Decimal::fromInt(std::numeric_limits<qint64>::max()) + Decimal::fromInt(1), DecimalOverflow);
    EXPECT_THROW(dec(u"10000000000"_s) * dec(u"10000000000"_s), DecimalOverflow);
}

// Comparison aligns the scales first, and normalized strips trailing zeros.
TEST(Decimal, ComparesAcrossScales) {
    EXPECT_EQ(dec(u"1,50"_s), dec(u"1,5"_s));
    EXPECT_LT(dec(u"-1,5"_s), dec(u"-1,49"_s));
    EXPECT_GT(dec(u"0,001"_s), Decimal());
    EXPECT_EQ(dec(u"1,2300"_s).normalized().toString(), u"1,23"_s);
}

// fromVariant returns nothing for a null variant or unparsable text. It reads ints and strings
// exactly, and a Money at two decimals.
TEST(Decimal, ReadsVariantsExactly) {
    EXPECT_FALSE(Decimal::fromVariant(QVariant()).has_value());
    EXPECT_EQ(Decimal::fromVariant(QVariant(42))->toString(), u"42"_s);
    EXPECT_EQ(Decimal::fromVariant(QVariant(qint64(-7)))->toString(), u"-7"_s);
    EXPECT_EQ(Decimal::fromVariant(QVariant(u"3,14"_s))->toString(), u"3,14"_s);
    // 1.005 as a double is 1.00499999999999989…; its shortest text is what the sender meant.
    EXPECT_EQ(Decimal::fromVariant(QVariant(1.005))->toString(), u"1,005"_s);
    EXPECT_EQ(Decimal::fromVariant(QVariant::fromValue(Money::fromKopecks(150)))->toString(), u"1,50"_s);
    EXPECT_FALSE(Decimal::fromVariant(QVariant(u"abc"_s)).has_value());
}

// fromScaled rounds to kopecks half away from zero: 1,2345 gives 123 and 1,2350 gives 124.
// roundedRoubles uses the same rule, and toString writes a comma unless another separator is
// passed.
TEST(Money, KeepsKopecksAndRoundsOnTheWayIn) {
    EXPECT_EQ(Money::fromScaled(12345, 4).kopecks(), 123);
    EXPECT_EQ(Money::fromScaled(12350, 4).kopecks(), 124);
    EXPECT_EQ(Money::fromScaled(-12350, 4).kopecks(), -124);
    EXPECT_EQ(Money::fromScaled(5, 0).kopecks(), 500);
    EXPECT_EQ(Money::fromKopecks(123456).toScaled(2), 123456);
    EXPECT_EQ(Money::fromKopecks(123456).toScaled(4), 12345600);
    EXPECT_EQ(Money::fromKopecks(-123456).toString(), u"-1234,56"_s);
    EXPECT_EQ(Money::fromKopecks(5).toString(u'.'), u"0.05"_s);
    EXPECT_EQ(Money::fromKopecks(150).roundedRoubles(), 2);
    EXPECT_EQ(Money::fromKopecks(-150).roundedRoubles(), -2);
    EXPECT_EQ(Money::fromKopecks(149).roundedRoubles(), 1);
}

// parse refuses a nonzero third decimal or a value beyond the kopeck range, but accepts trailing
// zeros such as 7,500. fromVariant instead rounds 1,005 to 101 kopecks.
TEST(Money, ParsesOnlyWhatFitsInKopecks) {
    EXPECT_EQ(Money::parse(u"1234,5"_s)->kopecks(), 123450);
    EXPECT_EQ(Money::parse(u"-0.01"_s)->kopecks(), -1);
    EXPECT_EQ(Money::parse(u"7,500"_s)->kopecks(), 750);
    EXPECT_FALSE(Money::parse(u"1,005"_s).has_value());
    EXPECT_FALSE(Money::parse(u"92233720368547758,08"_s).has_value());
    EXPECT_EQ(Money::fromVariant(QVariant(u"1,005"_s))->kopecks(), 101);
    EXPECT_FALSE(Money::fromVariant(QVariant()).has_value());
}

// mulDiv multiplies, then divides with one final rounding half away from zero. 10000 × 20 / 120 =
// 1666,67 gives 1667, and 25 / 2 = 12,5 gives 13.
TEST(Money, TaxArithmeticRoundsOnce) {
    const Money gross = Money::fromKopecks(10000);
    EXPECT_EQ(gross.mulDiv(20, 120).kopecks(), 1667);
    EXPECT_EQ(Money::fromKopecks(-10000).mulDiv(20, 120).kopecks(), -1667);
    EXPECT_EQ(Money::fromKopecks(25).mulDiv(1, 2).kopecks(), 13);
    EXPECT_EQ(Money::fromKopecks(-25).mulDiv(1, 2).kopecks(), -13);
    // 12,34 × 3,0005 = 37,02617 → 37,03; 10,00 × 0,0005 = 0,005 → 0,01
    EXPECT_EQ(Money::fromKopecks(1234).multiplied(dec(u"3,0005"_s)).kopecks(), 3703);
    EXPECT_EQ(Money::fromKopecks(1000).multiplied(dec(u"0,0005"_s)).kopecks(), 1);
    EXPECT_EQ((Money::fromKopecks(10) + Money::fromKopecks(-25)).kopecks(), -15);
    EXPECT_THROW(Money::fromKopecks(std::numeric_limits<qint64>::max()) + Money::fromKopecks(1),
                 DecimalOverflow);
}
