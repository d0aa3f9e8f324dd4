#pragma once
#include "invoice_print.h"
#include "invoice_rules.h"

#include <QDate>
#include <QList>
#include <QString>

// The rules of the correction invoice window (code Rk) where they differ from the invoice window's: its
// caption, its print menu, what a chosen buyer writes and which date decides the rates of its lines.
namespace correction {

// " Корректировочный счет-фактура  [Плательщик НДС]" or "…  [Без налога (НДС)]".
QString Caption(const QString& lNds);

// The print menu of the correction window: the form in force first, then the earlier editions by the date
// of their decree; an empty template is the separator.
const QList<invoice::MenuItem>& PrintMenu();

// Whether a template is one of the correction forms.
bool IsForm(const QString& reportName);
// Why an entry of code `oper` may not print with a template of the invoice or correction forms: a correction
// form prints a correction (Rk) only, and a correction prints with the correction forms only. Empty when it
// may.
QString FormRefusal(const QString& reportName, const QString& oper, qint64 nmr);

// What a chosen buyer writes into a correction: the counterparty, its tax-agent status, how it receives
// invoices and its kind of operation; a correction has no consignor or consignee. Refused as for an
// invoice: on an entry without VAT that has lines the tax-agent status may not change.
invoice::BuyerChoice ChooseBuyer(const invoice::Header& entry, const invoice::TextRecord& klien);

// The kind of operation of a correction as its change goes: a decrease only is 18 by the published list of
// codes, an increase only 01. Only the code the program proposes moves ("01", "18" or none); another code the
// user chose, or a change both ways, is kept.
QString OperaForChange(const QString& opera, bool increase, bool decrease);

// The date whose rates the lines of a correction take: that of the invoice it corrects (a correction made in
// 2026 of a shipment of 2025 keeps 20 %), its own date while the corrected invoice's is not given.
QDate RateDate(const QDate& correctedInvoice, const QDate& own);

} // namespace correction
