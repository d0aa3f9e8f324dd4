#pragma once
#include "a19ndsh_load.h"

#include "core/money.h"
#include "register/oglav_entry.h"
#include "workbook/workbook.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The import of a sales or purchase book kept in a spreadsheet into section 9 or 8 of a declaration: the row
// of column numbers under the book's heading tells which book and which edition it is, and every row under it
// that is a line of the book becomes a line of the section. What was skipped and why is told row by row.
namespace decl {

// The fields of the import window, as typed.
struct ImportOptions {
    QString file;
    QString source;          // SRC of the lines; the file's name when empty
    QString numberDelimiter; // first character: between a document's number and its date; a blank when empty
    QString dateFormat = QStringLiteral("dd.mm.yy");
    QString dateSeparator = QStringLiteral(".");
    QString decimalSeparator = QStringLiteral("-"); // first character; a comma when empty
    QString thousandsSeparator;                     // first character; only blanks are dropped when empty
};
// The window's defaults: the file field starts in the import folder of the configuration.
ImportOptions DefaultImportOptions(const QString& bufferDir);

// A cell holding a document's number and date ("15 от 12.03.19"): split at the delimiter and at blanks, the
// last part read as the date; the parts before it are the number, the connecting "от" (and a "г." after the
// date) dropped. `dateRead` is false when the cell has a last part that is no date.
struct NumberAndDate {
    QString number;
    QDate date;
    bool dateRead = true;
};
NumberAndDate SplitNumberAndDate(const workbook::Cell& cell, const ImportOptions& o);
// A date by the window's pattern (the order of its d, m and y) and separator; a year of two digits is
// 2000–2049 for 00–49 and 1950–1999 for 50–99, a year of four digits stands as written.
QDate DateOfText(QStringView text, const ImportOptions& o);
// "7701000001/770101001", or the two on two lines: the INN and the KPP. An INN written as a number that lost
// its leading zero (9 or 11 digits) gets it back.
std::pair<QString, QString> SplitInnKpp(const workbook::Cell& cell);
// An amount: a number cell as it is, a text by the window's decimal and thousands separators (blanks always
// dropped); " част.оплата" after it (the program's own purchase book) marks a partial payment. Nothing when
// the text is no amount.
struct Amount {
    core::Money value;
    bool partial = false;
};
std::optional<Amount> AmountOfCell(const workbook::Cell& cell, const ImportOptions& o);

// One layout of a book: the row of its column numbers, and the rates its rate columns (14 and 17, 14а and 17а
// of the sales book) hold. A purchase book has no rate columns: each line's rate follows from its tax.
struct BookLayout {
    QString section; // "kr" the sales book, "kp" the purchase book
    QString name;
    QString header; // the column numbers in their order, blank-separated
    oglav::Rate rate14 = oglav::RateCount;
    oglav::Rate rate14a = oglav::RateCount;
    bool rate14aOr18 = false; // 14а and 17а hold 20 % or 18 %, told apart by the tax
    QStringList columns() const { return header.split(u' ', Qt::SkipEmptyParts); }
};
const QList<BookLayout>& BookLayouts();

// A line read from a row of the book, on the section's side; an annulment's amounts positive.
struct BookLine {
    int sheet = 0, row = 0;
    QString oper, skorr, opera, knam, kinn, kkpp, klic, dokF, dokI, dokO, gtd, metka;
    QDate datF, datFI, datI, datII, datO, datT;
    int dokFI = 0, dokII = 0;
    oglav::Side side;
};

// A row passed over or a text cut, with the reason; `example` the cell's text where it helps.
struct RowIssue {
    int sheet = 0, row = 0;
    QString reason, example;
};

// Reads a book row by row: finds the row of column numbers, then makes a line of each row under it that is a
// line of the book, and keeps what it skipped and why. `lengths` are the columns' lengths: a longer text is
// cut with a warning.
class BookRows {
public:
    BookRows(const QString& section, const ImportOptions& o, QHash<QString, int> lengths);
    std::optional<BookLine> take(const workbook::Row& row, const QString& sheetName);
    // The end of the workbook.
    void finish();

    // The layout of the first table of the section's book found; the other book's when only that one was.
    const BookLayout* layout() const { return m_first; }
    const BookLayout* otherBook() const { return m_other; }
    int headerRow() const { return m_firstRow; }
    QString headerSheet() const { return m_firstSheet; }
    const QList<RowIssue>& skipped() const { return m_skipped; }
    const QList<RowIssue>& warnings() const { return m_warnings; }
    // The text of a column cut to its length, with a warning.
    QString fit(const QString& text, const QString& column, const QString& what, int sheet, int row);
    // A warning on the whole import.
    void warn(const QString& reason, const QString& example);

private:
    enum class Field {
        None,
        Number,
        Opera,
        Invoice,
        InvoiceRevision,
        Correction,
        CorrectionRevision,
        Name,
        InnKpp,
        Payment,
        Accepted,
        Customs,
        Total,
        Tax,
        Value,
        TaxAt
    };
    // A column of the book: its number, where it stands in the sheet and what it holds.
    struct Column {
        QString label;
        int sheetColumn = 0;
        Field field = Field::None;
        oglav::Rate rate = oglav::RateCount;
        bool or18 = false;
    };
    struct Pending {
        RowIssue issue;
        bool numbered; // the row has a line number in column 1: a line of the book however bad
    };
    void startSheet(int sheet);
    void skip(const workbook::Row& row, const QString& reason, const QString& example = {});
    void flushPending();
    std::optional<BookLine> line(const workbook::Row& row);
    const BookLayout* headerOf(const workbook::Row& row) const;

    QString m_section;
    ImportOptions m_options;
    QHash<QString, int> m_lengths;
    QStringList m_kinds; // the section's kinds of line: the annulment, the entry
    int m_sheet = -1;
    const BookLayout* m_layout = nullptr; // the table the current sheet's rows belong to
    QList<Column> m_columns;              // its columns and the sheet's columns they stand in
    const BookLayout* m_first = nullptr;
    const BookLayout* m_other = nullptr;
    int m_firstRow = 0;
    QString m_firstSheet;
    QList<Pending> m_pending;
    QList<RowIssue> m_skipped, m_warnings;
};

// What an import did.
struct ImportResult {
    int lines = 0;
    int replaced = 0;
    QString source;
    QString layout;
    QString sheet;
    int headerRow = 0;
    QStringList sheets; // the names of the workbook's sheets read
    QList<RowIssue> skipped, warnings;
};

// The source the lines of an import get: the window's, else the file's name; cut to the 30 characters SRC
// holds.
QString ImportSource(const ImportOptions& o);

// Imports the book of a workbook into section 9 ("kr") or 8 ("kp") in one transaction of its own: when
// anything fails nothing is written. LoadRefused says why nothing was imported: a file that is no workbook
// the program reads, a workbook without the book's row of column numbers or with the other book, a formed
// declaration, lines of the same source when nothing says what to do with them. `progress` hears the lines
// written, every thousand.
ImportResult ImportBook(fb::Connection& conn, qint64 nmr, const QString& section, const ImportOptions& o,
                        ExistingLines existing, const std::function<void(int)>& progress = {});

// The summary: the lines added (and removed), the book found, then the rows skipped and the texts cut,
// grouped by reason with their row numbers.
QStringList ImportReport(const ImportResult& r);

} // namespace decl
