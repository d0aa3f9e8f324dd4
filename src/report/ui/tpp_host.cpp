#include "tpp_host.h"

#include "report/context.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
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
    h.openFile = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    h.printDialog = [](QPrinter* printer, QWidget* parent) {
        QPrintDialog dialog(printer, parent);
        return dialog.exec() == QDialog::Accepted;
    };
    h.prepareContext = [](ReportContext& ctx) { ctx.setCurrentTime(QDateTime::currentDateTime()); };
    return h;
}

} // namespace

TppHost& tppHost() {
    static TppHost host = defaults();
    return host;
}

void resetTppHost() {
    tppHost() = defaults();
}

} // namespace report
