/*
 * A small toggle widget: a left-button press marks it pressed, and the release toggles it only if
 * the pointer is still inside. Hover and pressed flags are kept for a subclass to paint. Every
 * change, by code or by click, goes through setState, which emits OnChecked only when the state
 * really changes.
 */
#include "core/ui/nkcheck.h"

#include "core/ui/uimetrics.h"

#include <QMouseEvent>

using namespace Qt::Literals::StringLiterals;

namespace core {

TNKCheck::TNKCheck(QWidget* parent) : QWidget(parent) {
    setFixedSize(PxSize(12, 12));
    setFocusPolicy(Qt::NoFocus);
    setToolTip(u"Отключить"_s);
}

void TNKCheck::setChecked(bool checked) {
    // Reported as not by the user, so receivers can tell code from clicks.
    setState(checked, false);
}

void TNKCheck::setState(bool checked, bool byUser) {
    // Setting the same state again neither repaints nor signals.
    if (m_checked == checked)
        return;
    m_checked = checked;
    setToolTip(checked ? u"Отключить"_s : u"Включить"_s);
    update();
    Q_EMIT OnChecked(checked, byUser);
}

void TNKCheck::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = true;
    update();
}

void TNKCheck::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_pressed)
        return QWidget::mouseReleaseEvent(event);
    m_pressed = false;
    update();
    // Releasing outside the widget cancels the click.
    if (rect().contains(event->position().toPoint()))
        setState(!m_checked, true);
}

void TNKCheck::enterEvent(QEnterEvent* event) {
    m_hover = true;
    update();
    QWidget::enterEvent(event);
}

void TNKCheck::leaveEvent(QEvent* event) {
    m_hover = false;
    update();
    QWidget::leaveEvent(event);
}

} // namespace core
