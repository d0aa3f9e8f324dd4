// Prints a sales book of 20,000 entries as the program does: the register read through the print data module
// of the 2026 book (OGLAV_SEL and the printed columns of every row), laid out by the engine with the
// template pr_kniga_r26 and written to PDF. Prints the time of each step, the pages, the memory, and
// pages_per_second of the whole print last. Arguments: [--rows N] [a folder to keep the PDF in].
// export_memory_mb is what the export added to the peak over the laid-out report; run with twice the rows
// to see that it does not grow with the number of pages.
#include "benchutil.h"
#include "core/nkdm.h"
#include "refbooks/s_offic_dm.h"
#include "register/oglav_pp.h"
#include "report/export.h"
#include "report/layout.h"
#include "report/program_bindings.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>


#include <cstdio>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace {

// Five hundred buyers, then the entries of the first quarter of 2026: book entries at 22 % and at 20, 10,
// 5 and 7 %, issued invoices, corrections with their corrected invoice, annulments, partial payments and
// sales without tax; every seventh buyer with a name long enough to take two lines.
QString fill(int entries) {
    return uR"(SET TERM ^ ;
UPDATE S_OFFIC SET NAMEP = 'ООО «Продавец»', INN = '7702000002', KPP = '770201001', LIC = 'ul'^
EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN
  WHILE (I <= 500) DO BEGIN
    INSERT INTO S_KLIEN (NMR, KLIEN, LIC, NAMEP, INN, KPP)
      VALUES (GEN_ID(entity_id, 1), 'Клиент ' || :I, 'ul',
        IIF(MOD(:I, 7) = 0, 'Общество с ограниченной ответственностью «Покупатель номер ' || :I || '»',
            'ООО «Покупатель ' || :I || '»'), '77' || LPAD(:I, 8, '0'), '770101001');
    I = I + 1;
  END
END^
EXECUTE BLOCK AS
  DECLARE I INTEGER = 1;
  DECLARE K INTEGER;
  DECLARE C VARCHAR(2);
  DECLARE D DATE;
  DECLARE A NUMERIC(18,2);
BEGIN
  WHILE (I <= )"_s +
           QString::number(entries) + uR"() DO BEGIN
    K = MOD(I, 10);
    C = CASE WHEN K < 3 THEN 'Rf' WHEN K = 3 THEN 'Rk' WHEN K = 4 THEN 'ra' ELSE 'rb' END;
    D = DATEADD(MOD(I, 90) DAY TO DATE '2026-01-01');
    A = MOD(:I, 997) * 137.25 + 100;
    INSERT INTO OGLAV (NMR, OPER, L_NDS, DAT_F, DOK_F, DAT_I, DOK_I, DAT_G, DAT_R, KLIEN, METKA, OPERA, DAT_O, DOK_O,
        STO_22_R, NAL_22_R, STO_20_R, NAL_20_R, STO_10_R, NAL_10_R, STO_05_R, NAL_05_R, STO_NE_R, NAL_R, SUM_R)
      VALUES (1000000 + :I, :C, IIF(:K = 9, '*', ''), :D, 'СФ-' || :I,
        IIF(:C = 'Rk', DATEADD(-30 DAY TO :D), NULL), IIF(:C = 'Rk', 'СФ-' || (:I - 30), ''), :D, :D,
        'Клиент ' || (MOD(:I, 500) + 1), IIF(:K = 8, 'ч', ''), '01', IIF(MOD(:I, 3) = 0, :D, NULL),
        IIF(MOD(:I, 3) = 0, 'П/п ' || :I, ''),
        IIF(:K < 6, :A, 0), IIF(:K < 6, :A * 0.22, 0), IIF(:K = 6, :A, 0), IIF(:K = 6, :A * 0.2, 0),
        IIF(MOD(:I, 4) = 0, :A, 0), IIF(MOD(:I, 4) = 0, :A * 0.1, 0), IIF(:K = 7, :A, 0), IIF(:K = 7, :A * 0.05, 0),
        IIF(:K = 9, :A, 0),
        IIF(:K < 6, :A * 0.22, 0) + IIF(:K = 6, :A * 0.2, 0) + IIF(MOD(:I, 4) = 0, :A * 0.1, 0) + IIF(:K = 7, :A * 0.05, 0),
        IIF(:K < 6, :A * 1.22, 0) + IIF(:K = 6, :A * 1.2, 0) + IIF(MOD(:I, 4) = 0, :A * 1.1, 0)
          + IIF(:K = 7, :A * 1.05, 0) + IIF(:K = 9, :A, 0));
    I = I + 1;
  END
END^
SET TERM ; ^
)"_s;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const auto [rowCount, keepIn] = bench::parseArgs(app.arguments().mid(1), 20000);
    const QString templatePath = QCoreApplication::applicationDirPath() + u"/reports/pr_kniga_r26.xml"_s;
    if (!QFileInfo::exists(templatePath)) {
        std::fprintf(stderr, "no template %s\n", qPrintable(templatePath));
        return 1;
    }
    QTemporaryDir dir;
    if (!bench::makeProgramFolder(dir))
        return 1;

    int rows = 0;
    size_t pages = 0;
    double data = 0, layout = 0, pdf = 0, pdfMb = 0, laidOut = 0, layoutPeak = 0, exportPeak = 0;
    {
        TNKDm nk;
        if (!nk.OpenDatabase())
            return 1;
        nk.db().runScript(fill(rowCount));
        report::registerProgramFunctions(nk);
        const report::ReportTemplate t = report::loadTemplate(templatePath);
        report::ReportContext ctx;
        TS_OFFIC_dm offic(nk);
        offic.Open();
        ctx.setOrganization(report::snapshotCurrentRow(u"frxS_OFFIC"_s, offic.q()));
        ctx.setCurrentTime(QDateTime(QDate(2026, 4, 2), QTime(9, 0)));
        oglav::pp::PrintParams params;
        params.dt1 = QDate(2026, 1, 1);
        params.dt2 = QDate(2026, 3, 31);
        bench::resetPeak();

        QElapsedTimer timer;
        timer.start();
        TOGLAV_pp_Print print(nk, *oglav::pp::FindPrintTemplate(u"pr_kniga_r26"), params);
        print.Fill(ctx);
        data = timer.nsecsElapsed() / 1e9;
        rows = print.rowCount();

        timer.restart();
        const report::PreparedReport r = report::buildReport(t, ctx);
        layout = timer.nsecsElapsed() / 1e9;
        pages = r.pages.size();
        layoutPeak = bench::statusMb("VmHWM");
        laidOut = bench::statusMb("VmRSS");
        bench::resetPeak();

        QTemporaryDir out;
        const QString path = (keepIn.isEmpty() ? out.path() : keepIn) + u"/bench_books.pdf"_s;
        timer.restart();
        QString error;
        if (!report::exportPdf(r, path, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        pdf = timer.nsecsElapsed() / 1e9;
        exportPeak = bench::statusMb("VmHWM");
        pdfMb = QFileInfo(path).size() / (1024.0 * 1024.0);
    }
    fb::shutdown();
    std::printf("rows: %d\n", rows);
    std::printf("pages: %zu\n", pages);
    std::printf("data_seconds: %.3f\n", data);
    std::printf("layout_seconds: %.3f\n", layout);
    std::printf("pdf_seconds: %.3f\n", pdf);
    std::printf("pdf_mb: %.2f\n", pdfMb);
    std::printf("pdf_pages_per_second: %.0f\n", pages / pdf);
    std::printf("laid_out_memory_mb: %.1f\n", laidOut);
    std::printf("peak_memory_mb: %.1f\n", std::max(layoutPeak, exportPeak));
    std::printf("export_memory_mb: %.1f\n", exportPeak - laidOut);
    std::printf("pages_per_second: %.0f\n", pages / (data + layout + pdf));
    return 0;
}
