/*
 * Implements Decimal, a fixed-point number held as a 64-bit integer m_value and a count of
 * decimals m_scale, so the number is m_value / 10^m_scale with at most MaxScale decimals.
 * Arithmetic widens both operands to Int128, aligns their scales and narrows the result through
 * checked, which throws DecimalOverflow when it no longer fits in 64 bits. roundDrop removes
 * surplus decimals, rounding half away from zero. Text comes in through parse, which accepts
 * either ',' or '.' as the mark, and goes out through scaledToString.
 */
#include "core/decimal.h"

#include "core/money.h"

#include <QLocale>

#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace core {

using decimal_detail::Int128;

DecimalOverflow::DecimalOverflow() : std::overflow_error("Переполнение числа") {}

QString DecimalOverflow::message() const {
    return QString::fromUtf8(what());
}

namespace decimal_detail {

namespace {
// Powers of ten up to 10^18, the largest that fits in qint64; pow10 reads it only up to MaxScale.
constexpr qint64 kPow10[19] = {1LL,
                               10LL,
                               100LL,
                               1000LL,
                               10000LL,
                               100000LL,
                               1000000LL,
                               10000000LL,
                               100000000LL,
                               1000000000LL,
                               10000000000LL,
                               100000000000LL,
                               1000000000000LL,
                               10000000000000LL,
                               100000000000000LL,
                               1000000000000000LL,
                               10000000000000000LL,
                               100000000000000000LL,
                               1000000000000000000LL};
} // namespace

qint64 pow10(int n) {
    // An exponent outside 0..MaxScale throws DecimalOverflow instead of reading the table.
    if (n < 0 || n > Decimal::MaxScale)
        throw DecimalOverflow();
    return kPow10[n];
}

// Rounds half away from zero. C++ truncates toward zero, and the quotient moves one step further
// out when the remainder is at least half the divisor (r >= d - r). For 7/2, q=3 and r=1, and 1 >=
// 1 gives 4; for -7/2, q=-3 and r=1, which gives -4.
Int128 divRound(Int128 num, Int128 den) {
    Int128 q = num / den;
    Int128 r = num % den;
    if (r < 0)
        r = -r;
    const Int128 d = den < 0 ? -den : den;
    if (r >= d - r)
        q += ((num < 0) != (den < 0)) ? -1 : 1;
    return q;
}

qint64 checked(Int128 value) {
    if (value > std::numeric_limits<qint64>::max() || value < std::numeric_limits<qint64>::min())
        throw DecimalOverflow();
    return static_cast<qint64>(value);
}

// Drops `drop` decimals with rounding: roundDrop(12345, 2) gives 123, and roundDrop(12350, 2)
// gives 124.
qint64 roundDrop(Int128 value, int drop) {
    if (drop <= 0)
        return checked(value);
    if (drop > Decimal::MaxScale * 2)
        return 0;
    Int128 den = 1;
    for (int i = 0; i < drop; ++i)
        den *= 10;
    return checked(divRound(value, den));
}

// Writes exactly `scale` decimals: value 12345 at scale 2 with mark ',' gives "123,45", and -5 at
// scale 2 gives "-0,05".
QString scaledToString(qint64 value, int scale, QChar mark) {
    // Digits are written backwards into a small buffer: this runs for every printed amount.
    char16_t buf[48];
    int pos = 48;
    // The magnitude is taken in unsigned arithmetic, so qint64's minimum, which has no positive
    // counterpart, still converts correctly.
    quint64 u = value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
    for (int i = 0; i < scale; ++i) {
        buf[--pos] = static_cast<char16_t>(u'0' + u % 10);
        u /= 10;
    }
    if (scale > 0)
        buf[--pos] = mark.unicode();
    // A do/while, so a zero integer part still prints one digit.
    do {
        buf[--pos] = static_cast<char16_t>(u'0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (value < 0)
        buf[--pos] = u'-';
    return QString(reinterpret_cast<const QChar*>(buf + pos), 48 - pos);
}

} // namespace decimal_detail

using namespace decimal_detail;

// A scale above MaxScale rounds away the extra decimals. A negative scale multiplies up to a whole
// number: fromScaled(12, -2) is 1200 at scale 0.
Decimal Decimal::fromScaled(qint64 value, int scale) {
    if (scale < 0) {
        // A negative count of decimals (Firebird never sends one for NUMERIC) means a multiple of 10^-scale.
        Int128 v = value;
        for (int i = 0; i < -scale; ++i)
            v *= 10;
        return fromScaled(checked(v), 0);
    }
    if (scale > MaxScale)
        return fromScaled(roundDrop(value, scale - MaxScale), MaxScale);
    Decimal d;
    d.m_value = value;
    d.m_scale = scale;
    return d;
}

// Accepts an optional sign, digits and at most one mark. Anything else, text with no digit, or a
// magnitude past qint64's maximum gives nullopt. "-1,50" gives -150 at scale 2, ".5" gives 5 at
// scale 1, and "5." gives 5 at scale 0.
std::optional<Decimal> Decimal::parse(QStringView text) {
    text = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    Int128 value = 0;
    int scale = 0;
    int digits = 0;
    bool mark = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u',' || c == u'.') {
            if (mark)
                return std::nullopt;
            mark = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c.unicode() - u'0';
        ++digits;
        // Parsing never rounds: a nonzero digit past MaxScale decimals rejects the whole text.
        if (mark && scale == MaxScale) {
            if (digit != 0)
                return std::nullopt;
            continue; // zero decimals past MaxScale change nothing
        }
        value = value * 10 + digit;
        // The check runs after every digit, so Int128 cannot overflow however long the text is,
        // and the later negation stays within qint64.
        if (value > std::numeric_limits<qint64>::max())
            return std::nullopt;
        if (mark)
            ++scale;
    }
    if (digits == 0)
        return std::nullopt;
    return fromScaled(static_cast<qint64>(negative ? -value : value), scale);
}

std::optional<Decimal> Decimal::fromVariant(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    const int type = value.userType();
    if (type == qMetaTypeId<Decimal>())
        return value.value<Decimal>();
    if (type == qMetaTypeId<Money>())
        return value.value<Money>().toDecimal();
    switch (type) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar:
        return fromInt(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::UChar: {
        return fromInt(value.toLongLong());
    }
    case QMetaType::ULongLong: {
        // A value above qint64's maximum throws, whereas unreadable text gives nullopt.
        const qulonglong u = value.toULongLong();
        if (u > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            throw DecimalOverflow();
        return fromInt(static_cast<qint64>(u));
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        // 0.1 is read as the text "0.1", giving 1 at scale 1 instead of the double's long binary
        // expansion. A double beyond qint64's range gives nullopt through parse.
        const double d = value.toDouble();
        if (!std::isfinite(d))
            return std::nullopt;
        // The shortest text that reads back as the same double is the number the sender meant.
        return parse(QString::number(d, 'f', QLocale::FloatingPointShortest));
    }
    case QMetaType::QString:
        return parse(value.toString());
    case QMetaType::QByteArray:
        // Bytes are read as Latin-1; parse accepts only ASCII digits, signs and marks from them.
        return parse(QString::fromLatin1(value.toByteArray()));
    default:
        return std::nullopt;
    }
}

// Raising the scale multiplies and may throw. Lowering it rounds half away from zero: 1.25 (125 at
// scale 2) at scale 1 is 13.
qint64 Decimal::toScaled(int scale) const {
    if (scale == m_scale)
        return m_value;
    if (scale > m_scale)
        return checked(static_cast<Int128>(m_value) * pow10(scale - m_scale));
    return roundDrop(m_value, m_scale - scale);
}

// A negative count is treated as 0. A value that already has no more decimals than asked is
// returned as it is, keeping its scale.
Decimal Decimal::rounded(int digits) const {
    if (digits < 0)
        digits = 0;
    if (digits >= m_scale)
        return *this;
    return fromScaled(toScaled(digits), digits);
}

// Strips trailing zero decimals: 1.500 (1500 at scale 3) becomes 15 at scale 1.
Decimal Decimal::normalized() const {
    Decimal d = *this;
    while (d.m_scale > 0 && d.m_value % 10 == 0) {
        d.m_value /= 10;
        --d.m_scale;
    }
    return d;
}

// Truncates toward zero, as C++ division does: -1.75 gives -1, and fractionPart gives -0.75,
// keeping the sign.
qint64 Decimal::integerPart() const {
    return m_value / pow10(m_scale);
}

Decimal Decimal::fractionPart() const {
    return fromScaled(m_value % pow10(m_scale), m_scale);
}

Decimal Decimal::abs() const {
    return m_value < 0 ? -*this : *this;
}

QString Decimal::toString(QChar mark) const {
    return scaledToString(m_value, m_scale, mark);
}

// Rounds to maxDecimals, then drops trailing zeros: 2.500 with maxDecimals 2 prints "2.5" with
// mark '.'.
QString Decimal::toTrimmedString(int maxDecimals, QChar mark) const {
    return rounded(maxDecimals).normalized().toString(mark);
}

Decimal Decimal::operator-() const {
    // qint64's minimum has no positive counterpart, so negating it throws.
    if (m_value == std::numeric_limits<qint64>::min())
        throw DecimalOverflow();
    return fromScaled(-m_value, m_scale);
}

// Aligns both operands to the larger scale before adding: 1.5 + 0.25 becomes 150 + 25 at scale 2,
// which is 1.75. The sum is formed in Int128, so only the narrowing can overflow.
Decimal operator+(const Decimal& a, const Decimal& b) {
    const int s = std::max(a.m_scale, b.m_scale);
    const Int128 sum = static_cast<Int128>(a.m_value) * pow10(s - a.m_scale) +
                       static_cast<Int128>(b.m_value) * pow10(s - b.m_scale);
    return Decimal::fromScaled(checked(sum), s);
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    const int s = std::max(a.m_scale, b.m_scale);
    const Int128 diff = static_cast<Int128>(a.m_value) * pow10(s - a.m_scale) -
                        static_cast<Int128>(b.m_value) * pow10(s - b.m_scale);
    return Decimal::fromScaled(checked(diff), s);
}

// Scales add: 1.5 × 0.25 is 15 × 25 = 375 at scale 3, which is 0.375. Past MaxScale, the extra
// decimals are rounded away from the Int128 product before narrowing.
Decimal operator*(const Decimal& a, const Decimal& b) {
    const Int128 product = static_cast<Int128>(a.m_value) * b.m_value;
    const int s = a.m_scale + b.m_scale;
    if (s > Decimal::MaxScale)
        return Decimal::fromScaled(roundDrop(product, s - Decimal::MaxScale), Decimal::MaxScale);
    return Decimal::fromScaled(checked(product), s);
}

// Divides to exactly `scale` decimals, clamped to 0..MaxScale, rounding half away from zero. For 1
// / 3 at scale 2, e = 0 + 2 - 0 = 2, num is 100 and den is 3, so the result is 33 at scale 2,
// which is 0.33.
Decimal Decimal::divide(const Decimal& a, const Decimal& b, int scale) {
    if (b.m_value == 0)
        throw std::domain_error("Деление на ноль");
    scale = std::clamp(scale, 0, MaxScale);
    // result * 10^scale = a.value * 10^(b.scale + scale - a.scale) / b.value
    const int e = b.m_scale + scale - a.m_scale;
    Int128 num = a.m_value;
    Int128 den = b.m_value;
    // Below 2^122, one more multiplication by 10 still stays inside Int128.
    constexpr Int128 limit = static_cast<Int128>(1) << 122;
    for (int i = 0; i < e; ++i) {
        num *= 10;
        if (num > limit || num < -limit)
            throw DecimalOverflow();
    }
    for (int i = 0; i < -e; ++i) {
        den *= 10;
        if (den > limit || den < -limit)
            return fromScaled(0, scale); // |num| < 2^63 is far below half of den
    }
    return fromScaled(checked(divRound(num, den)), scale);
}

// Compares by value after aligning scales, so 1.50 and 1.5 compare equal.
int Decimal::compare(const Decimal& a, const Decimal& b) {
    const int s = std::max(a.m_scale, b.m_scale);
    const Int128 x = static_cast<Int128>(a.m_value) * pow10(s - a.m_scale);
    const Int128 y = static_cast<Int128>(b.m_value) * pow10(s - b.m_scale);
    return x < y ? -1 : (x > y ? 1 : 0);
}

} // namespace core
