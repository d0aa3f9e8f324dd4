#pragma once
#include "oglav_entry.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The rules of an additional sheet of the sales book (header code dr) or of the purchase book (dp): which
// side of the header holds the totals it starts from and which the totals after its rows, how those are
// computed, the tax periods, and what a header must hold.
namespace oglav {

// 'P' for a dr header (its rows and the book lie on 'R'), 'R' for a dp header.
QChar SheetStartSide(const QString& oper);
QChar SheetResultSide(const QString& oper);
// The codes of a sheet's rows: ra and rb on a sales sheet, pa on a purchase sheet.
QStringList SheetRowCodes(const QString& oper);

// The tax periods a sheet names, as stored: "1 квартал" … "4 квартал", "январь" … "декабрь".
const QStringList& SheetPeriods();
// The first day of a period of a year; invalid for an unknown period or year.
QDate PeriodStart(const QString& period, const QString& year);

// The totals after the rows: the starting totals, less every annulment row (second letter "a") and plus every
// book row ("b"), the rows' amounts taken from the book's own side; any other row is skipped. The taxes of
// the result are the sum of its rates' taxes. No rounding: plain additions of exact amounts.
struct SheetRow {
    QString oper;
    Side side; // the row's amounts on the book's own side
};
Side SheetResult(const Side& start, const QList<SheetRow>& rows);
// The starting side's total tax: the sum of its rates' taxes as typed.
core::Money StartTax(const Side& start);

// What keeps a header from being stored: the year is exactly four digits (the declaration finds sheets by
// it), the period is one of the list. Empty when it may be stored.
QString CheckSheetHeader(const QString& period, const QString& year);

// The taxed rates a sheet shows: those in force in its period, and any other that holds an amount.
QList<Rate> SheetRates(const QString& period, const QString& year, const Side& start, const Side& result);

} // namespace oglav
