#pragma once
#include "value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace fb {

class Connection;
class Statement;
class Transaction;

enum class FieldType { String, Integer, Boolean, Float, Scaled, Date, Time, DateTime, Bytes };

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;  // characters of a string
    int scale = 0; // digits after the point of an exact number
    bool calculated = false;
};

// The rows of a table as a list reads them: opened through a selectable procedure, one row re-read
// through the refresh procedure, written back through insert, update and delete statements.
// Rows are kept column by column in typed arrays (texts as the engine's WIN1251 bytes), so that a
// list of a hundred thousand wide rows stays small. A row being edited is locked in the database
// until it is posted or cancelled, so that a second user editing it is told at once.
class DataSet {
public:
    enum State { Inactive, Browse, Edit, Insert };

    DataSet(Connection& conn, Transaction& write);
    ~DataSet();
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    // Statements; parameters are named. Select and refresh parameters that name a column followed by
    // "_" (NMR_) take that column's value of the current row when not set explicitly.
    QString selectSql, refreshSql, insertSql, updateSql, deleteSql;
    // The statement that locks a row for editing; empty: no lock is taken.
    QString lockSql;
    QString keyField = QStringLiteral("NMR");

    void setParam(const QString& name, const Value& v);
    Value param(const QString& name) const;

    // Adds a calculated field by type code: 1 string (size), 3 integer, 5 boolean, 6 float, 8 exact
    // number (scale in size), 9 date. Other codes add nothing. Before open.
    void AddField(const QString& name, int typeCode, int size = 0);
    // Called for every row read or written so that calculated fields can be set with setCalc().
    std::function<void(DataSet&, int row)> onCalcFields;
    void setCalc(int row, const QString& field, const Value& v);
    // The same by field index, for routines that set many fields of many rows.
    void setCalc(int row, int field, const Value& v);

    void open();
    void close();
    // Re-reads every row, keeping the current row by its key (or its position when it is gone).
    void refresh();
    // Re-reads the current row through the refresh procedure; a row that no longer exists is dropped.
    void refreshRow();
    bool isOpen() const { return m_state != Inactive; }
    State state() const { return m_state; }

    int rowCount() const { return int(m_order.size()); }
    bool isEmpty() const { return m_order.empty(); }
    int position() const { return m_pos; }
    void setPosition(int row);
    bool locate(const QString& field, const Value& v);

    int fieldCount() const { return int(m_fields.size()); }
    int fieldIndex(const QString& name) const; // -1 when absent
    const FieldDef& field(int i) const { return m_fields[size_t(i)]; }
    QStringList fieldNames() const;

    Value value(int row, int field) const;
    Value value(int row, const QString& field) const;
    // The current row; in edit and insert state the edited values.
    Value value(const QString& field) const;
    QString text(int row, int field) const; // a string field without building a Value
    bool isNull(int row, int field) const;

    void edit();
    void insert(); // a new row after the current one, every field null
    void setValue(const QString& field, const Value& v);
    void post();
    void cancel();
    void deleteRow();

    // Notifications for views.
    struct Observer {
        virtual ~Observer() = default;
        virtual void aboutToReset() {}
        virtual void reset() {}
        virtual void rowChanged(int) {}
        virtual void rowInserted(int) {}
        virtual void aboutToRemoveRow(int) {}
        virtual void rowRemoved(int) {}
        virtual void positionChanged(int) {}
        virtual void stateChanged() {}
    };
    void addObserver(Observer* o);
    void removeObserver(Observer* o);

    // Bytes held by the rows (without the field definitions), for measurements.
    size_t memoryUsed() const;

private:
    struct Column;
    int storeRow(const Statement& st, const std::vector<int>& map, int storageRow);
    int appendStorageRow();
    void writeCell(int storageRow, int field, const Value& v);
    void bindParams(Statement& st, bool fromRow) const;
    void describe(const Statement& st);
    void recalc(int row);
    void setState(State s);
    void unlockRow();
    template <class F> void notify(F f);

    Connection& m_conn;
    Transaction& m_write;
    std::vector<FieldDef> m_fields;
    std::vector<std::unique_ptr<Column>> m_cols;
    std::vector<int> m_order; // visible row -> storage row
    int m_storageRows = 0;
    int m_pos = -1;
    State m_state = Inactive;
    std::vector<Value> m_buffer; // the edited row
    int m_insertedAt = -1;
    QList<std::pair<QString, Value>> m_params;
    std::vector<FieldDef> m_calcDefs;
    QList<Observer*> m_observers;
};

} // namespace fb
