// Correction invoices and additional sheets against a real database made from the project's SQL: every
// correction form and every sheet template printed from a fixture and read back from its PDF,
// `vanorctl print --db --entry` of a correction and of a sheet, and every template of reports/ printed by
// `vanorctl print` from a database.
#include "core/nkdm.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "programdb.h"
#include "refbooks/s_offic_dm.h"
#include "register/dokum_dm.h"
#include "register/invoice_print.h"
#include "register/invoice_store.h"
#include "register/oglav_sheet_print.h"
#include "report/export.h"
#include "report/layout.h"
#include "report/program_bindings.h"
#include "report/report_paths.h"
#include "report/template.h"
#include "testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <tuple>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const qint64 kCorrection = 6001, kSalesSheet = 7001, kPurchaseSheet = 7101;

void loadFixture(fb::Connection& c) {
    c.runScript(testenv::dataText(u"invoice_many_lines.sql"_s));
    c.runScript(testenv::dataText(u"correction_and_sheets.sql"_s));
}

const auto* const database =
    ::testing::AddGlobalTestEnvironment(new testenv::ProgramDatabase({}, [](TNKDm& nk) {
        loadFixture(nk.db());
        report::registerProgramFunctions(nk);
    }));
testenv::ProgramFolder*& folder = testenv::ProgramDatabase::folder;
TNKDm*& nk = testenv::ProgramDatabase::nk;

using testenv::Outcome;
using testenv::run;

// The text of a PDF as pdftotext reads it, blanks and line ends joined into single blanks.
QString pdfText(const QString& pdf) {
    return u' ' + testenv::pdfText(pdf).simplified() + u' ';
}

// Renders a template of the source tree with what `fill` gives it and returns the text of its PDF.
template <typename Fill> QString render(const QString& name, Fill fill) {
    report::ReportContext ctx;
    TS_OFFIC_dm offic(*nk);
    offic.Open();
    ctx.setOrganization(report::snapshotCurrentRow(u"frxS_OFFIC"_s, offic.q()));
    fill(ctx);
    const report::ReportTemplate t =
        report::loadTemplate(report::reportTemplatePath(QStringLiteral(VANOR_SOURCE_DIR), name));
    const report::PreparedReport r = report::buildReport(t, ctx);
    const QString pdf = folder->file(name + u".pdf"_s);
    QString error;
    EXPECT_TRUE(report::exportReport(r, report::ExportFormat::Pdf, pdf, &error)) << error.toStdString();
    return pdfText(pdf);
}

void expectAll(const QString& text, const QStringList& parts) {
    for (const QString& p : parts)
        EXPECT_TRUE(text.contains(p)) << p.toStdString() << "\n in: " << text.toStdString();
}

TEST(CorrectionLines, TheirIncreasesAndDecreasesAreTheEntrysTwoSides) {
    TDOKUM_dm dm(*nk);
    dm.Open(kCorrection);
    const auto columns = dokum::CorrectionColumns(dokum::CorrectionTotalsOf(dm.correctionLines()));
    fb::Statement q(nk->trRead(), u"select * from OGLAV_REF(:NMR)"_s);
    q.set(u"NMR"_s, kCorrection);
    q.open();
    ASSERT_TRUE(q.fetch());
    ASSERT_EQ(columns.size(), 32);
    for (const auto& [column, amount] : columns)
        EXPECT_EQ(amount.toString(u'.'), q.value(column).toString()) << column.toStdString();
}

// The lines of an invoice taken into a correction: each amount before the change and, until it is changed,
// after it; goods, unit, rate and mode as they are; a key of their own; the invoice's lines untouched.
TEST(CorrectionLines, TakenFromTheInvoiceTheyAreTheValuesBeforeAndAfter) {
    const qint64 correction = 6101;
    nk->ExecWrite(
        u"insert into OGLAV (NMR, OPER, DAT_F, DOK_F, KLIEN) values (6101, 'Rk', '2026-03-01', '4', "
        u"'Бета')"_s);
    EXPECT_EQ(invoice::LineCount(nk->db(), 5001), 60);
    EXPECT_EQ(invoice::TakeLinesAsBefore(nk->db(), 5001, correction), 60);
    EXPECT_EQ(invoice::LineCount(nk->db(), correction), 60);
    EXPECT_EQ(invoice::LineCount(nk->db(), 5001), 60);
    fb::Statement q(nk->trRead(),
                    u"select count(*) from DOKUM c join DOKUM i on i.NMR = 5001 and i.TOVAR = c.TOVAR "
                    u"and i.KLV1 = c.KLV1 and i.KLV1 = c.KLV2 and i.CEN1 = c.CEN2 and i.STO1 = c.STO1 "
                    u"and i.STO1 = c.STO2 and i.NAL1 = c.NAL2 and i.SUM1 = c.SUM2 and i.NDS = c.NDS "
                    u"and i.AVT = c.AVT and i.NTV <> c.NTV where c.NMR = 6101"_s);
    q.open();
    ASSERT_TRUE(q.fetch());
    EXPECT_EQ(q.value(0).toInt(), 60);
    // Nothing changed yet: no increase and no decrease.
    TDOKUM_dm dm(*nk);
    dm.Open(correction);
    const auto totals = dokum::CorrectionTotalsOf(dm.correctionLines());
    EXPECT_TRUE(totals.increase.isZero());
    EXPECT_TRUE(totals.decrease.isZero());
    nk->ExecWrite(u"delete from DOKUM where NMR = 6101"_s);
    nk->ExecWrite(u"delete from OGLAV where NMR = 6101"_s);
}

class CorrectionForms : public ::testing::TestWithParam<const char*> {};

TEST_P(CorrectionForms, PrintEveryRowOfEveryLineAndTheTotalsOfTheChange) {
    const QString name = QString::fromUtf8(GetParam());
    invoice::PrintData data(*nk, kCorrection);
    const QString text = render(name, [&](report::ReportContext& ctx) { data.fill(ctx, name); });
    expectAll(text,
              {u"КОРРЕКТИРОВОЧНЫЙ СЧЕТ-ФАКТУРА № 3 от 20 февраля 2026 г."_s,
               u"к счету-фактуре (счетам-фактурам) № 15 от 10 декабря 2025 г."_s,
               u"Акционерное общество \"Бета\""_s, u"Товар А"_s, u"Товар Б"_s, u"Услуга В"_s,
               u"А (до изменения)"_s, u"Б (после изменения)"_s, u"В (увеличение)"_s, u"Г (уменьшение)"_s,
               // Line А rises by 200.00 + 40.00; line Б falls by 400.00 + 80.00; the service by 50.00.
               u" 1200-00 "_s, u" 1440-00 "_s, u" 720-00 "_s, u" 450-00 "_s,
               u"Всего увеличение (сумма строк В)"_s, u"Всего уменьшение (сумма строк Г)"_s, u" 200-00 "_s,
               u" 240-00 "_s, u" 80-00 "_s, u" 530-00 "_s});
    EXPECT_EQ(name == u"p_sf_k11"_s, text.contains(u"Наименование валюты: Российский рубль"_s));
    EXPECT_EQ(name == u"p_sf_k172"_s, text.contains(u"прослеживаемости"_s));
}

INSTANTIATE_TEST_SUITE_P(EveryEdition, CorrectionForms,
                         ::testing::Values("p_sf_k172", "p_sf_k17", "p_sf_k13", "p_sf_k12", "p_sf_k11"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

struct SheetCase {
    const char* report;
    QStringList parts; // the rows' and the totals' amounts as this edition prints them
};

void PrintTo(const SheetCase& c, std::ostream* os) {
    *os << c.report;
}

class SheetForms : public ::testing::TestWithParam<SheetCase> {};

TEST_P(SheetForms, PrintTheHeadersValuesTheRowsAndTheTotalsBeforeAndAfterThem) {
    const SheetCase& c = GetParam();
    const QString name = QString::fromUtf8(c.report);
    const auto* t = oglav::pp::FindSheetTemplate(name);
    ASSERT_NE(t, nullptr);
    const bool sales = t->sheet == oglav::Mode::dr;
    TOGLAV_Dop_pp_Print print(*nk, *t, sales ? kSalesSheet : kPurchaseSheet, 3);
    const QString text = render(name, [&](report::ReportContext& ctx) { print.Fill(ctx); });
    if (sales)
        expectAll(text, {u"ДОПОЛНИТЕЛЬНЫЙ ЛИСТ КНИГИ ПРОДАЖ № 1"_s, u"4 квартал 2025"_s, u"Итого"_s,
                         u"Всего"_s, u"А-1"_s, u"А-2"_s, u"Акционерное общество \"Бета\""_s,
                         // Итого 1000.00, the annulment printed negative, the entry, Всего 1120.00.
                         u" 1000-00 "_s, u" -120-00 "_s, u" 240-00 "_s, u" 1120-00 "_s});
    else
        expectAll(text, {u"ДОПОЛНИТЕЛЬНЫЙ ЛИСТ КНИГИ ПОКУПОК № 1"_s, u"январь 2026"_s, u"Итого"_s, u"Всего"_s,
                         u"П-7"_s, u" 5000-00 "_s, u" -1220-00 "_s, u" 3780-00 "_s});
    expectAll(text, c.parts);
    // "Начать со страницы" 3: the first sheet is the third.
    EXPECT_TRUE(text.contains(u"Лист 3"_s));
}

INSTANTIATE_TEST_SUITE_P(
    EveryEdition, SheetForms,
    ::testing::Values(
        // 20 % has its own column in 2026 (14а/17а), the tax of the book entry 40.00 and Всего 186.67.
        SheetCase{"p_dopli_r26", {u"Дополнительный лист составлен 25.02.2026"_s, u" 186-67 "_s, u"11а"_s}},
        SheetCase{"p_dopli_r19", {u" 933-33 "_s, u" 186-67 "_s, u"14а"_s}},
        SheetCase{"p_dopli_r172", {u" 933-33 "_s, u"3б"_s}},
        SheetCase{"p_dopli_r14", {u" 933-33 "_s, u" 833-33 "_s}},
        SheetCase{"p_dopli_r13",
                  {u"корректировочный счет-фактура до внесения в них исправлений"_s, u" 933-33 "_s}},
        SheetCase{"p_dopli_r11", {u"до внесения в него исправлений"_s, u" 933-33 "_s}},
        SheetCase{"p_dopli_r", {u"Дополнительный лист оформлен"_s, u" 933-33 "_s}},
        // The purchase sheets print the sum and the tax: 22 % is the tax of 2026.
        SheetCase{"p_dopli_p26", {u"7а"_s, u" 681-64 "_s, u" -220-00 "_s}},
        SheetCase{"p_dopli_p172", {u" 681-64 "_s, u" 901-64 "_s}}, SheetCase{"p_dopli_p14", {u" 681-64 "_s}},
        SheetCase{"p_dopli_p13", {u" 3098-36 "_s}}, SheetCase{"p_dopli_p11", {u" 3098-36 "_s}},
        SheetCase{"p_dopli_p", {u" 3098-36 "_s, u"Покупатель"_s}}),
    [](const ::testing::TestParamInfo<SheetCase>& i) { return std::string(i.param.report); });

TEST(SheetPrint, AHeaderOfTheOtherBookOrAnEntryThatIsNoSheetIsRefused) {
    EXPECT_THROW(TOGLAV_Dop_pp_Print(*nk, *oglav::pp::FindSheetTemplate(u"p_dopli_r26"), kPurchaseSheet, 1),
                 fb::Error);
    EXPECT_THROW(TOGLAV_Dop_pp_Print(*nk, *oglav::pp::FindSheetTemplate(u"p_dopli_p26"), kCorrection, 1),
                 fb::Error);
}

TEST(CorrectionAndSheetPrintCommand, PrintsACorrectionAndASheetByTheirKeys) {
    // A database of its own: the embedded engine lets one process at a time open a file.
    const QString db = folder->createDatabase(u"data/ctl.fdb"_s);
    {
        fb::Connection c;
        c.attach(folder->embedded(u"data/ctl.fdb"_s));
        loadFixture(c);
    }
    const QString tool = QCoreApplication::applicationDirPath() + u"/vanorctl"_s;
    const QString pdf = folder->file(u"ctl.pdf"_s);
    const Outcome k = run(tool, {u"print"_s, u"p_sf_k172"_s, pdf, u"--db"_s, db, u"--entry"_s, u"6001"_s});
    ASSERT_EQ(k.code, 0) << k.err.toStdString();
    expectAll(pdfText(pdf), {u"КОРРЕКТИРОВОЧНЫЙ СЧЕТ-ФАКТУРА № 3"_s, u"Товар Б"_s, u" 530-00 "_s});
    const Outcome s = run(tool, {u"print"_s, u"p_dopli_r26"_s, pdf, u"--db"_s, db, u"--entry"_s, u"7001"_s});
    ASSERT_EQ(s.code, 0) << s.err.toStdString();
    expectAll(pdfText(pdf), {u"ДОПОЛНИТЕЛЬНЫЙ ЛИСТ КНИГИ ПРОДАЖ № 1"_s, u"А-2"_s, u" 1120-00 "_s});
    const Outcome wrong =
        run(tool, {u"print"_s, u"p_dopli_p26"_s, pdf, u"--db"_s, db, u"--entry"_s, u"7001"_s});
    EXPECT_EQ(wrong.code, 1);
    EXPECT_TRUE(wrong.err.contains(u"7001"_s)) << wrong.err.toStdString();
    // An invoice form does not print a correction, nor a correction form an invoice.
    const Outcome invoiceForm =
        run(tool, {u"print"_s, u"p_sf26"_s, pdf, u"--db"_s, db, u"--entry"_s, u"6001"_s});
    EXPECT_EQ(invoiceForm.code, 1);
    EXPECT_TRUE(invoiceForm.err.contains(u"6001 — корректировочный"_s)) << invoiceForm.err.toStdString();
    const Outcome correctionForm =
        run(tool, {u"print"_s, u"p_sf_k172"_s, pdf, u"--db"_s, db, u"--entry"_s, u"5001"_s});
    EXPECT_EQ(correctionForm.code, 1);
    EXPECT_TRUE(correctionForm.err.contains(u"5001 — не корректировочный"_s))
        << correctionForm.err.toStdString();
}

// Every template of reports/ printed by `vanorctl print` from a database made from the project's SQL, each
// with what it prints (a form its entry, a sheet its header, a book, a journal, the list and any other
// template the period): a field or a data set of a template that drifted away from the program's data sets
// stops the print or is said. The example template prints the issued invoices of the period with their
// lines; the declaration's sections print through `vanorctl declaration print-section`.
TEST(PrintCommand, PrintsEveryTemplateFromADatabase) {
    const QString db = folder->createDatabase(u"data/every.fdb"_s);
    {
        fb::Connection c;
        c.attach(folder->embedded(u"data/every.fdb"_s));
        loadFixture(c);
    }
    const QString tool = QCoreApplication::applicationDirPath() + u"/vanorctl"_s;
    QDir().mkpath(folder->file(u"every"_s));
    // The declaration's sections print a declaration of the 2019 form and one of the 2015–2018 form (its
    // templates p_a15nds…), each with a line in each of them.
    QHash<QString, QString> declarations; // by the prefix of the form's templates
    for (const auto& [prefix, year, rate] :
         {std::tuple{u"p_a19nds"_s, u"2024"_s, u"20"_s}, std::tuple{u"p_a15nds"_s, u"2016"_s, u"18"_s}}) {
        const Outcome made =
            run(tool, {u"declaration"_s, u"new"_s, u"--year"_s, year, u"--period"_s, u"24"_s, u"--db"_s, db});
        ASSERT_EQ(made.code, 0) << made.err.toStdString();
        const QString declaration = made.out.trimmed();
        declarations[prefix] = declaration;
        const QString table = prefix.mid(2, 3).toUpper() + u"NDSH"_s;
        fb::Connection c;
        c.attach(folder->embedded(u"data/every.fdb"_s));
        QString lines;
        for (const auto& [oper, dopl] :
             {std::pair{"pb", ""}, {"pb", "*"}, {"rb", ""}, {"rb", "*"}, {"ff", ""}})
            lines +=
                u"INSERT INTO "_s + table +
                u" (NMH, NMR, OPER, DOPL, DOK_F, DAT_F, DAT_R, KNAM, KINN, STO_%1_R, "_s
                u"NAL_%1_R, NAL_R, SUM_R, STO_%1_P, NAL_%1_P, NAL_P, SUM_P) VALUES (GEN_ID(ENTITY_ID, 1), "_s
                    .arg(rate) +
                declaration + u", '"_s + QString::fromLatin1(oper) + u"', '"_s + QString::fromLatin1(dopl) +
                u"', 'Д-"_s + QString::fromLatin1(oper) + u"', '"_s + year + u"-11-05', '"_s + year +
                u"-11-05', 'ООО Бета', "_s
                u"'5009876543', 100, 20, 20, 120, 100, 20, 20, 120);\n"_s;
        c.runScript(lines + u"UPDATE "_s + table.chopped(1) +
                    u" SET OTV = '1', FMO = 'Иванов', IMO = 'Иван' WHERE NMR = "_s + declaration +
                    u";\nCOMMIT;"_s);
    }
    const QString declaration = declarations[u"p_a19nds"_s];
    // Sections 1 to 7 print a formed declaration.
    const Outcome formed = run(tool, {u"declaration"_s, u"form"_s, declaration, u"--db"_s, db});
    ASSERT_EQ(formed.code, 0) << formed.err.toStdString();
    const QHash<QString, QString> sections = {{u"080"_s, u"8"_s},
                                              {u"081"_s, u"8.1"_s},
                                              {u"090"_s, u"9"_s},
                                              {u"091"_s, u"9.1"_s},
                                              {u"120"_s, u"12"_s}};
    const QStringList templates =
        QDir(QStringLiteral(VANOR_SOURCE_DIR) + u"/reports"_s).entryList({u"*.xml"_s}, QDir::Files);
    ASSERT_FALSE(templates.isEmpty());
    for (QString name : templates) {
        name.chop(4);
        QStringList options;
        if (name.startsWith(u"p_sf_k"_s))
            options = {u"--entry"_s, QString::number(kCorrection)};
        else if (name.startsWith(u"p_dopli_r"_s))
            options = {u"--entry"_s, QString::number(kSalesSheet)};
        else if (name.startsWith(u"p_dopli_p"_s))
            options = {u"--entry"_s, QString::number(kPurchaseSheet)};
        else if (name.startsWith(u"p_"_s))
            options = {u"--entry"_s, u"5001"_s};
        else
            options = {u"--from"_s, u"01.10.2025"_s, u"--to"_s, u"31.03.2026"_s};
        const QString pdf = folder->file(u"every/"_s + name + u".pdf"_s);
        if (name == u"p_a19nds"_s) {
            const Outcome o = run(tool, {u"declaration"_s, u"print"_s, declaration, pdf, u"--db"_s, db});
            EXPECT_EQ(o.code, 0) << name.toStdString() << ": " << o.err.toStdString();
            EXPECT_TRUE(pdfText(pdf).contains(u"Раздел 1."_s)) << name.toStdString();
            continue;
        }
        if (declarations.contains(name.left(8))) {
            ASSERT_TRUE(sections.contains(name.mid(8))) << name.toStdString();
            const Outcome o = run(tool, {u"declaration"_s, u"print-section"_s, declarations[name.left(8)],
                                         sections[name.mid(8)], pdf, u"--db"_s, db});
            EXPECT_EQ(o.code, 0) << name.toStdString() << ": " << o.err.toStdString();
            EXPECT_FALSE(o.err.contains(u"не задан"_s)) << name.toStdString() << ": " << o.err.toStdString();
            EXPECT_TRUE(pdfText(pdf).contains(u"Д-"_s)) << name.toStdString();
            continue;
        }
        const Outcome o = run(tool, QStringList{u"print"_s, name, pdf, u"--db"_s, db} + options);
        EXPECT_EQ(o.code, 0) << name.toStdString() << ": " << o.err.toStdString();
        EXPECT_FALSE(o.err.contains(u"не задан"_s)) << name.toStdString() << ": " << o.err.toStdString();
        EXPECT_TRUE(o.out.contains(u"страниц"_s)) << name.toStdString() << ": " << o.out.toStdString();
    }
    expectAll(pdfText(folder->file(u"every/pr_example.pdf"_s)),
              {u"за период с 01.10.2025 по 31.03.2026"_s, u"15 от 10.02.2026"_s, u"Товар 60"_s,
               u"3 от 20.02.2026"_s, u"Услуга В"_s, u"Всего счетов-фактур: 2"_s});
}

} // namespace
