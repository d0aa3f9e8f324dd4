#pragma once
#include "decl_export.h"
#include "report/context.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

class TA19NDS_dm;

// The printed declaration, sections 1 to 7: read back from the main file the export writes, so that the
// paper and the file can never disagree. Each line of the form is printed with its code, its wording and its
// value as the file holds it; a section the file does not hold is not printed.
namespace decl {

// One printed line. A line without a code is a heading inside its section (a block of repeating lines).
struct PrintedLine {
    int section = 0; // the page group: 0 the title page, then the sections in the form's order
    QString title;   // the section's title, printed at the top of its pages
    QString code;    // the line's code ("010"), or a column's number in a table of the form
    QString text;    // the line's wording on the form
    QString base;    // section 3: the tax base
    QString rate;    // section 3: the rate
    QString value;   // the value of the line (section 3: the tax)
};

struct PrintedDeclaration {
    QString inn, kpp;
    QList<PrintedLine> lines;
};

// A main file that cannot be read as a declaration; the message says why, in the program's words.
class PrintError : public std::runtime_error {
public:
    explicit PrintError(const QString& message);
    QString message;
};

// Reads a main file of formats 5.06 to 5.10 (Windows-1251). Throws PrintError.
PrintedDeclaration ReadMainFile(const QByteArray& content);
PrintedDeclaration ReadMainFileAt(const QString& path);

// Writes the files of the formed declaration `nmr` as the export does, into a private temporary folder of the
// process, reads its main file back and removes the folder whatever happened. Refused as the export refuses
// (ExportError: "Отчет не сформирован"); PrintError when the file cannot be read back, and for a declaration
// of the 2015–2018 form (`dm` of that form), whose sections 1 to 7 the program has no printed form of.
// `files` reaches the writing of the files, `folderMade` learns the folder's path (both for tests).
PrintedDeclaration PrintFormedDeclaration(TA19NDS_dm& dm, qint64 nmr, const ExportOptions& files = {},
                                          const std::function<void(const QString&)>& folderMade = {});

// The message of a print's refusal (PrintError, ExportError); nothing for any other failure.
std::optional<QString> PrintRefusal(const std::exception& e);

// The report data of the template p_a19nds: the printed lines in the data sets frxNDS_A (the title page,
// sections 1 and 2), frxNDS_3 (section 3) and frxNDS_B (its appendices, sections 4 to 7), and the variables
// cINN and cKPP.
void FillDeclarationReport(report::ReportContext& ctx, const PrintedDeclaration& d);

// The report that prints sections 1 to 7.
inline const QString kDeclarationReport = QStringLiteral("p_a19nds");

} // namespace decl
