#pragma once
#include "oglav_pp_rows.h"

#include "core/decimal.h"

// The printed list of issued invoices with their lines: the invoice's heading texts and each line's
// columns, as plain functions.
namespace oglav::pp::sflist {

enum Text {
    DAT_F_G,
    DOK_F_G,
    DAT_FI_G,
    DOK_FI_G,
    PROD,
    PRODADRES,
    PRODINN_KPP,
    POKU,
    POKUADRES,
    POKUINN_KPP,
    GOTPR_G,
    GPOLU_G,
    DOKU_P_G,
    STO_G,
    NAL_G,
    SUM_G,
    BEZ_NDS,
    TextCount
};
QString Name(Text c);
int Width(Text c);

struct Row {
    std::array<QString, TextCount> text;
    const QString& operator[](Text c) const { return text[size_t(c)]; }
};
Row MakeRow(const PrintEntry& p, const Organization& org);

// One line of an invoice as DOKUM_SEL returns it.
struct Line {
    QString edizm, edcod, nds, land, lcod, gtd;
    core::Decimal klv1, cen1;
    core::Money sto1, nal1, sum1;
};

enum LineText {
    EDIZM_G,
    EDCOD_G,
    KLV1_G,
    CEN1_P,
    NDS_G,
    STO1_G,
    NAL1_G,
    SUM1_G,
    LAND_G,
    LCOD_G,
    GTD_G,
    LineTextCount
};
QString Name(LineText c);
int Width(LineText c);

struct LineRow {
    std::array<QString, LineTextCount> text;
    const QString& operator[](LineText c) const { return text[size_t(c)]; }
};
// `advance`: the invoice is an advance invoice (METKA = a).
LineRow MakeLine(const Line& l, bool advance);

} // namespace oglav::pp::sflist
