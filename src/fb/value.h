#pragma once
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <variant>

namespace fb {

// An exact number as the engine keeps NUMERIC and DECIMAL: value * 10^-scale.
struct Scaled {
    qint64 value = 0;
    int scale = 0; // digits after the decimal point
    bool operator==(const Scaled&) const = default;
};

// Rescales exactly; when digits are dropped the result is rounded half away from zero.
// Throws fb::Error when the result does not fit in 64 bits.
Scaled rescale(Scaled v, int scale);

// A value passed to or read from the engine. Never a double for money: amounts travel as Scaled.
class Value {
public:
    using Data = std::variant<std::monostate, qint64, Scaled, double, bool, QString, QDate, QTime, QDateTime, QByteArray>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : m_data(qint64(v)) {}
    Value(qint64 v) : m_data(v) {}
    Value(Scaled v) : m_data(v) {}
    Value(double v) : m_data(v) {}
    Value(bool v) : m_data(v) {}
    Value(const QString& v) : m_data(v) {}
    Value(const char16_t* v) : m_data(QString::fromUtf16(v)) {}
    Value(const QDate& v) : m_data(v.isValid() ? Data(v) : Data()) {}
    Value(const QTime& v) : m_data(v) {}
    Value(const QDateTime& v) : m_data(v) {}
    Value(const QByteArray& v) : m_data(v) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(m_data); }
    const Data& data() const { return m_data; }
    template <class T> bool is() const { return std::holds_alternative<T>(m_data); }
    template <class T> const T& get() const { return std::get<T>(m_data); }

    // Conversions used when reading: empty or zero for null and for another kind of value.
    QString toString() const;
    qint64 toInt() const;
    Scaled toScaled(int scale) const;
    QDate toDate() const;
    QDateTime toDateTime() const;

    bool operator==(const Value& o) const { return m_data == o.m_data; }

private:
    Data m_data;
};

} // namespace fb
