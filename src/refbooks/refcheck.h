#pragma once
#include "core/tdmbase.h"
#include "fb/dataset.h"

#include <QString>

#include <initializer_list>
#include <memory>
#include <optional>

class TNKDm;

namespace refbooks {

// What keeps a row from being written: the field to correct and the message for the user.
struct Problem {
    QString field;
    QString message;
};
using Check = std::optional<Problem>;

// A text that is not empty (blanks alone count as empty).
Check Required(const fb::DataSet& ds, const QString& field, const QString& caption);
// A text that fits its column: the engine would refuse the whole row otherwise.
Check FitsColumn(const fb::DataSet& ds, const QString& field, const QString& caption);
// Digits only; exactly `count` of them when count > 0. An empty text passes.
Check Digits(const fb::DataSet& ds, const QString& field, const QString& caption, int count = 0);
// The first problem found, in the order given.
Check First(std::initializer_list<Check> checks);

// A taxpayer number with its check digits: 10 digits for a legal entity (kind "ul"), 12 for an individual
// entrepreneur ("ip"), either for another kind. An empty number passes: a foreign counterparty has none.
Check Inn(const fb::DataSet& ds, const QString& field, const QString& caption, const QString& kind);
// A registration reason code of its pattern; an empty code passes.
Check Kpp(const fb::DataSet& ds, const QString& field, const QString& caption);

// A code (COD) that another row of the table (units, countries) has already: "Код 796 уже у единицы "шт"".
Check CodeOfAnother(TNKDm& nk, const fb::DataSet& ds, const QString& table, const QString& nameField,
                    const QString& whose);
// A name (of a unit, a country) that is not in its list: the goods would have no code for it.
Check InList(TNKDm& nk, const fb::DataSet& ds, const QString& field, const QString& table,
             const QString& message);

// The first column of the rows a query returns, the values reaching it as bound parameters.
QStringList Lookup(TNKDm& nk, const QString& sql, const QList<std::pair<QString, fb::Value>>& params,
                   int limit = 50);
// Names as a message lists them: each in quotes, then how many more of the `total` there are.
QString NameList(const QStringList& names, int total);

// Opens a table's data module for a moment and copies out the row whose `field` equals `value` exactly.
template <class Dm, class Rec>
std::unique_ptr<Rec> FindRecord(TNKDm& nk, const QString& field, const fb::Value& value) {
    Dm dm(nk);
    dm.q().open();
    std::unique_ptr<Rec> rec;
    if (dm.q().locate(field, value))
        rec = std::make_unique<Rec>(dm.q());
    dm.q().close();
    return rec;
}

} // namespace refbooks
