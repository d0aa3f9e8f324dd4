#pragma once

#include <QDateEdit>

namespace core {

class TNKCaption;

// A captioned date editor "dd.mm.yyyy" with a calendar drop-down that can also hold no date (null).
// The mouse wheel does nothing; Up, Down and Enter move the focus while the calendar is closed.
class TNKDateTimeEditEh : public QDateEdit {
    Q_OBJECT
public:
    explicit TNKDateTimeEditEh(QWidget* parent = nullptr);
    TNKCaption* Caption() const { return m_caption; }

    // The date shown, or a null QDate when the editor holds none.
    QDate Value() const;
    void setValue(const QDate& date);
    void clearValue() { setValue(QDate()); }
    bool isNull() const { return !Value().isValid(); }

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    TNKCaption* m_caption;
};

} // namespace core
