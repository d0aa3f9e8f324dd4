// The lines of sections 8 to 12 without a database: what the lists show, what the export reads and what the
// print view prints of a line, as tables of cases; the totals window; the list's rules by section.
#include "declaration/a19ndsh_lines.h"
#include "declaration/a19ndsh_list.h"
#include "declaration/a19ndsh_load.h"
#include "declaration/a19ndsh_print.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using core::Money;
using oglav::Side;

namespace {

// Parses an amount into Money and dereferences the result directly, so every literal the tests
// pass here must parse.
Money rub(const char* amount) {
    return *Money::parse(QString::fromLatin1(amount));
}

// Adds a base and a tax to one rate of a side, then recomputes the side's tax total and payment
// sum from its own methods so they agree with the per-rate amounts. Repeated calls accumulate. The
// tax defaults to "0" for a base-only amount. For example, put(r, R20, "100", "20") is read back
// below as 120.00 in the sum columns.
void put(Side& s, oglav::Rate rate, const char* sto, const char* nal = "0") {
    s.sto[rate] += rub(sto);
    s.nal[rate] += rub(nal);
    s.nal_total = s.taxTotal();
    s.sum = s.paymentSum();
}

// Builds a line of the given kind with invoice 17 of 05.08.2024 and a legal-entity counterparty.
// The fill callback runs last, so each case overrides only the defaults it needs.
decl::Line line(const QString& kind, const std::function<void(decl::Line&)>& fill = {}) {
    decl::Line l;
    l.e.oper = kind;
    l.e.datF = QDate(2024, 8, 5);
    l.e.dokF = u"17"_s;
    l.knam = u"ООО «Альфа»"_s;
    // The client name mirrors knam. Cases that change the party set both fields.
    l.e.klien = l.knam;
    l.klic = u"ul"_s;
    l.kinn = u"7701000001"_s;
    l.kkpp = u"770101001"_s;
    if (fill)
        fill(l);
    return l;
}

// The own organization. The print shows it in place of the party on a tax agent's sales line, as
// "7702000002/" and "770201001".
const oglav::pp::Organization kOrg{u"ООО «Своя фирма»"_s, u"Своя"_s, u"7702000002"_s,
                                   u"770201001"_s,        u"ul"_s,   u"Москва"_s};

// A column of the values by its name, as text (amounts with a point, dates dd.MM.yyyy).
QString of(const QList<decl::CalcColumn>& columns, const QList<fb::Value>& values, const QString& name) {
    // Finds the column by name with a linear search, relying on the value at index i belonging to
    // column i. Nulls render as "<null>", scaled amounts with two decimals and a point, and dates
    // as dd.MM.yyyy.
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns[i].name == name) {
            const fb::Value& v = values[i];
            if (v.isNull())
                return u"<null>"_s;
            if (v.is<fb::Scaled>())
                return core::Money::fromScaled(v.toScaled(2).value, 2).toString(u'.');
            if (v.is<QDate>())
                return v.toDate().toString(u"dd.MM.yyyy"_s);
            return v.toString();
        }
    // A non-fatal failure, so the remaining expectations still run. The empty return then fails
    // the comparison as well.
    ADD_FAILURE() << "no column " << name.toStdString();
    return {};
}

struct Expected {
    QString column, value;
};

// Computes the list values and the print values once. It asserts their sizes against the column
// lists so the index lookups in `of` stay in range, then compares each expected column.
void check(const char* name, const decl::Line& l, const QString& section, const std::vector<Expected>& want) {
    SCOPED_TRACE(name);
    const QList<fb::Value> shown = decl::LineValues(l, section);
    const QList<fb::Value> printed = decl::PrintValues(l, kOrg);
    ASSERT_EQ(shown.size(), decl::LineColumns().size());
    ASSERT_EQ(printed.size(), decl::PrintColumns().size());
    for (const Expected& w : want) {
        // "P:" names a column of the print view.
        const bool print = w.column.startsWith(u"P:"_s);
        // Strips the "P:" prefix to get the print view's own column name.
        const QString column = print ? w.column.mid(2) : w.column;
        EXPECT_EQ(print ? of(decl::PrintColumns(), printed, column) : of(decl::LineColumns(), shown, column),
                  w.value)
            << w.column.toStdString();
    }
}

} // namespace

TEST(DeclarationLines, CalculatedColumnsOfTheListTheExportAndThePrint) {
    // A sales-journal correction (section 10): the increase on its own side, the decrease on the other.
    check("correction with an increase only",
          line(u"rf"_s,
               [](decl::Line& l) {
                   // skorr "k" marks a correction. datI and dokI name the corrected invoice, which
                   // the export reads as DOK_F_K 5 and DAT_F_K 01.07.2024. DOK_K_K and DAT_K_K
                   // come from the line's own number and date.
                   l.e.skorr = u"k"_s;
                   l.e.datI = QDate(2024, 7, 1);
                   l.e.dokI = u"5"_s;
                   // For an rf line the sales side r holds the increase: 100 + 20 gives SUMUV_J
                   // 120.00, while SUM_J stays 0.00.
                   put(l.e.r, oglav::R20, "100", "20");
               }),
          u"fr"_s,
          {{u"SUMUV_J"_s, u"120.00"_s},
           {u"NALUV_J"_s, u"20.00"_s},
           {u"SUMUM_J"_s, u"0.00"_s},
           {u"NALUM_J"_s, u"0.00"_s},
           {u"SUM_J"_s, u"0.00"_s},
           {u"SUMUV_G"_s, u"120-00 "_s},
           {u"SUMUM_G"_s, u" "_s},
           {u"SKORR_G"_s, u"  К"_s},
           // The export names the invoice corrected first, then the correction invoice.
           {u"DOK_F_K"_s, u"5"_s},
           {u"DAT_F_K"_s, u"01.07.2024"_s},
           {u"DOK_K_K"_s, u"17"_s},
           {u"DAT_K_K"_s, u"05.08.2024"_s}});
    check("correction with a decrease only",
          line(u"rf"_s,
               [](decl::Line& l) {
                   l.e.skorr = u"k"_s;
                   // The purchase side p of an rf line is read as the decrease, SUMUM_J 120.00.
                   put(l.e.p, oglav::R20, "100", "20");
               }),
          u"fr"_s,
          {{u"SUMUV_J"_s, u"0.00"_s},
           {u"NALUV_J"_s, u"0.00"_s},
           {u"SUMUM_J"_s, u"120.00"_s},
           {u"NALUM_J"_s, u"20.00"_s},
           {u"NALUV_G"_s, u" "_s},
           {u"NALUM_G"_s, u"20-00 "_s}});
    check("correction with both",
          line(u"pf"_s,
               [](decl::Line& l) {
                   l.e.skorr = u"k"_s;
                   // For a pf line the roles swap: p (50 + 5 at 10%) gives the increase 55.00, and
                   // r (10 + 2 at 20%) gives the decrease 12.00.
                   put(l.e.p, oglav::R10, "50", "5");
                   put(l.e.r, oglav::R20, "10", "2");
               }),
          u"fp"_s,
          {{u"SUMUV_J"_s, u"55.00"_s},
           {u"NALUV_J"_s, u"5.00"_s},
           {u"SUMUM_J"_s, u"12.00"_s},
           {u"NALUM_J"_s, u"2.00"_s}});
    check("an ordinary invoice of the journal",
          line(u"ff"_s, [](decl::Line& l) { put(l.e.r, oglav::R20, "1000", "200"); }), u"ff"_s,
          {{u"SUM_J"_s, u"1200.00"_s},
           {u"NAL_J"_s, u"200.00"_s},
           {u"SUM_G"_s, u"1200-00 "_s},
           {u"NAL_G"_s, u"200-00 "_s},
           {u"VAL"_s, u"643"_s},
           {u"KLIEN_G"_s, u" ООО «Альфа»"_s},
           // Section 12 holds its amounts on the sales side, and prints them from there.
           {u"P:SUM_K"_s, u"1200.00"_s},
           {u"P:NAL_K"_s, u"200.00"_s},
           {u"P:SUM_G"_s, u"1200-00 "_s},
           {u"P:KNAM_G"_s, u"ООО «Альфа»"_s}});
    // An annulment is negative in the export columns and in the print alike.
    check("annulment", line(u"ra"_s, [](decl::Line& l) { put(l.e.r, oglav::R20, "1000", "200"); }), u"kr"_s,
          {{u"STO_20_K"_s, u"-1000.00"_s},
           {u"NAL_20_K"_s, u"-200.00"_s},
           {u"NAL_K"_s, u"-200.00"_s},
           {u"SUM_K"_s, u"-1200.00"_s},
           {u"STO_20_G"_s, u"1000-00 "_s},
           {u"P:STO_20_K"_s, u"-1000.00"_s},
           {u"P:SUM_K"_s, u"-1200.00"_s},
           {u"P:NAL_20_G"_s, u"-200-00 "_s}});
    check("partial payment",
          line(u"pb"_s,
               [](decl::Line& l) {
                   // metka "ч" marks a partial payment. The print appends "част.оплата" to the tax
                   // and sum texts and shows the payment date with a two-digit year, 10.08.24.
                   l.e.metka = u"ч"_s;
                   l.e.datO = QDate(2024, 8, 10);
                   // The payment document number is held on the line itself, not on its entry.
                   l.dokO = u"ПП-11"_s;
                   put(l.e.p, oglav::R20, "400", "80");
               }),
          u"kp"_s,
          {{u"METKA_G"_s, u"ч"_s},
           {u"P:NAL_G"_s, u"80-00  част.оплата"_s},
           {u"P:SUM_G"_s, u"480-00  част.оплата"_s},
           {u"P:STO_10_G"_s, u" "_s},
           {u"P:DOK_O_G"_s, u"ПП-11"_s},
           {u"P:DAT_O_G"_s, u"10.08.24"_s}});
    check("advance",
          line(u"rb"_s,
               [](decl::Line& l) {
                   l.e.metka = u"a"_s;
                   // The advance sets only the tax and the sums, bypassing put, so no base exists.
                   // The empty 18% columns are expected as "-    ", and the sum 200 is not base
                   // plus tax.
                   l.e.r.nal[oglav::R20] = rub("33.33");
                   l.e.r.nal_total = rub("33.33");
                   l.e.r.sum = rub("200");
               }),
          u"kr"_s,
          {{u"STO_18_G"_s, u"-    "_s},
           {u"NAL_18_G"_s, u"-    "_s},
           {u"NAL_20_G"_s, u"33-33 "_s},
           {u"METKA_G"_s, u"а"_s},
           {u"SUM_G"_s, u"200-00 "_s}});
    // A tax agent's sales line prints the organization (the file names it too: the XML tests).
    check("tax agent",
          line(u"rb"_s,
               [](decl::Line& l) {
                   // nagen "n" marks a tax agent. The list brackets the party's name, and the
                   // print shows kOrg with its INN and KPP instead.
                   l.e.nagen = u"n"_s;
                   l.knam = u"Gamma GmbH"_s;
                   l.e.klien = l.knam;
                   l.kinn = u"9909000003"_s;
                   // The foreign party has no KPP. The printed KPP still comes from kOrg.
                   l.kkpp.clear();
                   put(l.e.r, oglav::R20, "800", "160");
               }),
          u"kr"_s,
          {{u"KLIEN_G"_s, u"[Gamma GmbH]"_s},
           {u"P:KNAM_G"_s, u"ООО «Своя фирма»"_s},
           {u"P:KINN_G"_s, u"7702000002/"_s},
           {u"P:KKPP_G"_s, u"770201001"_s}});
    // A purchase line of the same party stays the seller's.
    check("a seller on the purchase side", line(u"pb"_s, [](decl::Line& l) { l.e.nagen = u"n"_s; }), u"kp"_s,
          {{u"P:KNAM_G"_s, u"ООО «Альфа»"_s}, {u"P:KINN_G"_s, u"7701000001/"_s}});
    // An entrepreneur has no KPP: the INN prints without "/".
    check("entrepreneur",
          line(u"rb"_s,
               [](decl::Line& l) {
                   // klic "ip" with a 12-digit INN and no KPP: the print shows the INN without a
                   // trailing "/" and an empty KPP column.
                   l.klic = u"ip"_s;
                   l.kinn = u"770100000017"_s;
                   l.kkpp.clear();
               }),
          u"kr"_s, {{u"P:KINN_G"_s, u"770100000017"_s}, {u"P:KKPP_G"_s, QString()}});
    // The operation codes are split on ';' into OP1 and OP2. OP3 is expected empty when no third
    // code exists.
    check("operation codes", line(u"rb"_s, [](decl::Line& l) { l.opera = u"01;26"_s; }), u"kr"_s,
          {{u"OP1"_s, u"01"_s}, {u"OP2"_s, u"26"_s}, {u"OP3"_s, QString()}});
}

TEST(DeclarationLines, TotalsCountAnnulmentsNegativelyOnTheSectionsSide) {
    oglav::Totals t;
    // An ordinary sale of 1000 + 200 at 20%.
    decl::AddToTotals(t, line(u"rb"_s, [](decl::Line& l) { put(l.e.r, oglav::R20, "1000", "200"); }),
                      u"kr"_s);
    // The annulment subtracts: the 20% base becomes 1000 − 300 = 700, the tax 200 − 60 = 140 and
    // the sum 840.
    decl::AddToTotals(t, line(u"ra"_s, [](decl::Line& l) { put(l.e.r, oglav::R20, "300", "60"); }), u"kr"_s);
    decl::AddToTotals(t,
                      line(u"rb"_s,
                           [](decl::Line& l) {
                               // A base of 40 at RNE with no tax raises totalSto to 740 and
                               // totalSum to 880 and leaves totalNal at 140.
                               put(l.e.r, oglav::RNE, "40");
                               put(l.e.p, oglav::R20, "999",
                                   "199.80"); // the other side is no part of section 9
                           }),
                      u"kr"_s);
    EXPECT_EQ(t.sto[oglav::R20], rub("700"));
    EXPECT_EQ(t.nal[oglav::R20], rub("140"));
    EXPECT_EQ(t.sum[oglav::R20], rub("840"));
    EXPECT_EQ(t.sto[oglav::RNE], rub("40"));
    EXPECT_EQ(t.totalSto, rub("740"));
    EXPECT_EQ(t.totalNal, rub("140"));
    EXPECT_EQ(t.totalSum, rub("880"));
    oglav::Totals p;
    // A purchase annulment in section 8 counts its p side negatively: −(90 + 9) = −99.
    decl::AddToTotals(p, line(u"pa"_s, [](decl::Line& l) { put(l.e.p, oglav::R10, "90", "9"); }), u"kp"_s);
    EXPECT_EQ(p.totalSum, rub("-99"));
}

TEST(DeclarationLines, SectionRules) {
    struct Case {
        QString section, number, fixedKind, source;
        bool editable, filter;
        int loadItems;
    };
    // The books (kp, kr) have no fixed kind and two load items. Their addenda (dp, dr) have one
    // load item. The journals fr and fp have a fixed kind, no source, no editing and no load. ff
    // has a fixed kind but stays editable with one load item.
    const Case cases[] = {
        {u"kp"_s, u"8"_s, QString(), u"КнПокупок"_s, true, true, 2},
        {u"dp"_s, u"8.1"_s, QString(), u"КнПокупок"_s, true, true, 1},
        {u"kr"_s, u"9"_s, QString(), u"КнПродаж"_s, true, true, 2},
        {u"dr"_s, u"9.1"_s, QString(), u"КнПродаж"_s, true, true, 1},
        {u"fr"_s, u"10"_s, u"rf"_s, QString(), false, false, 0},
        {u"fp"_s, u"11"_s, u"pf"_s, QString(), false, false, 0},
        {u"ff"_s, u"12"_s, u"ff"_s, QString(), true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section.toStdString());
        EXPECT_EQ(decl::SectionCode(c.number), c.section);
        EXPECT_EQ(decl::SectionNumber(c.section), c.number);
        EXPECT_EQ(decl::FixedKind(c.section), c.fixedKind);
        EXPECT_EQ(decl::LoadSource(c.section), c.source);
        EXPECT_EQ(decl::LinesEditable(c.section), c.editable);
        EXPECT_EQ(decl::FilterAndTotals(c.section), c.filter);
        EXPECT_EQ(decl::LoadItems(c.section).size(), c.loadItems);
        // Converting the section to its list code and back must give the same section.
        EXPECT_EQ(decl::SectionOfListCode(decl::SectionListCode(c.section)), c.section);
        // The kind chooser offers the section's kinds, an annulment first in the books.
        const QList<oglav::ChooserRow> kinds = decl::KindRows(c.section);
        // Sections without a fixed kind offer two kinds starting with the first of SectionKinds,
        // while fixed-kind sections offer only their own.
        EXPECT_EQ(kinds.size(), c.fixedKind.isEmpty() ? 2 : 1);
        EXPECT_EQ(kinds.first().code,
                  c.fixedKind.isEmpty() ? decl::SectionKinds(c.section).first() : c.fixedKind);
    }
    // A number outside 8 to 12, such as "13", maps to an empty code.
    EXPECT_EQ(decl::SectionCode(u"13"_s), QString());
    EXPECT_EQ(decl::IndicatorColumn(u"dr"_s), u"R091P001"_s);
    EXPECT_EQ(decl::IndicatorText(u"0"_s), u"неактуальны"_s);
    EXPECT_EQ(decl::IndicatorText(u"1"_s), u"актуальны"_s);
    // The source label wraps the name as " [ … ]". An empty source gives an empty label.
    EXPECT_EQ(decl::SourceLabel(u"КнПродаж"_s), u" [ КнПродаж ]"_s);
    EXPECT_EQ(decl::SourceLabel(QString()), QString());
    // The print menu's items 2, 3, 4, 5 and 8 print sections 8, 8.1, 9, 9.1 and 12.
    QStringList printed;
    // Collects each print item as "tag:template" so the whole menu compares in order.
    for (const decl::SectionPrint& p : decl::SectionPrints())
        printed << QString::number(p.tag) + u':' + p.templateName;
    EXPECT_EQ(printed, (QStringList{u"2:p_a19nds080"_s, u"3:p_a19nds081"_s, u"4:p_a19nds090"_s,
                                    u"5:p_a19nds091"_s, u"8:p_a19nds120"_s}));
    // The sales book's lists name the buyer, the purchase book's the seller; only the books have a source.
    auto titles = [](const QString& section) {
        QStringList t;
        // Lists each list column as "field=title" so a header can be checked by exact text.
        for (const core::GridColumn& c : decl::LineListColumns(section))
            t << c.field + u'=' + c.title;
        return t;
    };
    EXPECT_TRUE(titles(u"kr"_s).contains(u"KLIEN_G=Покупатель [НалогАгент]"_s));
    EXPECT_TRUE(titles(u"kp"_s).contains(u"KLIEN_G=Продавец"_s));
    EXPECT_TRUE(titles(u"kp"_s).contains(u"SRC=Источник"_s));
    // Joining the titles before searching catches a SRC column under any title.
    EXPECT_FALSE(titles(u"dp"_s).join(u' ').contains(u"SRC="_s));
    EXPECT_TRUE(titles(u"fp"_s).contains(u"GTD=ГТД"_s));
    EXPECT_FALSE(titles(u"fr"_s).join(u' ').contains(u"GTD="_s));
}
