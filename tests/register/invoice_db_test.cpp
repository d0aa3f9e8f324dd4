// Composed invoices against a real database made from the project's SQL: the lines data module, a copy stored
// in one transaction, every form printed from an invoice of sixty lines and read back from its PDF, and
// `vanorctl print --db --entry`.
#include "core/appenv.h"
#include "core/nkdm.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "programdb.h"
#include "refbooks/s_offic_dm.h"
#include "register/dokum_dm.h"
#include "register/invoice_print.h"
#include "register/invoice_rules.h"
#include "register/invoice_store.h"
#include "register/oglav_columns.h"
#include "report/export.h"
#include "report/layout.h"
#include "report/program_bindings.h"
#include "report/report_paths.h"
#include "report/template.h"
#include "testenv.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using core::Money;

namespace {

// The fixture entry with sixty lines that every test here reads or copies.
const qint64 kInvoice = 5001;

// The global environment builds the database from the project's SQL plus this fixture and
// registers the program's report functions; folder and nk are its static pointers, set before the
// tests run.
const auto* const database = ::testing::AddGlobalTestEnvironment(new testenv::ProgramDatabase(
    {u"invoice_many_lines.sql"_s}, [](TNKDm& nk) { report::registerProgramFunctions(nk); }));
testenv::ProgramFolder*& folder = testenv::ProgramDatabase::folder;
TNKDm*& nk = testenv::ProgramDatabase::nk;

QString stored(const QString& sql) {
    fb::Transaction tr(nk->db(), fb::Transaction::Read);
    fb::Statement q(tr, sql);
    q.open();
    return q.fetch() ? q.value(0).toString() : u"<none>"_s;
}

using testenv::Outcome;
using testenv::run;

// The text of a PDF as pdftotext reads it, blanks and line ends joined into single blanks.
QString pdfText(const QString& pdf, const QStringList& more = {}) {
    // simplified() collapses blanks and line ends; more is passed to pdftotext, e.g. "-f 2 -l 2"
    // to read only the second page.
    return testenv::pdfText(pdf, more).simplified();
}

// The lines' totals as the forms print them.
struct Totals {
    // Sums of value, tax and sum over all lines, compared with what each form prints.
    Money sto, nal, sum;
    int lines = 0;
};
// Opens the lines data module on the fixture entry and adds up the amounts of every line, counting
// them.
Totals lineTotals() {
    TDOKUM_dm dm(*nk);
    dm.Open(kInvoice);
    Totals t;
    for (const dokum::LineAmounts& a : dm.amounts()) {
        t.sto += a.sto;
        t.nal += a.nal;
        t.sum += a.sum;
        ++t.lines;
    }
    return t;
}

TEST(InvoiceLines, TheDataModuleShowsTheLinesAndTheirTotalsAreTheEntrys) {
    TDOKUM_dm dm(*nk);
    dm.Open(kInvoice);
    const fb::DataSet& d = dm.qDOKUM();
    ASSERT_EQ(d.rowCount(), 60);
    // PP_G numbers the lines from 1 to 60 in their order.
    EXPECT_EQ(d.value(0, u"PP_G"_s).toString(), u"1"_s);
    EXPECT_EQ(d.value(59, u"PP_G"_s).toString(), u"60"_s);
    EXPECT_EQ(d.value(0, u"EDCOD_G"_s).toString(), u"796"_s);
    // The display fields are formatted text: a comma decimal and a trailing blank.
    EXPECT_EQ(d.value(0, u"KLV1_G"_s).toString(), u"1,5 "_s);
    EXPECT_EQ(d.value(6, u"LCOD_G"_s).toString(), u"156"_s); // line 7 comes from China
    EXPECT_EQ(d.value(2, u"NDS_G"_s).toString(), u"22/122"_s);
    // A line without VAT shows this text in place of a tax amount.
    EXPECT_EQ(d.value(9, u"NAL1_G"_s).toString(), u"без НДС "_s);
    // The totals computed from the lines must match the entry's stored SUM_R and NAL_22_R,
    // compared as text with a dot decimal.
    const oglav::Side s = dokum::Totals(dm.amounts());
    EXPECT_EQ(s.sum.toString(u'.'), stored(u"select SUM_R from OGLAV where NMR = 5001"_s));
    EXPECT_EQ(s.nal[oglav::R22].toString(u'.'), stored(u"select NAL_22_R from OGLAV where NMR = 5001"_s));
}

// Reads the entry through OGLAV_REF and keeps only the columns in WrittenColumns; EXPECT_TRUE lets
// a missing row go on with empty values.
invoice::Values entryValues(qint64 nmr) {
    invoice::Values v;
    fb::Statement q(nk->trRead(), u"select * from OGLAV_REF(:NMR)"_s);
    q.set(u"NMR"_s, nmr);
    q.open();
    EXPECT_TRUE(q.fetch());
    for (const QString& c : oglav::WrittenColumns())
        v.insert(c, q.value(c));
    return v;
}

TEST(InvoiceCopy, StoresTheEntryWithItsLinesAndNoPaymentDocuments) {
    invoice::Values v = entryValues(kInvoice);
    // A fresh key, so the copy never collides with the original.
    const qint64 copy = nk->NewNMR();
    // CopiedColumns replaces the date and number of the copy and overrides whatever entryValues
    // read for those columns.
    for (const auto& [c, value] : invoice::CopiedColumns(QDate(2026, 3, 2), u"99"_s))
        v.insert(c, value);
    // NMR is set last so the copy gets its own key instead of the original's.
    v.insert(u"NMR"_s, copy);
    // StoreCopy returns the number of lines it copied.
    EXPECT_EQ(invoice::StoreCopy(nk->db(), v, kInvoice), 60);
    const QString where = u" from OGLAV where NMR = "_s + QString::number(copy);
    // The payment document numbers come out empty and their dates null (shown as 'none'), while
    // number 99, the date and the buyer are as set.
    EXPECT_EQ(
        stored(u"select DOK_F || '|' || DAT_F || '|' || KLIEN || '|' || DOK_P || DOK_P2 || DOK_O || '|' ||"
               u" coalesce(DAT_P, 'none') || coalesce(DAT_P2, 'none') || coalesce(DAT_O, 'none')"_s +
               where),
        u"99|2026-03-02|Бета||nonenonenone"_s);
    EXPECT_EQ(stored(u"select SUM_R"_s + where), stored(u"select SUM_R from OGLAV where NMR = 5001"_s));
    EXPECT_EQ(stored(u"select count(*) from DOKUM where NMR = "_s + QString::number(copy)), u"60"_s);
    // New line keys in the order of the original lines, the original lines untouched.
    EXPECT_EQ(
        stored(u"select list(TOVAR, ',') from (select TOVAR from DOKUM where NMR = "_s +
               QString::number(copy) + u" order by NTV)"_s),
        stored(u"select list(TOVAR, ',') from (select TOVAR from DOKUM where NMR = 5001 order by NTV)"_s));
    // No NTV value is shared between the two entries, so every copied line has a new key.
    EXPECT_EQ(
        stored(
            u"select count(*) from DOKUM a join DOKUM b on a.NTV = b.NTV where a.NMR = 5001 and b.NMR = "_s +
            QString::number(copy)),
        u"0"_s);
    EXPECT_EQ(stored(u"select count(*) from DOKUM where NMR = 5001"_s), u"60"_s);
}

// The trigger refuses only the copy's thirtieth line, so the original and other entries are
// unaffected.
TEST(InvoiceCopy, AFailureLeavesNoHalfCopy) {
    const qint64 copy = nk->NewNMR();
    // The thirtieth line of the copy is refused: the entry and the lines before it must go too.
    nk->db().runScript(u"CREATE EXCEPTION E_TEST_COPY 'копия отклонена';\n"
                       u"SET TERM ^ ;\n"
                       u"CREATE TRIGGER T_TEST_COPY FOR DOKUM BEFORE INSERT AS BEGIN\n"
                       u"  IF (NEW.NMR = "_s +
                       QString::number(copy) +
                       u" AND NEW.TOVAR = 'Товар 30') THEN EXCEPTION E_TEST_COPY;\n"
                       u"END^\n"
                       u"SET TERM ; ^\n"_s);
    invoice::Values v = entryValues(kInvoice);
    for (const auto& [c, value] : invoice::CopiedColumns(QDate(2026, 3, 2), u"98"_s))
        v.insert(c, value);
    v.insert(u"NMR"_s, copy);
    // The refusal surfaces as fb::Error from StoreCopy.
    EXPECT_THROW(invoice::StoreCopy(nk->db(), v, kInvoice), fb::Error);
    // Trigger and exception are dropped before the checks so later tests on the same database
    // insert lines normally.
    nk->db().runScript(u"DROP TRIGGER T_TEST_COPY;\nDROP EXCEPTION E_TEST_COPY;\n"_s);
    // Zero entry rows and zero line rows: the header and the 29 lines inserted before the refusal
    // were rolled back with it.
    EXPECT_EQ(stored(u"select count(*) from OGLAV where NMR = "_s + QString::number(copy)), u"0"_s);
    EXPECT_EQ(stored(u"select count(*) from DOKUM where NMR = "_s + QString::number(copy)), u"0"_s);
}

// -------------------------------------------------------------------------------------------------------------

struct FormCase {
    const char* report;
    // Text looked for anywhere in the PDF.
    QStringList headings;        // on the first sheet
    QString columnHeading;       // a word of the column headings, repeated on the second sheet
    // Forms that print no value total pass false for sto; the cases below set these flags by
    // position after columnHeading.
    bool sto = true, nal = true; // the form prints these totals
    bool words = false;          // the total in words
};

// Lets gtest show the report name for a case instead of its raw bytes.
void PrintTo(const FormCase& c, std::ostream* os) {
    *os << c.report;
}

class InvoiceForms : public ::testing::TestWithParam<FormCase> {};

// Prints one form into a PDF with the same organisation and entry data the program uses, then
// reads the PDF back.
TEST_P(InvoiceForms, PrintEveryLineAndTheTotalsOfTheLinesOverSeveralSheets) {
    const FormCase& c = GetParam();
    const QString name = QString::fromUtf8(c.report);
    report::ReportContext ctx;
    TS_OFFIC_dm offic(*nk);
    offic.Open();
    // The organisation row is published under the data set name frxS_OFFIC that the templates
    // refer to.
    ctx.setOrganization(report::snapshotCurrentRow(u"frxS_OFFIC"_s, offic.q()));
    invoice::PrintData data(*nk, kInvoice);
    data.fill(ctx, name);
    // Templates are loaded from the source tree, not from an installed copy.
    const report::ReportTemplate t =
        report::loadTemplate(report::reportTemplatePath(QStringLiteral(VANOR_SOURCE_DIR), name));
    const report::PreparedReport r = report::buildReport(t, ctx);
    // The later second-page check only makes sense when there are at least two pages.
    ASSERT_GE(r.pages.size(), 2u) << "sixty lines run over more than one sheet";
    const QString pdf = folder->file(name + u".pdf"_s);
    QString error;
    ASSERT_TRUE(report::exportReport(r, report::ExportFormat::Pdf, pdf, &error)) << error.toStdString();
    const QString text = pdfText(pdf);
    for (const QString& h : c.headings)
        EXPECT_TRUE(text.contains(h)) << h.toStdString();
    for (int i = 1; i <= 60; ++i) {
        // Goods names are zero-padded to two digits: Товар 01 … Товар 60.
        const QString line = u"Товар %1"_s.arg(i, 2, 10, QChar(u'0'));
        EXPECT_TRUE(text.contains(line)) << line.toStdString();
    }
    const Totals totals = lineTotals();
    // Amounts are printed with '-' as the decimal sign, e.g. 1200-00.
    auto money = [](Money m) { return m.toString(u'-'); };
    EXPECT_TRUE(text.contains(money(totals.sum))) << money(totals.sum).toStdString();
    if (c.sto) {
        EXPECT_TRUE(text.contains(money(totals.sto))) << money(totals.sto).toStdString();
    }
    if (c.nal) {
        EXPECT_TRUE(text.contains(money(totals.nal))) << money(totals.nal).toStdString();
    }
    if (c.words) {
        // The amount in words is produced by the program's own converter from the sum and must
        // appear verbatim.
        nk->NKCurrToWord.setValue(totals.sum);
        EXPECT_TRUE(text.contains(nk->NKCurrToWord.Text())) << nk->NKCurrToWord.Text().toStdString();
    }
    // The column headings stand again at the top of the second sheet.
    const QString second = pdfText(pdf, {u"-f"_s, u"2"_s, u"-l"_s, u"2"_s});
    // Only page 2 is read here, so the heading must repeat there.
    EXPECT_TRUE(second.contains(c.columnHeading)) << c.columnHeading.toStdString();
}

// p_sf12, p_sf09 and p_sf10 pass false for sto only; p_torg12, p_akt and p_schet also require the
// total in words.
INSTANTIATE_TEST_SUITE_P(
    EveryForm, InvoiceForms,
    ::testing::Values(
        FormCase{"p_sf26",
                 {u"СЧЕТ-ФАКТУРА № 15 от 10 февраля 2026 г."_s, u"ИСПРАВЛЕНИЕ № - от -"_s,
                  u"Документ об отгрузке № п/п 1-60 № 15 от 10 февраля 2026 г."_s, u"(5б)"_s,
                  u"К платежно-расчетному документу № 77 от 05 февраля 2026 г.; № 78 от 06 февраля 2026 г."_s,
                  u"Общество с ограниченной ответственностью \"Ромашка\""_s, u"7701234567 / 770101001"_s,
                  u"Российский рубль, 643"_s, u"Всего к оплате (9)"_s, u"Иванов И.И."_s,
                  u"основной государственный регистрационный номер"_s},
                 u"Налоговая"_s},
        FormCase{"p_sf21",
                 {u"СЧЕТ-ФАКТУРА № 15"_s, u"Документ об отгрузке"_s, u"Всего к оплате (9)"_s,
                  u"прослеживаемости"_s, u"реквизиты свидетельства о государственной регистрации"_s},
                 u"Налоговая"_s},
        FormCase{
            "p_sf172", {u"СЧЕТ-ФАКТУРА № 15"_s, u"Код вида товара"_s, u"Всего к оплате"_s}, u"Налоговая"_s},
        FormCase{"p_sf17", {u"СЧЕТ-ФАКТУРА № 15"_s, u"(8)"_s, u"Всего к оплате"_s}, u"Налоговая"_s},
        FormCase{"p_sf12", {u"СЧЕТ-ФАКТУРА № 15"_s, u"(7)"_s, u"Всего к оплате"_s}, u"Налоговая"_s, false},
        FormCase{
            "p_sf09", {u"СЧЕТ-ФАКТУРА № 15"_s, u"Примечание. Первый экземпляр"_s}, u"Налоговая"_s, false},
        FormCase{"p_sf10", {u"Наименование валюты: Российский рубль"_s}, u"Налоговая"_s, false},
        FormCase{"p_torg12",
                 {u"ТОВАРНАЯ НАКЛАДНАЯ"_s, u"0330212"_s, u"Всего по накладной"_s, u"Грузополучатель"_s,
                  u"Договор поставки"_s, u"шестьдесят"_s},
                 u"брутто"_s,
                 true,
                 true,
                 true},
        FormCase{"p_akt",
                 {u"Акт № 15 от 10 февраля 2026 г."_s, u"Исполнитель:"_s, u"Основание: Договор поставки"_s,
                  u"Всего оказано услуг 60"_s},
                 u"Наименование работ, услуг"_s,
                 true,
                 true,
                 true},
        FormCase{"p_schet",
                 {u"Счет на оплату № 9 от 01 февраля 2026 г."_s, u"Банк получателя"_s, u"044525225"_s,
                  u"Всего наименований 60"_s, u"Всего к оплате:"_s},
                 u"Товары (работы, услуги)"_s,
                 true,
                 true,
                 true}),
    [](const ::testing::TestParamInfo<FormCase>& i) { return std::string(i.param.report); });

// -------------------------------------------------------------------------------------------------------------

TEST(InvoicePrintCommand, PrintsOneEntryFromTheDatabaseGiven) {
    // A database of its own: the embedded engine lets one process at a time open a file.
    const QString db = folder->createDatabase(u"data/ctl.fdb"_s);
    {
        // The connection is closed at the end of this block, before the tool opens the same file.
        fb::Connection c;
        c.attach(folder->embedded(u"data/ctl.fdb"_s));
        c.runScript(testenv::dataText(u"invoice_many_lines.sql"_s));
    }
    // vanorctl is looked for beside the test binary.
    const QString tool = QCoreApplication::applicationDirPath() + u"/vanorctl"_s;
    const QString pdf = folder->file(u"ctl.pdf"_s);
    const Outcome ok = run(tool, {u"print"_s, u"p_sf26"_s, pdf, u"--db"_s, db, u"--entry"_s, u"5001"_s});
    ASSERT_EQ(ok.code, 0) << ok.err.toStdString();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(u"СЧЕТ-ФАКТУРА № 15 от 10 февраля 2026 г."_s));
    EXPECT_TRUE(text.contains(u"Товар 60"_s));
    EXPECT_TRUE(text.contains(u"Общество с ограниченной ответственностью \"Ромашка\""_s));
    // p_sf10 prints with the 2009 template and its own currency line.
    const Outcome old = run(tool, {u"print"_s, u"p_sf10"_s, pdf, u"--db"_s, db, u"--entry"_s, u"5001"_s});
    ASSERT_EQ(old.code, 0) << old.err.toStdString();
    EXPECT_TRUE(pdfText(pdf).contains(u"Наименование валюты: Российский рубль"_s));
    // An entry that is not in the database gives exit code 1 and an error naming the number.
    const Outcome missing =
        run(tool, {u"print"_s, u"p_sf26"_s, pdf, u"--db"_s, db, u"--entry"_s, u"424242"_s});
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.err.contains(u"424242"_s)) << missing.err.toStdString();
    // A non-numeric entry with no --db gives exit code 2, distinct from the 1 of a missing entry.
    const Outcome bad = run(tool, {u"print"_s, u"p_sf26"_s, pdf, u"--entry"_s, u"пять"_s});
    EXPECT_EQ(bad.code, 2);
}

} // namespace
