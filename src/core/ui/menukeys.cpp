#include "core/ui/menukeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

using namespace Qt::Literals::StringLiterals;

namespace core {

namespace {

// Keys of the US and the Russian layouts, position by position.
const QString latinKeys = u"qwertyuiop[]asdfghjkl;'zxcvbnm,.`"_s;
const QString cyrillicKeys = u"йцукенгшщзхъфывапролджэячсмитьбюё"_s;

// The underlined letter of a menu item ("&Клиенты" → К), or a null QChar.
QChar mnemonicOf(const QAction* a) {
    const QString t = a->text();
    for (qsizetype i = 0; i + 1 < t.size(); ++i) {
        if (t.at(i) != u'&')
            continue;
        if (t.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        return t.at(i + 1).toUpper();
    }
    return {};
}

bool hasMnemonic(const QList<QAction*>& actions, QChar c) {
    for (const QAction* a : actions)
        if (a->isVisible() && !a->isSeparator() && mnemonicOf(a) == c)
            return true;
    return false;
}

QAction* withMnemonic(const QList<QAction*>& actions, QChar c) {
    for (QAction* a : actions)
        if (a->isVisible() && a->isEnabled() && !a->isSeparator() && mnemonicOf(a) == c)
            return a;
    return nullptr;
}

// The letter a key press carries: its text, or for Alt+letter (which may come without one) its key.
QChar letterOf(const QKeyEvent* e) {
    if (e->text().size() == 1 && e->text().at(0).isPrint())
        return e->text().at(0).toUpper();
    const int k = e->key();
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= 0x410 && k <= 0x44f) || k == 0x401)
        return QChar(k).toUpper();
    return {};
}

// The other layout's letter when the press's own letter is not among the items' letters but its twin is.
QChar twinFor(const QKeyEvent* e, const QList<QAction*>& actions) {
    const QChar c = letterOf(e);
    if (c.isNull() || hasMnemonic(actions, c))
        return {};
    const QChar twin = LayoutTwin(c).toUpper();
    return !twin.isNull() && hasMnemonic(actions, twin) ? twin : QChar();
}

} // namespace

QChar LayoutTwin(QChar c) {
    const QChar lower = c.toLower();
    qsizetype i = latinKeys.indexOf(lower);
    if (i >= 0)
        return c.isUpper() ? cyrillicKeys.at(i).toUpper() : cyrillicKeys.at(i);
    i = cyrillicKeys.indexOf(lower);
    if (i >= 0)
        return c.isUpper() ? latinKeys.at(i).toUpper() : latinKeys.at(i);
    return {};
}

MenuLayoutKeys::MenuLayoutKeys(QMenuBar* bar) : QObject(bar), m_bar(bar) {
    qApp->installEventFilter(this);
}

bool MenuLayoutKeys::eventFilter(QObject* watched, QEvent* event) {
    if (!m_bar || (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods & (Qt::ControlModifier | Qt::MetaModifier))
        return false;

    // An open menu of the bar (or one of its submenus): a plain letter picks its item.
    if (auto* menu = qobject_cast<QMenu*>(watched)) {
        if (event->type() != QEvent::KeyPress || QApplication::activePopupWidget() != menu)
            return false;
        const QChar twin = twinFor(key, menu->actions());
        if (twin.isNull())
            return false;
        QKeyEvent again(QEvent::KeyPress, twin.unicode(), key->modifiers(), QString(twin.toLower()));
        QApplication::sendEvent(menu, &again);
        return true;
    }

    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != m_bar->window() || QApplication::activePopupWidget())
        return false;
    const QList<QAction*> top = m_bar->actions();
    // The bar holds the keyboard (after Alt or F10): a plain letter opens its item.
    if (w == m_bar && !(mods & Qt::AltModifier)) {
        if (event->type() != QEvent::KeyPress)
            return false;
        const QChar twin = twinFor(key, top);
        if (twin.isNull())
            return false;
        QKeyEvent again(QEvent::KeyPress, twin.unicode(), key->modifiers(), QString(twin.toLower()));
        QApplication::sendEvent(m_bar, &again);
        return true;
    }
    // Alt with a letter anywhere in the window.
    if (mods != Qt::AltModifier && mods != (Qt::AltModifier | Qt::ShiftModifier))
        return false;
    const QChar twin = twinFor(key, top);
    if (twin.isNull())
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // The press is ours: no shortcut of the window takes it first.
        event->accept();
        return true;
    }
    if (QAction* a = withMnemonic(top, twin)) {
        if (a->menu())
            m_bar->setActiveAction(a);
        else
            a->trigger();
    }
    return true;
}

} // namespace core
