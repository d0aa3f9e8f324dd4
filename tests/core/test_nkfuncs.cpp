/*
 * Tests the text helpers that fill report fields from QVariant values. They cover money and
 * six-decimal numbers with a suffix, and dates in a few fixed formats with blank masks. They also
 * cover VAT rate codes, padding and quoting, and Russian number words with plural forms. Inputs
 * may be null, a Decimal, a Money, a double, an int or a string, and the tables fix the results
 * for empty, zero, tiny and large values.
 */
#include "core/nkfuncs.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace core;

namespace {

// Wraps a parsed Decimal in a QVariant. value() throws for text that does not parse.
QVariant dec(const QString& text) {
    return QVariant::fromValue(Decimal::parse(text).value());
}

// Day 5 and month 3 both need a leading zero in every format below.
const QDate kDate(2023, 3, 5);

} // namespace

// MoneyText rounds half away from zero, joins the whole part and the decimals with a hyphen, then
// appends the suffix. A null value or one that rounds to zero gives the suffix alone, with no
// minus, as for -0,004. The double 1.005 gives 1-01.
TEST(NkFuncs, MoneyText) {
    struct Case {
        QVariant value;
        int decimals;
        QString expected;
    };
    const Case cases[] = {
        {QVariant(), 2, u" "_s},
        {dec(u"1234,5"_s), 2, u"1234-50 "_s},
        {dec(u"-3,2"_s), 2, u"-3-20 "_s},
        {dec(u"0"_s), 2, u" "_s},
        {dec(u"0,004"_s), 2, u" "_s},
        {dec(u"-0,004"_s), 2, u" "_s},
        {dec(u"0,005"_s), 2, u"0-01 "_s},
        {dec(u"-0,005"_s), 2, u"-0-01 "_s},
        {dec(u"2,345"_s), 2, u"2-35 "_s},
        {dec(u"-0,5"_s), 0, u"-1 "_s},
        {dec(u"0,5"_s), 0, u"1 "_s},
        {dec(u"1234,49"_s), 0, u"1234 "_s},
        {dec(u"1000000"_s), 2, u"1000000-00 "_s},
        {QVariant(1234.5), 2, u"1234-50 "_s},
        {QVariant(1.005), 2, u"1-01 "_s},
        {QVariant(7), 2, u"7-00 "_s},
        {QVariant::fromValue(Money::fromKopecks(-1)), 2, u"-0-01 "_s},
        {QVariant::fromValue(Money::fromKopecks(150)), 0, u"2 "_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString() + " / " + std::to_string(c.decimals));
        EXPECT_EQ(MoneyText(c.value, c.decimals, u" "), c.expected);
    }
    // A Money can be passed directly, and an empty suffix adds nothing.
    EXPECT_EQ(MoneyText(Money::fromKopecks(123450), 2, u""), u"1234-50"_s);
}

// RoundVar returns a Decimal rounded half away from zero, or zero for a null variant. The double
// 2.675 gives 2,68 rather than falling below the half.
TEST(NkFuncs, RoundVarAndFloatText6) {
    EXPECT_EQ(RoundVar(QVariant(), 2), Decimal());
    EXPECT_EQ(RoundVar(dec(u"0,125"_s), 2).toString(), u"0,13"_s);
    EXPECT_EQ(RoundVar(dec(u"-0,125"_s), 2).toString(), u"-0,13"_s);
    EXPECT_EQ(RoundVar(QVariant(2.675), 2).toString(), u"2,68"_s);
    EXPECT_EQ(RoundVar(dec(u"-2,5"_s), 0).toString(), u"-3"_s);

    struct Case {
        QVariant value;
        QString expected;
    };
    // FloatText6 rounds to six decimals, drops trailing zeros and appends a space. A null value or
    // a result of zero gives the space alone, so 0,0000004 vanishes while -0,0000005 becomes
    // -0,000001.
    const Case cases[] = {
        {QVariant(), u" "_s},          {dec(u"0"_s), u" "_s},
        {dec(u"1,5"_s), u"1,5 "_s},    {dec(u"-1,5"_s), u"-1,5 "_s},
        {dec(u"2,000"_s), u"2 "_s},    {dec(u"0,1234565"_s), u"0,123457 "_s},
        {dec(u"0,0000004"_s), u" "_s}, {dec(u"-0,0000005"_s), u"-0,000001 "_s},
        {QVariant(0.25), u"0,25 "_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_EQ(FloatText6(c.value), c.expected);
    }
}

// DateToText prints dd.mm.yy, dd.mm.yyyy and yyyymmdd, and gives an empty string for the other
// formats tried here. A date-time prints its date only. A null or invalid date gives a blank mask
// when mask is true and an empty string otherwise, and yyyymmdd has no mask.
TEST(NkFuncs, DateToText) {
    struct Case {
        QVariant value;
        QString format;
        bool mask;
        QString expected;
    };
    const Case cases[] = {
        {kDate, u"dd.mm.yy"_s, false, u"05.03.23"_s},
        {kDate, u"dd.mm.yyyy"_s, true, u"05.03.2023"_s},
        {kDate, u"yyyymmdd"_s, true, u"20230305"_s},
        {QDateTime(kDate, QTime(13, 45)), u"dd.mm.yyyy"_s, false, u"05.03.2023"_s},
        {kDate, u"dd/mm/yyyy"_s, true, QString()},
        {QVariant(), u"dd.mm.yy"_s, true, u".   ."_s},
        {QVariant(), u"dd.mm.yy"_s, false, QString()},
        {QVariant(), u"dd.mm.yyyy"_s, true, u"    .   .    "_s},
        {QVariant(), u"dd.mm.yyyy"_s, false, QString()},
        {QDate(), u"dd.mm.yyyy"_s, true, u"    .   .    "_s},
        {QVariant(), u"yyyymmdd"_s, true, QString()},
        {QVariant(), u"other"_s, true, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format.toStdString() + (c.mask ? " mask" : ""));
        EXPECT_EQ(DateToText(c.value, c.format, c.mask), c.expected);
    }
    // QuotedDate puts the same text, blank mask included, in single quotes.
    EXPECT_EQ(QuotedDate(QVariant(), u"dd.mm.yyyy", true), u"'    .   .    '"_s);
    EXPECT_EQ(QuotedDate(kDate, u"dd.mm.yyyy", false), u"'05.03.2023'"_s);
}

// DateAndNumberText joins the date, or a blank for a null date, to the number right-aligned to
// width, with a comma between. A zero or null number leaves spaces, text stays as it is, "0"
// included, and a longer text runs past the width. A Decimal is rounded, 12,5 to 13, and yyyymmdd
// gives an empty string.
TEST(NkFuncs, DateAndNumberText) {
    struct Case {
        QVariant date;
        QVariant number;
        int width;
        QString format;
        QString expected;
    };
    const Case cases[] = {
        {kDate, 15, 3, u"dd.mm.yy"_s, u"05.03.23, 15"_s},
        {QVariant(), 15, 3, u"dd.mm.yy"_s, u"   .   .    , 15"_s},
        {kDate, 0, 3, u"dd.mm.yy"_s, u"05.03.23,   "_s},
        {kDate, QVariant(), 3, u"dd.mm.yy"_s, u"05.03.23,   "_s},
        {kDate, u"А-15"_s, 12, u"dd.mm.yyyy"_s, u"05.03.2023,        А-15"_s},
        {kDate, u"0"_s, 3, u"dd.mm.yy"_s, u"05.03.23,  0"_s},
        {kDate, u"1234567890123"_s, 12, u"dd.mm.yy"_s, u"05.03.23,1234567890123"_s},
        {QVariant(), 7, 3, u"dd.mm.yyyy"_s, u"    .   .       ,  7"_s},
        {kDate, dec(u"12,5"_s), 3, u"dd.mm.yy"_s, u"05.03.23, 13"_s},
        {kDate, 7, 3, u"yyyymmdd"_s, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        EXPECT_EQ(DateAndNumberText(c.date, c.number, c.width, c.format), c.expected);
    }
}

// The day has two digits, and the month appears in its genitive form followed by the year and г.
TEST(NkFuncs, DateToWordsAndRates) {
    EXPECT_EQ(DateToWords(QVariant(kDate)), u"05 марта 2023 г."_s);
    EXPECT_EQ(DateToWords(QDate(1999, 12, 31)), u"31 декабря 1999 г."_s);
    EXPECT_EQ(DateToWords(QDate(2024, 1, 1)), u"01 января 2024 г."_s);
    EXPECT_EQ(DateToWords(QVariant()), QString());

    // Rates 0, 5, 7, 10, 18, 20 and 22 read as a percent. The same rates except 0, with a star,
    // read as the rate over 100 plus the rate. A lone star gives the no-VAT text, and a trailing
    // space is trimmed. Other rates, a leading zero, a percent sign, empty text and a null value
    // give an empty string.
    const std::pair<QVariant, QString> rates[] = {
        {u"20"_s, u"20%"_s},      {u"18"_s, u"18%"_s},     {u"10"_s, u"10%"_s},     {u"0"_s, u"0%"_s},
        {u"20*"_s, u"20/120"_s},  {u"18*"_s, u"18/118"_s}, {u"10*"_s, u"10/110"_s}, {u"*"_s, u"без НДС"_s},
        {u"20 "_s, u"20%"_s},     {u"12"_s, QString()},    {u""_s, QString()},      {QVariant(), QString()},
        {QVariant(20), u"20%"_s}, {u"20%"_s, QString()},
        {u"22"_s, u"22%"_s},      {u"22*"_s, u"22/122"_s}, {u"7"_s, u"7%"_s},       {u"7*"_s, u"7/107"_s},
        {u"5"_s, u"5%"_s},        {u"5*"_s, u"5/105"_s},   {u"0*"_s, QString()},    {u"**"_s, QString()},
        {u"05"_s, QString()},
    };
    for (const auto& [code, text] : rates) {
        SCOPED_TRACE(code.toString().toStdString());
        EXPECT_EQ(NdsRateText(code), text);
    }
}

// PadLeftVar and PadRightVar leave a text longer than the width whole. QuotedVar keeps inner
// double quotes as they are, and a Decimal keeps its scale.
TEST(NkFuncs, VariantTexts) {
    EXPECT_EQ(TrimVar(u"  ООО Ромашка "_s), u"ООО Ромашка"_s);
    EXPECT_EQ(TrimVar(QVariant()), QString());
    EXPECT_EQ(DupeVar(u"="_s, 50), QString(50, u'='));
    EXPECT_EQ(DupeVar(u"="_s, 0), QString());
    EXPECT_EQ(PadLeftVar(7, 3, u'0'), u"007"_s);
    EXPECT_EQ(PadLeftVar(u"12345"_s, 3, u'0'), u"12345"_s);
    EXPECT_EQ(PadRightVar(u"ab"_s, 4, u'.'), u"ab.."_s);
    EXPECT_EQ(PadRightVar(QVariant(), 2, u' '), u"  "_s);
    EXPECT_EQ(QuotedVar(u"ООО \"Ромашка\""_s), u"'ООО \"Ромашка\"'"_s);
    EXPECT_EQ(QuotedVar(QVariant()), u"''"_s);
    EXPECT_EQ(QuotedVar(dec(u"1,50"_s)), u"'1,50'"_s);
}

// The form follows the last two digits. An ending of 1, other than 11, takes the first form. An
// ending of 2 to 4, other than 12 to 14, takes the second. Everything else, 0 and 11 to 19
// included, takes the third.
TEST(NkFuncs, PluralWord) {
    const std::pair<qint64, QString> cases[] = {
        {0, u"many"_s},  {1, u"one"_s},   {2, u"few"_s},   {4, u"few"_s},    {5, u"many"_s},
        {10, u"many"_s}, {11, u"many"_s}, {14, u"many"_s}, {19, u"many"_s},  {21, u"one"_s},
        {22, u"few"_s},  {101, u"one"_s}, {104, u"few"_s}, {111, u"many"_s}, {112, u"many"_s},
    };
    for (const auto& [n, form] : cases) {
        SCOPED_TRACE(n);
        EXPECT_EQ(PluralWord(n, u"one"_s, u"few"_s, u"many"_s), form);
    }
}

// Gender changes only the words for one and two, and 0 and 1000 both give an empty string.
TEST(NkFuncs, HundredsToWords) {
    struct Case {
        int n;
        int gender;
        QString expected;
    };
    const Case cases[] = {
        {0, GenderMasculine, QString()},
        {1, GenderNeuter, u"одно"_s},
        {1, GenderMasculine, u"один"_s},
        {1, GenderFeminine, u"одна"_s},
        {2, GenderNeuter, u"два"_s},
        {2, GenderFeminine, u"две"_s},
        {10, GenderMasculine, u"десять"_s},
        {17, GenderFeminine, u"семнадцать"_s},
        {40, GenderMasculine, u"сорок"_s},
        {100, GenderMasculine, u"сто"_s},
        {120, GenderMasculine, u"сто двадцать"_s},
        {201, GenderNeuter, u"двести одно"_s},
        {512, GenderFeminine, u"пятьсот двенадцать"_s},
        {999, GenderMasculine, u"девятьсот девяносто девять"_s},
        {1000, GenderMasculine, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(HundredsToWords(c.n, c.gender), c.expected);
    }
}

TEST(NkFuncs, NumberToWords) {
    const QString one = u"рубль"_s, few = u"рубля"_s, many = u"рублей"_s;
    const std::pair<qint64, QString> cases[] = {
        {0, QString()},
        {1, u"один рубль"_s},
        {11, u"одиннадцать рублей"_s},
        {21, u"двадцать один рубль"_s},
        {112, u"сто двенадцать рублей"_s},
        {1000, u"одна тысяча рублей"_s},
        {1001, u"одна тысяча один рубль"_s},
        {2000, u"две тысячи рублей"_s},
        {2000000, u"два миллиона рублей"_s},
        {1000000001, u"один миллиард один рубль"_s},
        {5000000000000, u"пять триллионов рублей"_s},
        {1000000000000000, u"один ??? рублей"_s},
        {-21, u"рубль"_s},
    };
    for (const auto& [n, text] : cases) {
        SCOPED_TRACE(n);
        EXPECT_EQ(NumberToWords(n, GenderMasculine, one, few, many), text);
    }
    // With empty nouns a trailing space remains, and a feminine unit turns два into две.
    EXPECT_EQ(NumberToWords(21, GenderMasculine, {}, {}, {}), u"двадцать один "_s);
    EXPECT_EQ(NumberToWords(2, GenderFeminine, u"штука"_s, u"штуки"_s, u"штук"_s), u"две штуки"_s);
}
