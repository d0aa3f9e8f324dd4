/*
 * Keeps a date that is being typed as three digit strings (day, month, year) and two flags that
 * close the day and the month. The open section is the first one not closed, and keys, backspace,
 * the display text and the cursor all work from this state. type checks each key against what is
 * already there and returns a non-empty message when it refuses the key. date and problem read the
 * result, and start clears everything for a new date.
 */
#include "datetyping.h"

using namespace Qt::Literals::StringLiterals;

namespace core {

namespace {

bool isSeparator(QChar c) {
    return c == u'.' || c == u',' || c == u'/' || c == u'-' || c == u' ';
}

// The longest month with this number: February counts its 29 days of a leap year.
int longest(int month) {
    // The leap year 2000 makes February 29 days long, so only a day that no year could hold is
    // refused here; the year is checked when its fourth digit is typed.
    return QDate(2000, month, 1).daysInMonth();
}

QString padded(const QString& s, int width) {
    // Pads with blanks to the section width, so the text keeps the fixed positions 0, 3 and 6 that
    // cursor counts on.
    return s + QString(width - s.size(), u' ');
}

} // namespace

void DateTyping::start() {
    m_day.clear();
    m_month.clear();
    m_year.clear();
    m_dayClosed = m_monthClosed = false;
}

DateTyping::Section DateTyping::section() const {
    if (!m_dayClosed)
        return Day;
    return m_monthClosed ? Year : Month;
}

QString& DateTyping::current() {
    switch (section()) {
    case Day:
        return m_day;
    case Month:
        return m_month;
    case Year:
        break;
    }
    return m_year;
}

QString DateTyping::checkDayMonth(const QString& day, const QString& month) const {
    const int d = day.toInt(), m = month.toInt();
    if (m < 1 || m > 12)
        return u"Месяца %1 нет"_s.arg(month);
    if (d > longest(m))
        return u"Такой даты нет: %1.%2"_s.arg(day, month);
    return {};
}

QString DateTyping::type(QChar c) {
    const Section s = section();
    if (isSeparator(c)) {
        // A point closes a section of one digit; after a whole section it is the point already shown.
        if (s == Year || current().isEmpty())
            return {};
        if (s == Day) {
            // A one-digit day is padded: 7 and a point give 07. A lone 0 would give 00, which is
            // refused and cleared so the day can be typed again.
            m_day = m_day.rightJustified(2, u'0');
            if (m_day == u"00"_s) {
                m_day.clear();
                return u"Дня 0 нет"_s;
            }
            m_dayClosed = true;
        } else {
            // The month is padded and stored only after checkDayMonth accepts it. So day 31, month
            // 4 and a point is refused as 31.04, and the month stays 4.
            const QString month = m_month.rightJustified(2, u'0');
            if (const QString why = checkDayMonth(m_day, month); !why.isEmpty())
                return why;
            m_month = month;
            m_monthClosed = true;
        }
        return {};
    }
    if (!c.isDigit())
        return u"В дате только цифры и точки"_s;
    const int digit = c.digitValue();
    switch (s) {
    case Day:
        if (m_day.isEmpty()) {
            m_day = QString(c);
            if (digit > 3) { // no day begins with 4 or more: this is the whole day
                m_day = u"0"_s + c;
                m_dayClosed = true;
            }
            return {};
        }
        // A second digit closes the day: 3 then 5 is refused as day 35, and 0 then 0 as day 00.
        if (const QString day = m_day + c; day.toInt() < 1 || day.toInt() > 31)
            return u"Дня %1 нет"_s.arg(day);
        m_day += c;
        m_dayClosed = true;
        return {};
    case Month: {
        // No month begins with 2 or more: such a digit is the whole month.
        const QString month = m_month.isEmpty() && digit > 1 ? QString(u"0"_s + c) : QString(m_month + c);
        if (month.size() == 1) {
            m_month = month;
            return {};
        }
        if (const QString why = checkDayMonth(m_day, month); !why.isEmpty())
            return why;
        m_month = month;
        m_monthClosed = true;
        return {};
    }
    case Year: {
        // A fifth year digit is refused rather than replacing one.
        if (m_year.size() == 4)
            return u"Год уже набран: Backspace стирает"_s;
        const QString year = m_year + c;
        // The whole date is checked only at four digits, which is where 29 February of a common
        // year is caught; a two-digit year is checked in date().
        if (year.size() == 4) {
            const QDate d(year.toInt(), m_month.toInt(), m_day.toInt());
            if (!d.isValid())
                return u"Такой даты нет: %1.%2.%3"_s.arg(m_day, m_month, year);
        }
        m_year = year;
        return {};
    }
    }
    return {};
}

// Steps back through the sections in reverse. A closed month is reopened and loses its last digit
// with the same key, so 05 becomes 0; the day works the same way.
void DateTyping::backspace() {
    if (!m_year.isEmpty()) {
        m_year.chop(1);
    } else if (m_monthClosed) {
        m_monthClosed = false;
        m_month.chop(1);
    } else if (!m_month.isEmpty()) {
        m_month.chop(1);
    } else if (m_dayClosed) {
        m_dayClosed = false;
        m_day.chop(1);
    } else {
        m_day.chop(1);
    }
}

QString DateTyping::text() const {
    return padded(m_day, 2) + u'.' + padded(m_month, 2) + u'.' + padded(m_year, 4);
}

// The positions follow text(): the day starts at 0, the month at 3 after the point, the year at 6.
int DateTyping::cursor() const {
    switch (section()) {
    case Day:
        return int(m_day.size());
    case Month:
        return 3 + int(m_month.size());
    case Year:
        break;
    }
    return 6 + int(m_year.size());
}

std::optional<QDate> DateTyping::date() const {
    // A year of one or three digits is not a date yet.
    if (!m_dayClosed || !m_monthClosed || (m_year.size() != 2 && m_year.size() != 4))
        return std::nullopt;
    // Two digits mean 20xx: 07 gives 2007.
    const int year = m_year.size() == 2 ? 2000 + m_year.toInt() : m_year.toInt();
    const QDate d(year, m_month.toInt(), m_day.toInt());
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

QString DateTyping::problem() const {
    if (date())
        return {};
    if (!m_dayClosed || !m_monthClosed || (m_year.size() != 2 && m_year.size() != 4))
        return u"Дата набрана не полностью: день, месяц и год (две или четыре цифры)"_s;
    return u"Такой даты нет: %1.%2.20%3"_s.arg(m_day, m_month, m_year);
}

} // namespace core
