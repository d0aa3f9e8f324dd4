/*
 * Provides field checks for reference-book forms, each returning a Problem with the field and a
 * Russian message, or none. Every check except Required lets an empty value pass, leaving Required
 * to decide whether a value is needed. The format checks read the data set's current value.
 * CodeOfAnother and InList query the working database through Lookup in its read transaction.
 * First picks the earliest problem from a list of checks, and NameList formats names for messages.
 */
#include "refcheck.h"

#include "core/nkdm.h"
#include "core/nkfuncs.h"
#include "core/taxcodes.h"
#include "fb/statement.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace refbooks {

// A value of blanks only counts as empty.
Check Required(const fb::DataSet& ds, const QString& field, const QString& caption) {
    if (ds.value(field).toString().trimmed().isEmpty())
        return Problem{field, u"Заполните поле \""_s + caption + u'"'};
    return std::nullopt;
}

// Only string columns with a positive declared size are checked; an unknown field or another type
// passes. With size 10, an 11-character value gives "не более 10 знаков".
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

// A count of 0 or less allows any length. With count 6, "12345" gives "ровно 6" followed by the
// word form PluralWord picks.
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

// Every check in the list has already run when First is called, queries included; First only
// returns the earliest problem.
Check First(std::initializer_list<Check> checks) {
    for (const Check& c : checks)
        if (c)
            return c;
    return std::nullopt;
}

// Checks run in order: digits only, then the length the kind demands ("ul" 10, "ip" 12, any other
// kind either), then the check digits. A 12-digit value with kind "ul" stops at the organization
// message.
Check Inn(const fb::DataSet& ds, const QString& field, const QString& caption, const QString& kind) {
    const QString inn = ds.value(field).toString();
    if (inn.isEmpty())
        return std::nullopt;
    if (Check digits = Digits(ds, field, caption))
        return digits;
    const QString where = u"Поле \""_s + caption + u"\": "_s;
    if (kind == u"ul"_s && inn.size() != 10)
        return Problem{field, where + u"у организации ровно 10 цифр"_s};
    if (kind == u"ip"_s && inn.size() != 12)
        return Problem{field, where + u"у индивидуального предпринимателя ровно 12 цифр"_s};
    if (inn.size() != 10 && inn.size() != 12)
        return Problem{field, where + u"10 цифр у организации или 12 у физического лица"_s};
    if (!core::InnCheckDigitsValid(inn))
        return Problem{field, where + u"неверное контрольное число, проверьте цифры "_s + inn};
    return std::nullopt;
}

// The format itself is decided by core::KppValid; an empty value passes.
Check Kpp(const fb::DataSet& ds, const QString& field, const QString& caption) {
    const QString kpp = ds.value(field).toString();
    if (kpp.isEmpty() || core::KppValid(kpp))
        return std::nullopt;
    return Problem{field,
                   u"Поле \""_s + caption +
                       u"\": 9 знаков — четыре цифры, две цифры или заглавные латинские буквы, три цифры"_s};
}

// Looks for another row with the same COD and a different NMR, and names the first such row by
// nameField order in the message.
Check CodeOfAnother(TNKDm& nk, const fb::DataSet& ds, const QString& table, const QString& nameField,
                    const QString& whose) {
    const QString cod = ds.value(u"COD"_s).toString();
    if (cod.isEmpty())
        return std::nullopt;
    // Table and column names are the program's own; the values are parameters.
    const QStringList other = Lookup(nk,
                                     u"select "_s + nameField + u" from "_s + table +
                                         u" where COD = :COD and NMR <> :NMR order by "_s + nameField,
                                     {{u"COD"_s, cod}, {u"NMR"_s, ds.value(u"NMR"_s)}}, 1);
    if (other.isEmpty())
        return std::nullopt;
    return Problem{u"COD"_s, u"Код "_s + cod + u" уже "_s + whose + u" \""_s + other.first() + u'"'};
}

Check InList(TNKDm& nk, const fb::DataSet& ds, const QString& field, const QString& table,
             const QString& message) {
    const fb::Value v = ds.value(field);
    if (v.toString().trimmed().isEmpty())
        return std::nullopt;
    // Limit 1 is enough, since only whether a row exists matters.
    if (!Lookup(nk, u"select "_s + field + u" from "_s + table + u" where "_s + field + u" = :V"_s,
                {{u"V"_s, v}}, 1)
             .isEmpty())
        return std::nullopt;
    return Problem{field, message.arg(v.toString().trimmed())};
}

// Reads only the first column, trims each value and stops after limit rows, so a limit of 0 runs
// the query but returns nothing.
QStringList Lookup(TNKDm& nk, const QString& sql, const QList<std::pair<QString, fb::Value>>& params,
                   int limit) {
    fb::Statement q(nk.trRead(), sql);
    for (const auto& [name, value] : params)
        q.set(name, value);
    q.open();
    QStringList out;
    while (out.size() < limit && q.fetch())
        out.append(q.value(0).toString().trimmed());
    q.close();
    return out;
}

// For names "А" and "Б" with total 5 this gives "\"А\", \"Б\" и ещё 3"; a total not above the
// count adds no tail.
QString NameList(const QStringList& names, int total) {
    QStringList quoted;
    for (const QString& n : names)
        quoted.append(u'"' + n + u'"');
    QString out = quoted.join(u", "_s);
    if (total > names.size())
        out += u" и ещё "_s + QString::number(total - names.size());
    return out;
}

} // namespace refbooks
