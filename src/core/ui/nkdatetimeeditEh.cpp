/*
 * A line edit holding a date that is typed character by character. Keys build the date in m_typed
 * while m_typing is set, and commit() either turns it into the value or refuses it with a beep, a
 * tooltip and inputRefused. setValue is where the value changes and dateChanged is sent; display()
 * shows the value, or a blank mask when there is none. A calendar popup, built on first use, is
 * opened from the trailing button, F4 or Alt+Down. The focus, mouse and key handlers decide when a
 * half-typed date is committed or dropped.
 */
#include "core/ui/nkdatetimeeditEh.h"

#include "core/appenv.h"
#include "core/ui/nkcaption.h"
#include "core/ui/nkkeynav.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QFrame>
#include <QKeyEvent>
#include <QToolTip>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace core {

namespace {

// The text shown when there is no date.
const QString kNullText = u"  .  .    "_s;

bool leavesTheField(const QKeyEvent* k) {
    switch (k->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // With Ctrl or Alt held, these keys do not count as leaving.
        return !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    default:
        return false;
    }
}

} // namespace

TNKDateTimeEditEh::TNKDateTimeEditEh(QWidget* parent) : QLineEdit(parent) {
    setText(kNullText);
    m_caption = new TNKCaption(this);
    new TNKKeyNavigator(this);
    // Installed after the navigator, so looked at before it: a date half typed does not let the keyboard go.
    installEventFilter(this);
    // A button inside the field at its trailing edge opens the calendar.
    m_button = new QAction(u"▾"_s, this);
    m_button->setToolTip(u"Календарь (Ins)"_s);
    connect(m_button, &QAction::triggered, this, &TNKDateTimeEditEh::showCalendar);
    addAction(m_button, QLineEdit::TrailingPosition);
}

TNKDateTimeEditEh::~TNKDateTimeEditEh() = default;

void TNKDateTimeEditEh::display(const QDate& date) {
    setText(date.isValid() ? date.toString(u"dd.MM.yyyy"_s) : kNullText);
    // A focused editable field selects the whole date, so the next key visibly replaces it.
    if (hasFocus() && !isReadOnly())
        selectAll();
}

void TNKDateTimeEditEh::setValue(const QDate& date) {
    m_typing = false;
    // Any invalid date becomes the null QDate, so empty values compare equal and a repeated null
    // sends no signal. The text is refreshed even when the value is unchanged.
    const QDate d = date.isValid() ? date : QDate();
    display(d);
    if (d == m_value)
        return;
    m_value = d;
    Q_EMIT dateChanged(m_value);
}

void TNKDateTimeEditEh::setCalendarPopup(bool on) {
    m_calendarPopup = on;
    m_button->setVisible(on);
}

QCalendarWidget* TNKDateTimeEditEh::calendarWidget() {
    // Popup and calendar are created on the first call only. Both clicking a day and activating it
    // (Enter or double-click) take it, and the focus returns with PopupFocusReason.
    if (!m_calendar) {
        m_popup = new QFrame(this, Qt::Popup);
        m_popup->setObjectName(u"calendarPopup"_s);
        m_popup->setFrameShape(QFrame::StyledPanel);
        auto* v = new QVBoxLayout(m_popup);
        v->setContentsMargins(1, 1, 1, 1);
        m_calendar = new QCalendarWidget(m_popup);
        m_calendar->setObjectName(u"calendar"_s);
        m_calendar->setFirstDayOfWeek(Qt::Monday);
        m_calendar->setGridVisible(true);
        v->addWidget(m_calendar);
        auto take = [this](const QDate& d) {
            m_popup->hide();
            setValue(d);
            setFocus(Qt::PopupFocusReason);
        };
        connect(m_calendar, &QCalendarWidget::activated, this, take);
        connect(m_calendar, &QCalendarWidget::clicked, this, take);
    }
    return m_calendar;
}

void TNKDateTimeEditEh::showCalendar() {
    if (!m_calendarPopup || isReadOnly() || !isEnabled())
        return;
    // A half-typed date must commit first; if it is refused, the calendar stays closed.
    if (m_typing && !commit())
        return;
    QCalendarWidget* c = calendarWidget();
    // The calendar opens on the field's date; an empty field shows the day documents are dated with.
    const QDate start = m_value.isValid() ? m_value : workDate();
    c->setSelectedDate(start);
    c->setCurrentPage(start.year(), start.month());
    m_popup->adjustSize();
    // Opens just below the field's left edge.
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
    c->setFocus(Qt::PopupFocusReason);
}

bool TNKDateTimeEditEh::calendarOpen() const {
    return m_popup && m_popup->isVisible();
}

void TNKDateTimeEditEh::refuse(const QString& reason) {
    // The last reason is kept in m_lastRefusal.
    m_lastRefusal = reason;
    QApplication::beep();
    QToolTip::showText(mapToGlobal(QPoint(0, height())), reason, this);
    Q_EMIT inputRefused(reason);
}

void TNKDateTimeEditEh::stopTyping() {
    m_typing = false;
    display(m_value);
}

bool TNKDateTimeEditEh::commit() {
    if (!m_typing)
        return true;
    // Starting to type without entering anything keeps the old value and shows it again.
    if (m_typed.empty()) {
        stopTyping();
        return true;
    }
    if (const auto d = m_typed.date()) {
        setValue(*d);
        return true;
    }
    // False only when the typed text does not make a date; typing stays on, so the user can
    // correct it.
    refuse(m_typed.problem());
    return false;
}

void TNKDateTimeEditEh::typeText(const QString& text) {
    for (QChar c : text) {
        if (!m_typing) {
            // Whatever the field held, a typed date starts from its day.
            m_typing = true;
            m_typed.start();
        }
        // The first refused character stops the loop: characters before it stay typed, those after
        // it are dropped.
        if (const QString why = m_typed.type(c); !why.isEmpty()) {
            refuse(why);
            break;
        }
    }
    // The text is rewritten only while typing; if nothing started, the field keeps its display.
    if (m_typing) {
        setText(m_typed.text());
        setCursorPosition(m_typed.cursor());
    }
}

bool TNKDateTimeEditEh::eventFilter(QObject* watched, QEvent* e) {
    // A date half typed or one that does not exist keeps the keyboard; a whole one is taken as the key
    // leaves.
    if (watched == this && e->type() == QEvent::KeyPress && m_typing) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Consuming the key keeps it from the navigator and the line edit.
        if (leavesTheField(k) && !commit())
            return true;
    }
    return QLineEdit::eventFilter(watched, e);
}

bool TNKDateTimeEditEh::event(QEvent* e) {
    // The keys the field edits with are its own, not shortcuts of the window (Delete may clear a row there).
    if (e->type() == QEvent::ShortcutOverride && !isReadOnly()) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool plain = !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (plain && (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete ||
                      (!k->text().isEmpty() && k->text().at(0).isPrint()))) {
            // An accepted override makes the key arrive here as an ordinary KeyPress instead of
            // firing a shortcut.
            e->accept();
            return true;
        }
    }
    return QLineEdit::event(e);
}

void TNKDateTimeEditEh::keyPressEvent(QKeyEvent* e) {
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const bool alt = e->modifiers() & Qt::AltModifier;
    // showCalendar itself declines when the field is read-only or disabled.
    if (e->key() == Qt::Key_F4 || (alt && e->key() == Qt::Key_Down)) {
        showCalendar();
        return;
    }
    // Read-only fields and Ctrl+Copy get the line edit's usual handling.
    if (isReadOnly() || (ctrl && e->matches(QKeySequence::Copy))) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (e->matches(QKeySequence::Paste)) {
        // Paste goes through typeText with the clipboard's trimmed text, under the same checks as
        // typed keys.
        typeText(QApplication::clipboard()->text().trimmed());
        return;
    }
    if (!ctrl && !alt) {
        switch (e->key()) {
        case Qt::Key_Backspace:
            // While typing, Backspace steps back in the typed date; otherwise it clears the date,
            // as Delete always does.
            if (m_typing) {
                m_typed.backspace();
                setText(m_typed.text());
                setCursorPosition(m_typed.cursor());
            } else {
                setValue(QDate());
            }
            return;
        case Qt::Key_Delete:
            setValue(QDate());
            return;
        default:
            break;
        }
        const QString t = e->text();
        if (!t.isEmpty() && t.at(0).isPrint()) {
            typeText(t);
            return;
        }
    }
    // Other keys (arrows, Home, End) do not change the date.
    e->ignore();
}

void TNKDateTimeEditEh::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    // Focus coming back from the calendar keeps the typing state; any other focus shows the stored
    // value again.
    if (e->reason() != Qt::PopupFocusReason)
        stopTyping();
}

void TNKDateTimeEditEh::focusOutEvent(QFocusEvent* e) {
    // A date half typed is not kept when the field is left by the mouse or another window.
    if (m_typing && e->reason() != Qt::PopupFocusReason && !commit())
        stopTyping();
    QLineEdit::focusOutEvent(e);
}

void TNKDateTimeEditEh::mousePressEvent(QMouseEvent* e) {
    // A click in the field starts a new date with the next digit.
    if (m_typing && !commit())
        stopTyping();
    m_typing = false;
    QLineEdit::mousePressEvent(e);
    // Selecting everything shows that the next character replaces the whole date.
    if (!isReadOnly())
        selectAll();
}

void TNKDateTimeEditEh::wheelEvent(QWheelEvent* e) {
    // Ignored, so scrolling passes to the parent and never changes the date.
    e->ignore();
}

} // namespace core
