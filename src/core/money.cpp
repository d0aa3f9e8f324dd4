/*
 * Keeps amounts as kopecks and converts through Decimal wherever rounding is needed. Sums,
 * products and conversions are computed in 128 bits and passed through checked before they return
 * to 64 bits.
 */
#include "core/money.h"

#include <limits>

namespace core {

using decimal_detail::checked;
using decimal_detail::divRound;
using decimal_detail::Int128;

Money Money::fromRoubles(qint64 roubles) {
    return fromKopecks(checked(static_cast<Int128>(roubles) * 100));
}

Money Money::fromScaled(qint64 value, int scale) {
    return fromKopecks(Decimal::fromScaled(value, scale).toScaled(Scale));
}

std::optional<Money> Money::parse(QStringView text) {
    const std::optional<Decimal> d = Decimal::parse(text);
    if (!d)
        return std::nullopt;
    // Trailing zeros are dropped first, so "1,500" passes as 1,50 while "1,505" gives nothing.
    // Overflow also gives nothing here, unlike in fromVariant.
    const Decimal n = d->normalized();
    if (n.scale() > Scale)
        return std::nullopt;
    try {
        return fromDecimal(n);
    } catch (const DecimalOverflow&) {
        return std::nullopt;
    }
}

std::optional<Money> Money::fromVariant(const QVariant& value) {
    if (value.userType() == qMetaTypeId<Money>())
        return value.value<Money>();
    const std::optional<Decimal> d = Decimal::fromVariant(value);
    if (!d)
        return std::nullopt;
    return fromDecimal(*d);
}

// 12,50 gives 13, and -12,50 gives -13.
qint64 Money::roundedRoubles() const {
    return toDecimal().toScaled(0);
}

Money Money::abs() const {
    return m_kopecks < 0 ? -*this : *this;
}

QString Money::toString(QChar mark) const {
    return decimal_detail::scaledToString(m_kopecks, Scale, mark);
}

Money Money::operator-() const {
    // The smallest 64-bit count has no positive counterpart.
    if (m_kopecks == std::numeric_limits<qint64>::min())
        throw DecimalOverflow();
    return fromKopecks(-m_kopecks);
}

Money operator+(Money a, Money b) {
    return Money::fromKopecks(checked(static_cast<Int128>(a.m_kopecks) + b.m_kopecks));
}

Money operator-(Money a, Money b) {
    return Money::fromKopecks(checked(static_cast<Int128>(a.m_kopecks) - b.m_kopecks));
}

Money Money::multiplied(const Decimal& factor) const {
    // Example: 100,00 is 10000 kopecks. Times 0,175 (175 at scale 3) this gives 1750000, and
    // dropping three digits gives 1750 kopecks, which is 17,50.
    const Int128 product = static_cast<Int128>(m_kopecks) * factor.scaledValue();
    return fromKopecks(decimal_detail::roundDrop(product, factor.scale()));
}

Money Money::mulDiv(qint64 numerator, qint64 denominator) const {
    if (denominator == 0)
        throw std::domain_error("Деление на ноль");
    // Example: 120,00 times 20/120 is 12000 × 20 = 240000; divided by 120 this gives 2000 kopecks,
    // which is 20,00.
    return fromKopecks(checked(divRound(static_cast<Int128>(m_kopecks) * numerator, denominator)));
}

} // namespace core
