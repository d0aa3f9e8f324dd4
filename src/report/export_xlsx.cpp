/*
 * Turns the pages of a report into one worksheet. Column edges are gathered from the objects of
 * all pages, row edges page by page, with the rows of each page placed below those of the page
 * before. Each text takes the cell or merged range between its clustered edges. A set of taken
 * cells keeps texts from overlapping and keeps line borders off text cells. Lines and rectangles
 * become border formats on blank cells. Formats are created once per style and once per border
 * combination. The workbook is written to path + ".part" and renamed over the target only after it
 * closed without error.
 */
#include "export.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <xlsxwriter.h>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace report {

namespace {

constexpr double kEdgeTolerance = 0.3; // mm: edges closer than this share a cell border
// Pixels at 96 per inch: a 10 mm gap gives 37.8, rounded to 38 px.
constexpr double kPxPerMm = 96.0 / 25.4;

// Sorted distinct edges with near ones merged.
std::vector<double> clusterEdges(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    std::vector<double> out;
    // Each edge is compared with the last edge kept, not with its neighbour. For 10.0, 10.2, 10.4
    // and 10.6 this keeps 10.0 and 10.4 (10.2 is within 0.3 of 10.0, and 10.6 within 0.3 of 10.4).
    for (double x : v) {
        if (out.empty() || x - out.back() > kEdgeTolerance)
            out.push_back(x);
    }
    return out;
}

// Index of the edge nearest to x.
int edgeIndex(const std::vector<double>& edges, double x) {
    // Takes the first edge not below x - 0.3. With edges {0, 10.0, 10.4}, x = 10.2 gives index 1
    // and x = 10.6 gives index 2. An x past every edge gets the last index.
    auto it = std::lower_bound(edges.begin(), edges.end(), x - kEdgeTolerance);
    if (it == edges.end())
        return static_cast<int>(edges.size()) - 1;
    return static_cast<int>(it - edges.begin());
}

lxw_format* makeFormat(lxw_workbook* wb, const Style& s) {
    lxw_format* f = workbook_add_format(wb);
    const QByteArray family = s.family.toUtf8();
    format_set_font_name(f, family.constData());
    format_set_font_size(f, s.size);
    if (s.bold)
        format_set_bold(f);
    if (s.italic)
        format_set_italic(f);
    if (s.underline)
        format_set_underline(f, LXW_UNDERLINE_SINGLE);
    // Black is left as the default font colour and needs no colour setting.
    if (s.color != QColor(Qt::black))
        format_set_font_color(f, static_cast<lxw_color_t>(s.color.rgb() & 0xFFFFFF));
    format_set_align(f, s.align == HAlign::Right    ? LXW_ALIGN_RIGHT
                        : s.align == HAlign::Center ? LXW_ALIGN_CENTER
                                                    : LXW_ALIGN_LEFT);
    format_set_align(f, s.valign == VAlign::Bottom   ? LXW_ALIGN_VERTICAL_BOTTOM
                        : s.valign == VAlign::Middle ? LXW_ALIGN_VERTICAL_CENTER
                                                     : LXW_ALIGN_VERTICAL_TOP);
    if (s.wrap)
        format_set_text_wrap(f);
    if (s.rotation == 90)
        format_set_rotation(f, 90);
    // A frame wider than 0.4 mm becomes a medium border, anything else thin; the border cache
    // below uses 0.5 and 0.2 to land on either side of this line.
    const uint8_t border = s.frameWidth > 0.4 ? LXW_BORDER_MEDIUM : LXW_BORDER_THIN;
    if (s.frame & FrameLeft)
        format_set_left(f, border);
    if (s.frame & FrameTop)
        format_set_top(f, border);
    if (s.frame & FrameRight)
        format_set_right(f, border);
    if (s.frame & FrameBottom)
        format_set_bottom(f, border);
    if (s.fill.isValid()) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, static_cast<lxw_color_t>(s.fill.rgb() & 0xFFFFFF));
    }
    return f;
}

} // namespace

// One worksheet holds every page one below the other. Column borders come from the left and right
// edges of all objects, row borders from each page's top and bottom edges, so every text lands in a
// (merged) range of its own; a page break begins each page after the first.
bool exportXlsx(const PreparedReport& r, const QString& path, QString* error) {
    auto fail = [&](const QString& what) {
        if (error)
            *error = u"Не удалось записать файл %1: %2"_s.arg(path, what);
        return false;
    };
    // The grid always spans from 0 to the widest page, even where no object reaches the edges.
    std::vector<double> xs{0};
    double maxWidth = 0;
    for (const Page& p : r.pages) {
        maxWidth = std::max(maxWidth, p.width);
        for (const Primitive& it : p.items) {
            xs.push_back(it.x);
            xs.push_back(it.x + it.w);
        }
    }
    xs.push_back(maxWidth);
    const std::vector<double> cols = clusterEdges(xs);
    // The limit stays below the format's 16384-column maximum and within the 16 bits the cell keys
    // give a column.
    if (cols.size() > 16000)
        return fail(u"слишком много столбцов"_s);

    const QString tmp = path + u".part"_s;
    // Any old .part file is removed first, so the workbook starts from scratch.
    QFile::remove(tmp);
    // encodeName gives the local 8-bit file name that the C library functions expect.
    const QByteArray tmpName = QFile::encodeName(tmp);
    lxw_workbook* wb = workbook_new(tmpName.constData());
    if (!wb)
        return fail(u"файл не создаётся"_s);
    // The title and author buffers stay alive to the end of the function, while the property
    // struct points into them.
    const QByteArray title = r.name.toUtf8(), author = exportCreator().toUtf8();
    lxw_doc_properties props{};
    props.title = const_cast<char*>(title.constData());
    props.author = const_cast<char*>(author.constData());
    workbook_set_properties(wb, &props);
    lxw_worksheet* ws = workbook_add_worksheet(wb, "report");

    for (size_t c = 0; c + 1 < cols.size(); ++c) {
        // Each column is as wide as the gap between its two edges, at least 1 px.
        const auto px = static_cast<uint32_t>(std::max(1.0, std::round((cols[c + 1] - cols[c]) * kPxPerMm)));
        worksheet_set_column_pixels(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), px, nullptr);
    }
    std::vector<lxw_format*> formats(r.styles.size(), nullptr);
    // Border formats are cached by the side mask with 16 added for medium width, so 32 slots cover
    // every combination.
    std::vector<lxw_format*> borderFormats(32, nullptr);
    std::vector<lxw_row_t> breaks;
    // A cell key holds the absolute row shifted left by 16 and the column in the low 16 bits.
    QSet<quint64> taken;
    lxw_row_t rowBase = 0;
    for (size_t pi = 0; pi < r.pages.size(); ++pi) {
        const Page& page = r.pages[pi];
        // 0 and the page height are always row edges, so every page fills its full height in rows.
        std::vector<double> ys{0, page.height};
        for (const Primitive& it : page.items) {
            ys.push_back(it.y);
            ys.push_back(it.y + it.h);
        }
        const std::vector<double> rows = clusterEdges(ys);
        // A break goes before each page after the first, at most 1000 of them; later pages get no
        // break.
        if (pi > 0 && breaks.size() < 1000)
            breaks.push_back(rowBase);
        for (size_t k = 0; k + 1 < rows.size(); ++k) {
            const auto px =
                static_cast<uint32_t>(std::max(1.0, std::round((rows[k + 1] - rows[k]) * kPxPerMm)));
            worksheet_set_row_pixels(ws, rowBase + static_cast<lxw_row_t>(k), px, nullptr);
        }
        for (const Primitive& it : page.items) {
            if (it.kind != Primitive::Kind::Text)
                continue;
            const int c0 = edgeIndex(cols, it.x);
            // The max keeps at least one column when both edges cluster to the same index; the
            // rows below use it the same way.
            const int c1 = std::max(c0 + 1, edgeIndex(cols, it.x + it.w));
            const int r0 = edgeIndex(rows, it.y);
            const int r1 = std::max(r0 + 1, edgeIndex(rows, it.y + it.h));
            const auto fr = rowBase + static_cast<lxw_row_t>(r0);
            // r1 is an edge index and so exclusive, which makes lr the last row inside the text.
            const auto lr = rowBase + static_cast<lxw_row_t>(r1 - 1);
            // Two objects on one cell (overlapping texts) cannot both be merged: the later one is dropped.
            bool free = true;
            // Every cell is checked before any is marked, so a dropped text leaves no cells taken.
            for (auto rr = fr; rr <= lr && free; ++rr) {
                for (int cc = c0; cc < c1 && free; ++cc)
                    free = !taken.contains((quint64(rr) << 16) | quint64(cc));
            }
            if (!free)
                continue;
            for (auto rr = fr; rr <= lr; ++rr) {
                for (int cc = c0; cc < c1; ++cc)
                    taken.insert((quint64(rr) << 16) | quint64(cc));
            }
            // A reference into the cache, so a format made here is reused by every later text of
            // the same style.
            lxw_format*& f = formats[static_cast<size_t>(it.style)];
            if (!f)
                f = makeFormat(wb, r.styles[static_cast<size_t>(it.style)]);
            // The unwrapped text is used when present, otherwise the text as laid out.
            const QByteArray text = (it.unwrapped.isEmpty() ? it.text : it.unwrapped).toUtf8();
            // A text covering one cell is written plainly; anything larger becomes a merged range.
            if (fr == lr && c1 == c0 + 1)
                worksheet_write_string(ws, fr, static_cast<lxw_col_t>(c0), text.constData(), f);
            else
                worksheet_merge_range(ws, fr, static_cast<lxw_col_t>(c0), lr, static_cast<lxw_col_t>(c1 - 1),
                                      text.constData(), f);
        }
        // Lines and rectangles become borders of the empty cells along them (cells of texts keep their own).
        QHash<quint64, quint8> sides;
        QHash<quint64, bool> medium;
        // Cells of texts and negative indices are skipped. Sides from several objects are OR'ed
        // together, and once a cell is medium it stays medium.
        auto mark = [&](int row, int col, quint8 side, double width) {
            const quint64 key = (quint64(rowBase + static_cast<lxw_row_t>(row)) << 16) | quint64(col);
            if (row < 0 || col < 0 || taken.contains(key))
                return;
            sides[key] |= side;
            medium[key] = medium.value(key) || width > 0.4;
        };
        for (const Primitive& it : page.items) {
            if (it.kind == Primitive::Kind::Text)
                continue;
            const Style& s = r.styles[static_cast<size_t>(it.style)];
            // min and max let lines drawn right to left or upwards, with negative width or height,
            // map to the same cells.
            const int c0 = edgeIndex(cols, std::min(it.x, it.x + it.w));
            const int c1 = edgeIndex(cols, std::max(it.x, it.x + it.w));
            const int r0 = edgeIndex(rows, std::min(it.y, it.y + it.h));
            const int r1 = edgeIndex(rows, std::max(it.y, it.y + it.h));
            // Only rectangles use their style's frame bits; lines are drawn by their direction
            // alone.
            const quint8 frame = it.kind == Primitive::Kind::Rect ? s.frame : quint8(0);
            const bool horizontal = it.kind == Primitive::Kind::Line && r0 == r1;
            const bool vertical = it.kind == Primitive::Kind::Line && c0 == c1;
            // The index of the last grid row on this page; a page has rows.size() - 1 rows.
            const int lastRow = static_cast<int>(rows.size()) - 2;
            for (int cc = c0; cc < c1; ++cc) {
                // A horizontal line on the bottom edge has r0 one past the last row. With rows {0,
                // 10, 297}, a line at y = 297 has r0 = 2 > lastRow = 1 and becomes the bottom
                // border of row 1.
                if (horizontal && r0 > lastRow)
                    mark(lastRow, cc, FrameBottom, s.frameWidth); // a line on the page's bottom edge
                else if (horizontal || (frame & FrameTop))
                    mark(r0, cc, FrameTop, s.frameWidth);
                if (frame & FrameBottom)
                    mark(r1 - 1, cc, FrameBottom, s.frameWidth);
            }
            // A vertical line becomes the left border of the column that starts at its x edge, on
            // each row it spans.
            for (int rr = r0; rr < r1; ++rr) {
                if (vertical || (frame & FrameLeft))
                    mark(rr, c0, FrameLeft, s.frameWidth);
                if (frame & FrameRight)
                    mark(rr, c1 - 1, FrameRight, s.frameWidth);
            }
        }
        for (auto it = sides.constBegin(); it != sides.constEnd(); ++it) {
            // The same side mask plus 16 for medium picks the slot in the border-format cache.
            const int index = it.value() | (medium.value(it.key()) ? 16 : 0);
            lxw_format*& f = borderFormats[static_cast<size_t>(index)];
            if (!f) {
                Style b;
                b.frame = it.value();
                b.frameWidth = medium.value(it.key()) ? 0.5 : 0.2;
                f = makeFormat(wb, b);
            }
            // Unpacks the key: the row from the high bits, the column from the low 16 bits.
            worksheet_write_blank(ws, static_cast<lxw_row_t>(it.key() >> 16),
                                  static_cast<lxw_col_t>(it.key() & 0xFFFF), f);
        }
        // The next page starts below this page's rows.size() - 1 grid rows.
        rowBase += static_cast<lxw_row_t>(rows.size() - 1);
    }
    if (!breaks.empty()) {
        // The list handed to the library ends with a 0 entry.
        breaks.push_back(0);
        worksheet_set_h_pagebreaks(ws, breaks.data());
    }
    if (!r.pages.empty()) {
        const Page& first = r.pages.front();
        // Orientation and paper size come from the first page alone.
        if (first.width > first.height)
            worksheet_set_landscape(ws);
        const double shortSide = std::min(first.width, first.height),
                     longSide = std::max(first.width, first.height);
        // The A4 and A3 sizes are matched within 1 mm in either orientation; any other size keeps
        // the default paper.
        if (std::abs(shortSide - 210) < 1 && std::abs(longSide - 297) < 1)
            worksheet_set_paper(ws, 9);
        else if (std::abs(shortSide - 297) < 1 && std::abs(longSide - 420) < 1)
            worksheet_set_paper(ws, 8);
    }
    worksheet_set_margins(ws, 0, 0, 0, 0);
    // workbook_close writes the file and frees the workbook; on an error the partial .part file is
    // removed.
    const lxw_error rc = workbook_close(wb);
    if (rc != LXW_NO_ERROR) {
        QFile::remove(tmp);
        return fail(QString::fromUtf8(lxw_strerror(rc)));
    }
    // Only a closed, complete workbook is renamed over the target; when the rename fails, the
    // .part file is removed and the target at `path` is left as it was.
    if (std::rename(tmpName.constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(tmp);
        return fail(u"файл не переименовывается"_s);
    }
    return true;
}

} // namespace report
