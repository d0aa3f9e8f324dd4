#include "core/ui/nkactions.h"

#include <QLabel>
#include <QMenu>
#include <QTimer>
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

void DropDownButton(const QPoint& point, QToolButton* toolButton) {
    if (!toolButton || !toolButton->menu())
        return;
    toolButton->setDown(true);
    toolButton->menu()->exec(toolButton->mapToGlobal(point + QPoint(0, toolButton->height())));
    toolButton->setDown(false);
}

void ReopenMenuAt(QWidget* owner, QMenu* menu, const QString& item, std::function<void()> open) {
    QTimer::singleShot(0, owner, [owner, menu, item, open = std::move(open)] {
        if (!owner->isVisible())
            return;
        for (QAction* a : menu->actions())
            if (a->data().toString() == item)
                menu->setActiveAction(a);
        open();
    });
}

} // namespace core
