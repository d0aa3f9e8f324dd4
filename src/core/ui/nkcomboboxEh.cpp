/*
 * A combo box whose items carry key values as their item data; keys are read and written through
 * the current index, where −1 means nothing is chosen.
 */
#include "core/ui/nkcomboboxEh.h"

#include "core/ui/nkcaption.h"
#include "core/ui/nkkeynav.h"

#include <QWheelEvent>

namespace core {

TNKComboBoxEh::TNKComboBoxEh(QWidget* parent) : QComboBox(parent) {
    m_caption = new TNKCaption(this);
    new TNKKeyNavigator(this);
}

void TNKComboBoxEh::setKeyItems(const QStringList& items, const QVariantList& keys) {
    clear();
    for (qsizetype i = 0; i < items.size(); ++i)
        addItem(items[i], i < keys.size() ? keys[i] : QVariant());
    setCurrentIndex(-1);
}

QVariant TNKComboBoxEh::keyValue() const {
    return currentIndex() < 0 ? QVariant() : currentData();
}

void TNKComboBoxEh::setKeyValue(const QVariant& key) {
    // findData gives −1 for an unknown key, which clears the choice as null does.
    setCurrentIndex(key.isNull() ? -1 : findData(key));
}

void TNKComboBoxEh::wheelEvent(QWheelEvent* event) {
    // The ignored wheel event goes on to the parent, so scrolling a form never changes the choice.
    event->ignore();
}

} // namespace core
