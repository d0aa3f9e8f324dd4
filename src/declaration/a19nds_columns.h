#pragma once
#include <QString>
#include <QStringList>

namespace decl {

// The stored columns of the declaration's tables in the order of the table (the order of the _REF and _SEL
// procedures and of what `vanorctl declaration show` prints).
const QStringList& A19NDSColumns();
const QStringList& A19NDSHColumns();
const QStringList& A19NDSBColumns();

// The statements that write one table: every column inserted, every column but the key updated by the key.
struct TableStatements {
    QString insert, update, del, lock;
};
TableStatements Statements(const QString& table, const QString& key, const QStringList& columns);

} // namespace decl
