/*
 * Builds the printed rows of the books and the journal from one register entry.
 * PrintEntryReader::read pulls an Entry and the extra print columns out of a data set, and
 * book::MakeRow and journal::MakeRow turn that PrintEntry into a fixed array of column texts
 * indexed by the Text enums; the book row also keeps the signed amounts behind them. A BookEdition
 * is narrowed to a Family, which chooses which invoice and revision columns are filled, and
 * PrintedRate moves each register rate into a rate column the edition has. Name, Width and
 * TextColumns read tables kept in the same order as the enums, so those tables must change
 * together with them.
 */
#include "oglav_pp_rows.h"

#include "oglav_display.h"

#include "core/nkfuncs.h"
#include "fb/dataset.h"

using namespace Qt::Literals::StringLiterals;

namespace oglav::pp {

namespace {

// Appended to the 2009 book's date of payment, or to every non-zero amount text in the later
// families, when an entry's METKA is "ч".
const QString kPartial = u" част.оплата"_s;
// Printed in a journal tax column in place of the tax amount.
const QString kWithoutTax = u"без НДС "_s;

// An entry can satisfy both this and isInvoice, for example oper "Rf" with SKORR "k"; callers test
// this one first, so the correction layout wins.
bool isCorrection(const Entry& e) {
    return e.oper == u"Rk" || e.skorr.trimmed() == u"k";
}

// Also true for any oper with a blank SKORR; entries that match neither test get no invoice
// columns at all.
bool isInvoice(const Entry& e) {
    return e.oper == u"Rf" || e.skorr.trimmed().isEmpty();
}

// Either half is enough: number 0 with a valid date counts as a revision, and then prints the date
// with a blank number.
bool revisionExists(const QDate& date, int number) {
    return number != 0 || date.isValid();
}

// MakeRow negates every amount of these entries before turning them into text.
bool isAnnulment(const Entry& e) {
    return e.oper == u"ra" || e.oper == u"pa";
}

// A tax agent's entry prints the organization in the counterparty's columns.
bool taxAgentEntry(const Entry& e, bool withBookCodes) {
    // Only entries with NAGEN "n" can be tax agent entries.
    if (e.nagen != u"n")
        return false;
    // The book list adds ra and rb. The journal passes true only for its 2014 family, so the 2011
    // journal treats ra and rb entries as ordinary ones.
    static const QStringList journalCodes = {u"Rf"_s, u"Rk"_s, u"rf"_s};
    static const QStringList allCodes = {u"Rf"_s, u"Rk"_s, u"rf"_s, u"ra"_s, u"rb"_s};
    return (withBookCodes ? allCodes : journalCodes).contains(e.oper);
}

// The organization in the counterparty's columns; the INN takes "/" whenever a KPP follows it, so that
// "ИНН/КПП" prints whole whichever party's numbers stand there.
template <class Row, class T>
void counterparty(Row& r, T knam, T kinn, T kkpp, const QString& name, const QString& inn, const QString& kpp,
                  bool slash) {
    // T is book::Text or journal::Text, so one template fills both kinds of Row.
    r.text[size_t(knam)] = name;
    r.text[size_t(kinn)] = inn;
    r.text[size_t(kkpp)] = kpp;
    // With INN "7701234567" and KPP "770101001" the INN column reads "7701234567/"; a blank KPP
    // adds no slash.
    if (slash && !kpp.trimmed().isEmpty())
        r.text[size_t(kinn)] += u'/';
}

// Modes kr, dr and fr take the r side of the entry; every other mode takes the p side.
const Side& sideOf(const Entry& e, Mode mode) {
    return (mode == Mode::kr || mode == Mode::dr || mode == Mode::fr) ? e.r : e.p;
}

} // namespace

// Uses the wider code list, so ra and rb entries with NAGEN "n" also print the organization.
bool PrintsOrganization(const Entry& e) {
    return taxAgentEntry(e, true);
}

// Only LIC "ul" adds the KPP; any other LIC, including a blank one, gives the INN alone.
QString Organization::innKpp() const {
    return lic == u"ul" ? inn + u" / "_s + kpp : inn;
}

PrintEntry PrintEntryReader::read(const fb::DataSet& ds, int row) {
    // Element i is the column name of Field i, so this list must follow the Field enum.
    static const std::array<QString, Count> names = {
        u"DOK_O"_s, u"OPERA"_s, u"VIDAN"_s, u"LAND"_s, u"GTD"_s,   u"LCOD"_s,  u"DOK_AV"_s, u"KLIC"_s,
        u"KINN"_s,  u"KKPP"_s,  u"KNAM"_s,  u"KADR"_s, u"SOTPR"_s, u"GOTPR"_s, u"GPOLU"_s};
    // Indexes are looked up again only when the data set object or its field count changes;
    // otherwise the cached m_index is reused for every row.
    if (m_bound != &ds || m_fieldCount != ds.fieldCount()) {
        for (size_t i = 0; i < names.size(); ++i)
            m_index[i] = ds.fieldIndex(names[i]);
        m_bound = &ds;
        m_fieldCount = ds.fieldCount();
    }
    PrintEntry p;
    p.e = m_entry.read(ds, row);
    auto text = [&](Field f) { return m_index[f] < 0 ? QString() : ds.text(row, m_index[f]); };
    p.dokO = text(DOK_O);
    p.opera = text(OPERA);
    p.vidan = text(VIDAN);
    p.land = text(LAND);
    p.gtd = text(GTD);
    p.lcod = text(LCOD);
    p.dokAv = text(DOK_AV);
    p.klic = text(KLIC);
    p.kinn = text(KINN);
    p.kkpp = text(KKPP);
    p.knam = text(KNAM);
    p.kadr = text(KADR);
    p.sotpr = text(SOTPR);
    p.gotpr = text(GOTPR);
    p.gpolu = text(GPOLU);
    return p;
}

// Traced: R05 in Y2021 gives R20, in Y2017 R18 and in Y2026 R22; R20 in Y2014 gives R18 but stays
// R20 in Y2009; R18 in Y2026 gives R20. The `>=` test relies on the editions being declared in
// date order.
Rate PrintedRate(BookEdition edition, Rate rate) {
    switch (rate) {
    case R22:
    case R05:
    case R07:
        if (edition == BookEdition::Y2026)
            return R22;
        // Y2009, Y2011, Y2014 and Y2017 all fall to R18 here.
        return edition == BookEdition::Y2021 ? R20 : R18;
    case R20:
        return (edition == BookEdition::Y2009 || edition >= BookEdition::Y2021) ? R20 : R18;
    case R18:
        return edition == BookEdition::Y2026 ? R20 : R18;
    // R10, R00, RNE and any other rate keep their own column.
    default:
        return rate;
    }
}

QString PrintDate(const QDate& d) {
    return core::DateToText(d, u"dd.mm.yy", false);
}

// Zero prints as one blank, not "0", so an absent revision leaves its column empty.
QString RevisionNumber(int number) {
    return number == 0 ? u" "_s : QString::number(number);
}

namespace book {

namespace {

struct Info {
    QString name;
    int width;
};

const std::array<Info, TextCount>& textInfos() {
    // Entry i describes book::Text i; Name and Width index this table directly, so it must follow
    // the enum.
    static const std::array<Info, TextCount> c = {{
        {u"DAT_F_G"_s, 10},   {u"DOK_F_G"_s, 40},  {u"DAT_FI_G"_s, 10},   {u"DOK_FI_G"_s, 3},
        {u"DAT_K_G"_s, 10},   {u"DOK_K_G"_s, 40},  {u"DAT_KI_G"_s, 10},   {u"DOK_KI_G"_s, 3},
        {u"DAT_O_G"_s, 26},   {u"DOK_O_G"_s, 20},  {u"DAT_T_G"_s, 26},    {u"KNAM_G"_s, 180},
        {u"KINN_G"_s, 13},    {u"KKPP_G"_s, 9},    {u"LCOD_GTD_G"_s, 50}, {u"LAND_GTD_G"_s, 102},
        {u"DOK_AV_G"_s, 400}, {u"SUM_G"_s, 28},    {u"NAL_G"_s, 28},      {u"STO_22_G"_s, 28},
        {u"STO_20_G"_s, 28},  {u"STO_18_G"_s, 28}, {u"STO_10_G"_s, 28},   {u"STO_00_G"_s, 28},
        {u"NAL_22_G"_s, 28},  {u"NAL_20_G"_s, 28}, {u"NAL_18_G"_s, 28},   {u"NAL_10_G"_s, 28},
        {u"STO_NE_G"_s, 28},
    }};
    return c;
}

// The text column of each amount.
constexpr std::array<Text, AmountCount> kTextOf = {SUM_G,    NAL_G,    STO_22_G, STO_20_G,
                                                   STO_18_G, STO_10_G, STO_00_G, NAL_22_G,
                                                   NAL_20_G, NAL_18_G, NAL_10_G, STO_NE_G};

// After PrintedRate only the listed rates and RNE reach this; anything unlisted goes to the exempt
// value column.
Amount stoAmount(Rate r) {
    switch (r) {
    case R22:
        return STO_22_K;
    case R20:
        return STO_20_K;
    case R18:
        return STO_18_K;
    case R10:
        return STO_10_K;
    case R00:
        return STO_00_K;
    default:
        return STO_NE_K;
    }
}

// Every rate other than 22, 20 and 18 % falls to the 10 % tax column; MakeRow calls this only for
// rates that IsTaxed accepts.
Amount nalAmount(Rate r) {
    switch (r) {
    case R22:
        return NAL_22_K;
    case R20:
        return NAL_20_K;
    case R18:
        return NAL_18_K;
    default:
        return NAL_10_K;
    }
}

// Fills the invoice and correction number and date columns. A correction puts its original invoice
// (datI/dokI) and that invoice's revision in the F columns, and its own document (datF/dokF) and
// revision in the K columns.
void invoiceColumns(Row& r, Family f, const Entry& e) {
    auto& t = r.text;
    // The 2009 form has a single combined invoice column built by DocText.
    if (f == Family::Y2009) {
        t[DOK_F_G] = DocText(e.datF, e.dokF, 12);
        return;
    }
    // The 2014 family fills revision columns even when there is no revision, leaving a blank date
    // and a blank number; the 2011 family fills them only when revisionExists.
    const bool always = f == Family::Y2014;
    auto pair = [&](Text dat, Text dok, const QDate& d, const QString& n) {
        t[dat] = PrintDate(d);
        t[dok] = n;
    };
    auto revision = [&](Text dat, Text dok, const QDate& d, int n) {
        if (always || revisionExists(d, n)) {
            t[dat] = PrintDate(d);
            t[dok] = RevisionNumber(n);
        }
    };
    if (isCorrection(e)) {
        pair(DAT_F_G, DOK_F_G, e.datI, e.dokI);
        revision(DAT_FI_G, DOK_FI_G, e.datII, e.dokII);
        pair(DAT_K_G, DOK_K_G, e.datF, e.dokF);
        revision(DAT_KI_G, DOK_KI_G, e.datFI, e.dokFI);
    } else if (isInvoice(e)) {
        pair(DAT_F_G, DOK_F_G, e.datF, e.dokF);
        revision(DAT_FI_G, DOK_FI_G, e.datFI, e.dokFI);
    }
}

} // namespace

// Y2014, Y2017, Y2021 and Y2026 all share the 2014 family's columns.
Family FamilyOf(BookEdition edition) {
    switch (edition) {
    case BookEdition::Y2009:
        return Family::Y2009;
    case BookEdition::Y2011:
        return Family::Y2011;
    default:
        return Family::Y2014;
    }
}

QString Name(Text c) {
    return textInfos()[size_t(c)].name;
}

int Width(Text c) {
    return textInfos()[size_t(c)].width;
}

QString Name(Amount c) {
    // Swaps the final letter of the text column's name, so "SUM_G" becomes "SUM_K"; this relies on
    // kTextOf following the Amount enum.
    return Name(kTextOf[size_t(c)]).chopped(1) + u'K';
}

const std::vector<Text>& TextColumns(Family f) {
    // These orders follow each family's data module, not the enum; the 2014 list places the 22 %
    // columns after STO_NE_G.
    static const std::vector<Text> y2014 = {
        DAT_F_G,  DOK_F_G,  DAT_FI_G, DOK_FI_G, DAT_K_G,  DOK_K_G,  DAT_KI_G, DOK_KI_G, DAT_O_G,
        DOK_O_G,  DAT_T_G,  KNAM_G,   KINN_G,   KKPP_G,   SUM_G,    NAL_G,    STO_20_G, STO_18_G,
        STO_10_G, STO_00_G, NAL_20_G, NAL_18_G, NAL_10_G, STO_NE_G, STO_22_G, NAL_22_G, DOK_AV_G};
    static const std::vector<Text> y2011 = {DAT_F_G,  DOK_F_G,  DAT_FI_G, DOK_FI_G, DAT_K_G,   DOK_K_G,
                                            DAT_KI_G, DOK_KI_G, DAT_O_G,  DAT_T_G,  KNAM_G,    KINN_G,
                                            KKPP_G,   SUM_G,    STO_20_G, STO_18_G, STO_10_G,  STO_00_G,
                                            NAL_20_G, NAL_18_G, NAL_10_G, STO_NE_G, LCOD_GTD_G};
    static const std::vector<Text> y2009 = {DOK_F_G,  DAT_O_G,  DAT_T_G,  LAND_GTD_G, STO_20_G, STO_18_G,
                                            STO_10_G, STO_00_G, NAL_20_G, NAL_18_G,   NAL_10_G, STO_NE_G,
                                            SUM_G,    KINN_G,   KKPP_G,   KNAM_G};
    return f == Family::Y2014 ? y2014 : f == Family::Y2011 ? y2011 : y2009;
}

const std::vector<Amount>& AmountColumns(Family f) {
    static const std::vector<Amount> y2014 = {SUM_K,    NAL_K,    STO_20_K, STO_18_K, STO_10_K, STO_00_K,
                                              NAL_20_K, NAL_18_K, NAL_10_K, STO_NE_K, STO_22_K, NAL_22_K};
    static const std::vector<Amount> older = {SUM_K,    STO_20_K, STO_18_K, STO_10_K, STO_00_K,
                                              NAL_20_K, NAL_18_K, NAL_10_K, STO_NE_K};
    return f == Family::Y2014 ? y2014 : older;
}

// Builds one book row: invoice columns first, then the counterparty, then the family's own date
// columns, then the amounts and their texts.
Row MakeRow(BookEdition edition, const PrintEntry& p, Mode mode, const Organization& org) {
    const Family f = FamilyOf(edition);
    const Entry& e = p.e;
    Row r;
    auto& t = r.text;
    invoiceColumns(r, f, e);
    const bool agent = PrintsOrganization(e);
    // A tax agent entry prints the organization's own name, INN and KPP; the INN slash is added
    // only in the 2014 family.
    counterparty(r, KNAM_G, KINN_G, KKPP_G, agent ? org.name : p.knam, agent ? org.inn : p.kinn,
                 agent ? org.kpp : p.kkpp, f == Family::Y2014);

    const bool partial = e.metka == u"ч";
    switch (f) {
    case Family::Y2014:
        t[DAT_O_G] = PrintDate(e.datO);
        t[DOK_O_G] = p.dokO;
        t[DAT_T_G] = PrintDate(e.datT);
        t[DOK_AV_G] = p.dokAv;
        break;
    case Family::Y2011:
        t[DAT_O_G] = PrintDate(e.datO);
        t[DAT_T_G] = PrintDate(e.datT);
        // The column is filled only when country or customs declaration is present. A country with
        // a blank code prints "-" as the code, so land "X", lcod "", gtd "G" gives "-,G".
        if (!p.land.trimmed().isEmpty() || !p.gtd.trimmed().isEmpty()) {
            const QString code = !p.land.trimmed().isEmpty() && p.lcod.trimmed().isEmpty() ? u"-"_s : p.lcod;
            t[LCOD_GTD_G] = code + u',' + p.gtd;
        }
        break;
    case Family::Y2009:
        // The 2009 form marks partial payment on the date, which is why the suffix loop below
        // skips that family.
        t[DAT_O_G] = PrintDate(e.datO) + (partial ? kPartial : QString());
        // Advance entries print "-" for the shipment date and the country and declaration column.
        t[DAT_T_G] = e.isAdvance() ? u"-"_s : PrintDate(e.datT);
        t[LAND_GTD_G] = e.isAdvance() ? u"-"_s : p.land + u' ' + p.gtd;
        break;
    }

    const Side& s = sideOf(e, mode);
    // SUM_K and NAL_K copy the side's totals. The rate columns start from zero and are added to,
    // because several register rates can share one printed column: in Y2021, 5 % and 20 % values
    // both add into STO_20_K.
    r.k[SUM_K] = s.sum;
    r.k[NAL_K] = s.nal_total;
    for (int i = 0; i < RateCount; ++i) {
        const Rate printed = PrintedRate(edition, Rate(i));
        r.k[stoAmount(printed)] += s.sto[size_t(i)];
        // Rates that IsTaxed rejects add their value but no tax.
        if (IsTaxed(Rate(i)))
            r.k[nalAmount(printed)] += s.nal[size_t(i)];
    }
    // Negation happens before formatting, so the texts show the negated amounts too.
    if (isAnnulment(e))
        for (core::Money& m : r.k)
            m = -m;
    // A text is made for every amount, even one the family does not declare; the partial suffix
    // goes only on non-zero amounts so that blank columns stay blank.
    for (int a = 0; a < AmountCount; ++a) {
        const core::Money m = r.k[size_t(a)];
        t[kTextOf[size_t(a)]] = AmountText(m);
        if (f != Family::Y2009 && partial && !m.isZero())
            t[kTextOf[size_t(a)]] += kPartial;
    }
    return r;
}

} // namespace book

namespace journal {

namespace {

const std::array<std::pair<QString, int>, TextCount>& infos() {
    // Entry i describes journal::Text i, which is the index used by Name and Width.
    static const std::array<std::pair<QString, int>, TextCount> c = {{
        {u"DAT_G_G"_s, 10}, {u"DAT_F_G"_s, 10}, {u"DOK_F_G"_s, 40},  {u"DAT_FI_G"_s, 10}, {u"DOK_FI_G"_s, 3},
        {u"DAT_K_G"_s, 10}, {u"DOK_K_G"_s, 40}, {u"DAT_KI_G"_s, 10}, {u"DOK_KI_G"_s, 3},  {u"DAT_I_G"_s, 10},
        {u"DOK_I_G"_s, 3},  {u"KNAM_G"_s, 180}, {u"KINN_G"_s, 13},   {u"KKPP_G"_s, 9},    {u"NAL_G"_s, 18},
        {u"SUM_G"_s, 18},   {u"NALUV_G"_s, 18}, {u"NALUM_G"_s, 18},  {u"SUMUV_G"_s, 18},  {u"SUMUM_G"_s, 18},
    }};
    return c;
}

// A side whose only value is exempt: its tax prints "без НДС ".
bool exemptOnly(const Side& s) {
    // A side with no exempt value is never exempt-only. Otherwise any non-zero value at a rate
    // ordered before RNE in the Rate enum makes it mixed.
    if (s.sto[RNE].isZero())
        return false;
    for (int i = 0; i < RNE; ++i)
        if (!s.sto[size_t(i)].isZero())
            return false;
    return true;
}

// The tax column gets either the without-tax text or the side's tax total; the sum is always
// printed.
void totals(Row& r, const Side& s, Text sum, Text nal, bool withoutTax) {
    r.text[sum] = AmountText(s.sum);
    r.text[nal] = withoutTax ? kWithoutTax : AmountText(s.nal_total);
}

void changes(Row& r, const Side& increase, bool increaseWithoutTax, const Side& decrease,
             bool decreaseWithoutTax) {
    // Increases go to the UV columns and decreases to the UM columns. Each pair is written only
    // when its sum or tax is non-zero, so a correction that only increases leaves UM blank.
    if (!increase.sum.isZero() || !increase.nal_total.isZero())
        totals(r, increase, SUMUV_G, NALUV_G, increaseWithoutTax);
    if (!decrease.sum.isZero() || !decrease.nal_total.isZero())
        totals(r, decrease, SUMUM_G, NALUM_G, decreaseWithoutTax);
}

void issuedAmounts(Row& r, const Entry& e) {
    // For Rf and Rk a tax agent entry never prints "без НДС", while own invoices (rf) follow LNDS
    // alone whatever NAGEN holds.
    const bool withoutTax = e.nagen != u"n" && e.lNds == u"*";
    const bool ownWithoutTax = e.lNds == u"*";
    const QString skorr = e.skorr.trimmed();
    // Corrections print the r side as the increase and the p side as the decrease. Any other oper,
    // or rf with another SKORR, writes no amounts.
    if (e.oper == u"Rf")
        totals(r, e.r, SUM_G, NAL_G, withoutTax);
    else if (e.oper == u"Rk")
        changes(r, e.r, withoutTax, e.p, withoutTax);
    else if (e.oper == u"rf" && skorr.isEmpty())
        totals(r, e.r, SUM_G, NAL_G, ownWithoutTax);
    else if (e.oper == u"rf" && skorr == u"k")
        changes(r, e.r, ownWithoutTax, e.p, ownWithoutTax);
}

// Received invoices read the p side for the total. A correction's increase is p and its decrease
// r, each checked for exemption on its own; any other SKORR prints nothing.
void receivedAmounts(Row& r, const Entry& e) {
    const QString skorr = e.skorr.trimmed();
    if (skorr.isEmpty())
        totals(r, e.p, SUM_G, NAL_G, exemptOnly(e.p));
    else if (skorr == u"k")
        changes(r, e.p, exemptOnly(e.p), e.r, exemptOnly(e.r));
}

} // namespace

QString Name(Text c) {
    return infos()[size_t(c)].first;
}

int Width(Text c) {
    return infos()[size_t(c)].second;
}

const std::vector<Text>& TextColumns(Family f) {
    // The 2011 journal has one revision pair (DAT_I/DOK_I) instead of separate invoice and
    // correction revisions.
    static const std::vector<Text> y2014 = {DAT_G_G, DAT_F_G,  DOK_F_G,  DAT_FI_G, DOK_FI_G, DAT_K_G,
                                            DOK_K_G, DAT_KI_G, DOK_KI_G, KNAM_G,   KINN_G,   KKPP_G,
                                            NAL_G,   SUM_G,    NALUV_G,  NALUM_G,  SUMUV_G,  SUMUM_G};
    static const std::vector<Text> y2011 = {DAT_G_G, DAT_F_G, DOK_F_G, DAT_K_G, DOK_K_G, DAT_I_G,
                                            DOK_I_G, KINN_G,  KKPP_G,  KNAM_G,  NAL_G,   SUM_G,
                                            NALUV_G, NALUM_G, SUMUV_G, SUMUM_G};
    return f == Family::Y2014 ? y2014 : y2011;
}

// Builds one journal row: dates and numbers by entry kind and family, then the counterparty, then
// the amounts for mode fr or fp.
Row MakeRow(Family f, const PrintEntry& p, Mode mode, const Organization& org) {
    const Entry& e = p.e;
    Row r;
    auto& t = r.text;
    t[DAT_G_G] = PrintDate(e.datG);
    if (isCorrection(e)) {
        t[DAT_F_G] = PrintDate(e.datI);
        t[DOK_F_G] = e.dokI;
        t[DAT_K_G] = PrintDate(e.datF);
        t[DOK_K_G] = e.dokF;
        // The 2014 family fills both revision pairs unconditionally, with a blank date and a blank
        // number when there is none.
        if (f == Family::Y2014) {
            t[DAT_FI_G] = PrintDate(e.datII);
            t[DOK_FI_G] = RevisionNumber(e.dokII);
            t[DAT_KI_G] = PrintDate(e.datFI);
            t[DOK_KI_G] = RevisionNumber(e.dokFI);
        }
    } else if (isInvoice(e)) {
        t[DAT_F_G] = PrintDate(e.datF);
        t[DOK_F_G] = e.dokF;
        if (f == Family::Y2014) {
            t[DAT_FI_G] = PrintDate(e.datFI);
            t[DOK_FI_G] = RevisionNumber(e.dokFI);
        }
    }
    // The 2011 family prints a single revision, the entry's own datFI/dokFI, and only when one
    // exists; for a correction this is the correction's revision.
    if (f == Family::Y2011 && (isCorrection(e) || isInvoice(e)) && revisionExists(e.datFI, e.dokFI)) {
        t[DAT_I_G] = PrintDate(e.datFI);
        t[DOK_I_G] = RevisionNumber(e.dokFI);
    }
    // The 2014 journal also counts ra and rb as agent entries, and clears their DAT_G_G after it
    // was set above.
    const bool agent = taxAgentEntry(e, f == Family::Y2014);
    if (agent)
        t[DAT_G_G].clear();
    counterparty(r, KNAM_G, KINN_G, KKPP_G, agent ? org.name : p.knam, agent ? org.inn : p.kinn,
                 agent ? org.kpp : p.kkpp, true);
    // Any mode other than fr and fp leaves all amount columns blank.
    if (mode == Mode::fr)
        issuedAmounts(r, e);
    else if (mode == Mode::fp)
        receivedAmounts(r, e);
    return r;
}

} // namespace journal

} // namespace oglav::pp
