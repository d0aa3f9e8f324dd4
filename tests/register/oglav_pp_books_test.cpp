// The printed books, journals and invoice list of a fixture quarter: each template run through its print
// data module and the report engine to PDF, then read back with pdftotext. The form's headings and column
// numbers must be there whole, every row of the quarter and none outside it, and the "Всего" row must hold
// the sums of the fixture's amounts, added up here on their own.
#include "core/nkdm.h"
#include "programdb.h"
#include "refbooks/s_offic_dm.h"
#include "register/oglav_pp.h"
#include "report/export.h"
#include "report/layout.h"
#include "report/program_bindings.h"
#include "report/report_paths.h"
#include "report/textmeasure.h"
#include "testenv.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace Qt::Literals::StringLiterals;
using namespace oglav::pp;

namespace {

// The global environment loads register_books.sql and registers the program's report functions on
// nk. folder and nk are references to the environment's static pointers, so each test sees what
// the environment holds when it runs.
const auto* const database = ::testing::AddGlobalTestEnvironment(new testenv::ProgramDatabase(
    {u"register_books.sql"_s}, [](TNKDm& nk) { report::registerProgramFunctions(nk); }));
testenv::ProgramFolder*& folder = testenv::ProgramDatabase::folder;
TNKDm*& nk = testenv::ProgramDatabase::nk;

// The fixture's amounts of one book, as register_books.sql writes them: the side of that book, an
// annulment negative.
enum Col { S22, N22, S20, N20, S18, N18, S10, N10, S05, N05, S07, N07, S00, SNE, ColCount };
using Amounts = std::array<qint64, ColCount>; // kopecks
// sign is +1, or -1 for an annulled entry. The amounts are kopecks, and the columns left out of an
// initializer are zero.
struct FixtureRow {
    int sign;
    Amounts a;
};
// Each row carries the amounts of one sales entry. For example, С-101 is 1000-00 of value and
// 220-00 of tax at 22 %.
const std::vector<FixtureRow> kSales = {
    {1, {100000, 22000}},                                    // С-101, 22 %
    {1, {0, 0, 50000, 10000}},                               // С-102, 20 %
    {1, {0, 0, 0, 0, 0, 0, 0, 0, 20000, 1000, 30000, 2100}}, // С-103, 5 % and 7 %
    {-1, {10000, 2200}},                                     // С-104, annulled
    {1, {5000, 1100}},                                       // К-105, correction of С-101
    {1, {0, 0, 30000, 6000}},                                // С-106, tax agent
    {1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 25000}},     // С-107, without tax
    {1, {0, 0, 0, 0, 0, 0, 8000, 800, 0, 0, 0, 0, 4500}},    // С-108, 10 % and 0 %
    {1, {0, 0, 0, 0, 7000, 1260}},                           // С-109, 18 %
    {1, {500, 110}},                                         // КП-205, decrease of a received correction
};
const std::vector<FixtureRow> kPurchases = {
    {1, {200000, 44000}},                                // П-201
    {1, {0, 0, 40000, 8000}},                            // П-202, partial payment
    {-1, {0, 0, 0, 0, 0, 0, 9000, 900}},                 // П-203, annulled
    {1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 15000}}, // П-204, exempt
    {1, {1000, 220}},                                    // КП-205
};

// An amount as the printed books write it: "1234-50", "-99-00".
QString money(qint64 kopecks) {
    // The sign is taken apart so that kopecks keep two digits: 123450 gives "1234-50", -9900 gives
    // "-99-00" and 5 gives "0-05".
    const QString sign = kopecks < 0 ? u"-"_s : QString();
    const qint64 k = std::abs(kopecks);
    return sign + QString::number(k / 100) + u'-' + QString::number(k % 100).rightJustified(2, u'0');
}

// One string is produced per column group: every column of the group is added over every row with
// that row's sign. For kAll over kSales this gives 312170, printed as "3121-70". The annulled
// С-104 takes away its 122-00.
std::vector<QString> moneys(const std::vector<FixtureRow>& rows,
                            const std::vector<std::vector<Col>>& columns) {
    std::vector<QString> out;
    for (const auto& cols : columns) {
        qint64 s = 0;
        for (const FixtureRow& r : rows)
            for (Col c : cols)
                s += r.sign * r.a[c];
        out.push_back(money(s));
    }
    return out;
}

// Summing every column gives a book's grand total including tax, which is the first amount of each
// "Всего" row.
const std::vector<Col> kAll = {S22, N22, S20, N20, S18, N18, S10, N10, S05, N05, S07, N07, S00, SNE};

// A case pairs one template with what its printed text must and must not contain. The journals
// have no totals, so they leave totals empty and skip that check.
struct FormCase {
    QString name;
    QString numbers;             // the row of column numbers
    QStringList headings;        // headings of the official form, printed whole
    QStringList rows;            // what every row of the quarter shows
    QStringList absent;          // entries outside the quarter or of the other book
    std::vector<QString> totals; // the "Всего" row, in the order of its columns
};

std::vector<FormCase> cases() {
    const auto& s = kSales;
    const auto& p = kPurchases;
    const QStringList salesRows = {u"С-101"_s, u"С-102"_s, u"С-103"_s, u"С-104"_s, u"К-105"_s,
                                   u"С-106"_s, u"С-107"_s, u"С-108"_s, u"С-109"_s, u"КП-205"_s};
    // С-112 is dated 01.04.2026 and so falls outside the first quarter. С-110 appears in issued,
    // so the invoice journal prints it while the sales books must not.
    const QStringList salesAbsent = {u"С-110"_s, u"С-111"_s, u"С-112"_s, u"П-202"_s};
    const QStringList buyRows = {u"П-201"_s, u"П-202"_s, u"П-203"_s, u"П-204"_s, u"КП-205"_s};
    const QStringList buyAbsent = {u"С-101"_s, u"К-105"_s, u"С-111"_s};
    const QStringList issued = {u"С-101"_s, u"К-105"_s, u"С-107"_s, u"С-110"_s};
    const QStringList issuedAbsent = {u"С-102"_s, u"С-111"_s, u"П-201"_s};
    const QStringList received = {u"П-201"_s, u"П-204"_s, u"КП-205"_s};
    const QStringList receivedAbsent = {u"П-202"_s, u"П-203"_s, u"С-101"_s};
    const QStringList sales14 = {u"Номер и дата счета-фактуры продавца"_s,
                                 u"Наименование покупателя"_s,
                                 u"ИНН/КПП покупателя"_s,
                                 u"Номер и дата документа, подтверждающего оплату"_s,
                                 u"Наименование и код валюты"_s,
                                 u"в рублях и копейках"_s,
                                 u"Всего"_s};
    const QStringList buys14 = {u"Номер и дата счета-фактуры продавца"_s,
                                u"Номер и дата документа, подтверждающего уплату налога"_s,
                                u"Дата принятия на учет товаров (работ, услуг), имущественных прав"_s,
                                u"Наименование продавца"_s, u"ИНН/КПП продавца"_s};
    const QStringList journal = {u"Номер и дата счета-фактуры"_s,
                                 u"Номер и дата корректировочного счета-фактуры"_s,
                                 u"Разница НДС по корректировочному счету-фактуре"_s};
    // The 2026 book prints 5 and 7 % with 22 %, and 20 and 18 % together; the 2021 book 22, 5 and 7 %
    // with 20 %; up to 2017 every general rate goes to 18 %.
    const std::vector<Col> g26 = {S22, S05, S07}, t26 = {N22, N05, N07};
    const std::vector<Col> g21 = {S22, S20, S05, S07}, t21 = {N22, N20, N05, N07};
    const std::vector<Col> g17 = {S22, S20, S18, S05, S07}, t17 = {N22, N20, N18, N05, N07};
    const std::vector<Col> g09 = {S22, S18, S05, S07}, t09 = {N22, N18, N05, N07};
    // Each totals list follows the columns of its form from left to right. The 2026 sales book
    // lists: the grand total, then the values of the 22 % group, 20/18 %, 10 % and 0 %, then the
    // taxes in the same groups, and last the untaxed sales.
    return {
        {u"pr_kniga_r26"_s,
         u"1 2 3 3а 3б 4 5 6 7 8 9 10 11 11а 12 13а 13б 14 14а 15 16 17 17а 18 19 20 21 22 23"_s,
         sales14 + QStringList{u"22 процента"_s, u"20 процентов или 18 процентов"_s, u"Код вида товара"_s},
         salesRows, salesAbsent,
         moneys(s, {kAll, g26, {S20, S18}, {S10}, {S00}, t26, {N20, N18}, {N10}, {SNE}})},
        {u"pr_kniga_r19"_s,
         u"1 2 3 3а 3б 4 5 6 7 8 9 10 11 12 13а 13б 14 14а 15 16 17 17а 18 19 20 21 22 23"_s,
         sales14 + QStringList{u"20 процентов"_s, u"18 процентов"_s,
                               u"Регистрационный номер таможенной декларации"_s},
         salesRows, salesAbsent, moneys(s, {kAll, g21, {S18}, {S10}, {S00}, t21, {N18}, {N10}, {SNE}})},
        {u"pr_kniga_r172"_s, u"1 2 3 3а 3б 4 5 6 7 8 9 10 11 12 13а 13б 14 15 16 17 18 19"_s, sales14,
         salesRows, salesAbsent, moneys(s, {kAll, g17, {S10}, {S00}, t17, {N10}, {SNE}})},
        {u"pr_kniga_r14"_s, u"1 2 3 4 5 6 7 8 9 10 11 12 13а 13б 14 15 16 17 18 19"_s, sales14, salesRows,
         salesAbsent, moneys(s, {kAll, g17, {S10}, {S00}, t17, {N10}, {SNE}})},
        {u"pr_kniga_r11"_s,
         u"1 2 3 4 5 6 7 8 9а 9б 10а 10б 11а 11б 12 13"_s,
         {u"Номер и дата исправления счета-фактуры продавца"_s, u"Дата оплаты счета-фактуры продавца"_s,
          u"стоимость продаж без НДС"_s, u"Главный бухгалтер"_s},
         salesRows,
         salesAbsent,
         moneys(s, {kAll, g17, t17, {S10}, {N10}, {S00}, {SNE}})},
        {u"pr_kniga_r"_s,
         u"1 2 3 3а 3б 4 5а 5б 6а 6б 7 8а 8б 9"_s,
         {u"Дата и номер счета-фактуры продавца"_s, u"ИНН покупателя"_s, u"КПП покупателя"_s,
          u"Всего продаж, включая НДС"_s, u"20 процентов* (8)"_s, u"продажи, освобождаемые от налога"_s},
         salesRows,
         salesAbsent,
         moneys(s, {kAll, g09, t09, {S10}, {N10}, {S00}, {S20}, {N20}, {SNE}})},
        {u"pr_kniga_p26"_s, u"1 2 3 4 5 6 7 7а 8 9 10 11 12 13 14 15 16 17 18 19"_s, buys14, buyRows,
         buyAbsent, moneys(p, {kAll, {N22, N20, N18, N10, N05, N07}})},
        {u"pr_kniga_p172"_s, u"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19"_s,
         buys14 + QStringList{u"Регистрационный номер таможенной декларации"_s}, buyRows, buyAbsent,
         moneys(p, {kAll, {N22, N20, N18, N10, N05, N07}})},
        {u"pr_kniga_p14"_s, u"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16"_s,
         buys14 + QStringList{u"Номер таможенной декларации"_s}, buyRows, buyAbsent,
         moneys(p, {kAll, {N22, N20, N18, N10, N05, N07}})},
        {u"pr_kniga_p11"_s,
         u"1 2 3 4 5 6 7 8 9 10 11а 11б 12а 12б 13а 13б 14 15"_s,
         {u"Страна происхождения товара. Номер таможенной декларации"_s, u"стоимость покупок без НДС"_s},
         buyRows,
         buyAbsent,
         moneys(p, {kAll, g17, t17, {S10}, {N10}, {S00}, {SNE}})},
        {u"pr_kniga_p"_s,
         u"1 2 3 4 5 5а 5б 6 7 8а 8б 9а 9б 10 11а 11б 12"_s,
         {u"Страна происхождения товара. Номер ГТД"_s, u"Всего покупок, включая НДС"_s, u"ИНН продавца"_s},
         buyRows,
         buyAbsent,
         moneys(p, {kAll, g09, t09, {S10}, {N10}, {S00}, {S20}, {N20}, {SNE}})},
        {u"pr_jurna_r172"_s,
         u"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19"_s,
         journal + QStringList{u"Дата выставления"_s, u"Наименование покупателя"_s,
                               u"Часть 1. Выставленные счета-фактуры"_s},
         issued,
         issuedAbsent,
         {}},
        {u"pr_jurna_r14"_s,
         u"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19"_s,
         journal + QStringList{u"Дата выставления"_s},
         issued,
         issuedAbsent,
         {}},
        {u"pr_jurna_r"_s,
         u"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17"_s,
         journal + QStringList{u"Код способа выставления"_s},
         issued,
         issuedAbsent,
         {}},
        {u"pr_jurna_p172"_s,
         u"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19"_s,
         journal +
             QStringList{u"Дата получения"_s, u"Код вида сделки"_s, u"Часть 2. Полученные счета-фактуры"_s},
         received,
         receivedAbsent,
         {}},
        {u"pr_jurna_p14"_s,
         u"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19"_s,
         journal + QStringList{u"Наименование продавца"_s},
         received,
         receivedAbsent,
         {}},
        {u"pr_jurna_p"_s,
         u"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18"_s,
         journal + QStringList{u"Код способа получения"_s},
         received,
         receivedAbsent,
         {}},
    };
}

// pdftotext breaks cells over lines and pages. Collapsing every run of whitespace, form feeds
// included, into one space lets a multi-line heading match its one-line literal. The parameter is
// a copy, so the caller's string is left as it was.
QString normalized(QString s) {
    static const QRegularExpression ws(u"\\s+"_s);
    return s.replace(ws, u" "_s);
}

using testenv::pdfText;

// Templates are read straight from the source tree's reports folder, named after the template with
// an .xml extension.
report::ReportTemplate templateOf(const QString& name) {
    return report::loadTemplate(QStringLiteral(VANOR_SOURCE_DIR) + u"/reports/"_s + name + u".xml"_s);
}

struct Printed {
    report::PreparedReport report;
    QString text; // pdftotext, whitespace normalized
    QStringList pages;
};

// A journal takes the quarter that contains from and ignores to, while a book prints exactly
// from..to. The organization row and a fixed current time go into the context, so the printed firm
// name and date do not change between runs.
Printed print(const QString& name, const QDate& from, const QDate& to) {
    const PrintTemplate* t = FindPrintTemplate(name);
    EXPECT_NE(t, nullptr) << name.toStdString();
    PrintParams params;
    if (t->kind == PrintKind::Journal) {
        params = JournalParams(QuarterOf(from));
    } else {
        params.dt1 = from;
        params.dt2 = to;
    }
    TOGLAV_pp_Print data(*nk, *t, params);
    report::ReportContext ctx;
    TS_OFFIC_dm offic(*nk);
    offic.Open();
    ctx.setOrganization(report::snapshotCurrentRow(u"frxS_OFFIC"_s, offic.q()));
    ctx.setCurrentTime(QDateTime(QDate(2026, 4, 2), QTime(9, 0)));
    data.Fill(ctx);
    // The report is built once. pages and text are filled only after the PDF has been written and
    // read back.
    Printed out{report::buildReport(templateOf(name), ctx), {}, {}};
    // The temporary folder and its PDF go away when print returns, so the text is read before
    // that.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(name + u".pdf"_s);
    QString error;
    EXPECT_TRUE(report::exportPdf(out.report, pdf, &error)) << error.toStdString();
    const QString raw = pdfText(pdf);
    // pdftotext separates pages with a form feed. Pages that are empty or hold only whitespace are
    // dropped, so p.pages counts only sheets that have text.
    for (const QString& page : raw.split(u'\f', Qt::SkipEmptyParts))
        if (!page.trimmed().isEmpty())
            out.pages << normalized(page);
    out.text = normalized(raw);
    return out;
}

// Every heading of the template (the literal texts of its page header) must be printed whole: a word cut
// in two by a column too narrow, or a heading taller than its cell, fails here.
void headingsWhole(const QString& name, const Printed& p) {
    // Only header objects made of a single literal part count as headings, because expressions
    // print values rather than their source text. Requiring more than ten makes sure a template
    // whose headings were never found does not pass empty.
    const report::ReportTemplate t = templateOf(name);
    int headings = 0;
    for (const report::Band& b : t.bands) {
        if (b.type != report::BandType::PageHeader && b.type != report::BandType::DataHeader)
            continue;
        for (const report::TemplateObject& o : b.objects) {
            if (o.parts.size() != 1 || o.parts[0].isExpr)
                continue;
            ++headings;
            EXPECT_TRUE(p.text.contains(normalized(o.parts[0].literal)))
                << name.toStdString() << ": " << o.parts[0].literal.toStdString();
        }
    }
    EXPECT_GT(headings, 10) << name.toStdString();
    const report::Page& page = p.report.pages.front();
    // Every text on the first sheet must fit its cell. The room is the width for text turned 90°
    // and the height otherwise, minus padding on both sides. The need is the number of lines times
    // the font's line height, and 0.05 allows for rounding.
    for (const report::Primitive& prim : page.items) {
        if (prim.kind != report::Primitive::Kind::Text || prim.text.isEmpty())
            continue;
        const report::Style& st = p.report.styles[size_t(prim.style)];
        const double room = (st.rotation == 90 ? prim.w : prim.h) - 2 * st.padding;
        const double need = (prim.text.count(u'\n') + 1) * report::FontMeasure::of(st).lineHeight();
        EXPECT_LE(need, room + 0.05) << name.toStdString() << ": " << prim.text.toStdString();
    }
}

} // namespace

TEST(PrintedForms, EveryTemplateShowsItsFormRowsAndTotals) {
    for (const FormCase& c : cases()) {
        SCOPED_TRACE(c.name.toStdString());
        // Every form prints the first quarter of 2026 and must come out as landscape A4, 297 wide.
        const Printed p = print(c.name, QDate(2026, 1, 1), QDate(2026, 3, 31));
        ASSERT_FALSE(p.pages.isEmpty());
        const report::Page& page = p.report.pages.front();
        EXPECT_GT(page.width, page.height) << "landscape A4";
        EXPECT_NEAR(page.width, 297, 0.5);
        headingsWhole(c.name, p);
        EXPECT_TRUE(p.text.contains(c.numbers)) << "column numbers " << c.numbers.toStdString();
        for (const QString& h : c.headings)
            EXPECT_TRUE(p.text.contains(h)) << "heading " << h.toStdString();
        for (const QString& r : c.rows)
            EXPECT_TRUE(p.text.contains(r)) << "row " << r.toStdString();
        for (const QString& r : c.absent)
            EXPECT_FALSE(p.text.contains(r + u' ')) << "row outside " << r.toStdString();
        EXPECT_TRUE(p.text.contains(u"ООО «Своя фирма»"_s));
        if (c.totals.empty())
            continue;
        // The totals follow the last "Всего" in the order of their columns.
        qsizetype at = p.text.lastIndexOf(u"Всего "_s);
        ASSERT_GE(at, 0);
        for (const QString& amount : c.totals) {
            const qsizetype next = p.text.indexOf(u' ' + amount + u' ', at);
            EXPECT_GE(next, 0) << "total " << amount.toStdString() << " after "
                               << p.text.mid(at).toStdString();
            if (next >= 0)
                at = next + 1;
        }
    }
}

TEST(PrintedForms, InvoiceListPrintsEachInvoiceWithItsLinesAndTotals) {
    // The invoice list has its own query and a layout of one block per invoice, so it is checked
    // against literal lines: header fields, goods lines with unit, quantity, price, rate, tax and
    // country, and the "Всего к оплате" lines.
    const Printed p = print(u"pr_sf_lst"_s, QDate(2026, 1, 1), QDate(2026, 3, 31));
    headingsWhole(u"pr_sf_lst"_s, p);
    for (const QString& s :
         {u"СЧЕТ-ФАКТУРА № С-101 от 12 января 2026 г."_s, u"Продавец: ООО «Своя фирма» (Своя)"_s,
          u"ИНН/КПП покупателя: 7701000001 / 770101001"_s, u"Грузоотправитель и его адрес: Он же"_s,
          u"Насос циркуляционный 796 шт 2 300-00 600-00 22% 132-00 732-00 156 КИТАЙ"_s,
          u"Монтаж насоса - - 1 400-00 400-00 22% 88-00 488-00"_s,
          u"Всего к оплате 1000-00 X 220-00 1220-00"_s, u"СЧЕТ-ФАКТУРА № С-107"_s, u"Без налога (НДС)"_s,
          u"Всего к оплате 250-00 X без НДС 250-00"_s,
          u"Кабель медный 166 кг 4 25-00 100-00 20% 20-00 120-00"_s,
          u"Всего к оплате 100-00 X 20-00 120-00"_s})
        EXPECT_TRUE(p.text.contains(s)) << s.toStdString();
    // Only issued invoices of the quarter: no correction, no book entry, nothing of another quarter.
    for (const QString& s : {u"К-105"_s, u"С-102"_s, u"С-111"_s, u"П-201"_s})
        EXPECT_FALSE(p.text.contains(s)) << s.toStdString();
}

TEST(PrintedForms, ALongBookRepeatsItsHeadingsOnEverySheet) {
    // A hundred and twenty entries of the second quarter, entry i at 22 % on i × 10 roubles.
    for (int i = 1; i <= 120; ++i)
        nk->ExecWrite(
            u"insert into OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, KLIEN, STO_22_R, NAL_22_R, NAL_R, SUM_R) "
            u"values (:NMR, 'rb', '2026-04-15', :DOK, '2026-04-15', 'Альфа', :STO, :NAL, :NAL, :SUM)"_s,
            {{u"NMR"_s, 9300 + i},
             {u"DOK"_s, u"Д-%1"_s.arg(i)},
             {u"STO"_s, fb::Scaled{i * 1000, 2}},
             {u"NAL"_s, fb::Scaled{i * 220, 2}},
             {u"SUM"_s, fb::Scaled{i * 1220, 2}}});
    // The 120 inserted entries plus the fixture's second-quarter С-112 must spread over at least
    // three sheets.
    const Printed p = print(u"pr_kniga_r26"_s, QDate(2026, 4, 1), QDate(2026, 6, 30));
    ASSERT_GE(p.pages.size(), 3);
    // Every sheet, not just the first, must repeat the column numbers and the first heading.
    for (const QString& page : p.pages) {
        EXPECT_TRUE(page.contains(u"1 2 3 3а 3б 4 5 6 7 8 9 10 11 11а 12 13а 13б 14 14а"_s));
        EXPECT_TRUE(page.contains(u"Номер и дата счета-фактуры продавца"_s));
    }
    for (int i = 1; i <= 120; ++i)
        EXPECT_TRUE(p.text.contains(u" Д-%1 "_s.arg(i))) << i;
    // 120 × 121 / 2 = 7260: values 72600-00, taxes 15972-00, sums 88572-00; with С-112 of 01.04.2026
    // (888-00, 195-36) 73488-00, 16167-36 and 89655-36.
    const QString last = p.pages.last();
    // The order is the sum, the 22 % group value, the 20/18 %, 10 % and 0 % values as zero, then
    // the 22 % group tax, matching the column order of pr_kniga_r26's totals.
    EXPECT_TRUE(last.contains(u"Всего 89655-36 73488-00 0-00 0-00 0-00 16167-36 "_s)) << last.toStdString();
    // The title stands on the first sheet only.
    EXPECT_TRUE(p.pages.first().contains(u"КНИГА ПРОДАЖ"_s));
    EXPECT_FALSE(p.pages.last().contains(u"КНИГА ПРОДАЖ"_s));
}
