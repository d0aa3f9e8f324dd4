/*
 * Implements decimal rescaling and the reading conversions of Value. Scaled values keep an integer
 * and a count of digits after the point; rescale moves between scales exactly when adding digits,
 * throwing on overflow, and rounds half away from zero when dropping them. The to* conversions
 * accept closely related kinds and otherwise fall back to an empty or zero result.
 */
#include "value.h"

#include "error.h"

using namespace Qt::Literals::StringLiterals;

namespace fb {

// Returns 1 for n <= 0.
static qint64 pow10(int n)
{
    qint64 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

Scaled rescale(Scaled v, int scale)
{
    if (scale == v.scale)
        return v;
    if (scale > v.scale) {
        const qint64 f = pow10(scale - v.scale);
        qint64 r;
        // Scaling up multiplies by 10^(scale - v.scale) and throws if the product overflows 64
        // bits.
        if (__builtin_mul_overflow(v.value, f, &r))
            throw Error(u"Число слишком велико"_s);
        return {r, scale};
    }
    const int drop = v.scale - scale;
    // Any qint64 has magnitude below half of 10^19, so dropping more than 18 digits always rounds
    // to 0.
    if (drop > 18)
        return {0, scale};
    const qint64 f = pow10(drop);
    qint64 q = v.value / f;
    const qint64 rem = v.value % f;
    // Half away from zero: compare the remainder's magnitude with half the divisor.
    if (rem != 0 && (rem < 0 ? -rem : rem) * 2 >= f)
        q += v.value < 0 ? -1 : 1;
    return {q, scale};
}

QString Value::toString() const
{
    return std::visit(
        [](const auto& v) -> QString {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, QString>)
                return v;
            else if constexpr (std::is_same_v<T, qint64>)
                return QString::number(v);
            else if constexpr (std::is_same_v<T, QDate>)
                return v.toString(u"dd.MM.yyyy"_s);
            else if constexpr (std::is_same_v<T, QByteArray>)
                return QString::fromLatin1(v);
            else if constexpr (std::is_same_v<T, Scaled>) {
                const bool neg = v.value < 0;
                // The magnitude is taken in unsigned arithmetic, so the most negative qint64 is
                // printed correctly.
                QString digits = QString::number(neg ? -(unsigned long long)v.value : (unsigned long long)v.value);
                if (v.scale > 0) {
                    // Pads with zeros so at least one digit precedes the point. For example, {5,3}
                    // becomes "0005", then "0.005".
                    if (digits.size() <= v.scale)
                        digits = QString(v.scale - digits.size() + 1, u'0') + digits;
                    digits.insert(digits.size() - v.scale, u'.');
                }
                return neg ? u'-' + digits : digits;
            } else
                return {};
        },
        m_data);
}

qint64 Value::toInt() const
{
    if (auto p = std::get_if<qint64>(&m_data))
        return *p;
    if (auto p = std::get_if<Scaled>(&m_data))
        return rescale(*p, 0).value;
    if (auto p = std::get_if<bool>(&m_data))
        return *p ? 1 : 0;
    return 0;
}

Scaled Value::toScaled(int scale) const
{
    if (auto p = std::get_if<Scaled>(&m_data))
        return rescale(*p, scale);
    if (auto p = std::get_if<qint64>(&m_data))
        return rescale({*p, 0}, scale);
    return {0, scale};
}

QDate Value::toDate() const
{
    if (auto p = std::get_if<QDate>(&m_data))
        return *p;
    if (auto p = std::get_if<QDateTime>(&m_data))
        return p->date();
    return {};
}

QDateTime Value::toDateTime() const
{
    if (auto p = std::get_if<QDateTime>(&m_data))
        return *p;
    // A date becomes midnight at the start of that day.
    if (auto p = std::get_if<QDate>(&m_data))
        return p->startOfDay();
    return {};
}

} // namespace fb
