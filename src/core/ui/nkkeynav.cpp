/*
 * Gives the editors Up, Down and Enter navigation: a TNKKeyNavigator, parented to its editor,
 * filters the editor's key events and calls moveFocus, which walks the window's focus chain to the
 * next control that takes Tab focus. Each key arrives twice: its ShortcutOverride is claimed
 * first, then its KeyPress moves the focus.
 */
#include "core/ui/nkkeynav.h"

#include "core/ui/nkdatetimeeditEh.h"
#include <QAbstractItemView>

#include <QComboBox>
#include <QKeyEvent>
#include <QWidget>

namespace core {

namespace {

// A control qualifies only if it is in the same window, has no focus proxy, is visible and
// enabled, and has the Tab bit in its focus policy: StrongFocus passes, while ClickFocus and
// NoFocus do not.
bool canTakeFocus(const QWidget* w, const QWidget* window) {
    return w->window() == window && !w->focusProxy() && w->isVisible() && w->isEnabled() &&
           (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

bool dropDownOpen(const QWidget* w) {
    if (const auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->view() && combo->view()->isVisible();
    if (const auto* date = qobject_cast<const TNKDateTimeEditEh*>(w))
        return date->calendarOpen();
    return false;
}

} // namespace

bool moveFocus(QWidget* from, bool next) {
    if (!from)
        return false;
    const QWidget* window = from->window();
    QWidget* w = from;
    // The focus chain is circular, so getting back to from means no other control qualifies; the
    // guard bounds the walk.
    for (int guard = 0; guard < 10000; ++guard) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from)
            return false;
        if (canTakeFocus(w, window)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

TNKKeyNavigator::TNKKeyNavigator(QWidget* editor) : QObject(editor) {
    editor->installEventFilter(this);
}

bool TNKKeyNavigator::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Keypad keys carry KeypadModifier, which is masked out, so keypad Enter still navigates;
    // Shift+Down or Ctrl+Enter pass through untouched.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || dropDownOpen(w))
        return false;
    const int k = key->key();
    if (k != Qt::Key_Up && k != Qt::Key_Down && k != Qt::Key_Return && k != Qt::Key_Enter)
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Claim the key so that no window shortcut (a dialog's default button) takes it first.
        event->accept();
        return true;
    }
    moveFocus(w, k != Qt::Key_Up);
    return true;
}

} // namespace core
