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
