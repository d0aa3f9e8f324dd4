#pragma once
#include "context.h"
#include "dataset.h"

namespace fb {
class DataSet;
class Value;
} // namespace fb
class TNKDm;

namespace report {

// A report data set over a framework data set: the rows and columns as they are now, read without
// copying, so it may be made before the data set is first opened. The framework data set must outlive it.
class FrameworkDataSet : public ReportDataSet {
public:
    FrameworkDataSet(QString name, const fb::DataSet& ds);
    QString name() const override { return m_name; }
    QStringList fieldNames() const override;
    int rowCount() const override;
    Value value(int row, int field) const override;

private:
    QString m_name;
    const fb::DataSet& m_ds;
};

Value fromDatabase(const fb::Value& v);

// A copy of the current row of a data set (the organization record), which then lives on its own.
DataSetPtr snapshotCurrentRow(const QString& name, const fb::DataSet& ds);

// Binds the three report functions to the program's texts: the amount in words of the main data
// module, the date in words and the number in words.
void registerProgramFunctions(TNKDm& dm);

// The database server's current time, as templates print it (frxCurrentTime).
QDateTime serverTime(TNKDm& dm);

} // namespace report
