/*
 * A check box that maps its states to stored values: ticked and cleared each hold a value set by
 * setStoredValues, and the grey state reads as a null QVariant.
 */
#include "core/ui/nkcheckboxEh.h"

#include "core/ui/nkcaption.h"
#include "core/ui/nkkeynav.h"

namespace core {

TNKCheckBoxEh::TNKCheckBoxEh(QWidget* parent) : QCheckBox(parent) {
    m_caption = new TNKCaption(this);
    new TNKKeyNavigator(this);
}

void TNKCheckBoxEh::setStoredValues(const QVariant& whenCleared, const QVariant& whenTicked, bool allowGrey) {
    m_unchecked = whenCleared;
    m_checked = whenTicked;
    setTristate(allowGrey);
}

QVariant TNKCheckBoxEh::value() const {
    switch (checkState()) {
    case Qt::Checked:
        return m_checked;
    case Qt::Unchecked:
        return m_unchecked;
    default:
        return {};
    }
}

void TNKCheckBoxEh::setValue(const QVariant& value) {
    // A null value never matches, even a stored null. Example with "Y" and "N" stored and grey not
    // allowed: "X" shows cleared.
    if (!value.isNull() && value == m_checked)
        setCheckState(Qt::Checked);
    else if (!value.isNull() && value == m_unchecked)
        setCheckState(Qt::Unchecked);
    else
        setCheckState(isTristate() ? Qt::PartiallyChecked : Qt::Unchecked);
}

} // namespace core
