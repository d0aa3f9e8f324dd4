#pragma once
#include <QDate>
#include <QString>

#include <optional>

namespace core {

// A date typed into a date field key by key: digits fill the day, the month and the year in turn, with or
// without the points between them; a point (or a comma, slash, dash or blank) closes a section of one digit;
// a first digit that cannot begin a two-digit day (4–9) or month (2–9) is the whole section. A key that can
// only lead to a date that does not exist (day 32, month 13, 31 April, 29 February of a common year) is
// refused where it is typed, with the reason. A year of two digits means 20xx.
class DateTyping {
public:
    // Starts a new date: every section empty.
    void start();
    bool empty() const { return m_day.isEmpty() && m_month.isEmpty() && m_year.isEmpty(); }

    // One typed character; the reason it is refused, empty when it is taken.
    QString type(QChar c);
    // Takes the last typed digit back.
    void backspace();

    // What the field shows: "dd.mm.yyyy" with blanks where nothing is typed yet, and where the next key goes.
    QString text() const;
    int cursor() const;

    // The date typed, once it has its day, month and a year of two or four digits and exists.
    std::optional<QDate> date() const;
    // Why what is typed is not a date yet (empty when it is one).
    QString problem() const;

private:
    enum Section { Day, Month, Year };
    Section section() const;
    QString& current();
    QString checkDayMonth(const QString& day, const QString& month) const;

    QString m_day, m_month, m_year;
    bool m_dayClosed = false, m_monthClosed = false;
};

} // namespace core
