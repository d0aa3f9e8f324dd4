// Workbooks read without a spreadsheet program: an .xlsx put together part by part (shared, rich and inline
// texts, numbers, dates of both bases, cells and rows left out, entities, a second sheet), one written by
// libxlsxwriter, the XML spreadsheet of 2003 (cell and row indexes, merged cells, rich text, entities), the
// binary .xls of tests/data read through FreeXL, every file that is none of them refused by name, and the same
// rows read ahead on a thread of their own.
#include "testenv.h"
#include "workbook/workbook.h"
#include "workbooks.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <xlsxwriter.h>

using namespace Qt::Literals::StringLiterals;
using workbook::Cell;

namespace {

// Every row of a workbook as "sheet:row A=text N:B=1234.5 D:C=2019-03-12", the kinds marked N and D; read
// ahead on a thread of its own when asked.
QStringList readAll(const QString& path, bool ahead = false) {
    QStringList out;
    // ReadAhead wraps the reader from Open and offers the same next and sheetName calls, so the
    // tests can compare the two outputs line for line.
    auto reader = ahead ? workbook::ReadAhead(workbook::Open(path)) : workbook::Open(path);
    workbook::Row row;
    // next fills row and returns false at the end; any workbook::ReadError it throws passes
    // through this helper to the test.
    while (reader->next(row)) {
        QStringList cells;
        for (const Cell& c : row.cells) {
            QString ref;
            // Uses the same letter scheme as writeRows, starting from the cell's 1-based column.
            for (int n = c.column; n > 0; n = (n - 1) / 26)
                ref.prepend(QChar(char16_t(u'A' + (n - 1) % 26)));
            // Only Number and Date get a prefix; every other kind is shown bare, so a boolean cell
            // reads like text.
            cells << (c.kind == Cell::Number ? u"N:"_s
                      : c.kind == Cell::Date ? u"D:"_s
                                             : QString()) +
                         ref + u'=' + c.text;
        }
        // row.sheet is turned into a name by the reader, and row.number is the sheet's own row
        // number rather than a count of rows read, which is why skipped rows show up as jumps such
        // as 2 to 5.
        out << reader->sheetName(row.sheet) + u':' + QString::number(row.number) + u' ' + cells.join(u' ');
    }
    return out;
}

// Each test gets a fresh temporary directory, which is removed together with the fixture.
class Workbooks : public ::testing::Test {
protected:
    QString file(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

} // namespace

TEST(WorkbookNumbers, NumbersAndSerialDaysAsTheRulesReadThem) {
    // NumberText must drop exponents, trailing zeros and the sign of zero, keep every significant
    // digit, and return a null string for text that is not a plain number, such as a decimal
    // comma.
    const std::pair<QString, QString> numbers[] = {{u"1234.5"_s, u"1234.5"_s},
                                                   {u"1.2345E+3"_s, u"1234.5"_s},
                                                   {u"7701000000"_s, u"7701000000"_s},
                                                   {u"1E-2"_s, u"0.01"_s},
                                                   {u"-0.50"_s, u"-0.5"_s},
                                                   {u"1234.4999999999998"_s, u"1234.4999999999998"_s},
                                                   {u"7.7010000001E9"_s, u"7701000000.1"_s},
                                                   {u"-0"_s, u"0"_s},
                                                   {u"12,5"_s, QString()},
                                                   {u"abc"_s, QString()}};
    for (const auto& [raw, text] : numbers)
        EXPECT_EQ(workbook::NumberText(raw), text) << raw.toStdString();
    // The 1900 base counts the 29 February 1900 that never was; the 1904 base starts at its day 0.
    EXPECT_EQ(workbook::SerialDate(u"43536", false), QDate(2019, 3, 12));
    // The fraction, which is a time of day, is dropped and the date stays the same.
    EXPECT_EQ(workbook::SerialDate(u"43536.75", false), QDate(2019, 3, 12));
    EXPECT_EQ(workbook::SerialDate(u"59", false), QDate(1900, 2, 28));
    EXPECT_EQ(workbook::SerialDate(u"61", false), QDate(1900, 3, 1));
    EXPECT_EQ(workbook::SerialDate(u"1", false), QDate(1900, 1, 1));
    EXPECT_EQ(workbook::SerialDate(u"42074", true), QDate(2019, 3, 12));
    // Day 0 and negative serials give an invalid date on the 1900 base.
    EXPECT_FALSE(workbook::SerialDate(u"0", false).isValid());
    EXPECT_FALSE(workbook::SerialDate(u"-5", false).isValid());
}

TEST_F(Workbooks, XlsxCellsStandInTheirColumnsWithTheirKinds) {
    // Style 1 a built-in date, style 2 a date format of its own, style 3 a number with "d" only in quotes.
    const QString styles =
        u"<numFmts><numFmt numFmtId=\"164\" formatCode=\"dd\\.mm\\.yyyy\"/><numFmt numFmtId=\"165\" "
        u"formatCode=\"0.00&quot; руб.&quot;\"/></numFmts><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/>"
        u"<xf numFmtId=\"164\"/><xf numFmtId=\"165\"/></cellXfs>"_s;
    // Shared string 0 has entities to decode; 1 is a rich body whose phonetic rPh run must not
    // reach the text; 2 encodes a newline as _x000A_; 3 only looks like a number and must stay
    // text.
    const QStringList shared = {
        u"ООО &quot;Ромашка&quot; &amp; К°"_s,
        u"<r><t>15 от </t></r><r><rPr><b/></rPr><t>12.03.19</t></r><rPh><t>フリガナ</t></rPh>"_s,
        u"строка_x000A_вторая"_s, u"13а"_s};
    // Rows 2 and 5 skip columns, and rows 1, 3 and 4 are absent. AB5 is a formula that is read by
    // its cached value. The empty AC5 and the spaces-only row 6 must not appear in the result at
    // all.
    const QString sheet1 =
        u"<row r=\"2\"><c r=\"B2\" t=\"s\"><v>0</v></c><c r=\"E2\" t=\"s\"><v>1</v></c>"
        u"<c r=\"F2\"><v>1180.5</v></c><c r=\"G2\" s=\"3\"><v>200</v></c></row>"
        u"<row r=\"5\"><c r=\"A5\" s=\"1\"><v>43536</v></c><c r=\"C5\" s=\"2\"><v>43537.5</v></c>"
        u"<c r=\"D5\" t=\"inlineStr\"><is><t>ИП &lt;Петров&gt;</t></is></c><c r=\"AA5\" t=\"s\"><v>2</v></c>"
        u"<c r=\"AB5\" t=\"str\"><f>A1&amp;B1</f><v>итог</v></c><c r=\"AC5\"/><c r=\"AD5\" "
        u"t=\"s\"><v>3</v></c></row>"
        u"<row r=\"6\"><c r=\"A6\" t=\"inlineStr\"><is><t>   </t></is></c></row>"_s;
    // Cells without references follow one another from column A.
    const QString sheet2 = u"<row><c><v>1</v></c><c t=\"inlineStr\"><is><t>два</t></is></c></row>"_s;
    ASSERT_TRUE(testwb::writeXlsx(file(u"book.xlsx"_s), {{u"Книга"_s, sheet1}, {u"Второй"_s, sheet2}}, shared,
                                  styles));
    EXPECT_EQ(workbook::Detect(file(u"book.xlsx"_s)), workbook::Format::Xlsx);
    // Reading ahead on a thread must give exactly the rows of the plain reader.
    EXPECT_EQ(readAll(file(u"book.xlsx"_s), true), readAll(file(u"book.xlsx"_s)));
    EXPECT_EQ(readAll(file(u"book.xlsx"_s)),
              (QStringList{
                  u"Книга:2 B=ООО \"Ромашка\" & К° E=15 от 12.03.19 N:F=1180.5 N:G=200"_s,
                  u"Книга:5 D:A=2019-03-12 D:C=2019-03-13 D=ИП <Петров> AA=строка\nвторая AB=итог AD=13а"_s,
                  u"Второй:1 N:A=1 B=два"_s}));

    // The 1904 base moves every date.
    ASSERT_TRUE(testwb::writeXlsx(
        file(u"mac.xlsx"_s), {{u"Лист1"_s, u"<row r=\"1\"><c r=\"A1\" s=\"1\"><v>42074</v></c></row>"_s}}, {},
        styles, true));
    EXPECT_EQ(readAll(file(u"mac.xlsx"_s)), QStringList{u"Лист1:1 D:A=2019-03-12"_s});
}

TEST_F(Workbooks, AnXlsxOfASpreadsheetWriterReadsBack) {
    // The file comes from libxlsxwriter rather than writeXlsx, so the reader meets a package
    // layout the tests did not build by hand.
    const QByteArray path = QFile::encodeName(file(u"written.xlsx"_s));
    lxw_workbook* wb = workbook_new(path.constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Продажи");
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, "dd.mm.yyyy");
    // libxlsxwriter counts rows and columns from 0, so (0, 2) is C1 and (2, 1) is B3.
    worksheet_write_string(ws, 0, 0, "15 от 12.03.19", nullptr);
    worksheet_write_number(ws, 0, 2, 1234.56, nullptr);
    worksheet_write_number(ws, 0, 3, 770100000017.0, nullptr);
    lxw_datetime d = {2019, 3, 12, 0, 0, 0};
    // The date is stored as a serial number under the dd.mm.yyyy format, and the reader must
    // recognise that format as a date.
    worksheet_write_datetime(ws, 2, 1, &d, date);
    // The merge spans A4:E4, and only A4 carries text, so row 4 shows a single cell.
    worksheet_merge_range(ws, 3, 0, 3, 4, "Всего", nullptr);
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
    EXPECT_EQ(readAll(file(u"written.xlsx"_s)),
              (QStringList{u"Продажи:1 A=15 от 12.03.19 N:C=1234.56 N:D=770100000017"_s,
                           u"Продажи:3 D:B=2019-03-12"_s, u"Продажи:4 A=Всего"_s}));
}

TEST_F(Workbooks, TheXmlSpreadsheetOf2003HonoursItsIndexesAndMerges) {
    // MergeAcross="2" makes B cover B to D, so the next cell is E. ss:Index moves to row 4 and
    // column C. The rich ss:Data keeps only its text, and the Comment is dropped. The spaces-only
    // row is skipped but still counted, so the Boolean row is 6 and shows bare.
    const QString table =
        u"<Row><Cell><Data ss:Type=\"String\">1</Data></Cell><Cell ss:MergeAcross=\"2\"><Data "
        u"ss:Type=\"String\">ООО &quot;Ромашка&quot;</Data></Cell><Cell><Data "
        u"ss:Type=\"Number\">1.5E+3</Data></Cell>"
        u"</Row>\n"
        u"<Row ss:Index=\"4\"><Cell ss:Index=\"3\"><Data "
        u"ss:Type=\"DateTime\">2019-03-12T00:00:00.000</Data></Cell>"
        u"<Cell><ss:Data ss:Type=\"String\" xmlns=\"http://www.w3.org/TR/REC-html40\"><B>15</B> от "
        u"<Font>12.03.19</Font></ss:Data><Comment><Data>заметка</Data></Comment></Cell>"
        u"<Cell ss:Index=\"7\"><Data ss:Type=\"String\">7701000001/&#10;770101001</Data></Cell></Row>\n"
        u"<Row><Cell><Data ss:Type=\"String\"> </Data></Cell></Row>\n"
        u"<Row><Cell ss:Index=\"2\"><Data ss:Type=\"Boolean\">1</Data></Cell></Row>\n"_s;
    QFile f(file(u"book.xml"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The empty worksheet yields no rows and does not stop the sheet after it from being read.
    f.write(testwb::xml2003({{u"Книга"_s, table},
                             {u"Пустой"_s, QString()},
                             {u"Ещё"_s, u"<Row><Cell><Data ss:Type=\"String\">x</Data></Cell></Row>"_s}}));
    f.close();
    EXPECT_EQ(workbook::Detect(file(u"book.xml"_s)), workbook::Format::Xml2003);
    EXPECT_EQ(readAll(file(u"book.xml"_s)),
              (QStringList{u"Книга:1 A=1 B=ООО \"Ромашка\" N:E=1500"_s,
                           u"Книга:4 D:C=2019-03-12 D=15 от 12.03.19 G=7701000001/\n770101001"_s,
                           u"Книга:6 B=1"_s, u"Ещё:1 A=x"_s}));
}

TEST_F(Workbooks, TheBinaryFormatIsReadThroughFreeXl) {
    // This workbook is read from tests/data rather than built here, because the helpers write only
    // .xlsx and the 2003 XML.
    const QString xls = QStringLiteral(VANOR_TEST_DATA) + u"/import/sales_2014.xls"_s;
    EXPECT_EQ(workbook::Detect(xls), workbook::Format::Xls);
    const QStringList rows = readAll(xls);
    ASSERT_EQ(rows.size(), 9);
    EXPECT_EQ(rows[0], u"Книга продаж:1 A=КНИГА ПРОДАЖ"_s);
    // Only the start of row 5 is fixed; the rest of that row is left unchecked.
    EXPECT_TRUE(rows[3].startsWith(u"Книга продаж:5 A=1 B=2 C=3 "_s)) << rows[3].toStdString();
    // B=01 stays text with its leading zero, while N:N=1180 shows a whole number written without
    // decimals.
    EXPECT_EQ(rows[4], u"Книга продаж:6 N:A=1 B=01 C=15 от 12.03.19 G=ООО \"Ромашка\" H=7701000001/770101001 "
                       u"K=ПП-5 от 15.03.19 N:N=1180 N:O=1000 N:R=180"_s);
    EXPECT_EQ(rows[5],
              u"Книга продаж:7 N:A=2 N:B=1 C=16 от 13.03.19 D:D=2019-03-20 G=ИП Петров П.П. N:H=770100000017 "
              u"N:N=110.55 N:P=100.5 N:S=10.05"_s);
    // The last of the nine rows comes from a second sheet.
    EXPECT_EQ(rows[8], u"Примечание:1 A=Книга выгружена для проверки загрузки"_s);
}

TEST_F(Workbooks, AnythingElseIsRefusedNamingTheFormatsThatAreRead) {
    // Each case is either a zip of parts or raw bytes; an empty zip list means the bytes are
    // written as they stand.
    struct Case {
        QString name;
        QList<std::pair<QString, QByteArray>> zip; // a zip archive of these parts, or
        QByteArray bytes;                          // these bytes
    };
    // A zip that is not an .xlsx, HTML named .xls, CSV, XML without the spreadsheet namespace and
    // an empty file named .xlsx must all be refused whatever their ending.
    const Case cases[] = {
        {u"table.ods"_s,
         {{u"mimetype"_s, "application/vnd.oasis.opendocument.spreadsheet"}, {u"content.xml"_s, "<office/>"}},
         {}},
        {u"letter.docx"_s, {{u"word/document.xml"_s, "<w:document/>"}}, {}},
        {u"book.xls"_s, {}, "<html><body><table><tr><td>1</td></tr></table></body></html>"},
        {u"book.csv"_s, {}, "1;2;3\n"},
        {u"other.xml"_s, {}, "<?xml version=\"1.0\"?><Workbook><Row/></Workbook>"},
        {u"empty.xlsx"_s, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        if (!c.zip.isEmpty()) {
            ASSERT_TRUE(testwb::writeZip(file(c.name), c.zip));
        } else {
            QFile f(file(c.name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        EXPECT_EQ(workbook::Detect(file(c.name)), workbook::Format::Unknown);
        try {
            // Open must throw ReadError instead of returning a reader, so reaching the next line
            // counts as a failure.
            workbook::Open(file(c.name));
            ADD_FAILURE() << "opened";
        } catch (const workbook::ReadError& e) {
            // The message uses only the file's name, not its path inside the temporary directory.
            EXPECT_EQ(
                e.message(),
                u"Файл «"_s + c.name +
                    u"» не читается: загружаются книги Excel (.xlsx, .xls) и таблицы XML 2003 (.xml)"_s);
        }
    }
    // A file that does not exist is refused as well; its message is not checked.
    EXPECT_THROW(workbook::Open(file(u"missing.xlsx"_s)), workbook::ReadError);
}

TEST_F(Workbooks, AWorkbookThatBreaksOffPartWayIsDamaged) {
    QString rows;
    // Two thousand rows make the sheet long enough that cutting it in half still leaves more than
    // a hundred rows to read before the break.
    for (int r = 1; r <= 2000; ++r)
        rows += u"<row r=\"%1\"><c r=\"A%1\" t=\"inlineStr\"><is><t>строка %1</t></is></c></row>"_s.arg(r);
    ASSERT_TRUE(testwb::writeXlsx(file(u"whole.xlsx"_s), {{u"Лист1"_s, rows}}));
    // The sheet's XML broken off in the middle of a row.
    ASSERT_TRUE(testwb::writeXlsx(file(u"cut.xlsx"_s), {{u"Лист1"_s, rows.left(rows.size() / 2 + 7)}}));
    // The archive itself is whole and only the sheet XML inside it is cut, so Open is expected to
    // succeed and the damage shows up in next.
    auto reader = workbook::Open(file(u"cut.xlsx"_s));
    workbook::Row row;
    int read = 0;
    try {
        // Rows before the cut come back normally; next must then throw rather than simply return
        // false.
        while (reader->next(row))
            ++read;
        ADD_FAILURE() << "a cut sheet read to its end";
    } catch (const workbook::ReadError& e) {
        // Only the start is fixed, naming the file and the sheet; the rest of the message is left
        // free.
        EXPECT_TRUE(e.message().startsWith(u"Файл «cut.xlsx» повреждён: лист «Лист1»"_s))
            << e.message().toStdString();
    }
    EXPECT_GT(read, 100);
    EXPECT_EQ(readAll(file(u"whole.xlsx"_s)).size(), 2000);

    // Read ahead: the same rows, the damage said after the rows before it, and a reader left part-way stops.
    const QStringList whole = readAll(file(u"whole.xlsx"_s));
    EXPECT_EQ(readAll(file(u"whole.xlsx"_s), true), whole);
    // The threaded reader must hand over the same rows as the plain one and then raise the same
    // error through next on the calling thread.
    auto ahead = workbook::ReadAhead(workbook::Open(file(u"cut.xlsx"_s)));
    int readAhead = 0;
    EXPECT_THROW(
        {
            while (ahead->next(row))
                ++readAhead;
        },
        workbook::ReadError);
    EXPECT_EQ(readAhead, read);
    // After the error, next returns false instead of throwing again.
    EXPECT_FALSE(ahead->next(row));
    // Destroying a read-ahead reader part-way, with rows still to come, must end its thread
    // cleanly; reset does that here after the first row.
    auto left = workbook::ReadAhead(workbook::Open(file(u"whole.xlsx"_s)));
    ASSERT_TRUE(left->next(row));
    EXPECT_EQ(row.number, 1);
    left.reset();
}
