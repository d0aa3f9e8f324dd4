#pragma once
#include <QDate>
#include <QString>

namespace fb {
class Connection;
}

namespace oglav {

// The next free number of an issued invoice for the date (OGLAV_NXT), asked in a transaction of its own and
// committed at once, so that a user asking at the same moment is given another number.
QString NextInvoiceNumber(fb::Connection& conn, const QDate& date);

} // namespace oglav
