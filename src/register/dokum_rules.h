#pragma once
#include "oglav_entry.h"

#include "core/decimal.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The lines of an invoice composed in the program (table DOKUM): how a line's amounts follow from its
// quantity, price and rate, what its card shows, what the lists and forms print of it, and how the lines
// add up into the register entry. The windows only bind editors to these rules.
namespace dokum {

// The largest quantity a line takes (eight digits of units, six decimals).
extern const core::Decimal kQuantityLimit;

// The amounts of one line as its card holds them.
struct Line {
    QString nds;          // rate code: "22", "22*", "0", "*" …
    bool autoCalc = true; // AVT "a": the amounts follow the quantity and price
    core::Decimal klv;    // quantity, up to six decimals
    core::Money cen;      // price
    core::Money sto, nal, sum;
};

// "#" beside an amount: the stored value differs from the computed one (or had to be limited).
struct Marks {
    bool sto = false, nal = false, sum = false;
    bool operator==(const Marks&) const = default;
};

// Recomputes a line after its quantity, price, rate, mode or an amount changed. With autoCalc every amount
// takes its computed value; by hand an amount is filled only while it is 0 and a typed one is kept. Taxes
// added (22, 20, 18, 10, 7, 5): value = quantity × price, tax = value × r/100, sum = value + tax. Taxes
// included (22*, 20* …): sum = quantity × price, tax = sum × r/(100 + r), value = sum − tax. 0 % and without
// VAT: value = quantity × price, no tax, sum = value. An advance: the sum is typed and its tax, when still 0,
// is taken out of it at the rate. Amounts are rounded to kopecks half away from zero.
Marks Compute(Line& line, bool advance);

// What the line card shows for a rate, mode and payment kind.
struct Layout {
    bool unit = true, quantity = true, price = true, value = true, tax = true, country = true, gtd = true;
    bool mode = true; // "Авторасчет" / "Вручную"
    bool valueEditable = false, taxEditable = false, sumEditable = false;
    QString priceCaption; // "Цена", or "*Цена" when the price includes the tax
};
Layout LayoutOf(const QString& nds, bool autoCalc, bool advance);

// The columns saving a line clears because its card hides them (texts empty, numbers 0).
QStringList HiddenColumns(const QString& nds, bool advance);

// A rate whose price includes the tax ("22*" …).
bool PriceIncludesTax(const QString& nds);

// The rates a line may take on an invoice dated `date` (those in force then), and whether the rate is
// fixed: an entry without VAT that is not a tax agent's has every line without VAT.
QStringList RatesOffered(const QDate& date);
bool RateFixed(const QString& lNds, const QString& nagen);
// The rate a new line starts with: without VAT on an entry without VAT (not a tax agent's); otherwise the
// general rate of the invoice's date (22 % from 2026), included in the price on an advance.
QString DefaultRate(const QString& lNds, const QString& nagen, const QString& metka, const QDate& date);
// The rate a line takes from goods chosen for it: the goods' own when the invoice's date offers it; a general
// rate of another year becomes that of the date (keeping whether the price includes it); anything else the
// default. An entry without VAT keeps its lines without VAT.
QString RateForGoods(const QString& goodsRate, const QString& lNds, const QString& nagen,
                     const QString& metka, const QDate& date);

// One line as the lists and forms show it (the "1" columns before a correction, the "2" after it).
struct Row {
    QString nds, edizm, edcod, land, lcod, gtd;
    core::Decimal klv1, klv2;
    core::Money cen1, cen2, sto1, sto2, nal1, nal2, sum1, sum2;
};

// The display columns of a line, in the order of DisplayNames().
enum DisplayColumn {
    PP_G,
    EDIZM_G,
    EDCOD_G,
    KLV1_G,
    KLV2_G,
    CEN1_G,
    CEN2_G,
    CEN1_P,
    CEN2_P,
    AKCIZ_G,
    NDS_G,
    STO1_G,
    STO2_G,
    STOUV_G,
    STOUM_G,
    NAL1_G,
    NAL2_G,
    NALUV_G,
    NALUM_G,
    SUM1_G,
    SUM2_G,
    SUMUV_G,
    SUMUM_G,
    LAND_G,
    LCOD_G,
    GTD_G,
    DisplayCount
};
QString DisplayName(DisplayColumn c);
int DisplayWidth(DisplayColumn c);

struct Display {
    std::array<QString, DisplayCount> text;
    // Increase and decrease of value, tax and sum by a correction: STOUV, STOUM, NALUV, NALUM, SUMUV, SUMUM.
    core::Money stoUv, stoUm, nalUv, nalUm, sumUv, sumUm;
    const QString& operator[](DisplayColumn c) const { return text[size_t(c)]; }
};
// `position` counts from 1; `advance`: the entry is an advance invoice.
Display DisplayOf(const Row& row, int position, bool advance);

// The lines summed by rate into the sales side of the entry: the value and tax of each rate group (a rate
// included in the price joins its group), the value at 0 % and without VAT, the total tax and the total sum.
// A code the program does not know adds nothing.
struct LineAmounts {
    QString nds;
    core::Money sto, nal, sum;
};
oglav::Side Totals(const QList<LineAmounts>& lines);
// The columns of one side of the entry the totals are written into, with their values: STO_xx_R, NAL_xx_R of
// every rate, NAL_R and SUM_R (or the same columns of the purchase side, `letter` 'P').
QList<std::pair<QString, core::Money>> TotalColumns(const oglav::Side& side, QChar letter = u'R');

// A line of a correction invoice: its value, tax and sum before (1) and after (2) the change.
struct CorrectionLine {
    QString nds;
    core::Money sto1, nal1, sum1, sto2, nal2, sum2;
};
// The change of one line: for each of value, tax and sum, the increase when the amount after is greater
// (after − before, the decrease 0), the decrease otherwise (before − after, the increase 0).
struct Change {
    core::Money stoUv, nalUv, sumUv, stoUm, nalUm, sumUm;
};
Change ChangeOf(const CorrectionLine& line);
// The increases of all lines summed by rate (the sales side of an issued correction) and the decreases
// (its purchase side), each as Totals sums the lines of an invoice.
struct CorrectionTotals {
    oglav::Side increase, decrease;
};
CorrectionTotals CorrectionTotalsOf(const QList<CorrectionLine>& lines);
// The twenty columns a correction writes: the increases into the _R columns, the decreases into _P.
QList<std::pair<QString, core::Money>> CorrectionColumns(const CorrectionTotals& totals);

} // namespace dokum
