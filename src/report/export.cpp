/*
 * Maps export formats to file extensions and back, and sends a report to the writer of its format.
 */
#include "export.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace report {

QString exportSuffix(ExportFormat f) {
    switch (f) {
    case ExportFormat::Pdf:
        return u"pdf"_s;
    case ExportFormat::Xlsx:
        return u"xlsx"_s;
    case ExportFormat::Rtf:
        return u"rtf"_s;
    }
    // Reached only for a value outside the three enumerators.
    return {};
}

std::optional<ExportFormat> exportFormatOf(const QString& path) {
    // suffix() is the text after the last dot, lowered, so "Kniga.PDF" gives Pdf and a name
    // without a dot gives nullopt.
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == u"pdf"_s)
        return ExportFormat::Pdf;
    if (ext == u"xlsx"_s)
        return ExportFormat::Xlsx;
    if (ext == u"rtf"_s)
        return ExportFormat::Rtf;
    return std::nullopt;
}

QString exportCreator() {
    return u"Ванор — учёт НДС"_s;
}

bool exportReport(const PreparedReport& r, ExportFormat f, const QString& path, QString* error) {
    switch (f) {
    case ExportFormat::Pdf:
        return exportPdf(r, path, error);
    case ExportFormat::Xlsx:
        return exportXlsx(r, path, error);
    case ExportFormat::Rtf:
        return exportRtf(r, path, error);
    }
    return false;
}

} // namespace report
