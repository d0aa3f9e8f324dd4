/*
 * Reads a sales or purchase book from a workbook into lines of section 9 ("kr") or section 8
 * ("kp") of a declaration. ImportBook opens the workbook with read-ahead, clears the lines earlier
 * loaded from the same source, and hands each row to BookRows::take. take finds the row of column
 * numbers that matches one of BookLayouts and maps its columns to fields; after that, it turns
 * each following row into a BookLine or into a skipped-row issue. BookLineWriter inserts each line
 * within one write transaction, which is committed only once a layout was found. ImportReport
 * turns the result into text grouped by reason.
 */
#include "a19ndsh_import.h"
#include "decl_form.h"

#include "a19nds_calc.h"

#include "core/decimal.h"
#include "fb/connection.h"
#include "fb/statement.h"
#include "fb/transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QVarLengthArray>

#include <algorithm>
#include <array>

using namespace Qt::Literals::StringLiterals;
using core::Money;
using workbook::Cell;

namespace decl {

namespace {

// An empty setting gives the fallback; a longer setting counts only by its first character.
QString firstChar(const QString& field, QChar fallback) {
    return field.isEmpty() ? QString(fallback) : field.left(1);
}

// Line breaks and other blanks of a cell as single blanks, trimmed.
QString blanked(const QString& text) {
    return text.simplified();
}

// A hyphen, an en dash and an em dash all count as a dash.
bool isDash(QChar c) {
    return c == u'-' || c == u'\u2013' || c == u'\u2014';
}

// A cell that holds nothing but blanks and dashes (a dash stands for an empty cell in many books).
bool isBlank(const Cell* c) {
    // A missing cell and a cell of empty text both count as blank.
    if (!c)
        return true;
    for (QChar ch : c->text)
        if (!ch.isSpace() && !isDash(ch))
            return false;
    return true;
}

// A cell's text as a header label: "13а" and "13a", "14 А" and "14а" alike.
QString label(const Cell& c) {
    // Blanks are dropped and Latin a and b become Cyrillic а and б after lowering, so "14 А",
    // "14a" and "14а" all give "14а".
    QString s;
    for (QChar ch : c.text) {
        if (ch.isSpace())
            continue;
        ch = ch.toLower();
        if (ch == u'a')
            ch = u'а';
        else if (ch == u'b')
            ch = u'б';
        s += ch;
    }
    return s;
}

// The rates not listed here (0 % and exempt) give 0.
int percentOf(oglav::Rate r) {
    switch (r) {
    case oglav::R22:
        return 22;
    case oglav::R20:
        return 20;
    case oglav::R18:
        return 18;
    case oglav::R10:
        return 10;
    case oglav::R07:
        return 7;
    case oglav::R05:
        return 5;
    default:
        return 0;
    }
}

// The rate whose tax on `value` the tax is, within what the rounding of an invoice's lines can make of it.
std::optional<oglav::Rate> rateOfTax(Money value, Money tax, std::initializer_list<oglav::Rate> rates) {
    // Signs are dropped, so an annulment's negative amounts match like positive ones. The rate
    // with the least gap between the tax and value × percent / 100 wins, and on a tie the rate
    // listed earlier wins.
    value = value.abs();
    tax = tax.abs();
    std::optional<oglav::Rate> best;
    qint64 bestDiff = 0;
    for (oglav::Rate r : rates) {
        const qint64 diff = std::abs((tax - value.mulDiv(percentOf(r), 100)).kopecks());
        if (!best || diff < bestDiff) {
            best = r;
            bestDiff = diff;
        }
    }
    // The gap may be at most value/200 + 1 kopecks, which is half a percent of the value plus one
    // kopeck. For value 1000.00 and tax 200.03, 20 % misses by 3 kopecks against a limit of 501
    // and is chosen; an empty rate list gives nothing.
    if (best && bestDiff <= value.kopecks() / 200 + 1)
        return best;
    return std::nullopt;
}

// The general rate of an invoice's date.
oglav::Rate generalRate(const QDate& date) {
    // 2026 and later give 22 %, years before 2019 give 18 %, and 2019 to 2025 or an invalid date
    // give 20 %.
    if (date.isValid() && date.year() >= 2026)
        return oglav::R22;
    if (date.isValid() && date.year() < 2019)
        return oglav::R18;
    return oglav::R20;
}

// Operation codes "1; 2" or a number 1: two digits each, joined by ";".
QString operationCodes(const Cell* c) {
    // A blank or missing cell gives no codes.
    if (isBlank(c))
        return {};
    QStringList codes;
    // Codes may be separated by semicolons, commas or blanks. A single digit gets a leading zero
    // and other codes stay as typed, so "1, 2" gives "01;02" and a number cell 1 gives "01".
    static const QRegularExpression separators(u"[;,\\s]+"_s);
    for (const QString& code : c->text.split(separators, Qt::SkipEmptyParts))
        codes << (code.size() == 1 && code[0].isDigit() ? u'0' + code : code);
    return codes.join(u';');
}

// Rows listed as "5, 7–9".
QString rowRanges(QList<int> rows) {
    // Rows are sorted and duplicates removed, so {9, 5, 7, 8, 5} gives "5, 7–9".
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QStringList out;
    constexpr int kShown = 30;
    qsizetype i = 0;
    // At most 30 groups are shown, and the rows left over are counted after "и ещё". A run of two
    // rows is written as "5, 6" and a longer run with a dash.
    for (; i < rows.size() && out.size() < kShown;) {
        qsizetype j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        out << (j == i
                    ? QString::number(rows[i])
                    : QString::number(rows[i]) + (j == i + 1 ? u", "_s : u"–"_s) + QString::number(rows[j]));
        i = j + 1;
    }
    QString text = out.join(u", "_s);
    if (i < rows.size())
        text += u" и ещё "_s + QString::number(rows.size() - i);
    return text;
}

} // namespace

ImportOptions DefaultImportOptions(const QString& bufferDir) {
    ImportOptions o;
    // An empty buffer directory leaves the file name empty; otherwise the cleaned path ends with
    // "/".
    o.file = bufferDir.isEmpty() ? QString() : QDir::cleanPath(bufferDir) + u'/';
    return o;
}

QDate DateOfText(QStringView text, const ImportOptions& o) {
    // The text must split into exactly three parts at the separator, which defaults to '.'.
    const QChar sep = firstChar(o.dateSeparator, u'.')[0];
    const QList<QStringView> parts = text.trimmed().split(sep);
    if (parts.size() != 3)
        return {};
    // The order of day, month and year as the pattern has them.
    const QString pattern = o.dateFormat.toLower();
    // Each letter's position in the pattern orders the three parts. With the pattern "yyyy-mm-dd"
    // (positions y 0, m 5, d 8) the parts are read as year, month and day.
    std::array<std::pair<qsizetype, char>, 3> order = {
        {{pattern.indexOf(u'd'), 'd'}, {pattern.indexOf(u'm'), 'm'}, {pattern.indexOf(u'y'), 'y'}}};
    // A pattern that lacks d, m or y falls back to day, month, year.
    if (std::any_of(order.begin(), order.end(), [](const auto& p) { return p.first < 0; }))
        order = {{{0, 'd'}, {1, 'm'}, {2, 'y'}}};
    std::sort(order.begin(), order.end());
    int day = 0, month = 0, year = 0;
    // Each part must be ASCII digits only; day and month may have at most two of them, and the
    // year two or four. A two-digit year below 50 falls in the 2000s, so "19" gives 2019 and "98"
    // gives 1998.
    for (size_t i = 0; i < 3; ++i) {
        const QStringView p = parts[qsizetype(i)];
        if (p.isEmpty() || !std::all_of(p.begin(), p.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return {};
        const int n = p.toInt();
        switch (order[i].second) {
        case 'd':
            if (p.size() > 2)
                return {};
            day = n;
            break;
        case 'm':
            if (p.size() > 2)
                return {};
            month = n;
            break;
        default:
            if (p.size() == 2)
                year = n < 50 ? 2000 + n : 1900 + n;
            else if (p.size() == 4)
                year = n;
            else
                return {};
        }
    }
    // An impossible day or month, such as 30 February, gives an invalid QDate; the callers read
    // that as an unreadable date.
    return QDate(year, month, day);
}

NumberAndDate SplitNumberAndDate(const Cell& cell, const ImportOptions& o) {
    NumberAndDate out;
    // A date cell's text is read as yyyy-MM-dd; if that fails, the date is invalid and dateRead
    // stays false.
    if (cell.kind == Cell::Date) {
        out.date = QDate::fromString(cell.text, u"yyyy-MM-dd"_s);
        out.dateRead = out.date.isValid();
        return out;
    }
    // The delimiter defaults to a blank, and the text is split at both the delimiter and blanks.
    const QChar delimiter = firstChar(o.numberDelimiter, u' ')[0];
    // The tokens between delimiters and blanks, as views of the text: a book has a few of these cells a row.
    const QString text = blanked(cell.text);
    QVarLengthArray<QStringView, 8> tokens;
    qsizetype start = -1;
    // The loop runs one step past the end so that the last token is closed.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == delimiter || text[i] == u' ') {
            if (start >= 0)
                tokens.append(QStringView(text).sliced(start, i - start));
            start = -1;
        } else if (start < 0) {
            start = i;
        }
    }
    // An empty or all-blank cell gives no number and no date.
    if (tokens.isEmpty())
        return out;
    // "12.03.2019 г." keeps its date last.
    if (tokens.size() > 1 && (tokens.back().compare(u"г.", Qt::CaseInsensitive) == 0 ||
                              tokens.back().compare(u"г", Qt::CaseInsensitive) == 0))
        tokens.removeLast();
    // The last token is the date; whatever comes before it, joined by the delimiter, is the
    // number. With the default delimiter, "№ 15 от 12.03.19 г." gives the date 12 March 2019 and
    // the number "№ 15".
    out.date = DateOfText(tokens.back(), o);
    out.dateRead = out.date.isValid();
    tokens.removeLast();
    // "15 от 12.03.19": the number is 15; the word that joins it to its date is no part of it.
    if (!tokens.isEmpty() && tokens.back().compare(u"от", Qt::CaseInsensitive) == 0)
        tokens.removeLast();
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (i > 0)
            out.number += delimiter;
        out.number += tokens[i];
    }
    return out;
}

std::pair<QString, QString> SplitInnKpp(const Cell& cell) {
    // A number cell has lost the leading zero of a 10- or 12-digit INN, so a 9- or 11-digit
    // integer gets it back. Such a cell never holds a KPP.
    if (cell.kind == Cell::Number) {
        QString inn = cell.text;
        if ((inn.size() == 9 || inn.size() == 11) && !inn.contains(u'.'))
            inn.prepend(u'0');
        return {inn, QString()};
    }
    static const QRegularExpression separators(u"[/ ]+"_s);
    // Text splits at slashes and blanks: "1234567890/123456789" gives the INN and then the KPP. A
    // missing part comes back empty.
    const QStringList parts = blanked(cell.text).split(separators, Qt::SkipEmptyParts);
    return {parts.value(0), parts.value(1)};
}

std::optional<Amount> AmountOfCell(const Cell& cell, const ImportOptions& o) {
    Amount out;
    // A date in an amount column makes the cell unreadable.
    if (cell.kind == Cell::Date)
        return std::nullopt;
    if (cell.kind == Cell::Number) {
        // Enough decimals for kopecks: a spreadsheet's binary fraction never decides more than that.
        QString text = cell.text;
        // Only the first ten decimals of a number cell are kept. For example, "1234.5600000000001"
        // is read as "1234.5600000000".
        if (const qsizetype point = text.indexOf(u'.'); point >= 0)
            text.truncate(point + 11);
        const auto d = core::Decimal::parse(text);
        if (!d)
            return std::nullopt;
        try {
            out.value = Money::fromDecimal(*d);
        } catch (const core::DecimalOverflow&) {
            return std::nullopt;
        }
        return out;
    }
    // A trailing "част.оплата", in any case, is cut off and marks the amount as partial.
    QString text = cell.text.trimmed();
    static const QString partial = u"част.оплата"_s;
    if (text.endsWith(partial, Qt::CaseInsensitive)) {
        text.chop(partial.size());
        out.partial = true;
    }
    const QChar mark = firstChar(o.decimalSeparator, u',')[0];
    // Blanks are always removed, and the thousands separator (a blank by default) is removed too,
    // unless it equals the decimal mark; in that case the decimal mark wins.
    const QChar thousands = o.thousandsSeparator.isEmpty() ? QChar(u' ') : o.thousandsSeparator[0];
    QString s;
    for (QChar c : text)
        if (!c.isSpace() && (c != thousands || thousands == mark))
            s += c;
    // An empty cell or a cell of dashes is a valid amount of zero, not an unreadable one.
    if (std::all_of(s.begin(), s.end(), isDash))
        return out; // empty, or a dash: nothing
    qsizetype i = 0;
    // A leading minus counts only when something follows it.
    const bool negative = s.size() > 1 && s[0] == u'-';
    if (negative)
        ++i;
    QString number = negative ? u"-"_s : QString();
    bool digits = false, fraction = false, fractionDigits = false;
    // Only digits and one decimal mark after at least one digit are allowed. "1 234,50" gives
    // 1234.50, while ",5", "12," and "1.234,5" are refused with the default separators.
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c >= u'0' && c <= u'9') {
            number += c;
            (fraction ? fractionDigits : digits) = true;
        } else if (c == mark && digits && !fraction) {
            number += u'.';
            fraction = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digits || (fraction && !fractionDigits))
        return std::nullopt;
    const auto d = core::Decimal::parse(number);
    // More than 18 characters of number, counting the sign and the point, are refused.
    if (!d || number.size() > 18)
        return std::nullopt;
    out.value = Money::fromDecimal(*d);
    return out;
}

// A layout is recognized only by the exact sequence of its labels, so the count and order of a
// book's columns pick it, and the first match in the list wins. Its three trailing values give the
// rate of 14 and 17, the rate of 14а and 17а, and whether 14а and 17а may hold either 20 % or 18
// %.
const QList<BookLayout>& BookLayouts() {
    using namespace oglav;
    // One row a layout: the row of column numbers and where the rate columns go. Every sales book reads its
    // columns by number alike (2 the operation, 3 the invoice, 3а the customs declaration, 4–6 the revisions
    // and the correction invoice, 7 the buyer, 8 INN/KPP, 11 the payment, 13б the total, 15/18 10 %, 16 0 %,
    // 19 exempt), every purchase book (2, 3–6, 7 the payment, 8 the date taken on account, 9 the seller, 10
    // INN/KPP, 13 the customs declaration, 15 the total, 16 the tax).
    static const QList<BookLayout> layouts = {
        {u"kr"_s, u"книга продаж 2014–2017 годов"_s,
         u"1 2 3 4 5 6 7 8 9 10 11 12 13а 13б 14 15 16 17 18 19"_s, R18, RateCount, false},
        {u"kr"_s, u"книга продаж с графами 3а и 3б (2017–2018)"_s,
         u"1 2 3 3а 3б 4 5 6 7 8 9 10 11 12 13а 13б 14 15 16 17 18 19"_s, R18, RateCount, false},
        {u"kr"_s, u"книга продаж 2019–2021 годов (графы 14а и 17а)"_s,
         u"1 2 3 3а 3б 4 5 6 7 8 9 10 11 12 13а 13б 14 14а 15 16 17 17а 18 19"_s, R20, R18, false},
        {u"kr"_s, u"книга продаж 2021–2025 годов (графы 14а, 17а и 20–23)"_s,
         u"1 2 3 3а 3б 4 5 6 7 8 9 10 11 12 13а 13б 14 14а 15 16 17 17а 18 19 20 21 22 23"_s, R20, R18,
         false},
        {u"kr"_s, u"книга продаж 2026 года (графа 11а)"_s,
         u"1 2 3 3а 3б 4 5 6 7 8 9 10 11 11а 12 13а 13б 14 14а 15 16 17 17а 18 19 20 21 22 23"_s, R22, R20,
         true},
        {u"kp"_s, u"книга покупок 2014–2021 годов"_s, u"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16"_s},
        {u"kp"_s, u"книга покупок 2021–2025 годов (графы 17–19)"_s,
         u"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19"_s},
        {u"kp"_s, u"книга покупок 2026 года (графа 7а)"_s,
         u"1 2 3 4 5 6 7 7а 8 9 10 11 12 13 14 15 16 17 18 19"_s},
    };
    return layouts;
}

// `lengths` maps a column of the line table to its most characters. Of the section's kinds, the
// first is used for annulments and the second for ordinary lines.
BookRows::BookRows(const QString& section, const ImportOptions& o, QHash<QString, int> lengths)
    : m_section(section), m_options(o), m_lengths(std::move(lengths)), m_kinds(SectionKinds(section)) {}

// The returned pointer points into the static list of layouts, so it stays valid for the whole
// run.
const BookLayout* BookRows::headerOf(const workbook::Row& row) const {
    // Every row of a book starts with its number: only the one that starts with 1 can be the column numbers.
    if (row.cells.isEmpty() || QStringView(row.cells.first().text).trimmed() != u"1")
        return nullptr;
    for (const BookLayout& l : BookLayouts()) {
        const QStringList columns = l.columns();
        // Only a row with exactly as many cells as the layout has labels can match it.
        if (columns.size() != row.cells.size())
            continue;
        bool same = true;
        for (qsizetype i = 0; i < columns.size() && same; ++i)
            same = label(row.cells[i]) == columns[i];
        if (same)
            return &l;
    }
    return nullptr;
}

// Issues pending from the previous sheet are recorded before the switch, and the layout is
// forgotten, so each sheet needs its own row of column numbers.
void BookRows::startSheet(int sheet) {
    flushPending();
    m_sheet = sheet;
    m_layout = nullptr;
    m_columns.clear();
}

// The issue is only kept pending, so that a repeated header row can still relabel it. `numbered`
// tells whether the row's number cell holds a whole number: a number cell without a point, or text
// of digits only.
void BookRows::skip(const workbook::Row& row, const QString& reason, const QString& example) {
    bool numbered = false;
    for (const Column& c : m_columns)
        if (c.field == Field::Number)
            if (const Cell* cell = row.at(c.sheetColumn))
                numbered = cell->kind == Cell::Number
                               ? !cell->text.contains(u'.')
                               : QRegularExpression(u"^\\s*\\d+\\s*$"_s).match(cell->text).hasMatch();
    m_pending.append({{row.sheet, row.number, reason, example}, numbered});
}

void BookRows::flushPending() {
    for (const Pending& p : m_pending)
        m_skipped.append(p.issue);
    m_pending.clear();
}

// A column missing from `lengths` and a text that fits pass unchanged. Otherwise the text is cut
// with a warning; with a length of 10, a 14-character number keeps its first 10 characters.
QString BookRows::fit(const QString& text, const QString& column, const QString& what, int sheet, int row) {
    const int length = m_lengths.value(column, -1);
    if (length < 0 || text.size() <= length)
        return text;
    m_warnings.append({sheet, row, u"обрезано до "_s + QString::number(length) + u" знаков: "_s + what, {}});
    return text.left(length);
}

// A warning with sheet 0 and row 0 is reported without rows, because ImportReport lists only rows
// above zero.
void BookRows::warn(const QString& reason, const QString& example) {
    m_warnings.append({0, 0, reason, example});
}

std::optional<BookLine> BookRows::take(const workbook::Row& row, const QString& sheetName) {
    // A row from another sheet first closes the previous sheet.
    if (row.sheet != m_sheet)
        startSheet(row.sheet);
    // A header row is never a line, so every branch of this block returns nothing.
    if (const BookLayout* l = headerOf(row)) {
        // Only the first header of the other book is remembered, for the refusal message. Rows
        // after it are ignored until a header of this section appears.
        if (l->section != m_section) {
            if (!m_other)
                m_other = l;
            flushPending();
            m_layout = nullptr;
            m_columns.clear();
            return std::nullopt;
        }
        // On the same layout again, the pending rows without a whole number in column 1 are taken
        // as the page's headings. Numbered rows keep their own reason.
        if (m_layout == l) {
            // The column numbers again (a new page): the headings just above them are no lines either.
            for (Pending& p : m_pending) {
                if (!p.numbered) {
                    p.issue.reason = u"заголовок книги на новой странице"_s;
                    p.issue.example.clear();
                }
            }
            flushPending();
            m_skipped.append({row.sheet, row.number, u"заголовок книги на новой странице"_s, {}});
        } else {
            // On a new layout, the pending rows keep their reasons.
            flushPending();
        }
        m_layout = l;
        // The first header found is what the report names as the book's layout, sheet and row.
        if (!m_first) {
            m_first = l;
            m_firstRow = row.number;
            m_firstSheet = sheetName;
        }
        // Where each column stands in this sheet, and what it holds.
        const bool sales = l->section == u"kr"_s;
        // Columns absent from these maps, such as 9 and 10 of a sales book, get Field::None and
        // are never read as data.
        static const QHash<QString, Field> salesFields = {{u"1"_s, Field::Number},
                                                          {u"2"_s, Field::Opera},
                                                          {u"3"_s, Field::Invoice},
                                                          {u"3а"_s, Field::Customs},
                                                          {u"4"_s, Field::InvoiceRevision},
                                                          {u"5"_s, Field::Correction},
                                                          {u"6"_s, Field::CorrectionRevision},
                                                          {u"7"_s, Field::Name},
                                                          {u"8"_s, Field::InnKpp},
                                                          {u"11"_s, Field::Payment},
                                                          {u"13б"_s, Field::Total},
                                                          {u"14"_s, Field::Value},
                                                          {u"14а"_s, Field::Value},
                                                          {u"15"_s, Field::Value},
                                                          {u"16"_s, Field::Value},
                                                          {u"17"_s, Field::TaxAt},
                                                          {u"17а"_s, Field::TaxAt},
                                                          {u"18"_s, Field::TaxAt},
                                                          {u"19"_s, Field::Value}};
        static const QHash<QString, Field> purchaseFields = {
            {u"1"_s, Field::Number},     {u"2"_s, Field::Opera},
            {u"3"_s, Field::Invoice},    {u"4"_s, Field::InvoiceRevision},
            {u"5"_s, Field::Correction}, {u"6"_s, Field::CorrectionRevision},
            {u"7"_s, Field::Payment},    {u"8"_s, Field::Accepted},
            {u"9"_s, Field::Name},       {u"10"_s, Field::InnKpp},
            {u"13"_s, Field::Customs},   {u"15"_s, Field::Total},
            {u"16"_s, Field::Tax}};
        m_columns.clear();
        const QStringList labels = l->columns();
        // Here `i` indexes the header row's cells, which headerOf has checked to be as many as the
        // labels. Later rows are placed by the sheet columns recorded here, not by cell order.
        for (qsizetype i = 0; i < labels.size(); ++i) {
            Column c;
            c.label = labels[i];
            c.sheetColumn = row.cells[i].column;
            // Columns 14 and 17 take the layout's first rate, 14а and 17а its second rate and its
            // either-rate flag, 15 and 18 take 10 %, 16 takes 0 % and 19 takes exempt.
            c.field = (sales ? salesFields : purchaseFields).value(c.label, Field::None);
            if (c.label == u"14"_s || c.label == u"17"_s)
                c.rate = l->rate14;
            else if (c.label == u"14а"_s || c.label == u"17а"_s) {
                c.rate = l->rate14a;
                c.or18 = l->rate14aOr18;
            } else if (c.label == u"15"_s || c.label == u"18"_s)
                c.rate = oglav::R10;
            else if (c.label == u"16"_s)
                c.rate = oglav::R00;
            else if (c.label == u"19"_s)
                c.rate = oglav::RNE;
            m_columns.append(c);
        }
        return std::nullopt;
    }
    // Rows before the first header are dropped without an issue.
    if (!m_layout)
        return std::nullopt; // the title above the book, or a sheet without it
    std::optional<BookLine> l = line(row);
    // A line that is taken records the pending issues with their own reasons, so a later page
    // header cannot relabel them.
    if (l)
        flushPending();
    return l;
}

void BookRows::finish() {
    flushPending();
}

std::optional<BookLine> BookRows::line(const workbook::Row& row) {
    // Each cell of the row in its column of the book; a cell beside the book's columns makes it no line of
    // it.
    std::vector<const Cell*> cells(size_t(m_columns.size()), nullptr);
    // A cell whose sheet column has no header label skips the whole row, showing up to 40
    // characters of that cell.
    for (const Cell& cell : row.cells) {
        const auto at = std::find_if(m_columns.begin(), m_columns.end(),
                                     [&cell](const Column& c) { return c.sheetColumn == cell.column; });
        if (at == m_columns.end()) {
            skip(row, u"ячейка вне граф книги"_s, blanked(cell.text).left(40));
            return std::nullopt;
        }
        cells[size_t(at - m_columns.begin())] = &cell;
    }
    // A row whose first cell begins with "Всего" or "Итого", in any case, is a total and not a
    // line.
    const QString first = blanked(row.cells.first().text);
    if (first.startsWith(u"Всего"_s, Qt::CaseInsensitive) ||
        first.startsWith(u"Итого"_s, Qt::CaseInsensitive)) {
        skip(row, u"итоговая строка"_s);
        return std::nullopt;
    }
    auto cellOf = [&](Field f) -> const Cell* {
        for (qsizetype i = 0; i < m_columns.size(); ++i)
            if (m_columns[i].field == f)
                return cells[size_t(i)];
        return nullptr;
    };
    auto graph = [&](Field f) -> QString {
        for (const Column& c : m_columns)
            if (c.field == f)
                return u"графе "_s + c.label;
        return QString();
    };
    // The row needs at least one non-blank cell in a mapped column other than the row number; a
    // row holding only its number is skipped.
    bool data = false;
    for (qsizetype i = 0; i < m_columns.size() && !data; ++i)
        data = m_columns[i].field != Field::None && m_columns[i].field != Field::Number &&
               !isBlank(cells[size_t(i)]);
    if (!data) {
        skip(row, u"нет данных граф книги"_s);
        return std::nullopt;
    }
    // The invoice cell is required, so every line that passes has an invoice date.
    if (isBlank(cellOf(Field::Invoice))) {
        skip(row, u"нет номера и даты счета-фактуры в "_s + graph(Field::Invoice));
        return std::nullopt;
    }

    // Numbers and dates of the documents: a cell that holds something must hold its date.
    // The numbers and dates of the documents, by their field.
    std::array<NumberAndDate, size_t(Field::Accepted) + 1> documents;
    // The array is indexed by the field's value. A blank cell leaves an empty number and an
    // invalid date, but a cell that holds anything must yield a valid date, or the row is skipped.
    for (Field f : {Field::Invoice, Field::InvoiceRevision, Field::Correction, Field::CorrectionRevision,
                    Field::Payment, Field::Accepted}) {
        const Cell* c = cellOf(f);
        if (isBlank(c)) {
            documents[size_t(f)] = {};
            continue;
        }
        documents[size_t(f)] = SplitNumberAndDate(*c, m_options);
        if (!documents[size_t(f)].date.isValid()) {
            skip(row, u"нечитаемая дата в "_s + graph(f), blanked(c->text).left(40));
            return std::nullopt;
        }
    }
    // Amounts: each cell that holds something is an amount.
    const bool sales = m_section == u"kr"_s;
    oglav::Side side;
    Money total, tax, or18Value, or18Tax;
    bool partial = false, negative = false, positive = false;
    // The total, tax, value and tax-at-rate columns are summed by what they hold; any unreadable
    // amount skips the whole row.
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        const Column& col = m_columns[i];
        if (col.field != Field::Total && col.field != Field::Tax && col.field != Field::Value &&
            col.field != Field::TaxAt)
            continue;
        const Cell* c = cells[size_t(i)];
        if (isBlank(c))
            continue;
        const std::optional<Amount> a = AmountOfCell(*c, m_options);
        if (!a) {
            skip(row, u"нечитаемая сумма в графе "_s + col.label, blanked(c->text).left(40));
            return std::nullopt;
        }
        partial = partial || a->partial;
        // Zero counts as neither negative nor positive.
        negative = negative || a->value.isNegative();
        positive = positive || (!a->value.isNegative() && !a->value.isZero());
        if (col.field == Field::Total)
            total += a->value;
        else if (col.field == Field::Tax)
            tax += a->value;
        else if (col.or18)
            (col.field == Field::Value ? or18Value : or18Tax) += a->value;
        else if (col.field == Field::Value)
            side.sto[size_t(col.rate)] += a->value;
        else
            side.nal[size_t(col.rate)] += a->value;
    }

    // Nothing is written here; the line goes to the caller, who writes it.
    BookLine l;
    l.sheet = row.sheet;
    l.row = row.number;
    const QStringList& kinds = m_kinds;
    // A row of amounts below zero only is an annulment: the line holds what it annuls, counted negatively.
    const bool annulment = negative && !positive;
    // A row counts as an annulment only when some amount is below zero and none is above. For
    // example, -1000.00 and -200.00 give an annulment, but -1000.00 and 200.00 do not.
    l.oper = annulment ? kinds.value(0) : kinds.value(1);
    const bool correction =
        !isBlank(cellOf(Field::Correction)) || !isBlank(cellOf(Field::CorrectionRevision));
    // An empty number gives 0. A number that is not an integer, or lies outside 0 to 32767, also
    // gives 0 and adds a warning.
    auto revision = [&](const NumberAndDate& d, Field f) {
        if (d.number.isEmpty())
            return 0;
        bool ok = false;
        const int n = d.number.toInt(&ok);
        if (!ok || n < 0 || n > 32767) {
            m_warnings.append({row.sheet,
                               row.number,
                               u"номер исправления в "_s + graph(f) + u" не целое число: не перенесён"_s,
                               {}});
            return 0;
        }
        return n;
    };
    // A correction stores the corrected invoice in the _I columns and the correction invoice in
    // the _F columns, the arrangement ExportColumns swaps back.
    if (correction) {
        l.skorr = u"k"_s;
        l.dokI = fit(documents[size_t(Field::Invoice)].number, u"DOK_I"_s, u"номер счета-фактуры"_s,
                     row.sheet, row.number);
        l.datI = documents[size_t(Field::Invoice)].date;
        l.datII = documents[size_t(Field::InvoiceRevision)].date;
        l.dokII = revision(documents[size_t(Field::InvoiceRevision)], Field::InvoiceRevision);
        l.dokF = fit(documents[size_t(Field::Correction)].number, u"DOK_F"_s,
                     u"номер корректировочного счета-фактуры"_s, row.sheet, row.number);
        l.datF = documents[size_t(Field::Correction)].date;
        l.datFI = documents[size_t(Field::CorrectionRevision)].date;
        l.dokFI = revision(documents[size_t(Field::CorrectionRevision)], Field::CorrectionRevision);
    } else {
        l.dokF = fit(documents[size_t(Field::Invoice)].number, u"DOK_F"_s, u"номер счета-фактуры"_s,
                     row.sheet, row.number);
        l.datF = documents[size_t(Field::Invoice)].date;
        l.datFI = documents[size_t(Field::InvoiceRevision)].date;
        l.dokFI = revision(documents[size_t(Field::InvoiceRevision)], Field::InvoiceRevision);
    }
    l.dokO = fit(documents[size_t(Field::Payment)].number, u"DOK_O"_s, u"номер документа об оплате"_s,
                 row.sheet, row.number);
    l.datO = documents[size_t(Field::Payment)].date;
    l.datT = documents[size_t(Field::Accepted)].date;
    if (const Cell* c = cellOf(Field::Name); !isBlank(c))
        l.knam =
            fit(blanked(c->text), u"KNAM"_s,
                sales ? u"наименование покупателя"_s : u"наименование продавца"_s, row.sheet, row.number);
    if (const Cell* c = cellOf(Field::InnKpp); !isBlank(c)) {
        const auto [inn, kpp] = SplitInnKpp(*c);
        l.kinn = fit(inn, u"KINN"_s, u"ИНН"_s, row.sheet, row.number);
        l.kkpp = fit(kpp, u"KKPP"_s, u"КПП"_s, row.sheet, row.number);
    }
    // Only a 10-character INN marks an organization ("ul"); any other INN, including an empty one,
    // gives "ip".
    l.klic = l.kinn.size() == 10 ? u"ul"_s : u"ip"_s;
    l.opera =
        fit(operationCodes(cellOf(Field::Opera)), u"OPERA"_s, u"код вида операции"_s, row.sheet, row.number);
    if (const Cell* c = cellOf(Field::Customs); !isBlank(c))
        l.gtd = fit(blanked(c->text), u"GTD"_s, u"номер таможенной декларации"_s, row.sheet, row.number);
    // The partial-payment mark is set only in a purchase book.
    if (partial && !sales)
        l.metka = u"ч"_s;

    // In a sales book the line's total comes from column 13б, and its tax is the sum of the
    // tax-at-rate columns.
    if (sales) {
        side.sum = total;
        Money taxes;
        for (const Money& m : side.nal)
            taxes += m;
        // 14а and 17а of 2026 hold 20 % and 18 % alike: the tax tells which (an advance's from the total).
        if (!or18Value.isZero() || !or18Tax.isZero()) {
            // When 14а is empty (an advance), the base is the total minus the other taxes and this
            // tax. For a total of 1180.00 with 180.00 in 17а, the base is 1000.00, so 18 % matches
            // exactly and 20 % misses by 20.00. A zero tax, or no rate in reach, gives 20 %.
            const Money base = !or18Value.isZero() ? or18Value : total - taxes - or18Tax;
            const oglav::Rate r =
                or18Tax.isZero() ? oglav::R20
                                 : rateOfTax(base, or18Tax, {oglav::R20, oglav::R18}).value_or(oglav::R20);
            side.sto[size_t(r)] += or18Value;
            side.nal[size_t(r)] += or18Tax;
            taxes += or18Tax;
        }
        side.nal_total = taxes;
    } else {
        // A purchase book holds only a total and one tax, so the value is the total minus the tax.
        side.sum = total;
        side.nal_total = tax;
        // The purchase book has one amount of tax: its rate follows from the value it is the tax on.
        const Money value = total - tax;
        // A zero tax puts the whole total in the exempt column.
        if (tax.isZero()) {
            side.sto[oglav::RNE] = total;
        } else {
            // For example, a total of 1200.00 with tax 200.00 gives the value 1000.00 at 20 %.
            std::optional<oglav::Rate> r = rateOfTax(
                value, tax, {oglav::R22, oglav::R20, oglav::R18, oglav::R10, oglav::R07, oglav::R05});
            // With no rate in reach, the rate of the DAT_F date is used with a warning; for a
            // correction, that is the correction invoice's date.
            if (!r) {
                r = generalRate(l.datF);
                m_warnings.append({row.sheet,
                                   row.number,
                                   u"сумма НДС не соответствует одной ставке: отнесено к ставке "_s +
                                       QString::number(percentOf(*r)) + u" % по дате счета-фактуры"_s,
                                   {}});
            }
            side.sto[size_t(*r)] = value;
            side.nal[size_t(*r)] = tax;
        }
    }
    // The amounts are stored positive under the annulment kind; ExportColumns negates them again
    // for "ra" and "pa".
    if (annulment) {
        for (Money& m : side.sto)
            m = -m;
        for (Money& m : side.nal)
            m = -m;
        side.sum = -side.sum;
        side.nal_total = -side.nal_total;
    }
    l.side = side;
    return l;
}

namespace {

// SRC holds at most this many characters; ImportBook warns when the source is cut.
constexpr int kSourceLength = 30;

// A blank source falls back to the file's name without its directory.
QString fullSource(const ImportOptions& o) {
    const QString given = o.source.trimmed();
    return given.isEmpty() ? QFileInfo(o.file).fileName() : given;
}

} // namespace

QString ImportSource(const ImportOptions& o) {
    return fullSource(o).left(kSourceLength);
}

namespace {

// Reads from the Firebird system tables the character length of each text column of the form's
// line table. Names are trimmed because those tables pad them with blanks.
QHash<QString, int> lineLengths(fb::Transaction& tr, const FormDescription& form) {
    fb::Statement st(tr,
                     u"select trim(RF.RDB$FIELD_NAME), F.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS RF "
                     u"join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                     u"where RF.RDB$RELATION_NAME = :T and F.RDB$CHARACTER_LENGTH is not null"_s);
    st.set(u"T"_s, form.Table(u"H"_s));
    st.open();
    QHash<QString, int> out;
    while (st.fetch())
        out.insert(st.value(0).toString(), int(st.value(1).toInt()));
    return out;
}

// Writes the lines of an import: the book's columns, and the rest of each line empty.
class BookLineWriter {
public:
    BookLineWriter(fb::Transaction& tr, qint64 nmr, const QString& section, const QString& source)
        : m_insert(tr, DeclarationForm(tr, nmr)), m_side(section == u"kr"_s ? u'R' : u'P') {
        // These columns are set once here and never in write, so every line gets them.
        fb::Statement& st = m_insert.statement();
        for (const QString& c : {u"L_NDS"_s, u"NAGEN"_s, u"VIDAN"_s, u"LAND"_s, u"PRM"_s, u"DOPL"_s})
            st.set(c, QString());
        st.set(u"NMR"_s, nmr);
        st.set(u"SRC"_s, source);
        st.set(u"STS"_s, 0);
        st.set(u"DAT_G"_s, fb::Value());
        // The side that is not the book's is set empty once; write sets the book's side on every
        // line.
        m_insert.setSide(m_side == u'R' ? u'P' : u'R', oglav::Side());
        // The parameter indexes are looked up once, and their order must match the values in
        // write.
        for (const char16_t* c : {u"OPER",  u"SKORR",  u"DAT_F",  u"DOK_F", u"DAT_FI", u"DOK_FI", u"DAT_I",
                                  u"DOK_I", u"DAT_II", u"DOK_II", u"KLIC",  u"KINN",   u"KKPP",   u"KNAM",
                                  u"METKA", u"DAT_O",  u"DOK_O",  u"DAT_T", u"OPERA",  u"DAT_R",  u"GTD"})
            m_index.append(m_insert.index(QString::fromUtf16(c)));
    }
    void write(const BookLine& l) {
        // DAT_R takes the same date as DAT_F.
        const fb::Value values[] = {l.oper,  l.skorr, l.datF,  l.dokF, l.datFI, l.dokFI, l.datI,
                                    l.dokI,  l.datII, l.dokII, l.klic, l.kinn,  l.kkpp,  l.knam,
                                    l.metka, l.datO,  l.dokO,  l.datT, l.opera, l.datF,  l.gtd};
        fb::Statement& st = m_insert.statement();
        for (qsizetype i = 0; i < m_index.size(); ++i)
            st.set(m_index[i], values[i]);
        m_insert.setSide(m_side, l.side);
        m_insert.execute();
    }

private:
    LineInsert m_insert;
    QChar m_side;
    QList<int> m_index;
};

QString bookName(const QString& section) {
    return section == u"kr"_s ? u"книга продаж"_s : u"книга покупок"_s;
}

} // namespace

ImportResult ImportBook(fb::Connection& conn, qint64 nmr, const QString& section, const ImportOptions& o,
                        ExistingLines existing, const std::function<void(int)>& progress) {
    // Only sections 8 and 9 can be loaded from a file; any other section code is refused before
    // the file is opened.
    if (section != u"kr"_s && section != u"kp"_s)
        throw LoadRefused(u"Из файла загружаются только разделы 8 и 9"_s);
    std::unique_ptr<workbook::Reader> reader;
    // A file that cannot be opened becomes a LoadRefused with the reader's own message.
    try {
        // Read ahead: the workbook is parsed while the rows before are written.
        reader = workbook::ReadAhead(workbook::Open(o.file));
    } catch (const workbook::ReadError& e) {
        throw LoadRefused(e.message());
    }
    // Everything is written in this transaction, and it is committed only at the end; every
    // refusal below is thrown before the commit.
    fb::Transaction tr(conn, fb::Transaction::Write);
    WritableDeclaration(tr, nmr);
    BookRows rows(section, o, lineLengths(tr, DeclarationForm(tr, nmr)));
    ImportResult r;
    r.source = ImportSource(o);
    // A source cut to 30 characters gives a warning, with the full source as its example.
    if (r.source != fullSource(o))
        rows.warn(u"обрезано до "_s + QString::number(kSourceLength) + u" знаков: источник строк"_s,
                  fullSource(o));
    // Lines of this section that were loaded earlier from the same source are cleared as
    // `existing` directs, and their count is reported as replaced.
    r.replaced = ClearForSource(tr, nmr, section, r.source, existing);
    BookLineWriter writer(tr, nmr, section, r.source);
    workbook::Row row;
    try {
        while (reader->next(row)) {
            if (const std::optional<BookLine> l = rows.take(row, reader->sheetName(row.sheet))) {
                writer.write(*l);
                // Progress is reported after every 1000th line written, and only when a callback
                // was given.
                if (++r.lines % 1000 == 0 && progress)
                    progress(r.lines);
            }
        }
    } catch (const workbook::ReadError& e) {
        throw LoadRefused(e.message() + u": ничего не загружено"_s);
    }
    // Rows still pending after the last row are recorded as skipped.
    rows.finish();
    // Without a layout nothing is committed. The message names the other book if one was met, or
    // else says that no row of column numbers was found.
    if (!rows.layout()) {
        const QString wanted = bookName(section);
        if (rows.otherBook())
            throw LoadRefused(u"В файле "_s + bookName(rows.otherBook()->section) +
                              u", а загружается раздел "_s + SectionNumber(section) + u" (" + wanted +
                              u"): ничего не загружено"_s);
        throw LoadRefused(u"В файле не найдена строка номеров граф ("_s + wanted +
                          u"): ничего не загружено"_s);
    }
    tr.commit();
    r.layout = rows.layout()->name;
    r.sheet = rows.headerSheet();
    r.headerRow = rows.headerRow();
    r.skipped = rows.skipped();
    r.warnings = rows.warnings();
    // The sheet names are indexed by sheet number, which is how ImportReport looks them up.
    for (int i = 0; i < reader->sheetsMet(); ++i)
        r.sheets << reader->sheetName(i);
    return r;
}

QStringList ImportReport(const ImportResult& r) {
    // The first line always gives the count of loaded lines, and the count of replaced ones when
    // there were any.
    QStringList out;
    out << u"Загружено строк: "_s + QString::number(r.lines) +
               (r.replaced > 0 ? u", прежних удалено: "_s + QString::number(r.replaced) : QString());
    if (!r.layout.isEmpty())
        out << u"Найдена "_s + r.layout + u": лист «"_s + r.sheet + u"», номера граф в строке "_s +
                   QString::number(r.headerRow);
    // Issues of one reason together, in the order of their first row.
    const QStringList& sheets = r.sheets;
    // Issues are sorted by sheet and row, keeping their order on ties, then grouped by reason in
    // the order of each reason's first row. Each group shows the example of its first issue only.
    auto grouped = [&sheets](const QList<RowIssue>& issues) {
        QList<std::pair<QString, QList<const RowIssue*>>> groups;
        QList<const RowIssue*> sorted;
        for (const RowIssue& i : issues)
            sorted.append(&i);
        std::stable_sort(sorted.begin(), sorted.end(), [](const RowIssue* a, const RowIssue* b) {
            return std::pair(a->sheet, a->row) < std::pair(b->sheet, b->row);
        });
        for (const RowIssue* i : sorted) {
            auto g = std::find_if(groups.begin(), groups.end(),
                                  [i](const auto& p) { return p.first == i->reason; });
            if (g == groups.end())
                groups.append({i->reason, {i}});
            else
                g->second.append(i);
        }
        QStringList lines;
        for (const auto& [reason, list] : groups) {
            QString line = u"  "_s + reason;
            if (!list.first()->example.isEmpty())
                line += u" («"_s + list.first()->example + u"»)"_s;
            // Issues with row 0 or less add no rows. Sheet names are shown only when the rows of
            // one reason span more than one sheet.
            QMap<int, QList<int>> bySheet;
            for (const RowIssue* i : list)
                if (i->row > 0)
                    bySheet[i->sheet].append(i->row);
            if (!bySheet.isEmpty()) {
                QStringList parts;
                for (auto it = bySheet.begin(); it != bySheet.end(); ++it)
                    parts << (bySheet.size() > 1 ? u"лист «"_s + sheets.value(it.key()) + u"» "_s
                                                 : QString()) +
                                 rowRanges(it.value());
                int rows = 0;
                for (const auto& v : bySheet)
                    rows += int(v.size());
                // The word is "строка" for exactly one row and "строки" otherwise. For example,
                // rows 5, 7, 8 and 9 of one sheet give ": строки 5, 7–9".
                line += (rows == 1 ? u": строка "_s : u": строки "_s) + parts.join(u"; "_s);
            }
            lines << line;
        }
        return lines;
    };
    if (!r.skipped.isEmpty()) {
        out << u"Пропущено строк: "_s + QString::number(r.skipped.size());
        out << grouped(r.skipped);
    }
    if (!r.warnings.isEmpty()) {
        out << u"Предупреждения:"_s;
        out << grouped(r.warnings);
    }
    return out;
}

} // namespace decl
