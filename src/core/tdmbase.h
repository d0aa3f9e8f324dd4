#pragma once
#include "fb/dataset.h"

#include <QHash>
#include <QStringList>

#include <memory>

class TNKDm;

// Base of every table's data module: owns the table's main data set over the main data module's
// connection, reading through the read transaction and writing through the write transaction.
class TdmBase {
public:
    explicit TdmBase(TNKDm& dm);
    virtual ~TdmBase();
    TdmBase(const TdmBase&) = delete;
    TdmBase& operator=(const TdmBase&) = delete;

    TNKDm& nk() const { return m_dm; }
    fb::DataSet& q() const { return *m_q; }

protected:
    // Sets the five statements of the main data set; the lock statement follows from the update's
    // table and key, so that a row being edited is locked in the database.
    void setStatements(const QString& select, const QString& refresh, const QString& insert, const QString& update,
                       const QString& del, const QString& lock = QString());

private:
    TNKDm& m_dm;
    std::unique_ptr<fb::DataSet> m_q;
};

// Base of the record objects: the values of a fixed list of columns of one row, copied out of a data
// set. It is how a selection leaves a list window; whoever receives it owns it.
class TqBase {
public:
    virtual ~TqBase() = default;
    fb::Value operator[](const QString& column) const { return m_values.value(column.toUpper()); }
    bool has(const QString& column) const { return m_values.contains(column.toUpper()); }
    QStringList columns() const { return m_columns; }

protected:
    TqBase(const fb::DataSet& ds, const QStringList& columns);

private:
    QStringList m_columns;
    QHash<QString, fb::Value> m_values;
};
