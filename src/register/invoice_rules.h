#pragma once
#include "fb/value.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The rules of the invoice document window apart from its widgets: what choosing the buyer writes into the
// entry, what a copy clears, what must be there before the entry is stored, and what closing does.
namespace invoice {

// Text columns of a record (a counterparty, the organization) by name; a missing name reads as empty.
using TextRecord = QHash<QString, QString>;

// The entry's fields that decide what a buyer choice may do.
struct Header {
    QString lNds;  // "" VAT payer, "*" without VAT
    QString nagen; // "n": made as a tax agent
    QString metka; // "a": advance
    bool hasLines = false;
};

// The columns a chosen buyer writes, or a refusal ("Запрет"): on an invoice without VAT that already has
// lines, the buyer's tax-agent status may not change. Otherwise KLIEN, NAGEN, VIDAN and OPERA come from the
// counterparty; the consignor and consignee come from the organization and the counterparty (swapped for a
// tax agent), and, unless the invoice is an advance, the consignor mark from the counterparty or, when it
// has none, the organization. A mark stored as a blank counts as none.
struct BuyerChoice {
    bool refused = false;
    QList<std::pair<QString, QString>> columns;
};
BuyerChoice ChooseBuyer(const Header& entry, const TextRecord& klien, const TextRecord& offic);

// What a copy of an invoice changes: the work date and the new number, no revision, no payment documents
// (all five and the payment order), no book date, bill, waybill, basis, note or advance invoices, and no
// mark.
QList<std::pair<QString, fb::Value>> CopiedColumns(const QDate& workDate, const QString& number);

// The consignor mark after the payment kind changed: an advance has no consignor ("-"), and going back
// restores the mark it had before. `remembered` keeps that mark meanwhile.
QString SotprAfterPaymentKind(const QString& oldMetka, const QString& newMetka, const QString& sotpr,
                              QString& remembered);

// What keeps the entry from being stored, as the message to show; empty when it may be stored. An invoice
// is never stored without its number or date (nor a correction invoice, `correction`).
struct Problem {
    QString message;
    QString field; // the column whose editor gets the focus
};
// "Введите номер счета-фактуры" (or of a correction) when the number is empty.
std::optional<QString> NumberMissing(const QString& dokF, bool correction);
std::optional<Problem> CheckBeforeStore(const QString& dokF, const QDate& datF, bool correction = false);

// What closing the window does with an entry that has no lines: one this window made is deleted; a stored
// one is deleted only after the user agreed. An entry with lines is kept (stored when it was changed).
enum class Closing { Keep, Delete, AskThenDelete };
Closing WhenClosing(int lineCount, bool madeHere);

// " Счет-фактура  [Плательщик НДС]" or " Счет-фактура  [Без налога (НДС)]".
QString Caption(const QString& lNds);

} // namespace invoice
