// The rules of the import of books from spreadsheets, without a database: the cells of numbers and dates (the
// examples of "15 от 12.03.19"), two-digit years, INN/KPP, amounts by the window's separators, the layouts of
// the books and their rates, corrections in columns 5 and 6, annulments, the repeated heading of a new page,
// and every reason a row is skipped, as the summary tells them.
#include "declaration/a19ndsh_import.h"
#include "testenv.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using decl::BookLine;
using decl::BookRows;
using decl::ImportOptions;
using workbook::Cell;

namespace {

// Places every text in column 1, since these cells go straight to SplitNumberAndDate, SplitInnKpp
// and AmountOfCell rather than through a row, where position would count.
Cell text(const QString& t) {
    return Cell{1, Cell::Text, t};
}

// A row of texts from column 1 on; an empty text leaves its cell out.
workbook::Row row(int number, const QStringList& texts, int sheet = 0) {
    // The sheet defaults to 0, and each row keeps the number it is given, so the tests can leave
    // gaps in row numbers and still expect exactly those numbers back in skipped() and warnings().
    workbook::Row r;
    r.sheet = sheet;
    r.number = number;
    // The index advances past empty texts, so the column still follows position: {"", "x"} gives
    // one cell, "x" in column 2, and no empty-text cell at all.
    for (qsizetype i = 0; i < texts.size(); ++i)
        if (!texts[i].isEmpty())
            r.cells.append(Cell{int(i) + 1, Cell::Text, texts[i]});
    return r;
}

// Splits on single spaces only; two spaces in a row would produce an empty column name, so every
// layout string below uses single spaces.
QStringList header(const QString& numbers) {
    return numbers.split(u' ');
}

// Column-number rows the reader should recognise as book headers. They differ in length and order:
// 20 numbers here, 28 in kSales2021 (3а, 3б, 14а and 17а added), and 29 in kSales2026, which adds
// 11а after 11.
const QString kSales2014 = u"1 2 3 4 5 6 7 8 9 10 11 12 13а 13б 14 15 16 17 18 19"_s;
// In this layout the rate test expects 20 % in columns 14 and 17 and 18 % in 14а and 17а.
const QString kSales2021 =
    u"1 2 3 3а 3б 4 5 6 7 8 9 10 11 12 13а 13б 14 14а 15 16 17 17а 18 19 20 21 22 23"_s;
const QString kSales2026 =
    u"1 2 3 3а 3б 4 5 6 7 8 9 10 11 11а 12 13а 13б 14 14а 15 16 17 17а 18 19 20 21 22 23"_s;
// 16 numbers, sharing a prefix with the sales layouts. While section "kr" is open, the reader is
// expected to recognise this as the other book and take nothing from it.
const QString kPurchases2014 = u"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16"_s;

// A row of a book by its column numbers: {"3", "15 от 12.03.19"} …, every other column empty.
QStringList cells(const QString& layout, const QList<std::pair<QString, QString>>& values) {
    // Each key in values must be a column number of the layout, since indexOf gives -1 for any
    // other.
    const QStringList columns = header(layout);
    // Every column starts as an empty string, so row() leaves it out and only the given columns
    // become cells.
    QStringList out(columns.size());
    for (const auto& [column, value] : values)
        out[columns.indexOf(column)] = value;
    return out;
}

// Reads rows through a book reader; the lines it made.
struct Reading {
    // The lengths map goes to BookRows as is. In the skipped-rows test, {"KNAM", 10} cuts the
    // buyer's name to ten characters and records a warning.
    Reading(const QString& section, ImportOptions o = {}, QHash<QString, int> lengths = {})
        : reader(section, o, std::move(lengths)) {}
    // Every row is given the sheet name "Лист1", which the import report later repeats. Only rows
    // for which take returns a line are collected.
    QList<BookLine> feed(const QList<workbook::Row>& rows) {
        QList<BookLine> out;
        for (const workbook::Row& r : rows)
            if (auto l = reader.take(r, u"Лист1"_s))
                out << *l;
        // Called once, after the last row. The tests read skipped(), warnings() and layout() only
        // after feed has returned.
        reader.finish();
        return out;
    }
    // The skipped rows as "row: reason".
    QStringList skipped() const {
        QStringList out;
        for (const decl::RowIssue& i : reader.skipped())
            out << QString::number(i.row) + u": "_s + i.reason +
                       (i.example.isEmpty() ? QString() : u" «"_s + i.example + u'»');
        return out;
    }
    // Public so the tests can query layout(), otherBook(), warnings(), headerSheet() and
    // headerRow() after feeding.
    BookRows reader;
};

QString money(core::Money m) {
    // Always formats with a point, so the expected amounts below read "1234.50" whatever decimal
    // separator the import options used.
    return m.toString(u'.');
}

} // namespace

// Per these cases, two-digit years 00 to 49 land in the 2000s and 50 give 1950. An impossible day
// such as 32 still yields the number but leaves dateRead false. A text with no "от" is read as a
// date only, never as a number.
TEST(ImportCells, NumbersAndDatesOfTheDocumentCells) {
    struct Case {
        Cell cell;
        QString number;
        QDate date;
        bool read;
    };
    // Default options. The dotted day.month.year cases depend on them, and the later checks change
    // the pattern and separator on this same object.
    ImportOptions o;
    const Case cases[] = {
        // The examples: the number and its date; a date alone; a number alone is no date and gives no number.
        {text(u"15 от 12.03.19"_s), u"15"_s, {2019, 3, 12}, true},
        {text(u"12.03.19"_s), {}, {2019, 3, 12}, true},
        {text(u"15"_s), {}, {}, false},
        {text(u"15&#10;от 12.03.19"_s.replace(u"&#10;"_s, u"\n"_s)), u"15"_s, {2019, 3, 12}, true},
        {text(u"ПР 15 от 12.03.2019 г."_s), u"ПР 15"_s, {2019, 3, 12}, true},
        {text(u"15 от 32.03.19"_s), u"15"_s, {}, false},
        {text(u"15 от 12.03.49"_s), u"15"_s, {2049, 3, 12}, true},
        {text(u"15 от 12.03.50"_s), u"15"_s, {1950, 3, 12}, true},
        {text(u"15 от 12.03.00"_s), u"15"_s, {2000, 3, 12}, true},
        {text(u"15 от 12.03.1999"_s), u"15"_s, {1999, 3, 12}, true},
        {Cell{1, Cell::Date, u"2019-03-12"_s}, {}, {2019, 3, 12}, true},
        {Cell{1, Cell::Number, u"15"_s}, {}, {}, false},
    };
    for (const Case& c : cases) {
        // Names the cell text in any failure, because several cases share the same expected
        // values.
        SCOPED_TRACE(c.cell.text.toStdString());
        const decl::NumberAndDate d = decl::SplitNumberAndDate(c.cell, o);
        EXPECT_EQ(d.number, c.number);
        EXPECT_EQ(d.date, c.date);
        EXPECT_EQ(d.dateRead, c.read);
    }
    // The window's delimiter joins the number again; the pattern's order and separator read the date.
    o.numberDelimiter = u"/"_s;
    EXPECT_EQ(decl::SplitNumberAndDate(text(u"А/15/12.03.19"_s), o).number, u"А/15"_s);
    o.dateFormat = u"yyyy-mm-dd"_s;
    o.dateSeparator = u"-"_s;
    // With the pattern "yyyy-mm-dd" and separator "-", the date after "от" is read year first.
    EXPECT_EQ(decl::SplitNumberAndDate(text(u"15 от 2019-03-12"_s), o).date, QDate(2019, 3, 12));
    o.dateFormat = u"mm/dd/yy"_s;
    o.dateSeparator = u"/"_s;
    o.numberDelimiter.clear();
    // Under "mm/dd/yy", "03/12/19" is the 12th of March. The next check shows that a dotted text
    // is no longer read once the separator is "/".
    EXPECT_EQ(decl::DateOfText(u"03/12/19", o), QDate(2019, 3, 12));
    EXPECT_FALSE(decl::DateOfText(u"12.03.19", o).isValid());
}

TEST(ImportCells, InnKppAndAmounts) {
    // A slash splits INN from KPP, with spaces or a line break around it allowed. A twelve-digit
    // INN stands alone. A number cell has lost its leading zero, so nine digits become ten
    // ("105012345" gives "0105012345") and eleven become twelve.
    const std::pair<Cell, std::pair<QString, QString>> inns[] = {
        {text(u"7701000001/770101001"_s), {u"7701000001"_s, u"770101001"_s}},
        {text(u"7701000001 / 770101001"_s), {u"7701000001"_s, u"770101001"_s}},
        {text(u"7701000001/\n770101001"_s), {u"7701000001"_s, u"770101001"_s}},
        {text(u"770100000017"_s), {u"770100000017"_s, {}}},
        {Cell{1, Cell::Number, u"105012345"_s}, {u"0105012345"_s, {}}},
        {Cell{1, Cell::Number, u"10501234567"_s}, {u"010501234567"_s, {}}},
    };
    for (const auto& [cell, expected] : inns)
        EXPECT_EQ(decl::SplitInnKpp(cell), expected) << cell.text.toStdString();

    struct Case {
        Cell cell;
        QString decimal, thousands;
        std::optional<QString> value;
        // False by default, so only the amount with a trailing note sets it.
        bool partial = false;
    };
    // Notable cases: a leading minus before "3-20" is a sign, not the separator, giving -3.20. A
    // lone "-" reads as 0.00. A text with letters other than the partial-payment note is
    // unreadable. Number cells are rounded to kopecks, 1234.4999999999998 to 1234.50 and -0.005 to
    // -0.01. A date cell is never an amount.
    const Case amounts[] = {
        // The window's default "-": the program's own "1234-50"; a point is no decimal separator then.
        {text(u"1234-50"_s), u"-"_s, {}, u"1234.50"_s},
        {text(u"-3-20"_s), u"-"_s, {}, u"-3.20"_s},
        {text(u"1234.50"_s), u"-"_s, {}, std::nullopt},
        {text(u"1 234-50"_s), u"-"_s, {}, u"1234.50"_s},
        {text(u"1\u00A0234,50"_s), u","_s, {}, u"1234.50"_s},
        {text(u"1,234.50"_s), u"."_s, u","_s, u"1234.50"_s},
        {text(u"1.234,50"_s), u","_s, u"."_s, u"1234.50"_s},
        {text(u"1,234.50"_s), u","_s, {}, std::nullopt},
        {text(u"1234,50"_s), {}, {}, u"1234.50"_s},
        {text(u"80-00 част.оплата"_s), u"-"_s, {}, u"80.00"_s, true},
        {text(u"-"_s), u"-"_s, {}, u"0.00"_s},
        {text(u"12 руб."_s), u","_s, {}, std::nullopt},
        {Cell{1, Cell::Number, u"1234.4999999999998"_s}, u"-"_s, {}, u"1234.50"_s},
        {Cell{1, Cell::Number, u"-0.005"_s}, u"-"_s, {}, u"-0.01"_s},
        {Cell{1, Cell::Date, u"2019-03-12"_s}, u"-"_s, {}, std::nullopt},
    };
    for (const Case& c : amounts) {
        SCOPED_TRACE(c.cell.text.toStdString() + " with " + c.decimal.toStdString());
        // Fresh options for each case, so one case's separators never carry into the next.
        ImportOptions o;
        o.decimalSeparator = c.decimal;
        o.thousandsSeparator = c.thousands;
        const std::optional<decl::Amount> a = decl::AmountOfCell(c.cell, o);
        // ASSERT_EQ ends the whole test on a mismatch, so *c.value is only read when both sides
        // hold a value; any later cases go unchecked.
        ASSERT_EQ(a.has_value(), c.value.has_value());
        if (a) {
            EXPECT_EQ(money(a->value), *c.value);
            EXPECT_EQ(a->partial, c.partial);
        }
    }
}

TEST(ImportBooks, TheSalesBookOfThePartItsColumnsAndItsCorrections) {
    // Section "kr" is the sales book. The title in row 1 and the headings in row 3 come before the
    // column numbers in row 4 and are expected to be silently passed over.
    Reading run(u"kr"_s);
    const QList<BookLine> lines = run.feed({
        row(1, {u"КНИГА ПРОДАЖ"_s}),
        row(3, {u"№ п/п"_s, u"Код вида операции"_s, u"Номер и дата счета-фактуры продавца"_s}),
        row(4, header(kSales2014)),
        row(5, cells(kSales2014, {{u"1"_s, u"1"_s},
                                  {u"2"_s, u"01"_s},
                                  {u"3"_s, u"15 от 12.03.19"_s},
                                  {u"7"_s, u"ООО \"Ромашка\""_s},
                                  {u"8"_s, u"7701000001/770101001"_s},
                                  {u"11"_s, u"ПП-5 от 15.03.19"_s},
                                  {u"13б"_s, u"1290-00"_s},
                                  {u"14"_s, u"1000-00"_s},
                                  {u"15"_s, u"100-00"_s},
                                  {u"17"_s, u"180-00"_s},
                                  {u"18"_s, u"10-00"_s}})),
        // A correction invoice (cells 5 and 6) of an invoice with a correction (cell 4).
        row(6, cells(kSales2014, {{u"1"_s, u"2"_s},
                                  {u"2"_s, u"18"_s},
                                  {u"3"_s, u"С-1 от 05.07.18"_s},
                                  {u"4"_s, u"1 от 06.07.18"_s},
                                  {u"5"_s, u"К-4 от 10.08.18"_s},
                                  {u"6"_s, u"2 от 11.08.18"_s},
                                  {u"7"_s, u"ИП Бетов"_s},
                                  {u"8"_s, u"770100000017"_s},
                                  {u"13б"_s, u"118-00"_s},
                                  {u"14"_s, u"100-00"_s},
                                  {u"17"_s, u"18-00"_s}})),
        // A correction without a correction invoice's number: only its date in cell 5.
        row(7, cells(kSales2014, {{u"1"_s, u"3"_s},
                                  {u"3"_s, u"С-2 от 05.07.18"_s},
                                  {u"5"_s, u"10.08.18"_s},
                                  {u"13б"_s, u"50-00"_s},
                                  {u"19"_s, u"50-00"_s}})),
    });
    ASSERT_EQ(lines.size(), 3);
    const BookLine& a = lines[0];
    // The first line is an ordinary sale with no correction mark. A ten-digit INN with a KPP is
    // expected to give klic "ul".
    EXPECT_EQ(a.oper, u"rb"_s);
    EXPECT_EQ(a.skorr, QString());
    EXPECT_EQ(a.opera, u"01"_s);
    EXPECT_EQ(a.dokF, u"15"_s);
    EXPECT_EQ(a.datF, QDate(2019, 3, 12));
    EXPECT_EQ(a.knam, u"ООО \"Ромашка\""_s);
    // Joined with "|" so that a single comparison reports all three fields together.
    EXPECT_EQ(a.kinn + u'|' + a.kkpp + u'|' + a.klic, u"7701000001|770101001|ul"_s);
    EXPECT_EQ(a.dokO + u'|' + a.datO.toString(u"dd.MM.yyyy"_s), u"ПП-5|15.03.2019"_s);
    // The book of 2014 names 18 % in columns 14 and 17.
    EXPECT_EQ(money(a.side.sto[oglav::R18]) + u'|' + money(a.side.nal[oglav::R18]), u"1000.00|180.00"_s);
    // In the 2014 layout, 10 % sits in columns 15 and 18. The total 1290 is the 13б cell, and the
    // tax total 190 is 180 + 10.
    EXPECT_EQ(money(a.side.sto[oglav::R10]) + u'|' + money(a.side.nal[oglav::R10]), u"100.00|10.00"_s);
    EXPECT_EQ(money(a.side.sum) + u'|' + money(a.side.nal_total), u"1290.00|190.00"_s);
    EXPECT_TRUE(a.side.sto[oglav::R20].isZero());

    // A correction line has skorr "k". Cell 3 goes to dokI/datI, cell 4 to dokII/datII, cell 5 to
    // dokF/datF and cell 6 to dokFI/datFI. dokII and dokFI are numbers, hence QString::number. A
    // twelve-digit INN without KPP gives klic "ip".
    const BookLine& k = lines[1];
    EXPECT_EQ(k.skorr, u"k"_s);
    EXPECT_EQ(k.dokI + u'|' + k.datI.toString(u"dd.MM.yy"_s) + u'|' + QString::number(k.dokII) + u'|' +
                  k.datII.toString(u"dd.MM.yy"_s),
              u"С-1|05.07.18|1|06.07.18"_s);
    EXPECT_EQ(k.dokF + u'|' + k.datF.toString(u"dd.MM.yy"_s) + u'|' + QString::number(k.dokFI) + u'|' +
                  k.datFI.toString(u"dd.MM.yy"_s),
              u"К-4|10.08.18|2|11.08.18"_s);
    EXPECT_EQ(k.klic, u"ip"_s);
    // A cell 5 holding only a date still marks a correction: dokF stays empty and datF is
    // 10.08.2018. Column 19 of this layout goes to the RNE amounts.
    EXPECT_EQ(lines[2].skorr, u"k"_s);
    EXPECT_EQ(lines[2].dokF, QString());
    EXPECT_EQ(lines[2].datF, QDate(2018, 8, 10));
    EXPECT_EQ(money(lines[2].side.sto[oglav::RNE]), u"50.00"_s);
    // The title and headings above the column numbers are the book's, not lines to report.
    EXPECT_TRUE(run.skipped().isEmpty()) << run.skipped().join(u'\n').toStdString();
    // The layout is chosen from the column-number row, and its name is the one the import report
    // prints.
    EXPECT_EQ(run.reader.layout()->name, u"книга продаж 2014–2017 годов"_s);
}

TEST(ImportBooks, ThePurchaseBookTakesTheRateItsTaxIsOf) {
    Reading run(u"kp"_s);
    // Each purchase n is placed in row n + 1, below the header in row 1, so purchase 5 is reported
    // as row 6.
    auto purchase = [](int n, const QString& sum, const QString& tax, const QString& date = u"03.07.24"_s) {
        return row(n + 1, cells(kPurchases2014, {{u"1"_s, QString::number(n)},
                                                 {u"2"_s, u"01"_s},
                                                 {u"3"_s, u"П-"_s + QString::number(n) + u" от "_s + date},
                                                 {u"7"_s, u"ПП-9 от 03.07.24"_s},
                                                 {u"8"_s, u"04.07.24"_s},
                                                 {u"9"_s, u"ООО «Альфа»"_s},
                                                 {u"10"_s, u"7701000001/770101001"_s},
                                                 {u"13"_s, u"10702010/030724/0000001"_s},
                                                 {u"15"_s, sum},
                                                 {u"16"_s, tax}}));
    };
    // The rate comes from the tax against the total: 400 of 2400 is 20/120, 18 of 118 is 18 %, and
    // 10 of 110 is 10 %. A line without tax goes to RNE. 210 of 1310 fits no single rate.
    const QList<BookLine> lines =
        run.feed({row(1, header(kPurchases2014)), purchase(1, u"2400-00"_s, u"400-00"_s),
                  purchase(2, u"118-00"_s, u"18-00"_s), purchase(3, u"110-00"_s, u"10-00"_s),
                  purchase(4, u"50-00"_s, QString()),
                  // 1000 at 20 % and 100 at 10 %: no one rate.
                  purchase(5, u"1310-00"_s, u"210-00"_s),
                  purchase(6, u"80-00 част.оплата"_s, u"13-33 част.оплата"_s)});
    ASSERT_EQ(lines.size(), 6);
    const BookLine& a = lines[0];
    EXPECT_EQ(a.oper, u"pb"_s);
    EXPECT_EQ(a.dokO + u'|' + a.datO.toString(u"dd.MM.yy"_s) + u'|' + a.datT.toString(u"dd.MM.yy"_s),
              u"ПП-9|03.07.24|04.07.24"_s);
    EXPECT_EQ(a.knam + u'|' + a.kinn + u'|' + a.kkpp + u'|' + a.gtd,
              u"ООО «Альфа»|7701000001|770101001|10702010/030724/0000001"_s);
    // The base is the total less the tax: 2400 - 400 = 2000.
    EXPECT_EQ(money(a.side.sto[oglav::R20]) + u'|' + money(a.side.nal[oglav::R20]) + u'|' +
                  money(a.side.sum) + u'|' + money(a.side.nal_total),
              u"2000.00|400.00|2400.00|400.00"_s);
    EXPECT_EQ(money(lines[1].side.sto[oglav::R18]) + u'|' + money(lines[1].side.nal[oglav::R18]),
              u"100.00|18.00"_s);
    EXPECT_EQ(money(lines[2].side.nal[oglav::R10]), u"10.00"_s);
    EXPECT_EQ(money(lines[3].side.sto[oglav::RNE]), u"50.00"_s);
    // The mixed line goes whole to 20 % by its invoice date: base 1310 - 210 = 1100, tax 210.
    EXPECT_EQ(money(lines[4].side.sto[oglav::R20]) + u'|' + money(lines[4].side.nal[oglav::R20]),
              u"1100.00|210.00"_s);
    // Exactly one warning, so the lines whose tax fits a rate raise none.
    ASSERT_EQ(run.reader.warnings().size(), 1);
    EXPECT_EQ(run.reader.warnings()[0].row, 6);
    EXPECT_EQ(run.reader.warnings()[0].reason,
              u"сумма НДС не соответствует одной ставке: отнесено к ставке 20 % по дате счета-фактуры"_s);
    // The program's own purchase book marks a partial payment after its amounts.
    EXPECT_EQ(lines[5].metka, u"ч"_s);
    EXPECT_EQ(money(lines[5].side.nal[oglav::R20]), u"13.33"_s);
    EXPECT_EQ(lines[0].metka, QString());
}

TEST(ImportBooks, EachLayoutPutsItsRatesInTheColumnsItNames) {
    // 2021–2025: 20 % in 14/17 and 18 % in 14а/17а.
    Reading y2021(u"kr"_s);
    // Total 238 = 100 + 100 + 20 + 18. Column 3а is read into gtd.
    QList<BookLine> lines = y2021.feed(
        {row(1, header(kSales2021)), row(2, cells(kSales2021, {{u"3"_s, u"1 от 01.02.21"_s},
                                                               {u"3а"_s, u"10702010/010221/0000001"_s},
                                                               {u"13б"_s, u"238-00"_s},
                                                               {u"14"_s, u"100-00"_s},
                                                               {u"14а"_s, u"100-00"_s},
                                                               {u"17"_s, u"20-00"_s},
                                                               {u"17а"_s, u"18-00"_s}}))});
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(money(lines[0].side.nal[oglav::R20]) + u'|' + money(lines[0].side.nal[oglav::R18]),
              u"20.00|18.00"_s);
    EXPECT_EQ(lines[0].gtd, u"10702010/010221/0000001"_s);

    // 2026: 22 % in 14/17; 14а/17а hold 20 % or 18 %, the tax tells which, an advance's from its total.
    Reading y2026(u"kr"_s);
    // Row 2 uses 14/17 at 22 % (122 = 100 + 22). Rows 3 and 4 share 14а/17а, and the tax against
    // the base picks the rate: 18 of 100 is 18 %, 20 of 100 is 20 %. Row 5 has no base, so its 18
    // of 118 is read from the total.
    lines = y2026.feed(
        {row(1, header(kSales2026)),
         row(2, cells(kSales2026, {{u"3"_s, u"1 от 12.01.26"_s},
                                   {u"13б"_s, u"122-00"_s},
                                   {u"14"_s, u"100-00"_s},
                                   {u"17"_s, u"22-00"_s}})),
         row(3, cells(kSales2026, {{u"3"_s, u"2 от 12.01.26"_s},
                                   {u"13б"_s, u"118-00"_s},
                                   {u"14а"_s, u"100-00"_s},
                                   {u"17а"_s, u"18-00"_s}})),
         row(4, cells(kSales2026, {{u"3"_s, u"3 от 12.01.26"_s},
                                   {u"13б"_s, u"120-00"_s},
                                   {u"14а"_s, u"100-00"_s},
                                   {u"17а"_s, u"20-00"_s}})),
         row(5, cells(kSales2026,
                      {{u"3"_s, u"4 от 12.01.26"_s}, {u"13б"_s, u"118-00"_s}, {u"17а"_s, u"18-00"_s}}))});
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(money(lines[0].side.nal[oglav::R22]), u"22.00"_s);
    EXPECT_EQ(money(lines[1].side.nal[oglav::R18]) + u'|' + money(lines[1].side.sto[oglav::R18]),
              u"18.00|100.00"_s);
    EXPECT_EQ(money(lines[2].side.nal[oglav::R20]), u"20.00"_s);
    EXPECT_EQ(money(lines[3].side.nal[oglav::R18]), u"18.00"_s);
    // BookLine keeps its row number, so only the line from row 2 may hold a 22 % tax.
    for (const BookLine& l : lines)
        EXPECT_TRUE(l.side.nal[oglav::R22].isZero() || l.row == 2);
}

TEST(ImportBooks, SkippedRowsAreToldWithTheirReasonsAndRowNumbers) {
    ImportOptions o;
    // KNAM is limited to 10 characters and OPERA to 8. "ООО «Очень длинное имя»" becomes "ООО
    // «Очень", exactly ten characters. "1; 2" becomes "01;02", five characters, which fits.
    Reading run(u"kr"_s, o, {{u"KNAM"_s, 10}, {u"OPERA"_s, 8}});
    auto line = [](int n, const QList<std::pair<QString, QString>>& more) {
        QList<std::pair<QString, QString>> v = {{u"1"_s, QString::number(n)},
                                                {u"3"_s, QString::number(n) + u" от 12.03.19"_s},
                                                {u"13б"_s, u"120-00"_s}};
        // Appended after the defaults, so cells() lets these pairs override columns 1, 3 and 13б.
        v += more;
        return cells(kSales2014, v);
    };
    QStringList wide = line(9, {});
    // Two more cells past the 20 columns put "примечание" in column 22, outside the layout.
    wide << QString() << u"примечание"_s;
    // Only rows 2 and 9 become lines. Rows 5 and 15 hold the same kind of page text, but only row
    // 5 is followed by headings and column numbers, and only it is counted as a repeated heading;
    // row 15 is reported as having no book data.
    const QList<BookLine> lines = run.feed({
        row(1, header(kSales2014)),
        row(2, line(1, {{u"7"_s, u"ООО «Очень длинное имя»"_s}, {u"2"_s, u"1; 2"_s}})),
        row(3, line(2, {{u"13б"_s, u"1234.50"_s}})),
        row(4, line(3, {{u"11"_s, u"ПП-1 от 31.02.19"_s}})),
        // A page break: the page number, the headings and the column numbers again.
        row(5, {u"Лист 1"_s}),
        row(6, {u"№ п/п"_s, u"Код вида операции"_s, u"Номер и дата счета-фактуры продавца"_s}),
        row(7, {QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                u"наименование посредника"_s}),
        row(8, header(kSales2014)),
        row(9, line(4, {})),
        row(10, wide),
        row(11, cells(kSales2014, {{u"1"_s, u"5"_s}, {u"7"_s, u"ООО «Без счета»"_s}})),
        row(12, line(6, {{u"3"_s, u"15"_s}})),
        row(14, {u"Всего"_s, QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                 QString(), QString(), QString(), QString(), QString(), u"360-00"_s}),
        row(15, {u"Лист 2"_s}),
    });
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].knam, u"ООО «Очень"_s);
    EXPECT_EQ(lines[0].opera, u"01;02"_s);
    EXPECT_EQ(
        run.skipped(),
        (QStringList{
            u"3: нечитаемая сумма в графе 13б «1234.50»"_s,
            u"4: нечитаемая дата в графе 11 «ПП-1 от 31.02.19»"_s, u"5: заголовок книги на новой странице"_s,
            u"6: заголовок книги на новой странице"_s, u"7: заголовок книги на новой странице"_s,
            u"8: заголовок книги на новой странице"_s, u"10: ячейка вне граф книги «примечание»"_s,
            u"11: нет номера и даты счета-фактуры в графе 3"_s, u"12: нечитаемая дата в графе 3 «15»"_s,
            u"14: итоговая строка"_s, u"15: нет данных граф книги"_s}));

    // Built by hand from the reader's state. ImportReport joins equal reasons into one entry, with
    // consecutive rows as a range ("строки 5–8") and a single row as "строка N". It puts each
    // example in parentheses and lists warnings after the skipped rows.
    decl::ImportResult r;
    r.lines = int(lines.size());
    r.layout = run.reader.layout()->name;
    r.sheet = run.reader.headerSheet();
    r.headerRow = run.reader.headerRow();
    r.sheets = {u"Лист1"_s};
    r.skipped = run.reader.skipped();
    r.warnings = run.reader.warnings();
    EXPECT_EQ(
        decl::ImportReport(r),
        (QStringList{u"Загружено строк: 2"_s,
                     u"Найдена книга продаж 2014–2017 годов: лист «Лист1», номера граф в строке 1"_s,
                     u"Пропущено строк: 11"_s, u"  нечитаемая сумма в графе 13б («1234.50»): строка 3"_s,
                     u"  нечитаемая дата в графе 11 («ПП-1 от 31.02.19»): строка 4"_s,
                     u"  заголовок книги на новой странице: строки 5–8"_s,
                     u"  ячейка вне граф книги («примечание»): строка 10"_s,
                     u"  нет номера и даты счета-фактуры в графе 3: строка 11"_s,
                     u"  нечитаемая дата в графе 3 («15»): строка 12"_s, u"  итоговая строка: строка 14"_s,
                     u"  нет данных граф книги: строка 15"_s, u"Предупреждения:"_s,
                     u"  обрезано до 10 знаков: наименование покупателя: строка 2"_s}));
}

TEST(ImportBooks, AnnulmentsTheOtherBookAndABookWithoutItsHeader) {
    // A row of negative amounts only is an annulment of what it names.
    Reading sales(u"kr"_s);
    // Row 2 has only negative amounts, so it is expected to become an annulment, "ra", with its
    // amounts stored positive: 360, 300, 60.
    QList<BookLine> lines = sales.feed({row(1, header(kSales2014)),
                                        row(2, cells(kSales2014, {{u"3"_s, u"С-3 от 01.08.24"_s},
                                                                  {u"13б"_s, u"-360-00"_s},
                                                                  {u"14"_s, u"-300-00"_s},
                                                                  {u"17"_s, u"-60-00"_s}})),
                                        // Signs mixed: a line as it stands.
                                        row(3, cells(kSales2014, {{u"3"_s, u"С-4 от 01.08.24"_s},
                                                                  {u"13б"_s, u"-60-00"_s},
                                                                  {u"14"_s, u"-100-00"_s},
                                                                  {u"15"_s, u"40-00"_s}}))});
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].oper, u"ra"_s);
    EXPECT_EQ(money(lines[0].side.sum) + u'|' + money(lines[0].side.sto[oglav::R18]) + u'|' +
                  money(lines[0].side.nal_total),
              u"360.00|300.00|60.00"_s);
    // Row 3 mixes signs, so it stays an ordinary "rb" line and its total keeps the minus.
    EXPECT_EQ(lines[1].oper, u"rb"_s);
    EXPECT_EQ(money(lines[1].side.sum), u"-60.00"_s);

    // The purchase book while section 9 is open: recognised, and nothing of it taken.
    Reading other(u"kr"_s);
    EXPECT_TRUE(
        other
            .feed({row(1, header(kPurchases2014)),
                   row(2, cells(kPurchases2014, {{u"3"_s, u"П-1 от 03.07.24"_s}, {u"15"_s, u"120-00"_s}}))})
            .isEmpty());
    // Recognising the purchase book gives no layout for the open section, only otherBook(), whose
    // section "kp" tells which book was found.
    EXPECT_EQ(other.reader.layout(), nullptr);
    ASSERT_NE(other.reader.otherBook(), nullptr);
    EXPECT_EQ(other.reader.otherBook()->section, u"kp"_s);

    // Column numbers a book never had, or none at all: nothing is a line.
    Reading none(u"kp"_s);
    // "1 2 3 4 5" matches no layout, so neither layout() nor otherBook() is set and the data row
    // is not taken.
    EXPECT_TRUE(none.feed({row(1, header(u"1 2 3 4 5"_s)), row(2, {u"1"_s, u"01"_s, u"П-1 от 03.07.24"_s})})
                    .isEmpty());
    EXPECT_EQ(none.reader.layout(), nullptr);
    EXPECT_EQ(none.reader.otherBook(), nullptr);
}

TEST(ImportBooks, EveryLayoutIsOneRowWithDistinctColumnNumbers) {
    QSet<QString> headers;
    // These checks run over every layout BookLayouts() lists, named in each failure by
    // SCOPED_TRACE.
    for (const decl::BookLayout& l : decl::BookLayouts()) {
        SCOPED_TRACE(l.name.toStdString());
        const QStringList columns = l.columns();
        // Duplicate column numbers would make the set smaller than the list.
        EXPECT_EQ(QSet<QString>(columns.begin(), columns.end()).size(), columns.size());
        EXPECT_EQ(columns.first(), u"1"_s);
        // Each header string must belong to one layout only; otherwise a column-number row could
        // match two books.
        EXPECT_FALSE(headers.contains(l.header));
        headers.insert(l.header);
        if (l.section == u"kr"_s) {
            EXPECT_TRUE(columns.contains(u"13б"_s));
            // RateCount serves here as "no rate": every sales layout names a rate for column 14,
            // and rate14a is set exactly when the layout has a column 14а.
            EXPECT_NE(l.rate14, oglav::RateCount);
            EXPECT_EQ(columns.contains(u"14а"_s), l.rate14a != oglav::RateCount);
        }
    }
}
