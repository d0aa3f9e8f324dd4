/*
 * Turns prepared pages into PDF through PdfFile and PdfFonts. The constructor reserves the
 * catalog, page tree and info objects and derives a StyleInfo per style. Each addPage() builds the
 * page's operators in the reused string c, writes them as a compressed stream plus a page object,
 * and keeps the page number. finish() must follow the last page: only then is every glyph known,
 * so it writes the font subsets, then the page tree, catalog, info and cross-reference table.
 */
#include "pdfwriter.h"

#include "export.h"
#include "pdffile.h"
#include "pdffont.h"
#include "textmeasure.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

namespace report {

namespace {

// Example: 10 mm is 28.35 pt.
constexpr double kPt = 72.0 / 25.4; // points in a millimetre
// The thinnest pen drawPage() draws with: half a device pixel at the 600 dpi the PDF export used.
constexpr double kMinPen = 25.4 / 1200;
constexpr QRgb kUnset = 0; // no colour chosen yet (every real colour is opaque)

// What a page needs of a style, worked out once per document.
struct StyleInfo {
    // Points into Impl::styleList, the copy kept for the writer's lifetime.
    const Style* style = nullptr;
    const FontMeasure* measure = nullptr;
    int font = -1; // style font in PdfFonts
    QRgb color = 0, fill = 0;
    bool hasFill = false;
    double pen = 0; // points
};

// The part of the graphics state the content sets, so that an operator is written only on a change.
struct GState {
    // Start values that match no real setting (kUnset, width -1, face -1), so the first use of
    // each on a page always writes its operator.
    QRgb fill = kUnset, stroke = kUnset;
    double width = -1;
    int face = -1;
    double size = 0;
};

} // namespace

struct PdfWriter::Impl {
    pdf::PdfFile file;
    pdf::PdfFonts fonts;
    std::vector<Style> styleList;
    std::vector<StyleInfo> styles;
    QString title;
    // Initialised in declaration order just after file, so they are objects 1, 2 and 3; their
    // bodies are written in finish().
    int catalog, pagesId, info;
    std::vector<int> kids;

    // Per page, reused.
    std::string c;
    GState st;
    // Which PDF fonts the current page has used, indexed by face; it grows as new faces appear.
    std::vector<bool> faceUsed;
    double pageH = 0;
    std::vector<QStringView> lines;
    std::vector<double> widths;

    Impl(QIODevice& out, const std::vector<Style>& ss, const QString& t)
        : file(out), fonts(file), styleList(ss), title(t), catalog(file.reserve()), pagesId(file.reserve()),
          info(file.reserve()) {
        ensureFontSubstitutions();
        for (const Style& s : styleList) {
            StyleInfo si;
            si.style = &s;
            si.measure = &FontMeasure::of(s);
            si.font = fonts.styleFont(s);
            si.color = s.color.rgb() | 0xFF000000u;
            si.hasFill = s.fill.isValid();
            si.fill = si.hasFill ? (s.fill.rgb() | 0xFF000000u) : kUnset;
            // Example: a 0.2 mm frame gives 0.567 pt; a width below kMinPen, such as 0, is raised
            // to it (about 0.06 pt).
            si.pen = std::max(kMinPen, s.frameWidth) * kPt;
            styles.push_back(si);
        }
        c.reserve(1 << 17);
    }

    void num(double v) {
        pdf::appendNumber(c, v);
        c += ' ';
    }
    void x(double mm) { num(mm * kPt); }
    // PDF's origin is the bottom-left in points, the layout's the top-left in millimetres: on a
    // 297 mm page (841.89 pt) y(10) writes 813.54.
    void y(double mm) { num(pageH - mm * kPt); }

    void colour(QRgb rgb, const char* op) {
        // Components are written as 0 to 1 fractions: 128 gives 0.502.
        num(qRed(rgb) / 255.0);
        num(qGreen(rgb) / 255.0);
        num(qBlue(rgb) / 255.0);
        c += op;
    }
    void setFill(QRgb rgb) {
        if (st.fill != rgb)
            colour(rgb, "rg\n");
        st.fill = rgb;
    }
    void setStroke(QRgb rgb, double width) {
        if (st.stroke != rgb)
            colour(rgb, "RG\n");
        st.stroke = rgb;
        if (st.width != width) {
            num(width);
            c += "w\n";
        }
        st.width = width;
    }

    void rect(const Primitive& it) {
        x(it.x);
        // re takes the lower-left corner, which after the flip is the box's bottom edge.
        y(it.y + it.h);
        num(it.w * kPt);
        num(it.h * kPt);
        c += "re ";
    }

    void frame(const Primitive& it, const StyleInfo& si) {
        const quint8 f = si.style->frame;
        if (!f)
            return;
        // Frames are always black, whatever the style's colour.
        setStroke(0xFF000000u, si.pen);
        if (f == FrameAll) {
            rect(it);
            c += "S\n";
            return;
        }
        const double l = it.x, r = it.x + it.w, t = it.y, b = it.y + it.h;
        auto segment = [this](double x1, double y1, double x2, double y2) {
            x(x1);
            y(y1);
            c += "m ";
            x(x2);
            y(y2);
            c += "l ";
        };
        // Each side is a separate segment of one path, stroked together by the single S.
        if (f & FrameLeft)
            segment(l, t, l, b);
        if (f & FrameTop)
            segment(l, t, r, t);
        if (f & FrameRight)
            segment(r, t, r, b);
        if (f & FrameBottom)
            segment(l, b, r, b);
        c += "S\n";
    }

    void text(const Primitive& it, const StyleInfo& si);
    void underline(const Primitive& it, const StyleInfo& si, double u, double v, double width);
    void textLine(QStringView line, const StyleInfo& si);
    int writePage(const Page& page);
};

// One line of glyphs: runs of one font each. The next run starts where the one before it ends (a tab
// leaves the gap the layout measured for it), moved there from the start of the previous run.
void PdfWriter::Impl::textLine(QStringView line, const StyleInfo& si) {
    const double size = si.style->size;
    int face = -1;
    double runWidth = 0; // thousandths of the em
    double shift = 0;    // points still to move before the next run
    bool open = false;
    auto close = [&] {
        if (open)
            c += "> Tj ";
        // Example: a run of 2500 thousandths of the em at size 10 moves the next run 25 points.
        shift += runWidth * size / 1000;
        runWidth = 0;
        open = false;
        face = -1;
    };
    static const char hex[] = "0123456789ABCDEF";
    for (qsizetype i = 0; i < line.size(); ++i) {
        char32_t ch = line[i].unicode();
        if (QChar::isHighSurrogate(ch) && i + 1 < line.size() && line[i + 1].isLowSurrogate()) {
            ch = QChar::surrogateToUcs4(line[i].unicode(), line[i + 1].unicode());
            ++i;
        }
        const auto g = fonts.glyph(si.font, ch);
        if (!g) {
            if (ch == u'\t') {
                close();
                // A tab has no glyph; its measured width in millimetres becomes points added to
                // the gap before the next run.
                shift += si.measure->width(u"\t") * kPt;
            }
            continue;
        }
        if (g->face != face) {
            close();
            if (shift != 0) {
                num(shift);
                c += "0 Td ";
                shift = 0;
            }
            face = g->face;
            // The font is set only when it differs from what the page last set; st carries over
            // between BT blocks.
            if (st.face != face || st.size != size) {
                c += "/F";
                pdf::appendInt(c, face);
                c += ' ';
                num(size);
                c += "Tf ";
                st.face = face;
                st.size = size;
            }
            if (static_cast<size_t>(face) >= faceUsed.size())
                faceUsed.resize(static_cast<size_t>(face) + 1, false);
            faceUsed[static_cast<size_t>(face)] = true;
            c += '<';
            open = true;
        }
        // Identity-H codes are two bytes, written as four hex digits: CID 0x012A becomes 012A.
        c += hex[g->id >> 12];
        c += hex[(g->id >> 8) & 15];
        c += hex[(g->id >> 4) & 15];
        c += hex[g->id & 15];
        runWidth += fonts.width(*g);
    }
    if (open)
        c += "> Tj";
    c += '\n';
}

void PdfWriter::Impl::text(const Primitive& it, const StyleInfo& si) {
    if (it.text.isEmpty())
        return;
    const Style& s = *si.style;
    const FontMeasure& m = *si.measure;
    lines.clear();
    widths.clear();
    for (qsizetype from = 0;;) {
        const qsizetype nl = it.text.indexOf(u'\n', from);
        // Empty lines are kept: "a\n\nb" gives "a", "" and "b", and the empty one still takes its
        // baseline slot.
        lines.push_back(QStringView(it.text).mid(from, nl < 0 ? -1 : nl - from));
        if (nl < 0)
            break;
        from = nl + 1;
    }
    for (QStringView line : lines)
        widths.push_back(m.width(line));
    // The same placement as drawPage().
    const bool rotated = s.rotation == 90;
    const TextPlacement place = placeText(s, m, it.w, it.h, widths);
    // Text that does not fit is clipped to its box. The q/Q pair also restores the graphics state,
    // so st is copied here and put back after Q.
    const GState saved = st;
    if (place.overflow) {
        c += "q ";
        rect(it);
        c += "W n\n";
    }
    // Where line i starts along the text and where its baseline lies across it.
    auto start = [&](size_t i) { return place.start(widths[i]); };
    auto baseline = [&](size_t i) { return place.baseline(i); };
    // Set before BT because the text paints with it, and the underline after ET reuses the same
    // colour.
    setFill(si.color);
    c += "BT\n";
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        const double u = start(i), v = baseline(i);
        // A turned text reads bottom to top from the box's bottom-left corner.
        if (rotated) {
            // This matrix turns the text axis 90° anticlockwise; u is then measured up from the
            // box's bottom edge, v rightward from its left edge.
            c += "0 1 -1 0 ";
            x(it.x + v);
            y(it.y + it.h - u);
        } else {
            c += "1 0 0 1 ";
            x(it.x + u);
            y(it.y + v);
        }
        c += "Tm ";
        textLine(lines[i], si);
    }
    c += "ET\n";
    // Drawn after ET because path operators are not allowed inside a text object.
    if (s.underline) {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (!lines[i].isEmpty())
                underline(it, si, start(i), baseline(i), widths[i]);
        }
    }
    if (place.overflow) {
        c += "Q\n";
        st = saved;
    }
}

// A bar under a line of text at the font's underline position, in the text's own direction.
void PdfWriter::Impl::underline(const Primitive& it, const StyleInfo& si, double u, double baseline,
                                double width) {
    const int face = fonts.primaryFace(si.font);
    // Without a readable primary font there is no underline position, so no bar is drawn.
    if (face < 0)
        return;
    const pdf::TrueTypeFont& p = fonts.program(face);
    // Example: size 10 pt gives an em of 3.528 mm; the font's underline offset and thickness are
    // scaled by it.
    const double em = si.style->size / kPt; // the em in millimetres
    const double thick = p.underlineThickness() * em;
    const double v0 = baseline + p.underlineOffset() * em - thick / 2;
    auto corner = [&](double cu, double cv, const char* op) {
        if (si.style->rotation == 90) {
            x(it.x + cv);
            y(it.y + it.h - cu);
        } else {
            x(it.x + cu);
            y(it.y + cv);
        }
        c += op;
    };
    corner(u, v0, "m ");
    corner(u + width, v0, "l ");
    corner(u + width, v0 + thick, "l ");
    // The four corners make a filled quadrilateral in the current fill colour, which is the
    // text's.
    corner(u, v0 + thick, "l h f\n");
}

int PdfWriter::Impl::writePage(const Page& page) {
    c.clear();
    st = GState{};
    // faceUsed keeps its size from earlier pages and is only cleared.
    std::fill(faceUsed.begin(), faceUsed.end(), false);
    pageH = page.height * kPt;
    c += "2 J\n"; // square line ends, as a painter's pen has them
    for (const Primitive& it : page.items) {
        const StyleInfo& si = styles[static_cast<size_t>(it.style)];
        switch (it.kind) {
        case Primitive::Kind::Line:
            setStroke(si.color, si.pen);
            x(it.x);
            y(it.y);
            c += "m ";
            x(it.x + it.w);
            y(it.y + it.h);
            c += "l S\n";
            break;
        case Primitive::Kind::Rect:
        case Primitive::Kind::Text:
            // Fill first, then text, then frame, so the frame lies on top.
            if (si.hasFill) {
                setFill(si.fill);
                rect(it);
                c += "f\n";
            }
            if (it.kind == Primitive::Kind::Text)
                text(it, si);
            frame(it, si);
            break;
        }
    }
    const int contentId = file.reserve(), pageId = file.reserve();
    file.writeStream(contentId, {}, c);
    std::string d = "<</Type/Page/Parent ";
    pdf::appendInt(d, pagesId);
    d += " 0 R/MediaBox[0 0 ";
    // MediaBox is in points: a 210 × 297 mm page gives 595.276 × 841.89.
    pdf::appendNumber(d, page.width * kPt);
    d += ' ';
    pdf::appendNumber(d, pageH);
    d += "]/Resources<</ProcSet[/PDF/Text]/Font<<";
    for (size_t f = 0; f < faceUsed.size(); ++f) {
        if (!faceUsed[f])
            continue;
        d += "/F";
        pdf::appendInt(d, static_cast<long long>(f));
        d += ' ';
        // objectId() reserves a face's font number on its first reference, which is also what
        // makes writeAll() write that font.
        pdf::appendInt(d, fonts.objectId(static_cast<int>(f)));
        d += " 0 R";
    }
    d += ">>>>/Contents ";
    pdf::appendInt(d, contentId);
    d += " 0 R>>";
    file.writeObject(pageId, d);
    return pageId;
}

PdfWriter::PdfWriter(QIODevice& out, const std::vector<Style>& styles, const QString& title)
    : d_(std::make_unique<Impl>(out, styles, title)) {}

PdfWriter::~PdfWriter() = default;

void PdfWriter::addPage(const Page& page) {
    d_->kids.push_back(d_->writePage(page));
}

bool PdfWriter::finish() {
    Impl& d = *d_;
    // Fonts come first: only after the last page is every glyph known, so the subsets are
    // complete.
    d.fonts.writeAll();
    std::string s = "<</Type/Pages/Count ";
    pdf::appendInt(s, static_cast<long long>(d.kids.size()));
    s += "/Kids[";
    for (int id : d.kids) {
        pdf::appendInt(s, id);
        s += " 0 R ";
    }
    s += "]>>";
    d.file.writeObject(d.pagesId, s);
    s = "<</Type/Catalog/Pages ";
    pdf::appendInt(s, d.pagesId);
    s += " 0 R>>";
    d.file.writeObject(d.catalog, s);
    s = "<</Title";
    pdf::appendTextString(s, d.title);
    s += "/Creator";
    pdf::appendTextString(s, exportCreator());
    s += "/Producer";
    pdf::appendTextString(s, exportCreator());
    s += "/CreationDate(D:";
    // A PDF date in UTC, marked by the trailing Z.
    s += QDateTime::currentDateTimeUtc().toString(u"yyyyMMddHHmmss"_s).toStdString();
    s += "Z)>>";
    d.file.writeObject(d.info, s);
    // False when a write failed or a reserved object was never written.
    return d.file.finish(d.catalog, d.info);
}

} // namespace report
