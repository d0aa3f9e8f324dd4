/*
 * Turns a register Entry into a Display, a row of text cells indexed by DisplayColumn, for the
 * register grid and for additional sheets. infos holds each column's name and width in enum order,
 * and StoColumn and NalColumn rely on that order to step through the STO/NAL pairs. OglavDisplay
 * fills the dates, marks, counterparty and documents, then the amounts the Mode selects: issued or
 * received journal, a book side, or a sheet side. DopliDisplay fills the narrower sheet subset.
 * The journal, book and sheet helpers differ in which zero amounts they show.
 */
#include "oglav_display.h"

#include "core/nkfuncs.h"

using namespace Qt::Literals::StringLiterals;

namespace oglav {

const QString kDash = u"-    "_s;

namespace {

struct ColumnInfo {
    QString name;
    int width;
};

const std::array<ColumnInfo, DisplayCount>& infos() {
    // The entries must stay in DisplayColumn order: lookups index this array by the enum value,
    // and each STO_xx_G is directly followed by its NAL_xx_G.
    static const std::array<ColumnInfo, DisplayCount> c = {{
        {u"DOPLI"_s, 14},    {u"N_PER"_s, 26},    {u"SKORR_G"_s, 10},  {u"DOK_F_G"_s, 55},
        {u"DOK_FI_G"_s, 55}, {u"DOK_I_G"_s, 55},  {u"DOK_II_G"_s, 55}, {u"KLIEN_G"_s, 24},
        {u"METKA_G"_s, 1},   {u"DAT_O_G"_s, 8},   {u"DAT_T_G"_s, 8},   {u"DAT_G_G"_s, 8},
        {u"DAT_R_G"_s, 8},   {u"STO_22_G"_s, 18}, {u"NAL_22_G"_s, 18}, {u"STO_20_G"_s, 18},
        {u"NAL_20_G"_s, 18}, {u"STO_18_G"_s, 18}, {u"NAL_18_G"_s, 18}, {u"STO_10_G"_s, 18},
        {u"NAL_10_G"_s, 18}, {u"STO_05_G"_s, 18}, {u"NAL_05_G"_s, 18}, {u"STO_07_G"_s, 18},
        {u"NAL_07_G"_s, 18}, {u"STO_00_G"_s, 18}, {u"STO_NE_G"_s, 18}, {u"NAL_G"_s, 18},
        {u"SUM_G"_s, 18},    {u"NALUV_G"_s, 18},  {u"NALUM_G"_s, 18},  {u"SUMUV_G"_s, 18},
        {u"SUMUM_G"_s, 18},  {u"DOK_P_G"_s, 150}, {u"DOK_S_G"_s, 26},  {u"DOK_N_G"_s, 26},
    }};
    return c;
}

const QString kWithoutTax = u"без НДС "_s;

bool hasRevision(const Entry& e) {
    // An entry has a revision when it has either a revision number or a revision date.
    return e.dokFI != 0 || e.datFI.isValid();
}

void revisionMark(const Entry& e, Display& d) {
    if (!hasRevision(e))
        return;
    d[SKORR_G] = u"и"_s;
    d[DOK_FI_G] = DocText(e.datFI, e.dokFI, 3);
}

// The corrected invoice's revision letter (or two blanks), К, then the entry's own revision letter.
void correctionMarks(const Entry& e, Display& d) {
    // Example: when both the corrected invoice and the entry itself have a revision, the mark is
    // "иКи"; when neither does, it is "  К".
    QString mark = u"  "_s;
    if (e.dokII != 0 || e.datII.isValid()) {
        mark = u"и"_s;
        d[DOK_II_G] = DocText(e.datII, e.dokII, 3);
    }
    mark += u'К';
    d[DOK_I_G] = DocText(e.datI, e.dokI, 12);
    if (hasRevision(e)) {
        mark += u'и';
        d[DOK_FI_G] = DocText(e.datFI, e.dokFI, 3);
    }
    d[SKORR_G] = mark;
}

// Revision and correction marks; `byCode` lets the codes Rf and Rk decide before SKORR.
void marks(const Entry& e, Display& d, bool byCode) {
    const QString skorr = e.skorr.trimmed();
    // With byCode, the code Rf shows only a revision and Rk only a correction, whatever SKORR
    // holds. A non-empty SKORR other than "k" leaves the marks blank.
    if (byCode && e.oper == u"Rf")
        revisionMark(e, d);
    else if ((byCode && e.oper == u"Rk") || skorr == u"k")
        correctionMarks(e, d);
    else if (skorr.isEmpty())
        revisionMark(e, d);
}

QString metkaText(const Entry& e) {
    if (e.metka == u"a")
        return u"а"_s; // the Cyrillic letter
    if (e.metka == u"ч")
        return u"ч"_s;
    return {};
}

// Totals of a journal entry: with tax or, for a seller without tax who is not a tax agent, "без НДС ".
void totals(const Side& s, Display& d, DisplayColumn sum, DisplayColumn nal, bool withoutTax) {
    d[sum] = AmountText(s.sum);
    // withoutTax replaces only the tax cell; the sum is always shown.
    d[nal] = withoutTax ? kWithoutTax : AmountText(s.nal_total);
}

// Increase and decrease of a correction, each only when it has a sum or a tax.
void changes(const Side& increase, const Side& decrease, Display& d, bool withoutTax) {
    // A side whose sum and tax are both zero leaves its two cells empty.
    if (!increase.sum.isZero() || !increase.nal_total.isZero())
        totals(increase, d, SUMUV_G, NALUV_G, withoutTax);
    if (!decrease.sum.isZero() || !decrease.nal_total.isZero())
        totals(decrease, d, SUMUM_G, NALUM_G, withoutTax);
}

// The rate columns of a book: a rate with a value or a tax shows both, an advance shows dashes for the
// others; the sum always.
void bookAmounts(const Entry& e, const Side& s, Display& d) {
    const bool advance = e.isAdvance();
    // R00 and RNE have only a value cell: the IsTaxed test keeps them from writing a tax column.
    for (int i = 0; i < RateCount; ++i) {
        const Rate rate = Rate(i);
        const bool shown = !s.sto[size_t(i)].isZero() || !s.nal[size_t(i)].isZero();
        if (shown) {
            d[StoColumn(rate)] = AmountText(s.sto[size_t(i)]);
            if (IsTaxed(rate))
                d[NalColumn(rate)] = AmountText(s.nal[size_t(i)]);
        } else if (advance) {
            d[StoColumn(rate)] = kDash;
            if (IsTaxed(rate))
                d[NalColumn(rate)] = kDash;
        }
    }
    d[SUM_G] = AmountText(s.sum);
}

// Unlike bookAmounts, this writes every rate, zeros included.
void sheetAmounts(const Side& s, Display& d) {
    for (int i = 0; i < RateCount; ++i) {
        d[StoColumn(Rate(i))] = AmountText(s.sto[size_t(i)]);
        if (IsTaxed(Rate(i)))
            d[NalColumn(Rate(i))] = AmountText(s.nal[size_t(i)]);
    }
    d[SUM_G] = AmountText(s.sum);
}

void journalIssued(const Entry& e, Display& d) {
    // The "без НДС" text applies only to the upper-case codes; lower-case rf always shows its tax.
    // Rk and a correction rf show the sales side as the increase and the purchase side as the
    // decrease, and rf with any other SKORR shows no amounts.
    const bool withoutTax = e.nagen != u"n" && e.lNds == u"*";
    const QString skorr = e.skorr.trimmed();
    if (e.oper == u"Rf")
        totals(e.r, d, SUM_G, NAL_G, withoutTax);
    else if (e.oper == u"Rk")
        changes(e.r, e.p, d, withoutTax);
    else if (e.oper == u"rf" && skorr.isEmpty())
        totals(e.r, d, SUM_G, NAL_G, false);
    else if (e.oper == u"rf" && skorr == u"k")
        changes(e.r, e.p, d, false);
}

void journalReceived(const Entry& e, Display& d) {
    const QString skorr = e.skorr.trimmed();
    // For received invoices the roles swap: p is the increase and r the decrease.
    if (skorr.isEmpty())
        totals(e.p, d, SUM_G, NAL_G, false);
    else if (skorr == u"k")
        changes(e.p, e.r, d, false);
}

} // namespace

QString DisplayName(DisplayColumn c) {
    return infos()[size_t(c)].name;
}

int DisplayWidth(DisplayColumn c) {
    return infos()[size_t(c)].width;
}

const std::vector<DisplayColumn>& OglavDisplayColumns() {
    static const std::vector<DisplayColumn> c = [] {
        std::vector<DisplayColumn> all;
        for (int i = 0; i < DisplayCount; ++i)
            all.push_back(DisplayColumn(i));
        return all;
    }();
    return c;
}

const std::vector<DisplayColumn>& DopliDisplayColumns() {
    static const std::vector<DisplayColumn> c = {SKORR_G,  DOK_F_G,  DOK_FI_G, DOK_I_G,  DOK_II_G, METKA_G,
                                                 DAT_O_G,  DAT_T_G,  DAT_R_G,  STO_22_G, NAL_22_G, STO_20_G,
                                                 NAL_20_G, STO_18_G, NAL_18_G, STO_10_G, NAL_10_G, STO_05_G,
                                                 NAL_05_G, STO_07_G, NAL_07_G, STO_00_G, STO_NE_G, SUM_G};
    return c;
}

DisplayColumn StoColumn(Rate rate) {
    // Taxed rates step two columns per enum value from STO_22_G and land on their STO cell; R00
    // and RNE are mapped by name.
    return IsTaxed(rate) ? DisplayColumn(STO_22_G + 2 * int(rate)) : (rate == R00 ? STO_00_G : STO_NE_G);
}

DisplayColumn NalColumn(Rate rate) {
    // Lands one column after StoColumn for the same taxed rate; it is meaningful only for taxed
    // rates.
    return DisplayColumn(NAL_22_G + 2 * int(rate));
}

QString Display::value(QStringView name) const {
    // A linear search by name; an unknown name gives an empty string.
    for (int i = 0; i < DisplayCount; ++i)
        if (infos()[size_t(i)].name == name)
            return text[size_t(i)];
    return {};
}

QString DateText(const QDate& d) {
    return core::DateToText(d, u"dd.mm.yy", true);
}

QString DocText(const QDate& d, const QString& number, int width) {
    return core::DateAndNumberText(QVariant(d), QVariant(number), width, u"dd.mm.yy");
}

QString DocText(const QDate& d, int number, int width) {
    return core::DateAndNumberText(QVariant(d), QVariant(number), width, u"dd.mm.yy");
}

QString AmountText(core::Money m) {
    return core::MoneyText(m, 2, u" ");
}

Display OglavDisplay(const Entry& e, Mode mode) {
    Display d;
    d[DOPLI] = DocText(e.datF, e.dokF, 3);
    // The period of a sheet header: its year (or six blanks) and the period's name right-aligned to 8.
    const QString year = e.bill.number.trimmed().isEmpty() ? u"      "_s : e.bill.number;
    // Example: a blank bill number gives six blanks, so the cell reads "      ," followed by the
    // waybill number padded on the left to eight characters.
    d[N_PER] = year + u',' + e.waybill.number.rightJustified(8, u' ');
    d[DOK_F_G] = DocText(e.datF, e.dokF, 12);
    marks(e, d, true);
    // A tax agent's counterparty is put in brackets; any other is indented by one blank so the
    // names line up.
    d[KLIEN_G] = e.nagen == u"n" ? QString(u'[' + e.klien + u']') : QString(u' ' + e.klien);
    d[METKA_G] = metkaText(e);
    d[DAT_O_G] = DateText(e.datO);
    d[DAT_G_G] = DateText(e.datG);
    d[DAT_R_G] = DateText(e.datR);
    // An advance has no shipment date, so its cell shows "- ".
    d[DAT_T_G] = e.isAdvance() ? u"- "_s : DateText(e.datT);
    switch (mode) {
    case Mode::fr:
        journalIssued(e, d);
        break;
    case Mode::fp:
        journalReceived(e, d);
        break;
    case Mode::kr:
    case Mode::kp:
        bookAmounts(e, mode == Mode::kr ? e.r : e.p, d);
        break;
    case Mode::dr:
    case Mode::dp:
        sheetAmounts(mode == Mode::dr ? e.r : e.p, d);
        break;
    case Mode::None:
        break;
    }
    QString pay;
    // Payment documents without data are skipped; each present one is written with a width of 2.
    for (size_t i = 0; i < e.pay.size(); ++i) {
        if (!e.pay[i].isPresent())
            continue;
        if (i > 0)
            pay += u"; "_s;
        pay += DocText(e.pay[i].date, e.pay[i].number, 2);
    }
    d[DOK_P_G] = pay;
    if (e.bill.isPresent())
        d[DOK_S_G] = DocText(e.bill.date, e.bill.number, 12);
    if (e.waybill.isPresent())
        d[DOK_N_G] = DocText(e.waybill.date, e.waybill.number, 12);
    return d;
}

Display DopliDisplay(const Entry& e, Mode mode) {
    Display d;
    d[DOK_F_G] = DocText(e.datF, e.dokF, 12);
    marks(e, d, false);
    d[METKA_G] = metkaText(e);
    // For an advance, Dopli shows dashes in both dates rather than "- ". It also shows no
    // counterparty, period or documents.
    d[DAT_O_G] = e.isAdvance() ? kDash : DateText(e.datO);
    d[DAT_T_G] = e.isAdvance() ? kDash : DateText(e.datT);
    d[DAT_R_G] = DateText(e.datR);
    // Sheet amounts here go through bookAmounts, so zero rates stay blank, or show dashes for an
    // advance; any other mode leaves the amounts empty.
    if (mode == Mode::dr || mode == Mode::dp)
        bookAmounts(e, mode == Mode::dr ? e.r : e.p, d);
    return d;
}

} // namespace oglav
