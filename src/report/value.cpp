/*
 * Implements report values and their arithmetic. Integers, decimals and booleans share units_, a
 * decimal meaning units_ / 10^scale_, so 12,34 is 1234 at scale 2. The arith functions turn
 * operands into numbers through asNumber, compute in 128-bit integers at a common scale, and
 * narrow back through numberResult and makeDecimal, which throw ReportError when a result cannot
 * fit in 64 bits. Two integers give an integer; any decimal operand gives a decimal.
 */
#include "value.h"

#include <QLocale>

using namespace Qt::Literals::StringLiterals;

namespace report {

ReportError::ReportError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

namespace {

// A 128-bit integer holds a product or scaled sum of two 64-bit values without wrapping before the
// range checks.
__extension__ typedef __int128 i128;

// The most decimals a value keeps; parseNumber rejects more, makeDecimal rounds down to it.
constexpr int kMaxScale = 12;

i128 pow10(int n) {
    i128 r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

// Divides with halves away from zero.
i128 divRound(i128 a, i128 b) {
    const bool neg = (a < 0) != (b < 0);
    i128 ua = a < 0 ? -a : a;
    i128 ub = b < 0 ? -b : b;
    // Sign and magnitude are handled apart, so rounding is symmetric: 7/2 gives 4 and -7/2 gives
    // -4.
    i128 q = ua / ub;
    if ((ua % ub) * 2 >= ub)
        ++q;
    return neg ? -q : q;
}

// Brings a wide result back to 64 bits, giving up decimals (rounded) before failing.
Value makeDecimal(i128 units, int scale) {
    // Scale drops to 12 first, then one digit at a time while the magnitude exceeds the qint64
    // maximum; a product of two scale-8 decimals, at scale 16, loses 4 rounded digits.
    while (scale > kMaxScale) {
        units = divRound(units, 10);
        --scale;
    }
    const i128 lim = std::numeric_limits<qint64>::max();
    while ((units > lim || units < -lim) && scale > 0) {
        units = divRound(units, 10);
        --scale;
    }
    if (units > lim || units < -lim)
        throw ReportError(u"переполнение при вычислении"_s);
    return Value::decimal(static_cast<qint64>(units), scale);
}

i128 scaled(const Value& v, int scale) {
    return static_cast<i128>(v.units()) * pow10(scale - v.scale());
}

// Null reads as 0, a boolean as 1 or 0, text as the number it spells after trimming; dates and
// other text throw, naming the operation.
Value asNumber(const Value& v, const char* op) {
    if (v.isNumeric())
        return v;
    if (v.isNull())
        return Value::integer(0);
    if (v.type() == Value::Type::Bool)
        return Value::integer(v.boolValue() ? 1 : 0);
    if (v.isText()) {
        if (auto n = Value::parseNumber(v.textValue().trimmed()))
            return *n;
    }
    throw ReportError(u"значение «%1» не число (операция %2)"_s.arg(v.toText(), QString::fromLatin1(op)));
}

Value numberResult(i128 units, int scale, bool bothIntegers) {
    // Two integer operands keep the full qint64 range and never turn decimal; an overflow throws
    // instead.
    if (bothIntegers) {
        if (units > std::numeric_limits<qint64>::max() || units < std::numeric_limits<qint64>::min())
            throw ReportError(u"переполнение при вычислении"_s);
        return Value::integer(static_cast<qint64>(units));
    }
    return makeDecimal(units, scale);
}

} // namespace

Value Value::text(const QString& s) {
    Value v;
    v.type_ = Type::Text;
    v.text_ = s;
    return v;
}

Value Value::integer(qint64 n) {
    Value v;
    v.type_ = Type::Integer;
    v.units_ = n;
    return v;
}

Value Value::decimal(qint64 units, int scale) {
    Value v;
    v.type_ = Type::Decimal;
    v.units_ = units;
    v.scale_ = scale;
    return v;
}

Value Value::date(const QDate& d) {
    if (!d.isValid())
        return {};
    Value v;
    v.type_ = Type::Date;
    v.date_ = d;
    return v;
}

Value Value::dateTime(const QDateTime& dt) {
    if (!dt.isValid())
        return {};
    Value v;
    v.type_ = Type::DateTime;
    v.dateTime_ = dt;
    return v;
}

Value Value::boolean(bool b) {
    Value v;
    v.type_ = Type::Bool;
    v.units_ = b ? 1 : 0;
    return v;
}

std::optional<Value> Value::parseNumber(QStringView s) {
    if (s.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    bool neg = false;
    if (s[0] == u'-' || s[0] == u'+') {
        neg = s[0] == u'-';
        ++i;
    }
    i128 units = 0;
    int scale = 0;
    bool point = false;
    bool digits = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        // Only ASCII digits count, so digits of other scripts make the text not a number.
        if (c.isDigit() && c.unicode() < 128) {
            units = units * 10 + (c.unicode() - u'0');
            digits = true;
            if (point)
                ++scale;
            // The check runs on the magnitude before the sign, so the qint64 minimum itself is
            // rejected, as is a 13th decimal.
            if (units > std::numeric_limits<qint64>::max() || scale > kMaxScale)
                return std::nullopt;
        } else if ((c == u'.' || c == u',') && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    // A lone sign or separator has no digits and is not a number.
    if (!digits)
        return std::nullopt;
    const qint64 n = static_cast<qint64>(neg ? -units : units);
    return point ? decimal(n, scale) : integer(n);
}

QDate Value::dateValue() const {
    return type_ == Type::DateTime ? dateTime_.date() : date_;
}

QDateTime Value::dateTimeValue() const {
    if (type_ == Type::Date)
        return QDateTime(date_, QTime(0, 0));
    return dateTime_;
}

QString Value::toText() const {
    switch (type_) {
    case Type::Null:
        return {};
    case Type::Text:
        return text_;
    case Type::Integer:
        return QString::number(units_);
    // -5 at scale 2: magnitude 5 splits into whole 0 and fraction 5, padded to two digits, giving
    // "-0,05"; the separator is always a comma.
    case Type::Decimal: {
        if (scale_ == 0)
            return QString::number(units_);
        const bool neg = units_ < 0;
        const i128 p = pow10(scale_);
        i128 u = units_;
        if (neg)
            u = -u;
        const qint64 whole = static_cast<qint64>(u / p);
        const qint64 frac = static_cast<qint64>(u % p);
        return (neg ? u"-"_s : QString()) + QString::number(whole) + u',' +
               QString::number(frac).rightJustified(scale_, u'0');
    }
    case Type::Date:
        return date_.toString(u"dd.MM.yyyy"_s);
    case Type::DateTime:
        return dateTime_.toString(u"dd.MM.yyyy hh:mm:ss"_s);
    case Type::Bool:
        return units_ ? u"Да"_s : u"Нет"_s;
    }
    return {};
}

bool Value::truthy() const {
    switch (type_) {
    case Type::Null:
        return false;
    case Type::Text:
        return !text_.isEmpty();
    case Type::Integer:
    case Type::Decimal:
    case Type::Bool:
        return units_ != 0;
    case Type::Date:
    case Type::DateTime:
        return true;
    }
    return false;
}

bool Value::isZero() const {
    return (isNumeric() && units_ == 0) || isNull();
}

bool Value::operator==(const Value& other) const {
    // Integer 2 equals decimal 2,00 since both are numeric, but text "2" never equals integer 2; a
    // comparison that throws counts as unequal.
    if (type_ != other.type_ && !(isNumeric() && other.isNumeric()))
        return false;
    try {
        return arith::compare(*this, other) == 0;
    } catch (const ReportError&) {
        return false;
    }
}

namespace arith {

Value add(const Value& a, const Value& b) {
    // Text on either side makes + concatenate, a null adding nothing; two nulls stay null, while
    // null plus a number gives that number.
    if (a.isText() || b.isText())
        return Value::text(a.toText() + b.toText());
    if (a.isNull() && b.isNull())
        return {};
    const Value x = asNumber(a, "+");
    const Value y = asNumber(b, "+");
    const int s = std::max(x.scale(), y.scale());
    return numberResult(scaled(x, s) + scaled(y, s), s,
                        x.type() == Value::Type::Integer && y.type() == Value::Type::Integer);
}

Value subtract(const Value& a, const Value& b) {
    const Value x = asNumber(a, "-");
    const Value y = asNumber(b, "-");
    const int s = std::max(x.scale(), y.scale());
    return numberResult(scaled(x, s) - scaled(y, s), s,
                        x.type() == Value::Type::Integer && y.type() == Value::Type::Integer);
}

Value multiply(const Value& a, const Value& b) {
    const Value x = asNumber(a, "*");
    const Value y = asNumber(b, "*");
    // Scales add: 1,5 times 2,25 is 15 times 225, that is 3375 at scale 3.
    const i128 u = static_cast<i128>(x.units()) * y.units();
    return numberResult(u, x.scale() + y.scale(),
                        x.type() == Value::Type::Integer && y.type() == Value::Type::Integer);
}

Value divide(const Value& a, const Value& b) {
    const Value x = asNumber(a, "/");
    const Value y = asNumber(b, "/");
    // A null divisor reads as 0 and throws here too.
    if (y.units() == 0)
        throw ReportError(u"деление на ноль"_s);
    const int minScale = std::max(x.scale(), y.scale());
    // The quotient is worked to at least 8 decimals, then trailing zeros are dropped down to the
    // operands' scale: 1/3 gives 0,33333333, 1/4 gives 0,25, 6/3 gives integer 2.
    const int s = std::max(minScale, 8);
    // x/y at scale s = ux * 10^(s - sx + sy) / uy
    i128 num = static_cast<i128>(x.units()) * pow10(s - x.scale() + y.scale());
    i128 q = divRound(num, y.units());
    int scale = s;
    while (scale > minScale && q % 10 == 0) {
        q /= 10;
        --scale;
    }
    // A quotient stripped to scale 0 is an integer only when both operands were.
    if (scale == 0)
        return numberResult(q, 0, x.type() == Value::Type::Integer && y.type() == Value::Type::Integer);
    return makeDecimal(q, scale);
}

Value negate(const Value& a) {
    if (a.isNull())
        return {};
    const Value x = asNumber(a, "-");
    if (x.type() == Value::Type::Integer)
        return Value::integer(-x.units());
    return Value::decimal(-x.units(), x.scale());
}

int compare(const Value& a, const Value& b) {
    using T = Value::Type;
    auto sign = [](auto d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); };
    // Null ties with null. Against a date, null sorts first; a date against a non-date compares as
    // text, as does any pair where one side is text.
    if (a.isNull() && b.isNull())
        return 0;
    const bool aDate = a.type() == T::Date || a.type() == T::DateTime;
    const bool bDate = b.type() == T::Date || b.type() == T::DateTime;
    if (aDate || bDate) {
        if (a.isNull())
            return -1;
        if (b.isNull())
            return 1;
        if (aDate && bDate) {
            const QDateTime x = a.dateTimeValue(), y = b.dateTimeValue();
            return x < y ? -1 : (y < x ? 1 : 0);
        }
        return sign(QString::compare(a.toText(), b.toText()));
    }
    if (a.isText() || b.isText())
        return sign(QString::compare(a.toText(), b.toText()));
    const Value x = asNumber(a, "сравнение");
    const Value y = asNumber(b, "сравнение");
    const int s = std::max(x.scale(), y.scale());
    const i128 d = scaled(x, s) - scaled(y, s);
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

Value round(const Value& a, int digits) {
    const Value x = asNumber(a, "округление");
    if (digits < 0)
        digits = 0;
    // A value already within the digits returns unchanged, so an integer stays an integer;
    // otherwise the result is a decimal: 1,235 to 2 digits is 1235/10 rounded, 1,24.
    if (x.scale() <= digits)
        return x;
    const i128 q = divRound(x.units(), pow10(x.scale() - digits));
    return makeDecimal(q, digits);
}

} // namespace arith
} // namespace report
