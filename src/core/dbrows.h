#pragma once
// Small statements of the loaders that bring tables to a list: run one, read its rows as texts, take a key.
#include "fb/statement.h"
#include "fb/transaction.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace core::dbrows {

using Params = QList<std::pair<QString, fb::Value>>;

void exec(fb::Transaction& tr, const QString& sql, const Params& params = {});
// Every row of a query as texts, column by column.
QList<QStringList> rows(fb::Transaction& tr, const QString& sql, const Params& params = {});
// A new key from the generator every table shares.
qint64 newKey(fb::Transaction& tr);
bool hasColumn(fb::Transaction& tr, const QString& table, const QString& column);
// "Страны: добавлено 3, приведено к классификатору 1", or "…: без изменений" when every count is 0.
QString countLine(const QString& what, const QList<std::pair<QString, int>>& counts);

} // namespace core::dbrows
