/*
 * Reads a TrueType font's tables through QRawFont and writes a smaller font program for PDF
 * embedding. Big-endian readers return zero for bytes past the end, so short or odd tables read as
 * zeros instead of going out of range. load copies the tables and takes metrics from head, hhea,
 * maxp, OS/2 and post. subset renumbers glyphs, rebuilds glyf, loca and hmtx without hinting
 * instructions, patches head, hhea, maxp and post, and writes a sorted table directory with
 * checksums and the head adjustment.
 */
#include "truetype.h"

#include <QRawFont>

#include <algorithm>
#include <array>

namespace report::pdf {

namespace {

quint32 u8(const QByteArray& d, qsizetype at) {
    return at >= 0 && at < d.size() ? static_cast<quint8>(d[at]) : 0u;
}
quint32 u16(const QByteArray& d, qsizetype at) {
    return (u8(d, at) << 8) | u8(d, at + 1);
}
int s16(const QByteArray& d, qsizetype at) {
    return static_cast<qint16>(static_cast<quint16>(u16(d, at)));
}
quint32 u32(const QByteArray& d, qsizetype at) {
    return (u16(d, at) << 16) | u16(d, at + 2);
}

// Unlike the readers, the writers do not check bounds: the buffer must already hold the bytes
// written.
void put16(QByteArray& d, qsizetype at, quint32 v) {
    d[at] = static_cast<char>((v >> 8) & 0xFF);
    d[at + 1] = static_cast<char>(v & 0xFF);
}
void put32(QByteArray& d, qsizetype at, quint32 v) {
    put16(d, at, v >> 16);
    put16(d, at + 2, v & 0xFFFF);
}
void append32(QByteArray& d, quint32 v) {
    const qsizetype at = d.size();
    d.resize(at + 4);
    put32(d, at, v);
}
void pad4(QByteArray& d) {
    while (d.size() % 4)
        d.append('\0');
}

// Sums big-endian 32-bit words; a length not divisible by 4 reads its last bytes as zeros through
// u8.
quint32 checksum(const QByteArray& d, qsizetype from, qsizetype length) {
    quint32 sum = 0;
    for (qsizetype i = 0; i < length; i += 4)
        sum += u32(d, from + i);
    return sum;
}

// The PostScript name from the "name" table (name id 6), Macintosh or Windows record.
QByteArray postScriptNameOf(const QByteArray& name) {
    // The name table header holds the record count at offset 2 and the string storage offset at 4;
    // 12-byte records start at 6, with name id at +6, length at +8 and offset at +10.
    const quint32 count = u16(name, 2);
    const quint32 strings = u16(name, 4);
    for (quint32 i = 0; i < count; ++i) {
        const qsizetype rec = 6 + 12 * static_cast<qsizetype>(i);
        const quint32 platform = u16(name, rec);
        if (u16(name, rec + 6) != 6 || (platform != 1 && platform != 3))
            continue;
        const qsizetype len = u16(name, rec + 8);
        const qsizetype at = strings + u16(name, rec + 10);
        QByteArray out;
        // Windows strings are UTF-16 big-endian, so starting at 1 and stepping by 2 takes the low
        // byte of each unit; only letters, digits and "-" are kept, and a record that yields
        // nothing lets the next one be tried.
        const qsizetype step = platform == 3 ? 2 : 1;
        for (qsizetype k = platform == 3 ? 1 : 0; k < len; k += step) {
            const char c = static_cast<char>(u8(name, at + k));
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')
                out += c;
        }
        if (!out.isEmpty())
            return out;
    }
    return {};
}

} // namespace

std::optional<TrueTypeFont> TrueTypeFont::load(const QRawFont& font) {
    TrueTypeFont f;
    f.head_ = font.fontTable("head");
    f.hhea_ = font.fontTable("hhea");
    f.maxp_ = font.fontTable("maxp");
    f.loca_ = font.fontTable("loca");
    f.glyf_ = font.fontTable("glyf");
    f.hmtx_ = font.fontTable("hmtx");
    // The minimum sizes cover the furthest field read from head, hhea and maxp; OS/2, post and
    // name are optional.
    if (f.head_.size() < 54 || f.hhea_.size() < 36 || f.maxp_.size() < 6 || f.loca_.isEmpty() ||
        f.glyf_.isEmpty() || f.hmtx_.isEmpty())
        return std::nullopt;
    f.os2_ = font.fontTable("OS/2");
    f.post_ = font.fontTable("post");
    f.name_ = font.fontTable("name");

    // unitsPerEm is at head offset 18; the floor of 16 keeps the divisions in toPdf and the
    // underline getters away from zero.
    f.unitsPerEm_ = std::max(16u, u16(f.head_, 18));
    f.xMin_ = s16(f.head_, 36);
    f.yMin_ = s16(f.head_, 38);
    f.xMax_ = s16(f.head_, 40);
    f.yMax_ = s16(f.head_, 42);
    // indexToLocFormat at head offset 50: nonzero means 32-bit loca offsets.
    f.longLoca_ = s16(f.head_, 50) != 0;
    f.ascent_ = s16(f.hhea_, 4);
    f.descent_ = s16(f.hhea_, 6);
    f.hMetrics_ = static_cast<int>(u16(f.hhea_, 34));
    f.glyphCount_ = static_cast<int>(u16(f.maxp_, 4));
    f.capHeight_ = f.ascent_;
    // sCapHeight exists only from OS/2 version 2 on; otherwise the ascent stands in as the cap
    // height.
    if (f.os2_.size() >= 90 && u16(f.os2_, 0) >= 2 && s16(f.os2_, 88) > 0)
        f.capHeight_ = s16(f.os2_, 88);
    if (f.os2_.size() >= 6)
        f.weight_ = static_cast<int>(u16(f.os2_, 4));
    if (f.post_.size() >= 16) {
        // italicAngle is a 16.16 fixed value, so 0xFFF40000 gives −12.0 degrees.
        f.italicAngle_ = static_cast<qint32>(u32(f.post_, 4)) / 65536.0;
        f.underlinePosition_ = s16(f.post_, 8);
        f.underlineThickness_ = s16(f.post_, 10);
        f.fixedPitch_ = u32(f.post_, 12) != 0;
    }
    // With no usable underline data, a font of 2048 units gets position −204 and thickness 102.
    if (f.underlineThickness_ <= 0) {
        f.underlinePosition_ = -f.unitsPerEm_ / 10;
        f.underlineThickness_ = f.unitsPerEm_ / 20;
    }
    f.psName_ = postScriptNameOf(f.name_);
    if (f.psName_.isEmpty()) {
        for (QChar c : QString(font.familyName() + u'-' + font.styleName())) {
            if (c.isLetterOrNumber() && c.unicode() < 128)
                f.psName_ += static_cast<char>(c.unicode());
        }
    }
    return f;
}

int TrueTypeFont::advance(quint32 glyph) const {
    if (hMetrics_ <= 0)
        return 0;
    // Glyphs past the last full horizontal metric share its advance, so the index is capped at
    // hMetrics_ − 1.
    const quint32 g = std::min<quint32>(glyph, static_cast<quint32>(hMetrics_ - 1));
    return static_cast<int>(u16(hmtx_, 4 * static_cast<qsizetype>(g)));
}

quint32 TrueTypeFont::glyphOffset(quint32 glyph) const {
    if (longLoca_)
        return u32(loca_, 4 * static_cast<qsizetype>(glyph));
    // Short loca entries store half the real offset.
    return 2 * u16(loca_, 2 * static_cast<qsizetype>(glyph));
}

QByteArray TrueTypeFont::subset(const std::vector<quint32>& glyphs) const {
    const auto count = static_cast<quint32>(glyphCount_);
    // New glyph ids in order: the glyphs asked for, then the glyphs composite ones are made of.
    std::vector<quint32> order;
    std::vector<quint32> newId(count, 0xFFFFFFFFu);
    auto add = [&](quint32 g) {
        // newId marks glyphs already placed, so a glyph requested twice or used by several
        // composites gets one id.
        if (g < count && newId[g] == 0xFFFFFFFFu) {
            newId[g] = static_cast<quint32>(order.size());
            order.push_back(g);
        }
    };
    for (quint32 g : glyphs)
        add(g < count ? g : 0);
    if (order.empty())
        add(0);

    QByteArray glyf, loca, hmtx;
    loca.reserve(4 * (static_cast<qsizetype>(order.size()) + 1));
    for (size_t i = 0; i < order.size(); ++i) { // grows while composites add their parts
        const quint32 g = order[i];
        append32(loca, static_cast<quint32>(glyf.size()));
        // Past the full metrics, hmtx holds only left side bearings: with hMetrics_ = 3, glyph 5
        // reads at 12 + 2 × 2 = 16.
        const int lsbAt = g < static_cast<quint32>(hMetrics_)
                              ? 4 * static_cast<int>(g) + 2
                              : 4 * hMetrics_ + 2 * static_cast<int>(g - hMetrics_);
        const qsizetype at = hmtx.size();
        hmtx.resize(at + 4);
        put16(hmtx, at, static_cast<quint32>(advance(g)));
        put16(hmtx, at + 2, u16(hmtx_, lsbAt));
        const quint32 from = glyphOffset(g), to = glyphOffset(g + 1);
        // An empty or out-of-range glyph keeps only its loca entry, which equals the next one, so
        // its outline is empty.
        if (to <= from || to > static_cast<quint32>(glyf_.size()))
            continue;
        const QByteArray source = glyf_.mid(from, to - from);
        const int contours = s16(source, 0);
        if (contours >= 0) {
            // A simple glyph, without its hinting instructions.
            const qsizetype lengthAt = 10 + 2 * contours;
            if (lengthAt + 2 > source.size())
                continue;
            const qsizetype skip = u16(source, lengthAt);
            glyf.append(source.constData(), lengthAt);
            glyf.append("\0\0", 2);
            if (lengthAt + 2 + skip < source.size())
                glyf.append(source.constData() + lengthAt + 2 + skip, source.size() - lengthAt - 2 - skip);
        } else {
            // A composite glyph: its parts get new ids too, and its instructions are dropped.
            QByteArray composite = source;
            qsizetype p = 10;
            // Each component holds flags, glyph index and two arguments, words or bytes by flag
            // 0x0001, then an optional scale of 2, 4 or 8 bytes by flags 0x0008, 0x0040 or 0x0080;
            // flag 0x0020 says another component follows.
            while (p + 4 <= composite.size()) {
                const quint32 flags = u16(composite, p);
                const quint32 part = u16(composite, p + 2);
                // add runs before newId is read, so a new part has an id, and the outer loop,
                // which re-reads order.size(), later copies that part too.
                add(part);
                // Clearing 0x0100 tells readers the component has no instructions, matching the
                // trailing bytes cut off by left(p).
                put16(composite, p, flags & ~0x0100u);
                put16(composite, p + 2, part < count ? newId[part] : 0);
                p += 4 + ((flags & 0x0001) ? 4 : 2);
                if (flags & 0x0008)
                    p += 2;
                else if (flags & 0x0040)
                    p += 4;
                else if (flags & 0x0080)
                    p += 8;
                if (!(flags & 0x0020))
                    break;
            }
            glyf.append(composite.left(p));
        }
        pad4(glyf);
    }
    append32(loca, static_cast<quint32>(glyf.size()));

    const auto newCount = static_cast<quint32>(order.size());
    QByteArray hhea = hhea_, maxp = maxp_;
    // Every subset glyph gets a full metric, so numberOfHMetrics equals the new glyph count.
    put16(hhea, 34, newCount);
    put16(maxp, 4, newCount);
    QByteArray head = head_;
    put32(head, 8, 0);  // checkSumAdjustment, set below
    put16(head, 50, 1); // long offsets in "loca"
    // A version 3.0 post keeps only its 32-byte header, dropping the glyph names that would no
    // longer match the new ids.
    QByteArray post = post_.left(32);
    if (post.size() == 32)
        put32(post, 0, 0x00030000); // no glyph names

    struct Table {
        std::array<char, 4> tag;
        const QByteArray* data;
    };
    // Tags are listed in ascending byte order ('O' sorts before lowercase), as the directory
    // requires; missing optional tables are dropped next.
    std::vector<Table> tables = {
        {{'O', 'S', '/', '2'}, &os2_}, {{'g', 'l', 'y', 'f'}, &glyf},  {{'h', 'e', 'a', 'd'}, &head},
        {{'h', 'h', 'e', 'a'}, &hhea}, {{'h', 'm', 't', 'x'}, &hmtx},  {{'l', 'o', 'c', 'a'}, &loca},
        {{'m', 'a', 'x', 'p'}, &maxp}, {{'n', 'a', 'm', 'e'}, &name_}, {{'p', 'o', 's', 't'}, &post}};
    std::erase_if(tables, [](const Table& t) { return t.data->isEmpty(); });

    const auto n = static_cast<quint32>(tables.size());
    quint32 entrySelector = 0;
    // entrySelector is floor(log2 n): for 9 tables it is 3, searchRange 128 and rangeShift 9 × 16
    // − 128 = 16.
    while ((2u << entrySelector) <= n)
        ++entrySelector;
    const quint32 searchRange = 16u << entrySelector;
    QByteArray out(12 + 16 * static_cast<qsizetype>(n), '\0');
    put32(out, 0, 0x00010000);
    put16(out, 4, n);
    put16(out, 6, searchRange);
    put16(out, 8, entrySelector);
    put16(out, 10, n * 16 - searchRange);
    qsizetype headAt = 0;
    for (quint32 i = 0; i < n; ++i) {
        const Table& t = tables[i];
        const qsizetype at = out.size();
        if (t.data == &head)
            headAt = at;
        out.append(*t.data);
        pad4(out);
        const qsizetype rec = 12 + 16 * static_cast<qsizetype>(i);
        for (int k = 0; k < 4; ++k)
            out[rec + k] = t.tag[static_cast<size_t>(k)];
        // Each table is padded before its checksum is taken, so the padding zeros complete its
        // last word; head is summed with checkSumAdjustment still zero.
        put32(out, rec + 4, checksum(out, at, t.data->size()));
        put32(out, rec + 8, static_cast<quint32>(at));
        put32(out, rec + 12, static_cast<quint32>(t.data->size()));
    }
    // The whole-font sum is subtracted from the fixed value the TrueType format defines and
    // written into head's checkSumAdjustment.
    put32(out, headAt + 8, 0xB1B0AFBAu - checksum(out, 0, out.size()));
    return out;
}

} // namespace report::pdf
