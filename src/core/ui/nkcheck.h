#pragma once

#include <QWidget>

namespace core {

// A 12 × 12 on/off switch, on by default; a click toggles it.
class TNKCheck : public QWidget {
    Q_OBJECT
public:
    explicit TNKCheck(QWidget* parent = nullptr);

    bool Checked() const { return m_checked; }
    // Fires OnChecked when the state changes.
    void setChecked(bool checked);
    QSize sizeHint() const override { return minimumSize(); }

Q_SIGNALS:
    // The state changed; `byUser` is set when a click changed it.
    void OnChecked(bool checked, bool byUser);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

    bool m_hover = false;
    bool m_pressed = false;

private:
    void setState(bool checked, bool byUser);
    bool m_checked = true;
};

} // namespace core
