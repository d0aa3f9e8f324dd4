#pragma once
#include "decl_forms.h"
#include "decl_xml.h"

#include <functional>

class TA19NDS_dm;
namespace fb {
class Transaction;
}

namespace decl {

// The format a declaration of this year and period is written in, or why it cannot be written: a year the
// program has no format for is never written in an older one, nor one whose form `forms` (the program's table
// of forms) does not have available.
struct FormatChoice {
    const XmlFormat* format = nullptr;
    QString refusal;
};
FormatChoice ChooseFormat(const QString& god, const QString& per,
                          const QList<FormYears>& forms = FormTable());

struct ExportOptions {
    // Remove the folder's earlier files named NO_NDS*.xml once the new set is in place.
    bool clear = false;
    // Called before each file is written with its place in the set (0 the main file) and its name; a test
    // makes a write fail here.
    std::function<void(int index, const QString& name)> beforeFile;
    // The table of forms the year is checked against; the program's own when null.
    const QList<FormYears>* forms = nullptr;
};

// Writes the main file and the section files that hold data straight into a folder; returns their names.
QStringList WriteFiles(const XmlFormat& format, const ExportSnapshot& s, LineSource& lines,
                       const QString& dir, const std::function<void(int, const QString&)>& beforeFile = {});

// Writes the declaration's files into an existing folder as one set: all of them first into a temporary
// folder inside it, checked against the tax service's schemas of the format where the program has them
// (ValidateFiles), then moved into place, so that a failure part-way leaves the folder as it was. With
// `clear`, the folder's other regular files named NO_NDS*.xml are removed after the new set is in place
// (never a folder, nor what a link points to). Returns the names of the files written; throws ExportError.
QStringList ExportDeclaration(const ExportSnapshot& s, LineSource& lines, const QString& dir,
                              const ExportOptions& options = {});

// The declaration open in the data module as the files are written from: its current row with the
// calculated columns, its blocks read from the database.
ExportSnapshot ReadSnapshot(TA19NDS_dm& dm);

// The lines of a declaration read from the database one at a time through the sections' procedure.
class DatabaseLines : public LineSource {
public:
    DatabaseLines(fb::Transaction& tr, qint64 nmr) : m_tr(tr), m_nmr(nmr) {}
    void Read(const QString& section, const std::function<void(const StoredLine&)>& each) override;

private:
    fb::Transaction& m_tr;
    qint64 m_nmr;
};

// Exports the formed declaration `nmr` through the data module: refused ("Отчет не сформирован") when the
// report is not formed. Returns the names of the files written.
QStringList ExportFormedDeclaration(TA19NDS_dm& dm, qint64 nmr, const QString& dir,
                                    const ExportOptions& options);

} // namespace decl
