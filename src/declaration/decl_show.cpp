/*
 * Turns one fb::Value into display text by testing its kind in turn: null first, then scaled
 * numbers through core::Decimal, then dates, and anything else by its own toString.
 */
#include "decl_show.h"

#include "core/decimal.h"

using namespace Qt::Literals::StringLiterals;

namespace decl {

QString ShowText(const fb::Value& v) {
    if (v.isNull())
        return QString();
    if (v.is<fb::Scaled>()) {
        const fb::Scaled s = v.get<fb::Scaled>();
        return core::Decimal::fromScaled(s.value, s.scale).toString(u'.');
    }
    if (v.is<QDate>())
        return v.get<QDate>().toString(u"dd.MM.yyyy"_s);
    return v.toString();
}

} // namespace decl
