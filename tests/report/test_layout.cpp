// Layout without a window: the positioned page primitives of a few fixtures compared with stored
// dumps, a few facts checked directly, and the messages for bad templates.
#include "report/layout.h"
#include "report_fixtures.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using report::RowsDataSet;
using report::Value;

namespace {

// Rows whose SUM is i*10 + 0.50 (units i*1000+50, scale 2): row 1 is 10.50 and row 12 is 120.50.
std::shared_ptr<RowsDataSet> numberedRows(int n) {
    auto rows = std::make_shared<RowsDataSet>(u"frxROWS"_s, QStringList{u"NAME"_s, u"SUM"_s, u"NOTE"_s});
    for (int i = 1; i <= n; ++i)
        rows->addRow(
            {Value::text(u"Строка %1"_s.arg(i)), Value::decimal(i * 1000 + 50, 2), Value::text(u"-"_s)});
    return rows;
}

report::PreparedReport build(const QString& templatePath, const report::ReportContext& ctx) {
    return report::buildReport(report::loadTemplate(templatePath), ctx);
}

// Keeps only Text primitives, in the page's item order; lines and frames are skipped.
QStringList textsOf(const report::Page& page) {
    QStringList out;
    for (const auto& p : page.items) {
        if (p.kind == report::Primitive::Kind::Text)
            out << p.text;
    }
    return out;
}

TEST(ReportLayout, PageBreakRepeatsHeaderWithPageTotals) {
    report::ReportContext ctx;
    ctx.addDataSet(numberedRows(30));
    const auto r = build(testdata::dataPath(u"page_break.xml"_s), ctx);
    // compareDump returns an empty string when the dump matches the stored one, so any other
    // result is printed as the failure.
    EXPECT_EQ(testdata::compareDump(r.dump(), u"page_break.dump"_s), QString());

    ASSERT_EQ(r.pages.size(), 3u);
    // 12 rows fit a page: per-page totals of rows 1-12, 13-24 and 25-30, and the grand total at the end.
    const QStringList p1 = textsOf(r.pages[0]), p2 = textsOf(r.pages[1]), p3 = textsOf(r.pages[2]);
    EXPECT_TRUE(p1.contains(u"Лист 1 из 3"_s));
    EXPECT_TRUE(p2.contains(u"Лист 2 из 3"_s));
    EXPECT_TRUE(p2.contains(u"Наименование"_s));
    EXPECT_TRUE(p1.contains(u"Итого по листу 1: 12 стр."_s));
    EXPECT_TRUE(p1.contains(u"786-00"_s)); // 10.50 + ... + 120.50
    EXPECT_TRUE(p2.contains(u"Итого по листу 2: 12 стр."_s));
    // Rows 13 to 24: 10*(13+...+24) + 12*0.50 = 2220 + 6 = 2226.00.
    EXPECT_TRUE(p2.contains(u"2226-00"_s));
    EXPECT_TRUE(p3.contains(u"Итого по листу 3: 6 стр."_s));
    EXPECT_TRUE(p3.contains(u"Всего строк: 30"_s));
    // All 30 rows: 10*465 + 30*0.50 = 4665.00.
    EXPECT_TRUE(p3.contains(u"4665-00"_s));
    EXPECT_TRUE(p2.contains(u"13"_s)); // line numbers go on across pages
}

TEST(ReportLayout, PageOffsetShiftsPageNumbers) {
    report::ReportContext ctx;
    ctx.addDataSet(numberedRows(30));
    // With an offset of 4 and three pages, the pages are numbered 5 to 7 out of 3+4 = 7.
    ctx.setPageOffset(4);
    const auto r = build(testdata::dataPath(u"page_break.xml"_s), ctx);
    EXPECT_EQ(testdata::compareDump(r.dump(), u"page_break_offset.dump"_s), QString());
    EXPECT_TRUE(textsOf(r.pages[0]).contains(u"Лист 5 из 7"_s));
    EXPECT_TRUE(textsOf(r.pages[2]).contains(u"Итого по листу 7: 6 стр."_s));
}

TEST(ReportLayout, RowStretchesToItsTallestText) {
    report::ReportContext ctx;
    auto rows = std::make_shared<RowsDataSet>(u"frxROWS"_s, QStringList{u"NAME"_s, u"SUM"_s, u"NOTE"_s});
    rows->addRow({Value::text(u"Короткое"_s), Value::decimal(100, 2), Value::text(u"x"_s)});
    rows->addRow(
        {Value::text(u"Очень длинное наименование, которое займёт несколько строк в узкой колонке"_s),
         Value::decimal(-250, 2), Value::text(u"примечание"_s)});
    rows->addRow(
        {Value::text(u"Третья"_s), Value::decimal(0, 2),
         Value::text(u"длинное примечание в колонке, растущей по своему тексту, длиннее наименования "
                     u"третьей строки"_s)});
    ctx.addDataSet(rows);
    const auto r = build(testdata::dataPath(u"stretch.xml"_s), ctx);
    EXPECT_EQ(testdata::compareDump(r.dump(), u"stretch.dump"_s), QString());

    // The second row's cells share its grown height; the fixed cell keeps 5 mm.
    const auto& items = r.pages.at(0).items;
    // Returns the first primitive whose text starts with the prefix, or null if there is none.
    auto find = [&](const QString& prefix) -> const report::Primitive* {
        for (const auto& p : items) {
            if (p.text.startsWith(prefix))
                return &p;
        }
        return nullptr;
    };
    const auto* name = find(u"Очень длинное"_s);
    ASSERT_NE(name, nullptr);
    EXPECT_GT(name->h, 5.0);
    EXPECT_TRUE(name->text.contains(u'\n'));
    int tallCells = 0;
    for (const auto& p : items) {
        // Positions and heights are doubles, so equality is tested within 1e-6.
        if (std::abs(p.y - name->y) < 1e-6 && std::abs(p.h - name->h) < 1e-6)
            ++tallCells;
        // The cell with the text "не растёт" is the fixed-height one in the second row.
        if (std::abs(p.y - name->y) < 1e-6 && p.text == u"не растёт"_s) {
            EXPECT_DOUBLE_EQ(p.h, 5.0);
        }
    }
    EXPECT_EQ(tallCells, 4); // number, name, vertical line, sum; the grow cell keeps its own height
}

TEST(ReportLayout, ExampleTemplateMasterDetailGroupsAndTotals) {
    report::ReportContext ctx;
    testdata::setOrganization(ctx);
    testdata::addInvoices(ctx);
    testdata::bindStandInFunctions(ctx);
    const auto r = build(testdata::reportPath(u"pr_example.xml"_s), ctx);
    EXPECT_EQ(testdata::compareDump(r.dump(), u"example.dump"_s), QString());

    ASSERT_EQ(r.pages.size(), 1u);
    const QStringList t = textsOf(r.pages[0]);
    const QString all = t.join(u'|');
    // Master rows with their detail lines, in order; invoice 102 has no lines.
    EXPECT_LT(all.indexOf(u"101 от 10.01.2023"_s), all.indexOf(u"Стол (2 шт.)"_s));
    EXPECT_LT(all.indexOf(u"Стул (4 шт.)"_s), all.indexOf(u"102 от 15.01.2023"_s));
    EXPECT_TRUE(t.contains(u"Строк: 2, по строкам:"_s));
    EXPECT_TRUE(t.contains(u"12000-00"_s));
    EXPECT_TRUE(t.contains(u"Итого по покупателю (2 сф):"_s));
    EXPECT_TRUE(t.contains(u"12350-50"_s));
    EXPECT_TRUE(t.contains(u"Всего счетов-фактур: 3"_s));
    EXPECT_TRUE(t.contains(u"11850-50"_s));
    EXPECT_TRUE(t.contains(u"Всего на сумму: <прописью 11850-50>"_s));
    EXPECT_TRUE(t.contains(u"Итого на листе: 3 сф на сумму 11850-50"_s));
    EXPECT_TRUE(t.contains(u"ООО \"Ромашка\", ИНН 7701234567"_s));
    EXPECT_TRUE(t.contains(u"Напечатано 21.04.2023 14:30"_s));
    EXPECT_TRUE(t.contains(u"-500-00"_s));
    EXPECT_EQ(t.count(u"Покупатель: АО \"Береза\""_s), 1);
    EXPECT_EQ(t.count(u"товар (количество)"_s), 2); // a detail header for each invoice that has lines
    EXPECT_LT(all.indexOf(u"101 от 10.01.2023"_s), all.indexOf(u"товар (количество)"_s));
    EXPECT_LT(all.indexOf(u"товар (количество)"_s), all.indexOf(u"Стол (2 шт.)"_s));
}

TEST(ReportLayout, KeepTogetherMovesAnInvoiceWithItsLinesToTheNextPage) {
    report::ReportContext ctx;
    testdata::setOrganization(ctx);
    testdata::bindStandInFunctions(ctx);
    // pr_example.xml uses DT1_ and DT2_, and building fails with an unknown-variable error if they
    // are not set.
    ctx.setVariable(u"DT1_"_s, Value::text(u"01.01.2023"_s));
    ctx.setVariable(u"DT2_"_s, Value::text(u"31.03.2023"_s));
    auto inv = std::make_shared<RowsDataSet>(
        u"frxOGLAV"_s, QStringList{u"NMR"_s, u"DOK_F"_s, u"DAT_F"_s, u"KNAM"_s, u"SUM_R"_s});
    auto lines =
        std::make_shared<RowsDataSet>(u"frxDOKUM"_s, QStringList{u"NMR"_s, u"TOVAR"_s, u"KLV1"_s, u"STO1"_s});
    // Twelve invoices with four lines each. NMR i ties each line to its invoice, and every line
    // prints as "строка N.K (1 шт.)".
    for (int i = 0; i < 12; ++i) {
        inv->addRow({Value::integer(i), Value::text(QString::number(i + 1)), Value::date(QDate(2023, 1, 1)),
                     Value::text(u"Покупатель"_s), Value::decimal(100, 2)});
        for (int k = 0; k < 4; ++k)
            lines->addRow({Value::integer(i), Value::text(u"строка %1.%2"_s.arg(i + 1).arg(k + 1)),
                           Value::integer(1), Value::decimal(25, 2)});
    }
    ctx.addDataSet(inv);
    ctx.addDataSet(lines);
    const auto r = build(testdata::reportPath(u"pr_example.xml"_s), ctx);
    ASSERT_GE(r.pages.size(), 2u);
    // No page ends between an invoice and its lines: every page that shows "строка N.1" also shows "строка
    // N.4".
    for (const auto& page : r.pages) {
        const QStringList t = textsOf(page);
        for (int i = 1; i <= 12; ++i) {
            const bool first = t.contains(u"строка %1.1 (1 шт.)"_s.arg(i));
            const bool last = t.contains(u"строка %1.4 (1 шт.)"_s.arg(i));
            // The first and fourth lines of an invoice must be either both on this page or both
            // absent.
            EXPECT_EQ(first, last) << "invoice " << i;
        }
    }
}

TEST(ReportLayout, FirstAndLastPageFlagsAndStartNewPage) {
    // The fixture is edited as text. The replacements below match exact band opening tags in
    // page_break.xml; if they match nothing, the template stays unchanged and the page checks
    // fail.
    QFile f(testdata::dataPath(u"page_break.xml"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray base = f.readAll();
    report::ReportContext ctx;
    ctx.addDataSet(numberedRows(20));
    // Returns the 1-based numbers of the pages that have at least one text starting with the
    // prefix; each page is counted once.
    auto pagesWith = [](const report::PreparedReport& r, const QString& prefix) {
        QList<int> pages;
        for (size_t i = 0; i < r.pages.size(); ++i) {
            for (const QString& t : textsOf(r.pages[i])) {
                if (t.startsWith(prefix)) {
                    pages << static_cast<int>(i + 1);
                    break;
                }
            }
        }
        return pages;
    };

    // The header is hidden on the first page and the footer on the last, so the page title appears
    // only on page 2 and the page totals only on page 1.
    QByteArray xml = base;
    xml.replace("<band type=\"pageHeader\" height=\"10\">",
                "<band type=\"pageHeader\" height=\"10\" printOnFirstPage=\"false\">");
    xml.replace("<band type=\"pageFooter\" height=\"6\" printOnFirstPage=\"true\">",
                "<band type=\"pageFooter\" height=\"6\" printOnLastPage=\"false\">");
    auto r = report::buildReport(report::parseTemplate(xml, u"flags.xml"_s), ctx);
    ASSERT_EQ(r.pages.size(), 2u);
    EXPECT_EQ(pagesWith(r, u"Лист"_s), (QList<int>{2}));
    EXPECT_EQ(pagesWith(r, u"Итого по листу"_s), (QList<int>{1}));
    EXPECT_EQ(pagesWith(r, u"Строка 14"_s), (QList<int>{1})); // without the header page 1 holds two more rows

    // With startNewPage on the summary, the 20 rows fill two pages and the summary moves to a
    // third page of its own, whose page footer counts 0 rows.
    xml = base;
    xml.replace("<band type=\"summary\" height=\"6\">",
                "<band type=\"summary\" height=\"6\" startNewPage=\"true\">");
    r = report::buildReport(report::parseTemplate(xml, u"flags.xml"_s), ctx);
    ASSERT_EQ(r.pages.size(), 3u);
    EXPECT_EQ(pagesWith(r, u"Всего строк: 20"_s), (QList<int>{3}));
    EXPECT_EQ(pagesWith(r, u"Строка 20"_s), (QList<int>{2}));
    EXPECT_EQ(pagesWith(r, u"Итого по листу 3: 0 стр."_s), (QList<int>{3}));
}

// The "Итого" of the last sheet stands right after its last row: PAGESUM in a data footer counts the rows
// of that page only, while the page footer of the pages before gives theirs.
TEST(ReportLayout, PageTotalsInADataFooterCountThatPageOnly) {
    // A 100×60 mm page with 5 mm margins leaves 50 mm of height. Rows, the data footer, the
    // summary and the page footer are all 5 mm tall.
    const QByteArray xml = R"(<report name="t">
  <page width="100" height="60" left="5" top="5" right="5" bottom="5"/>
  <band type="masterData" name="Rows" dataset="frxROWS" height="5">
    <text left="0" top="0" width="60" height="5">[frxROWS."NAME"]</text>
  </band>
  <band type="dataFooter" data="Rows" height="5">
    <text left="0" top="0" width="90" height="5">Итого на листе: [PAGECOUNT()] стр., [FormatMoney(PAGESUM(frxROWS."SUM"))]</text>
  </band>
  <band type="summary" height="5">
    <text left="0" top="0" width="90" height="5">Всего: [COUNT()] стр., [FormatMoney(SUM(frxROWS."SUM"))]</text>
  </band>
  <band type="pageFooter" height="5" printOnLastPage="false">
    <text left="0" top="0" width="90" height="5">Итого на листе: [PAGECOUNT()] стр., [FormatMoney(PAGESUM(frxROWS."SUM"))]</text>
  </band>
</report>)";
    report::ReportContext ctx;
    ctx.addDataSet(numberedRows(10));
    const auto r = report::buildReport(report::parseTemplate(xml, u"pagesum.xml"_s), ctx);
    ASSERT_EQ(r.pages.size(), 2u);
    // 9 rows fit the first page (45 mm of 50 less the footer); the second holds row 10 with its totals.
    EXPECT_TRUE(textsOf(r.pages[0]).contains(u"Итого на листе: 9 стр., 454-50"_s));
    const QStringList last = textsOf(r.pages[1]);
    // Row 10 alone gives 100.50, and the grand total is 10*55 + 10*0.50 = 555.00.
    EXPECT_TRUE(last.contains(u"Итого на листе: 1 стр., 100-50"_s));
    EXPECT_TRUE(last.contains(u"Всего: 10 стр., 555-00"_s));

    // A page footer with a condition prints only where it holds: here not after the ninth row.
    QByteArray conditional = xml;
    conditional.replace(
        "printOnLastPage=\"false\">",
        "printOnLastPage=\"false\" condition=\"frxROWS.&quot;NAME&quot; &lt;&gt; 'Строка 9'\">");
    const auto c = report::buildReport(report::parseTemplate(conditional, u"pagesum.xml"_s), ctx);
    ASSERT_EQ(c.pages.size(), 2u);
    EXPECT_FALSE(textsOf(c.pages[0]).contains(u"Итого на листе: 9 стр., 454-50"_s));
    EXPECT_TRUE(textsOf(c.pages[0]).contains(u"Строка 9"_s));

    // Nine rows fill the first page, leaving no room for the data footer: the last row goes with it to the
    // second page, so that the first still ends with its "Итого" (the condition holds after the eighth row).
    report::ReportContext nine;
    nine.addDataSet(numberedRows(9));
    QByteArray lastRow = xml;
    lastRow.replace("printOnLastPage=\"false\">",
                    "printOnLastPage=\"false\" condition=\"frxROWS.&quot;NAME&quot; &lt;&gt; 'Строка 9'\">");
    const auto k = report::buildReport(report::parseTemplate(lastRow, u"pagesum.xml"_s), nine);
    ASSERT_EQ(k.pages.size(), 2u);
    const QStringList first = textsOf(k.pages[0]), second = textsOf(k.pages[1]);
    EXPECT_TRUE(first.contains(u"Строка 8"_s));
    EXPECT_FALSE(first.contains(u"Строка 9"_s));
    // Rows 1 to 8: 10*36 + 8*0.50 = 364.00.
    EXPECT_TRUE(first.contains(u"Итого на листе: 8 стр., 364-00"_s)) << first.join(u'|').toStdString();
    EXPECT_TRUE(second.contains(u"Строка 9"_s));
    // Row 9 alone gives 90.50.
    EXPECT_TRUE(second.contains(u"Итого на листе: 1 стр., 90-50"_s)) << second.join(u'|').toStdString();
}

struct BadTemplate {
    const char* xml;
    const char* fragment;
};

class BadTemplates : public ::testing::TestWithParam<BadTemplate> {};

// msg stays empty when nothing is thrown, and both checks below then fail.
TEST_P(BadTemplates, GiveAClearMessage) {
    const BadTemplate& c = GetParam();
    report::ReportContext ctx;
    ctx.addDataSet(numberedRows(2));
    QString msg;
    try {
        report::buildReport(report::parseTemplate(QByteArray(c.xml), u"bad.xml"_s), ctx);
    } catch (const report::ReportError& e) {
        msg = e.message();
    }
    // Every message has to start with the template name followed by its line.
    EXPECT_TRUE(msg.startsWith(u"bad.xml, строка "_s)) << msg.toStdString();
    EXPECT_TRUE(msg.contains(QString::fromUtf8(c.fragment))) << msg.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadTemplates,
    ::testing::Values(
        BadTemplate{"<report><band type=\"summary\" height=\"5\"><text", "строка 1"},
        BadTemplate{"не xml вовсе", "строка 1"},
        BadTemplate{"<report>\n<band type=\"footer\" height=\"5\"/></report>",
                    "строка 2: неизвестный тип бэнда «footer»"},
        BadTemplate{"<report>\n<band type=\"summary\" height=\"5\">\n<text left=\"0\" top=\"0\" width=\"5\" "
                    "height=\"5\" colour=\"red\">x</text></band></report>",
                    "строка 3: у <text> нет атрибута «colour»"},
        BadTemplate{
            "<report>\n<band type=\"masterData\" dataset=\"frxROWS\" height=\"5\">\n<text left=\"0\" "
            "top=\"0\" width=\"5\" height=\"5\">[frxROWS.\"NAMEX\"]</text></band></report>",
            "строка 3, бэнд «masterData1»: выражение [frxROWS.\"NAMEX\"]: позиция 1: неизвестное поле"},
        BadTemplate{
            "<report>\n<band type=\"summary\" height=\"5\">\n\n<text left=\"0\" top=\"0\" width=\"5\" "
            "height=\"5\">[Nope(1)]</text></band></report>",
            "строка 4, бэнд «summary1»: выражение [Nope(1)]: позиция 1: неизвестная функция «Nope»"},
        BadTemplate{"<report>\n<band type=\"detailData\" dataset=\"frxROWS\" master=\"M\" masterKey=\"A\" "
                    "detailKey=\"B\" height=\"5\"/></report>",
                    "master=\"M\" не называет подходящий бэнд"},
        BadTemplate{"<report>\n<band type=\"summary\" height=\"5\">\n<text left=\"0\" top=\"0\" width=\"5\" "
                    "height=\"5\" format=\"деньги\">x</text></band></report>",
                    "формат «деньги» непонятен"},
        BadTemplate{"<report>\n<band type=\"summary\" height=\"5\">\n<text left=\"0\" top=\"0\" width=\"5\" "
                    "height=\"5\">[SUM(frxROWS.\"SUM\")]</text></band></report>",
                    "нет бэнда данных для SUM"}));

// setAllowMissingDataSets lets the template build without the invoice data sets; the title still
// prints, and the report fits on one page.
TEST(ReportLayout, MissingDataSetsAllowedForChecking) {
    report::ReportContext ctx;
    testdata::bindStandInFunctions(ctx);
    ctx.setAllowMissingDataSets(true);
    ctx.setVariable(u"DT1_"_s, Value::text(u"01.01.2023"_s));
    ctx.setVariable(u"DT2_"_s, Value::text(u"31.03.2023"_s));
    const auto r = build(testdata::reportPath(u"pr_example.xml"_s), ctx);
    ASSERT_EQ(r.pages.size(), 1u);
    EXPECT_TRUE(textsOf(r.pages[0]).contains(u"Реестр выданных счетов-фактур"_s));
}

} // namespace
