#include "refcheck.h"

#include "core/nkfuncs.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace refbooks {

Check Required(const fb::DataSet& ds, const QString& field, const QString& caption) {
    if (ds.value(field).toString().trimmed().isEmpty())
        return Problem{field, u"Заполните поле \""_s + caption + u'"'};
    return std::nullopt;
}

Check FitsColumn(const fb::DataSet& ds, const QString& field, const QString& caption) {
    const int f = ds.fieldIndex(field);
    if (f < 0 || ds.field(f).type != fb::FieldType::String || ds.field(f).size <= 0)
        return std::nullopt;
    const int size = ds.field(f).size;
    if (ds.value(field).toString().size() > size)
        return Problem{field,
                       u"Поле \""_s + caption + u"\": не более "_s + QString::number(size) + u" знаков"_s};
    return std::nullopt;
}

Check Digits(const fb::DataSet& ds, const QString& field, const QString& caption, int count) {
    const QString text = ds.value(field).toString();
    if (text.isEmpty())
        return std::nullopt;
    static const QRegularExpression digits(u"^[0-9]+$"_s);
    if (!digits.match(text).hasMatch())
        return Problem{field, u"Поле \""_s + caption + u"\": только цифры"_s};
    if (count > 0 && text.size() != count)
        return Problem{field, u"Поле \""_s + caption + u"\": ровно "_s + QString::number(count) + u' ' +
                                  core::PluralWord(count, u"цифра"_s, u"цифры"_s, u"цифр"_s)};
    return std::nullopt;
}

Check First(std::initializer_list<Check> checks) {
    for (const Check& c : checks)
        if (c)
            return c;
    return std::nullopt;
}

} // namespace refbooks
