/*
 * Shows a modal progress dialog for a copy and gives the copy a callback that drives it. The
 * callback scales bytes to a 0–1000 bar, runs pending events so the dialog repaints and its button
 * works, and returns false once canceled.
 */
#include "copyprogress.h"

#include <QCoreApplication>
#include <QProgressDialog>

using namespace Qt::Literals::StringLiterals;

CopyProgress::CopyProgress(QWidget* parent, const QString& text)
    : m_dialog(std::make_unique<QProgressDialog>(text, u"Прервать"_s, 0, 1000, parent)) {
    m_dialog->setObjectName(u"progress"_s);
    m_dialog->setWindowTitle(QString());
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setMinimumDuration(1000);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setValue(0);
}

CopyProgress::~CopyProgress() = default;

service::Progress CopyProgress::callback() {
    QProgressDialog* d = m_dialog.get();
    return [d](qint64 done, qint64 total) {
        if (total > 0) {
            d->setMaximum(1000);
            // 30 of 120 bytes gives 250. The min keeps a done count beyond total at 1000.
            d->setValue(int(std::min<qint64>(1000, done * 1000 / total)));
        } else {
            // A copy of unknown length (a server's): the bar only shows that work goes on.
            d->setMaximum(0);
            d->setValue(0);
        }
        QCoreApplication::processEvents();
        return !d->wasCanceled();
    };
}
