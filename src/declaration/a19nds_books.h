#pragma once
#include "a19nds_calc.h"

#include "core/money.h"
#include "fb/value.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace fb {
class Connection;
class Transaction;
} // namespace fb

// What the declaration takes from the register: the blocks of section 2 from the tax agent's invoices of the
// period, and a proposal of section 3 from the period's sales and purchase books.
namespace decl {

// The first and the last day of a declaration's period, or nothing when the code or the year is unknown.
std::optional<std::pair<QDate, QDate>> PeriodDates(const QString& per, const QString& god);

// Section 2 from the journal of issued invoices: every block of the declaration is deleted and one block made
// for each invoice issued as tax agent in the period (its counterparty, its tax in whole roubles in line 090
// for an advance, in line 080 otherwise), all in one transaction: a failure leaves the blocks as they were.
// Returns the count of blocks made.
int LoadSection2(fb::Connection& conn, qint64 nmr);

// How a book row is carried into section 3.
enum class BookUse {
    SalesByRate,     // value without tax by rate: 20 % in 010, 10 % in 020, 18 % in 041 (the tax follows)
    SalesEstimated,  // value with tax by rate: 20/120 in 030, 10/110 in 040, 18/118 in 042
    AdvanceReceived, // amount received in 070 (base), its tax in 070 (tax)
    Restored,        // tax restored in 090
    PriceAdjustment, // value without tax and tax in 105 (p. 6 art. 105.3)
    Deduction,       // tax of the purchase book in one deduction line (`column`)
};

// One rule of the table: a book ("kr" sales, "kp" purchases), a kind-of-operation code and its use.
struct BookRule {
    QString book;
    QString code;
    BookUse use;
    QString column; // the deduction line's column (R030P120B …) for Deduction
};

// The table of section 3 from the books, in one place: README.md shows it.
const QList<BookRule>& Section3BookRules();

// The columns of section 3 the proposal sets; the other lines stay as they are.
const QStringList& Section3FilledColumns();

// One row of a book: its kind of entry, its kind-of-operation codes, its payment mark and the amounts of the
// book's side.
struct BookRow {
    QString oper;  // kind of entry: an annulment ("ra", "pa") counts negatively
    QString opera; // up to three codes joined by ";"
    QString metka; // "a": an advance payment
    core::Money sto20, nal20, sto18, nal18, sto10, nal10, nal, sum;
};

// The rows of one book ("kr" or "kp") of a period, as the book prints them.
QList<BookRow> ReadBook(fb::Transaction& tr, const QString& book, const QDate& from, const QDate& to);

// The proposal of section 3: every filled column in whole roubles (half away from zero, from the exact sum of
// its rows), and what was not used.
struct Section3Proposal {
    QMap<QString, core::Money> columns;
    int used = 0;
    int leftOut = 0;
    QStringList leftOutCodes; // the codes of the rows left out, each once, in order ("" for rows without one)
};
// The codes of the rows left out, as a message names them ("без кода" for rows without one).
QString LeftOutCodesText(const Section3Proposal& proposal);
Section3Proposal ProposeSection3(const QList<BookRow>& sales, const QList<BookRow>& purchases);
// The same from the books of a declaration's period.
Section3Proposal ProposeSection3(fb::Transaction& tr, const QString& per, const QString& god);

// A whole-rouble line of the section as the declaration row holds it.
fb::Value LineValue(core::Money m);

// Whether taking the proposal would change a value already in the declaration row (a typed one).
bool ProposalReplacesValues(const RowValues& row, const Section3Proposal& proposal);

} // namespace decl
