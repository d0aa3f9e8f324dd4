// The import part of bench_declaration: a sales book of 100,000 rows (the layout of 2021–2025) written as an
// .xlsx the way a spreadsheet program writes one (shared strings, amounts as numbers, a heading and the row
// of column numbers), imported into section 9 of a declaration as the import window imports it. Prints the
// size of the workbook and of its sheet's XML, the time (and the processor's time) of reading the workbook
// alone and of the import, the memory the import added to the process at its peak, and rows_per_second last.
// Arguments: [--rows N].
#include "bench_declaration.h"

#include "core/nkdm.h"
#include "declaration/a19ndsh_import.h"
#include "declaration/ta19nds_dm.h"
#include "workbook/workbook.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <xlsxwriter.h>
#include <zip.h>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

// Twenty-eight column labels written in this order into the fourth row (index 3), so that a sheet
// column index maps to a label: 2 is "3", 8 is "7", 9 is "8", 12 is "11", 15 is "13б", 16 is "14",
// 17 is "14а", 20 is "17", 21 is "17а" and 23 is "19".
const char* const kColumns[] = {"1",  "2",   "3",  "3а", "3б",  "4",   "5",  "6",   "7",  "8",
                                "9",  "10",  "11", "12", "13а", "13б", "14", "14а", "15", "16",
                                "17", "17а", "18", "19", "20",  "21",  "22", "23"};

// Lays the sheet out as heading rows 0 and 1, labels in row 3, data in rows 4 to rows + 3 and a
// closing row at rows + 4. With 100,000 rows the data fills 4..100003 and "Всего" lands in 100004.
// Returns false when the workbook cannot be created or its close fails.
bool writeBook(const QString& path, int rows) {
    // Converts the path to the local file-name encoding that the C library's open expects.
    const QByteArray name = QFile::encodeName(path);
    lxw_workbook* wb = workbook_new(name.constData());
    if (!wb)
        return false;
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Книга продаж");
    worksheet_write_string(ws, 0, 0, "КНИГА ПРОДАЖ", nullptr);
    worksheet_write_string(ws, 1, 0, "Продавец: ООО «Продавец»", nullptr);
    // The label count comes from the array's size, so adding a label widens the row with no other
    // change.
    for (lxw_col_t c = 0; c < sizeof kColumns / sizeof *kColumns; ++c)
        worksheet_write_string(ws, 3, c, kColumns[c], nullptr);
    // i starts at 1, so column 0 numbers the rows 1..rows, and r = 3 + i puts the first data row
    // directly under the labels.
    for (int i = 1; i <= rows; ++i) {
        const lxw_row_t r = lxw_row_t(3 + i);
        // Dates cycle through 92 days from 1 July 2024: i = 1 gives 2 July, i = 91 gives 30
        // September and i = 92 wraps to 1 July.
        const QDate d = QDate(2024, 7, 1).addDays(i % 92);
        // The base amount ranges from 100 (i % 997 = 0) to 136,801 (996 × 137.25 + 100); i = 1
        // gives 237.25.
        const double value = (i % 997) * 137.25 + 100;
        worksheet_write_number(ws, r, 0, i, nullptr);
        worksheet_write_string(ws, r, 1, "01", nullptr);
        // Every row gets its own invoice text, e.g. "СФ-1 от 02.07.24", so these strings are all
        // distinct in the shared-string table.
        worksheet_write_string(
            ws, r, 2,
            (u"СФ-"_s + QString::number(i) + u" от "_s + d.toString(u"dd.MM.yy"_s)).toUtf8().constData(),
            nullptr);
        // Buyers run 1..500 and repeat every 500 rows, so the buyer name and code strings are
        // shared across rows.
        const int buyer = i % 500 + 1;
        worksheet_write_string(
            ws, r, 8, (u"ООО «Покупатель "_s + QString::number(buyer) + u'»').toUtf8().constData(), nullptr);
        // The buyer number is zero-padded to eight digits, e.g. buyer 7 gives
        // "7700000007/770101001".
        worksheet_write_string(
            ws, r, 9,
            (u"77"_s + QString::number(buyer).rightJustified(8, u'0') + u"/770101001"_s).toUtf8().constData(),
            nullptr);
        // Only every third row fills column 12, so the reader also meets rows with empty cells.
        if (i % 3 == 0)
            worksheet_write_string(
                ws, r, 12,
                (u"П/п "_s + QString::number(i) + u" от "_s + d.toString(u"dd.MM.yy"_s)).toUtf8().constData(),
                nullptr);
        // One row in ten: for i = 6 the base is 923.5, the total 1089.73 and the tax 166.23.
        if (i % 10 == 6) { // 18 %
            worksheet_write_number(ws, r, 15, value * 1.18, nullptr);
            worksheet_write_number(ws, r, 17, value, nullptr);
            worksheet_write_number(ws, r, 21, value * 0.18, nullptr);
        } else if (i % 10 == 9) { // exempt
            worksheet_write_number(ws, r, 15, value, nullptr);
            worksheet_write_number(ws, r, 23, value, nullptr);
        } else {
            // The remaining eight rows in ten use 20 %: for i = 1 the total is 284.7, the base
            // 237.25 and the tax 47.45.
            worksheet_write_number(ws, r, 15, value * 1.2, nullptr);
            worksheet_write_number(ws, r, 16, value, nullptr);
            worksheet_write_number(ws, r, 20, value * 0.2, nullptr);
        }
    }
    // A closing row under the data, in column 0 where the data rows carry numbers.
    worksheet_write_string(ws, lxw_row_t(rows + 4), 0, "Всего", nullptr);
    // The file is produced on close, so only a clean close counts as success.
    return workbook_close(wb) == LXW_NO_ERROR;
}

// Adds the uncompressed sizes of the sheet and shared-string entries in MiB. Returns 0 if the
// archive will not open, and an absent entry adds nothing.
double sheetXmlMb(const QString& path) {
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!z)
        return 0;
    double mb = 0;
    zip_stat_t st;
    if (zip_stat(z, "xl/worksheets/sheet1.xml", 0, &st) == 0)
        mb += double(st.size) / 1048576.0;
    if (zip_stat(z, "xl/sharedStrings.xml", 0, &st) == 0)
        mb += double(st.size) / 1048576.0;
    // Opened read-only, the archive is released without writing anything back.
    zip_discard(z);
    return mb;
}

int run(const QStringList& args) {
    // With no --rows the book has 100,000 rows.
    const bench::Args a = bench::parseArgs(args, 100000);
    QTemporaryDir dir;
    if (!bench::makeProgramFolder(dir))
        return 1;
    const QString book = dir.filePath(u"book.xlsx"_s);
    if (!writeBook(book, a.rows)) {
        std::fprintf(stderr, "the workbook was not written\n");
        return 1;
    }
    // Times start high and keep the minimum over rounds; the memory growth starts at 0 and keeps
    // the maximum.
    double read = 1e9, import = 1e9, grown = 0, readCpu = 1e9, importCpu = 1e9;
    int lines = 0;
    {
        // The workbook read alone, every row handed out.
        for (int i = 0; i < 2; ++i) {
            QElapsedTimer t;
            t.start();
            const double cpu = bench::cpuSeconds();
            auto reader = workbook::Open(book);
            workbook::Row row;
            // Rows are fetched and dropped, so these rounds time the reading and nothing else.
            while (reader->next(row)) {
            }
            read = std::min(read, t.nsecsElapsed() / 1e9);
            readCpu = std::min(readCpu, bench::cpuSeconds() - cpu);
        }
        // The database is opened only after the reading rounds, so their times contain no database
        // work.
        TNKDm nk;
        if (!nk.OpenDatabase())
            return 1;
        qint64 nmr = 0;
        {
            // The declaration row is created and posted inside its own scope, so its data module
            // is gone before the timed imports; nmr is read before post.
            TA19NDS_dm dm(nk);
            dm.InsertNew(u"2024"_s, u"23"_s, QDate(2024, 10, 20));
            dm.NewRowStep();
            nmr = dm.qA19NDS().value(u"NMR"_s).toInt();
            dm.qA19NDS().post();
        }
        decl::ImportOptions o;
        o.file = book;
        // Best of three; each import replaces the lines of the one before.
        for (int i = 0; i < 3; ++i) {
            // Growth is the peak resident size after the import minus the resident size before it,
            // taken after the peak is reset.
            const double before = bench::statusMb("VmRSS");
            bench::resetPeak();
            QElapsedTimer t;
            t.start();
            const double cpu = bench::cpuSeconds();
            const decl::ImportResult r =
                decl::ImportBook(nk.db(), nmr, u"kr"_s, o, decl::ExistingLines::Replace);
            import = std::min(import, t.nsecsElapsed() / 1e9);
            importCpu = std::min(importCpu, bench::cpuSeconds() - cpu);
            grown = std::max(grown, bench::statusMb("VmHWM") - before);
            // The count kept is from the last round; with Replace each round should report the
            // same number.
            lines = r.lines;
        }
    }
    // The inner scope has already destroyed nk, so no connection is open when the engine shuts
    // down.
    fb::shutdown();
    // A short import fails the run with exit code 1 before any figure is printed.
    if (lines != a.rows) {
        std::fprintf(stderr, "section 9 got %d lines of the book's %d rows\n", lines, a.rows);
        return 1;
    }
    std::printf("rows: %d\n", a.rows);
    std::printf("workbook_mb: %.1f\n", QFileInfo(book).size() / 1048576.0);
    std::printf("sheet_and_strings_xml_mb: %.1f\n", sheetXmlMb(book));
    std::printf("read_seconds: %.2f\n", read);
    std::printf("read_cpu_seconds: %.2f\n", readCpu);
    std::printf("import_seconds: %.2f\n", import);
    std::printf("import_cpu_seconds: %.2f\n", importCpu);
    std::printf("import_memory_mb: %.1f\n", grown);
    std::printf("peak_memory_mb: %.1f\n", bench::statusMb("VmHWM"));
    // Both rates divide the same line count by the best time of the three rounds.
    std::printf("rows_per_cpu_second: %.0f\n", lines / importCpu);
    std::printf("rows_per_second: %.0f\n", lines / import);
    return 0;
}

const bench::RegisterPart part{{u"import"_s, 30, run}};

} // namespace
