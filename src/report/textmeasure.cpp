/*
 * Measures text in millimetres from font advances taken once at a 100-point reference size and
 * scaled linearly, then wraps text and positions its lines in a box. makeFont builds every font
 * the same way, with substitutions installed first. FontMeasure::of hands out one shared measure
 * per family, size, bold and italic. placeText turns the line widths from wrap and width into a
 * TextPlacement, whose start and baseline give each line's position for drawing.
 */
#include "textmeasure.h"

#include <QFontMetricsF>
#include <QImage>

using namespace Qt::Literals::StringLiterals;

namespace report {

namespace {

// At 72 dpi a point is a pixel, so a width in reference pixels divided by 100 and multiplied by
// kPtToMm is the width at 1 pt in mm.
constexpr double kRefSize = 100.0; // points; measured at 72 dpi, so one pixel is one point
constexpr double kPtToMm = 25.4 / 72.0;
constexpr char32_t kFastLimit = 0x500;

// A 1×1 image whose dots-per-metre is round(72 / 0.0254) = 2835, i.e. 72 dpi, so metrics do not
// depend on any screen.
const QImage& referenceDevice() {
    static const QImage img = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        const int dpm = qRound(72.0 / 0.0254);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return img;
}

} // namespace

void ensureFontSubstitutions() {
    // The flag makes repeated calls cheap; the substitutions are inserted only on the first call.
    static bool done = false;
    if (done)
        return;
    done = true;
    QFont::insertSubstitution(u"Arial"_s, u"Liberation Sans"_s);
    QFont::insertSubstitution(u"Arial Narrow"_s, u"Liberation Sans Narrow"_s);
    QFont::insertSubstitution(u"Times New Roman"_s, u"Liberation Serif"_s);
    QFont::insertSubstitution(u"Courier New"_s, u"Liberation Mono"_s);
    QFont::insertSubstitution(u"Verdana"_s, u"DejaVu Sans"_s);
    QFont::insertSubstitution(u"Tahoma"_s, u"DejaVu Sans"_s);
    QFont::insertSubstitution(u"Lucida Console"_s, u"DejaVu Sans Mono"_s);
}

QFont makeFont(const Style& s, double pointSize) {
    ensureFontSubstitutions();
    QFont f(s.family);
    f.setPointSizeF(pointSize);
    f.setBold(s.bold);
    f.setItalic(s.italic);
    f.setUnderline(s.underline);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

// scale_ maps reference pixels to mm at the requested size: size 8 gives 8 / 100 × 25.4 / 72 ≈
// 0.0282, so a 55.6 px reference advance becomes about 1.57 mm.
FontMeasure::FontMeasure(const QString& family, double size, bool bold, bool italic)
    : scale_(size / kRefSize * kPtToMm), fast_(kFastLimit, -1.0f) {
    Style s;
    s.family = family;
    s.bold = bold;
    s.italic = italic;
    font_ = makeFont(s, kRefSize);
    const QFontMetricsF fm(font_, &referenceDevice());
    lineHeight_ = fm.height() * scale_;
    ascent_ = fm.ascent() * scale_;
}

double FontMeasure::advance(char32_t c) const {
    // Code points below kFastLimit are cached in the vector, others in the hash; a miss measures
    // the single character and stores it.
    if (c < kFastLimit && fast_[c] >= 0)
        return fast_[c];
    if (c >= kFastLimit) {
        auto it = slow_.constFind(c);
        if (it != slow_.constEnd())
            return *it;
    }
    const QFontMetricsF fm(font_, &referenceDevice());
    const double w = fm.horizontalAdvance(QString::fromUcs4(&c, 1)) * scale_;
    if (c < kFastLimit)
        fast_[c] = static_cast<float>(w);
    else
        slow_.insert(c, w);
    return w;
}

TextPlacement placeText(const Style& s, const FontMeasure& m, double w, double h,
                        const std::vector<double>& lineWidths) {
    TextPlacement t;
    t.style = &s;
    t.measure = &m;
    // A text turned by 90° lays out along the box's height, so width and height swap.
    const bool rotated = s.rotation == 90;
    t.width = rotated ? h : w;
    t.height = rotated ? w : h;
    const double blockH = m.lineHeight() * static_cast<double>(lineWidths.size());
    // Top keeps the padding; Middle centres the whole block and ignores padding. Example: height
    // 10, padding 0.5, two lines of 3 mm give blockH 6, so Middle puts top at 2 and Bottom at 10 −
    // 0.5 − 6 = 3.5.
    t.top = s.padding;
    if (s.valign == VAlign::Middle)
        t.top = (t.height - blockH) / 2;
    else if (s.valign == VAlign::Bottom)
        t.top = t.height - s.padding - blockH;
    // The 1e-6 tolerance keeps a block that fits exactly from counting as overflow through
    // rounding.
    t.overflow = blockH > t.height - 2 * s.padding + 1e-6;
    for (double lw : lineWidths)
        t.overflow = t.overflow || lw > t.width - 2 * s.padding + 1e-6;
    return t;
}

double TextPlacement::start(double lineWidth) const {
    if (style->align == HAlign::Right)
        return width - style->padding - lineWidth;
    if (style->align == HAlign::Center)
        return (width - lineWidth) / 2;
    return style->padding;
}

double TextPlacement::baseline(size_t i) const {
    return top + measure->lineHeight() * static_cast<double>(i) + measure->ascent();
}

double FontMeasure::width(QStringView text) const {
    double w = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // A surrogate pair is joined into one code point so its advance is looked up once; a lone
        // high surrogate at the end is measured as it is.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size()) {
            c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        }
        w += advance(c);
    }
    return w;
}

QStringList FontMeasure::wrap(const QString& text, double width) const {
    QStringList lines;
    // Each line break starts a new paragraph; a paragraph that fits, including an empty one,
    // becomes a single line unchanged.
    const auto paragraphs = QStringView(text).split(u'\n');
    for (QStringView para : paragraphs) {
        if (para.endsWith(u'\r'))
            para.chop(1);
        if (this->width(para) <= width) {
            lines.push_back(para.toString());
            continue;
        }
        QString line;
        double lineW = 0;
        bool started = false;
        const double space = advance(u' ');
        const auto words = para.split(u' ');
        for (QStringView word : words) {
            double ww = this->width(word);
            // The space before a word is counted only once the line already holds something.
            const double need = started ? lineW + space + ww : ww;
            if (need <= width) {
                if (started) {
                    line += u' ';
                    lineW += space;
                }
                line += word;
                lineW += ww;
                started = true;
                continue;
            }
            if (started && !line.isEmpty())
                lines.push_back(line);
            line.clear();
            lineW = 0;
            // A word wider than the line is cut where it no longer fits.
            while (ww > width && word.size() > 1) {
                qsizetype k = 0;
                double acc = 0;
                // Takes as many characters as fit; k is forced to at least 1 so a single character
                // wider than the line still makes progress.
                while (k < word.size() && acc + advance(word[k].unicode()) <= width)
                    acc += advance(word[k++].unicode());
                if (k == 0)
                    k = 1;
                lines.push_back(word.left(k).toString());
                word = word.mid(k);
                ww = this->width(word);
            }
            // The remaining piece of a cut word, or the word that did not fit, starts the next
            // line.
            line = word.toString();
            lineW = ww;
            started = true;
        }
        lines.push_back(line);
    }
    return lines;
}

const FontMeasure& FontMeasure::of(const Style& s) {
    static QHash<QString, std::shared_ptr<FontMeasure>> cache;
    // The key joins family, size and the two flags, e.g. "Arial|8|10" for bold upright Arial 8;
    // entries are never removed, so the returned reference stays valid while the cache lives.
    const QString key = s.family + u'|' + QString::number(s.size) + u'|' + QString::number(int(s.bold)) +
                        QString::number(int(s.italic));
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return **it;
    auto m = std::make_shared<FontMeasure>(s.family, s.size, s.bold, s.italic);
    cache.insert(key, m);
    return *m;
}

} // namespace report
