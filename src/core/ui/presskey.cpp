/*
 * Simulates key presses through a queue drained one key per zero-delay timer tick, so each key
 * follows the events already posted. deliver picks the pop-up, the focus widget or the active
 * window. It offers a ShortcutOverride first, triggers a matching enabled action if nothing
 * claimed the key, and otherwise sends a press and a release.
 */
#include "core/ui/presskey.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>

namespace core {

namespace {

// A function-local static shared by PressKey, processNext and KeysPending.
std::deque<QKeyCombination>& queue() {
    static std::deque<QKeyCombination> keys;
    return keys;
}

// Only plain or Shift keys get text. An unshifted Key_A gives "a", while Shift+A falls into the
// ASCII range and gives "A"; Ctrl combinations get none.
QString keyText(QKeyCombination key) {
    if (key.keyboardModifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))
        return {};
    const int k = key.key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z && !(key.keyboardModifiers() & Qt::ShiftModifier))
        return QString(QChar(k - Qt::Key_A + u'a'));
    if (k >= Qt::Key_Space && k <= Qt::Key_AsciiTilde)
        return QString(QChar(k));
    if (k == Qt::Key_Return || k == Qt::Key_Enter)
        return QStringLiteral("\r");
    if (k == Qt::Key_Escape)
        return QString(QChar(0x1b));
    return {};
}

// The enabled action of the widget or one of its parents (up to its window) whose shortcut is the key.
QAction* actionFor(QWidget* target, QKeyCombination key) {
    const QKeySequence seq(key);
    for (QWidget* w = target; w; w = w->parentWidget()) {
        for (QAction* a : w->actions())
            if (a->isEnabled() && a->shortcuts().contains(seq))
                return a;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

void deliver(QKeyCombination key) {
    QWidget* target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    if (!target)
        return;
    const QString text = keyText(key);
    QKeyEvent override(QEvent::ShortcutOverride, key.key(), key.keyboardModifiers(), text);
    // The event is ignored first, so an acceptance means some widget claimed the key, as
    // TNKKeyNavigator does for Enter.
    override.ignore();
    QCoreApplication::sendEvent(target, &override);
    // While a pop-up is open, no action is triggered and the key goes to the pop-up.
    if (!override.isAccepted() && !QApplication::activePopupWidget()) {
        if (QAction* action = actionFor(target, key)) {
            action->trigger();
            return;
        }
    }
    // The press may close and delete the target, so the release is sent only if the target still
    // exists.
    QPointer<QWidget> guard(target);
    QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers(), text);
    QCoreApplication::sendEvent(target, &press);
    if (guard) {
        QKeyEvent release(QEvent::KeyRelease, key.key(), key.keyboardModifiers(), text);
        QCoreApplication::sendEvent(guard, &release);
    }
}

void processNext() {
    if (queue().empty())
        return;
    const QKeyCombination key = queue().front();
    queue().pop_front();
    // The next key is scheduled first: this one may open a menu that runs its own event loop.
    if (!queue().empty())
        QTimer::singleShot(0, qApp, processNext);
    deliver(key);
}

} // namespace

void PressKey(QKeyCombination key, int n) {
    if (n <= 0)
        return;
    // PressKey(Down, 3) on an empty queue adds three keys and starts one timer; each processNext
    // schedules the next while keys remain.
    const bool idle = queue().empty();
    for (int i = 0; i < n; ++i)
        queue().push_back(key);
    if (idle)
        QTimer::singleShot(0, qApp, processNext);
}

bool KeysPending() {
    return !queue().empty();
}

} // namespace core
