/*
 * Builds the printed list of issued invoices. MakeRow fills an invoice's heading texts from a
 * PrintEntry and the organization, and MakeLine fills the columns of each goods line. Name and
 * Width read arrays kept in the same order as Text and LineText. For a tax agent entry (NAGEN "n")
 * the seller and buyer swap places, so the counterparty is printed as the seller and the
 * organization as the buyer.
 */
#include "oglav_pp_sflist.h"

#include "oglav_display.h"

#include "core/nkfuncs.h"

using namespace Qt::Literals::StringLiterals;

namespace oglav::pp::sflist {

namespace {

// Printed in both revision columns when the invoice has no revision.
const QString kNone = u"    -   "_s;
// Stands in for a blank invoice number, or for a revision number of 0 when the revision date is
// set.
const QString kTwelve = QString(12, u' ');
// Stands in for a payment document's missing number or date.
const QString kEight = QString(8, u' ');
// Printed for a zero quantity or price and for the value of an advance line.
const QString kLineDash = u"-       "_s;

// Unlike Organization::innKpp, the choice here depends only on whether the KPP is blank.
QString withKpp(const QString& inn, const QString& kpp) {
    return kpp.trimmed().isEmpty() ? inn : inn + u" / "_s + kpp;
}

// Each present payment document prints as "№ number от date", joined with "; ". If no document is
// present, the result is one template made of blanks.
QString payments(const Entry& e) {
    QStringList docs;
    for (const Document& d : e.pay) {
        if (!d.isPresent())
            continue;
        const QString number = d.number.trimmed().isEmpty() ? kEight : d.number;
        const QString date = d.date.isValid() ? core::DateToWords(d.date) : kEight;
        docs << u"№ "_s + number + u" от "_s + date;
    }
    return docs.isEmpty() ? u"№ "_s + kEight + u" от "_s + kEight : docs.join(u"; "_s);
}

} // namespace

QString Name(Text c) {
    // Element i names Text i; the array must follow that enum.
    static const std::array<QString, TextCount> n = {
        u"DAT_F_G"_s,     u"DOK_F_G"_s, u"DAT_FI_G"_s,  u"DOK_FI_G"_s,    u"PROD"_s,    u"PRODADRES"_s,
        u"PRODINN_KPP"_s, u"POKU"_s,    u"POKUADRES"_s, u"POKUINN_KPP"_s, u"GOTPR_G"_s, u"GPOLU_G"_s,
        u"DOKU_P_G"_s,    u"STO_G"_s,   u"NAL_G"_s,     u"SUM_G"_s,       u"BEZ_NDS"_s};
    return n[size_t(c)];
}

int Width(Text c) {
    // Widths in Text enum order, 17 of them for TextCount.
    static const std::array<int, TextCount> w = {20, 40,  20,  12,  250, 180, 30, 250, 180,
                                                 30, 360, 360, 400, 18,  18,  18, 20};
    return w[size_t(c)];
}

Row MakeRow(const PrintEntry& p, const Organization& org) {
    const Entry& e = p.e;
    Row r;
    auto& t = r.text;
    t[DAT_F_G] = core::DateToWords(e.datF);
    t[DOK_F_G] = e.dokF.trimmed().isEmpty() ? kTwelve : e.dokF;
    // A revision is printed when either its number or its date is set; number 0 with a valid date
    // prints kTwelve as the number.
    if (e.dokFI != 0 || e.datFI.isValid()) {
        t[DAT_FI_G] = core::DateToWords(e.datFI);
        t[DOK_FI_G] = e.dokFI == 0 ? kTwelve : QString::number(e.dokFI);
    } else {
        t[DAT_FI_G] = kNone;
        t[DOK_FI_G] = kNone;
    }
    // Only the seller position uses the short name in parentheses; as buyer the organization
    // prints its full name alone.
    const QString orgName =
        org.name + (org.shortName.trimmed().isEmpty() ? QString() : u"  ("_s + org.shortName + u')');
    const QString orgInnKpp = org.innKpp();
    const QString klienInnKpp = withKpp(p.kinn, p.kkpp);
    if (e.nagen == u"n") {
        t[PROD] = p.knam;
        t[PRODADRES] = p.kadr;
        t[PRODINN_KPP] = klienInnKpp;
        t[POKU] = org.name;
        t[POKUADRES] = org.address;
        t[POKUINN_KPP] = orgInnKpp;
    } else {
        t[PROD] = orgName;
        t[PRODADRES] = org.address;
        t[PRODINN_KPP] = orgInnKpp;
        t[POKU] = p.knam;
        t[POKUADRES] = p.kadr;
        t[POKUINN_KPP] = klienInnKpp;
    }
    // SOTPR "-" prints " -" in both columns. "o" prints "Он же" as the consignor with GPOLU as the
    // consignee. Any other value prints GOTPR and GPOLU as stored.
    if (p.sotpr == u"-") {
        t[GOTPR_G] = u" -"_s;
        t[GPOLU_G] = u" -"_s;
    } else if (p.sotpr == u"o") {
        t[GOTPR_G] = u"Он же"_s;
        t[GPOLU_G] = p.gpolu;
    } else {
        t[GOTPR_G] = p.gotpr;
        t[GPOLU_G] = p.gpolu;
    }
    t[DOKU_P_G] = payments(e);
    // The value of every rate, 22, 5 and 7 % included, so that value and tax add up to the sum.
    core::Money sto;
    for (const core::Money& m : e.r.sto)
        sto += m;
    // The same rule as the journal's Rf rows: a tax agent's invoice never prints "без НДС".
    const bool withoutTax = e.nagen != u"n" && e.lNds == u"*";
    t[STO_G] = AmountText(sto);
    t[NAL_G] = withoutTax ? u"без НДС "_s : AmountText(e.r.nal_total);
    t[SUM_G] = AmountText(e.r.sum);
    // Filled only when the tax column prints "без НДС"; otherwise empty.
    t[BEZ_NDS] = withoutTax ? u"Без налога (НДС)"_s : QString();
    return r;
}

QString Name(LineText c) {
    // Element i names LineText i, in enum order.
    static const std::array<QString, LineTextCount> n = {u"EDIZM_G"_s, u"EDCOD_G"_s, u"KLV1_G"_s, u"CEN1_P"_s,
                                                         u"NDS_G"_s,   u"STO1_G"_s,  u"NAL1_G"_s, u"SUM1_G"_s,
                                                         u"LAND_G"_s,  u"LCOD_G"_s,  u"GTD_G"_s};
    return n[size_t(c)];
}

int Width(LineText c) {
    static const std::array<int, LineTextCount> w = {30, 3, 24, 18, 7, 18, 18, 18, 60, 3, 40};
    return w[size_t(c)];
}

LineRow MakeLine(const Line& l, bool advance) {
    LineRow r;
    auto& t = r.text;
    t[EDIZM_G] = l.edizm.trimmed().isEmpty() ? u"-"_s : l.edizm;
    t[EDCOD_G] = l.edcod.trimmed().isEmpty() ? u"-"_s : l.edcod;
    // A quantity that is zero after rounding and normalizing prints kLineDash; any other prints
    // with a comma separator and a trailing space.
    const core::Decimal klv = l.klv1.rounded(6).normalized();
    t[KLV1_G] = klv.isZero() ? kLineDash : klv.toString(u',') + u' ';
    t[CEN1_P] = l.cen1.isZero() ? kLineDash : core::MoneyText(l.cen1, 2, u" ");
    t[NDS_G] = core::NdsRateText(l.nds);
    t[STO1_G] = advance ? kLineDash : AmountText(l.sto1);
    // A line whose rate code is "*" prints "без НДС" whatever its tax amount holds.
    t[NAL1_G] = l.nds.trimmed() == u"*" ? u"без НДС "_s : AmountText(l.nal1);
    t[SUM1_G] = AmountText(l.sum1);
    // Advance invoice lines print dashes for the value and for the country, country code and
    // declaration columns.
    if (advance) {
        t[LAND_G] = u"-"_s;
        t[LCOD_G] = u"-"_s;
        t[GTD_G] = u"-"_s;
    } else {
        t[LAND_G] = l.land;
        // A country given without a code prints "-" as the code.
        t[LCOD_G] = !l.land.trimmed().isEmpty() && l.lcod.trimmed().isEmpty() ? u"-"_s : l.lcod;
        t[GTD_G] = l.gtd;
    }
    return r;
}

} // namespace oglav::pp::sflist
