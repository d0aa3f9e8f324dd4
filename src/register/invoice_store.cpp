/*
 * Writes copies of invoice entries and their lines to the OGLAV and DOKUM tables. Both writing
 * functions open a write transaction, do all their statements in it through copyLines, and commit
 * only after the last line. LineCount reads in a read transaction of its own. Lines are copied on
 * the server by insert…select, so only line keys pass through this code.
 */
#include "invoice_store.h"

#include "dokum_dm.h"
#include "oglav_columns.h"

#include "fb/connection.h"
#include "fb/statement.h"
#include "fb/transaction.h"

using namespace Qt::Literals::StringLiterals;

namespace invoice {

namespace {

// Copies every line of the entry `from` (in their order, a new line key each) to the entry `to`, each column
// written taken from the column `sources` names for it; returns how many.
int copyLines(fb::Transaction& tr, qint64 from, qint64 to,
              const QList<std::pair<QString, QString>>& sources) {
    // The keys are collected and the query closed first, so no cursor over DOKUM is open while
    // rows are inserted into it.
    QList<qint64> lines;
    {
        fb::Statement q(tr, u"select NTV from DOKUM where NMR = :NMR order by NTV"_s);
        q.set(u"NMR"_s, from);
        q.open();
        while (q.fetch())
            lines.append(q.value(0).toInt());
    }
    QStringList written, read;
    for (const auto& [column, source] : sources) {
        written.append(column);
        read.append(source);
    }
    // One statement text serves every line, with the target entry, the new key and the source line
    // as parameters. Example: sources {A→A, B→C} give "insert into DOKUM (NMR, NTV, A, B) select
    // :TO_, :NEW_, A, C from DOKUM where …".
    const QString copyLine = u"insert into DOKUM (NMR, NTV, "_s + written.join(u", "_s) +
                             u") select :TO_, :NEW_, "_s + read.join(u", "_s) +
                             u" from DOKUM where NMR = :FROM_ and NTV = :NTV_"_s;
    for (qint64 ntv : lines) {
        qint64 key = 0;
        {
            // Each copied line draws a fresh key from the entity_id generator, one per line, in
            // the order of the source keys.
            fb::Statement gen(tr, u"select gen_id(entity_id, 1) from rdb$database"_s);
            gen.open();
            if (gen.fetch())
                key = gen.value(0).toInt();
        }
        fb::Statement st(tr, copyLine);
        st.set(u"TO_"_s, to);
        st.set(u"NEW_"_s, key);
        st.set(u"FROM_"_s, from);
        st.set(u"NTV_"_s, ntv);
        st.execute();
    }
    return int(lines.size());
}

} // namespace

int StoreCopy(fb::Connection& conn, const Values& entry, qint64 fromNmr) {
    fb::Transaction tr(conn, fb::Transaction::Write);
    // Parameter names equal column names, so each written column is bound by name from entry; a
    // name absent from entry binds a default-constructed value.
    const QStringList& columns = oglav::WrittenColumns();
    {
        fb::Statement insert(tr, u"insert into OGLAV ("_s + columns.join(u", "_s) + u") values (:"_s +
                                     columns.join(u", :"_s) + u')');
        for (const QString& c : columns)
            insert.set(c, entry.value(c));
        insert.execute();
    }
    QList<std::pair<QString, QString>> same;
    // Every line column except the entry and line keys is copied from itself.
    for (const QString& c : TDOKUM_dm::columns())
        if (c != u"NMR"_s && c != u"NTV"_s)
            same.append({c, c});
    // The new entry's NMR must be set in entry, because it becomes the owner of the copied lines.
    const int n = copyLines(tr, fromNmr, entry.value(u"NMR"_s).toInt(), same);
    tr.commit();
    return n;
}

int LineCount(fb::Connection& conn, qint64 nmr) {
    fb::Transaction tr(conn, fb::Transaction::Read);
    fb::Statement q(tr, u"select count(*) from DOKUM where NMR = :NMR"_s);
    q.set(u"NMR"_s, nmr);
    q.open();
    // No row gives 0.
    return q.fetch() ? int(q.value(0).toInt()) : 0;
}

int TakeLinesAsBefore(fb::Connection& conn, qint64 invoiceNmr, qint64 correctionNmr) {
    fb::Transaction tr(conn, fb::Transaction::Write);
    // Each amount of the invoice's line is both the value before the change and, until it is changed, after
    // it.
    QList<std::pair<QString, QString>> sources;
    for (const QString& c : TDOKUM_dm::columns()) {
        if (c == u"NMR"_s || c == u"NTV"_s)
            continue;
        QString source = c;
        // Only a four-character name ending in 2 is redirected: it reads the same name with 1 in
        // that place, so both the "1" and "2" columns of a new line carry the invoice's value.
        // Every other name, including those ending in 1, reads itself.
        if (c.endsWith(u'2') && c.size() == 4)
            source = c.left(3) + u'1';
        sources.append({c, source});
    }
    const int n = copyLines(tr, invoiceNmr, correctionNmr, sources);
    tr.commit();
    return n;
}

} // namespace invoice
