/*
 * Keeps one process-wide set of host callbacks, filled from plain Qt defaults on the first call to
 * tppHost; resetTppHost overwrites every entry, lastExportFolder included, with a fresh default
 * set.
 */
#include "tpp_host.h"

#include "report/context.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace report {

namespace {

TppHost defaults() {
    TppHost h;
    h.programFolder = [] { return QCoreApplication::applicationDirPath(); };
    h.showClose = [](QWidget* parent, const QString& line2, const QString& line3) {
        QMessageBox::information(parent, u" Сообщение"_s, line2 + u'\n' + line3);
    };
    h.reportError = [](QWidget* parent, const QString& message) {
        QMessageBox::critical(parent, u" Ошибка"_s, message);
    };
    h.openFile = [](const QString& path) {
        // Only with a viewer the desktop has for the file's type: without one there is nothing to open it.
        QProcess query;
        // Asks xdg-mime for the desktop's default application for the file's MIME type.
        query.start(u"xdg-mime"_s, {u"query"_s, u"default"_s, QMimeDatabase().mimeTypeForFile(path).name()});
        const bool asked = query.waitForFinished(3000) && query.exitStatus() == QProcess::NormalExit;
        // Opening is skipped only when the query finished normally within 3 seconds and printed
        // nothing; a query that fails or times out still falls through to openUrl.
        if (asked && QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed().isEmpty())
            return;
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    h.saveFileName = [](QWidget* parent, const QString& caption, const QString& proposed,
                        const QString& filter) {
        return QFileDialog::getSaveFileName(parent, caption, proposed, filter);
    };
    h.printDialog = [](QPrinter* printer, QWidget* parent) {
        QPrintDialog dialog(printer, parent);
        return dialog.exec() == QDialog::Accepted;
    };
    h.prepareContext = [](ReportContext& ctx) { ctx.setCurrentTime(QDateTime::currentDateTime()); };
    return h;
}

} // namespace

TppHost& tppHost() {
    // The function-local static is built once, on the first call.
    static TppHost host = defaults();
    return host;
}

void resetTppHost() {
    tppHost() = defaults();
}

} // namespace report
