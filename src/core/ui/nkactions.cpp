#include "core/ui/nkactions.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

namespace core {

namespace {
constexpr char kTag[] = "nkTag";

void setEnabledUnlocked(const QList<QAction*>& actions, QWidget* panel, bool enabled) {
    for (QAction* a : actions)
        if (a && tagOf(a) == 0)
            a->setEnabled(enabled);
    if (!panel)
        return;
    for (QLabel* l : panel->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (tagOf(l) == 0)
            l->setEnabled(enabled);
}
} // namespace

int tagOf(const QObject* object) {
    return object ? object->property(kTag).toInt() : 0;
}

void setTag(QObject* object, int tag) {
    if (object)
        object->setProperty(kTag, tag);
}

void BindAction(QMenu* popup, const QKeySequence& shortcut, QAction* action, const QString& caption,
                QToolButton* toolButton, std::function<void()> handler, QWidget* form) {
    action->setShortcut(shortcut);
    if (handler) {
        QObject* context = form ? static_cast<QObject*>(form) : static_cast<QObject*>(action);
        QObject::connect(action, &QAction::triggered, context, [handler = std::move(handler)] { handler(); });
    }
    action->setText(caption);
    action->setToolTip(caption);
    action->setStatusTip(caption);
    if (form && !form->actions().contains(action)) {
        // The shortcut works wherever the focus is inside the window, and only there.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        form->addAction(action);
    }
    if (toolButton)
        toolButton->setDefaultAction(action);
    if (popup)
        popup->addAction(action);
}

void EnableActions(const QList<QAction*>& actions, QWidget* panel) {
    setEnabledUnlocked(actions, panel, true);
}

void DisableActions(const QList<QAction*>& actions, QWidget* panel) {
    setEnabledUnlocked(actions, panel, false);
}

void HideAction(QAction* action) {
    action->setVisible(false);
    action->setEnabled(false);
    setTag(action, 1);
}

void HideLabels(QLabel* label1, QLabel* label2) {
    for (QLabel* l : {label1, label2}) {
        if (!l)
            continue;
        l->setVisible(false);
        setTag(l, 1);
    }
}

void LockAction(QAction* action, QLabel* label1, QLabel* label2) {
    if (action) {
        action->setEnabled(false);
        setTag(action, 1);
    }
    for (QLabel* l : {label1, label2}) {
        if (!l)
            continue;
        l->setEnabled(false);
        setTag(l, 1);
    }
}

void UnlockAction(QAction* action, QLabel* label1, QLabel* label2) {
    if (action) {
        action->setEnabled(true);
        setTag(action, 0);
    }
    for (QLabel* l : {label1, label2}) {
        if (!l)
            continue;
        l->setEnabled(true);
        setTag(l, 0);
    }
}

namespace {
constexpr char kRunning[] = "nkDropDownRunning";

// The keyboard back in the window as soon as its menu is hidden, before any further key arrives: the window
// is the active one again (a card or preview the item opened may have left none active, and a key would then
// reach the hidden menu) and the widget that had the keyboard has it again. The window system may hand its
// activation to the menu late, when the menu is already closed (Esc pressed at once): that activation goes
// back to the window too. One per menu, living as long as the menu.
class GiveBackOnHide : public QObject {
public:
    static GiveBackOnHide* of(QMenu* menu) {
        if (auto* b =
                menu->findChild<GiveBackOnHide*>(QStringLiteral("nkGiveBack"), Qt::FindDirectChildrenOnly))
            return b;
        return new GiveBackOnHide(menu);
    }
    void setTarget(QWidget* window, QWidget* focus) {
        m_window = window;
        m_focus = focus;
    }
    void giveBack() {
        if (!m_window || !m_window->isVisible())
            return;
        if (QApplication::activeWindow() != m_window)
            QApplication::setActiveWindow(m_window);
        if (m_focus && m_focus->isVisible() && m_focus->window() == m_window && !m_focus->hasFocus())
            m_focus->setFocus(Qt::PopupFocusReason);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Hide ||
            (e->type() == QEvent::WindowActivate && !static_cast<QWidget*>(watched)->isVisible()))
            giveBack();
        return false;
    }

private:
    explicit GiveBackOnHide(QMenu* menu) : QObject(menu) {
        setObjectName(QStringLiteral("nkGiveBack"));
        menu->installEventFilter(this);
    }
    QPointer<QWidget> m_window, m_focus;
};
} // namespace

void DropDownButton(const QPoint& point, QToolButton* toolButton) {
    if (!toolButton || !toolButton->menu())
        return;
    const QPointer<QToolButton> guard = toolButton;
    toolButton->setDown(true);
    toolButton->menu()->exec(toolButton->mapToGlobal(point + QPoint(0, toolButton->height())));
    if (guard)
        toolButton->setDown(false);
}

bool DropDownMenuRunning(const QMenu* menu) {
    return menu && menu->property(kRunning).toBool();
}

void RunDropDownMenu(QToolButton* button, QMenu* menu) {
    if (!button || !menu)
        return;
    const QPointer<QWidget> window = button->window();
    QWidget* focus = QApplication::focusWidget() && QApplication::focusWidget()->window() == window
                         ? QApplication::focusWidget()
                         : nullptr;
    const QPointer<QToolButton> guard = button;
    const QPointer<QMenu> menuGuard = menu;
    GiveBackOnHide* back = GiveBackOnHide::of(menu);
    back->setTarget(window, focus);
    QPointer<QAction> last;
    for (;;) {
        if (last)
            menu->setActiveAction(last);
        button->setDown(true);
        menu->setProperty(kRunning, true);
        const QPointer<QAction> chosen = menu->exec(button->mapToGlobal(QPoint(0, button->height())));
        if (!menuGuard || !guard)
            return;
        menu->setProperty(kRunning, false);
        button->setDown(false);
        if (!chosen || !window || !window->isVisible())
            return;
        // The item runs now that the menu's loop is over: a card or a preview it opens is not nested in it.
        chosen->trigger();
        if (!guard || !menuGuard || !chosen || !window || !window->isVisible())
            return;
        back->giveBack();
        last = chosen;
    }
}

} // namespace core
