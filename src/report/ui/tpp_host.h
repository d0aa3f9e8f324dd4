#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace report {

class ReportContext;

// What the print-preview window needs from the rest of the program. Each entry has a plain default
// (QMessageBox, QDesktopServices, QPrintDialog, QFileDialog); the program binds them to its own dialogs and
// data at start-up, and tests replace them to answer instead of a person.
struct TppHost {
    // The program folder: templates are read from its reports/, exports are written to its temp/.
    std::function<QString()> programFolder;
    // A message with a close button: line 2 and line 3 of the program's message dialog.
    std::function<void(QWidget* parent, const QString& line2, const QString& line3)> showClose;
    // An error of the report engine (a template that cannot be read or run, an export that fails).
    std::function<void(QWidget* parent, const QString& message)> reportError;
    // Opens an exported file with the application the desktop associates with it, when it has one.
    std::function<void(const QString& path)> openFile;
    // Asks where to write an export: the dialog's caption, the file proposed (folder and name) and the filter
    // of the format; the file chosen, or empty when the user cancelled.
    std::function<QString(QWidget* parent, const QString& caption, const QString& proposed,
                          const QString& filter)>
        saveFileName;
    // The folder the last export was written to, proposed for the next one (the program's temp folder
    // before the first).
    QString lastExportFolder;
    // Lets the user choose the printer; false when cancelled.
    std::function<bool(QPrinter* printer, QWidget* parent)> printDialog;
    // Fills what every report gets: frxS_OFFIC (the organization record) and frxCurrentTime (re-read
    // each time a preview window is created). The default sets the current time of this computer.
    std::function<void(ReportContext& ctx)> prepareContext;
};

// The one host of the program; its entries may be replaced at any time.
TppHost& tppHost();

// Restores the defaults (for tests).
void resetTppHost();

} // namespace report
