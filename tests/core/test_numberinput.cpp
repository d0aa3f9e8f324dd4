/*
 * Tests the numeric input rules: how a maximum length and a decimals count become a display format
 * and a maximum value, how each typed text is judged acceptable, intermediate or invalid and then
 * normalized, and how a value is rendered through a display format. The helper builds rules whose
 * maximum comes from numberMaximum on those same rules, so the keystroke checks run against the
 * bound the code derives itself. Shown and normalized texts use a comma as the decimal separator.
 */
#include "core/numberinput.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace core;

namespace {

// Only the length, decimals and quantity flag are set before the maximum is derived, so
// numberMaximum sees exactly these three; the minimum keeps whatever default the rules type gives
// it.
NumberInputRules limits(int maxLength, int decimals, bool quantity = false) {
    NumberInputRules r;
    r.maxLength = maxLength;
    r.decimals = decimals;
    r.quantity = quantity;
    r.maximum = numberMaximum(r);
    return r;
}

} // namespace

TEST(NumberInput, BinderLimits) {
    EXPECT_EQ(numberDisplayFormat(limits(10, 2)), u"######0.00"_s);
    // Ten characters in all: seven integer nines, the comma and two decimals, matching the
    // ten-character format on the line above.
    EXPECT_EQ(numberMaximum(limits(10, 2)).toString(), u"9999999,99"_s);
    EXPECT_EQ(numberDisplayFormat(limits(15, 4)), u"#########0.0000"_s);
    EXPECT_EQ(numberMaximum(limits(15, 4)).toString(), u"9999999999,9999"_s);
    // With no decimals there is no display format, and the maximum is simply five nines.
    EXPECT_EQ(numberDisplayFormat(limits(5, 0)), QString());
    EXPECT_EQ(numberMaximum(limits(5, 0)).toString(), u"99999"_s);
    // With the quantity flag, these limits give an optional-decimals format and an eight-digit
    // whole maximum.
    EXPECT_EQ(numberDisplayFormat(limits(10, 2, true)), u"0.######"_s);
    EXPECT_EQ(numberMaximum(limits(10, 2, true)).toString(), u"99999999"_s);
}

TEST(NumberInput, ChecksEveryKeystroke) {
    struct Case {
        QString text;
        NumberInputState state;
        QString normalized;
    };
    const NumberInputRules r = limits(10, 2);
    // Under limits(10, 2), with a maximum of 9999999,99: eight integer digits and a third decimal
    // are over the limit, a typed point becomes a comma, a space is dropped, and a lone comma can
    // still become a number. A minus fails without a negative minimum, and an exponent is
    // rejected.
    const Case cases[] = {
        {u""_s, NumberInputState::Acceptable, u""_s},
        {u"9999999"_s, NumberInputState::Acceptable, u"9999999"_s},
        {u"99999999"_s, NumberInputState::Invalid, u"99999999"_s},
        {u"9999999.99"_s, NumberInputState::Acceptable, u"9999999,99"_s},
        {u"9999999,999"_s, NumberInputState::Invalid, u"9999999,999"_s},
        {u"1 234,5"_s, NumberInputState::Acceptable, u"1234,5"_s},
        {u","_s, NumberInputState::Intermediate, u","_s},
        {u"-1"_s, NumberInputState::Invalid, u"-1"_s},
        {u"1e3"_s, NumberInputState::Invalid, u"1e3"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const NumberInputCheck check = checkNumberInput(c.text, r);
        EXPECT_EQ(check.state, c.state);
        EXPECT_EQ(check.text, c.normalized);
        // A reason is given exactly when the text is invalid.
        EXPECT_EQ(check.reason.isEmpty(), c.state != NumberInputState::Invalid);
    }
    // Once the minimum is -100, a lone minus is an unfinished entry, -99,5 lies within range and
    // -101 falls below it.
    NumberInputRules signedRules = limits(10, 2);
    signedRules.minimum = Decimal::fromInt(-100);
    EXPECT_EQ(checkNumberInput(u"-"_s, signedRules).state, NumberInputState::Intermediate);
    EXPECT_EQ(checkNumberInput(u"-99,5"_s, signedRules).state, NumberInputState::Acceptable);
    EXPECT_EQ(checkNumberInput(u"-101"_s, signedRules).state, NumberInputState::Invalid);
}

TEST(NumberInput, DisplayFormats) {
    const Decimal v = Decimal::parse(u"1234,5"_s).value();
    EXPECT_EQ(formatNumber(v, u"######0.00"_s), u"1234,50"_s);
    EXPECT_EQ(formatNumber(v, u"0.######"_s), u"1234,5"_s);
    // 2,125 at two decimals is rounded up to 2,13.
    EXPECT_EQ(formatNumber(Decimal::parse(u"2,125"_s).value(), u"0.00"_s), u"2,13"_s);
    EXPECT_EQ(formatNumber(Decimal::fromInt(3), u"0.######"_s), u"3"_s);
    // With an empty format, the value is shown with only its own digits.
    EXPECT_EQ(formatNumber(v, QString()), u"1234,5"_s);
    // A whole number padded with zeros (a correction number 001); a longer one is kept whole.
    EXPECT_EQ(formatNumber(Decimal::fromInt(1), u"000"_s), u"001"_s);
    EXPECT_EQ(formatNumber(Decimal::fromInt(1234), u"000"_s), u"1234"_s);
    // The sign goes before the zero padding.
    EXPECT_EQ(formatNumber(Decimal::fromInt(-7), u"000"_s), u"-007"_s);
    // 166,67 with no decimals rounds to 167.
    EXPECT_EQ(formatNumber(Decimal::parse(u"166,67"_s).value(), u"0"_s), u"167"_s);
}
