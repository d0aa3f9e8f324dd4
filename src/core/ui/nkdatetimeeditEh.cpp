#include "core/ui/nkdatetimeeditEh.h"

#include "core/ui/nkcaption.h"
#include "core/ui/nkkeynav.h"

#include <QWheelEvent>

using namespace Qt::Literals::StringLiterals;

namespace core {

namespace {
// The smallest date of the editor stands for "no date"; it shows the empty mask.
const QDate kNullDate(1752, 9, 14);
} // namespace

TNKDateTimeEditEh::TNKDateTimeEditEh(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(u"dd.MM.yyyy"_s);
    setCalendarPopup(true);
    setMinimumDate(kNullDate);
    setSpecialValueText(u"  .  .    "_s);
    setDate(kNullDate);
    m_caption = new TNKCaption(this);
    new TNKKeyNavigator(this);
}

QDate TNKDateTimeEditEh::Value() const {
    const QDate d = date();
    return d == kNullDate ? QDate() : d;
}

void TNKDateTimeEditEh::setValue(const QDate& d) {
    setDate(d.isValid() && d > kNullDate ? d : kNullDate);
}

void TNKDateTimeEditEh::wheelEvent(QWheelEvent* event) {
    event->ignore();
}

} // namespace core
