/*
 * Writes a report as PDF by passing each page to PdfWriter, which writes into a QSaveFile. The
 * file is committed only after the writer has finished, so the target at `path` is replaced only
 * by a complete file.
 */
#include "export.h"
#include "pdfwriter.h"

#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace report {

bool exportPdf(const PreparedReport& r, const QString& path, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = u"Не удалось записать файл %1: %2"_s.arg(path, file.errorString());
        return false;
    }
    PdfWriter writer(file, r.styles, r.name);
    for (const Page& page : r.pages)
        writer.addPage(page);
    if (r.pages.empty()) {
        // A report without pages still makes a file a viewer opens: one blank page.
        Page blank;
        blank.width = r.settings.width;
        blank.height = r.settings.height;
        writer.addPage(blank);
    }
    // When finish() fails, commit() is never called and the QSaveFile discards its temporary file
    // on destruction, leaving any old file in place.
    if (!writer.finish() || !file.commit()) {
        if (error)
            *error = u"Не удалось записать файл %1: %2"_s.arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace report
