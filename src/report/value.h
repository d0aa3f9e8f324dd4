#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <stdexcept>

namespace report {

// An error of the report engine: a template that cannot be read, a name that does not resolve, a value
// that cannot be computed. The message is Russian and names the place (file, line, band, object).
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message);
    const QString& message() const { return message_; }

private:
    QString message_;
};

// A typed value of a report: what a data-set field, a report variable, a literal or a function gives.
// Amounts are exact: a scaled 64-bit integer (units / 10^scale), never a double.
class Value {
public:
    enum class Type { Null, Text, Integer, Decimal, Date, DateTime, Bool };

    Value() = default;
    static Value text(const QString& s);
    static Value integer(qint64 n);
    static Value decimal(qint64 units, int scale);
    static Value date(const QDate& d);
    static Value dateTime(const QDateTime& dt);
    static Value boolean(bool b);
    // "1234.50", "-3,2", "17": a decimal (or an integer without a fraction); nullopt when not a number.
    static std::optional<Value> parseNumber(QStringView s);

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isNumeric() const { return type_ == Type::Integer || type_ == Type::Decimal; }
    bool isText() const { return type_ == Type::Text; }

    const QString& textValue() const { return text_; }
    qint64 units() const { return units_; } // the integer, or the decimal's scaled units
    int scale() const { return scale_; }    // 0 for integers
    QDate dateValue() const;                // a date, or the date part of a date-time
    QDateTime dateTimeValue() const;
    bool boolValue() const { return units_ != 0; }

    // The plain text of the value: decimals with "," and their own scale, dates dd.MM.yyyy.
    QString toText() const;
    // Truth of a condition: false for null, zero, empty text and false.
    bool truthy() const;
    bool isZero() const;

    bool operator==(const Value& other) const;

private:
    Type type_ = Type::Null;
    QString text_;
    qint64 units_ = 0;
    int scale_ = 0;
    QDateTime dateTime_;
    QDate date_;
};

// Exact arithmetic and comparison of values; errors raise ReportError without a place.
namespace arith {
Value add(const Value& a, const Value& b); // numbers add, texts (or a text and anything) join
Value subtract(const Value& a, const Value& b);
Value multiply(const Value& a, const Value& b);
Value divide(const Value& a, const Value& b);
Value negate(const Value& a);
// -1, 0, 1. Null compares as an empty text or a zero, as the other side needs.
int compare(const Value& a, const Value& b);
// Rounds a number to `digits` decimals, halves away from zero.
Value round(const Value& a, int digits);
} // namespace arith

} // namespace report
