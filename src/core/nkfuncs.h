#pragma once

#include "core/decimal.h"
#include "core/money.h"

#include <QDate>
#include <QString>
#include <QVariant>

// Small conversions with the program's fixed formats, shared by every window and report. Values come as
// QVariant so that a database null can be passed straight from a field; texts are returned.
namespace core {

// Grammatical gender codes of the number-to-words functions.
inline constexpr int GenderNeuter = 0;
inline constexpr int GenderMasculine = 1;
inline constexpr int GenderFeminine = 2;

// A value's plain text: null gives an empty text, numbers use the decimal comma, dates "dd.mm.yyyy".
QString VarText(const QVariant& v);

QString TrimVar(const QVariant& v);
QString DupeVar(const QVariant& v, int n);
QString PadLeftVar(const QVariant& v, int width, QChar ch);
QString PadRightVar(const QVariant& v, int width, QChar ch);
// Rounded to `digits` decimals, halves away from zero; null (or a non-number) gives 0.
Decimal RoundVar(const QVariant& v, int digits);
// "0.###### ;-0.###### ; ": up to six decimals, a blank after the number, zero or null as one blank.
QString FloatText6(const QVariant& v);
// Amount with exactly `decimals` decimals and "-" as the decimal mark, then `suffix`; zero or null
// gives a single blank. MoneyText(1234.5, 2, " ") is "1234-50 ".
QString MoneyText(const QVariant& v, int decimals, QStringView suffix);
QString MoneyText(const Decimal& v, int decimals, QStringView suffix);
QString MoneyText(Money v, int decimals, QStringView suffix);

// Formats "dd.mm.yy", "dd.mm.yyyy" and "yyyymmdd"; any other format gives an empty text.
QString DateToText(const QVariant& v, QStringView format, bool showMask);
QString DateToText(const QDate& d, QStringView format, bool showMask);
// A document's date and number in one grid cell: "dd.mm.yy," and the number right-aligned to `width`.
QString DateAndNumberText(const QVariant& date, const QVariant& number, int width, QStringView format);
// "05 марта 2023 г."; null gives an empty text.
QString DateToWords(const QVariant& v);
QString DateToWords(const QDate& d);
// The printed form of a VAT-rate code: "20" → "20%", "20*" → "20/120", "*" → "без НДС"; likewise 22, 18, 10, 7
// and 5 (22/122, 7/107, 5/105).
QString NdsRateText(const QVariant& v);

// Report variables are expressions, so texts and dates are handed over in apostrophes.
QString QuotedVar(const QVariant& v);
QString QuotedDate(const QVariant& v, QStringView format, bool showMask);

// The word form for a count (11–19 take `many`, then the last digit decides).
QString PluralWord(qint64 n, const QString& one, const QString& few, const QString& many);
// Words for 1–999 in the given gender; 0 (or a value outside 1–999) gives an empty text.
QString HundredsToWords(int n, int gender);
// A count in words followed by the unit word in its form: 1001 рубль → "одна тысяча один рубль".
QString NumberToWords(qint64 value, int gender, const QString& one, const QString& few, const QString& many);

// Brings an XML file to one element per line: every tag and every text between tags on a line of its own.
// Bytes are kept as they are, so the file's encoding does not matter. False when a file cannot be read or
// written.
bool SplitXmlLines(const QString& source, const QString& target);

} // namespace core
