/*
 * Computes the derived columns of a VAT declaration row from its typed values (RowValues) and its
 * summed book lines (DeclSums). For each form, CalculatedColumns lists every column Calculate may
 * set, in order. Calculated keeps them in that order with an index by name, all null at first.
 * Calculate fills the file names and, unless the row is new, works from section 12 down to section
 * 1, because section 1's payable and refund amounts use the balances of sections 3 to 6 and the
 * combined marker uses the marks of sections 8 to 12. LineSign and SectionKinds decide which kinds
 * of line belong to a section and which are subtracted.
 */
#include "a19nds_calc.h"

#include "a19nds_codes.h"
#include "ands_per.h"
#include "decl_form.h"

#include "core/moneyvalue.h"
#include "core/nkfuncs.h"

using namespace Qt::Literals::StringLiterals;
using core::Money;

namespace decl {

RowValues::RowValues(std::initializer_list<std::pair<QString, fb::Value>> values) {
    for (const auto& [name, v] : values)
        m_values.insert(name, v);
}

Money RowValues::money(const QString& name) const {
    return core::MoneyOf(value(name));
}

// A null or unknown column gives an empty string, not the text of a null value.
QString RowValues::text(const QString& name) const {
    const fb::Value v = value(name);
    return v.isNull() ? QString() : v.toString();
}

QDate RowValues::date(const QString& name) const {
    return value(name).toDate();
}

// Only "ra" and "pa" are negative; "rb", "pb" and every other kind count positively.
int LineSign(const QString& oper) {
    return oper == u"ra"_s || oper == u"pa"_s ? -1 : 1;
}

// "kp" and "dp" take the same kinds, as do "kr" and "dr"; they differ only by SectionOfSheets. An
// unknown section gets an empty list, which matches no line and gives zero totals.
QStringList SectionKinds(const QString& section) {
    if (section == u"kp"_s || section == u"dp"_s)
        return {u"pa"_s, u"pb"_s};
    if (section == u"kr"_s || section == u"dr"_s)
        return {u"ra"_s, u"rb"_s};
    if (section == u"fr"_s)
        return {u"rf"_s};
    if (section == u"fp"_s)
        return {u"pf"_s};
    if (section == u"ff"_s)
        return {u"ff"_s};
    return {};
}

bool SectionOfSheets(const QString& section) {
    return section == u"dp"_s || section == u"dr"_s;
}

namespace {

// Each code gives the one-character marker column R<code>_Z.
const QStringList kMarkerSections = {u"010"_s, u"020"_s, u"030"_s, u"031"_s, u"032"_s, u"040"_s,
                                     u"050"_s, u"060"_s, u"070"_s, u"080"_s, u"081"_s, u"090"_s,
                                     u"091"_s, u"100"_s, u"110"_s, u"120"_s};

// SalesTotal::amount indexes this order, from 0 for sto20R to 7 for stoNeR, so reordering it
// changes which amount every section 9 and 9.1 total reads.
std::array<Money, 8> salesAmounts(const KindSums& k) {
    return {k.sto20R, k.sto18R, k.sto10R, k.sto00R, k.nal20R, k.nal18R, k.nal10R, k.stoNeR};
}

QString s(const char16_t* c) {
    return QString::fromUtf16(c);
}

// The lines of one section summed with the annulments negative.
struct SectionTotals {
    int count = 0;
    std::array<Money, 8> sales{};
    Money nalP;
};

// A line counts when its kind is one of the section's kinds and its dopl flag equals
// SectionOfSheets. Counts are always added, so annulment lines raise the count too, while their
// amounts are subtracted. For example, an "ra" line with sto20R 1000 and an "rb" line with 3000
// give sales[0] 2000 and the count of both.
SectionTotals sectionTotals(const DeclSums& sums, const QString& section) {
    SectionTotals t;
    const QStringList kinds = SectionKinds(section);
    const bool sheets = SectionOfSheets(section);
    for (const KindSums& k : sums.lines) {
        if (!kinds.contains(k.oper) || k.dopl != sheets)
            continue;
        const qint64 sign = LineSign(k.oper);
        t.count += k.count;
        const auto a = salesAmounts(k);
        for (size_t i = 0; i < a.size(); ++i)
            t.sales[i] += sign < 0 ? -a[i] : a[i];
        t.nalP += sign < 0 ? -k.nalP : k.nalP;
    }
    return t;
}

fb::Value money(Money m) {
    return core::ValueOf(m);
}

} // namespace

const QList<CalcColumn>& CalculatedColumns() {
    return CalculatedColumns(Form2019());
}

namespace {

// The order here is the order of the Calculated columns. Every column that Calculate sets from an
// amount carries 8, 2, and every marker carries 1, 1.
QList<CalcColumn> calculatedColumns(const FormDescription& form) {
    QList<CalcColumn> c;
    c.append({u"PER_BL"_s, 1, 20});
    c.append({u"F2NDS"_s, 1, 100});
    for (const QString& n : FileNameColumns)
        c.append({n, 1, 100});
    for (const QString& r : kMarkerSections)
        c.append({u"R"_s + r + u"_Z"_s, 1, 1});
    c.append({u"R08_12_Z"_s, 1, 1});
    c.append({u"R010P010"_s, 1, 11});
    c.append({u"R010P020"_s, 1, 20});
    c.append({u"R010P040"_s, 8, 2});
    c.append({u"R010P050"_s, 8, 2});
    for (const DerivedLine& d : form.derived)
        c.append({d.tax, 8, 2});
    for (const char16_t* n : {u"R030P080B", u"R030P110B", u"R030P190B", u"R030P200B", u"R030P210B"})
        c.append({s(n), 8, 2});
    c.append({u"R040P060"_s, 1, 7});
    c.append({u"R040P090"_s, 1, 7});
    for (const char16_t* n : {u"R040P120", u"R040P130", u"R050P080", u"R050P090", u"R060P050", u"R060P060"})
        c.append({s(n), 8, 2});
    c.append({u"R060P070"_s, 1, 7});
    c.append({u"R060P110"_s, 1, 7});
    c.append({u"R060P160"_s, 8, 2});
    c.append({u"R060P170"_s, 8, 2});
    for (const char16_t* n :
         {u"R080P001", u"R081P001", u"R090P001", u"R091P001", u"R100P001", u"R110P001", u"R120P001"})
        c.append({s(n), 1, 1});
    c.append({u"R080P190"_s, 8, 2});
    c.append({u"R081P190"_s, 8, 2});
    for (const SalesTotal& t : form.sales09)
        c.append({t.total, 8, 2});
    for (const SalesTotal& t : form.sales091)
        c.append({t.total, 8, 2});
    return c;
}

} // namespace

// Both lists are built on the first call, whichever form is asked for; any form other than A15
// gets the 2019 list.
const QList<CalcColumn>& CalculatedColumns(const FormDescription& form) {
    static const QList<CalcColumn> a19 = calculatedColumns(Form2019());
    static const QList<CalcColumn> a15 = calculatedColumns(Form2015());
    return form.form == Form::A15 ? a15 : a19;
}

Calculated::Calculated() : Calculated(Form2019()) {}

Calculated::Calculated(const FormDescription& form) {
    for (const CalcColumn& c : CalculatedColumns(form)) {
        m_index.insert(c.name, int(m_columns.size()));
        m_columns.append({c.name, fb::Value()});
    }
}

// An unknown name asserts in debug builds and is ignored otherwise.
void Calculated::set(const QString& name, const fb::Value& v) {
    const auto it = m_index.constFind(name);
    Q_ASSERT(it != m_index.cend());
    if (it != m_index.cend())
        m_columns[*it].second = v;
}

// An unknown name gives a null value, like a column never set; Calculate's section 3 totals rely
// on null to fall back to the typed value.
fb::Value Calculated::value(const QString& name) const {
    const auto it = m_index.constFind(name);
    return it == m_index.cend() ? fb::Value() : m_columns[*it].second;
}

Money Calculated::money(const QString& name) const {
    return core::MoneyOf(value(name));
}

QString Calculated::text(const QString& name) const {
    const fb::Value v = value(name);
    return v.isNull() ? QString() : v.toString();
}

// leftJustified pads on the right and does not cut, so IFNS1 "77" becomes "7700". The KPP is
// appended straight after the INN only for LIC "ul", and DAT follows as yyyyMMdd.
QString FileNameMiddle(const RowValues& row) {
    QString m = row.text(u"IFNS1"_s).leftJustified(4, u'0') + u'_' +
                row.text(u"IFNS2"_s).leftJustified(4, u'0') + u'_' + row.text(u"INN"_s).trimmed();
    if (row.text(u"LIC"_s) == u"ul"_s)
        m += row.text(u"KPP"_s).trimmed();
    return m + u'_' + row.date(u"DAT"_s).toString(u"yyyyMMdd"_s);
}

// FilePrefixes is indexed in step with IdColumns, one name for each id column.
QStringList FileNames(const RowValues& row) {
    const QString middle = FileNameMiddle(row);
    QStringList names;
    for (qsizetype i = 0; i < IdColumns.size(); ++i)
        names.append(FilePrefixes[i] + u'_' + middle + u'_' + row.text(IdColumns[i]));
    return names;
}

// Works in kopecks: base × numerator / (denominator × 100), rounded half away from zero on the
// magnitude as (2q + d) / 2d, in 128-bit arithmetic so the product cannot overflow. For example,
// base 1000.00 at 20/120 gives n 2000000, d 12000, (4000000 + 12000) / 24000 = 167.
Money DerivedTax(Money base, int numerator, int denominator) {
    // One rounding, from the exact quotient straight to roubles.
    __extension__ using Wide = __int128;
    const Wide n = Wide(base.kopecks()) * numerator;
    const Wide d = Wide(denominator) * 100;
    const Wide q = n < 0 ? -n : n;
    const Wide whole = (q * 2 + d) / (d * 2);
    return Money::fromRoubles(qint64(n < 0 ? -whole : whole));
}

// Never negative. For example, 100 + 50 against a P100 of 200 gives 0.
Money AgentTaxPayable(Money p080, Money p090, Money p100) {
    return p080 + p090 > p100 ? p080 + p090 - p100 : Money();
}

// For example, P060 1000 and share 0.2500 give 1000 × 2500 at scale 7, which is 0.25. A null share
// gives zero.
fb::Scaled RestoredTax(Money p060, const fb::Value& share) {
    // P060 is whole roubles and the share has four decimals: P060 × share / 1000 is exact with seven.
    const fb::Scaled sh = share.isNull() ? fb::Scaled{0, 4} : share.toScaled(4);
    return fb::Scaled{p060.roundedRoubles() * sh.value, 4 + 3};
}

QString BlockAmountText(const fb::Value& v) {
    return core::MoneyText(core::MoneyOf(v), 0, u" ");
}

Calculated Calculate(const RowValues& row, const DeclSums& sums, bool newRow) {
    return Calculate(Form2019(), row, sums, newRow);
}

// For a new row, only PER_BL, F2NDS and the file names are set; every other column stays null.
Calculated Calculate(const FormDescription& form, const RowValues& row, const DeclSums& sums, bool newRow) {
    Calculated c(form);
    c.set(u"PER_BL"_s, PeriodText(row.text(u"PER"_s), row.text(u"GOD"_s)));
    c.set(u"F2NDS"_s, FileNameMiddle(row));
    const QStringList names = FileNames(row);
    for (qsizetype i = 0; i < names.size(); ++i)
        c.set(FileNameColumns[i], names[i]);
    if (newRow)
        return c;

    const auto mark = [&c](const QString& section, bool data) {
        c.set(u"R"_s + section + u"_Z"_s, data ? u"*"_s : u""_s);
    };
    const auto anyNotZero = [&row](std::initializer_list<const char16_t*> columns) {
        for (const char16_t* n : columns)
            if (!row.money(s(n)).isZero())
                return true;
        return false;
    };

    // Sections 12, 11, 10: marked when they have lines.
    for (const auto& [section, code] :
         {std::pair{u"120"_s, u"ff"_s}, {u"110"_s, u"fp"_s}, {u"100"_s, u"fr"_s}}) {
        // P001 is "0" when the section has lines and "1" when it has none, the opposite of the
        // marker.
        const bool any = sectionTotals(sums, code).count > 0;
        mark(section, any);
        c.set(u"R"_s + section + u"P001"_s, any ? u"0"_s : u"1"_s);
    }

    // Section 9.1: the totals before the additional sheets plus the sheets' lines.
    const SectionTotals dr = sectionTotals(sums, u"dr"_s);
    mark(u"091"_s, dr.count > 0);
    c.set(u"R091P001"_s, dr.count > 0 ? u"0"_s : u"1"_s);
    // Each 9.1 total is the typed "before" value plus the amount of the sheets' lines chosen by
    // t.amount.
    for (const SalesTotal& t : form.sales091)
        c.set(t.total, money(row.money(t.before) + dr.sales[size_t(t.amount)]));

    // Section 9.
    const SectionTotals kr = sectionTotals(sums, u"kr"_s);
    mark(u"090"_s, kr.count > 0);
    c.set(u"R090P001"_s, kr.count > 0 ? u"0"_s : u"1"_s);
    for (const SalesTotal& t : form.sales09)
        c.set(t.total, money(kr.sales[size_t(t.amount)]));

    // Sections 8.1 and 8: the tax of the purchase book.
    const SectionTotals dp = sectionTotals(sums, u"dp"_s);
    mark(u"081"_s, dp.count > 0);
    c.set(u"R081P001"_s, dp.count > 0 ? u"0"_s : u"1"_s);
    c.set(u"R081P190"_s, money(row.money(u"R081P005"_s) + dp.nalP));
    const SectionTotals kp = sectionTotals(sums, u"kp"_s);
    mark(u"080"_s, kp.count > 0);
    c.set(u"R080P001"_s, kp.count > 0 ? u"0"_s : u"1"_s);
    c.set(u"R080P190"_s, money(kp.nalP));

    // Section 7.
    mark(u"070"_s, !row.money(u"R070P010"_s).isZero() || sums.blocksG > 0);

    // Section 6.
    const Money r060050 = sums.fP030, r060060 = sums.fP040;
    c.set(u"R060P050"_s, money(r060050));
    c.set(u"R060P060"_s, money(r060060));
    c.set(u"R060P070"_s, Code1010449);
    c.set(u"R060P110"_s, Code1010450);
    mark(u"060"_s, anyNotZero({u"R060P080", u"R060P090", u"R060P100", u"R060P120", u"R060P130", u"R060P140",
                               u"R060P150"}) ||
                       sums.blocksF > 0);
    // A positive balance goes to P160 and a negative one to P170 as a positive amount. For
    // example, 050 1000 against 060 300 and 090 200 gives P160 500 and P170 0.
    const Money d6 = (r060050 + row.money(u"R060P100"_s) + row.money(u"R060P130"_s)) -
                     (r060060 + row.money(u"R060P090"_s) + row.money(u"R060P150"_s));
    const Money r060160 = d6.isNegative() ? Money() : d6;
    const Money r060170 = d6.isNegative() ? -d6 : Money();
    c.set(u"R060P160"_s, money(r060160));
    c.set(u"R060P170"_s, money(r060170));

    // Section 5.
    c.set(u"R050P080"_s, money(sums.eaP050));
    c.set(u"R050P090"_s, money(sums.eaP070));
    mark(u"050"_s, sums.blocksE > 0);

    // Section 4.
    c.set(u"R040P060"_s, Code1010447);
    c.set(u"R040P090"_s, Code1010448);
    mark(u"040"_s, anyNotZero({u"R040P070", u"R040P080", u"R040P100", u"R040P110"}) || sums.blocksD > 0);
    // The same split for section 4: a positive d4 goes to P120 and a negative one to P130.
    const Money d4 = sums.dP030 + sums.dP040 - sums.dP050 - row.money(u"R040P080"_s);
    const Money r040120 = d4.isNegative() ? Money() : d4;
    const Money r040130 = d4.isNegative() ? -d4 : Money();
    c.set(u"R040P120"_s, money(r040120));
    c.set(u"R040P130"_s, money(r040130));

    // Sections 3.2 and 3.1.
    mark(u"032"_s, sums.blocksC > 0);
    mark(u"031"_s, sums.blocksB > 0);

    // Section 3: the derived taxes, then the lines that add up.
    for (const DerivedLine& d : form.derived)
        c.set(d.tax, money(DerivedTax(row.money(d.base), d.num, d.den)));
    const Money r080 = row.money(u"R030P090B"_s) + row.money(u"R030P100B"_s);
    c.set(u"R030P080B"_s, money(r080));
    Money r118, r190;
    // A column that Calculate has already set, such as a derived tax, is taken from c; otherwise
    // the typed value is used. The derived loop must therefore run before this one.
    for (const QString& n : form.total110)
        r118 += c.value(n).isNull() ? row.money(n) : c.money(n);
    for (const QString& n : form.deductions)
        r190 += row.money(n);
    c.set(u"R030P110B"_s, money(r118));
    c.set(u"R030P190B"_s, money(r190));
    // At most one of 200 and 210 is non-zero; when 110 equals 190 both are zero.
    const Money r200 = r118 < r190 ? Money() : r118 - r190;
    const Money r210 = r118 < r190 ? r190 - r118 : Money();
    c.set(u"R030P200B"_s, money(r200));
    c.set(u"R030P210B"_s, money(r210));
    bool section3 = false;
    // Only typed values mark section 3; the calculated lines do not.
    for (const QString& n : form.section3Marks)
        section3 = section3 || !row.money(n).isZero();
    mark(u"030"_s, section3);

    // Section 2.
    mark(u"020"_s, sums.blocksA > 0);

    // Section 1: always marked, since its line 020 (the budget code) is always set.
    c.set(u"R010P010"_s, row.text(u"OKTMO"_s));
    c.set(u"R010P020"_s, BudgetCode);
    mark(u"010"_s, true);
    // For example, r200 1000 against a refund of r040120 300 gives P040 700 and P050 0.
    const Money pay = r200 + r040130 + r060160;
    const Money refund = r210 + r040120 + sums.eaP050 + sums.eaP070 + r060170;
    c.set(u"R010P040"_s, money(pay - refund < Money() ? Money() : pay - refund));
    c.set(u"R010P050"_s, money(pay - refund < Money() ? refund - pay : Money()));

    bool any = false;
    // Reads the markers set above for sections 8 to 12, so it has to come after all of them.
    for (const char16_t* z : {u"R080_Z", u"R081_Z", u"R090_Z", u"R091_Z", u"R100_Z", u"R110_Z", u"R120_Z"})
        any = any || c.text(s(z)) == u"*"_s;
    c.set(u"R08_12_Z"_s, any ? u"*"_s : u""_s);
    return c;
}

} // namespace decl
