#include "core/ui/nkeditEh.h"

#include "core/ui/nkcaption.h"
#include "core/ui/nkkeynav.h"

namespace core {

TNKEditEh::TNKEditEh(QWidget* parent) : QLineEdit(parent) {
    resize(200, 20);
    m_caption = new TNKCaption(this);
    new TNKKeyNavigator(this);
}

} // namespace core
