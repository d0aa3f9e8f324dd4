/*
 * fieldIndex searches the virtual field list linearly, ignoring case. RowsDataSet fits every added
 * row to the number of fields and returns a null Value for any cell outside its rows or fields.
 */
#include "dataset.h"

namespace report {

int ReportDataSet::fieldIndex(const QString& field) const {
    const QStringList names = fieldNames();
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

RowsDataSet::RowsDataSet(QString name, QStringList fields)
    : name_(std::move(name)), fields_(std::move(fields)) {}

void RowsDataSet::addRow(QList<Value> row) {
    // Pads a short row with default Values and also cuts values beyond the field count.
    row.resize(fields_.size());
    rows_.push_back(std::move(row));
}

Value RowsDataSet::value(int row, int field) const {
    if (row < 0 || row >= rows_.size() || field < 0 || field >= fields_.size())
        return {};
    return rows_[row][field];
}

} // namespace report
