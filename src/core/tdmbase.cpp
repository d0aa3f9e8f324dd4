/*
 * Holds the shared parts of table data modules and record objects: the data set statements and a
 * column-value copy of one row.
 */
#include "tdmbase.h"

#include "nkdm.h"

// The data set is built on the module's database and its write transaction.
TdmBase::TdmBase(TNKDm& dm) : m_dm(dm), m_q(std::make_unique<fb::DataSet>(dm.db(), dm.trWrite())) {}

TdmBase::~TdmBase() = default;

void TdmBase::setStatements(const QString& select, const QString& refresh, const QString& insert, const QString& update,
                            const QString& del, const QString& lock)
{
    m_q->selectSql = select;
    m_q->refreshSql = refresh;
    m_q->insertSql = insert;
    m_q->updateSql = update;
    m_q->deleteSql = del;
    m_q->lockSql = lock;
}

TqBase::TqBase(const fb::DataSet& ds, const QStringList& columns) : m_columns(columns)
{
    // Keys are stored upper-cased, so lookups through operator[] and has() ignore case.
    for (const QString& c : columns)
        m_values.insert(c.toUpper(), ds.value(c));
}
