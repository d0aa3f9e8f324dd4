#include "invoice_store.h"

#include "dokum_dm.h"
#include "oglav_columns.h"

#include "fb/connection.h"
#include "fb/statement.h"
#include "fb/transaction.h"

using namespace Qt::Literals::StringLiterals;

namespace invoice {

int StoreCopy(fb::Connection& conn, const Values& entry, qint64 fromNmr) {
    fb::Transaction tr(conn, fb::Transaction::Write);
    const QStringList& columns = oglav::WrittenColumns();
    {
        fb::Statement insert(tr, u"insert into OGLAV ("_s + columns.join(u", "_s) + u") values (:"_s +
                                     columns.join(u", :"_s) + u')');
        for (const QString& c : columns)
            insert.set(c, entry.value(c));
        insert.execute();
    }
    const qint64 to = entry.value(u"NMR"_s).toInt();
    QList<qint64> lines;
    {
        fb::Statement q(tr, u"select NTV from DOKUM where NMR = :NMR order by NTV"_s);
        q.set(u"NMR"_s, fromNmr);
        q.open();
        while (q.fetch())
            lines.append(q.value(0).toInt());
    }
    QStringList copied = TDOKUM_dm::columns();
    copied.removeAll(u"NMR"_s);
    copied.removeAll(u"NTV"_s);
    const QString copyLine = u"insert into DOKUM (NMR, NTV, "_s + copied.join(u", "_s) +
                             u") select :TO_, :NEW_, "_s + copied.join(u", "_s) +
                             u" from DOKUM where NMR = :FROM_ and NTV = :NTV_"_s;
    for (qint64 ntv : lines) {
        qint64 key = 0;
        {
            fb::Statement gen(tr, u"select gen_id(entity_id, 1) from rdb$database"_s);
            gen.open();
            if (gen.fetch())
                key = gen.value(0).toInt();
        }
        fb::Statement st(tr, copyLine);
        st.set(u"TO_"_s, to);
        st.set(u"NEW_"_s, key);
        st.set(u"FROM_"_s, fromNmr);
        st.set(u"NTV_"_s, ntv);
        st.execute();
    }
    tr.commit();
    return int(lines.size());
}

} // namespace invoice
