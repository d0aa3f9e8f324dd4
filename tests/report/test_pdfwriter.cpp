// The PDF writer read back with poppler's tools: the text of every cell (turned, clipped, in other
// fonts, with characters the style's font lacks) extracted in the order it was laid out and lying where
// the painter puts it (the painter's own PDF is the yardstick); frames, lines and fills where the painter
// draws them; a file the tools read without a complaint, page by page in its own size; and the font
// subsets glyph by glyph.
#include "report/export.h"
#include "report/layout.h"
#include "report/render.h"
#include "report/textmeasure.h"
#include "report/truetype.h"

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Output {
    int code = -1;
    QString out, err;
};

Output run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    Output r;
    if (!p.waitForFinished(60000))
        return r;
    r.code = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

report::PreparedReport build(const QString& bandXml, const QString& page = u"portrait"_s) {
    const QString xml =
        u"<report name=\"cells\"><page paper=\"A4\" orientation=\"%1\"/><font name=\"Arial\" "
        u"size=\"9\"/><band type=\"reportTitle\" height=\"120\">%2</band></report>"_s.arg(page, bandXml);
    report::ReportContext ctx;
    return report::buildReport(report::parseTemplate(xml.toUtf8(), u"cells.xml"_s), ctx);
}

QString exported(const report::PreparedReport& r, const QTemporaryDir& dir) {
    const QString path = dir.filePath(u"report.pdf"_s);
    QString error;
    EXPECT_TRUE(report::exportPdf(r, path, &error)) << error.toStdString();
    return path;
}

QStringList words(const QString& text) {
    return text.split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
}

struct Word {
    QString text;
    QRectF box; // points from the page's top-left corner
};

std::vector<Word> wordBoxes(const QString& pdf) {
    static const QRegularExpression re(
        u"<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"_s);
    std::vector<Word> out;
    const QString html = run(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s}).out;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const QPointF tl(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF br(m.captured(3).toDouble(), m.captured(4).toDouble());
        out.push_back({m.captured(5).replace(u"&amp;"_s, u"&"_s), QRectF(tl, br)});
    }
    return out;
}

// The first page as the painter draws it (what preview and printing show) and as poppler draws the PDF.
constexpr int kDpi = 100;
struct Pictures {
    QImage painted, drawn;
};

Pictures picturesOf(const report::PreparedReport& r) {
    QTemporaryDir dir;
    const QString pdf = exported(r, dir);
    Pictures out;
    run(u"pdftoppm"_s, {u"-r"_s, QString::number(kDpi), u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, u"-png"_s,
                        u"-singlefile"_s, pdf, dir.filePath(u"page"_s)});
    out.drawn = QImage(dir.filePath(u"page.png"_s)).convertToFormat(QImage::Format_RGB32);
    out.painted = QImage(out.drawn.size(), QImage::Format_RGB32);
    out.painted.fill(Qt::white);
    QPainter p(&out.painted);
    report::drawPage(p, r, 0, kDpi / 25.4);
    return out;
}

bool inked(const QImage& img, int x, int y, int level) {
    return x >= 0 && y >= 0 && x < img.width() && y < img.height() && qGray(img.pixel(x, y)) < level;
}

// Clearly inked pixels of `a` with no ink at most a pixel away in `b`.
int strays(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (!inked(a, x, y, 128))
                continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy) {
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = inked(b, x + dx, y + dy, 230);
            }
            n += near ? 0 : 1;
        }
    }
    return n;
}

// The cells of one page: turned, clipped (too long without wrapping, too many lines, a turned one), in
// every font family, and characters Liberation Sans lacks (✓) or that lie outside Windows-1251.
const char* const kCells[] = {
    R"(<text left="0" top="0" width="190" height="8" size="12" bold="true" align="center"
        underline="true">Книга продаж № 7 «за квартал» — итог</text>)",
    R"(<text left="0" top="10" width="40" height="6" wrap="false"
        frame="all">Очень длинный текст без переноса, обрезанный по краю</text>)",
    R"(<text left="45" top="10" width="40" height="6" frame="all" color="#c00000"
        fill="#ffffe0">Перенос в ячейке, которая слишком низкая для всех строк</text>)",
    R"(<text left="90" top="10" width="8" height="40" frame="all" rotation="90" align="center"
        valign="middle">Графа 15</text>)",
    R"(<text left="100" top="10" width="8" height="20" frame="lb" rotation="90"
        valign="bottom">Повёрнутый текст, который не помещается</text>)",
    R"(<text left="110" top="10" width="40" height="12" font="Times New Roman" italic="true"
        frame="tr">Курсив №5 «ёлка»</text>)",
    R"(<text left="150" top="10" width="40" height="12" font="Courier New" bold="true" align="right"
        valign="bottom" frame="all">МОНО 123-45</text>)",
    R"(<text left="0" top="30" width="85" height="8" align="center">Сумма 1½ ₽, знак ✓ и Ω</text>)",
    R"(<text left="90" top="60" width="60" height="8" font="Verdana" align="right">Verdana: ёЁ №</text>)",
};

QString cellsXml() {
    QString xml;
    for (const char* c : kCells)
        xml += QString::fromUtf8(c);
    return xml;
}

// The page as the painter draws it through Qt's own PDF engine, as the export did before it wrote PDF
// itself (and as printing to a PDF file still does).
QString painterPdf(const report::PreparedReport& r, const QTemporaryDir& dir) {
    const QString path = dir.filePath(u"painter.pdf"_s);
    QPdfWriter writer(path);
    constexpr int dpi = 600;
    writer.setResolution(dpi);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    const report::Page& page = r.pages.front();
    writer.setPageSize(
        QPageSize(QSizeF(page.width, page.height), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    QPainter painter(&writer);
    report::drawPage(painter, r, 0, dpi / 25.4);
    return path;
}

TEST(PdfWriter, TextOfEveryCellIsExtractedInTheOrderItWasLaidOut) {
    const report::PreparedReport r = build(cellsXml());
    ASSERT_EQ(r.pages.size(), 1u);
    QTemporaryDir dir;
    const QString pdf = exported(r, dir);
    // Every word of every cell, clipped and turned ones included, in the order of the content.
    QStringList laidOut;
    for (const report::Primitive& p : r.pages[0].items)
        laidOut += words(p.text);
    EXPECT_EQ(words(run(u"pdftotext"_s, {u"-raw"_s, pdf, u"-"_s}).out), laidOut);
}

TEST(PdfWriter, TextLiesWhereThePainterPutsItAndNothingOutsideItsCell) {
    const report::PreparedReport r = build(cellsXml());
    QTemporaryDir dir;
    const QString painterPath = painterPdf(r, dir);
    const std::vector<Word> ours = wordBoxes(exported(r, dir));
    const std::vector<Word> painter = wordBoxes(painterPath);
    // 9 and 12 points are whole pixels at 600 dpi, where the painter keeps the size exact.
    ASSERT_EQ(ours.size(), painter.size());
    for (size_t i = 0; i < ours.size(); ++i) {
        const QRectF a = ours[i].box, b = painter[i].box;
        EXPECT_EQ(ours[i].text, painter[i].text);
        EXPECT_LT(std::max({std::abs(a.left() - b.left()), std::abs(a.top() - b.top()),
                            std::abs(a.right() - b.right()), std::abs(a.bottom() - b.bottom())}),
                  0.15)
            << ours[i].text.toStdString();
    }

    // Clipped texts stop at their cells: no ink outside the cells.
    const Pictures pics = picturesOf(r);
    ASSERT_FALSE(pics.drawn.isNull());
    std::vector<QRect> cells;
    for (const report::Primitive& p : r.pages[0].items) {
        const double k = kDpi / 25.4;
        cells.push_back(QRectF(p.x * k, p.y * k, p.w * k, p.h * k).toAlignedRect().adjusted(-2, -2, 2, 2));
    }
    int outside = 0;
    for (int y = 0; y < pics.drawn.height(); ++y) {
        for (int x = 0; x < pics.drawn.width(); ++x) {
            const bool inCell =
                std::any_of(cells.begin(), cells.end(), [&](const QRect& c) { return c.contains(x, y); });
            outside += !inCell && inked(pics.drawn, x, y, 230) ? 1 : 0;
        }
    }
    EXPECT_EQ(outside, 0);

    // The title is underlined where the painter underlines it: the longest inked row of its cell.
    run(u"pdftoppm"_s, {u"-r"_s, QString::number(kDpi), u"-png"_s, u"-singlefile"_s, painterPath,
                        dir.filePath(u"painter"_s)});
    const QImage painterPage(dir.filePath(u"painter.png"_s));
    auto longestRow = [&](const QImage& img) {
        QPoint best(0, 0); // length, row
        for (int y = cells.front().top(); y <= cells.front().bottom(); ++y) {
            int length = 0;
            for (int x = cells.front().left(); x <= cells.front().right(); ++x) {
                length = inked(img, x, y, 128) ? length + 1 : 0;
                if (length > best.x())
                    best = QPoint(length, y);
            }
        }
        return best;
    };
    const QPoint painted = longestRow(painterPage), drawn = longestRow(pics.drawn);
    EXPECT_GT(painted.x(), 200);
    EXPECT_NEAR(drawn.x(), painted.x(), 2);
    EXPECT_NEAR(drawn.y(), painted.y(), 1);
}

TEST(PdfWriter, EveryFontIsAnEmbeddedSubsetWithUnicode) {
    QTemporaryDir dir;
    const QString pdf = exported(build(cellsXml()), dir);
    const QString fonts = run(u"pdffonts"_s, {pdf}).out;
    // Verdana is drawn in DejaVu Sans, and so is ✓, which Liberation Sans lacks: one font, embedded once.
    for (const QString& name : {u"LiberationSans-Bold"_s, u"LiberationSans"_s, u"LiberationSerif-Italic"_s,
                                u"LiberationMono-Bold"_s, u"DejaVuSans"_s})
        EXPECT_TRUE(fonts.contains(QRegularExpression(u"[A-Z]{6}\\+"_s + name + u"\\s"_s)))
            << name.toStdString();
    const QStringList lines = fonts.split(u'\n', Qt::SkipEmptyParts).mid(2);
    EXPECT_EQ(lines.size(), 5) << fonts.toStdString();
    for (const QString& line : lines)
        EXPECT_TRUE(line.contains(QRegularExpression(u"CID TrueType\\s+Identity-H\\s+yes\\s+yes\\s+yes"_s)))
            << line.toStdString();
}

TEST(PdfWriter, FramesLinesAndFillsLieWhereThePainterDrawsThem) {
    const report::PreparedReport r = build(uR"(<rect left="5" top="5" width="60" height="30" fill="#3050c0"/>
            <rect left="70" top="5" width="50" height="30" frame="lb" frameWidth="0.8"/>
            <text left="125" top="5" width="40" height="20" frame="tr" frameWidth="0.4" fill="#e0e0e0"></text>
            <line left="5" top="45" width="160" height="0" frameWidth="1" color="#c00000"/>
            <line left="5" top="50" width="60" height="40" frameWidth="0.3"/>
            <line left="100" top="50" width="0" height="60" frameWidth="0.5"/>
            <rect left="120" top="60" width="40" height="40" frame="all" frameWidth="0"/>)"_s,
                                           u"landscape"_s);
    const Pictures pics = picturesOf(r);
    ASSERT_FALSE(pics.drawn.isNull());
    EXPECT_EQ(strays(pics.painted, pics.drawn), 0);
    EXPECT_EQ(strays(pics.drawn, pics.painted), 0);
    const QImage& painted = pics.painted;
    const QImage& drawn = pics.drawn;
    // The fills in their colours.
    for (const QPointF mm : {QPointF(35, 20), QPointF(150, 25)}) {
        const QPoint px = (mm * kDpi / 25.4).toPoint();
        const QColor a = painted.pixelColor(px), b = drawn.pixelColor(px);
        EXPECT_LE(
            std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()), 6)
            << a.name().toStdString() << " " << b.name().toStdString();
    }
}

// The numbers after "xref": the offset of every object, which must point at "N 0 obj".
TEST(PdfWriter, FileIsWellFormedWithEachPageInItsOwnSize) {
    report::PreparedReport r =
        build(u"<text left=\"0\" top=\"0\" width=\"50\" height=\"5\">Страница</text>"_s);
    report::Page turned = r.pages[0];
    std::swap(turned.width, turned.height);
    r.pages.push_back(turned);
    report::Page a5 = r.pages[0];
    a5.width = 148;
    a5.height = 210;
    r.pages.push_back(a5);
    QTemporaryDir dir;
    const QString pdf = exported(r, dir);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();
    const qsizetype start = data.lastIndexOf("startxref\n");
    ASSERT_GT(start, 0);
    const qsizetype xref = data.mid(start + 10).split('\n').front().toLongLong();
    ASSERT_TRUE(data.mid(xref).startsWith("xref\n0 "));
    const QList<QByteArray> table = data.mid(xref).split('\n');
    const int count = table[1].split(' ')[1].toInt();
    ASSERT_GT(count, 10);
    for (int id = 1; id < count; ++id) {
        const qsizetype at = table[2 + id].left(10).toLongLong();
        EXPECT_TRUE(data.mid(at).startsWith(QByteArray(QByteArray::number(id) + " 0 obj")))
            << "object " << id;
    }
    const Output info = run(u"pdfinfo"_s, {u"-f"_s, u"1"_s, u"-l"_s, u"3"_s, pdf});
    EXPECT_EQ(info.code, 0);
    EXPECT_EQ(info.err, QString()); // poppler reports every repair it has to make
    EXPECT_TRUE(info.out.contains(QRegularExpression(u"Pages:\\s+3\\n"_s)));
    EXPECT_TRUE(info.out.contains(QRegularExpression(u"Page\\s+1 size:\\s+595.276 x 841.89"_s)));
    EXPECT_TRUE(info.out.contains(QRegularExpression(u"Page\\s+2 size:\\s+841.89 x 595.276"_s)));
    EXPECT_TRUE(info.out.contains(QRegularExpression(u"Page\\s+3 size:\\s+419.528 x 595.276"_s)));
    for (const QString& page : {u"1"_s, u"2"_s, u"3"_s}) {
        const Output text = run(u"pdftotext"_s, {u"-f"_s, page, u"-l"_s, page, pdf, u"-"_s});
        EXPECT_EQ(text.out.trimmed(), u"Страница"_s);
        EXPECT_EQ(text.err, QString());
    }

    // A report without pages is still a file a viewer opens: one blank page.
    report::PreparedReport empty;
    const QString blank = dir.filePath(u"blank.pdf"_s);
    ASSERT_TRUE(report::exportPdf(empty, blank, nullptr));
    const Output blankInfo = run(u"pdfinfo"_s, {blank});
    EXPECT_EQ(blankInfo.err, QString());
    EXPECT_TRUE(blankInfo.out.contains(QRegularExpression(u"Pages:\\s+1\\n"_s)));
}

TEST(TrueTypeSubset, GlyphsKeepTheirOutlinesAndAdvancesUnderNewIds) {
    report::Style s;
    const QRawFont font = QRawFont::fromFont(report::makeFont(s, 100));
    const auto program = report::pdf::TrueTypeFont::load(font);
    ASSERT_TRUE(program.has_value());
    // Letters with diacritics are composite glyphs in Liberation Sans: their parts come along.
    std::vector<quint32> glyphs{0};
    for (quint32 g : font.glyphIndexesForString(u"ЁёЙй№«»—Щ Aé1"_s)) {
        if (std::find(glyphs.begin(), glyphs.end(), g) == glyphs.end())
            glyphs.push_back(g);
    }
    const QByteArray data = program->subset(glyphs);
    const QRawFont subset(data, font.pixelSize());
    ASSERT_TRUE(subset.isValid());
    const auto reread = report::pdf::TrueTypeFont::load(subset);
    ASSERT_TRUE(reread.has_value());
    EXPECT_GT(reread->glyphCount(), static_cast<int>(glyphs.size()));
    EXPECT_LT(data.size(), 40000);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const QPainterPath want = font.pathForGlyph(glyphs[i]);
        const QPainterPath got = subset.pathForGlyph(static_cast<quint32>(i));
        ASSERT_EQ(got.elementCount(), want.elementCount()) << "glyph " << glyphs[i];
        for (int k = 0; k < want.elementCount(); ++k) {
            EXPECT_NEAR(got.elementAt(k).x, want.elementAt(k).x, 1e-6);
            EXPECT_NEAR(got.elementAt(k).y, want.elementAt(k).y, 1e-6);
        }
        EXPECT_EQ(reread->advance(static_cast<quint32>(i)), program->advance(glyphs[i]));
    }
}

} // namespace
