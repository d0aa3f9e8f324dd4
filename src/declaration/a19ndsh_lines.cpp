/*
 * Builds the values of the calculated columns of the lines of sections 8 to 12, and their totals.
 * LineValues reads the list texts off OglavDisplay, then arranges the invoice so that a correction
 * names the corrected invoice first, then adds the signed amounts of the line's own side, the
 * journal's totals and changes, the currency and the operation codes, all in the order of
 * LineColumns(). PrintValues takes a printed book row from MakeRow and picks its texts and amounts
 * in the order printTexts and printAmounts also give PrintColumns(). The form overloads drop the
 * same rate columns from both the columns and the values, so every value list must match its
 * column list index for index.
 */
#include "a19ndsh_lines.h"
#include "decl_form.h"

#include "register/oglav_card.h"
#include "register/oglav_display.h"

#include "core/moneyvalue.h"

using namespace Qt::Literals::StringLiterals;
using core::Money;
using oglav::Side;

namespace decl {

namespace {

// The data-set types of AddField: text, integer, exact number, date.
constexpr int kText = 1, kInteger = 3, kMoney = 8, kDate = 9;

// The five rates of the 2019 form, in the order of the export's amount columns.
constexpr std::array<oglav::Rate, 5> kRates = {oglav::R20, oglav::R18, oglav::R10, oglav::R00, oglav::RNE};

// 'R' picks the sales side; any other character, not only 'P', picks the purchase side.
const Side& sideOf(const Line& l, QChar side) {
    return side == u'R' ? l.e.r : l.e.p;
}

fb::Value money(Money m) {
    return core::ValueOf(m);
}

// An invalid date, such as the default QDate given to an invoice's missing correction fields,
// becomes an empty value instead of a date.
fb::Value date(const QDate& d) {
    return d.isValid() ? fb::Value(d) : fb::Value();
}

// The columns of a form out of the 2019 form's, and their values out of the 2019 form's values.
QList<CalcColumn> formColumns(const FormDescription& form, const QList<CalcColumn>& all) {
    // Keeps the order of `all` and drops each column whose name the form's HasRateColumn rejects.
    QList<CalcColumn> out;
    for (const CalcColumn& c : all)
        if (form.HasRateColumn(c.name))
            out.append(c);
    return out;
}
QList<fb::Value> formValues(const FormDescription& form, const QList<CalcColumn>& all,
                            const QList<fb::Value>& values) {
    if (form.HasEveryRate())
        return values;
    QList<fb::Value> out;
    // Pairs `all` and `values` by index, so `values` must follow the order of `all`; a missing
    // value past the end of `values` becomes a default fb::Value.
    for (qsizetype i = 0; i < all.size(); ++i)
        if (form.HasRateColumn(all[i].name))
            out.append(values.value(i));
    return out;
}

} // namespace

Line LineReader::read(const fb::DataSet& ds, int row) {
    // The name goes into e.klien as well, where the display and print rules look for the
    // counterparty.
    Line l = m_reader.read(ds, row);
    l.e.klien = l.knam;
    return l;
}

QChar LineSide(const QString& kind) {
    // Any other kind, an empty one included, counts as the purchase side.
    return kind == u"rf"_s || kind == u"ff"_s || kind == u"ra"_s || kind == u"rb"_s ? u'R' : u'P';
}

QChar SectionSide(const QString& section) {
    // "ff" is both a section and a kind of line. Any other code, an unknown one included, reads
    // the purchase side.
    return section == u"kr"_s || section == u"dr"_s || section == u"fr"_s || section == u"ff"_s ? u'R' : u'P';
}

bool BookSection(const QString& section) {
    return section == u"kp"_s || section == u"dp"_s || section == u"kr"_s || section == u"dr"_s;
}

const QList<CalcColumn>& LineColumns() {
    // The order is what LineValues appends: 11 list texts, 8 rate texts, SUM_G and the 5 journal
    // texts, 8 invoice fields, 10 amounts of the line's own side, 6 journal amounts, VAL and OP1
    // to OP3, 53 in all. A column moved here must move in LineValues too.
    static const QList<CalcColumn> c = {
        {u"DOK_F_G"_s, kText, 55},  {u"SKORR_G"_s, kText, 10},    {u"DOK_FI_G"_s, kText, 55},
        {u"DOK_I_G"_s, kText, 55},  {u"DOK_II_G"_s, kText, 55},   {u"KLIEN_G"_s, kText, 24},
        {u"METKA_G"_s, kText, 1},   {u"DAT_O_G"_s, kText, 8},     {u"DAT_G_G"_s, kText, 8},
        {u"DAT_R_G"_s, kText, 8},   {u"DAT_T_G"_s, kText, 8},     {u"STO_20_G"_s, kText, 18},
        {u"NAL_20_G"_s, kText, 18}, {u"STO_18_G"_s, kText, 18},   {u"NAL_18_G"_s, kText, 18},
        {u"STO_10_G"_s, kText, 18}, {u"NAL_10_G"_s, kText, 18},   {u"STO_00_G"_s, kText, 18},
        {u"STO_NE_G"_s, kText, 18}, {u"SUM_G"_s, kText, 18},      {u"NAL_G"_s, kText, 18},
        {u"SUMUV_G"_s, kText, 18},  {u"NALUV_G"_s, kText, 18},    {u"SUMUM_G"_s, kText, 18},
        {u"NALUM_G"_s, kText, 18},  {u"DAT_F_K"_s, kDate, 0},     {u"DOK_F_K"_s, kText, 40},
        {u"DAT_FI_K"_s, kDate, 0},  {u"DOK_FI_K"_s, kInteger, 0}, {u"DAT_K_K"_s, kDate, 0},
        {u"DOK_K_K"_s, kText, 40},  {u"DAT_KI_K"_s, kDate, 0},    {u"DOK_KI_K"_s, kInteger, 0},
        {u"SUM_K"_s, kMoney, 2},    {u"NAL_K"_s, kMoney, 2},      {u"STO_20_K"_s, kMoney, 2},
        {u"STO_18_K"_s, kMoney, 2}, {u"STO_10_K"_s, kMoney, 2},   {u"STO_00_K"_s, kMoney, 2},
        {u"NAL_20_K"_s, kMoney, 2}, {u"NAL_18_K"_s, kMoney, 2},   {u"NAL_10_K"_s, kMoney, 2},
        {u"STO_NE_K"_s, kMoney, 2}, {u"NAL_J"_s, kMoney, 2},      {u"SUM_J"_s, kMoney, 2},
        {u"NALUV_J"_s, kMoney, 2},  {u"NALUM_J"_s, kMoney, 2},    {u"SUMUV_J"_s, kMoney, 2},
        {u"SUMUM_J"_s, kMoney, 2},  {u"VAL"_s, kText, 3},         {u"OP1"_s, kText, 2},
        {u"OP2"_s, kText, 2},       {u"OP3"_s, kText, 2},
    };
    return c;
}

namespace {

using Book = oglav::pp::book::Text;
using BookK = oglav::pp::book::Amount;

// The print view's columns, each with the column of the printed book row it takes.
const QList<std::pair<CalcColumn, Book>>& printTexts() {
    namespace b = oglav::pp::book;
    // Each pair ties a print column to the column of the book row it is read from. PrintColumns
    // and PrintValues both walk this list, so an entry added here lands in the same place in both.
    static const QList<std::pair<CalcColumn, Book>> c = {
        {{u"DAT_F_G"_s, kText, 10}, b::DAT_F_G},   {{u"DAT_FI_G"_s, kText, 10}, b::DAT_FI_G},
        {{u"DAT_K_G"_s, kText, 10}, b::DAT_K_G},   {{u"DAT_KI_G"_s, kText, 10}, b::DAT_KI_G},
        {{u"DAT_O_G"_s, kText, 10}, b::DAT_O_G},   {{u"DAT_T_G"_s, kText, 10}, b::DAT_T_G},
        {{u"DOK_F_G"_s, kText, 40}, b::DOK_F_G},   {{u"DOK_K_G"_s, kText, 40}, b::DOK_K_G},
        {{u"DOK_FI_G"_s, kText, 3}, b::DOK_FI_G},  {{u"DOK_KI_G"_s, kText, 3}, b::DOK_KI_G},
        {{u"DOK_O_G"_s, kText, 20}, b::DOK_O_G},   {{u"KNAM_G"_s, kText, 180}, b::KNAM_G},
        {{u"KINN_G"_s, kText, 13}, b::KINN_G},     {{u"KKPP_G"_s, kText, 9}, b::KKPP_G},
        {{u"SUM_G"_s, kText, 28}, b::SUM_G},       {{u"NAL_G"_s, kText, 28}, b::NAL_G},
        {{u"STO_20_G"_s, kText, 28}, b::STO_20_G}, {{u"STO_18_G"_s, kText, 28}, b::STO_18_G},
        {{u"STO_10_G"_s, kText, 28}, b::STO_10_G}, {{u"STO_00_G"_s, kText, 28}, b::STO_00_G},
        {{u"NAL_20_G"_s, kText, 28}, b::NAL_20_G}, {{u"NAL_18_G"_s, kText, 28}, b::NAL_18_G},
        {{u"NAL_10_G"_s, kText, 28}, b::NAL_10_G}, {{u"STO_NE_G"_s, kText, 28}, b::STO_NE_G},
    };
    return c;
}

const QList<std::pair<CalcColumn, BookK>>& printAmounts() {
    namespace b = oglav::pp::book;
    static const QList<std::pair<CalcColumn, BookK>> c = {
        {{u"SUM_K"_s, kMoney, 2}, b::SUM_K},       {{u"NAL_K"_s, kMoney, 2}, b::NAL_K},
        {{u"STO_20_K"_s, kMoney, 2}, b::STO_20_K}, {{u"STO_18_K"_s, kMoney, 2}, b::STO_18_K},
        {{u"STO_10_K"_s, kMoney, 2}, b::STO_10_K}, {{u"STO_00_K"_s, kMoney, 2}, b::STO_00_K},
        {{u"NAL_20_K"_s, kMoney, 2}, b::NAL_20_K}, {{u"NAL_18_K"_s, kMoney, 2}, b::NAL_18_K},
        {{u"NAL_10_K"_s, kMoney, 2}, b::NAL_10_K}, {{u"STO_NE_K"_s, kMoney, 2}, b::STO_NE_K},
    };
    return c;
}

} // namespace

const QList<CalcColumn>& PrintColumns() {
    // Built once: every text column first, then every amount, the order in which PrintValues
    // appends.
    static const QList<CalcColumn> c = [] {
        QList<CalcColumn> out;
        for (const auto& [column, from] : printTexts())
            out.append(column);
        for (const auto& [column, from] : printAmounts())
            out.append(column);
        return out;
    }();
    return c;
}

QList<CalcColumn> LineColumns(const FormDescription& form) {
    return formColumns(form, LineColumns());
}

QList<CalcColumn> PrintColumns(const FormDescription& form) {
    return formColumns(form, PrintColumns());
}

QList<fb::Value> LineValues(const FormDescription& form, const Line& l, const QString& section) {
    // The values are made for every column of the 2019 form and only then filtered, so
    // LineValues(l, section) must give exactly one value per LineColumns() entry.
    return formValues(form, LineColumns(), LineValues(l, section));
}

QList<fb::Value> PrintValues(const FormDescription& form, const Line& l, const oglav::pp::Organization& org) {
    // The printed row follows the form's own book edition.
    return formValues(form, PrintColumns(), PrintValues(form.edition, l, org));
}

QList<fb::Value> LineValues(const Line& l, const QString& section) {
    using namespace oglav;
    const Entry& e = l.e;
    const bool book = BookSection(section);
    const QChar shown = SectionSide(section);
    // The texts the register's lists show of an entry: the book's amounts on the section's side in sections 8
    // to 9.1; the journal's amounts are the line's own (below).
    const Display d = OglavDisplay(e, book ? (shown == u'R' ? Mode::kr : Mode::kp) : Mode::None);
    QList<fb::Value> v;
    v.reserve(LineColumns().size());
    for (DisplayColumn c : {DOK_F_G, SKORR_G, DOK_FI_G, DOK_I_G, DOK_II_G, KLIEN_G, METKA_G, DAT_O_G, DAT_G_G,
                            DAT_R_G, DAT_T_G})
        v.append(d[c]);
    // In the journals the rate texts are empty strings, kept so that the values stay aligned with
    // the columns.
    for (DisplayColumn c : {STO_20_G, NAL_20_G, STO_18_G, NAL_18_G, STO_10_G, NAL_10_G, STO_00_G, STO_NE_G})
        v.append(book ? d[c] : QString());

    // The journal's totals of an invoice, or the increase (own side) and decrease (other side) of a
    // correction.
    Money nalJ, sumJ, nalUv, nalUm, sumUv, sumUm;
    // A journal invoice (SKORR not "k") takes its totals from the own side. A correction takes the
    // increase from the own side and the decrease from the other side, each pair only when its sum
    // or its tax is nonzero. Example: a sales correction with own sum 1200 and tax 200 and a zero
    // purchase side sets SUMUV 1200 and NALUV 200, and leaves SUMUM and NALUM as declared.
    if (!book) {
        const Side& own = sideOf(l, shown);
        const Side& other = sideOf(l, shown == u'R' ? u'P' : u'R');
        if (e.skorr.trimmed() != u"k"_s) {
            sumJ = own.sum;
            nalJ = own.nal_total;
        } else {
            if (!own.sum.isZero() || !own.nal_total.isZero()) {
                sumUv = own.sum;
                nalUv = own.nal_total;
            }
            if (!other.sum.isZero() || !other.nal_total.isZero()) {
                sumUm = other.sum;
                nalUm = other.nal_total;
            }
        }
    }
    // SUM_G is the display's text in the books and the journal's total as text in the journals;
    // the five journal texts after it stay empty in the books.
    v.append(book ? d[SUM_G] : AmountText(sumJ));
    for (Money m : {nalJ, sumUv, nalUv, sumUm, nalUm})
        v.append(book ? QString() : AmountText(m));

    // The invoice for the export: a correction names the invoice it corrects first, then itself.
    const bool correction = e.skorr.trimmed() == u"k"_s;
    v.append(date(correction ? e.datI : e.datF));
    v.append(correction ? e.dokI : e.dokF);
    v.append(date(correction ? e.datII : e.datFI));
    v.append(qint64(correction ? e.dokII : e.dokFI));
    v.append(date(correction ? e.datF : QDate()));
    v.append(correction ? e.dokF : QString());
    v.append(date(correction ? e.datFI : QDate()));
    v.append(qint64(correction ? e.dokFI : 0));

    // The line's own amounts as the export writes them: an annulment counts negatively.
    const Side& s = sideOf(l, LineSide(e.oper));
    const int sign = LineSign(e.oper);
    // Example: an annulment (sign below zero) with a sum of 1180 writes -1180.
    const auto k = [sign](Money m) { return money(sign < 0 ? -m : m); };
    v.append(k(s.sum));
    v.append(k(s.nal_total));
    for (Rate r : {R20, R18, R10, R00})
        v.append(k(s.sto[size_t(r)]));
    for (Rate r : {R20, R18, R10})
        v.append(k(s.nal[size_t(r)]));
    v.append(k(s.sto[size_t(RNE)]));
    // The journal amounts go out unsigned.
    for (Money m : {nalJ, sumJ, nalUv, nalUm, sumUv, sumUm})
        v.append(money(m));

    // Currency code of every line.
    v.append(u"643"_s);
    const QStringList op = SplitOpera(l.opera);
    // The first three parts of the operation codes, each cut to two characters; a missing part
    // gives an empty text.
    for (int i = 0; i < 3; ++i)
        v.append(op.value(i).left(2));
    return v;
}

QList<fb::Value> PrintValues(const Line& l, const oglav::pp::Organization& org) {
    // Without a form, the line prints by the 2021 book edition.
    return PrintValues(oglav::pp::BookEdition::Y2021, l, org);
}

QList<fb::Value> PrintValues(oglav::pp::BookEdition edition, const Line& l,
                             const oglav::pp::Organization& org) {
    using namespace oglav;
    // A line prints as the book of its side prints the entry (the rates of the form's books): section 12 from
    // the sales side, where its lines hold their amounts.
    const pp::book::Row r =
        pp::book::MakeRow(edition, l, LineSide(l.e.oper) == u'R' ? Mode::kr : Mode::kp, org);
    QList<fb::Value> v;
    v.reserve(PrintColumns().size());
    for (const auto& [column, from] : printTexts())
        v.append(r[from]);
    for (const auto& [column, from] : printAmounts())
        v.append(money(r[from]));
    return v;
}

// The side comes from the section, not from the line's kind as in LineValues. For each of the five
// rates the cost, the tax and their sum go into that rate's totals, and cost and tax also go into
// the grand totals. totalSum takes the side's own sum, not the sum of the rates. Example: an
// annulment at 20 % with cost 1000 and tax 200 subtracts 1000, 200 and 1200.
void AddToTotals(oglav::Totals& t, const Line& l, const QString& section) {
    const Side& s = sideOf(l, SectionSide(section));
    const int sign = LineSign(l.e.oper);
    const auto add = [sign](Money& to, Money m) { to += sign < 0 ? -m : m; };
    for (oglav::Rate r : kRates) {
        const auto i = size_t(r);
        add(t.sto[i], s.sto[i]);
        add(t.nal[i], s.nal[i]);
        add(t.sum[i], s.sto[i] + s.nal[i]);
        add(t.totalSto, s.sto[i]);
        add(t.totalNal, s.nal[i]);
    }
    add(t.totalSum, s.sum);
}

} // namespace decl
