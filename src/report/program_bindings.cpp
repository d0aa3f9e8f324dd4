/*
 * Binds the database layer to report values. fromDatabase converts one database value by trying
 * each variant alternative in turn. FrameworkDataSet reads through a live reference on every call,
 * while snapshotCurrentRow copies one row into a RowsDataSet that no longer depends on the source.
 * registerProgramFunctions installs three global report functions, and serverTime asks the server
 * for its clock.
 */
#include "program_bindings.h"

#include "core/nkdm.h"
#include "core/nkfuncs.h"
#include "fb/dataset.h"
#include "fb/statement.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace report {

// An alternative none of these branches matches yields a default-constructed Value.
Value fromDatabase(const fb::Value& v)
{
    const auto& d = v.data();
    if (auto s = std::get_if<QString>(&d))
        return Value::text(*s);
    if (auto i = std::get_if<qint64>(&d))
        return Value::integer(*i);
    if (auto sc = std::get_if<fb::Scaled>(&d))
        return Value::decimal(sc->value, sc->scale);
    // A double becomes a six-place decimal by rounding: 1.2345678 gives units 1234568 at scale 6.
    if (auto f = std::get_if<double>(&d))
        return Value::decimal(qRound64(*f * 1000000.0), 6);
    if (auto b = std::get_if<bool>(&d))
        return Value::boolean(*b);
    if (auto dt = std::get_if<QDate>(&d))
        return Value::date(*dt);
    if (auto ts = std::get_if<QDateTime>(&d))
        return Value::dateTime(*ts);
    return {};
}

FrameworkDataSet::FrameworkDataSet(QString name, const fb::DataSet& ds) : m_name(std::move(name)), m_ds(ds) {}

QStringList FrameworkDataSet::fieldNames() const
{
    return m_ds.fieldNames();
}

int FrameworkDataSet::rowCount() const
{
    // A closed data set reports no rows; field names and values are passed straight through.
    return m_ds.isOpen() ? m_ds.rowCount() : 0;
}

Value FrameworkDataSet::value(int row, int field) const
{
    return fromDatabase(m_ds.value(row, field));
}

DataSetPtr snapshotCurrentRow(const QString& name, const fb::DataSet& ds)
{
    auto rows = std::make_shared<RowsDataSet>(name, ds.fieldNames());
    // With the data set closed or no current row, the copy has field names but no rows.
    if (ds.isOpen() && ds.position() >= 0) {
        QList<Value> row;
        for (int f = 0; f < ds.fieldCount(); ++f)
            row.append(fromDatabase(ds.value(ds.position(), f)));
        rows->addRow(row);
    }
    return rows;
}

void registerProgramFunctions(TNKDm& dm)
{
    TNKDm* nk = &dm;
    // The lambda keeps a raw pointer to `dm`, so the data module must outlive every report that
    // calls the function. A non-numeric argument gives an amount of zero units.
    ReportContext::registerGlobalFunction(QString::fromUtf16(kNKSummaString), [nk](const QList<Value>& args) {
        const Value a = args.value(0);
        nk->NKCurrToWord.setValue(core::Decimal::fromScaled(a.isNumeric() ? a.units() : 0, a.scale()));
        return Value::text(nk->NKCurrToWord.Text());
    });
    ReportContext::registerGlobalFunction(QString::fromUtf16(kNKDateToStr), [](const QList<Value>& args) {
        return Value::text(core::DateToWords(args.value(0).dateValue()));
    });
    ReportContext::registerGlobalFunction(QString::fromUtf16(kNKNumbToStr), [](const QList<Value>& args) {
        const Value a = args.value(0);
        // The integer part comes from dividing the units by 10^scale, truncating: units 12345 at
        // scale 2 give 123. A non-numeric argument gives 0.
        const qint64 n = a.isNumeric() ? (a.scale() ? a.units() / qint64(std::pow(10, a.scale())) : a.units()) : 0;
        return Value::text(core::NumberToWords(n, core::GenderMasculine, QString(), QString(), QString()));
    });
}

QDateTime serverTime(TNKDm& dm)
{
    fb::Statement q(dm.trRead(), u"select current_timestamp as CURRENTTIME\nfrom RDB$DATABASE"_s);
    q.open();
    // Falls back to the local clock when the query returns no row.
    return q.fetch() ? q.value(0).toDateTime() : QDateTime::currentDateTime();
}

} // namespace report
