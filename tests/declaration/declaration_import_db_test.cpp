// The import of books from spreadsheets against a real database: the program's own printed books (sales and
// purchases, of 2021–2025 and of 2026) exported to .xlsx by the report engine import back as the lines the
// register gives the sections; the binary and the 2003 XML formats; one transaction (a failure part-way adds
// nothing, the lines it replaces stay); the refusals; lines of the same source; texts cut to their columns
// with a warning; no file left in the program folder; and vanorctl declaration import.
#include "core/dbrows.h"
#include "core/nkdm.h"
#include "declaration/a19ndsh_import.h"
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
#include "workbooks.h"

#include <QCoreApplication>
#include <QDirIterator>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Besides the program database, the environment runs the two register scripts and registers the
// report engine's program functions on nk before any test.
const auto* const database = ::testing::AddGlobalTestEnvironment(
    new testenv::ProgramDatabase({u"declaration_register.sql"_s, u"import_register.sql"_s},
                                 [](TNKDm& nk) { report::registerProgramFunctions(nk); }));
testenv::ProgramFolder*& folder = testenv::ProgramDatabase::folder;
TNKDm*& nk = testenv::ProgramDatabase::nk;

QList<QStringList> rows(const QString& sql, const QList<std::pair<QString, fb::Value>>& params = {}) {
    fb::Transaction tr(nk->db(), fb::Transaction::Read);
    return core::dbrows::rows(tr, sql, params);
}

// The columns of a section's lines that a printed book carries, on the section's side, one text a line (the
// counterparty is compared as printed: a tax agent's line prints the organization itself).
QStringList stored(qint64 nmr, const QString& section) {
    // Sales (kr) lines keep amounts in the _R columns and every other section in _P, so the column
    // list is built with that suffix.
    const QString s = section == u"kr"_s ? u"R"_s : u"P"_s;
    QString columns =
        u"OPER, SKORR, DAT_F, DOK_F, DAT_FI, DOK_FI, DAT_I, DOK_I, DAT_II, DOK_II, DAT_O, DOK_O, "
        u"OPERA, GTD, STO_20_%1, NAL_20_%1, STO_18_%1, NAL_18_%1, STO_10_%1, NAL_10_%1, "
        u"STO_00_%1, STO_NE_%1, NAL_%1, SUM_%1"_s.arg(s);
    // Only the purchase section adds DAT_T and METKA.
    if (section == u"kp"_s)
        columns += u", DAT_T, METKA"_s;
    QStringList out;
    // A null source takes lines of every source. Each line becomes one '|'-joined text, in the
    // order the procedure returns them.
    for (const QStringList& r : rows(u"select "_s + columns + u" from A19NDSH_SEL(:N, :S, null)"_s,
                                     {{u"N"_s, nmr}, {u"S"_s, section}}))
        out << r.join(u'|');
    return out;
}

// Each test starts with a new declaration for 2024, period 23, keyed in nmr. import and count act
// on whatever nmr holds.
class DeclarationImportDb : public ::testing::Test {
protected:
    void SetUp() override {
        dm = std::make_unique<TA19NDS_dm>(*nk);
        nmr = newDeclaration();
    }
    void TearDown() override {
        dm.reset();
        // STS is emptied before the delete, because a test leaves a formed declaration, and a
        // formed one refuses deletion.
        nk->db().runScript(u"UPDATE A19NDS SET STS = ''; COMMIT; DELETE FROM A19NDS; COMMIT;"_s);
    }
    qint64 newDeclaration() {
        dm->InsertNew(u"2024"_s, u"23"_s, QDate(2024, 10, 20));
        dm->NewRowStep();
        // The key is read before post, as it is already set by the new-row step.
        const qint64 key = dm->qA19NDS().value(u"NMR"_s).toInt();
        dm->qA19NDS().post();
        return key;
    }
    // The file is set on a copy of the options. The default Refuse means a second import from the
    // same source is refused.
    decl::ImportResult import(const QString& file, const QString& section,
                              decl::ExistingLines existing = decl::ExistingLines::Refuse,
                              decl::ImportOptions o = {}) {
        o.file = file;
        return decl::ImportBook(nk->db(), nmr, section, o, existing);
    }
    // A LoadRefused becomes its message, and "<imported>" marks an import that went through. Any
    // other exception reaches the test.
    QString refusal(const QString& file, const QString& section, decl::ImportOptions o = {}) {
        try {
            import(file, section, decl::ExistingLines::Refuse, o);
        } catch (const decl::LoadRefused& e) {
            return e.message();
        }
        return u"<imported>"_s;
    }
    int count(const QString& section) const {
        return rows(u"select count(*) from A19NDSH_SEL(:N, :S, null)"_s, {{u"N"_s, nmr}, {u"S"_s, section}})
            .value(0)
            .value(0)
            .toInt();
    }
    // A book of the register for the third quarter of 2024 printed by its template and exported to .xlsx; the
    // pages it took.
    int exportBook(const QString& templateName, const QString& out) {
        oglav::pp::PrintParams p;
        p.dt1 = QDate(2024, 7, 1);
        p.dt2 = QDate(2024, 9, 30);
        const TOGLAV_pp_Print printed(*nk, *oglav::pp::FindPrintTemplate(templateName), p);
        TS_OFFIC_dm offic(*nk);
        offic.Open();
        report::ReportContext ctx;
        ctx.setOrganization(report::snapshotCurrentRow(u"frxS_OFFIC"_s, offic.q()));
        printed.Fill(ctx);
        const report::PreparedReport r = report::buildReport(
            report::loadTemplate(report::reportTemplatePath(QStringLiteral(VANOR_SOURCE_DIR), templateName)),
            ctx);
        QString error;
        EXPECT_TRUE(report::exportReport(r, report::ExportFormat::Xlsx, out, &error)) << error.toStdString();
        return int(r.pages.size());
    }
    // The section's printed rows (the print view's columns), one text a row.
    QStringList printedRows(qint64 key, const QString& section) {
        // Building the print object fills qP_A19NDSH for the declaration and section. The columns
        // read are that set's display texts.
        const decl::A19NDSH_Print data(*dm, key, *decl::FindSectionPrint(section));
        const fb::DataSet& ds = dm->qP_A19NDSH();
        QStringList out;
        for (int r = 0; r < ds.rowCount(); ++r) {
            QStringList row;
            for (const QString& c :
                 {u"DAT_F_G"_s,  u"DOK_F_G"_s,  u"DAT_FI_G"_s, u"DOK_FI_G"_s, u"DAT_K_G"_s,  u"DOK_K_G"_s,
                  u"DAT_O_G"_s,  u"DOK_O_G"_s,  u"DAT_T_G"_s,  u"KNAM_G"_s,   u"KINN_G"_s,   u"KKPP_G"_s,
                  u"SUM_G"_s,    u"NAL_G"_s,    u"STO_20_G"_s, u"NAL_20_G"_s, u"STO_18_G"_s, u"NAL_18_G"_s,
                  u"STO_10_G"_s, u"NAL_10_G"_s, u"STO_00_G"_s, u"STO_NE_G"_s})
                row << ds.value(r, c).toString();
            out << row.join(u'|');
        }
        return out;
    }
    std::unique_ptr<TA19NDS_dm> dm;
    qint64 nmr = 0;
};

} // namespace

// Each book is printed from the register, exported and imported into a declaration of its own. Its
// lines, and their print, must equal the reference declaration loaded straight from the register.
TEST_F(DeclarationImportDb, TheProgramsOwnBooksImportBackAsTheLinesOfTheRegister) {
    struct Case {
        QString section, book;
    };
    const Case cases[] = {{u"kr"_s, u"pr_kniga_r19"_s},
                          {u"kr"_s, u"pr_kniga_r26"_s},
                          {u"kp"_s, u"pr_kniga_p172"_s},
                          {u"kp"_s, u"pr_kniga_p26"_s}};
    const qint64 fromRegister = nmr;
    QHash<QString, qint64> imported;
    // The declaration made by SetUp becomes the reference and takes both sections directly from
    // the register.
    decl::LoadFromRegister(nk->db(), fromRegister, {u"kr"_s, u"kp"_s}, decl::ExistingLines::Refuse);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.book.toStdString());
        const QString xlsx = folder->file(c.book + u".xlsx"_s);
        EXPECT_GE(exportBook(c.book, xlsx), 2);
        // nmr moves to a fresh declaration for each book, so import, stored and count act on it
        // while fromRegister keeps the reference.
        nmr = newDeclaration();
        imported[c.book] = nmr;
        const decl::ImportResult r = import(xlsx, c.section);
        const QStringList expected = stored(fromRegister, c.section);
        EXPECT_EQ(r.lines, expected.size());
        EXPECT_EQ(stored(nmr, c.section), expected);
        EXPECT_EQ(printedRows(nmr, c.section), printedRows(fromRegister, c.section));
        EXPECT_EQ(r.source, c.book + u".xlsx"_s);
        // Every imported line carries the file name as its source.
        EXPECT_TRUE(rows(u"select count(*) from A19NDSH where NMR = :N and SRC <> :S"_s,
                         {{u"N"_s, nmr}, {u"S"_s, r.source}})[0][0] == u"0"_s);
        // Every page's heading, the total and the page numbers are passed over, and said so; nothing else is.
        QSet<QString> reasons;
        for (const decl::RowIssue& i : r.skipped)
            reasons.insert(i.reason);
        EXPECT_EQ(reasons, (QSet<QString>{u"заголовок книги на новой странице"_s, u"итоговая строка"_s,
                                          u"нет данных граф книги"_s}));
        EXPECT_TRUE(r.warnings.isEmpty());
    }
    // An annulment stays one; 22 % goes where the form's lines of 20 % are, from either book.
    for (const QString& book : {u"pr_kniga_r19"_s, u"pr_kniga_r26"_s}) {
        const auto line = [&](const QString& dok, const QString& columns) {
            return rows(u"select "_s + columns + u" from A19NDSH where NMR = :N and DOK_F = :D"_s,
                        {{u"N"_s, imported[book]}, {u"D"_s, dok}})
                .value(0)
                .join(u'|');
        };
        // С-3 is operation ra: 300.00 + 60.00 = 360.00. Р-30 sits in the 20 % columns at 22 %:
        // 512.50 × 0.22 = 112.75. С-8 at 18 %: 70.00 × 0.18 = 12.60.
        EXPECT_EQ(line(u"С-3"_s, u"OPER, STO_20_R, NAL_20_R, SUM_R"_s), u"ra|300.00|60.00|360.00"_s);
        EXPECT_EQ(line(u"Р-30"_s, u"STO_20_R, NAL_20_R"_s), u"512.50|112.75"_s);
        EXPECT_EQ(line(u"С-8"_s, u"STO_18_R, NAL_18_R"_s), u"70.00|12.60"_s);
    }
    // Purchase line П-3 imports as operation pa with an empty METKA.
    EXPECT_EQ(rows(u"select OPER, METKA from A19NDSH where NMR = :N and DOK_F = 'П-3'"_s,
                   {{u"N"_s, imported[u"pr_kniga_p26"_s]}})
                  .value(0)
                  .join(u'|'),
              u"pa|"_s);
}

TEST_F(DeclarationImportDb, TheBinaryAndThe2003XmlFormatsAndTheWindowsSeparators) {
    const QString xls = QStringLiteral(VANOR_TEST_DATA) + u"/import/sales_2014.xls"_s;
    // By default "-" separates the kopecks: "1 000,50" is no amount, and the row says so.
    decl::ImportResult r = import(xls, u"kr"_s);
    EXPECT_EQ(r.lines, 2);
    EXPECT_EQ(
        decl::ImportReport(r).mid(2, 2),
        (QStringList{u"Пропущено строк: 2"_s, u"  нечитаемая сумма в графе 13б («1 000,50»): строка 8"_s}));
    decl::ImportOptions comma;
    comma.decimalSeparator = u","_s;
    // With ',' as the decimal separator and Replace, all three rows load and replace the two
    // loaded before.
    r = import(xls, u"kr"_s, decl::ExistingLines::Replace, comma);
    EXPECT_EQ(r.lines, 3);
    EXPECT_EQ(r.replaced, 2);
    EXPECT_EQ(r.layout, u"книга продаж 2014–2017 годов"_s);
    EXPECT_EQ(r.sheet, u"Книга продаж"_s);
    EXPECT_EQ(r.headerRow, 5);
    // The third row's "1 000,50" now lands in STO_NE as 1000.50, with no tax and a total of
    // 1000.50.
    EXPECT_EQ(
        stored(nmr, u"kr"_s),
        (QStringList{u"rb||12.03.2019|15||0||||0|15.03.2019|ПП-5|01||0.00|0.00|1000.00|180.00|0.00|0.00|0.00|"
                     u"0.00|180.00|1180.00"_s,
                     u"rb||13.03.2019|16|20.03.2019|0||||0|||01||0.00|0.00|0.00|0.00|100.50|10.05|0.00|0.00|"
                     u"10.05|110.55"_s,
                     u"rb||14.03.2019|А-17||0||||0|||01||0.00|0.00|0.00|0.00|0.00|0.00|0.00|1000.50|0.00|"
                     u"1000.50"_s}));
    QStringList parties;
    for (const QStringList& p :
         rows(u"select KNAM, KINN, KKPP, KLIC, DAT_R, SRC from A19NDSH_SEL(:N, 'kr', null)"_s,
              {{u"N"_s, nmr}}))
        parties << p.join(u'|');
    // Name, INN and KPP come from the book. The 12-digit INN comes back with an empty KPP and type
    // ip. DAT_R equals the invoice date and SRC the file name.
    EXPECT_EQ(parties, (QStringList{u"ООО \"Ромашка\"|7701000001|770101001|ul|12.03.2019|sales_2014.xls"_s,
                                    u"ИП Петров П.П.|770100000017||ip|13.03.2019|sales_2014.xls"_s,
                                    u"ООО «Лютик»|7701000002|770201001|ul|14.03.2019|sales_2014.xls"_s}));

    // The XML spreadsheet of 2003 with a purchase book, a thousands separator of its own.
    const QString xml = folder->file(u"Книга покупок.xml"_s);
    // A title row, the row of column numbers 1 to 16, then one purchase row whose INN and KPP
    // share a cell, split by '/' and a line break.
    ASSERT_TRUE(testwb::writeRows(xml, {{u"КНИГА ПОКУПОК"_s},
                                        u"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16"_s.split(u' '),
                                        {u"1"_s,
                                         u"01"_s,
                                         u"П-1 от 03.07.24"_s,
                                         {},
                                         {},
                                         {},
                                         u"ПП-9 от 03.07.24"_s,
                                         u"04.07.24"_s,
                                         u"ООО \"Альфа\" & К°"_s,
                                         u"7701000001/\n770101001"_s,
                                         {},
                                         {},
                                         {},
                                         {},
                                         u"2.400,00"_s,
                                         u"400,00"_s}}));
    // With '.' for thousands and ',' for decimals, "2.400,00" is 2400.00 and the tax 400.00, so
    // the cost is 2000.00. The source option replaces the file name, and "04.07.24" becomes
    // 04.07.2024 in DAT_T.
    decl::ImportOptions dots;
    dots.decimalSeparator = u","_s;
    dots.thousandsSeparator = u"."_s;
    dots.source = u"покупки июля"_s;
    r = import(xml, u"kp"_s, decl::ExistingLines::Refuse, dots);
    EXPECT_EQ(r.lines, 1);
    EXPECT_EQ(
        rows(
            u"select KNAM, KINN, KKPP, STO_20_P, NAL_20_P, SUM_P, DAT_T, SRC from A19NDSH where OPER = 'pb'"_s)
            [0]
                .join(u'|'),
        u"ООО \"Альфа\" & К°|7701000001|770101001|2000.00|400.00|2400.00|04.07.2024|покупки июля"_s);
}

TEST_F(DeclarationImportDb, AFailurePartWayAddsNothingAndARefusalSaysWhy) {
    const QString book = folder->file(u"book.xlsx"_s);
    // Thirty sales rows follow the column numbers. Each has a total of 118-00, a cost of 100-00
    // and tax 18-00, using '-', the default kopeck separator.
    QList<QStringList> sales = {u"1 2 3 4 5 6 7 8 9 10 11 12 13а 13б 14 15 16 17 18 19"_s.split(u' ')};
    for (int i = 1; i <= 30; ++i)
        sales.append({QString::number(i),
                      u"01"_s,
                      u"С-"_s + QString::number(i) + u" от 05.07.24"_s,
                      {},
                      {},
                      {},
                      u"ООО «Альфа»"_s,
                      u"7701000001/770101001"_s,
                      {},
                      {},
                      {},
                      {},
                      {},
                      u"118-00"_s,
                      u"100-00"_s,
                      {},
                      {},
                      u"18-00"_s});
    ASSERT_TRUE(testwb::writeRows(book, sales));
    decl::ImportOptions o;
    o.source = u"Файл"_s;
    EXPECT_EQ(import(book, u"kr"_s, decl::ExistingLines::Refuse, o).lines, 30);

    // The 20th line refused by the database: neither the new lines nor the loss of the old ones stays.
    nk->db().runScript(uR"(CREATE EXCEPTION E_TEST_REFUSED 'refused by the test';
COMMIT;
SET TERM ^ ;
CREATE TRIGGER A19NDSH_TEST_REFUSE FOR A19NDSH BEFORE INSERT AS
BEGIN
  IF (NEW.DOK_F = 'С-20') THEN EXCEPTION E_TEST_REFUSED;
END^
SET TERM ; ^
COMMIT;)"_s);
    // The trigger refuses С-20 part-way through Replace. The exception comes out, the 30 earlier
    // lines stay, and С-5 is still there exactly once.
    EXPECT_THROW(import(book, u"kr"_s, decl::ExistingLines::Replace, o), fb::Error);
    EXPECT_EQ(count(u"kr"_s), 30);
    EXPECT_EQ(rows(u"select count(*) from A19NDSH where DOK_F = 'С-5'"_s)[0][0], u"1"_s);
    nk->db().runScript(u"DROP TRIGGER A19NDSH_TEST_REFUSE; COMMIT; DROP EXCEPTION E_TEST_REFUSED; COMMIT;"_s);

    // Lines of the same source: refused unless the user says, then added or replacing.
    try {
        import(book, u"kr"_s, decl::ExistingLines::Refuse, o);
        FAIL() << "imported twice";
    } catch (const decl::LoadRefused& e) {
        // The refusal names the section, the source and the 30 lines it already holds.
        EXPECT_EQ(e.message(), u"В разделе 9 уже есть строки из источника «Файл»: 30"_s);
    }
    // Add keeps the old lines and appends 30 more, 60 in all.
    EXPECT_EQ(import(book, u"kr"_s, decl::ExistingLines::Add, o).lines, 30);
    EXPECT_EQ(count(u"kr"_s), 60);

    // What is refused imports nothing and says why.
    const QString none = folder->file(u"none.xlsx"_s);
    // none.xlsx has a row of only three column numbers, so no book layout is found in it.
    ASSERT_TRUE(testwb::writeRows(
        none, {{u"Реестр"_s}, {u"1"_s, u"2"_s, u"3"_s}, {u"1"_s, u"01"_s, u"С-1 от 05.07.24"_s}}));
    const QString ods = folder->file(u"book.ods"_s);
    // book.ods is a zip holding only the OpenDocument mimetype, and it is refused by its format.
    ASSERT_TRUE(testwb::writeZip(ods, {{u"mimetype"_s, "application/vnd.oasis.opendocument.spreadsheet"}}));
    // The sales book is refused when loaded as purchases, and section kp stays empty.
    EXPECT_EQ(refusal(book, u"kp"_s),
              u"В файле книга продаж, а загружается раздел 8 (книга покупок): ничего не загружено"_s);
    EXPECT_EQ(refusal(none, u"kr"_s),
              u"В файле не найдена строка номеров граф (книга продаж): ничего не загружено"_s);
    EXPECT_EQ(
        refusal(ods, u"kr"_s),
        u"Файл «book.ods» не читается: загружаются книги Excel (.xlsx, .xls) и таблицы XML 2003 (.xml)"_s);
    EXPECT_EQ(count(u"kp"_s), 0);
    // Once the declaration is formed, importing is refused with the lock's message, and kr keeps
    // its 60 lines.
    ASSERT_FALSE(dm->Form().has_value());
    EXPECT_EQ(refusal(book, u"kr"_s), u"Сформирован отчет"_s);
    EXPECT_EQ(count(u"kr"_s), 60);
}

TEST_F(DeclarationImportDb, LongTextsAreCutWithAWarningAndNothingIsLeftInTheProgramFolder) {
    const QString longName = u"Книга продаж за третий квартал 2024 года (выгрузка).xlsx"_s;
    const QString book = folder->file(longName);
    // Five repeats make the name longer than the 180 characters kept.
    const QString name = u"Общество с ограниченной ответственностью "_s.repeated(5);
    ASSERT_TRUE(
        testwb::writeRows(book, {u"1 2 3 4 5 6 7 8 9 10 11 12 13а 13б 14 15 16 17 18 19"_s.split(u' '),
                                 {u"1"_s,
                                  u"01;02;06;10"_s,
                                  u"СФ-00001/2024/МОСКВА/ФИЛИАЛ-ЦЕНТРАЛЬНЫЙ-7 от 05.07.24"_s,
                                  {},
                                  {},
                                  {},
                                  name,
                                  u"7701000001/770101001"_s,
                                  {},
                                  {},
                                  {},
                                  {},
                                  {},
                                  u"120-00"_s,
                                  {},
                                  {},
                                  {},
                                  {},
                                  {},
                                  u"120-00"_s}}));
    // Lists every file under the program folder, hidden and system files included, sorted, so the
    // comparison catches any file the import leaves behind.
    auto files = [] {
        QStringList out;
        QDirIterator it(folder->path(), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            out << it.next();
        out.sort();
        return out;
    };
    const QStringList before = files();
    const decl::ImportResult r = import(book, u"kr"_s);
    EXPECT_EQ(files(), before);
    EXPECT_EQ(r.lines, 1);
    // The file name is cut to 30 characters as the source, the buyer name to 180, the invoice
    // number to 40, and "01;02;06;10" to 8 as "01;02;06". Each cut is reported as a warning after
    // the report's first two lines.
    EXPECT_EQ(r.source, longName.left(30));
    const QStringList line =
        rows(u"select SRC, KNAM, DOK_F, OPERA from A19NDSH where NMR = :N"_s, {{u"N"_s, nmr}})[0];
    EXPECT_EQ(line[0], longName.left(30));
    EXPECT_EQ(line[1], name.left(180));
    EXPECT_EQ(line[2].size(), 40);
    EXPECT_EQ(line[3], u"01;02;06"_s);
    EXPECT_EQ(decl::ImportReport(r).mid(2),
              (QStringList{u"Предупреждения:"_s,
                           u"  обрезано до 30 знаков: источник строк («"_s + longName + u"»)"_s,
                           u"  обрезано до 40 знаков: номер счета-фактуры: строка 2"_s,
                           u"  обрезано до 180 знаков: наименование покупателя: строка 2"_s,
                           u"  обрезано до 8 знаков: код вида операции: строка 2"_s}));
}

TEST(DeclarationImportCommand, ImportsABookWithoutAWindow) {
    // A database of its own: the embedded engine lets one process at a time open a file.
    const QString db = folder->createDatabase(u"data/import_ctl.fdb"_s);
    // vanorctl is looked up beside the test executable.
    const QString tool = QCoreApplication::applicationDirPath() + u"/vanorctl"_s;
    const testenv::Outcome made = testenv::run(
        tool, {u"declaration"_s, u"new"_s, u"--year"_s, u"2024"_s, u"--period"_s, u"23"_s, u"--db"_s, db});
    ASSERT_EQ(made.code, 0) << made.err.toStdString();
    // vanorctl prints the new key alone on stdout.
    const QString key = made.out.trimmed();
    const QString book = folder->file(u"ctl.xml"_s);
    // Number and date share a cell split by '/', the INN stands alone, amounts use a space for
    // thousands, and the final "Всего" row is skipped as a total.
    ASSERT_TRUE(testwb::writeRows(book, {u"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16"_s.split(u' '),
                                         {u"1"_s,
                                          u"01"_s,
                                          u"П-1/03.07.2024"_s,
                                          {},
                                          {},
                                          {},
                                          {},
                                          {},
                                          u"ООО «Альфа»"_s,
                                          u"7701000001"_s,
                                          {},
                                          {},
                                          {},
                                          {},
                                          u"1 200,00"_s,
                                          u"200,00"_s},
                                         {u"Всего"_s}}));
    const auto ctl = [&](QStringList args) {
        args << u"--db"_s << db;
        return testenv::run(tool, QStringList{u"declaration"_s, u"import"_s} + args);
    };
    // The '/' delimiter, the date format and ',' give one loaded line. The layout is found on
    // sheet Лист1 with column numbers in row 1, and row 3 is skipped as a total.
    const testenv::Outcome done =
        ctl({key, book, u"--section"_s, u"8"_s, u"--delimiter"_s, u"/"_s, u"--date-format"_s, u"dd.mm.yyyy"_s,
             u"--decimal-separator"_s, u","_s});
    ASSERT_EQ(done.code, 0) << done.err.toStdString();
    EXPECT_EQ(
        done.out.trimmed(),
        u"Загружено строк: 1\nНайдена книга покупок 2014–2021 годов: лист «Лист1», номера граф в строке 1\n"
        u"Пропущено строк: 1\n  итоговая строка: строка 3"_s);
    // The same source again without --add exits 1 and names the count.
    const testenv::Outcome again = ctl({key, book, u"--section"_s, u"8"_s});
    EXPECT_EQ(again.code, 1);
    EXPECT_TRUE(again.err.contains(u"уже есть строки из источника «ctl.xml»: 1"_s))
        << again.err.toStdString();
    // Section 9 means sales, so the purchase book is refused even with --add.
    const testenv::Outcome wrong = ctl({key, book, u"--section"_s, u"9"_s, u"--add"_s});
    EXPECT_EQ(wrong.code, 1);
    EXPECT_TRUE(wrong.err.contains(u"В файле книга покупок"_s)) << wrong.err.toStdString();
    // Section 10 and a call without a file both exit 2, not 1.
    EXPECT_EQ(ctl({key, book, u"--section"_s, u"10"_s}).code, 2);
    EXPECT_EQ(ctl({key, u"--section"_s, u"8"_s}).code, 2);
}
