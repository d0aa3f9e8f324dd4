#pragma once
#include "oglav_entry.h"

#include <QString>

#include <array>
#include <vector>

namespace oglav {

// The display columns of the register lists: texts worked out from one entry and the list's mode.
enum DisplayColumn {
    DOPLI,
    N_PER,
    SKORR_G,
    DOK_F_G,
    DOK_FI_G,
    DOK_I_G,
    DOK_II_G,
    KLIEN_G,
    METKA_G,
    DAT_O_G,
    DAT_T_G,
    DAT_G_G,
    DAT_R_G,
    STO_22_G,
    NAL_22_G,
    STO_20_G,
    NAL_20_G,
    STO_18_G,
    NAL_18_G,
    STO_10_G,
    NAL_10_G,
    STO_05_G,
    NAL_05_G,
    STO_07_G,
    NAL_07_G,
    STO_00_G,
    STO_NE_G,
    NAL_G,
    SUM_G,
    NALUV_G,
    NALUM_G,
    SUMUV_G,
    SUMUM_G,
    DOK_P_G,
    DOK_S_G,
    DOK_N_G,
    DisplayCount
};

QString DisplayName(DisplayColumn c);
// The width the lists give the column, in characters. A text is never cut to it.
int DisplayWidth(DisplayColumn c);
// The display columns of the register list (qOGLAV) and of the rows of an additional sheet (qDOPLI).
const std::vector<DisplayColumn>& OglavDisplayColumns();
const std::vector<DisplayColumn>& DopliDisplayColumns();
DisplayColumn StoColumn(Rate rate);
// The tax column of a taxed rate.
DisplayColumn NalColumn(Rate rate);

// The display columns of one entry; a column no rule sets is empty.
struct Display {
    std::array<QString, DisplayCount> text;
    QString& operator[](DisplayColumn c) { return text[size_t(c)]; }
    const QString& operator[](DisplayColumn c) const { return text[size_t(c)]; }
    // By column name; empty for a name that is not a display column.
    QString value(QStringView name) const;
};

// The rules of the register list for an entry shown in `mode`.
Display OglavDisplay(const Entry& e, Mode mode);
// The rules of the rows of an additional sheet whose own code is `mode` (dr or dp).
Display DopliDisplay(const Entry& e, Mode mode);

// The text forms the rules are made of.
// "-    ": an empty amount or date of an advance.
extern const QString kDash;
// "dd.mm.yy", a null date ".   .".
QString DateText(const QDate& d);
// "dd.mm.yy," and the number right-aligned with blanks to `width` (never cut); a null date "   .   .    ,".
QString DocText(const QDate& d, const QString& number, int width);
// The same with a numeric number; 0 gives no digits.
QString DocText(const QDate& d, int number, int width);
// "1234-50 ": two decimals after a minus as the decimal mark, then a blank; zero is a single blank.
QString AmountText(core::Money m);

} // namespace oglav
