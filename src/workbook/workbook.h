#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

// Spreadsheet workbooks read row by row without any spreadsheet program: Office Open XML (.xlsx) out of its
// zip archive, the older binary format (.xls) through FreeXL, and the XML spreadsheet of 2003 (.xml). The
// sheets are streamed: a row is handed out as soon as it is read, and only the workbook's shared texts are
// kept.
namespace workbook {

// One cell that holds something.
struct Cell {
    enum Kind { Text, Number, Date };
    int column = 0; // 1 for column A
    Kind kind = Text;
    // Text: the text as written (entities decoded, line breaks kept); Number: its decimal text without an
    // exponent ("-1234.5"); Date: "yyyy-MM-dd" (a number formatted as a date, or a date cell).
    QString text;
};

// One row of a sheet with its non-empty cells in column order.
struct Row {
    int sheet = 0;  // 0 for the first sheet of the workbook
    int number = 0; // 1 for the sheet's first row
    QList<Cell> cells;
    // The cell of a column; null when the row has none there.
    const Cell* at(int column) const;
};

// A workbook that cannot be read, with the program's message.
class ReadError : public std::runtime_error {
public:
    explicit ReadError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

enum class Format { Unknown, Xlsx, Xls, Xml2003 };

// The format by the file's content (whatever its name ends with): an Office Open XML workbook, a compound
// file of the binary format, or an XML spreadsheet of 2003. Unknown for anything else, an OpenDocument
// spreadsheet or a file that cannot be read included.
Format Detect(const QString& path);
// "книги Excel (.xlsx, .xls) и таблицы XML 2003 (.xml)": what the program reads, for messages.
QString FormatsText();
// The filter of the file dialog: the three formats together, then each, then every file.
QStringList DialogFilters();

class Reader {
public:
    virtual ~Reader() = default;
    // The next row with at least one cell, the sheets one after the other; false after the last. Throws
    // ReadError when the workbook turns out to be damaged.
    virtual bool next(Row& row) = 0;
    // The name of a sheet met so far.
    QString sheetName(int sheet) const { return m_sheets.value(sheet); }
    int sheetsMet() const { return int(m_sheets.size()); }
    Format format() const { return m_format; }

protected:
    explicit Reader(Format format) : m_format(format) {}
    QStringList m_sheets;

private:
    Format m_format;
};

// Opens a workbook for reading; ReadError names the formats that are read when it is none of them.
std::unique_ptr<Reader> Open(const QString& path);
// The same rows read ahead on a thread of their own, a few hundred at a time, while the caller works on the
// ones before: a large workbook is parsed while its rows are being written. A ReadError reaches the caller
// after the rows read before it; at most a few batches of rows are held.
std::unique_ptr<Reader> ReadAhead(std::unique_ptr<Reader> reader);

// A number as a spreadsheet writes it ("1.2345E+3", "-0.5", "7701000000") as a decimal text without an
// exponent ("1234.5", "-0.5", "7701000000"); empty when it is no number.
QString NumberText(QStringView raw);
// The date of a serial day number of a workbook ("43536", fractions of a day dropped), with the 1900 base
// (its day 60 is the 29 February 1900 that never was) or the 1904 base; an invalid date when it is none.
QDate SerialDate(QStringView number, bool base1904);

} // namespace workbook
