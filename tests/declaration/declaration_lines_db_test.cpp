// Sections 8 to 12 against a real database: the load of each section from a register of the third quarter of
// 2024 (annulments, corrections with their decrease on the other side, a tax agent, an advance, sheets of
// this period and of others, an invoice of the journal without a book date), the lines equal to the rows of
// the printed books, a second load refused, added or replacing, a failed load leaving the section as it was,
// the printed sections read back from their PDF, and vanorctl declaration load and print-section.
#include "core/dbrows.h"
#include "core/nkdm.h"
#include "declaration/a19ndsh_load.h"
#include "declaration/a19ndsh_print.h"
#include "declaration/ta19nds_dm.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "programdb.h"
#include "refbooks/s_offic_dm.h"
#include "register/oglav_pp.h"
#include "report/export.h"
#include "report/layout.h"
#include "report/program_bindings.h"
#include "report/report_paths.h"
#include "report/template.h"
#include "testenv.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The global environment builds one database from declaration_register.sql and registers the
// report functions on its TNKDm. Every test below shares it. Initializing this namespace-scope
// variable makes the registration run before main, so the pointer itself is never read.
const auto* const database = ::testing::AddGlobalTestEnvironment(new testenv::ProgramDatabase(
    {u"declaration_register.sql"_s}, [](TNKDm& nk) { report::registerProgramFunctions(nk); }));
// These are references to the environment's static pointers rather than copies, so they see
// whatever the environment stores there when its setup runs, after these variables were
// initialized.
testenv::ProgramFolder*& folder = testenv::ProgramDatabase::folder;
TNKDm*& nk = testenv::ProgramDatabase::nk;

// Each call opens its own read transaction, which ends on return, so every query reads what
// earlier steps committed; params bind the named placeholders such as :N.
QList<QStringList> rows(const QString& sql, const QList<std::pair<QString, fb::Value>>& params = {}) {
    fb::Transaction tr(nk->db(), fb::Transaction::Read);
    return core::dbrows::rows(tr, sql, params);
}

// The lines of a section of a declaration as "DOK_F OPER SRC SKORR", in the order they were made.
QStringList lines(qint64 nmr, const QString& section) {
    // Columns that are empty or blank are dropped before joining. A plain line reads "С-1 rb
    // КнПродаж", a journal line without a source reads "С-1 ff", and a sheet line reads "С-21 rb
    // КнПродаж *". A trailing mark is therefore told apart only by its value (k for SKORR, * for
    // DOPL), not by its position.
    QStringList out;
    for (const QStringList& r : rows(u"select DOK_F, OPER, SRC, SKORR, DOPL from A19NDSH_SEL(:N, :S, null)"_s,
                                     {{u"N"_s, nmr}, {u"S"_s, section}}))
        out << QStringList(r).filter(QRegularExpression(u"\\S"_s)).join(u' ');
    return out;
}

QString pdfText(const QString& pdf) {
    // A space on each side plus simplified whitespace lets expectations such as " 190 " match a
    // whole number even at the very start or end of the text, without matching inside a longer
    // number.
    return u' ' + testenv::pdfText(pdf).simplified() + u' ';
}

void expectAll(const QString& text, const QStringList& parts) {
    // Each absent part is reported separately with the whole text, so one run names every missing
    // part, not just the first.
    for (const QString& p : parts)
        EXPECT_TRUE(text.contains(p)) << p.toStdString() << "\n in: " << text.toStdString();
}

class DeclarationLinesDb : public ::testing::Test {
protected:
    // Each test starts from a new declaration for 2024, period 23. NMR is read from the new row
    // before post, and nmr then keys every load and query of the test.
    void SetUp() override {
        dm = std::make_unique<TA19NDS_dm>(*nk);
        dm->InsertNew(u"2024"_s, u"23"_s, QDate(2024, 10, 20));
        dm->NewRowStep();
        nmr = dm->qA19NDS().value(u"NMR"_s).toInt();
        dm->qA19NDS().post();
    }
    // The data module is released first. The delete covers every declaration, not just nmr, so no
    // test sees another's lines. STS is cleared and committed in its own step first, because a
    // test may leave its declaration formed.
    void TearDown() override {
        dm.reset();
        nk->db().runScript(u"UPDATE A19NDS SET STS = ''; COMMIT; DELETE FROM A19NDS; COMMIT;"_s);
    }
    // The default is Refuse, so calling load twice without naming a mode expects
    // decl::LoadRefused.
    QList<decl::SectionLoad> load(const QStringList& sections,
                                  decl::ExistingLines existing = decl::ExistingLines::Refuse) {
        return decl::LoadFromRegister(nk->db(), nmr, sections, existing);
    }
    std::unique_ptr<TA19NDS_dm> dm;
    qint64 nmr = 0;
};

} // namespace

TEST_F(DeclarationLinesDb, EachSectionLoadsTheRowsOfItsBookOfThePeriod) {
    // The results come back in the order the sections were asked for, which is why counts is
    // compared as an ordered list.
    const QList<decl::SectionLoad> loads = load({u"kp"_s, u"dp"_s, u"kr"_s, u"dr"_s, u"ff"_s});
    QStringList counts;
    for (const decl::SectionLoad& l : loads)
        counts << l.section + u'=' + QString::number(l.lines);
    EXPECT_EQ(counts, (QStringList{u"kp=5"_s, u"dp=1"_s, u"kr=8"_s, u"dr=2"_s, u"ff=4"_s}));
    // value(2) is the third section asked for, kr, which reports as section 9. If the report were
    // shorter, value yields an empty string, so the check fails instead of crashing.
    EXPECT_EQ(decl::LoadReport(loads).value(2), u"Раздел 9: загружено строк 8"_s);

    // The sales book in its order: the annulment stays one, the corrections are marked, the received
    // correction's decrease is there; the invoice without a book date and the entries of other quarters are
    // not.
    EXPECT_EQ(lines(nmr, u"kr"_s),
              (QStringList{u"С-1 rb КнПродаж"_s, u"С-2 rb КнПродаж"_s, u"С-3 ra КнПродаж"_s,
                           u"К-4 rb КнПродаж k"_s, u"С-5 rb КнПродаж"_s, u"А-6 rb КнПродаж"_s,
                           u"ПК-4 rb КнПродаж k"_s, u"С-8 rb КнПродаж"_s}));
    EXPECT_EQ(lines(nmr, u"kp"_s),
              (QStringList{u"П-1 pb КнПокупок"_s, u"П-2 pb КнПокупок"_s, u"К-4 pb КнПокупок k"_s,
                           u"П-3 pa КнПокупок"_s, u"ПК-4 pb КнПокупок k"_s}));
    // The sheets of the declaration's period only, their annulment kept.
    EXPECT_EQ(lines(nmr, u"dr"_s), (QStringList{u"С-21 rb КнПродаж *"_s, u"С-1 ra КнПродаж *"_s}));
    EXPECT_EQ(lines(nmr, u"dp"_s), (QStringList{u"П-2 pa КнПокупок *"_s}));
    // Section 12: the issued invoices of the journal, a book date or not; no source.
    EXPECT_EQ(lines(nmr, u"ff"_s), (QStringList{u"С-1 ff"_s, u"К-4 ff k"_s, u"С-7 ff"_s, u"С-20 ff"_s}));

    // The columns come over from the register: the increase and decrease of each correction on their sides,
    // the tax agent's seller, the payment, the long country, the partial payment, the advance.
    const auto line = [this](const QString& section, const QString& dokF, const QString& columns) {
        // Only the first row with that DOK_F is taken, with its columns in the order named. When
        // there is none, value(0) gives an empty list that joins to "", so a missing document
        // fails the comparison.
        return rows(u"select "_s + columns + u" from A19NDSH_SEL(:N, :S, null) where DOK_F = :D"_s,
                    {{u"N"_s, nmr}, {u"S"_s, section}, {u"D"_s, dokF}})
            .value(0)
            .join(u'|');
    };
    // The correction К-4 of invoice С-1 carries its increase on the R side (100 plus tax gives
    // 120) and its decrease on the P side (50 plus tax gives 60).
    EXPECT_EQ(line(u"kr"_s, u"К-4"_s, u"DOK_I, STO_20_R, SUM_R, STO_20_P, SUM_P"_s),
              u"С-1|100.00|120.00|50.00|60.00"_s);
    // The same correction in the purchase book holds only the decrease: 50 + 10 = 60.
    EXPECT_EQ(line(u"kp"_s, u"К-4"_s, u"STO_20_P, NAL_P, SUM_P"_s), u"50.00|10.00|60.00"_s);
    // The received correction's decrease in the sales book is at 20 %: 30 + 6 = 36.
    EXPECT_EQ(line(u"kr"_s, u"ПК-4"_s, u"STO_20_R, NAL_R, SUM_R"_s), u"30.00|6.00|36.00"_s);
    EXPECT_EQ(line(u"kr"_s, u"С-5"_s, u"NAGEN, KNAM, KINN, OPERA"_s), u"n|Gamma GmbH|9909000003|06"_s);
    EXPECT_EQ(line(u"kp"_s, u"П-1"_s, u"LAND, GTD, DOK_O, KLIC, KINN, KKPP"_s),
              u"Соединенное Королевство|10702010/030724/0000001|ПП-9|ul|7701000001|770101001"_s);
    EXPECT_EQ(line(u"kp"_s, u"П-2"_s, u"METKA, DAT_T"_s), u"ч|26.07.2024"_s);
    // The advance's tax is the 20/120 part of the payment: 200 × 20 / 120 = 33.33.
    EXPECT_EQ(line(u"kr"_s, u"А-6"_s, u"METKA, NAL_20_R, SUM_R"_s), u"a|33.33|200.00"_s);
    // This line is at the 18 % rate: 70 × 18 % = 12.60.
    EXPECT_EQ(line(u"kr"_s, u"С-8"_s, u"STO_18_R, NAL_18_R"_s), u"70.00|12.60"_s);

    // The totals of the declaration follow its lines, annulments subtracted.
    dm->OpenDeclaration(nmr);
    const fb::DataSet& d = dm->qA19NDS();
    EXPECT_EQ(d.value(u"R090P230"_s).toString(), u"1630.00"_s);
    EXPECT_EQ(d.value(u"R090P260"_s).toString(), u"359.33"_s);
    EXPECT_EQ(d.value(u"R090P240"_s).toString(), u"500.00"_s);
    EXPECT_EQ(d.value(u"R090P280"_s).toString(), u"40.00"_s);
    EXPECT_EQ(d.value(u"R080P190"_s).toString(), u"501.00"_s); // 400 + 80 + 10 - 9 + 20
    EXPECT_EQ(d.value(u"R091P340"_s).toString(), u"-180.00"_s);
    EXPECT_EQ(d.value(u"R120_Z"_s).toString(), u"*"_s);
}

TEST_F(DeclarationLinesDb, BookSectionsPrintExactlyTheRowsOfThePrintedBooks) {
    load({u"kr"_s, u"kp"_s});
    const QStringList columns = {u"DAT_F_G"_s,  u"DOK_F_G"_s,  u"DAT_FI_G"_s, u"DOK_FI_G"_s, u"DAT_K_G"_s,
                                 u"DOK_K_G"_s,  u"DAT_KI_G"_s, u"DOK_KI_G"_s, u"DAT_O_G"_s,  u"DOK_O_G"_s,
                                 u"DAT_T_G"_s,  u"KNAM_G"_s,   u"KINN_G"_s,   u"KKPP_G"_s,   u"SUM_G"_s,
                                 u"NAL_G"_s,    u"STO_20_G"_s, u"STO_18_G"_s, u"STO_10_G"_s, u"STO_00_G"_s,
                                 u"NAL_20_G"_s, u"NAL_18_G"_s, u"NAL_10_G"_s, u"STO_NE_G"_s, u"SUM_K"_s,
                                 u"NAL_K"_s,    u"STO_20_K"_s, u"NAL_20_K"_s, u"STO_NE_K"_s};
    // table turns each row into the listed columns joined by '|', so any column that differs shows
    // up in the failure message.
    const auto table = [&columns](const fb::DataSet& ds) {
        QStringList out;
        for (int r = 0; r < ds.rowCount(); ++r) {
            QStringList row;
            for (const QString& c : columns)
                row << ds.value(r, c).toString();
            out << row.join(u'|');
        }
        return out;
    };
    // Each section is paired with the book template it must match for the same quarter, July 1 to
    // September 30.
    for (const auto& [section, book] :
         {std::pair{u"kr"_s, u"pr_kniga_r19"_s}, std::pair{u"kp"_s, u"pr_kniga_p172"_s}}) {
        SCOPED_TRACE(section.toStdString());
        oglav::pp::PrintParams p;
        p.dt1 = QDate(2024, 7, 1);
        p.dt2 = QDate(2024, 9, 30);
        const TOGLAV_pp_Print printed(*nk, *oglav::pp::FindPrintTemplate(book), p);
        const decl::A19NDSH_Print ours(*dm, nmr, *decl::FindSectionPrint(section));
        // Both prints fill their data sets on construction. Asserting equal row counts first means
        // the row-by-row comparison only runs on tables of the same length.
        ASSERT_EQ(ours.rowCount(), printed.rowCount());
        EXPECT_EQ(table(dm->qP_A19NDSH()), table(printed.dm().q()));
    }
    // The tax agent's line of the sales book prints the organization itself, as the book does.
    const decl::A19NDSH_Print sales(*dm, nmr, *decl::FindSectionPrint(u"kr"_s));
    EXPECT_TRUE(dm->qP_A19NDSH().locate(u"DOK_F"_s, u"С-5"_s));
    EXPECT_EQ(dm->qP_A19NDSH().value(u"KNAM_G"_s).toString(), u"ООО «Своя фирма»"_s);
    EXPECT_EQ(dm->qP_A19NDSH().value(u"KINN_G"_s).toString(), u"7702000002/"_s);
}

TEST_F(DeclarationLinesDb, ASecondLoadIsRefusedAddedOrReplacesAndAFailedOneChangesNothing) {
    load({u"kr"_s});
    // A hand-typed line of another source stays through every load.
    nk->db().runScript(u"INSERT INTO A19NDSH (NMH, NMR, SRC, OPER, DOK_F) VALUES (GEN_ID(entity_id, 1), "_s +
                       QString::number(nmr) + u", 'Файл.xlsx', 'rb', 'X-1'); COMMIT;"_s);
    try {
        load({u"kr"_s});
        FAIL() << "a second load was not refused";
    } catch (const decl::LoadRefused& e) {
        // The count in the message covers only the lines of the book source, not the hand-typed
        // one.
        EXPECT_EQ(e.message(), u"В разделе 9 уже есть строки из источника «КнПродаж»: 8"_s);
        EXPECT_EQ(e.section(), u"kr"_s);
    }
    EXPECT_EQ(lines(nmr, u"kr"_s).size(), 9);
    EXPECT_EQ(decl::LinesOfLoadSource(nk->db(), nmr, u"kr"_s), 8);

    // Replace removes the 8 lines of КнПродаж and loads 8 again, leaving the hand line untouched,
    // so the section still has 9.
    const QList<decl::SectionLoad> replaced = load({u"kr"_s}, decl::ExistingLines::Replace);
    EXPECT_EQ(replaced.value(0).lines, 8);
    EXPECT_EQ(replaced.value(0).replaced, 8);
    EXPECT_EQ(decl::LoadReport(replaced), (QStringList{u"Загружено строк: 8, прежних удалено: 8"_s}));
    EXPECT_EQ(lines(nmr, u"kr"_s).size(), 9);
    EXPECT_TRUE(lines(nmr, u"kr"_s).contains(u"X-1 rb Файл.xlsx"_s));
    // Add keeps all 9 and adds the 8 again, giving 17.
    load({u"kr"_s}, decl::ExistingLines::Add);
    EXPECT_EQ(lines(nmr, u"kr"_s).size(), 17);

    // A load that fails half-way (here a line the database refuses) leaves the section as it was, the lines
    // it replaces included.
    nk->db().runScript(uR"(CREATE EXCEPTION E_TEST_REFUSED 'refused by the test';
COMMIT;
SET TERM ^ ;
CREATE TRIGGER A19NDSH_TEST_REFUSE FOR A19NDSH BEFORE INSERT AS
BEGIN
  IF (NEW.DOK_F = 'С-8') THEN EXCEPTION E_TEST_REFUSED;
END^
SET TERM ; ^
COMMIT;)"_s);
    // The trigger refuses С-8, the last line loaded into kr. The whole call then throws fb::Error:
    // kr keeps its 17 lines, replaced ones included, and kp, asked after kr, gets none.
    const QStringList before = lines(nmr, u"kr"_s);
    EXPECT_THROW(load({u"kr"_s, u"kp"_s}, decl::ExistingLines::Replace), fb::Error);
    EXPECT_EQ(lines(nmr, u"kr"_s), before);
    EXPECT_TRUE(lines(nmr, u"kp"_s).isEmpty());
    // The trigger and exception are dropped here because every later test shares the database.
    nk->db().runScript(u"DROP TRIGGER A19NDSH_TEST_REFUSE; COMMIT; DROP EXCEPTION E_TEST_REFUSED; COMMIT;"_s);

    // A formed declaration takes no lines.
    ASSERT_FALSE(dm->Form().has_value());
    try {
        load({u"kp"_s});
        FAIL() << "a formed declaration took lines";
    } catch (const decl::LoadRefused& e) {
        EXPECT_EQ(e.message(), u"Сформирован отчет"_s);
    }
    EXPECT_TRUE(lines(nmr, u"kp"_s).isEmpty());
}

TEST_F(DeclarationLinesDb, PrintedSectionsReadBackWithTheirHeadingsLinesAndTotals) {
    load({u"kp"_s, u"dp"_s, u"kr"_s, u"dr"_s, u"ff"_s});
    dm->qA19NDS().edit();
    // Scaled{500000, 2} is 5000.00. The dr print shows it as " 5000-00 " after line code 020,
    // since the prints write amounts with '-' in place of the decimal point.
    dm->qA19NDS().setValue(u"R091P020"_s, fb::Value(fb::Scaled{500000, 2}));
    dm->qA19NDS().post();
    struct Case {
        QString section;
        QStringList parts;
    };
    const Case cases[] = {
        {u"kp"_s,
         {u"Раздел 8. Сведения из книги покупок"_s, u"7702000002 / 770201001"_s, u"П-1"_s, u"П-2"_s, u"К-4"_s,
          u"П-3"_s, u"ПК-4"_s, u"7701000001/770101001"_s, u"80-00 част.оплата"_s, u"-9-00"_s, u" 190 "_s,
          u" 501-00 "_s}},
        {u"dp"_s, {u"Приложение 1 к разделу 8"_s, u"П-2"_s, u"-80-00"_s, u" 005 "_s, u" 190 "_s}},
        {u"kr"_s,
         {u"Раздел 9. Сведения из книги продаж"_s, u"С-1"_s, u"С-2"_s, u"С-3"_s, u"К-4"_s, u"С-5"_s, u"А-6"_s,
          u"ПК-4"_s, u"С-8"_s, u"-300-00"_s, u"7702000002/770201001"_s, u" 230 "_s, u" 1630-00 "_s,
          u" 359-33 "_s, u" 280 "_s}},
        {u"dr"_s,
         {u"Приложение 1 к разделу 9"_s, u"С-21"_s, u"-1000-00"_s, u" 020 "_s, u" 5000-00 "_s, u" 310 "_s,
          u" 4100-00 "_s}},
        {u"ff"_s,
         {u"Раздел 12. Сведения из счетов-фактур"_s, u"С-1"_s, u"К-4"_s, u"С-7"_s, u"С-20"_s, u"7701000001"_s,
          u" 1000-00 "_s, u" 1200-00 "_s, u" 250-00 "_s}},
    };
    TS_OFFIC_dm offic(*nk);
    offic.Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section.toStdString());
        const decl::SectionPrint* p = decl::FindSectionPrint(c.section);
        ASSERT_TRUE(p);
        report::ReportContext ctx;
        // An organization snapshot of the current row of S_OFFIC goes to every template through
        // the context, under the name frxS_OFFIC.
        ctx.setOrganization(report::snapshotCurrentRow(u"frxS_OFFIC"_s, offic.q()));
        const decl::A19NDSH_Print data(*dm, nmr, *p);
        data.Fill(ctx);
        // Templates are read from the source tree under VANOR_SOURCE_DIR. Each PDF is named after
        // its template in the test folder.
        const report::ReportTemplate t = report::loadTemplate(
            report::reportTemplatePath(QStringLiteral(VANOR_SOURCE_DIR), p->templateName));
        const report::PreparedReport r = report::buildReport(t, ctx);
        // One record of the book a page, the totals after the last.
        EXPECT_GE(int(r.pages.size()), data.rowCount());
        const QString pdf = folder->file(p->templateName + u".pdf"_s);
        QString error;
        ASSERT_TRUE(report::exportReport(r, report::ExportFormat::Pdf, pdf, &error)) << error.toStdString();
        expectAll(pdfText(pdf), c.parts);
    }
}

TEST(DeclarationLinesCommand, LoadsAndPrintsASectionWithoutAWindow) {
    // A database of its own: the embedded engine lets one process at a time open a file.
    const QString db = folder->createDatabase(u"data/ctl.fdb"_s);
    {
        fb::Connection c;
        c.attach(folder->embedded(u"data/ctl.fdb"_s));
        c.runScript(testenv::dataText(u"declaration_register.sql"_s));
    }
    // The tool is the vanorctl executable in the directory of the test binary.
    const QString tool = QCoreApplication::applicationDirPath() + u"/vanorctl"_s;
    const testenv::Outcome made = testenv::run(
        tool, {u"declaration"_s, u"new"_s, u"--year"_s, u"2024"_s, u"--period"_s, u"23"_s, u"--db"_s, db});
    ASSERT_EQ(made.code, 0) << made.err.toStdString();
    // declaration new writes the new declaration's key on stdout. Trimmed, it is passed to every
    // later command.
    const QString key = made.out.trimmed();
    // Every command is prefixed with declaration and suffixed with --db and this test's own
    // database.
    const auto ctl = [&](QStringList args) {
        args << u"--db"_s << db;
        return testenv::run(tool, QStringList{u"declaration"_s} + args);
    };
    // Sections are named by number here. The output puts a colon before the count ("строк: 8"),
    // unlike LoadReport's "строк 8".
    const testenv::Outcome first = ctl({u"load"_s, key, u"--sections"_s, u"9,12"_s});
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    EXPECT_EQ(first.out.trimmed(), u"Раздел 9: загружено строк: 8\nРаздел 12: загружено строк: 4"_s);
    // Nothing is loaded twice without a word on it.
    const testenv::Outcome again = ctl({u"load"_s, key, u"--sections"_s, u"9"_s});
    // A refused load exits with code 1, and its message names --replace as the way to load again.
    EXPECT_EQ(again.code, 1);
    EXPECT_TRUE(again.err.contains(u"уже есть строки"_s)) << again.err.toStdString();
    EXPECT_TRUE(again.err.contains(u"--replace"_s));
    const testenv::Outcome replaced = ctl({u"load"_s, key, u"--sections"_s, u"9"_s, u"--replace"_s});
    ASSERT_EQ(replaced.code, 0) << replaced.err.toStdString();
    EXPECT_EQ(replaced.out.trimmed(), u"Раздел 9: загружено строк: 8, прежних удалено: 8"_s);
    // Asking for section 13 exits with code 2, the same code that print-section gives for section
    // 10.
    EXPECT_EQ(ctl({u"load"_s, key, u"--sections"_s, u"13"_s}).code, 2);

    const QString pdf = folder->file(u"section9.pdf"_s);
    const testenv::Outcome printed = ctl({u"print-section"_s, key, u"9"_s, pdf});
    ASSERT_EQ(printed.code, 0) << printed.err.toStdString();
    expectAll(pdfText(pdf), {u"Раздел 9. Сведения из книги продаж"_s, u"С-1"_s, u"ПК-4"_s, u" 1630-00 "_s});
    EXPECT_EQ(ctl({u"print-section"_s, key, u"10"_s, pdf}).code, 2);
}

// A declaration of 2016 prints its sections 8 to 12 in the templates of the 2015–2018 form: the 18 % and 10 %
// amounts on their lines, the totals of section 9 at 18 %, the purchase book's customs declaration on line
// 150, and no line of a 20 % rate; its sections 1 to 7 have no printed form and are refused.
TEST(DeclarationLinesCommand, SectionsOfThe2015FormPrintInTheirOwnTemplates) {
    // This test also uses its own file, because the embedded engine lets only one process open a
    // file at a time.
    const QString db = folder->createDatabase(u"data/ctl2016.fdb"_s);
    {
        fb::Connection c;
        c.attach(folder->embedded(u"data/ctl2016.fdb"_s));
        c.runScript(testenv::dataText(u"declaration_register.sql"_s));
    }
    const QString tool = QCoreApplication::applicationDirPath() + u"/vanorctl"_s;
    const auto ctl = [&](QStringList args) {
        args << u"--db"_s << db;
        return testenv::run(tool, QStringList{u"declaration"_s} + args);
    };
    const testenv::Outcome made = ctl({u"new"_s, u"--year"_s, u"2016"_s, u"--period"_s, u"23"_s});
    ASSERT_EQ(made.code, 0) << made.err.toStdString();
    const QString key = made.out.trimmed();
    {
        fb::Connection c;
        c.attach(folder->embedded(u"data/ctl2016.fdb"_s));
        // %1 is the side letter P or R, and it picks the column set: STO_18_P, NAL_P and so on.
        // The key is inserted as NMR, so the lines go straight into A15NDSH of the new
        // declaration.
        const QString insert =
            u"INSERT INTO A15NDSH (NMH, NMR, OPER, DOPL, DOK_F, DAT_F, KNAM, KINN, KKPP, GTD, "_s
            u"STO_18_%1, NAL_18_%1, STO_10_%1, NAL_10_%1, NAL_%1, SUM_%1) VALUES "_s
            u"(GEN_ID(entity_id, 1), "_s +
            key +
            u", '%2', '%3', '%4', '2016-08-10', 'ООО Бета', '5009876543', '500901001', "_s
            u"'%5', %6, %7, %8, %9, %10, %11);\n"_s;
        const auto line = [&](const char* side, const char* oper, const char* dopl, const char* dok,
                              const char* gtd, int sto18, int sto10) {
            // Tax is computed in integers: 1000 × 18 / 100 = 180 and 500 / 10 = 50. SUM adds the
            // bases and the taxes, giving 1180 for П-1 and 550 for П-2. The first arg fills %1 to
            // %5, and each later arg fills the lowest marker still left, %6 to %11 in turn.
            const int nal18 = sto18 * 18 / 100, nal10 = sto10 / 10;
            return insert
                .arg(QString::fromLatin1(side), QString::fromLatin1(oper), QString::fromLatin1(dopl),
                     QString::fromUtf8(dok), QString::fromLatin1(gtd))
                .arg(sto18)
                .arg(nal18)
                .arg(sto10)
                .arg(nal10)
                .arg(nal18 + nal10)
                .arg(sto18 + nal18 + sto10 + nal10);
        };
        c.runScript(line("P", "pb", "", "П-1", "10702020/060816/0001234", 1000, 0) +
                    line("P", "pb", "", "П-2", "", 0, 500) + line("P", "pb", "*", "П-3", "", 2000, 0) +
                    line("R", "rb", "", "С-1", "", 1000, 0) + line("R", "rb", "", "С-2", "", 0, 500) +
                    line("R", "rb", "*", "С-3", "", 2000, 0) + line("R", "ff", "", "С-4", "", 3000, 0) +
                    u"COMMIT;"_s);
    }
    struct Case {
        QString section;
        QStringList parts;
    };
    const Case cases[] = {
        {u"8"_s,
         {u"раздел 8."_s, u"Раздел 8. Сведения из книги покупок"_s, u"П-1"_s, u"П-2"_s, u" 1180-00 "_s,
          u" 180-00 "_s, u" 550-00 "_s, u" 50-00 "_s,
          u"Номер таможенной декларации 150 10702020/060816/0001234"_s, u" 190 230-00 "_s}},
        {u"8.1"_s, {u"приложение 1 к разделу 8."_s, u"П-3"_s, u" 2360-00 "_s, u" 360-00 "_s}},
        {u"9"_s,
         {u"раздел 9."_s, u"Раздел 9. Сведения из книги продаж"_s, u"С-1"_s, u"С-2"_s,
          u"по ставке 18 % 170 1000-00 "_s, u"по ставке 18 % 200 180-00 "_s, u"по ставке 10 % 180 500-00 "_s,
          u"по ставке 10 % 210 50-00 "_s, u"по ставке 18 % 230 1000-00 "_s, u"по ставке 18 % 260 180-00 "_s,
          u"по ставке 10 % 240 500-00 "_s, u"по ставке 10 % 270 50-00 "_s}},
        {u"9.1"_s,
         {u"приложение 1 к разделу 9."_s, u"С-3"_s, u"по ставке 18 % 250 2000-00 "_s,
          u"по ставке 18 % 280 360-00 "_s}},
        {u"12"_s, {u"раздел 12."_s, u"С-4"_s, u" 3000-00 "_s, u" 540-00 "_s, u" 3540-00 "_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section.toStdString());
        const QString pdf = folder->file(u"a15_section_"_s + c.section + u".pdf"_s);
        const testenv::Outcome printed = ctl({u"print-section"_s, key, c.section, pdf});
        ASSERT_EQ(printed.code, 0) << printed.err.toStdString();
        const QString text = pdfText(pdf);
        // Every section's text must carry the heading of the 2015–2018 form and must contain no 20
        // % rate and no 2019.
        expectAll(text, QStringList{u"Декларация по НДС (форма 2015 - 2018 годов), "_s} + c.parts);
        EXPECT_FALSE(text.contains(u"20 %"_s) || text.contains(u"20%"_s)) << text.toStdString();
        EXPECT_FALSE(text.contains(u"2019"_s)) << text.toStdString();
    }

    // Printing the whole declaration of this form exits with code 1, explains why, and leaves no
    // PDF behind.
    const testenv::Outcome whole = ctl({u"print"_s, key, folder->file(u"a15.pdf"_s), u"--all"_s});
    EXPECT_EQ(whole.code, 1);
    EXPECT_TRUE(whole.err.contains(u"Печать разделов 1 - 7 декларации формы 2015 - 2018 годов в программе "
                                   u"отсутствует"_s))
        << whole.err.toStdString();
    EXPECT_FALSE(QFile::exists(folder->file(u"a15.pdf"_s)));
}
