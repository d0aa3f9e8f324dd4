/*
 * Writes a date and time by a settings-file format in one pass over the format. A quoted stretch
 * is copied without its quotes. A run of one letter, in any case, becomes one field whose width
 * depends on the run's length. Any other run is copied as it is.
 */
#include "nameformat.h"

using namespace Qt::Literals::StringLiterals;

namespace service {

QString FormatDateTime(const QString& format, const QDateTime& when) {
    const QDate d = when.date();
    const QTime t = when.time();
    // Pads with zeros to at least `width` and never cuts a wider value, so year 12345 with width 4
    // stays five digits.
    auto number = [](int value, int width) { return QString::number(value).rightJustified(width, u'0'); };
    QString out;
    // Set by an h-run and cleared by any other letter field; separators and quoted text leave it
    // untouched.
    bool afterHour = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == u'"' || c == u'\'') {
            // An unclosed quote takes the rest of the format. A closed one is skipped with i =
            // stop + 1.
            const qsizetype end = format.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? format.size() : end;
            out += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        const QChar lower = c.toLower();
        qsizetype run = 1;
        // Counts the run ignoring case: "yyyy" gives 4 and "Yy" gives 2.
        while (i + run < format.size() && format.at(i + run).toLower() == lower)
            ++run;
        bool hour = false;
        switch (lower.unicode()) {
        case u'y':
            // Three or more y give the full year and fewer give its last two digits, so 2024 with
            // "yy" gives 24.
            out += run >= 3 ? number(d.year(), 4) : number(d.year() % 100, 2);
            break;
        case u'm':
            if (afterHour)
                out += number(t.minute(), run >= 2 ? 2 : 1);
            else
                out += number(d.month(), run >= 2 ? 2 : 1);
            break;
        case u'd':
            out += number(d.day(), run >= 2 ? 2 : 1);
            break;
        case u'h':
            out += number(t.hour(), run >= 2 ? 2 : 1);
            hour = true;
            break;
        case u'n':
            out += number(t.minute(), run >= 2 ? 2 : 1);
            break;
        case u's':
            out += number(t.second(), run >= 2 ? 2 : 1);
            break;
        case u'z':
            out += number(t.msec(), run >= 3 ? 3 : 1);
            break;
        default:
            // A separator keeps what came before it: "hh:mm" is hours and minutes.
            out += format.mid(i, run);
            i += run;
            continue;
        }
        afterHour = hour;
        i += run;
    }
    return out;
}

} // namespace service
