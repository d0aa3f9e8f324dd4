/*
 * Keeps windows inside the screen and below the main window's menu bar. MainWindowOf climbs the
 * chain of owner windows to its top. WorkArea takes that window's central widget rectangle in
 * screen coordinates. KeepClearOfMenu moves a window's frame into the allowed area, then shrinks
 * the window if it still does not fit.
 */
#include "core/ui/placement.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QWidget>

namespace core {

QWidget* MainWindowOf(QWidget* owner) {
    QWidget* w = owner ? owner->window() : nullptr;
    // Each step goes to the window of the parent, so a dialog owned by another dialog ends at the
    // top window.
    while (w && w->parentWidget())
        w = w->parentWidget()->window();
    return w;
}

namespace {
QRect screenArea(QWidget* w) {
    QScreen* s = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}
} // namespace

QRect WorkArea(QWidget* owner) {
    auto* main = qobject_cast<QMainWindow*>(MainWindowOf(owner));
    if (!main || !main->centralWidget())
        return screenArea(owner);
    QWidget* c = main->centralWidget();
    return QRect(c->mapToGlobal(QPoint(0, 0)), c->size());
}

void KeepClearOfMenu(QWidget* window, QWidget* owner) {
    QRect limit = screenArea(window);
    if (auto* main = qobject_cast<QMainWindow*>(MainWindowOf(owner)); main && main != window) {
        QMenuBar* bar = main->menuBar();
        if (bar && bar->isVisible())
            limit.setTop(std::max(limit.top(), bar->mapToGlobal(QPoint(0, bar->height())).y()));
    }
    if (!limit.isValid())
        return;
    const QRect frame = window->frameGeometry();
    // frameExtra is the title bar plus the borders: with a limit 700 high and a frameExtra of 30,
    // the window is resized to 700 − 30 = 670.
    const int frameExtra = frame.height() - window->height();
    int top = frame.top();
    if (frame.bottom() > limit.bottom())
        top -= frame.bottom() - limit.bottom();
    // The menu limit is applied after the bottom one, so it wins.
    top = std::max(top, limit.top());
    if (top != frame.top())
        window->move(frame.left(), top);
    // Taller than the room below the menu: the window gives way at its bottom.
    if (top + frame.height() - 1 > limit.bottom())
        window->resize(window->width(), std::max(window->minimumHeight(), limit.height() - frameExtra));
}

} // namespace core
