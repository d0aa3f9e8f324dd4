#pragma once
// Helpers of the reference books' window tests: a database per test program, keys as a user types them and a
// way to act inside the modal windows the lists open.
#include "core/nkdm.h"
#include "core/tdmbase.h"
#include "core/ui/dialogs.h"
#include "fb/statement.h"
#include "testenv.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace uitest {

// Shortcuts work in the active window only, as for a user.
inline void activate(QWidget* w) {
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// Types any text, Cyrillic too, as key presses carrying the characters.
inline void typeText(QWidget* w, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

// Runs `act` on the next modal window of type W once it is up (the key that opens it is sent after this
// call).
template <class W> void whenModal(std::function<void(W&)> act) {
    auto* t = new QTimer(qApp);
    t->setObjectName(QStringLiteral("whenModal"));
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, act] {
        auto* w = dynamic_cast<W*>(QApplication::activeModalWidget());
        if (!w || !w->isVisible())
            return;
        t->stop();
        t->deleteLater();
        activate(w);
        act(*w);
        // A failed check inside `act` must not leave the modal window waiting for ever.
        if (QTest::currentTestFailed() && w->isVisible())
            w->close();
    });
    t->start();
}

// Runs `act` on the next pop-up menu once it is up (the key that opens it is sent after this call).
inline void whenPopup(std::function<void(QMenu&)> act) {
    auto* t = new QTimer(qApp);
    t->setObjectName(QStringLiteral("whenModal"));
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, act] {
        auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!m || !m->isVisible())
            return;
        t->stop();
        t->deleteLater();
        act(*m);
    });
    t->start();
}

// The print menu that comes back once an item has printed: notes the item it is on and leaves it with Esc.
// Call it before the key that closes the print card or the preview.
inline void leaveMenuWhenBack(QString* on = nullptr) {
    whenPopup([on](QMenu& m) {
        if (on)
            *on = m.activeAction() ? m.activeAction()->text() : QString();
        QTest::keyClick(&m, Qt::Key_Escape);
    });
}

// Drops the waits whose window never came, so that they cannot act in a later test.
inline void dropPendingModals() {
    for (QTimer* t : qApp->findChildren<QTimer*>(QStringLiteral("whenModal"), Qt::FindDirectChildrenOnly))
        delete t;
}

// The record object a list handed out by Enter.
template <class L> std::unique_ptr<TqBase> TakeRecordOf(L& list) {
    return list.TakeRecord();
}

// The program folder, database and main data module of one test program, with the dialogs answered.
struct Fixture {
    testenv::ProgramFolder* folder = nullptr;
    TNKDm* nk = nullptr;
    QList<DialogRequest> asked;
    bool answer = true;

    void start() {
        folder = new testenv::ProgramFolder;
        folder->createDatabase();
        folder->writeIni(QStringLiteral("[db]\nmode=fbembed\n"));
        nk = new TNKDm;
        QVERIFY(nk->OpenDatabase());
        installWidgetPresenter();
        setDialogHook([this](const DialogRequest& r) {
            asked.append(r);
            return answer;
        });
    }
    void stop() {
        setDialogHook(nullptr);
        delete nk;
        delete folder;
        fb::shutdown();
    }
    void exec(const QString& sql) { nk->ExecWrite(sql); }
    // One value of the database, as text; "<none>" when there is no row.
    QString stored(const QString& sql) {
        fb::Transaction tr(nk->db(), fb::Transaction::Read);
        fb::Statement q(tr, sql);
        q.open();
        return q.fetch() ? q.value(0).toString() : QStringLiteral("<none>");
    }
    // The second line of every dialog asked so far (the message itself).
    QStringList messages() const {
        QStringList out;
        for (const DialogRequest& r : asked)
            out.append(r.error ? r.lines.value(0) : r.lines.value(1));
        return out;
    }
};

} // namespace uitest
