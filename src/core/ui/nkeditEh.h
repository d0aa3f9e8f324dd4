#pragma once

#include <QLineEdit>

namespace core {

class TNKCaption;

// A captioned text editor with arrow and Enter navigation; 200 × 20 pixels by default. With an edit mask a
// key or a paste that the mask does not let in is refused as a whole, and the reason is shown beside the
// editor: nothing typed is dropped unseen.
class TNKEditEh : public QLineEdit {
    Q_OBJECT
public:
    explicit TNKEditEh(QWidget* parent = nullptr);
    TNKCaption* Caption() const { return m_caption; }

    // "9" a digit, "A" a digit or a capital Latin letter, one character a position (see maskinput.h).
    void setEditMask(const QString& mask);
    const QString& editMask() const { return m_mask; }
    // The reason the last refused input was refused.
    const QString& lastRefusal() const { return m_lastRefusal; }

Q_SIGNALS:
    void inputRefused(const QString& reason);

private:
    class Validator;
    TNKCaption* m_caption;
    QString m_mask;
    QString m_lastRefusal;
};

} // namespace core
