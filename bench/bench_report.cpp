// Lays out and writes to PDF a book-like report: 20,000 rows of 20 columns on landscape A4 pages,
// with a page header, per-page totals in the page footer, grand totals and "Лист N из M".
// Prints the PDF export's pages_per_second last. Arguments: [--rows N] [a folder to keep the PDF in].
// export_memory_mb is what the export added to the peak memory over the laid-out report; run with
// twice the rows to see that it does not grow with the number of pages.
#include "benchutil.h"
#include "report/export.h"
#include "report/layout.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>


#include <cstdio>
#include <cstdlib>
#include <ctime>

using namespace Qt::Literals::StringLiterals;
using report::Value;

namespace {

// The number of amount columns; the header labels them Графа 7 to Графа 20.
constexpr int kAmounts = 14;

// Builds the template as XML, with bands in this order: report title, page header (sheet number
// and column headings), master data over frxBOOK, summary with grand totals, and page footer with
// totals per sheet.
QByteArray bookTemplate() {
    // 6 text columns and 14 amount columns across 277 mm.
    const double widths[6] = {8, 16, 18, 55, 22, 16};
    QString header, row, footer, summary;
    double x = 0;
    const QStringList titles = {u"№"_s, u"Дата"_s, u"Номер"_s, u"Покупатель"_s, u"ИНН"_s, u"КПП"_s};
    const QStringList fields = {u"N"_s, u"DAT_F"_s, u"DOK_F"_s, u"KNAM"_s, u"KINN"_s, u"KKPP"_s};
    for (int i = 0; i < 6; ++i) {
        header += u"<text left=\"%1\" top=\"4\" width=\"%2\" height=\"10\" frame=\"all\" align=\"center\" "
                  u"valign=\"middle\" fill=\"#e8e8e8\">%3</text>\n"_s.arg(x)
                      .arg(widths[i])
                      .arg(titles[i]);
        // Only DAT_F gets a date format. The two-argument arg fills %3 and %4 in one pass, so text
        // from fmt is never substituted again.
        const QString fmt = fields[i] == u"DAT_F"_s ? u" format=\"date:dd.MM.yy\""_s : QString();
        row +=
            u"<text left=\"%1\" top=\"0\" width=\"%2\" height=\"4\" frame=\"all\"%3>[frxBOOK.\"%4\"]</text>\n"_s
                .arg(x)
                .arg(widths[i])
                .arg(fmt, fields[i]);
        x += widths[i];
    }
    // The text widths sum to 135 mm, so each amount column is (277 − 135) / 14 ≈ 10.14 mm wide.
    const double aw = (277 - x) / kAmounts;
    // The "Всего:" and "Итого по листу" labels span exactly the text columns, so the totals fall
    // under their amount columns.
    const double totalsLeft = x;
    for (int k = 0; k < kAmounts; ++k) {
        header += u"<text left=\"%1\" top=\"4\" width=\"%2\" height=\"10\" frame=\"all\" align=\"center\" "
                  u"valign=\"middle\" fill=\"#e8e8e8\" rotation=\"90\">Графа %3</text>\n"_s.arg(x)
                      .arg(aw)
                      .arg(k + 7);
        // Row cells carry hideZeros; the data leaves S2, S5, S8 and S11 at zero in every row. The
        // footer and summary cells do not carry it.
        row += u"<text left=\"%1\" top=\"0\" width=\"%2\" height=\"4\" frame=\"all\" align=\"right\" "
               u"format=\"money\" "
               u"hideZeros=\"true\">[frxBOOK.\"S%3\"]</text>\n"_s.arg(x)
                   .arg(aw)
                   .arg(k);
        // The footer's SUM names the data band Book as its second argument; the summary's SUM has
        // no band.
        footer += u"<text left=\"%1\" top=\"0\" width=\"%2\" height=\"4\" frame=\"all\" align=\"right\" "
                  u"format=\"money\">"
                  u"[SUM(frxBOOK.\"S%3\", Book)]</text>\n"_s.arg(x)
                      .arg(aw)
                      .arg(k);
        summary += u"<text left=\"%1\" top=\"0\" width=\"%2\" height=\"5\" frame=\"all\" bold=\"true\" "
                   u"align=\"right\" "
                   u"format=\"money\">[SUM(frxBOOK.\"S%3\")]</text>\n"_s.arg(x)
                       .arg(aw)
                       .arg(k);
        x += aw;
    }
    // Each %1 is filled before its piece is concatenated, so a % in the generated column XML is
    // never taken as a placeholder.
    return (u"<report name=\"bench_book\">\n<page paper=\"A4\" orientation=\"landscape\"/>\n<font "
            u"name=\"Arial\" size=\"6\"/>\n"
            u"<band type=\"reportTitle\" height=\"8\"><text left=\"0\" top=\"0\" width=\"277\" height=\"8\" "
            u"size=\"10\" "
            u"bold=\"true\" align=\"center\">Книга продаж за период с [DT1_] по [DT2_]</text></band>\n"
            u"<band type=\"pageHeader\" height=\"14\"><text left=\"0\" top=\"0\" width=\"277\" height=\"4\" "
            u"align=\"right\">"
            u"Лист [Page] из [TotalPages]</text>\n"_s +
            header +
            u"</band>\n<band type=\"masterData\" name=\"Book\" dataset=\"frxBOOK\" height=\"4\" stretch=\"true\">\n"_s +
            row +
            u"</band>\n<band type=\"summary\" height=\"5\"><text left=\"0\" top=\"0\" width=\"%1\" "
            u"height=\"5\" "
            u"bold=\"true\" align=\"right\">Всего:</text>\n"_s.arg(totalsLeft) +
            summary +
            u"</band>\n<band type=\"pageFooter\" height=\"4\"><text left=\"0\" top=\"0\" width=\"%1\" "
            u"height=\"4\" "
            u"align=\"right\">Итого по листу [Page]:</text>\n"_s.arg(totalsLeft) +
            footer + u"</band>\n</report>\n"_s)
        .toUtf8();
}

// The data set's name, frxBOOK, must match the band's dataset attribute and the field references.
// Values are added in the order of the fields list.
std::shared_ptr<report::RowsDataSet> bookRows(int count) {
    QStringList fields = {u"N"_s, u"DAT_F"_s, u"DOK_F"_s, u"KNAM"_s, u"KINN"_s, u"KKPP"_s};
    for (int k = 0; k < kAmounts; ++k)
        fields << u"S%1"_s.arg(k);
    auto rows = std::make_shared<report::RowsDataSet>(u"frxBOOK"_s, fields);
    rows->reserve(count);
    const QDate start(2023, 1, 1);
    for (int i = 0; i < count; ++i) {
        QList<Value> r;
        // Dates cycle over 90 days, so row i = 95 gets 2023-01-01 plus 5 days, which is
        // 2023-01-06.
        r << Value::integer(i + 1) << Value::date(start.addDays(i % 90))
          << Value::text(u"СФ-%1"_s.arg(i + 1));
        // Every seventh buyer has a name long enough to wrap onto a second line.
        r << Value::text(i % 7 == 0
                             ? u"Общество с ограниченной ответственностью «Покупатель номер %1»"_s.arg(i)
                             : u"ООО «Покупатель %1»"_s.arg(i % 500));
        // For i = 0 the INN is "7710000000"; the number has ten digits for every i below
        // 90,000,000.
        r << Value::text(u"77%1"_s.arg(10000000 + i)) << Value::text(u"770101001"_s);
        for (int k = 0; k < kAmounts; ++k)
            r << Value::decimal((k % 3 == 2) ? 0 : qint64(i) * 137 + k * 1001, 2);
        rows->addRow(std::move(r));
    }
    return rows;
}

// The memory the laid-out pages hold: primitives and their texts.
double reportMb(const report::PreparedReport& r) {
    size_t bytes = 0;
    for (const auto& p : r.pages) {
        bytes += sizeof(report::Page) + p.items.capacity() * sizeof(report::Primitive);
        for (const auto& it : p.items)
            bytes += static_cast<size_t>(it.text.capacity()) * sizeof(QChar);
    }
    return bytes / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char** argv) {
    // Without a display platform set, the offscreen one lets fonts and PDF painting work headless.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const auto [rowCount, keepIn] = bench::parseArgs(app.arguments().mid(1), 20000);
    // The template is parsed from in-memory UTF-8; the name given stands in for its file path.
    const auto t = report::parseTemplate(bookTemplate(), u"bench_book.xml"_s);
    report::ReportContext ctx;
    ctx.addDataSet(bookRows(rowCount));
    ctx.setVariable(u"DT1_"_s, Value::text(u"01.01.2023"_s));
    ctx.setVariable(u"DT2_"_s, Value::text(u"31.03.2023"_s));

    QElapsedTimer timer;
    timer.start();
    // Only layout is timed here; the template and data were built before the timer started.
    report::PreparedReport r = report::buildReport(t, ctx);
    const double layout = timer.nsecsElapsed() / 1e9;
    size_t primitives = 0;
    for (const auto& p : r.pages)
        primitives += p.items.size();
    // VmHWM holds the peak during layout and VmRSS the resident memory the laid-out report keeps.
    // The reset then restarts the peak, so the export's peak is measured on its own.
    const double layoutPeak = bench::statusMb("VmHWM");
    const double laidOut = bench::statusMb("VmRSS");
    bench::resetPeak();

    QTemporaryDir tmp;
    // Without a folder to keep it in, the PDF goes to a temporary directory that is removed on
    // exit.
    const QString path = (keepIn.isEmpty() ? tmp.path() : keepIn) + u"/bench_book.pdf"_s;
    timer.restart();
    // std::clock gives the process's processor time next to the wall time, so waiting can be told
    // apart from work.
    const std::clock_t cpuStart = std::clock();
    QString error;
    if (!report::exportPdf(r, path, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const double pdf = timer.nsecsElapsed() / 1e9;
    const double pdfCpu = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const double exportPeak = bench::statusMb("VmHWM");
    const double pages = static_cast<double>(r.pages.size());
    std::printf("rows: %d\n", rowCount);
    std::printf("pages: %zu\n", r.pages.size());
    std::printf("primitives: %zu\n", primitives);
    std::printf("pdf_mb: %.2f\n", QFileInfo(path).size() / (1024.0 * 1024.0));
    std::printf("layout_seconds: %.3f\n", layout);
    std::printf("pdf_seconds: %.3f\n", pdf);
    std::printf("pdf_cpu_seconds: %.3f\n", pdfCpu);
    // For example, 500 pages with 2 s of layout and 3 s of export print 100.
    std::printf("pages_per_second_with_layout: %.0f\n", pages / (layout + pdf));
    std::printf("report_mb: %.1f\n", reportMb(r));
    std::printf("laid_out_memory_mb: %.1f\n", laidOut);
    std::printf("peak_memory_mb: %.1f\n", std::max(layoutPeak, exportPeak));
    // What the export added over the memory still held after layout.
    std::printf("export_memory_mb: %.1f\n", exportPeak - laidOut);
    std::printf("pages_per_second: %.0f\n", pages / pdf);
    return 0;
}
