/*
 * Turns a laid-out report into a text listing and merges one report's pages into another. dump
 * writes a header, then one line per style indexed from 0, then each page numbered from 1 with its
 * size and one line per primitive. Each primitive line gives its geometry in millimetres to two
 * decimals and its style index, and a text primitive adds its escaped, quoted text. append
 * concatenates the style tables and shifts the style index of every copied primitive, so each
 * index keeps pointing at the style it was built with.
 */
#include "prepared.h"

using namespace Qt::Literals::StringLiterals;

namespace report {

namespace {

// Values under 0.005 in magnitude are forced to 0, so a stray -0.001 prints as "0.00" and not
// "-0.00", keeping listings comparable.
QString mm(double v) {
    if (std::abs(v) < 0.005)
        v = 0;
    return QString::number(v, 'f', 2);
}

// A newline becomes the two characters \n and a quote or backslash gets a backslash before it, so
// multi-line text stays on one listing line; a"b prints as "a\"b".
QString quoted(const QString& s) {
    QString out = u"\""_s;
    for (QChar c : s) {
        if (c == u'\n')
            out += u"\\n"_s;
        else if (c == u'"' || c == u'\\')
            out += u'\\' + c;
        else
            out += c;
    }
    return out + u'"';
}

// Font, alignment and wrap are always listed; pen width, padding, fill, colour and rotation only
// where they differ from 0.2, 0.5, no fill, black and 0.
QString describe(const Style& s) {
    QString d = u"font=%1 %2"_s.arg(quoted(s.family), QString::number(s.size));
    if (s.bold)
        d += u" bold"_s;
    if (s.italic)
        d += u" italic"_s;
    if (s.underline)
        d += u" underline"_s;
    d += u" align="_s + (s.align == HAlign::Left     ? u"left"_s
                         : s.align == HAlign::Center ? u"center"_s
                                                     : u"right"_s);
    d += u","_s + (s.valign == VAlign::Top      ? u"top"_s
                   : s.valign == VAlign::Middle ? u"middle"_s
                                                : u"bottom"_s);
    d += s.wrap ? u" wrap"_s : u" nowrap"_s;
    // The frame sides print as letters followed by the pen width: left and bottom at 0.3 mm give "
    // frame=lb/0.30". Without a frame, the width appears as pen= only when it is not 0.2.
    if (s.frame) {
        d += u" frame="_s;
        if (s.frame & FrameLeft)
            d += u'l';
        if (s.frame & FrameTop)
            d += u't';
        if (s.frame & FrameRight)
            d += u'r';
        if (s.frame & FrameBottom)
            d += u'b';
        d += u'/' + mm(s.frameWidth);
    } else if (s.frameWidth != 0.2)
        d += u" pen="_s + mm(s.frameWidth);
    if (s.padding != 0.5)
        d += u" pad="_s + mm(s.padding);
    if (s.fill.isValid())
        d += u" fill="_s + s.fill.name();
    if (s.color != QColor(Qt::black))
        d += u" color="_s + s.color.name();
    // Any nonzero rotation is listed as 90.
    if (s.rotation)
        d += u" rotation=90"_s;
    return d;
}

} // namespace

QString PreparedReport::dump() const {
    QString out;
    out += u"report %1 pages=%2\n"_s.arg(quoted(name)).arg(pages.size());
    for (size_t i = 0; i < styles.size(); ++i)
        out += u"style %1 %2\n"_s.arg(i).arg(describe(styles[i]));
    for (size_t p = 0; p < pages.size(); ++p) {
        const Page& page = pages[p];
        // Pages are numbered from 1 here, while style lines and the s-numbers of primitives count
        // from 0.
        out += u"page %1 %2x%3\n"_s.arg(p + 1).arg(mm(page.width), mm(page.height));
        for (const Primitive& it : page.items) {
            // Shared prefix of every primitive line: x, y, w, h, then s and the style index.
            const QString geo =
                u"%1 %2 %3 %4 s%5"_s.arg(mm(it.x), mm(it.y), mm(it.w), mm(it.h)).arg(it.style);
            switch (it.kind) {
            case Primitive::Kind::Text:
                out += u"  text "_s + geo + u' ' + quoted(it.text) + u'\n';
                break;
            case Primitive::Kind::Line:
                out += u"  line "_s + geo + u'\n';
                break;
            case Primitive::Kind::Rect:
                out += u"  rect "_s + geo + u'\n';
                break;
            }
        }
    }
    return out;
}

void PreparedReport::append(const PreparedReport& more) {
    // Styles of `more` land after the existing ones. With 3 styles here, a primitive of `more`
    // that used its style 1 now uses style 4.
    const int offset = static_cast<int>(styles.size());
    styles.insert(styles.end(), more.styles.begin(), more.styles.end());
    // Each page is copied by value, so `more` is left untouched while the copy's indices are
    // shifted and then moved in.
    for (Page page : more.pages) {
        for (Primitive& item : page.items)
            item.style += offset;
        pages.push_back(std::move(page));
    }
}

} // namespace report
