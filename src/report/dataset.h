#pragma once

#include "value.h"

#include <QList>
#include <QStringList>

#include <memory>

namespace report {

// A named table of typed values that a template reads: the report data set. Field names are matched
// without regard to case. The program's own data sets reach the engine through an adapter of this kind.
class ReportDataSet {
public:
    virtual ~ReportDataSet() = default;
    virtual QString name() const = 0;
    virtual QStringList fieldNames() const = 0;
    virtual int rowCount() const = 0;
    virtual Value value(int row, int field) const = 0;

    // Index of a field, -1 when there is none.
    int fieldIndex(const QString& field) const;
};

// A report data set over rows held in memory.
class RowsDataSet : public ReportDataSet {
public:
    RowsDataSet(QString name, QStringList fields);
    void addRow(QList<Value> row); // missing trailing values are null
    void reserve(int rows) { rows_.reserve(rows); }

    QString name() const override { return name_; }
    QStringList fieldNames() const override { return fields_; }
    int rowCount() const override { return static_cast<int>(rows_.size()); }
    Value value(int row, int field) const override;

private:
    QString name_;
    QStringList fields_;
    QList<QList<Value>> rows_;
};

using DataSetPtr = std::shared_ptr<const ReportDataSet>;

} // namespace report
