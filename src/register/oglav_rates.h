#pragma once
#include "oglav_entry.h"

#include <QStringList>

#include <optional>

namespace oglav {

// A VAT rate code of an invoice line: "20" adds 20 % to the price, "20*" takes 20/120 out of a price that
// includes it, "0" is 0 %, "*" is without VAT.
struct RateCode {
    QString code;
    int percent = 0;       // 22, 20, 18, 10, 7, 5 or 0
    bool included = false; // the price includes the tax (22/122, 20/120 …)
    Rate group = RNE;      // the register columns the line adds to
};

// The code's meaning, or nothing for a code the program does not know.
std::optional<RateCode> RateOf(QStringView code);

// The rate codes a document may use when its shipment was on `shipment`, in the order a list offers them:
// 18 % up to 31.12.2018, 20 % from 01.01.2019, 5 % and 7 % (simplified-tax payers) from 01.01.2025 and
// 22 % instead of 20 % from 01.01.2026. A null date gives today's rules. Every window that offers rates
// asks this one function.
QStringList RatesForDate(const QDate& shipment);

// The date that decides an entry's rates: for a correction the date of the invoice it corrects (a 2026
// correction of a 2025 shipment keeps 20 %); for an advance its own date; otherwise the date of the waybill
// or act, or the invoice's date when there is none.
QDate RateDate(const Entry& e);

} // namespace oglav
