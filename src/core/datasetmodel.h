#pragma once
#include "core/gridcolumns.h"
#include "fb/dataset.h"

#include <QAbstractTableModel>

#include <functional>

namespace core {

// The rows of a data set as a grid shows them, without copying them: one model column per grid
// column, texts formatted by the column's display format.
class DataSetModel : public QAbstractTableModel, private fb::DataSet::Observer {
    Q_OBJECT
public:
    DataSetModel(fb::DataSet& ds, const GridColumns& columns, QObject* parent = nullptr);
    ~DataSetModel() override;

    fb::DataSet& dataSet() const { return m_ds; }
    const GridColumns& columns() const { return m_columns; }
    // Call after columns were added.
    void columnsChanged();
    // The background of a row: a colour, or an empty value for the grid's own; a column with the display
    // format "check" shows its value 1 (or "*") as a ticked box.
    std::function<QVariant(int row)> rowBackground;
    // The colour of a row's text, the same way.
    std::function<QVariant(int row)> rowForeground;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The text a cell shows.
    QString displayText(int row, int column) const;
    // A value as a column shows it: dates "dd.mm.yy" unless the format says otherwise, numbers by the format.
    static QString format(const fb::Value& v, const QString& displayFormat);

Q_SIGNALS:
    // The data set's current row moved (by the program, not by the grid).
    void positionMoved(int row);

private:
    void aboutToReset() override;
    void reset() override;
    void rowChanged(int row) override;
    void rowInserted(int row) override;
    void aboutToRemoveRow(int row) override;
    void rowRemoved(int row) override;
    void positionChanged(int row) override { Q_EMIT positionMoved(row); }

    fb::DataSet& m_ds;
    const GridColumns& m_columns;
    QList<int> m_fieldOf; // grid column -> data set field
    bool m_resetting = false;
    int m_removing = -1;
    void mapFields();
};

} // namespace core
