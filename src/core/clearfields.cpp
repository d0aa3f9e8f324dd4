#include "core/clearfields.h"

#include "core/decimal.h"
#include "core/money.h"

namespace core {

void ClearFields(FieldRow& row) {
    for (int i = 0; i < row.fieldCount(); ++i) {
        if (row.fieldKind(i) != FieldKind::Data)
            continue;
        switch (row.fieldType(i)) {
        case FieldType::String:
            row.setFieldValue(i, QVariant(QString(QLatin1StringView("")))); // empty, not null
            break;
        case FieldType::SmallInt:
        case FieldType::Integer:
            row.setFieldValue(i, QVariant(0));
            break;
        case FieldType::BigInt:
            row.setFieldValue(i, QVariant(qint64(0)));
            break;
        case FieldType::Float:
            row.setFieldValue(i, QVariant(0.0));
            break;
        case FieldType::Decimal:
            row.setFieldValue(i, QVariant::fromValue(Decimal::fromScaled(0, row.fieldScale(i))));
            break;
        case FieldType::Money:
            row.setFieldValue(i, QVariant::fromValue(Money()));
            break;
        default:
            break;
        }
    }
}

} // namespace core
