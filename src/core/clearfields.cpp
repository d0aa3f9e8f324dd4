/*
 * Fills the data fields of the current row with zeros and empty strings through the abstract
 * FieldRow interface. DataSetRow adapts fb::DataSet to that interface: it maps the data set's
 * field types onto FieldType and writes each value back by field name with setValue. The DataSet
 * overload wraps the data set in a DataSetRow only while it is editing or inserting.
 */
#include "core/clearfields.h"

#include "core/decimal.h"
#include "core/money.h"
#include "fb/dataset.h"

namespace core {

void ClearFields(FieldRow& row) {
    for (int i = 0; i < row.fieldCount(); ++i) {
        if (row.fieldKind(i) != FieldKind::Data)
            continue;
        switch (row.fieldType(i)) {
        case FieldType::String:
            // Built from an empty literal so the value is an empty string, not a null QString.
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
            // The zero carries the field's own scale, so a NUMERIC(15,4) field gets zero with 4
            // decimals.
            row.setFieldValue(i, QVariant::fromValue(Decimal::fromScaled(0, row.fieldScale(i))));
            break;
        case FieldType::Money:
            row.setFieldValue(i, QVariant::fromValue(Money()));
            break;
        // Boolean, Date, Time, DateTime, Blob and Other fields keep their values.
        default:
            break;
        }
    }
}

namespace {
class DataSetRow : public FieldRow {
public:
    explicit DataSetRow(fb::DataSet& ds) : m_ds(ds) {}
    int fieldCount() const override { return m_ds.fieldCount(); }
    FieldType fieldType(int i) const override
    {
        // fb Integer maps to BigInt, so a qint64 zero is written; Scaled maps to Decimal, so the
        // zero keeps the field's scale. SmallInt, Integer and Money never come out of this
        // mapping.
        switch (m_ds.field(i).type) {
        case fb::FieldType::String:
            return FieldType::String;
        case fb::FieldType::Integer:
            return FieldType::BigInt;
        case fb::FieldType::Scaled:
            return FieldType::Decimal;
        case fb::FieldType::Float:
            return FieldType::Float;
        case fb::FieldType::Boolean:
            return FieldType::Boolean;
        case fb::FieldType::Date:
            return FieldType::Date;
        case fb::FieldType::Time:
            return FieldType::Time;
        case fb::FieldType::DateTime:
            return FieldType::DateTime;
        case fb::FieldType::Bytes:
            return FieldType::Blob;
        }
        // Reached only for a value outside the listed enumerators.
        return FieldType::Other;
    }
    FieldKind fieldKind(int i) const override
    {
        // Only Data or Calculated is reported, never Lookup.
        return m_ds.field(i).calculated ? FieldKind::Calculated : FieldKind::Data;
    }
    int fieldScale(int i) const override { return m_ds.field(i).scale; }
    void setFieldValue(int i, const QVariant& v) override
    {
        const QString name = m_ds.field(i).name;
        // A Decimal is passed on as fb::Scaled with its scaled integer and scale. Strings and
        // doubles go through as they are, and every other type, including the int and qint64
        // zeros, goes through toLongLong.
        if (v.canConvert<Decimal>() && v.userType() == qMetaTypeId<Decimal>()) {
            const Decimal d = v.value<Decimal>();
            m_ds.setValue(name, fb::Scaled{d.scaledValue(), d.scale()});
        } else if (v.userType() == QMetaType::QString) {
            m_ds.setValue(name, v.toString());
        } else if (v.userType() == QMetaType::Double) {
            m_ds.setValue(name, v.toDouble());
        } else {
            m_ds.setValue(name, v.toLongLong());
        }
    }

private:
    fb::DataSet& m_ds;
};
} // namespace

void ClearFields(fb::DataSet& ds)
{
    // In any other state nothing is written.
    if (ds.state() != fb::DataSet::Edit && ds.state() != fb::DataSet::Insert)
        return;
    DataSetRow row(ds);
    ClearFields(row);
}

} // namespace core
