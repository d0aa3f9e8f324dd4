#pragma once
#include "oglav_entry.h"

#include "core/gridcolumns.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// The rules of the register window apart from its widgets: the columns of each mode, which actions and codes
// a mode offers, the row colours, the print menu, the filter label, moving rows, deleting, and the totals.
namespace oglav {

// The grid columns of a mode, in order (a column without a field is a spacer).
QList<core::GridColumn> ListColumns(Mode mode);

// The grid columns of the rows of an additional sheet of the sales (dr) or purchase (dp) book.
QList<core::GridColumn> SheetRowColumns(Mode sheet);

enum class ListAction { Copy, Sum, Print, Filter, Delete };
bool ActionAvailable(Mode mode, ListAction action);

// The rows of the operation-code chooser: code and caption.
struct ChooserRow {
    QString code;
    QString caption;
};
QList<ChooserRow> ChooserRows(const QString& askedWith);
// The code of a new entry: from the chooser (`needsChooser`) or fixed by the mode.
struct NewCode {
    bool needsChooser = false;
    QString code;
};
NewCode CodeForInsert(Mode mode);

// Which editor an entry of `oper` opens from a list in `mode` ("" : none, the row is someone else's).
enum class Editor { None, Invoice, Correction, Card, Sheet };
Editor EditorFor(Mode mode, const QString& oper);
// The editor a new entry of this code opens.
Editor EditorOfCode(const QString& oper);

enum class RowColor { Default, Grey, Fuchsia };
RowColor ColorOf(Mode mode, const QString& oper);

// A grey journal row of a book view, or any row of another book: deleted in its own list, never here.
bool DeletableIn(Mode mode, const QString& oper);

// The date within which Ctrl+Up and Ctrl+Down move rows: the book date in the books, the sheet's own date in
// the sheet lists, the journal date elsewhere.
QString MoveDateColumn(Mode mode);
// Whether two neighbouring rows may exchange places: the same date (two missing dates count as the same).
bool SameMoveDate(const QDate& a, const QDate& b);

// The print menu of a mode: caption and template; an empty template is a separator.
struct PrintItem {
    QString caption;
    QString templateName;
};
QList<PrintItem> PrintItems(Mode mode);
// The print menu of an additional sheet: its 2026 form first, then the earlier editions.
QList<PrintItem> SheetPrintItems(Mode sheet);

// " [ 01.01.26-31.03.26,Альфа,с меткой ]", empty when no filter is set.
QString FilterLabel(const QDate& dt1, const QDate& dt2, const QString& klien, std::optional<int> sts);

// The totals window of a book or journal list: per rate the value, the tax and their sum; the totals of
// value, tax and the SUM column. Annulments are subtracted, as the printed book subtracts them.
struct Totals {
    std::array<core::Money, RateCount> sto{}, nal{}, sum{};
    core::Money totalSto, totalNal, totalSum;
    void add(const Entry& e, Mode mode);
};

} // namespace oglav
