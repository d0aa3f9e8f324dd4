#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <compare>
#include <optional>
#include <stdexcept>

namespace core {

// Raised when an exact number leaves the range of its 64-bit representation.
class DecimalOverflow : public std::overflow_error {
public:
    DecimalOverflow();
    QString message() const;
};

// An exact decimal number: a 64-bit integer and the count of its decimal digits (0..18).
// Quantities, prices and rates use it; amounts in roubles use Money. Firebird NUMERIC and DECIMAL values
// arrive the same way (a scaled 64-bit integer and a scale), so fromScaled/toScaled convert without double.
// Rounding is always half away from zero.
class Decimal {
public:
    static constexpr int MaxScale = 18;

    constexpr Decimal() = default;
    // value / 10^scale; scale is the count of decimal digits (Firebird's sqlscale negated).
    static Decimal fromScaled(qint64 value, int scale);
    static Decimal fromInt(qint64 value) { return fromScaled(value, 0); }

    // A number as the program writes or reads it: optional sign, digits, one decimal mark "," or ".".
    // Blanks around it are ignored. Anything else (thousands separators, exponents, letters) gives nothing.
    static std::optional<Decimal> parse(QStringView text);
    // A value from a data field or a report: null and invalid give nothing; integers, Decimal, Money and
    // texts convert exactly; a double is read from its shortest decimal text.
    static std::optional<Decimal> fromVariant(const QVariant& value);

    qint64 scaledValue() const { return m_value; }
    int scale() const { return m_scale; }
    // The value as an integer of 10^-scale units, rounded half away from zero when digits are dropped.
    qint64 toScaled(int scale) const;
    // The same value with exactly `scale` digits (rounded half away from zero, or widened).
    Decimal withScale(int scale) const { return fromScaled(toScaled(scale), scale); }
    // Rounded to `digits` decimals, half away from zero; a smaller scale stays as it is.
    Decimal rounded(int digits) const;
    // Trailing zero decimals removed.
    Decimal normalized() const;

    // Integer part, truncated toward zero, and the fraction left over (same sign as the value).
    qint64 integerPart() const;
    Decimal fractionPart() const;

    bool isZero() const { return m_value == 0; }
    bool isNegative() const { return m_value < 0; }
    int sign() const { return m_value < 0 ? -1 : (m_value > 0 ? 1 : 0); }
    Decimal abs() const;

    // All digits of the scale, decimal mark as given, minus sign for negatives, no thousands separator.
    QString toString(QChar mark = u',') const;
    // Rounded to exactly `decimals` digits.
    QString toString(int decimals, QChar mark) const { return withScale(decimals).toString(mark); }
    // Rounded to at most `maxDecimals` digits with trailing zeros dropped (format "0.######").
    QString toTrimmedString(int maxDecimals, QChar mark = u',') const;

    Decimal operator-() const;
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    // Exact product; when the exact scale would pass MaxScale the product is rounded to MaxScale.
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    // a / b rounded half away from zero to `scale` digits; division by zero raises std::domain_error.
    static Decimal divide(const Decimal& a, const Decimal& b, int scale);

    friend bool operator==(const Decimal& a, const Decimal& b) { return compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
        return compare(a, b) <=> 0;
    }

private:
    static int compare(const Decimal& a, const Decimal& b);

    qint64 m_value = 0;
    int m_scale = 0;
};

// Helpers on 10^n and on scaled integers, shared with Money.
namespace decimal_detail {
__extension__ typedef __int128 Int128;
qint64 pow10(int n);
// num / den rounded half away from zero; den != 0.
Int128 divRound(Int128 num, Int128 den);
// value / 10^drop rounded half away from zero, checked to fit 64 bits (drop >= 0).
qint64 roundDrop(Int128 value, int drop);
qint64 checked(Int128 value);
// Writes |value| / 10^scale with `scale` decimals after `mark`; a minus sign for negatives.
QString scaledToString(qint64 value, int scale, QChar mark);
} // namespace decimal_detail

} // namespace core

Q_DECLARE_METATYPE(core::Decimal)
