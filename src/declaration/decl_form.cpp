/*
 * Builds the two form descriptions the rest of the program reads, each once on first use, and
 * picks one by form, by a declaration's key or by its year. Form2019 is filled from the generated
 * column lists of the A19 tables. Form2015 starts from the same lists and removes, inserts or
 * replaces columns, so both forms come out in one shape. The helpers in the unnamed namespace
 * serve only these builders, and the rate checks compare a form's lineRates against the three
 * taxed rates of the 2019 lines. DeclarationForm needs an open transaction and runs one query.
 */
#include "decl_form.h"

#include "a19nds_columns.h"

#include "fb/statement.h"

#include <algorithm>
#include <iterator>

using namespace Qt::Literals::StringLiterals;

namespace decl {

namespace {

// Takes the list by value and removes every occurrence of each absent name. Names that are not in
// the list are passed over, so the result never grows.
QStringList without(QStringList columns, const QStringList& absent) {
    for (const QString& c : absent)
        columns.removeAll(c);
    return columns;
}

// Builds the ten year rows of a block as prefix, two-digit row number, part number:
// yearRows("P080", 3) gives P080011, P080012, P080013, P080021 … P080103, thirty names in row
// order.
QStringList yearRows(const QString& prefix, int parts) {
    QStringList c;
    for (int n = 1; n <= 10; ++n)
        for (int p = 1; p <= parts; ++p)
            c.append(prefix + QString::number(n).rightJustified(2, u'0') + QString::number(p));
    return c;
}

// The taxed rates of the 2019 form's lines, whose columns a form may lack.
constexpr oglav::Rate kLineTaxRates[] = {oglav::R20, oglav::R18, oglav::R10};

// Sales amounts by their place in KindSums.
enum Amount { Sto20, Sto18, Sto10, Sto00, Nal20, Nal18, Nal10, StoNe };

} // namespace

// True only when lineRates holds each of R20, R18 and R10. The 2015 form, whose lineRates lacks
// R20, gives false.
bool FormDescription::HasEveryRate() const {
    return std::all_of(std::begin(kLineTaxRates), std::end(kLineTaxRates),
                       [this](oglav::Rate r) { return HasRate(r); });
}

// Refuses a column only when its name holds, between underscores, the suffix of a taxed rate the
// form lacks. Rates outside kLineTaxRates (R00, RNE) are never checked, so their columns always
// pass, as does any column with no rate suffix.
bool FormDescription::HasRateColumn(const QString& column) const {
    for (oglav::Rate r : kLineTaxRates)
        if (!HasRate(r) && column.contains(u'_' + oglav::RateSuffix(r) + u'_'))
            return false;
    return true;
}

// Built once on first call. AddressOf and AddressParts match values to these columns by position
// only, so all three must keep one order.
const QStringList& AddressColumns() {
    static const QStringList columns = {u"P020IND"_s, u"P020REG"_s, u"P020RAI"_s, u"P020GOR"_s, u"P020PUN"_s,
                                        u"P020ULI"_s, u"P020DOM"_s, u"P020KOR"_s, u"P020KVA"_s};
    return columns;
}

// QStringList::value gives an empty string past the end, so a list shorter than nine yields an
// address whose remaining parts are empty rather than failing.
kladr::Address AddressOf(const QStringList& p) {
    return {p.value(0), p.value(1), p.value(2), p.value(3), p.value(4),
            p.value(5), p.value(6), p.value(7), p.value(8)};
}

QStringList AddressParts(const kladr::Address& a) {
    return {a.ind, a.reg, a.rai, a.gor, a.pun, a.uli, a.dom, a.kor, a.kva};
}

// The lambda runs once, on the first call, and the static lives to program end, so callers may
// keep the returned reference.
const FormDescription& Form2019() {
    static const FormDescription f = [] {
        FormDescription d;
        d.form = Form::A19;
        d.prefix = u"A19"_s;
        d.templatePrefix = u"a19"_s;
        d.columns = A19NDSColumns();
        d.lineColumns = A19NDSHColumns();
        d.objectColumns = A19NDSBColumns();
        // The six columns in ObjectColumns order: code, service date, depreciation date, cost, tax
        // and the prefix of the year rows.
        d.object = {u"P020"_s, u"P030"_s, u"P040"_s, u"P050"_s, u"P060"_s, u"P070"_s};
        d.derived = {
            {u"R030P010A"_s, u"R030P010B"_s, 20, 100}, {u"R030P020A"_s, u"R030P020B"_s, 10, 100},
            {u"R030P030A"_s, u"R030P030B"_s, 20, 120}, {u"R030P040A"_s, u"R030P040B"_s, 10, 110},
            {u"R030P041A"_s, u"R030P041B"_s, 18, 100}, {u"R030P042A"_s, u"R030P042B"_s, 18, 118},
            {u"R030P045A"_s, u"R030P045B"_s, 20, 100}, {u"R030P046A"_s, u"R030P046B"_s, 10, 100},
            {u"R030P060A"_s, u"R030P060B"_s, 20, 100},
        };
        d.total110 = {u"R030P010B"_s, u"R030P020B"_s, u"R030P030B"_s, u"R030P040B"_s,
                      u"R030P041B"_s, u"R030P042B"_s, u"R030P050B"_s, u"R030P060B"_s,
                      u"R030P070B"_s, u"R030P080B"_s, u"R030P105B"_s, u"R030P109B"_s};
        d.deductions = {u"R030P120B"_s, u"R030P130B"_s, u"R030P135B"_s, u"R030P140B"_s,
                        u"R030P150B"_s, u"R030P160B"_s, u"R030P170B"_s, u"R030P180B"_s};
        d.section3Marks = {u"R030P010A"_s, u"R030P020A"_s, u"R030P030A"_s, u"R030P040A"_s, u"R030P041A"_s,
                           u"R030P042A"_s, u"R030P043A"_s, u"R030P043B"_s, u"R030P044A"_s, u"R030P044B"_s,
                           u"R030P050A"_s, u"R030P050B"_s, u"R030P060A"_s, u"R030P090B"_s, u"R030P100B"_s,
                           u"R030P105A"_s, u"R030P109A"_s, u"R030P109B"_s, u"R030P120B"_s, u"R030P130B"_s,
                           u"R030P135B"_s, u"R030P140B"_s, u"R030P150B"_s, u"R030P160B"_s, u"R030P170B"_s,
                           u"R030P180B"_s};
        // Section 9 totals have no column before the sheets. The third value is the index in
        // KindSums, so R090P235 adds the amounts at index 1 (Sto18).
        d.sales09 = {{u"R090P230"_s, {}, Sto20}, {u"R090P235"_s, {}, Sto18}, {u"R090P240"_s, {}, Sto10},
                     {u"R090P250"_s, {}, Sto00}, {u"R090P260"_s, {}, Nal20}, {u"R090P265"_s, {}, Nal18},
                     {u"R090P270"_s, {}, Nal10}, {u"R090P280"_s, {}, StoNe}};
        // Section 9.1 pairs each total with its column of the book before the sheets: R091P315
        // goes with R091P025, both at index Sto18.
        d.sales091 = {{u"R091P310"_s, u"R091P020"_s, Sto20}, {u"R091P315"_s, u"R091P025"_s, Sto18},
                      {u"R091P320"_s, u"R091P030"_s, Sto10}, {u"R091P330"_s, u"R091P040"_s, Sto00},
                      {u"R091P340"_s, u"R091P050"_s, Nal20}, {u"R091P345"_s, u"R091P055"_s, Nal18},
                      {u"R091P350"_s, u"R091P060"_s, Nal10}, {u"R091P360"_s, u"R091P070"_s, StoNe}};
        // All three taxed rates are here, so HasEveryRate is true for this form and HasRateColumn
        // refuses no rate column.
        d.lineRates = {oglav::R20, oglav::R18, oglav::R10, oglav::R00, oglav::RNE};
        d.edition = oglav::pp::BookEdition::Y2021;
        return d;
    }();
    return f;
}

// Built once, like Form2019 and from the same generated lists, then edited to the 2015 shape.
const FormDescription& Form2015() {
    static const FormDescription f = [] {
        FormDescription d;
        d.form = Form::A15;
        d.prefix = u"A15"_s;
        d.templatePrefix = u"a15"_s;
        // Section 3 has no lines 041 to 046 and 135, its line 105 is split by rate into 105 to 108 (105's tax
        // derived), and the sales book has no 20 % totals.
        d.columns = without(A19NDSColumns(), {u"R030P041A"_s, u"R030P042A"_s, u"R030P043A"_s, u"R030P043B"_s,
                                              u"R030P044A"_s, u"R030P044B"_s, u"R030P045A"_s, u"R030P046A"_s,
                                              u"R030P105B"_s, u"R030P135B"_s, u"R091P025"_s, u"R091P055"_s});
        // Each insert looks up the column inserted just before it, so 106, 107 and 108 follow 105
        // in that order and columns stays in the table's order.
        d.columns.insert(d.columns.indexOf(u"R030P105A"_s) + 1, u"R030P106A"_s);
        d.columns.insert(d.columns.indexOf(u"R030P106A"_s) + 1, u"R030P107A"_s);
        d.columns.insert(d.columns.indexOf(u"R030P107A"_s) + 1, u"R030P108A"_s);
        // The 2015 lines have no 20 % columns.
        d.lineColumns =
            without(A19NDSHColumns(), {u"STO_20_R"_s, u"NAL_20_R"_s, u"STO_20_P"_s, u"NAL_20_P"_s});
        // Spelled out rather than taken from the 2019 list. The 2015 blocks carry NMB, NMR, P010,
        // the nine address columns and P030 to P070, then thirty year rows P080011 … P080103.
        d.objectColumns =
            QStringList{u"NMB"_s,     u"NMR"_s,     u"P010"_s,    u"P020IND"_s, u"P020REG"_s, u"P020RAI"_s,
                        u"P020GOR"_s, u"P020PUN"_s, u"P020ULI"_s, u"P020DOM"_s, u"P020KOR"_s, u"P020KVA"_s,
                        u"P030"_s,    u"P040"_s,    u"P050"_s,    u"P060"_s,    u"P070"_s} +
            yearRows(u"P080"_s, 3);
        // Shifted one column on against 2019, because P020 holds the address here: the code is
        // P030 and the year rows are P080.
        d.object = {u"P030"_s, u"P040"_s, u"P050"_s, u"P060"_s, u"P070"_s, u"P080"_s};
        // Tells the readers of the blocks to fill and store the nine P020 address columns.
        d.objectAddress = true;
        d.derived = {
            {u"R030P010A"_s, u"R030P010B"_s, 18, 100}, {u"R030P020A"_s, u"R030P020B"_s, 10, 100},
            {u"R030P030A"_s, u"R030P030B"_s, 18, 118}, {u"R030P040A"_s, u"R030P040B"_s, 10, 110},
            {u"R030P060A"_s, u"R030P060B"_s, 18, 100}, {u"R030P105A"_s, u"R030P105B"_s, 18, 100},
            {u"R030P106A"_s, u"R030P106B"_s, 10, 100}, {u"R030P107A"_s, u"R030P107B"_s, 18, 118},
            {u"R030P108A"_s, u"R030P108B"_s, 10, 110},
        };
        // Adds 106 to 108 to the sum and drops 041 and 042, which this form lacks.
        d.total110 = {u"R030P010B"_s, u"R030P020B"_s, u"R030P030B"_s, u"R030P040B"_s, u"R030P050B"_s,
                      u"R030P060B"_s, u"R030P070B"_s, u"R030P080B"_s, u"R030P105B"_s, u"R030P106B"_s,
                      u"R030P107B"_s, u"R030P108B"_s, u"R030P109B"_s};
        d.deductions = {u"R030P120B"_s, u"R030P130B"_s, u"R030P140B"_s, u"R030P150B"_s,
                        u"R030P160B"_s, u"R030P170B"_s, u"R030P180B"_s};
        d.section3Marks = {u"R030P010A"_s, u"R030P020A"_s, u"R030P030A"_s, u"R030P040A"_s, u"R030P050A"_s,
                           u"R030P050B"_s, u"R030P060A"_s, u"R030P090B"_s, u"R030P100B"_s, u"R030P105A"_s,
                           u"R030P106A"_s, u"R030P107A"_s, u"R030P108A"_s, u"R030P109A"_s, u"R030P109B"_s,
                           u"R030P120B"_s, u"R030P130B"_s, u"R030P140B"_s, u"R030P150B"_s, u"R030P160B"_s,
                           u"R030P170B"_s, u"R030P180B"_s};
        // Six totals against eight in 2019: there is no R090P235 or R090P265 here.
        d.sales09 = {{u"R090P230"_s, {}, Sto18}, {u"R090P240"_s, {}, Sto10}, {u"R090P250"_s, {}, Sto00},
                     {u"R090P260"_s, {}, Nal18}, {u"R090P270"_s, {}, Nal10}, {u"R090P280"_s, {}, StoNe}};
        d.sales091 = {{u"R091P310"_s, u"R091P020"_s, Sto18}, {u"R091P320"_s, u"R091P030"_s, Sto10},
                      {u"R091P330"_s, u"R091P040"_s, Sto00}, {u"R091P340"_s, u"R091P050"_s, Nal18},
                      {u"R091P350"_s, u"R091P060"_s, Nal10}, {u"R091P360"_s, u"R091P070"_s, StoNe}};
        // No R20, so HasEveryRate is false and HasRateColumn refuses the columns of that rate.
        d.lineRates = {oglav::R18, oglav::R10, oglav::R00, oglav::RNE};
        // The books of 2015 to 2018 (the editions of 2014 and 2017 print the same rate columns).
        d.edition = oglav::pp::BookEdition::Y2017;
        return d;
    }();
    return f;
}

// Form::None falls to the 2019 description.
const FormDescription& DescriptionOf(Form f) {
    return f == Form::A15 ? Form2015() : Form2019();
}

// Any row of A15NDS with this key marks a 2015 declaration. Only the first row is fetched, and the
// statement lives just for this call.
const FormDescription& DeclarationForm(fb::Transaction& tr, qint64 nmr) {
    fb::Statement st(tr, u"select 1 from A15NDS where NMR = :N"_s);
    st.set(u"N"_s, nmr);
    st.open();
    return st.fetch() ? Form2015() : Form2019();
}

// Picks the form by FormOfYear, whether or not the program has that form available. Text that is
// not a number gives null; "2016" gives Form2015, "2021" gives Form2019, and "2030" gives null
// through Form::None.
const FormDescription* DescriptionOfYear(const QString& god) {
    bool ok = false;
    const int year = god.toInt(&ok);
    if (!ok)
        return nullptr;
    switch (FormOfYear(year)) {
    case Form::A15:
        return &Form2015();
    case Form::A19:
        return &Form2019();
    case Form::None:
        break;
    }
    return nullptr;
}

} // namespace decl
