/*
 * Runs the loaders' small statements inside the caller's transaction. Each statement is opened on
 * that transaction and has its named parameters bound, then is either executed or read row by row
 * as texts. newKey and hasColumn are built on rows, and countLine only joins text.
 */
#include "dbrows.h"

using namespace Qt::Literals::StringLiterals;

namespace core::dbrows {

void exec(fb::Transaction& tr, const QString& sql, const Params& params) {
    fb::Statement st(tr, sql);
    for (const auto& [n, v] : params)
        st.set(n, v);
    st.execute();
}

QList<QStringList> rows(fb::Transaction& tr, const QString& sql, const Params& params) {
    fb::Statement q(tr, sql);
    for (const auto& [n, v] : params)
        q.set(n, v);
    q.open();
    QList<QStringList> out;
    while (q.fetch()) {
        QStringList r;
        for (int i = 0; i < q.columnCount(); ++i)
            r.append(q.value(i).toString());
        out.append(r);
    }
    q.close();
    return out;
}

qint64 newKey(fb::Transaction& tr) {
    // QList::value gives an empty entry when no row or column comes back, and an empty text
    // converts to 0.
    return rows(tr, u"select gen_id(entity_id, 1) from rdb$database"_s).value(0).value(0).toLongLong();
}

bool hasColumn(fb::Transaction& tr, const QString& table, const QString& column) {
    // Names are matched exactly as the system table stores them, so unquoted identifiers must be
    // passed in upper case.
    return !rows(tr,
                 u"select 1 from rdb$relation_fields where rdb$relation_name = :T and rdb$field_name = :C"_s,
                 {{u"T"_s, table}, {u"C"_s, column}})
                .isEmpty();
}

QString countLine(const QString& what, const QList<std::pair<QString, int>>& counts) {
    QStringList parts;
    // Zero counts are left out: "Страны" with {{"добавлено",3},{"удалено",0}} gives "Страны:
    // добавлено 3".
    for (const auto& [label, n] : counts)
        if (n > 0)
            parts.append(label + u' ' + QString::number(n));
    return what + u": "_s + (parts.isEmpty() ? u"без изменений"_s : parts.join(u", "_s));
}

} // namespace core::dbrows
