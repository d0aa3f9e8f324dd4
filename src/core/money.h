#pragma once

#include "core/decimal.h"

namespace core {

// An amount in roubles and kopecks, kept as a 64-bit count of kopecks. Every amount of the program uses
// it; values with more decimals are rounded to kopecks half away from zero on the way in.
class Money {
public:
    static constexpr int Scale = 2;

    constexpr Money() = default;
    static constexpr Money fromKopecks(qint64 kopecks) {
        Money m;
        m.m_kopecks = kopecks;
        return m;
    }
    static Money fromRoubles(qint64 roubles);
    // A Firebird NUMERIC/DECIMAL (scaled integer + count of decimals), rounded to kopecks.
    static Money fromScaled(qint64 value, int scale);
    static Money fromDecimal(const Decimal& value) { return fromScaled(value.scaledValue(), value.scale()); }
    // "1234,50", "1234.5", "-3": at most two decimals (more would be lost, so such a text gives nothing).
    static std::optional<Money> parse(QStringView text);
    // Null and non-numbers give nothing; numbers are rounded to kopecks.
    static std::optional<Money> fromVariant(const QVariant& value);

    qint64 kopecks() const { return m_kopecks; }
    qint64 toScaled(int scale) const { return toDecimal().toScaled(scale); }
    Decimal toDecimal() const { return Decimal::fromScaled(m_kopecks, Scale); }
    // Whole roubles, rounded half away from zero (the declaration's whole-rouble lines).
    qint64 roundedRoubles() const;

    bool isZero() const { return m_kopecks == 0; }
    bool isNegative() const { return m_kopecks < 0; }
    Money abs() const;

    // "1234,50" (decimal mark as given, no thousands separator).
    QString toString(QChar mark = u',') const;

    Money operator-() const;
    friend Money operator+(Money a, Money b);
    friend Money operator-(Money a, Money b);
    Money& operator+=(Money b) { return *this = *this + b; }
    Money& operator-=(Money b) { return *this = *this - b; }
    // Amount times a factor (quantity, rate), rounded to kopecks half away from zero.
    Money multiplied(const Decimal& factor) const;
    // Amount times numerator / denominator, rounded once at the end (20/120 of a gross amount).
    Money mulDiv(qint64 numerator, qint64 denominator) const;

    friend bool operator==(Money a, Money b) = default;
    friend auto operator<=>(Money a, Money b) = default;

private:
    qint64 m_kopecks = 0;
};

} // namespace core

Q_DECLARE_METATYPE(core::Money)
