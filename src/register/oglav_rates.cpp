/*
 * Maps the rate codes stored in the register to their percent, flag and Rate, and lists the codes
 * allowed on a given date. RateOf looks a code up in a fixed table, and RatesForDate picks its
 * list by comparing the date with the three days the rates changed. RateDate chooses which of an
 * entry's dates decides its rates.
 */
#include "oglav_rates.h"

#include "core/appenv.h"

using namespace Qt::Literals::StringLiterals;

namespace oglav {

namespace {

// The days the rates changed.
const QDate kRate20From(2019, 1, 1);  // 20 % instead of 18 %
const QDate kReducedFrom(2025, 1, 1); // 5 % and 7 % for simplified-tax payers
const QDate kRate22From(2026, 1, 1);  // 22 % instead of 20 %

const std::array<RateCode, 14>& codes() {
    // Each starred code has the flag set and shares its Rate with the plain code; "*" alone is the
    // exempt RNE with percent 0.
    static const std::array<RateCode, 14> c = {{
        {u"22"_s, 22, false, R22},
        {u"20"_s, 20, false, R20},
        {u"18"_s, 18, false, R18},
        {u"10"_s, 10, false, R10},
        {u"7"_s, 7, false, R07},
        {u"5"_s, 5, false, R05},
        {u"0"_s, 0, false, R00},
        {u"22*"_s, 22, true, R22},
        {u"20*"_s, 20, true, R20},
        {u"18*"_s, 18, true, R18},
        {u"10*"_s, 10, true, R10},
        {u"7*"_s, 7, true, R07},
        {u"5*"_s, 5, true, R05},
        {u"*"_s, 0, false, RNE},
    }};
    return c;
}

} // namespace

std::optional<RateCode> RateOf(QStringView code) {
    // The code is trimmed before an exact match, so " 20* " finds {20, true, R20}; an unknown code
    // returns nullopt.
    const QStringView c = code.trimmed();
    for (const RateCode& r : codes())
        if (r.code == c)
            return r;
    return std::nullopt;
}

QStringList RatesForDate(const QDate& shipment) {
    // An invalid date uses today. A date in June 2025 gets "20" plus 5 and 7 %, while February
    // 2026 gets "22".
    const QDate d = shipment.isValid() ? shipment : core::today();
    if (d < kRate20From)
        return {u"18"_s, u"10"_s, u"18*"_s, u"10*"_s, u"0"_s, u"*"_s};
    if (d < kReducedFrom)
        return {u"20"_s, u"10"_s, u"20*"_s, u"10*"_s, u"0"_s, u"*"_s};
    const QString general = d < kRate22From ? u"20"_s : u"22"_s;
    return {general, u"10"_s, u"5"_s, u"7"_s, general + u'*', u"10*"_s, u"5*"_s, u"7*"_s, u"0"_s, u"*"_s};
}

// A correction with a valid datI uses it. Otherwise a non-advance entry with a valid waybill date
// uses that date, and any other entry uses datF.
QDate RateDate(const Entry& e) {
    if (e.isCorrection() && e.datI.isValid())
        return e.datI;
    if (!e.isAdvance() && e.waybill.date.isValid())
        return e.waybill.date;
    return e.datF;
}

} // namespace oglav
