#pragma once

#include "core/datetyping.h"

#include <QLineEdit>

class QCalendarWidget;
class QFrame;

namespace core {

class TNKCaption;

// A captioned date editor "dd.mm.yyyy" that can also hold no date (null), with a calendar drop-down.
// Typing digits fills the day, the month and the year in turn whatever the field held (a click or the
// keyboard coming into the field starts a new date), with or without the points; a year of two digits means
// 20xx. A key that can only lead to a date that does not exist is refused where it is typed, and the field is
// not left with a date half typed. Backspace and Delete clear the field (Backspace takes back the last digit
// while a date is being typed). The calendar opens on the field's date, or on the work date when it is empty.
// Up, Down and Enter move the focus while the calendar is closed; the mouse wheel does nothing.
class TNKDateTimeEditEh : public QLineEdit {
    Q_OBJECT
public:
    explicit TNKDateTimeEditEh(QWidget* parent = nullptr);
    ~TNKDateTimeEditEh() override;
    TNKCaption* Caption() const { return m_caption; }

    // The date shown, or a null QDate when the editor holds none.
    QDate Value() const { return m_value; }
    void setValue(const QDate& date);
    void clearValue() { setValue(QDate()); }
    bool isNull() const { return !m_value.isValid(); }

    // Whether the calendar drop-down is offered (an editable field); Insert, F4 and Alt+Down open it.
    void setCalendarPopup(bool on);
    bool calendarPopup() const { return m_calendarPopup; }
    void showCalendar();
    bool calendarOpen() const;
    QCalendarWidget* calendarWidget();

    // Whether a date is being typed, and the reason the last key or the date typed was refused.
    bool typing() const { return m_typing; }
    const QString& lastRefusal() const { return m_lastRefusal; }

Q_SIGNALS:
    void dateChanged(const QDate& date);
    void inputRefused(const QString& reason);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    void display(const QDate& date);
    void typeText(const QString& text);
    // Takes the date being typed; false (said, the date left as it was) when it is no date.
    bool commit();
    void stopTyping();
    void refuse(const QString& reason);

    TNKCaption* m_caption;
    QAction* m_button = nullptr;
    QFrame* m_popup = nullptr;
    QCalendarWidget* m_calendar = nullptr;
    QDate m_value;
    DateTyping m_typed;
    bool m_typing = false;
    bool m_calendarPopup = true;
    QString m_lastRefusal;
};

} // namespace core
