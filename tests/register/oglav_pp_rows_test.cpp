// The printed rows of the books, the journal and the invoice list as tables of cases, without a database.
#include "register/oglav_list_rules.h"
#include "register/oglav_pp.h"
#include "register/oglav_pp_rows.h"
#include "register/oglav_pp_sflist.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace oglav;
using namespace oglav::pp;
using core::Money;

namespace {

// Dereferences the parse result without checking it, so only well-formed amount literals may be
// passed.
Money rub(const char* amount) {
    return *Money::parse(QString::fromLatin1(amount));
}

// Fills one rate of a side and keeps its totals by the totals rule.
void put(Side& s, Rate rate, const char* sto, const char* nal = "0") {
    // Adds to the rate rather than replacing it, so repeated calls build up a side. Both totals
    // are recomputed after each call. For example, R20 with 1000 and 200 gives nal_total 200 and
    // sum 1200, because the tests expect the sum to be the values plus the tax.
    s.sto[rate] += rub(sto);
    s.nal[rate] += rub(nal);
    s.nal_total = s.taxTotal();
    s.sum = s.paymentSum();
}

// The base entry is dated 05.02.2026, numbered 17, for the counterparty Альфа with its INN and
// KPP. fill runs last, so a case may overwrite any of these; an empty fill is skipped.
PrintEntry entry(const QString& oper, const std::function<void(PrintEntry&)>& fill = {}) {
    PrintEntry p;
    p.e.oper = oper;
    p.e.datF = QDate(2026, 2, 5);
    p.e.dokF = u"17"_s;
    p.e.klien = u"Альфа"_s;
    p.knam = u"ООО Альфа"_s;
    p.kinn = u"7701000001"_s;
    p.kkpp = u"770101001"_s;
    if (fill)
        fill(p);
    return p;
}

// The tests below read the organization's name, its short name "Своя" (which the invoice list
// prints in parentheses) and its INN and KPP, 7702000002 and 770201001.
const Organization kOrg{u"ООО Своя"_s, u"Своя"_s, u"7702000002"_s, u"770201001"_s, u"ul"_s, u"Москва"_s};

using Expect = std::vector<std::pair<int, QString>>; // column, text

// Only the columns listed in want are compared; every other column of the row is left unchecked.
// SCOPED_TRACE labels each failure with the case name.
void check(const char* name, const std::array<QString, book::TextCount>& got, const Expect& want) {
    SCOPED_TRACE(name);
    for (const auto& [c, text] : want)
        EXPECT_EQ(got[size_t(c)], text) << "column " << book::Name(book::Text(c)).toStdString();
}

} // namespace

TEST(PrintedRate, EveryEditionPrintsEveryRateInAColumnItHas) {
    using E = BookEdition;
    // Each case is an edition, the rate entered, and the rate whose column prints it.
    struct Case {
        E edition;
        Rate rate;
        Rate printed;
    };
    const Case cases[] = {
        // 2026: 22 % in 14/17 with 5 % and 7 %, which have no column; 20 % and 18 % in 14а/17а.
        {E::Y2026, R22, R22},
        {E::Y2026, R05, R22},
        {E::Y2026, R07, R22},
        {E::Y2026, R20, R20},
        {E::Y2026, R18, R20},
        {E::Y2026, R10, R10},
        {E::Y2026, R00, R00},
        {E::Y2026, RNE, RNE},
        // 2021: the general rate is 20 %.
        {E::Y2021, R22, R20},
        {E::Y2021, R05, R20},
        {E::Y2021, R07, R20},
        {E::Y2021, R18, R18},
        // 2011 to 2017: 18 %; the 2009 form keeps its column of the old 20 %.
        {E::Y2017, R20, R18},
        {E::Y2014, R22, R18},
        {E::Y2011, R05, R18},
        {E::Y2009, R20, R20},
        {E::Y2009, R22, R18},
        {E::Y2009, R10, R10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrintedRate(c.edition, c.rate), c.printed) << int(c.edition) << " " << int(c.rate);
}

TEST(BookRows, InvoiceCorrectionAndRevisionColumnsByFamily) {
    using namespace book;
    // The fixtures: a plain invoice Rf at 20 %, and a revision rb with revision 2 of 09.02. There
    // is also a correction Rk numbered К-3 of 01.03, which corrects invoice 17 of 05.02 in its
    // revision 1 of 07.02.
    const PrintEntry invoice = entry(u"Rf"_s, [](PrintEntry& p) { put(p.e.r, R20, "1000", "200"); });
    const PrintEntry revised = entry(u"rb"_s, [](PrintEntry& p) {
        p.e.datFI = QDate(2026, 2, 9);
        p.e.dokFI = 2;
    });
    const PrintEntry correction = entry(u"Rk"_s, [](PrintEntry& p) {
        p.e.dokF = u"К-3"_s;
        p.e.datF = QDate(2026, 3, 1);
        p.e.dokI = u"17"_s;
        p.e.datI = QDate(2026, 2, 5);
        p.e.dokII = 1;
        p.e.datII = QDate(2026, 2, 7);
    });
    // A received correction entered in the journal: a correction by its SKORR.
    const PrintEntry received = entry(u"pf"_s, [](PrintEntry& p) {
        p.e.skorr = u"k"_s;
        p.e.dokI = u"55"_s;
        p.e.datI = QDate(2026, 1, 20);
    });
    const PrintEntry other = entry(u"rf"_s, [](PrintEntry& p) { p.e.skorr = u"x"_s; });
    struct Case {
        const char* name;
        BookEdition edition;
        PrintEntry p;
        Mode mode;
        Expect want;
    };
    // The expected values show that the Y2021 and Y2014 editions print an empty revision number as
    // " " and end the INN with "/". Y2011 prints these as "" and adds no slash. For a correction,
    // the invoice columns take the corrected invoice (dokI, datI, dokII, datII), and the
    // correction columns take the entry's own number and date.
    const Case cases[] = {
        {"2014 invoice: revision pair filled, blank",
         BookEdition::Y2021,
         invoice,
         Mode::kr,
         {{DAT_F_G, u"05.02.26"_s},
          {DOK_F_G, u"17"_s},
          {DAT_FI_G, u""_s},
          {DOK_FI_G, u" "_s},
          {DAT_K_G, u""_s},
          {DOK_K_G, u""_s},
          {KINN_G, u"7701000001/"_s},
          {KKPP_G, u"770101001"_s}}},
        {"2011 invoice: no revision, no pair",
         BookEdition::Y2011,
         invoice,
         Mode::kr,
         {{DOK_F_G, u"17"_s}, {DAT_FI_G, u""_s}, {DOK_FI_G, u""_s}, {KINN_G, u"7701000001"_s}}},
        {"2011 revision",
         BookEdition::Y2011,
         revised,
         Mode::kr,
         {{DAT_FI_G, u"09.02.26"_s}, {DOK_FI_G, u"2"_s}}},
        {"2014 correction",
         BookEdition::Y2014,
         correction,
         Mode::kr,
         {{DAT_F_G, u"05.02.26"_s},
          {DOK_F_G, u"17"_s},
          {DAT_FI_G, u"07.02.26"_s},
          {DOK_FI_G, u"1"_s},
          {DAT_K_G, u"01.03.26"_s},
          {DOK_K_G, u"К-3"_s},
          {DAT_KI_G, u""_s},
          {DOK_KI_G, u" "_s}}},
        {"2011 correction without its own revision",
         BookEdition::Y2011,
         correction,
         Mode::kr,
         {{DOK_F_G, u"17"_s}, {DOK_FI_G, u"1"_s}, {DOK_K_G, u"К-3"_s}, {DOK_KI_G, u""_s}}},
        {"received correction by SKORR",
         BookEdition::Y2026,
         received,
         Mode::kp,
         {{DOK_F_G, u"55"_s}, {DAT_F_G, u"20.01.26"_s}, {DOK_K_G, u"17"_s}, {DAT_K_G, u"05.02.26"_s}}},
        {"another SKORR: no invoice columns",
         BookEdition::Y2014,
         other,
         Mode::kr,
         {{DOK_F_G, u""_s}, {DAT_F_G, u""_s}, {DOK_K_G, u""_s}}},
        {"2009: date and number in one text",
         BookEdition::Y2009,
         correction,
         Mode::kr,
         {{DOK_F_G, u"01.03.26,         К-3"_s}, {DOK_K_G, u""_s}, {KINN_G, u"7701000001"_s}}},
    };
    for (const Case& c : cases)
        check(c.name, MakeRow(c.edition, c.p, c.mode, kOrg).text, c.want);
}

TEST(BookRows, TaxAgentPrintsTheOrganizationWithItsSlash) {
    using namespace book;
    // A tax agent's own sales-book entry: the organization stands in the buyer's columns. The foreign
    // seller has no KPP, yet the printed INN/KPP is the organization's and keeps its "/".
    const PrintEntry agent = entry(u"rb"_s, [](PrintEntry& p) {
        // The seller's KPP is cleared here, so the slash that KINN_G still prints can only come
        // from kOrg's KPP.
        p.e.nagen = u"n"_s;
        p.kkpp.clear();
    });
    check("rb as tax agent", MakeRow(BookEdition::Y2026, agent, Mode::kr, kOrg).text,
          {{KNAM_G, u"ООО Своя"_s}, {KINN_G, u"7702000002/"_s}, {KKPP_G, u"770201001"_s}});
    // Purchase-book codes are never substituted.
    PrintEntry pb = agent;
    // With the same agent flag, the pb code keeps the counterparty, and the empty KPP gives no
    // slash.
    pb.e.oper = u"pb"_s;
    check("pb as tax agent", MakeRow(BookEdition::Y2026, pb, Mode::kp, kOrg).text,
          {{KNAM_G, u"ООО Альфа"_s}, {KINN_G, u"7701000001"_s}, {KKPP_G, u""_s}});
    // An entrepreneur's organization has no KPP: no slash.
    Organization ip = kOrg;
    // Once the organization's KPP is empty, the tax agent's INN prints without its "/".
    ip.kpp.clear();
    check("tax agent, entrepreneur", MakeRow(BookEdition::Y2021, agent, Mode::kr, ip).text,
          {{KINN_G, u"7702000002"_s}, {KKPP_G, u""_s}});
}

TEST(BookRows, AnnulmentsNegatedAndPartialPaymentMarked) {
    using namespace book;
    // Before negation, R20 with 1000 plus 200 and RNE with 50 add up to 1250. The annulment prints
    // every amount negated, and a rate column with nothing in it prints " ".
    const PrintEntry annul = entry(u"ra"_s, [](PrintEntry& p) {
        put(p.e.r, R20, "1000", "200");
        put(p.e.r, RNE, "50");
    });
    const Row a = MakeRow(BookEdition::Y2021, annul, Mode::kr, kOrg);
    EXPECT_EQ(a[SUM_K], rub("-1250"));
    EXPECT_EQ(a[NAL_K], rub("-200"));
    EXPECT_EQ(a[STO_20_K], rub("-1000"));
    EXPECT_EQ(a[STO_NE_K], rub("-50"));
    check("annulment", a.text,
          {{SUM_G, u"-1250-00 "_s}, {NAL_20_G, u"-200-00 "_s}, {STO_NE_G, u"-50-00 "_s}, {STO_10_G, u" "_s}});

    // The partial-payment mark "ч" adds "  част.оплата" to the amount columns. SUM_G is 600 (500 +
    // 100).
    const PrintEntry partial = entry(u"pb"_s, [](PrintEntry& p) {
        p.e.metka = u"ч"_s;
        p.e.datO = QDate(2026, 2, 20);
        put(p.e.p, R20, "500", "100");
    });
    check("partial 2014", MakeRow(BookEdition::Y2026, partial, Mode::kp, kOrg).text,
          {{SUM_G, u"600-00  част.оплата"_s},
           {NAL_G, u"100-00  част.оплата"_s},
           {STO_10_G, u" "_s},
           {DAT_O_G, u"20.02.26"_s}});
    // Y2011 prints R20 in its 18 % column, so the mark goes there. Y2009 moves the mark to the
    // payment date.
    check("partial 2011", MakeRow(BookEdition::Y2011, partial, Mode::kp, kOrg).text,
          {{STO_18_G, u"500-00  част.оплата"_s}, {NAL_18_G, u"100-00  част.оплата"_s}, {STO_00_G, u" "_s}});
    check("partial 2009", MakeRow(BookEdition::Y2009, partial, Mode::kp, kOrg).text,
          {{DAT_O_G, u"20.02.26 част.оплата"_s}, {SUM_G, u"600-00 "_s}});
}

TEST(BookRows, CountryAndCustomsDeclaration) {
    using namespace book;
    // For each case the expected LCOD_GTD_G text comes from Y2011 and the expected LAND_GTD_G text
    // from Y2009.
    struct Case {
        const char* name;
        QString land, lcod, gtd, metka;
        QString lcodGtd, landGtd;
    };
    const Case cases[] = {
        {"country and declaration",
         u"КИТАЙ"_s,
         u"156"_s,
         u"10702010/010226/0001"_s,
         {},
         u"156,10702010/010226/0001"_s,
         u"КИТАЙ 10702010/010226/0001"_s},
        {"a country without a code", u"Атлантида"_s, {}, u"1/2"_s, {}, u"-,1/2"_s, u"Атлантида 1/2"_s},
        {"declaration alone", {}, {}, u"1/2"_s, {}, u",1/2"_s, u" 1/2"_s},
        {"neither", {}, {}, {}, {}, {}, u" "_s},
        {"an advance", u"КИТАЙ"_s, u"156"_s, u"1/2"_s, u"a"_s, u"156,1/2"_s, u"-"_s},
    };
    for (const Case& c : cases) {
        const PrintEntry p = entry(u"pb"_s, [&](PrintEntry& e) {
            e.land = c.land;
            e.lcod = c.lcod;
            e.gtd = c.gtd;
            e.e.metka = c.metka;
        });
        check(c.name, MakeRow(BookEdition::Y2011, p, Mode::kp, kOrg).text, {{LCOD_GTD_G, c.lcodGtd}});
        check(c.name, MakeRow(BookEdition::Y2009, p, Mode::kp, kOrg).text, {{LAND_GTD_G, c.landGtd}});
    }
}

TEST(BookRows, RatesOfTodayInThe2026BookAndBefore) {
    using namespace book;
    const PrintEntry p = entry(u"rb"_s, [](PrintEntry& e) {
        put(e.e.r, R22, "1000", "220");
        put(e.e.r, R20, "500", "100");
        put(e.e.r, R18, "100", "18");
        put(e.e.r, R05, "200", "10");
        put(e.e.r, R07, "300", "21");
        put(e.e.r, R10, "40", "4");
        put(e.e.r, R00, "7");
        put(e.e.r, RNE, "3");
        e.dokAv = u"А-1 от 10.12.25; А-4 от 15.01.26"_s;
    });
    // In Y2026 the 22 % column holds 1000 + 200 (5 %) + 300 (7 %) = 1500, with tax 220 + 10 + 21 =
    // 251. The 20 % column holds 500 + 100 (18 %), with tax 100 + 18 = 118. NAL_K = 251 + 118 + 4
    // = 373, and SUM_K = 1500 + 600 + 40 + 7 + 3 + 373 = 2523.
    const Row r26 = MakeRow(BookEdition::Y2026, p, Mode::kr, kOrg);
    EXPECT_EQ(r26[STO_22_K], rub("1500"));
    EXPECT_EQ(r26[NAL_22_K], rub("251"));
    EXPECT_EQ(r26[STO_20_K], rub("600"));
    EXPECT_EQ(r26[NAL_20_K], rub("118"));
    EXPECT_EQ(r26[STO_18_K], Money());
    EXPECT_EQ(r26[STO_10_K], rub("40"));
    EXPECT_EQ(r26[STO_00_K], rub("7"));
    EXPECT_EQ(r26[STO_NE_K], rub("3"));
    EXPECT_EQ(r26[NAL_K], rub("373"));
    EXPECT_EQ(r26[SUM_K], rub("2523"));
    check("2026", r26.text,
          {{STO_22_G, u"1500-00 "_s},
           {NAL_22_G, u"251-00 "_s},
           {STO_20_G, u"600-00 "_s},
           {NAL_20_G, u"118-00 "_s},
           {DOK_AV_G, u"А-1 от 10.12.25; А-4 от 15.01.26"_s}});
    // The 2021 book has no 22, 5 or 7 % columns: they join 20 %.
    const Row r21 = MakeRow(BookEdition::Y2021, p, Mode::kr, kOrg);
    // 2000 = 1000 + 500 + 200 + 300 and 351 = 220 + 100 + 10 + 21. The 18 % rate keeps its own
    // column.
    EXPECT_EQ(r21[STO_20_K], rub("2000"));
    EXPECT_EQ(r21[NAL_20_K], rub("351"));
    EXPECT_EQ(r21[STO_18_K], rub("100"));
    EXPECT_EQ(r21[STO_22_K], Money());
    // Up to 2017 the general rate is 18 %.
    const Row r17 = MakeRow(BookEdition::Y2017, p, Mode::kr, kOrg);
    // Everything except 10 %, 0 % and exempt joins 18 %: 2000 + 100 = 2100, with tax 351 + 18 =
    // 369.
    EXPECT_EQ(r17[STO_18_K], rub("2100"));
    EXPECT_EQ(r17[NAL_18_K], rub("369"));
    // Whatever the edition, the rate columns add up to the row's total.
    for (BookEdition ed : {BookEdition::Y2009, BookEdition::Y2011, BookEdition::Y2017, BookEdition::Y2021,
                           BookEdition::Y2026}) {
        const Row r = MakeRow(ed, p, Mode::kr, kOrg);
        const Money tax = r[NAL_22_K] + r[NAL_20_K] + r[NAL_18_K] + r[NAL_10_K];
        EXPECT_EQ(tax, r[NAL_K]) << int(ed);
        EXPECT_EQ(r[STO_22_K] + r[STO_20_K] + r[STO_18_K] + r[STO_10_K] + r[STO_00_K] + r[STO_NE_K] + tax,
                  r[SUM_K])
            << int(ed);
    }
}

TEST(BookRows, EachBookTakesItsOwnSide) {
    using namespace book;
    // An issued correction: the increase in the sales book, the decrease in the purchase book.
    const PrintEntry p = entry(u"Rk"_s, [](PrintEntry& e) {
        put(e.e.r, R20, "100", "20");
        put(e.e.p, R20, "40", "8");
    });
    // The sales book reads the r side (100 + 20 = 120); the purchase book reads the p side (40 + 8
    // = 48).
    EXPECT_EQ(MakeRow(BookEdition::Y2026, p, Mode::kr, kOrg)[SUM_K], rub("120"));
    EXPECT_EQ(MakeRow(BookEdition::Y2026, p, Mode::kp, kOrg)[SUM_K], rub("48"));
}

TEST(JournalRows, AmountsWithoutTaxAndChangesOfCorrections) {
    using namespace journal;
    struct Case {
        const char* name;
        PrintEntry p;
        Mode mode;
        std::vector<std::pair<Text, QString>> want;
    };
    // Builds a fill for an entry without tax: lNds "*", the given NAGEN and 300 exempt on the r
    // side.
    const auto withoutTax = [](const QString& nagen) {
        return [nagen](PrintEntry& p) {
            p.e.lNds = u"*"_s;
            p.e.nagen = nagen;
            put(p.e.r, RNE, "300");
        };
    };
    // Rf prints "без НДС " in the tax column. With NAGEN "n" that column prints " ", the
    // organization replaces the counterparty and DAT_G_G is emptied. The lowercase rf ignores
    // NAGEN.
    const Case cases[] = {
        {"Rf without tax",
         entry(u"Rf"_s, withoutTax({})),
         Mode::fr,
         {{SUM_G, u"300-00 "_s}, {NAL_G, u"без НДС "_s}}},
        {"Rf without tax as tax agent",
         entry(u"Rf"_s, withoutTax(u"n"_s)),
         Mode::fr,
         {{SUM_G, u"300-00 "_s}, {NAL_G, u" "_s}, {DAT_G_G, u""_s}, {KNAM_G, u"ООО Своя"_s}}},
        {"rf without tax, NAGEN ignored",
         entry(u"rf"_s, withoutTax(u"n"_s)),
         Mode::fr,
         {{NAL_G, u"без НДС "_s}}},
        {"Rk increase and decrease",
         entry(u"Rk"_s,
               [](PrintEntry& p) {
                   put(p.e.r, R20, "100", "20");
                   put(p.e.p, R20, "50", "10");
               }),
         Mode::fr,
         {{SUMUV_G, u"120-00 "_s},
          {NALUV_G, u"20-00 "_s},
          {SUMUM_G, u"60-00 "_s},
          {NALUM_G, u"10-00 "_s},
          {SUM_G, u""_s},
          {DOK_K_G, u"17"_s}}},
        {"Rk increase only",
         entry(u"Rk"_s, [](PrintEntry& p) { put(p.e.r, R22, "100", "22"); }),
         Mode::fr,
         {{SUMUV_G, u"122-00 "_s}, {SUMUM_G, u""_s}, {NALUM_G, u""_s}}},
        {"pf exempt only",
         entry(u"pf"_s, [](PrintEntry& p) { put(p.e.p, RNE, "80"); }),
         Mode::fp,
         {{SUM_G, u"80-00 "_s}, {NAL_G, u"без НДС "_s}}},
        {"pf exempt and 22 %",
         entry(u"pf"_s,
               [](PrintEntry& p) {
                   put(p.e.p, RNE, "80");
                   put(p.e.p, R22, "100", "22");
               }),
         Mode::fp,
         {{SUM_G, u"202-00 "_s}, {NAL_G, u"22-00 "_s}}},
        {"pf correction: increase P, decrease R",
         entry(u"pf"_s,
               [](PrintEntry& p) {
                   p.e.skorr = u"k"_s;
                   put(p.e.p, R20, "10", "2");
                   put(p.e.r, RNE, "5");
               }),
         Mode::fp,
         {{SUMUV_G, u"12-00 "_s}, {NALUV_G, u"2-00 "_s}, {SUMUM_G, u"5-00 "_s}, {NALUM_G, u"без НДС "_s}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case here is built with the Y2014 family.
        const Row r = MakeRow(Family::Y2014, c.p, c.mode, kOrg);
        for (const auto& [col, text] : c.want)
            EXPECT_EQ(r[col], text) << Name(col).toStdString();
    }
}

TEST(JournalRows, FamiliesDifferInRevisionsAndTaxAgentCodes) {
    using namespace journal;
    const PrintEntry revised = entry(u"Rf"_s, [](PrintEntry& p) {
        p.e.datG = QDate(2026, 2, 6);
        p.e.datFI = QDate(2026, 2, 9);
        p.e.dokFI = 3;
    });
    // Y2014 puts the revision number in DOK_FI_G and prints DAT_G_G. Y2011 puts the revision in
    // its DOK_I_G and DAT_I_G pair and leaves DOK_FI_G empty.
    const Row y14 = MakeRow(Family::Y2014, revised, Mode::fr, kOrg);
    EXPECT_EQ(y14[DOK_FI_G], u"3"_s);
    EXPECT_EQ(y14[DAT_I_G], u""_s);
    EXPECT_EQ(y14[DAT_G_G], u"06.02.26"_s);
    const Row y11 = MakeRow(Family::Y2011, revised, Mode::fr, kOrg);
    EXPECT_EQ(y11[DOK_I_G], u"3"_s);
    EXPECT_EQ(y11[DAT_I_G], u"09.02.26"_s);
    EXPECT_EQ(y11[DOK_FI_G], u""_s);
    // Without a revision the 2011 pair stays empty.
    EXPECT_EQ(MakeRow(Family::Y2011, entry(u"Rf"_s), Mode::fr, kOrg)[DOK_I_G], u""_s);
    // A tax agent's annulment: substituted in the 2014 journal only.
    const PrintEntry ra = entry(u"ra"_s, [](PrintEntry& p) {
        p.e.nagen = u"n"_s;
        p.e.datG = QDate(2026, 2, 6);
    });
    // For a tax agent's ra, only Y2014 substitutes the organization and empties DAT_G_G; Y2011
    // keeps the counterparty and the date.
    EXPECT_EQ(MakeRow(Family::Y2014, ra, Mode::fr, kOrg)[KNAM_G], u"ООО Своя"_s);
    EXPECT_EQ(MakeRow(Family::Y2014, ra, Mode::fr, kOrg)[DAT_G_G], u""_s);
    EXPECT_EQ(MakeRow(Family::Y2011, ra, Mode::fr, kOrg)[KNAM_G], u"ООО Альфа"_s);
    EXPECT_EQ(MakeRow(Family::Y2011, ra, Mode::fr, kOrg)[DAT_G_G], u"06.02.26"_s);
}

TEST(InvoiceList, SellerBuyerConsignorPaymentsAndTotals) {
    using namespace sflist;
    PrintEntry p = entry(u"Rf"_s, [](PrintEntry& e) {
        e.kadr = u"Тверь"_s;
        e.e.lNds = u"*"_s;
        put(e.e.r, RNE, "300");
        e.e.pay[0] = {QDate(2026, 2, 3), u"12"_s};
        e.e.pay[2] = {QDate(), u"14"_s};
        e.sotpr = u"o"_s;
        e.gpolu = u"ООО Альфа, Тверь"_s;
    });
    // The invoice list writes the date in words and prints an absent revision as "    -   ".
    // Seller and buyer print as the name plus "INN / KPP"; kadr is the buyer's address, and sotpr
    // "o" prints "Он же". Of the payments, the empty pay[1] is skipped, and pay[2], which has no
    // date, keeps padding after "от".
    Row r = MakeRow(p, kOrg);
    EXPECT_EQ(r[DAT_F_G], u"05 февраля 2026 г."_s);
    EXPECT_EQ(r[DAT_FI_G], u"    -   "_s);
    EXPECT_EQ(r[PROD], u"ООО Своя  (Своя)"_s);
    EXPECT_EQ(r[PRODINN_KPP], u"7702000002 / 770201001"_s);
    EXPECT_EQ(r[POKU], u"ООО Альфа"_s);
    EXPECT_EQ(r[POKUADRES], u"Тверь"_s);
    EXPECT_EQ(r[POKUINN_KPP], u"7701000001 / 770101001"_s);
    EXPECT_EQ(r[GOTPR_G], u"Он же"_s);
    EXPECT_EQ(r[GPOLU_G], u"ООО Альфа, Тверь"_s);
    EXPECT_EQ(r[DOKU_P_G], u"№ 12 от 03 февраля 2026 г.; № 14 от         "_s);
    EXPECT_EQ(r[NAL_G], u"без НДС "_s);
    EXPECT_EQ(r[BEZ_NDS], u"Без налога (НДС)"_s);
    // A tax agent: the counterparty sells, the organization buys; 22 % counts in the value.
    p.e.nagen = u"n"_s;
    p.e.lNds.clear();
    p.sotpr = u"-"_s;
    p.e.pay = {};
    put(p.e.r, R22, "1000", "220");
    r = MakeRow(p, kOrg);
    EXPECT_EQ(r[PROD], u"ООО Альфа"_s);
    EXPECT_EQ(r[POKU], u"ООО Своя"_s);
    EXPECT_EQ(r[GOTPR_G], u" -"_s);
    EXPECT_EQ(r[GPOLU_G], u" -"_s);
    EXPECT_EQ(r[DOKU_P_G], u"№          от         "_s);
    EXPECT_EQ(r[STO_G], u"1300-00 "_s);
    EXPECT_EQ(r[NAL_G], u"220-00 "_s);
    EXPECT_EQ(r[SUM_G], u"1520-00 "_s);
    EXPECT_EQ(r[BEZ_NDS], u""_s);
}

TEST(InvoiceList, LinesOfAnInvoiceAndOfAnAdvance) {
    using namespace sflist;
    Line l;
    l.edizm = u"шт"_s;
    l.edcod = u"796"_s;
    l.nds = u"22"_s;
    // 1500 scaled by 3 places is 1.5, printed "1,5 "; 1000000 scaled by 4 places is 100, printed
    // "100-00 ".
    l.klv1 = core::Decimal::fromScaled(1500, 3);
    l.cen1 = core::Decimal::fromScaled(1000000, 4);
    l.sto1 = rub("150");
    l.nal1 = rub("33");
    l.sum1 = rub("183");
    l.land = u"КИТАЙ"_s;
    l.gtd = u"1/2"_s;
    LineRow r = MakeLine(l, false);
    EXPECT_EQ(r[KLV1_G], u"1,5 "_s);
    EXPECT_EQ(r[CEN1_P], u"100-00 "_s);
    EXPECT_EQ(r[NDS_G], u"22%"_s);
    EXPECT_EQ(r[STO1_G], u"150-00 "_s);
    EXPECT_EQ(r[LCOD_G], u"-"_s); // a country without its code
    l.edizm.clear();
    l.edcod.clear();
    l.klv1 = {};
    l.cen1 = {};
    l.nds = u"*"_s;
    // With the second argument true, empty fields and the country, declaration and value all print
    // "-" (padded in the number columns), even though sto1, land and gtd are still set. nds "*"
    // prints "без НДС ".
    r = MakeLine(l, true);
    EXPECT_EQ(r[EDIZM_G], u"-"_s);
    EXPECT_EQ(r[KLV1_G], u"-       "_s);
    EXPECT_EQ(r[CEN1_P], u"-       "_s);
    EXPECT_EQ(r[NAL1_G], u"без НДС "_s);
    EXPECT_EQ(r[STO1_G], u"-       "_s);
    EXPECT_EQ(r[LAND_G], u"-"_s);
    EXPECT_EQ(r[GTD_G], u"-"_s);
}

TEST(PrintParams, JournalQuarterAndVariables) {
    // November: the fourth quarter, 01.10 to 31.12.
    const Quarter q = QuarterOf(QDate(2025, 11, 17));
    EXPECT_EQ(q.number, 4);
    const PrintParams p = JournalParams(q);
    EXPECT_EQ(p.dt1, QDate(2025, 10, 1));
    EXPECT_EQ(p.dt2, QDate(2025, 12, 31));
    EXPECT_EQ(JournalParams(QuarterOf(QDate(2024, 2, 29))).dt2, QDate(2024, 3, 31));
    // The journal template gets four variables; the third is the quarter number and the fourth the
    // year.
    const auto vars = PrintVariables(*FindPrintTemplate(u"pr_jurna_r172"), p, kOrg);
    ASSERT_EQ(vars.size(), 4);
    EXPECT_EQ(vars[2].second.units(), 4);
    EXPECT_EQ(vars[3].second.units(), 2025);

    PrintParams b;
    b.dt1 = QDate(2026, 1, 1);
    b.klien = u"Альфа"_s;
    // The book gets dt1 as a date. The unset dt2 prints as the empty date mask, then come the
    // organization's "INN / KPP" and the client in "/ … /".
    const auto bv = PrintVariables(*FindPrintTemplate(u"pr_kniga_r26"), b, kOrg);
    EXPECT_EQ(bv[0].second.dateValue(), QDate(2026, 1, 1));
    EXPECT_EQ(bv[1].second.textValue(), u"    .   .    "_s);
    EXPECT_EQ(bv[2].second.textValue(), u"7702000002 / 770201001"_s);
    EXPECT_EQ(bv[3].second.textValue(), u"/ Альфа /"_s);
}

TEST(PrintTemplates, EveryMenuItemHasItsTemplateInItsMode) {
    // Items without a template name are skipped. Every other item must name a template of the same
    // mode, and a book template's caption is the item's caption with two leading spaces.
    for (Mode m : {Mode::fr, Mode::fp, Mode::kr, Mode::kp}) {
        for (const PrintItem& item : PrintItems(m)) {
            if (item.templateName.isEmpty())
                continue;
            const PrintTemplate* t = FindPrintTemplate(item.templateName);
            ASSERT_NE(t, nullptr) << item.templateName.toStdString();
            EXPECT_EQ(t->mode, m) << item.templateName.toStdString();
            if (t->kind == PrintKind::Book) {
                EXPECT_EQ(t->caption, u"  "_s + item.caption) << item.templateName.toStdString();
            }
        }
    }
}
