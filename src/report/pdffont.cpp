/*
 * Maps a style's characters to glyphs of TrueType fonts and writes those fonts as embedded
 * subsets. glyph() consults the style font's cache; on a miss lookUp() tries the style's own font,
 * then the font a QTextLayout falls back to. faceFor() turns each distinct font file into one
 * Face, and a glyph's first use gives it the next CID in that face. objectId() reserves a face's
 * PDF object when a page first refers to it, and writeAll(), after the last page, writes only
 * those faces.
 */
#include "pdffont.h"

#include "pdffile.h"
#include "textmeasure.h"

#include <QGlyphRun>
#include <QTextLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace report::pdf {

namespace {

// Cache values: kUnknown means not looked up yet, kMissing means looked up with no glyph found;
// anything else is face << 16 | CID.
constexpr quint32 kUnknown = 0xFFFFFFFFu;
constexpr quint32 kMissing = 0xFFFFFFFEu;
// Characters below kFastLimit are cached in a vector indexed by the character, all others in a
// hash.
constexpr char32_t kFastLimit = 0x500;

void appendHex4(std::string& out, unsigned v) {
    static const char hex[] = "0123456789ABCDEF";
    out += hex[(v >> 12) & 15];
    out += hex[(v >> 8) & 15];
    out += hex[(v >> 4) & 15];
    out += hex[v & 15];
}

void appendRef(std::string& out, int id) {
    appendInt(out, id);
    out += " 0 R";
}

} // namespace

struct PdfFonts::Face {
    QRawFont raw;
    TrueTypeFont program;
    int objectId = 0; // 0 until a page refers to it
    // A glyph gets its code (CID) when it is first drawn; CID 0 is the missing-glyph box.
    std::vector<quint16> cidOf = std::vector<quint16>(program.glyphCount(), 0); // by glyph id
    std::vector<quint32> glyphOf{0};                                            // by CID
    std::vector<char32_t> characterOf{0};                                       // by CID, for ToUnicode
    std::vector<double> widthOf{0}; // by CID, thousandths of the em
};

struct PdfFonts::StyleFont {
    QFont font;
    int face = -1;
    std::vector<quint32> fast = std::vector<quint32>(kFastLimit, kUnknown); // face << 16 | glyph id
    QHash<char32_t, quint32> slow;
};

PdfFonts::PdfFonts(PdfFile& file) : file_(file) {}
PdfFonts::~PdfFonts() = default;

int PdfFonts::faceFor(const QRawFont& raw) {
    // One font file, however it was reached (a style's own font or a fallback), is embedded once: its
    // "head" table holds its version, dates and checksum.
    const QByteArray key = raw.familyName().toLower().toUtf8() + '|' + raw.fontTable("head");
    auto it = faceByKey_.constFind(key);
    if (it != faceByKey_.constEnd())
        return *it;
    int index = -1;
    // A font that cannot be loaded is remembered as -1 too, so it is not tried again. The count
    // stays below 0xFFFF because a face index travels in 16 bits, both in Glyph and in the packed
    // cache value.
    if (auto program = TrueTypeFont::load(raw); program && faces_.size() < 0xFFFF) {
        faces_.push_back(std::make_unique<Face>(Face{raw, std::move(*program)}));
        index = static_cast<int>(faces_.size() - 1);
    }
    faceByKey_.insert(key, index);
    return index;
}

int PdfFonts::styleFont(const Style& s) {
    // Size and underline are not part of the key, so styles differing only in them share one entry
    // and one glyph cache.
    const QString key = s.family + u'|' + QString::number(int(s.bold)) + QString::number(int(s.italic));
    auto it = styleFontByKey_.constFind(key);
    if (it != styleFontByKey_.constEnd())
        return *it;
    Style plain = s;
    plain.underline = false;
    auto sf = std::make_unique<StyleFont>();
    sf->font = makeFont(plain, 100);
    sf->face = faceFor(QRawFont::fromFont(sf->font));
    styleFonts_.push_back(std::move(sf));
    const int index = static_cast<int>(styleFonts_.size() - 1);
    styleFontByKey_.insert(key, index);
    return index;
}

std::optional<PdfFonts::Glyph> PdfFonts::lookUp(StyleFont& sf, char32_t c) {
    // C0 controls, DEL and C1 controls get no glyph; textLine() relies on this to handle a tab
    // itself.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0))
        return std::nullopt;
    const QString text = QString::fromUcs4(&c, 1);
    auto found = [&](int face, quint32 id) -> std::optional<Glyph> {
        Face& f = *faces_[static_cast<size_t>(face)];
        if (id >= f.cidOf.size())
            return std::nullopt;
        if (f.cidOf[id] == 0) {
            // Once CIDs up to 0xFFFF are taken, a new glyph is reported missing, because its CID
            // would not fit in 16 bits.
            if (f.glyphOf.size() > 0xFFFF)
                return std::nullopt;
            f.cidOf[id] = static_cast<quint16>(f.glyphOf.size());
            f.glyphOf.push_back(id);
            // The character recorded is the one that first brought the glyph in; ToUnicode maps
            // the CID back to it.
            f.characterOf.push_back(c);
            // In thousandths of the em: an advance of 1229 units with 2048 units per em gives
            // 600.1.
            f.widthOf.push_back(f.program.advance(id) * 1000.0 / f.program.unitsPerEm());
        }
        return Glyph{static_cast<quint16>(face), f.cidOf[id]};
    };
    if (sf.face >= 0) {
        quint32 id = 0;
        int count = 1;
        // Glyph id 0 is the missing-glyph box, so it counts as not found and the fallback is tried
        // instead.
        if (faces_[static_cast<size_t>(sf.face)]->raw.glyphIndexesForChars(
                text.constData(), static_cast<int>(text.size()), &id, &count) &&
            count == 1 && id != 0)
            return found(sf.face, id);
    }
    // The font Qt falls back to for a character its own font lacks.
    QTextLayout layout(text, sf.font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    // Laying out the lone character makes Qt choose its fallback font; a run holding exactly one
    // non-zero glyph names that font and glyph.
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QList<quint32> ids = run.glyphIndexes();
        if (ids.size() != 1 || ids.front() == 0)
            continue;
        const int face = faceFor(run.rawFont());
        if (face >= 0)
            return found(face, ids.front());
    }
    return std::nullopt;
}

std::optional<PdfFonts::Glyph> PdfFonts::glyph(int styleFont, char32_t c) {
    StyleFont& sf = *styleFonts_[static_cast<size_t>(styleFont)];
    quint32 packed = kUnknown;
    if (c < kFastLimit)
        packed = sf.fast[c];
    else if (auto it = sf.slow.constFind(c); it != sf.slow.constEnd())
        packed = *it;
    if (packed == kUnknown) {
        const auto g = lookUp(sf, c);
        // Misses are cached as kMissing too, so each character is looked up once. Example: face 2,
        // CID 5 packs to 0x00020005.
        packed = g ? (quint32(g->face) << 16 | g->id) : kMissing;
        if (c < kFastLimit)
            sf.fast[c] = packed;
        else
            sf.slow.insert(c, packed);
    }
    if (packed == kMissing)
        return std::nullopt;
    return Glyph{static_cast<quint16>(packed >> 16), static_cast<quint16>(packed & 0xFFFF)};
}

int PdfFonts::primaryFace(int styleFont) const {
    return styleFonts_[static_cast<size_t>(styleFont)]->face;
}

int PdfFonts::objectId(int face) {
    Face& f = *faces_[static_cast<size_t>(face)];
    // Reserved on first reference only; a nonzero objectId is what writeAll() takes as "used".
    if (f.objectId == 0)
        f.objectId = file_.reserve();
    return f.objectId;
}

double PdfFonts::width(Glyph g) const {
    return faces_[g.face]->widthOf[g.id];
}

const TrueTypeFont& PdfFonts::program(int face) const {
    return faces_[static_cast<size_t>(face)]->program;
}

void PdfFonts::writeAll() {
    for (auto& f : faces_) {
        if (f->objectId != 0)
            writeFace(*f);
    }
}

void PdfFonts::writeFace(Face& f) {
    const TrueTypeFont& p = f.program;
    // A subset is named with six capitals and "+", made here from the glyphs it holds.
    size_t hash = 0;
    // The six letters are the hash's base-26 digits, lowest first, so the same glyph set always
    // gives the same prefix.
    for (quint32 g : f.glyphOf)
        hash = hash * 31 + g;
    std::string name;
    for (int i = 0; i < 6; ++i, hash /= 26)
        name += static_cast<char>('A' + hash % 26);
    name += '+';
    name += p.postScriptName().toStdString();

    const int fileId = file_.reserve(), descriptorId = file_.reserve(), cidId = file_.reserve(),
              unicodeId = file_.reserve();
    // The subset is made from glyphOf listed by CID, and /CIDToGIDMap/Identity below takes each
    // CID as the glyph index in this program. /Length1 is the program's uncompressed length.
    const QByteArray program = p.subset(f.glyphOf);
    std::string d = "/Length1 ";
    appendInt(d, program.size());
    file_.writeStream(fileId, d, std::string_view(program.constData(), static_cast<size_t>(program.size())));

    int flags = 4; // symbolic: Cyrillic lies outside the standard Latin set
    if (p.fixedPitch())
        flags |= 1;
    if (p.italicAngle() != 0)
        flags |= 64;
    d = "<</Type/FontDescriptor/FontName/" + name + "/Flags ";
    appendInt(d, flags);
    d += "/FontBBox[";
    for (double v : {p.bboxLeft(), p.bboxBottom(), p.bboxRight(), p.bboxTop()}) {
        appendNumber(d, v);
        d += ' ';
    }
    d += "]/ItalicAngle ";
    appendNumber(d, p.italicAngle());
    d += "/Ascent ";
    appendNumber(d, p.ascent());
    d += "/Descent ";
    appendNumber(d, p.descent());
    d += "/CapHeight ";
    appendNumber(d, p.capHeight());
    d += p.bold() ? "/StemV 120" : "/StemV 80";
    d += "/FontFile2 ";
    appendRef(d, fileId);
    d += ">>";
    file_.writeObject(descriptorId, d);

    d = "<</Type/Font/Subtype/CIDFontType2/BaseFont/" + name +
        "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>/FontDescriptor ";
    appendRef(d, descriptorId);
    d += "/CIDToGIDMap/Identity/DW ";
    // Glyph 0's advance is the default width; /W lists the widths of CIDs 1, 2, 3 and on, in
    // order, starting at CID 1.
    appendNumber(d, p.advance(0) * 1000.0 / p.unitsPerEm());
    d += "/W[1[";
    for (size_t cid = 1; cid < f.widthOf.size(); ++cid) {
        appendNumber(d, f.widthOf[cid]);
        d += ' ';
    }
    d += "]]>>";
    file_.writeObject(cidId, d);

    std::string cmap = "/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                       "/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def\n"
                       "/CMapName/Adobe-Identity-UCS def\n/CMapType 2 def\n"
                       "1 begincodespacerange\n<0000><FFFF>\nendcodespacerange\n";
    // Blocks of at most 100 entries: 250 CIDs (size 251 with CID 0) give blocks of 100, 100 and
    // 50.
    for (size_t from = 1; from < f.characterOf.size(); from += 100) {
        const size_t to = std::min(f.characterOf.size(), from + 100);
        appendInt(cmap, static_cast<long long>(to - from));
        cmap += " beginbfchar\n";
        for (size_t i = from; i < to; ++i) {
            const char32_t c = f.characterOf[i];
            cmap += '<';
            appendHex4(cmap, static_cast<unsigned>(i));
            cmap += "><";
            // A character beyond the BMP is written as its UTF-16 surrogate pair.
            if (QChar::requiresSurrogates(c)) {
                appendHex4(cmap, QChar::highSurrogate(c));
                appendHex4(cmap, QChar::lowSurrogate(c));
            } else {
                appendHex4(cmap, static_cast<unsigned>(c));
            }
            cmap += ">\n";
        }
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict/CMap defineresource pop\nend\nend\n";
    file_.writeStream(unicodeId, {}, cmap);

    d = "<</Type/Font/Subtype/Type0/BaseFont/" + name + "/Encoding/Identity-H/DescendantFonts[";
    appendRef(d, cidId);
    d += "]/ToUnicode ";
    appendRef(d, unicodeId);
    d += ">>";
    // The Type 0 font takes the number the pages already refer to; Identity-H makes each two-byte
    // code in the content a CID of the descendant font.
    file_.writeObject(f.objectId, d);
}

} // namespace report::pdf
