#pragma once

#include <QCheckBox>
#include <QVariant>

namespace core {

class TNKCaption;

// A captioned check box that stores a value of its own for each state ("*" ticked, "" cleared, say);
// the grey state, when allowed, stands for null. Up, Down and Enter move the focus.
class TNKCheckBoxEh : public QCheckBox {
    Q_OBJECT
public:
    explicit TNKCheckBoxEh(QWidget* parent = nullptr);
    TNKCaption* Caption() const { return m_caption; }

    void setStoredValues(const QVariant& whenCleared, const QVariant& whenTicked, bool allowGrey);
    QVariant ValueChecked() const { return m_checked; }
    QVariant ValueUnchecked() const { return m_unchecked; }
    // The stored value of the state shown.
    QVariant value() const;
    // Shows the state of a stored value; a value that is neither becomes grey when allowed, else cleared.
    void setValue(const QVariant& value);

private:
    TNKCaption* m_caption;
    QVariant m_checked = true;
    QVariant m_unchecked = false;
};

} // namespace core
