/*
 * The rules of an invoice line: how value, tax and sum follow from quantity, price and rate; which
 * fields a card shows and lets the user edit; which rate a new line or a chosen item takes; and
 * the texts of the display columns. Compute fills the fields in the order the rate requires and
 * returns a mark for each field that differs from its computed value or was limited. DisplayOf
 * renders one dokum::Row, and its change columns come from ChangeOf. Totals, TotalColumns and
 * CorrectionTotalsOf sum the lines per rate group and name the total columns, R for increase and P
 * for decrease.
 */
#include "dokum_rules.h"

#include "oglav_card.h"
#include "oglav_columns.h"
#include "oglav_display.h"
#include "oglav_rates.h"

#include "core/nkfuncs.h"

#include <functional>

using namespace Qt::Literals::StringLiterals;
using core::Decimal;
using core::Money;

namespace dokum {

// 99,999,999.999999: the scaled integer read at six decimals.
const Decimal kQuantityLimit = Decimal::fromScaled(99'999'999'999'999LL, 6);

namespace {

// The dash of an empty quantity or price in the lists: a minus and seven blanks.
const QString kLineDash = u"-       "_s;

// Limits a computed amount to what the column holds; true when it had to.
bool limit(Money& m) {
    // Clamped to ±oglav::kAmountLimit; an amount within range is left as is.
    if (m > oglav::kAmountLimit) {
        m = oglav::kAmountLimit;
        return true;
    }
    if (m < -oglav::kAmountLimit) {
        m = -oglav::kAmountLimit;
        return true;
    }
    return false;
}

// Quantity times price rounded to kopecks; an amount too large for the column is limited and marked.
Money product(const Decimal& klv, Money cen, bool& limited) {
    // On overflow the result is the limit with the product's sign: a negative quantity with a
    // positive price gives -kAmountLimit.
    try {
        Money m = cen.multiplied(klv);
        limited = limit(m);
        return m;
    } catch (const core::DecimalOverflow&) {
        limited = true;
        return (klv.isNegative() != cen.isNegative()) ? -oglav::kAmountLimit : oglav::kAmountLimit;
    }
}

// m × numerator / denominator. For example, 120.00 with 20 and 120 gives 20.00.
Money share(Money m, int numerator, int denominator, bool& limited) {
    try {
        Money r = m.mulDiv(numerator, denominator);
        limited = limit(r);
        return r;
    } catch (const core::DecimalOverflow&) {
        limited = true;
        return m.isNegative() ? -oglav::kAmountLimit : oglav::kAmountLimit;
    }
}

Money added(Money a, Money b, bool& limited) {
    Money r = a + b;
    limited = limit(r);
    return r;
}

// Takes the computed value: always with autoCalc, by hand only while the field is 0. Returns the mark.
bool fill(Money& field, Money computed, bool autoCalc, bool limited) {
    // For example, with autoCalc off, a typed 100.00 against a computed 120.00 stays 100.00 and is
    // marked. A field of 0 takes 120.00, unmarked unless it had to be limited.
    if (autoCalc || field.isZero())
        field = computed;
    return field != computed || limited;
}

} // namespace

bool PriceIncludesTax(const QString& nds) {
    const auto r = oglav::RateOf(nds);
    return r && r->included;
}

Marks Compute(Line& l, bool advance) {
    Marks m;
    const auto rate = oglav::RateOf(l.nds);
    // Without a known rate the percent is 0 and the line counts as untaxed.
    const int pc = rate ? rate->percent : 0;
    const bool taxed = rate && oglav::IsTaxed(rate->group);
    // Each step fills its field from the fields filled before it, as the card shows them.
    auto step = [&l](Money& field, const std::function<Money(bool&)>& compute) {
        bool limited = false;
        const Money computed = compute(limited);
        return fill(field, computed, l.autoCalc, limited);
    };
    auto quantityTimesPrice = [&l](bool& lim) { return product(l.klv, l.cen, lim); };
    // The value is cleared. The tax is taken from the sum only while the tax field is 0, because
    // fill is called with autoCalc false.
    if (advance) {
        // The sum received is typed; its tax is part of it whatever the code says.
        l.sto = Money();
        if (!taxed) {
            l.nal = Money();
            return m;
        }
        bool limited = false;
        // For example, a sum of 120.00 at 20 % gives a tax of 120.00 × 20 / 120 = 20.00.
        const Money tax = share(l.sum, pc, 100 + pc, limited);
        m.nal = fill(l.nal, tax, false, limited);
        return m;
    }
    if (!taxed) {
        // Untaxed: the tax is always 0 and the sum always equals the value; no mark is returned
        // for them.
        m.sto = step(l.sto, quantityTimesPrice);
        l.nal = Money();
        l.sum = l.sto;
        return m;
    }
    // The price includes tax: 2 × 60.00 at 20 % gives a sum of 120.00, a tax of 20.00 and a value
    // of 100.00.
    if (rate->included) {
        m.sum = step(l.sum, quantityTimesPrice);
        m.nal = step(l.nal, [&](bool& lim) { return share(l.sum, pc, 100 + pc, lim); });
        m.sto = step(l.sto, [&](bool& lim) { return added(l.sum, -l.nal, lim); });
        return m;
    }
    // The price excludes tax: 2 × 50.00 at 20 % gives a value of 100.00, a tax of 20.00 and a sum
    // of 120.00.
    m.sto = step(l.sto, quantityTimesPrice);
    m.nal = step(l.nal, [&](bool& lim) { return share(l.sto, pc, 100, lim); });
    m.sum = step(l.sum, [&](bool& lim) { return added(l.sto, l.nal, lim); });
    return m;
}

Layout LayoutOf(const QString& nds, bool autoCalc, bool advance) {
    Layout l;
    const auto rate = oglav::RateOf(nds);
    const bool taxed = rate && oglav::IsTaxed(rate->group);
    // The caption starts with "*" when the price includes the tax.
    l.priceCaption = PriceIncludesTax(nds) ? u"*Цена"_s : u"Цена"_s;
    l.tax = taxed;
    // An advance has no goods columns; only its tax and sum can be typed.
    if (advance) {
        l.unit = l.quantity = l.price = l.value = l.country = l.gtd = l.mode = false;
        l.taxEditable = l.sumEditable = true;
        return l;
    }
    // With autoCalc off, value and tax can be typed, and the sum only when the line is taxed.
    // Otherwise the editable flags keep the defaults Layout gives them.
    if (!autoCalc) {
        l.valueEditable = l.taxEditable = true;
        l.sumEditable = taxed;
    }
    return l;
}

QStringList HiddenColumns(const QString& nds, bool advance) {
    // Visibility does not depend on autoCalc, so true is passed only to fill the argument.
    const Layout l = LayoutOf(nds, true, advance);
    QStringList out;
    if (!l.unit)
        out << u"EDIZM"_s;
    if (!l.country)
        out << u"LAND"_s;
    if (!l.gtd)
        out << u"GTD"_s;
    if (!l.quantity)
        out << u"KLV1"_s;
    if (!l.price)
        out << u"CEN1"_s;
    if (!l.value)
        out << u"STO1"_s;
    if (!l.tax)
        out << u"NAL1"_s;
    return out;
}

QStringList RatesOffered(const QDate& date) {
    return oglav::RatesForDate(date);
}

bool RateFixed(const QString& lNds, const QString& nagen) {
    // A without-tax entry ("*") fixes every line to "*" unless nagen is "n".
    return lNds.trimmed() == u"*"_s && nagen.trimmed() != u"n"_s;
}

QString DefaultRate(const QString& lNds, const QString& nagen, const QString& metka, const QDate& date) {
    if (RateFixed(lNds, nagen))
        return u"*"_s;
    // The first rate offered for the date, or "" when none is offered.
    const QString general = RatesOffered(date).value(0);
    // The tax of an advance is always part of the sum received (22/122).
    return metka == u"a"_s ? general + u'*' : general;
}

QString RateForGoods(const QString& goodsRate, const QString& lNds, const QString& nagen,
                     const QString& metka, const QDate& date) {
    if (RateFixed(lNds, nagen))
        return u"*"_s;
    // A chosen item's rate is kept when it is offered on the date.
    const QString code = goodsRate.trimmed();
    const QStringList offered = RatesOffered(date);
    if (offered.contains(code))
        return code;
    const auto rate = oglav::RateOf(code);
    // A general rate of an earlier period (groups R22, R20, R18) becomes the date's first offered
    // rate, keeping "*" when the old one included the tax. Any other code falls back to
    // DefaultRate.
    if (rate && (rate->group == oglav::R22 || rate->group == oglav::R20 || rate->group == oglav::R18))
        return offered.value(0) + (rate->included ? u"*"_s : QString());
    return DefaultRate(lNds, nagen, metka, date);
}

namespace {

struct ColumnInfo {
    QString name;
    int width;
};

// Indexed by DisplayColumn, so the order here must follow the enum; the widths are in characters.
const std::array<ColumnInfo, DisplayCount>& infos() {
    static const std::array<ColumnInfo, DisplayCount> c = {{
        {u"PP_G"_s, 8},    {u"EDIZM_G"_s, 30}, {u"EDCOD_G"_s, 3},  {u"KLV1_G"_s, 18},  {u"KLV2_G"_s, 18},
        {u"CEN1_G"_s, 18}, {u"CEN2_G"_s, 18},  {u"CEN1_P"_s, 18},  {u"CEN2_P"_s, 18},  {u"AKCIZ_G"_s, 10},
        {u"NDS_G"_s, 7},   {u"STO1_G"_s, 18},  {u"STO2_G"_s, 18},  {u"STOUV_G"_s, 18}, {u"STOUM_G"_s, 18},
        {u"NAL1_G"_s, 18}, {u"NAL2_G"_s, 18},  {u"NALUV_G"_s, 18}, {u"NALUM_G"_s, 18}, {u"SUM1_G"_s, 18},
        {u"SUM2_G"_s, 18}, {u"SUMUV_G"_s, 18}, {u"SUMUM_G"_s, 18}, {u"LAND_G"_s, 60},  {u"LCOD_G"_s, 3},
        {u"GTD_G"_s, 40},
    }};
    return c;
}

QString quantityText(const Decimal& q) {
    // A zero quantity shows the dash rather than 0.
    return q.isZero() ? kLineDash : core::FloatText6(QVariant::fromValue(q));
}

// The price with "*" when it includes the tax, two blanks otherwise.
QString priceText(Money cen, bool included) {
    if (cen.isZero())
        return kLineDash;
    // The amount's last character gives way to the mark: "*" when the tax is included, two blanks
    // when it is not.
    return oglav::AmountText(cen).chopped(1) + (included ? u"*"_s : u"  "_s);
}

QString priceAmount(Money cen) {
    return cen.isZero() ? kLineDash : oglav::AmountText(cen);
}

// Increase when the amount after the correction is greater, decrease otherwise.
void change(Money before, Money after, Money& up, Money& down) {
    // For example, 100.00 before and 80.00 after gives up 0 and down 20.00; equal amounts give 0
    // both ways.
    up = after > before ? after - before : Money();
    down = after > before ? Money() : before - after;
}

} // namespace

QString DisplayName(DisplayColumn c) {
    return infos()[size_t(c)].name;
}

int DisplayWidth(DisplayColumn c) {
    return infos()[size_t(c)].width;
}

Display DisplayOf(const Row& r, int position, bool advance) {
    Display d;
    auto set = [&d](DisplayColumn c, const QString& v) { d.text[size_t(c)] = v; };
    const bool included = PriceIncludesTax(r.nds);
    // A line without tax shows "без НДС " in place of its tax and dashes in the tax change
    // columns.
    const bool withoutTax = r.nds.trimmed() == u"*"_s;
    using oglav::AmountText;
    set(PP_G, QString::number(position));
    set(EDIZM_G, r.edizm.trimmed().isEmpty() ? u"-"_s : r.edizm);
    set(EDCOD_G, r.edcod.trimmed().isEmpty() ? u"-"_s : r.edcod);
    set(KLV1_G, quantityText(r.klv1));
    set(KLV2_G, quantityText(r.klv2));
    set(CEN1_G, priceText(r.cen1, included));
    set(CEN2_G, priceText(r.cen2, included));
    set(CEN1_P, priceAmount(r.cen1));
    set(CEN2_P, priceAmount(r.cen2));
    set(AKCIZ_G, advance ? u"-"_s : u"без акциза"_s);
    set(NDS_G, core::NdsRateText(r.nds));
    set(STO1_G, advance ? kLineDash : AmountText(r.sto1));
    set(STO2_G, advance ? kLineDash : AmountText(r.sto2));
    set(NAL1_G, withoutTax ? u"без НДС "_s : AmountText(r.nal1));
    set(NAL2_G, withoutTax ? u"без НДС "_s : AmountText(r.nal2));
    set(SUM1_G, AmountText(r.sum1));
    set(SUM2_G, AmountText(r.sum2));
    // The same change rule as the correction totals, so each line's columns add up to the totals.
    const Change c = ChangeOf({r.nds, r.sto1, r.nal1, r.sum1, r.sto2, r.nal2, r.sum2});
    d.stoUv = c.stoUv;
    d.stoUm = c.stoUm;
    d.nalUv = c.nalUv;
    d.nalUm = c.nalUm;
    d.sumUv = c.sumUv;
    d.sumUm = c.sumUm;
    set(STOUV_G, AmountText(d.stoUv));
    set(STOUM_G, AmountText(d.stoUm));
    set(NALUV_G, withoutTax ? kLineDash : AmountText(d.nalUv));
    set(NALUM_G, withoutTax ? kLineDash : AmountText(d.nalUm));
    set(SUMUV_G, AmountText(d.sumUv));
    set(SUMUM_G, AmountText(d.sumUm));
    // The country code shows "-" when a country is named without a code; with no country the code
    // is shown as it is.
    const bool hasLand = !r.land.trimmed().isEmpty();
    set(LAND_G, advance ? u"-"_s : r.land);
    set(LCOD_G, advance || (hasLand && r.lcod.trimmed().isEmpty()) ? u"-"_s : r.lcod);
    set(GTD_G, advance ? u"-"_s : r.gtd);
    return d;
}

oglav::Side Totals(const QList<LineAmounts>& lines) {
    oglav::Side s;
    for (const LineAmounts& l : lines) {
        const auto rate = oglav::RateOf(l.nds);
        // A line whose rate is unknown is left out of every total, its sum included.
        if (!rate)
            continue;
        const auto g = size_t(rate->group);
        // Value goes to its rate group. Tax goes to the group and to the total only for taxed
        // groups. The sum takes every line with a known rate.
        s.sto[g] += l.sto;
        if (oglav::IsTaxed(rate->group)) {
            s.nal[g] += l.nal;
            s.nal_total += l.nal;
        }
        s.sum += l.sum;
    }
    return s;
}

QList<std::pair<QString, Money>> TotalColumns(const oglav::Side& side, QChar letter) {
    QList<std::pair<QString, Money>> out;
    for (int i = 0; i < oglav::RateCount; ++i) {
        const auto r = oglav::Rate(i);
        // For each rate, its value column, then its tax column when the rate is taxed, and at the
        // end the overall tax and sum columns for `letter`.
        out.append({oglav::AmountColumn(u"STO", r, letter), side.sto[size_t(i)]});
        if (oglav::IsTaxed(r))
            out.append({oglav::AmountColumn(u"NAL", r, letter), side.nal[size_t(i)]});
    }
    out.append({u"NAL_"_s + letter, side.nal_total});
    out.append({u"SUM_"_s + letter, side.sum});
    return out;
}

Change ChangeOf(const CorrectionLine& l) {
    Change c;
    // Each amount is split separately, so a line can raise its value and lower its tax.
    change(l.sto1, l.sto2, c.stoUv, c.stoUm);
    change(l.nal1, l.nal2, c.nalUv, c.nalUm);
    change(l.sum1, l.sum2, c.sumUv, c.sumUm);
    return c;
}

CorrectionTotals CorrectionTotalsOf(const QList<CorrectionLine>& lines) {
    QList<LineAmounts> up, down;
    for (const CorrectionLine& l : lines) {
        const Change c = ChangeOf(l);
        // The increases and decreases of each line form two separate sets of lines, each totalled
        // per rate.
        up.append({l.nds, c.stoUv, c.nalUv, c.sumUv});
        down.append({l.nds, c.stoUm, c.nalUm, c.sumUm});
    }
    return {Totals(up), Totals(down)};
}

QList<std::pair<QString, Money>> CorrectionColumns(const CorrectionTotals& totals) {
    // The increase columns end in R and the decrease columns in P, increase first.
    return TotalColumns(totals.increase, u'R') + TotalColumns(totals.decrease, u'P');
}

} // namespace dokum
