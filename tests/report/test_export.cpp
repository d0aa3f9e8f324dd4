// Exports read back with outside tools: pdftotext and pdffonts on the PDF, libzip on the .xlsx, and the
// RTF decoded; and the print command that renders a template to a file.
#include "report/export.h"
#include "report/layout.h"
#include "report/print_command.h"
#include "report_fixtures.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

using namespace Qt::Literals::StringLiterals;
using report::RowsDataSet;
using report::Value;

namespace {

// Runs an outside tool and returns only its standard output, decoded as UTF-8. If the tool has not
// finished after 60 seconds, the result is an empty string, so the checks that follow fail and
// print that empty text instead of hanging.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One member of a zip file (an .xlsx is a zip of XML parts); empty when there is none.
QString zipEntry(const QString& zipPath, const char* entry) {
    int err = 0;
    // The archive is opened read-only; a missing or unreadable file gives a null handle, and the
    // function returns an empty string.
    zip_t* z = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, &err);
    if (!z)
        return {};
    QByteArray data;
    zip_stat_t st;
    // The size from zip_stat sets the buffer size before the read; a missing entry skips the read
    // and the result stays empty.
    if (zip_stat(z, entry, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(z, entry, 0)) {
            data.resize(static_cast<qsizetype>(st.size));
            const zip_int64_t n = zip_fread(f, data.data(), st.size);
            // A failed read (a negative count) leaves an empty buffer, and a short read trims the
            // buffer to the bytes actually read.
            data.resize(n < 0 ? 0 : static_cast<qsizetype>(n));
            zip_fclose(f);
        }
    }
    // Once the archive is open it is closed on every path, whether or not the entry was found or
    // read.
    zip_close(z);
    return QString::fromUtf8(data);
}

// Builds pr_example.xml with the organization, the invoices and the report functions from the
// fixtures; the PDF test looks for texts that come from each of them.
report::PreparedReport exampleReport() {
    report::ReportContext ctx;
    testdata::setOrganization(ctx);
    testdata::addInvoices(ctx);
    testdata::bindStandInFunctions(ctx);
    return report::buildReport(report::loadTemplate(testdata::reportPath(u"pr_example.xml"_s)), ctx);
}

// Thirty rows whose SUM is i*1.00 (units i*100, scale 2), so the grand total is 1+...+30 = 465,
// printed as "465-00". page_break.xml fits 12 rows on a page, which gives the three pages the
// export tests expect.
report::PreparedReport pagedReport() {
    report::ReportContext ctx;
    auto rows = std::make_shared<RowsDataSet>(u"frxROWS"_s, QStringList{u"NAME"_s, u"SUM"_s});
    for (int i = 1; i <= 30; ++i)
        rows->addRow({Value::text(u"Строка %1"_s.arg(i)), Value::decimal(i * 100, 2)});
    ctx.addDataSet(rows);
    return report::buildReport(report::loadTemplate(testdata::dataPath(u"page_break.xml"_s)), ctx);
}

// Checks that every text occurs in `hay`, each after the previous one.
::testing::AssertionResult inOrder(const QString& hay, const QStringList& texts) {
    qsizetype from = 0;
    for (const QString& t : texts) {
        const qsizetype at = hay.indexOf(t, from);
        if (at < 0)
            return ::testing::AssertionFailure() << "not found in order: " << t.toStdString() << "\n"
                                                 << hay.toStdString();
        // The next search starts after the end of this match, so one occurrence can't satisfy two
        // expected texts. On failure the whole haystack is printed to show what the tool actually
        // produced.
        from = at + t.size();
    }
    return ::testing::AssertionSuccess();
}

TEST(ReportExport, PdfHasSelectableCyrillicTextInOrderAndEmbeddedFonts) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"report.pdf"_s);
    QString error;
    ASSERT_TRUE(report::exportPdf(exampleReport(), path, &error)) << error.toStdString();
    // "-layout" keeps the visual arrangement of the lines, and "-" sends the text to standard
    // output, where run() captures it.
    const QString text = run(u"pdftotext"_s, {u"-layout"_s, path, u"-"_s});
    EXPECT_TRUE(inOrder(text, {u"Реестр выданных счетов-фактур"_s, u"ООО \"Ромашка\", ИНН 7701234567"_s,
                               u"Лист 1 из 1"_s, u"Покупатель: АО \"Береза\""_s, u"101 от 10.01.2023"_s,
                               u"Стол (2 шт.)"_s, u"10000-00"_s, u"Итого по покупателю (2 сф):"_s,
                               u"Всего счетов-фактур: 3"_s, u"Всего на сумму: <прописью 11850-50>"_s,
                               u"Итого на листе: 3 сф"_s}));
    const QString fonts = run(u"pdffonts"_s, {path});
    EXPECT_TRUE(fonts.contains(u"LiberationSans"_s)) << fonts.toStdString();
    // The first two lines of pdffonts output are the column header and its underline, so they are
    // skipped; each remaining non-blank line describes one font.
    for (const QString& line : fonts.split(u'\n').mid(2)) {
        if (!line.trimmed().isEmpty()) {
            // Each font must use Identity-H encoding with the emb column set to yes. The sub and
            // uni columns may hold either value and are followed by the object number.
            EXPECT_TRUE(
                line.contains(QRegularExpression(u"Identity-H\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+"_s)))
                << "font not embedded: " << line.toStdString();
        }
    }
}

TEST(ReportExport, PdfPagesFollowTheLayout) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"report.pdf"_s);
    ASSERT_TRUE(report::exportPdf(pagedReport(), path, nullptr));
    const QString info = run(u"pdfinfo"_s, {path});
    // Thirty rows at twelve rows per page give exactly three pages.
    EXPECT_TRUE(info.contains(QRegularExpression(u"Pages:\\s+3"_s))) << info.toStdString();
    // "-f 2 -l 2" limits extraction to page 2, so only that page is checked: its title, the
    // repeated column header, and rows 13 through 24.
    const QString page2 = run(u"pdftotext"_s, {u"-layout"_s, u"-f"_s, u"2"_s, u"-l"_s, u"2"_s, path, u"-"_s});
    EXPECT_TRUE(inOrder(page2, {u"Лист 2 из 3"_s, u"Наименование"_s, u"Строка 13"_s, u"Строка 24"_s}));
}

TEST(ReportExport, XlsxHoldsTextsMergedRangesAndPageBreaks) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"report.xlsx"_s);
    QString error;
    ASSERT_TRUE(report::exportXlsx(pagedReport(), path, &error)) << error.toStdString();
    // Cell texts of an .xlsx are stored in the shared strings part, so they are looked up there
    // rather than in the sheet XML.
    const QString strings = zipEntry(path, "xl/sharedStrings.xml");
    for (const QString& t :
         {u"Лист 1 из 3"_s, u"Наименование"_s, u"Строка 30"_s, u"Всего строк: 30"_s, u"465-00"_s})
        EXPECT_TRUE(strings.contains(t)) << t.toStdString();
    const QString sheet = zipEntry(path, "xl/worksheets/sheet1.xml");
    ASSERT_FALSE(sheet.isEmpty());
    // The page title spans the table's three columns.
    EXPECT_TRUE(sheet.contains(u"<mergeCells"_s));
    // The merge must be a self-closing element whose range runs from column B to column D, in any
    // rows.
    EXPECT_TRUE(sheet.contains(QRegularExpression(u"<mergeCell ref=\"B\\d+:D\\d+\"/>"_s)))
        << sheet.left(3000).toStdString();
    EXPECT_EQ(sheet.count(u"<brk "_s), 2); // two page breaks for three pages
    // Column elements and rows with custom heights show that the layout's widths and heights reach
    // the sheet.
    EXPECT_TRUE(sheet.contains(u"<col "_s));
    EXPECT_TRUE(sheet.contains(u"customHeight=\"1\""_s));
    const QString styles = zipEntry(path, "xl/styles.xml");
    // The thin left border is written as an open tag, that is, with nested content rather than as
    // an empty element.
    EXPECT_TRUE(styles.contains(u"<left style=\"thin\">"_s));
}

TEST(ReportExport, XlsxDrawsLinesAsCellBorders) {
    // A signature line under a text, and nothing else with a frame.
    const QByteArray xml = "<report><band type=\"summary\" height=\"12\">"
                           "<text left=\"0\" top=\"0\" width=\"40\" height=\"5\">Подпись</text>"
                           "<line left=\"50\" top=\"5\" width=\"60\" height=\"0\"/>"
                           "</band></report>";
    report::ReportContext ctx;
    // parseTemplate reads the template from bytes in memory; the second argument is the name that
    // error messages use.
    const auto r = report::buildReport(report::parseTemplate(xml, u"line.xml"_s), ctx);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"report.xlsx"_s);
    ASSERT_TRUE(report::exportXlsx(r, path, nullptr));
    const QString sheet = zipEntry(path, "xl/worksheets/sheet1.xml");
    // Exactly one cell may have a style and no content: the cell the line becomes. The text cell
    // holds a value, so the self-closing pattern does not match it.
    EXPECT_EQ(sheet.count(QRegularExpression(u"<c r=\"[A-Z]+\\d+\" s=\"\\d+\"/>"_s)), 1)
        << sheet.toStdString();
    const QString styles = zipEntry(path, "xl/styles.xml");
    // A thin top border is accepted in either form, as an empty element or with nested content.
    EXPECT_TRUE(styles.contains(u"<top style=\"thin\"/>"_s) || styles.contains(u"<top style=\"thin\">"_s))
        << styles.toStdString();
}

QString decodeRtf(const QByteArray& rtf) {
    QString out;
    const QString s = QString::fromLatin1(rtf);
    static const QRegularExpression uni(u"\\\\u(-?\\d+)\\?"_s);
    qsizetype pos = 0;
    for (auto it = uni.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        // The plain text between two escapes is copied unchanged before the decoded unit is
        // appended.
        out += s.mid(pos, m.capturedStart() - pos);
        out += QChar(static_cast<char16_t>(m.captured(1).toInt()));
        pos = m.capturedEnd();
    }
    return out + s.mid(pos);
}

TEST(ReportExport, RtfHoldsTheTextsPageByPage) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"report.rtf"_s);
    QString error;
    ASSERT_TRUE(report::exportRtf(pagedReport(), path, &error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray raw = f.readAll();
    // A valid RTF document has to begin with the {\rtf1 group.
    EXPECT_TRUE(raw.startsWith("{\\rtf1"));
    const QString text = decodeRtf(raw);
    // Section breaks separate the pages: page 1's texts, a break, page 2's texts, a break, then
    // the summary on page 3.
    EXPECT_TRUE(inOrder(text, {u"Лист 1 из 3"_s, u"Строка 1"_s, u"\\sect"_s, u"Лист 2 из 3"_s, u"Строка 13"_s,
                               u"\\sect"_s, u"Всего строк: 30"_s}));
    // Three pages need two section breaks, and each break is followed by \sectd, which resets the
    // section properties.
    EXPECT_EQ(raw.count("\\sect\\sectd"), 2);
}

// One refused invocation: the argument list, the exit code runPrintCommand must return, and a
// UTF-8 fragment its error stream must contain.
struct PrintCase {
    QStringList args;
    int code;
    const char* errFragment;
};

TEST(PrintCommand, RendersATemplateWithVariablesAndTheOrganization) {
    // runPrintCommand gets no ReportContext from the caller, so the functions the template calls
    // are registered beforehand.
    testdata::registerStandInFunctions();
    QTemporaryDir dir;
    const QString out = dir.filePath(u"book.pdf"_s);
    // The organization data set is passed in directly; its name and INN appear in the PDF's header
    // line.
    auto org = std::make_shared<RowsDataSet>(u"S_OFFIC"_s, QStringList{u"NAMEP"_s, u"INN"_s, u"RUK_FIO"_s});
    org->addRow({Value::text(u"ИП Петров"_s), Value::text(u"500100732259"_s), Value::text(u"Петров П.П."_s)});
    QString o, e;
    QTextStream os(&o), es(&e);
    // "DT2_:date=" gives that variable a date type, while "DT1_=" leaves the value untyped.
    // "--page-offset 2" shifts the numbering, so the single page prints as 3 of 3 (1+2 of 1+2).
    const int rc = report::runPrintCommand({testdata::reportPath(u"pr_example.xml"_s), out, u"--var"_s,
                                            u"DT1_=01.04.2023"_s, u"--var"_s, u"DT2_:date=30.06.2023"_s,
                                            u"--page-offset"_s, u"2"_s},
                                           org, testdata::sourceDir(), os, es);
    // QTextStream buffers its output, so both streams are flushed before the captured strings are
    // read.
    os.flush();
    es.flush();
    ASSERT_EQ(rc, 0) << e.toStdString();
    // The standard output reports how many pages were printed.
    EXPECT_TRUE(o.contains(u"страниц 1"_s)) << o.toStdString();
    // The invoices and their lines nobody gave print empty, and that is said.
    EXPECT_TRUE(e.contains(u"набор данных frxOGLAV не задан: напечатан пустым"_s)) << e.toStdString();
    EXPECT_TRUE(e.contains(u"набор данных frxDOKUM не задан"_s)) << e.toStdString();
    const QString text = run(u"pdftotext"_s, {u"-layout"_s, out, u"-"_s});
    EXPECT_TRUE(inOrder(text, {u"за период с 01.04.2023 по 30.06.2023"_s, u"ИП Петров, ИНН 500100732259"_s,
                               u"Лист 3 из 3"_s}));
}

TEST(PrintCommand, FindsATemplateByNameInTheProgramFolder) {
    testdata::registerStandInFunctions();
    QTemporaryDir dir;
    QString o, e;
    QTextStream os(&o), es(&e);
    // A bare name with no folder or extension is found through sourceDir. No organization data set
    // is passed (nullptr), and both variables are plain text.
    const int rc = report::runPrintCommand(
        {u"pr_example"_s, dir.filePath(u"r.rtf"_s), u"--var"_s, u"DT1_=1"_s, u"--var"_s, u"DT2_=2"_s},
        nullptr, testdata::sourceDir(), os, es);
    es.flush();
    EXPECT_EQ(rc, 0) << e.toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath(u"r.rtf"_s)));
}

TEST(PrintCommand, RefusesBadArgumentsWithAClearMessage) {
    QTemporaryDir dir;
    const QString ok = testdata::reportPath(u"pr_example.xml"_s);
    const QString pdf = dir.filePath(u"x.pdf"_s);
    // Exit code 2 marks argument errors found before any work is done. Code 1 marks failures while
    // running: a missing template, an unknown variable (no --var supplies DT1_), or an output
    // folder that does not exist.
    const std::vector<PrintCase> cases = {
        {{ok}, 2, "использование"},
        {{ok, dir.filePath(u"x.doc"_s)}, 2, "нужен .pdf, .xlsx или .rtf"},
        {{ok, pdf, u"--var"_s}, 2, "не задано значение для --var"},
        {{ok, pdf, u"--var"_s, u"=1"_s}, 2, "ожидалось ИМЯ=ЗНАЧЕНИЕ"},
        {{ok, pdf, u"--var"_s, u"D:date=31.02.2023"_s}, 2, "не подходит к типу date"},
        {{ok, pdf, u"--page-offset"_s, u"x"_s}, 2, "--page-offset"},
        {{ok, pdf, u"--colour"_s}, 2, "неизвестный параметр --colour"},
        {{dir.filePath(u"nope.xml"_s), pdf}, 1, "Файл отчета не найден"},
        {{ok, pdf}, 1, "неизвестная переменная «DT1_»"},
        {{testdata::dataPath(u"page_break.xml"_s), dir.filePath(u"no/such/dir/x.pdf"_s)},
         1,
         "Не удалось записать"},
    };
    for (const PrintCase& c : cases) {
        QString o, e;
        QTextStream os(&o), es(&e);
        const int rc = report::runPrintCommand(c.args, nullptr, testdata::sourceDir(), os, es);
        es.flush();
        // The failing arguments are printed alongside the message, so it is clear which case
        // broke.
        EXPECT_EQ(rc, c.code) << c.args.join(u' ').toStdString() << "\n" << e.toStdString();
        EXPECT_TRUE(e.contains(QString::fromUtf8(c.errFragment))) << e.toStdString();
    }
    // No case, not even the ones that fail late, leaves x.pdf behind.
    EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace
