#pragma once

#include <QAction>
#include <QKeySequence>
#include <QList>

#include <functional>

class QLabel;
class QMenu;
class QPoint;
class QToolButton;
class QWidget;

// Binding and locking of window actions. An action or label with tag 1 is locked: EnableActions leaves it
// alone. The tag is kept in the object's "nkTag" property.
namespace core {

int tagOf(const QObject* object);
void setTag(QObject* object, int tag);

// Gives the action its shortcut, handler, caption and hint (= caption); a tool button gets the action and a
// pop-up menu a new item bound to it. The action is added to `form` so that its shortcut works there.
void BindAction(QMenu* popup, const QKeySequence& shortcut, QAction* action, const QString& caption,
                QToolButton* toolButton, std::function<void()> handler, QWidget* form);

template <class Form>
void BindAction(QMenu* popup, const QKeySequence& shortcut, QAction* action, const QString& caption,
                QToolButton* toolButton, void (Form::*handler)(), Form* form) {
    BindAction(
        popup, shortcut, action, caption, toolButton, [form, handler] { (form->*handler)(); }, form);
}

// Enables (disables) every action with tag 0 and every label with tag 0 directly on the panel (the key-hint
// strip). A window disables its actions while one runs, so that a second key press starts nothing.
void EnableActions(const QList<QAction*>& actions, QWidget* panel);
void DisableActions(const QList<QAction*>& actions, QWidget* panel);

// Invisible, disabled and locked.
void HideAction(QAction* action);
void HideLabels(QLabel* label1, QLabel* label2 = nullptr);
// Disabled and locked; unlocking enables again.
void LockAction(QAction* action, QLabel* label1 = nullptr, QLabel* label2 = nullptr);
void UnlockAction(QAction* action, QLabel* label1 = nullptr, QLabel* label2 = nullptr);

// Pops up the button's drop-down menu at its lower-left corner shifted by `point`, with the button shown
// pressed while the menu is open; the action chosen runs from its own handler.
void DropDownButton(const QPoint& point, QToolButton* toolButton);

// Drops the menu down under the button (shown pressed while the menu is open) and runs the action chosen
// once the menu has closed, outside the menu's own event loop; then, while the button's window is still
// shown, the menu comes back on the same action, so that another item is one key away. Esc leaves it. Each
// time the menu closes, the window is made active again and the keyboard goes back where it was.
void RunDropDownMenu(QToolButton* button, QMenu* menu);
// Whether RunDropDownMenu has the menu open: an action triggered meanwhile is run by it, not by its handler.
bool DropDownMenuRunning(const QMenu* menu);

} // namespace core
