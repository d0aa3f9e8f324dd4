/*
 * Checks and formats number-editor text against NumberInputRules. checkNumberInput normalizes the
 * text, checks characters, sign, decimals and digit counts, and only then parses the number and
 * compares it with the range. The other functions derive a display format and a ceiling from the
 * same rules.
 */
#include "core/numberinput.h"

#include "core/nkfuncs.h"

using namespace Qt::Literals::StringLiterals;

namespace core {

// Quantities and editors without a max length get 0, which checkNumberInput reads as no limit.
// With decimals, one place goes to the comma: max length 10 and 2 decimals leave 7 digits, and
// never fewer than 1.
int NumberInputRules::integerDigits() const {
    if (quantity || maxLength <= 0)
        return 0;
    return decimals > 0 ? std::max(1, maxLength - decimals - 1) : maxLength;
}

bool NumberInputRules::negativesAllowed() const {
    // A 0…0 range allows negatives, since its maximum is not above zero.
    return !(minimum >= Decimal() && maximum > Decimal());
}

NumberInputCheck checkNumberInput(const QString& text, const NumberInputRules& rules) {
    NumberInputCheck r;
    r.text.reserve(text.size());
    for (QChar c : text) {
        // The point becomes a comma, and ordinary, no-break and narrow no-break spaces are dropped
        // before any check, so what is checked is exactly the returned text.
        if (c == u'.')
            r.text += u',';
        else if (c != u' ' && c != QChar(0x00A0) && c != QChar(0x202F))
            r.text += c;
    }
    const QString& t = r.text;
    auto invalid = [&r](const QString& reason) {
        r.state = NumberInputState::Invalid;
        r.reason = reason;
        return r;
    };

    qsizetype i = 0;
    const bool minus = !t.isEmpty() && t[0] == u'-';
    if (!t.isEmpty() && (t[0] == u'-' || t[0] == u'+'))
        ++i;
    int intDigits = 0;
    int fracDigits = 0;
    bool mark = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u',') {
            if (mark)
                return invalid(u"В числе может быть только одна запятая"_s);
            mark = true;
        } else if (c >= u'0' && c <= u'9') {
            (mark ? fracDigits : intDigits)++;
        } else {
            return invalid(u"Допустимы только цифры и запятая"_s);
        }
    }
    if (minus && !rules.negativesAllowed())
        return invalid(u"Отрицательное число недопустимо"_s);
    const int allowedDecimals = rules.allowedDecimals();
    if (mark && allowedDecimals == 0)
        return invalid(u"Дробная часть недопустима: только целое число"_s);
    if (fracDigits > allowedDecimals)
        return invalid(u"После запятой не более %1 %2"_s.arg(allowedDecimals)
                           .arg(PluralWord(allowedDecimals, u"знака"_s, u"знаков"_s, u"знаков"_s)));
    const int intLimit = rules.integerDigits();
    if (intLimit > 0 && intDigits > intLimit)
        return invalid(u"До запятой не более %1 %2"_s.arg(intLimit).arg(
            PluralWord(intLimit, u"цифры"_s, u"цифр"_s, u"цифр"_s)));

    if (t.isEmpty()) {
        r.state = NumberInputState::Acceptable;
        return r;
    }
    if (intDigits + fracDigits == 0) {
        r.state = NumberInputState::Intermediate; // "-", "," and the like: the number is still being typed
        return r;
    }
    r.value = Decimal::parse(t);
    if (!r.value)
        return invalid(u"Число слишком велико"_s);
    // The upper bound applies only when it is above the minimum; the lower bound applies whenever
    // a range is set.
    const bool ranged = !(rules.minimum.isZero() && rules.maximum.isZero());
    if (ranged && *r.value > rules.maximum && rules.maximum > rules.minimum)
        return invalid(u"Число больше допустимого (%1)"_s.arg(rules.maximum.toString()));
    if (ranged && *r.value < rules.minimum)
        return invalid(u"Число меньше допустимого (%1)"_s.arg(rules.minimum.toString()));
    r.state = NumberInputState::Acceptable;
    return r;
}

// "0.00##" with 3.14159 gives zeros=2 (three in all minus one before the point) and hashes=2. It
// rounds to 4 places, 3.1416, and keeps that scale since it is above 2.
QString formatNumber(const Decimal& value, const QString& displayFormat) {
    const qsizetype point = displayFormat.indexOf(u'.');
    if (displayFormat.isEmpty())
        return value.normalized().toString();
    if (point < 0) {
        // A whole number; "000" pads it with zeros on the left to three digits.
        QString digits = value.toString(0, u',');
        // The sign is removed before zero-padding, so "000" with -7 gives "-007".
        const bool negative = digits.startsWith(u'-');
        if (negative)
            digits.remove(0, 1);
        digits = digits.rightJustified(displayFormat.count(u'0'), u'0');
        return negative ? u'-' + digits : digits;
    }
    const int zeros = static_cast<int>(displayFormat.count(u'0') - displayFormat.left(point).count(u'0'));
    const int hashes = static_cast<int>(displayFormat.mid(point).count(u'#'));
    Decimal d = value.rounded(zeros + hashes).normalized();
    if (d.scale() < zeros)
        d = d.withScale(zeros);
    return d.toString();
}

// The tail keeps at most five decimals, and the hashes fill the rest of the max length: 10 and 2
// decimals give "######0.00".
QString numberDisplayFormat(const NumberInputRules& rules) {
    if (rules.quantity)
        return u"0.######"_s;
    if (rules.decimals <= 0)
        return {};
    const QString tail = u"0."_s + QString(std::min(rules.decimals, 5), u'0');
    return QString(std::max<qsizetype>(0, rules.maxLength - tail.size()), u'#') + tail;
}

// Max length 10 with 2 decimals gives 7 + 2 = 9 digits, so 999999999 at scale 2. No digits, or
// more than 18, gives Decimal().
Decimal numberMaximum(const NumberInputRules& rules) {
    if (rules.quantity)
        return Decimal::fromInt(99999999);
    const int intDigits = rules.decimals > 0 ? rules.maxLength - rules.decimals - 1 : rules.maxLength;
    const int decimals = std::clamp(rules.decimals, 0, 5);
    const int digits = std::max(0, intDigits) + decimals;
    if (digits <= 0 || digits > 18)
        return {};
    return Decimal::fromScaled(decimal_detail::pow10(digits) - 1, decimals);
}

} // namespace core
