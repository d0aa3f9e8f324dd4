#pragma once

#include "core/decimal.h"

#include <QString>

#include <optional>

namespace core {

// The limits of a number editor: max length and decimals (the integer part gets max length − decimals − 1
// digits, or max length when there are no decimals), the quantity mode and the value range. A range of
// 0…0 means no range; negatives are refused when the minimum is 0 or more and the maximum above 0.
struct NumberInputRules {
    int maxLength = 0; // 0: no limit on digits
    int decimals = 0;
    bool quantity = false; // quantities: no length limit, up to QuantityDecimals decimals
    Decimal minimum;
    Decimal maximum;

    static constexpr int QuantityDecimals = 6;
    int integerDigits() const;
    int allowedDecimals() const { return quantity ? QuantityDecimals : decimals; }
    bool negativesAllowed() const;
};

enum class NumberInputState { Acceptable, Intermediate, Invalid };

struct NumberInputCheck {
    NumberInputState state = NumberInputState::Invalid;
    QString text;   // the text with "." turned into "," and blanks (thousands separators) removed
    QString reason; // why an invalid text is refused, for the user
    std::optional<Decimal> value; // the number of an acceptable text; nothing for an empty text
};

// Checks the text a number editor would hold after a key press. Nothing is ever cut or rounded: a text
// that breaks the rules is refused as a whole, with the reason.
NumberInputCheck checkNumberInput(const QString& text, const NumberInputRules& rules);

// The text of a value under a display format "0.00", "###0.000" or "0.######": as many decimals as the
// format has "0" after the point, up to as many more as it has "#"; a format without a point writes a whole
// number with at least as many digits as it has "0" ("000": 001); an empty format writes the value as is.
QString formatNumber(const Decimal& value, const QString& displayFormat);

// The display format of a number editor with these limits: "0.######" for quantities, otherwise "0.0" …
// "0.00000" (empty for no decimals) padded on the left with "#" to the max length.
QString numberDisplayFormat(const NumberInputRules& rules);
// The largest value of a number editor with these limits: the nines of the integer part and of the
// decimals (7 nines and .99 for max length 10 and 2 decimals), 99999999 for quantities.
Decimal numberMaximum(const NumberInputRules& rules);

} // namespace core
