/*
 * Gets the next invoice number for a date from OGLAV_NXT, in a write transaction that is committed
 * before the number is returned.
 */
#include "oglav_numbers.h"

#include "fb/connection.h"
#include "fb/statement.h"
#include "fb/transaction.h"

using namespace Qt::Literals::StringLiterals;

namespace oglav {

QString NextInvoiceNumber(fb::Connection& conn, const QDate& date) {
    fb::Transaction tr(conn, fb::Transaction::Write);
    QString number;
    {
        fb::Statement st(tr, u"execute procedure OGLAV_NXT(:D_)"_s);
        st.set(u"D_"_s, date);
        st.execute();
        number = st.value(0).toString();
    }
    tr.commit();
    return number;
}

} // namespace oglav
