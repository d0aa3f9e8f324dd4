/*
 * Turns database values into the fixed texts of forms and reports, and spells counts in Russian
 * words. Values arrive as QVariant: dateOf and isNumber classify them, and VarText gives the base
 * text that the padding, quoting and trimming helpers build on. The three MoneyText overloads end
 * in one scaled-integer formatter. NumberToWords splits a value into groups of three digits,
 * spells each group with HundredsToWords and picks word forms with PluralWord.
 */
#include "core/nkfuncs.h"

#include "core/russianwords.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QSaveFile>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace core {

namespace {

// Only date and date-time variants give a date. Strings and other types give an invalid QDate,
// which the date formatters print as empty or as a mask.
QDate dateOf(const QVariant& v) {
    if (v.isNull())
        return {};
    switch (v.userType()) {
    case QMetaType::QDate:
        return v.toDate();
    case QMetaType::QDateTime:
        return v.toDateTime().date();
    default:
        return {};
    }
}

// Decimal, Money and the built-in integer and floating types count as numbers. A numeric string
// does not, so DateAndNumberText prints it through VarText unchanged.
bool isNumber(const QVariant& v) {
    const int t = v.userType();
    if (t == qMetaTypeId<Decimal>() || t == qMetaTypeId<Money>())
        return true;
    switch (t) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString padLeft(QString s, int width, QChar ch) {
    if (s.size() < width)
        s.prepend(QString(width - s.size(), ch));
    return s;
}

} // namespace

// Decimal and Money print with the comma directly. Doubles go through Decimal so that they get the
// comma too, and fall back to Qt's own text when that conversion yields nothing.
QString VarText(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return {};
    const int t = v.userType();
    if (t == qMetaTypeId<Decimal>())
        return v.value<Decimal>().toString(u',');
    if (t == qMetaTypeId<Money>())
        return v.value<Money>().toString(u',');
    switch (t) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const std::optional<Decimal> d = Decimal::fromVariant(v);
        return d ? d->toString(u',') : v.toString();
    }
    case QMetaType::QDate:
        return v.toDate().toString(u"dd.MM.yyyy"_s);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(u"dd.MM.yyyy hh:mm:ss"_s);
    default:
        return v.toString();
    }
}

QString TrimVar(const QVariant& v) {
    return VarText(v).trimmed();
}

QString DupeVar(const QVariant& v, int n) {
    return n > 0 ? VarText(v).repeated(n) : QString();
}

QString PadLeftVar(const QVariant& v, int width, QChar ch) {
    return padLeft(VarText(v), width, ch);
}

QString PadRightVar(const QVariant& v, int width, QChar ch) {
    QString s = VarText(v);
    if (s.size() < width)
        s.append(QString(width - s.size(), ch));
    return s;
}

Decimal RoundVar(const QVariant& v, int digits) {
    const std::optional<Decimal> d = Decimal::fromVariant(v);
    return d ? d->rounded(digits) : Decimal();
}

// Rounding to six places and then normalizing drops trailing zeros, so 2.5 gives "2,5 ". A value
// that rounds to zero, such as 0.0000004, gives the single blank just as zero does.
QString FloatText6(const QVariant& v) {
    const std::optional<Decimal> d = Decimal::fromVariant(v);
    if (!d)
        return u" "_s;
    const Decimal r = d->rounded(6).normalized();
    if (r.isZero())
        return u" "_s;
    return r.toString(u',') + u' ';
}

// The decimals are clamped to what Decimal holds, and the value becomes an integer at that scale,
// so the zero test sees the scaled value: 0.004 with 2 decimals scales to 0 and gives the blank.
QString MoneyText(const Decimal& v, int decimals, QStringView suffix) {
    decimals = std::clamp(decimals, 0, Decimal::MaxScale);
    const qint64 scaled = v.toScaled(decimals);
    if (scaled == 0)
        return u" "_s;
    return decimal_detail::scaledToString(scaled, decimals, u'-') + suffix;
}

// At Money's own scale the kopecks are written directly; any other scale converts to Decimal
// first.
QString MoneyText(Money v, int decimals, QStringView suffix) {
    if (decimals == Money::Scale) {
        if (v.isZero())
            return u" "_s;
        return decimal_detail::scaledToString(v.kopecks(), Money::Scale, u'-') + suffix;
    }
    return MoneyText(v.toDecimal(), decimals, suffix);
}

// A variant that is neither Money nor convertible to Decimal is formatted as zero and gives the
// blank.
QString MoneyText(const QVariant& v, int decimals, QStringView suffix) {
    if (v.userType() == qMetaTypeId<Money>())
        return MoneyText(v.value<Money>(), decimals, suffix);
    const std::optional<Decimal> d = Decimal::fromVariant(v);
    return MoneyText(d ? *d : Decimal(), decimals, suffix);
}

// When the date is invalid, the two dotted formats give a blank mask of the printed field if
// showMask is set. "yyyymmdd" never has a mask.
QString DateToText(const QDate& d, QStringView format, bool showMask) {
    if (format == u"dd.mm.yy") {
        if (d.isValid())
            return d.toString(u"dd.MM.yy"_s);
        return showMask ? u".   ."_s : QString();
    }
    if (format == u"dd.mm.yyyy") {
        if (d.isValid())
            return d.toString(u"dd.MM.yyyy"_s);
        return showMask ? u"    .   .    "_s : QString();
    }
    if (format == u"yyyymmdd")
        return d.isValid() ? d.toString(u"yyyyMMdd"_s) : QString();
    return {};
}

QString DateToText(const QVariant& v, QStringView format, bool showMask) {
    return DateToText(dateOf(v), format, showMask);
}

// A numeric number prints as its whole part, with zero printing nothing. The number is
// right-aligned before the date prefix is added, so with width 5 the date 05.03.23 and the number
// 42 give "05.03.23,   42". Without a valid date, a blank mask of the same pattern comes before
// the comma.
QString DateAndNumberText(const QVariant& date, const QVariant& number, int width, QStringView format) {
    QString num;
    if (!number.isNull() && number.isValid()) {
        if (isNumber(number)) {
            const std::optional<Decimal> d = Decimal::fromVariant(number);
            const qint64 whole = d ? d->toScaled(0) : 0;
            if (whole != 0)
                num = QString::number(whole);
        } else {
            num = VarText(number);
        }
    }
    num = padLeft(num, width, u' ');
    const QDate d = dateOf(date);
    if (format == u"dd.mm.yy")
        return (d.isValid() ? d.toString(u"dd.MM.yy"_s) + u',' : u"   .   .    ,"_s) + num;
    if (format == u"dd.mm.yyyy")
        return (d.isValid() ? d.toString(u"dd.MM.yyyy"_s) + u',' : u"    .   .       ,"_s) + num;
    return {};
}

QString DateToWords(const QDate& d) {
    if (!d.isValid())
        return {};
    return d.toString(u"dd"_s) + u' ' + words::kMonthsGenitive[d.month() - 1] + u' ' +
           QString::number(d.year()).rightJustified(4, u'0') + u" г.";
}

QString DateToWords(const QVariant& v) {
    return DateToWords(dateOf(v));
}

QString NdsRateText(const QVariant& v) {
    // Rate codes may come from a blank-padded CHAR column.
    const QString code = TrimVar(v);
    static const QStringList percents = {u"22"_s, u"20"_s, u"18"_s, u"10"_s, u"7"_s, u"5"_s, u"0"_s};
    if (percents.contains(code))
        return code + u'%';
    // A price that includes the tax: 22/122 and the like.
    if (code.size() > 1 && code.endsWith(u'*')) {
        const QString rate = code.chopped(1);
        // "0*" gives an empty text, as any unknown code does. For "20*" the denominator is 100 +
        // 20 = 120.
        if (rate != u"0"_s && percents.contains(rate))
            return rate + u'/' + QString::number(100 + rate.toInt());
    }
    if (code == u"*")
        return u"без НДС"_s;
    return {};
}

QString QuotedVar(const QVariant& v) {
    return u'\'' + VarText(v) + u'\'';
}

QString QuotedDate(const QVariant& v, QStringView format, bool showMask) {
    return u'\'' + DateToText(v, format, showMask) + u'\'';
}

// A negative count is folded to a non-negative value below 1000, which keeps the last two digits
// that decide the form: -21 gives 21 and so `one`. A tens digit of 1 selects `many` for 11–19,
// 111, 211 and so on.
QString PluralWord(qint64 n, const QString& one, const QString& few, const QString& many) {
    if (n < 0)
        n = -(n % 1000);
    if ((n % 100) / 10 == 1)
        return many;
    switch (n % 10) {
    case 1:
        return one;
    case 2:
    case 3:
    case 4:
        return few;
    default:
        return many;
    }
}

// Splits n into hundreds, tens and units. A tens digit of 1 takes the teens word; otherwise the
// unit word follows the tens word, with one and two inflected by gender. For 512: h=5, t=1, u=2,
// rest is kTeens[2], and kHundreds[5] is put in front.
QString HundredsToWords(int n, int gender) {
    if (n <= 0 || n > 999)
        return {};
    const int h = n / 100;
    const int t = n / 10 % 10;
    const int u = n % 10;
    QString rest;
    if (t == 1) {
        rest = words::kTeens[u].toString();
    } else {
        QStringView unit;
        if (u == 1)
            unit = gender == GenderNeuter ? u"одно" : (gender == GenderFeminine ? u"одна" : u"один");
        else if (u == 2)
            unit = gender == GenderFeminine ? u"две" : u"два";
        else
            unit = words::kUnits[u];
        if (t > 1)
            rest = unit.isEmpty() ? words::kTens[t].toString() : words::kTens[t] + u' ' + unit;
        else
            rest = unit.toString();
    }
    if (h == 0)
        return rest;
    return rest.isEmpty() ? words::kHundreds[h].toString() : words::kHundreds[h] + u' ' + rest;
}

// Takes the unit word's form from the last three digits, then walks the groups of three from the
// right and puts each group's words in front. Thousands take feminine numerals; millions and above
// take masculine ones. Zero groups are skipped, so 1000001 with рубль gives "один миллион один
// рубль ". A negative value gives only the unit word.
QString NumberToWords(qint64 value, int gender, const QString& one, const QString& few, const QString& many) {
    if (value == 0)
        return {};
    QString result = PluralWord(value % 1000, one, few, many);
    if (value < 0)
        return result;
    static const QString unknown = u"???"_s;
    static const QString scales[4][3] = {{u"тысяча"_s, u"тысячи"_s, u"тысяч"_s},
                                         {u"миллион"_s, u"миллиона"_s, u"миллионов"_s},
                                         {u"миллиард"_s, u"миллиарда"_s, u"миллиардов"_s},
                                         {u"триллион"_s, u"триллиона"_s, u"триллионов"_s}};
    int group = 1;
    for (qint64 rest = value; rest > 0; rest /= 1000, ++group) {
        const int g = static_cast<int>(rest % 1000);
        if (g == 0)
            continue;
        if (group == 1) {
            result.prepend(HundredsToWords(g, gender) + u' ');
        } else if (group == 2) {
            const auto& s = scales[0];
            result.prepend(HundredsToWords(g, GenderFeminine) + u' ' + PluralWord(g, s[0], s[1], s[2]) +
                           u' ');
        } else {
            // Groups from 10^15 up have no scale word and print `unknown`.
            QString word = unknown;
            if (group <= 5) {
                const auto& s = scales[group - 2];
                word = PluralWord(g, s[0], s[1], s[2]);
            }
            result.prepend(HundredsToWords(g, GenderMasculine) + u' ' + word + u' ');
        }
    }
    return result;
}

namespace {

QByteArray trimmedLeft(const QByteArray& s) {
    qsizetype i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n'))
        ++i;
    return s.mid(i);
}

} // namespace

// Joins each trimmed line to the unfinished remainder with a blank, then repeatedly cuts off the
// text before the next '<' and the tag up to its '>' as separate output lines. A tag split over
// lines waits in `rest` until its '>' arrives. QSaveFile replaces the target only on commit, so an
// early return leaves the target as it was.
bool SplitXmlLines(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    auto writeItem = [&out](const QByteArray& item) {
        out.write(item);
        out.write("\n", 1);
    };
    QByteArray rest;
    while (!in.atEnd()) {
        rest = trimmedLeft(rest + ' ' + in.readLine().trimmed());
        for (;;) {
            const qsizetype lt = rest.indexOf('<');
            if (lt < 0)
                break;
            const QByteArray text = rest.left(lt).trimmed();
            if (!text.isEmpty())
                writeItem(text);
            const qsizetype gt = rest.indexOf('>', lt);
            if (gt < 0) {
                rest = rest.mid(lt); // the tag goes on in the next line
                break;
            }
            writeItem(rest.mid(lt, gt - lt + 1));
            rest = trimmedLeft(rest.mid(gt + 1));
        }
    }
    // A read error is checked only after the loop; returning here discards the uncommitted output.
    if (in.error() != QFileDevice::NoError)
        return false;
    return out.commit();
}

} // namespace core
