#pragma once

#include <QVariant>

namespace core {

// Types of a data-set field as far as clearing a new row needs them.
enum class FieldType {
    String,
    SmallInt,
    Integer,
    BigInt,
    Float,
    Decimal,
    Money,
    Boolean,
    Date,
    Time,
    DateTime,
    Blob,
    Other
};
// Data fields come from the table; calculated and lookup fields are worked out by the program.
enum class FieldKind { Data, Calculated, Lookup };

// The current row of a data set, seen field by field. The data set of the list windows implements it.
class FieldRow {
public:
    virtual ~FieldRow() = default;
    virtual int fieldCount() const = 0;
    virtual FieldType fieldType(int index) const = 0;
    virtual FieldKind fieldKind(int index) const = 0;
    // Decimals of a Decimal field (NUMERIC(15,4) has 4).
    virtual int fieldScale(int index) const {
        Q_UNUSED(index);
        return 0;
    }
    virtual void setFieldValue(int index, const QVariant& value) = 0;
};

// Text and number columns are never null: a new row gets empty texts and zero numbers in its data fields
// before it is filled. Dates, booleans, blobs and calculated or lookup fields are left as they are.
void ClearFields(FieldRow& row);

} // namespace core

namespace fb {
class DataSet;
}

namespace core {
// The same for the row a data set is inserting or editing.
void ClearFields(fb::DataSet& ds);

} // namespace core
