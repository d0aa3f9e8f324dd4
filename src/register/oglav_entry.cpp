/*
 * Implements the helpers of a register entry: mode codes to and from text, the rate suffix used in
 * column names, the totals of one book side, and the column lists used to write and read OGLAV.
 * The mode and suffix tables are indexed by enum value, so their order must follow the enums.
 * ResultColumns extends WrittenColumns with columns that are only read back. AmountColumn builds
 * an amount column name from a kind, a rate and a side.
 */
#include "oglav_entry.h"

#include "oglav_columns.h"

using namespace Qt::Literals::StringLiterals;

namespace oglav {

// Matching is exact and case-sensitive, so "FR" or " fr" gives Mode::None.
Mode ModeFromText(QStringView text) {
    static const std::array<std::pair<QStringView, Mode>, 6> modes = {{{u"fr", Mode::fr},
                                                                       {u"fp", Mode::fp},
                                                                       {u"kr", Mode::kr},
                                                                       {u"kp", Mode::kp},
                                                                       {u"dr", Mode::dr},
                                                                       {u"dp", Mode::dp}}};
    for (const auto& [t, m] : modes)
        if (t == text)
            return m;
    return Mode::None;
}

// Indexed by the enum value, with an empty text at 0 for Mode::None; e.g. Mode::kr, value 3, gives
// "kr".
QString ModeText(Mode mode) {
    static const std::array<QString, 7> texts = {QString(), u"fr"_s, u"fp"_s, u"kr"_s,
                                                 u"kp"_s,   u"dr"_s, u"dp"_s};
    return texts[size_t(mode)];
}

// Follows the Rate order; e.g. R05, value 4, gives "05".
QString RateSuffix(Rate rate) {
    static const std::array<QString, RateCount> s = {u"22"_s, u"20"_s, u"18"_s, u"10"_s,
                                                     u"05"_s, u"07"_s, u"00"_s, u"NE"_s};
    return s[size_t(rate)];
}

bool Side::isZero() const {
    for (int i = 0; i < RateCount; ++i)
        if (!sto[size_t(i)].isZero() || !nal[size_t(i)].isZero())
            return false;
    return nal_total.isZero() && sum.isZero();
}

core::Money Side::taxTotal() const {
    core::Money total;
    for (const core::Money& m : nal)
        total += m;
    return total;
}

// Adds every rate's value to the total tax; e.g. 1000 at 20 % with 200 tax, plus 300 exempt, gives
// 1500.
core::Money Side::paymentSum() const {
    core::Money total = taxTotal();
    for (const core::Money& m : sto)
        total += m;
    return total;
}

// This order is the column order of the generated insert and update statements and of the record
// object, so appending a column keeps the others in place.
const QStringList& WrittenColumns() {
    static const QStringList c = {
        u"NMR"_s, u"NDL"_s, u"OPER"_s, u"SKORR"_s, u"DAT_F"_s, u"DOK_F"_s, u"DAT_FI"_s, u"DOK_FI"_s,
        u"DAT_I"_s, u"DOK_I"_s, u"DAT_II"_s, u"DOK_II"_s, u"L_NDS"_s, u"KLIEN"_s, u"NAGEN"_s, u"METKA"_s,
        u"DAT_O"_s, u"DOK_O"_s, u"DAT_T"_s, u"DAT_G"_s, u"VIDAN"_s, u"OPERA"_s, u"DAT_R"_s, u"LAND"_s,
        u"GTD"_s, u"STO_20_R"_s, u"NAL_20_R"_s, u"STO_18_R"_s, u"NAL_18_R"_s, u"STO_10_R"_s, u"NAL_10_R"_s,
        u"STO_00_R"_s, u"STO_NE_R"_s, u"NAL_R"_s, u"SUM_R"_s, u"STO_20_P"_s, u"NAL_20_P"_s, u"STO_18_P"_s,
        u"NAL_18_P"_s, u"STO_10_P"_s, u"NAL_10_P"_s, u"STO_00_P"_s, u"STO_NE_P"_s, u"NAL_P"_s, u"SUM_P"_s,
        u"SOTPR"_s, u"GOTPR"_s, u"GOOKPO"_s, u"GORSCH"_s, u"GOBANK"_s, u"GOBIK"_s, u"GOKSCH"_s, u"GPOLU"_s,
        u"GPOKPO"_s, u"GPRSCH"_s, u"GPBANK"_s, u"GPBIK"_s, u"GPKSCH"_s, u"DAT_P"_s, u"DOK_P"_s, u"DAT_S"_s,
        u"DOK_S"_s, u"DAT_N"_s, u"DOK_N"_s, u"OSNOV"_s, u"DOKOS"_s, u"DATOS"_s, u"DOKTN"_s, u"DATTN"_s,
        u"PRM"_s, u"STS"_s, u"ANL"_s, u"DAT_P2"_s, u"DOK_P2"_s, u"DAT_P3"_s, u"DOK_P3"_s, u"DAT_P4"_s,
        u"DOK_P4"_s, u"DAT_P5"_s, u"DOK_P5"_s,
        // Beside the rates the register was first made for: 22 % (from 2026), 5 % and 7 % (from 2025), and
        // the advance invoices a shipment is made against.
        u"STO_22_R"_s, u"NAL_22_R"_s, u"STO_05_R"_s, u"NAL_05_R"_s, u"STO_07_R"_s, u"NAL_07_R"_s,
        u"STO_22_P"_s, u"NAL_22_P"_s, u"STO_05_P"_s, u"NAL_05_P"_s, u"STO_07_P"_s, u"NAL_07_P"_s,
        u"DOK_AV"_s};
    return c;
}

// The read-only columns follow the written ones, so each written column has the same position in
// both lists.
const QStringList& ResultColumns() {
    static const QStringList c =
        WrittenColumns() + QStringList{u"KLIC"_s, u"KINN"_s, u"KKPP"_s, u"KNAM"_s, u"LCOD"_s};
    return c;
}

// E.g. kind "NAL", R20 and side 'P' give "NAL_20_P".
QString AmountColumn(QStringView kind, Rate rate, QChar side) {
    return kind + u'_' + RateSuffix(rate) + u'_' + side;
}

} // namespace oglav
