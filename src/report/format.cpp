/*
 * Parses display-format strings such as "money:2", "number", "date:dd.MM.yyyy" or "text", and
 * renders values with them. Money and number output share joinNumber and differ only in the
 * decimal mark: '-' for money, ',' for number. applyFormat dispatches on the format kind and
 * handles hideZeros, null values and text that parses as a number.
 */
#include "format.h"

using namespace Qt::Literals::StringLiterals;

namespace report {

// Empty text or "text" gives the default format. The kind before the colon is case-insensitive,
// and any other kind, such as "percent", gives nullopt.
std::optional<DisplayFormat> DisplayFormat::parse(const QString& text) {
    DisplayFormat f;
    const QString t = text.trimmed();
    if (t.isEmpty() || t.compare(u"text"_s, Qt::CaseInsensitive) == 0)
        return f;
    const qsizetype colon = t.indexOf(u':');
    const QString kind = (colon < 0 ? t : t.left(colon)).trimmed().toLower();
    const QString arg = colon < 0 ? QString() : t.mid(colon + 1).trimmed();
    if (kind == u"money"_s || kind == u"number"_s) {
        f.kind = kind == u"money"_s ? Kind::Money : Kind::Number;
        if (!arg.isEmpty()) {
            bool ok = false;
            f.decimals = arg.toInt(&ok);
            // Decimals must be an integer from 0 to 9, so "number:x" and "money:12" are rejected.
            if (!ok || f.decimals < 0 || f.decimals > 9)
                return std::nullopt;
        }
        return f;
    }
    if (kind == u"date"_s) {
        f.kind = Kind::Date;
        // A date format without a pattern falls back to dd.MM.yyyy.
        f.pattern = arg.isEmpty() ? u"dd.MM.yyyy"_s : arg;
        return f;
    }
    return std::nullopt;
}

namespace {

// Rounded units and the sign, as text digits split at `decimals`.
std::pair<QString, QString> splitNumber(const Value& v, int decimals, bool* negative) {
    Value r = arith::round(v, decimals);
    qint64 u = r.units();
    int scale = r.scale();
    // Pads the units up to the requested scale. If rounding 12.5 to 2 decimals gives units 125 at
    // scale 1, u becomes 1250 at scale 2.
    while (scale < decimals) {
        u *= 10;
        ++scale;
    }
    *negative = u < 0;
    // Negating in unsigned arithmetic keeps the most negative qint64 representable.
    const quint64 a = u < 0 ? 0 - static_cast<quint64>(u) : static_cast<quint64>(u);
    // Padding to decimals+1 digits keeps a whole part. At 2 decimals, 5 becomes "005", which
    // splits into "0" and "05".
    QString digits = QString::number(a).rightJustified(decimals + 1, u'0');
    return {digits.left(digits.size() - decimals), digits.right(decimals)};
}

QString joinNumber(const Value& v, int decimals, QChar mark) {
    // A null value prints as zero, for example "0,00" with 2 decimals.
    if (v.isNull())
        return joinNumber(Value::integer(0), decimals, mark);
    bool neg = false;
    auto [whole, frac] = splitNumber(v, decimals, &neg);
    QString s = neg ? u"-"_s + whole : whole;
    if (decimals > 0)
        s += mark + frac;
    return s;
}

} // namespace

QString moneyText(const Value& v, int decimals) {
    // Uses '-' as the decimal mark: 12.5 with 2 decimals becomes "12-50".
    return joinNumber(v, decimals, u'-');
}

QString numberText(const Value& v, int decimals) {
    return joinNumber(v, decimals, u',');
}

QString applyFormat(const Value& v, const DisplayFormat& f) {
    // Zeros are tested before and after rounding. The exact check catches zero units, and the
    // later check catches values that round to zero, such as 0.004 at 2 decimals.
    if (f.hideZeros && v.isNumeric() && v.units() == 0)
        return {};
    switch (f.kind) {
    case DisplayFormat::Kind::None:
        return v.toText();
    case DisplayFormat::Kind::Money:
    case DisplayFormat::Kind::Number: {
        if (v.isNull())
            return f.hideZeros ? QString()
                               : (f.kind == DisplayFormat::Kind::Money ? moneyText(v, f.decimals)
                                                                       : numberText(v, f.decimals));
        Value n = v;
        // Text that parses as a number is formatted as one. Any other text is returned as written.
        if (v.isText()) {
            auto parsed = Value::parseNumber(v.textValue().trimmed());
            if (!parsed)
                return v.textValue();
            n = *parsed;
        }
        if (!n.isNumeric())
            return v.toText();
        if (f.hideZeros && arith::round(n, f.decimals).units() == 0)
            return {};
        return f.kind == DisplayFormat::Kind::Money ? moneyText(n, f.decimals) : numberText(n, f.decimals);
    }
    case DisplayFormat::Kind::Date:
        if (v.type() == Value::Type::Date)
            return v.dateValue().toString(f.pattern);
        if (v.type() == Value::Type::DateTime)
            return v.dateTimeValue().toString(f.pattern);
        return v.toText();
    }
    return v.toText();
}

} // namespace report
