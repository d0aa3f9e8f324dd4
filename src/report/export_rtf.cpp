/*
 * Writes a report as RTF in two passes. The body is built first, page by page, and the font and
 * colour tables grow through the two index lambdas as it goes. The header with those tables is
 * then put in front of the body, because RTF needs its tables first. Only text primitives are
 * written, each as a paragraph in an absolutely placed frame; lines and rectangles are skipped.
 * The result goes out through a QSaveFile in one write.
 */
#include "export.h"

#include "textmeasure.h"

#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace report {

namespace {

// 1440 twips per inch over 25.4 mm per inch: 210 mm gives 302400 / 25.4 = 11905.5, rounded to
// 11906.
int twips(double mm) {
    return qRound(mm * 1440.0 / 25.4);
}

// RTF text: ASCII as is (with \ { } escaped), everything else as \uN? so that any reader gets Cyrillic.
QByteArray rtfText(const QString& s) {
    QByteArray out;
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u == u'\n') {
            // The newline case comes before the ASCII case, so a line break becomes \line and not
            // a raw newline.
            out += "\\line ";
        } else if (u < 0x80) {
            out += static_cast<char>(u);
        } else {
            out += "\\u" + QByteArray::number(static_cast<qint16>(u)) + '?';
        }
    }
    return out;
}

QByteArray border(const char* side, const Style& s) {
    // Borders are at least 1 twip wide, so a zero frame width still draws.
    return QByteArray("\\brdr") + side + "\\brdrs\\brdrw" +
           QByteArray::number(std::max(1, twips(s.frameWidth)));
}

} // namespace

// Word gets each page as positioned frames: every text keeps its place, size, font and frame, so the
// document looks like the preview; a page break separates the pages.
bool exportRtf(const PreparedReport& r, const QString& path, QString* error) {
    QStringList fonts;
    // Black is pre-seeded as colour 1; colortbl opens with an empty entry for "auto", hence the +1
    // in colorIndex.
    QList<QColor> colors{QColor(Qt::black)};
    auto fontIndex = [&fonts](const QString& family) {
        qsizetype i = fonts.indexOf(family);
        if (i < 0) {
            fonts.push_back(family);
            i = fonts.size() - 1;
        }
        return i;
    };
    auto colorIndex = [&colors](const QColor& c) {
        qsizetype i = colors.indexOf(c);
        if (i < 0) {
            colors.push_back(c);
            i = colors.size() - 1;
        }
        return i + 1; // index 0 is "auto"
    };
    // Registering every style first fixes the table order by style; the calls in the body then
    // only find existing entries.
    for (const Style& s : r.styles) {
        fontIndex(s.family);
        if (s.fill.isValid())
            colorIndex(s.fill);
        colorIndex(s.color);
    }

    QByteArray body;
    for (size_t pi = 0; pi < r.pages.size(); ++pi) {
        const Page& page = r.pages[pi];
        // \sect closes the previous section, so each page after the first begins a new section and
        // thus a new page; \sectd resets the section's properties.
        if (pi > 0)
            body += "\\sect\\sectd";
        else
            body += "\\sectd";
        body += "\\pgwsxn" + QByteArray::number(twips(page.width)) + "\\pghsxn" +
                QByteArray::number(twips(page.height));
        // A page wider than it is tall is marked landscape.
        if (page.width > page.height)
            body += "\\lndscpsxn";
        body += "\\marglsxn0\\margrsxn0\\margtsxn0\\margbsxn0\n";
        bool any = false;
        for (const Primitive& it : page.items) {
            if (it.kind != Primitive::Kind::Text)
                continue;
            any = true;
            const Style& s = r.styles[static_cast<size_t>(it.style)];
            // \phpg\pvpg place the frame relative to the page edges. The negative \absh value asks
            // for exactly that height, and both sizes are at least 1 twip.
            body += "\\pard\\plain\\phpg\\pvpg\\posx" + QByteArray::number(twips(it.x)) + "\\posy" +
                    QByteArray::number(twips(it.y)) + "\\absw" +
                    QByteArray::number(std::max(1, twips(it.w))) + "\\absh-" +
                    QByteArray::number(std::max(1, twips(it.h)));
            body += s.align == HAlign::Right ? "\\qr" : s.align == HAlign::Center ? "\\qc" : "\\ql";
            if (s.frame & FrameTop)
                body += border("t", s);
            if (s.frame & FrameLeft)
                body += border("l", s);
            if (s.frame & FrameBottom)
                body += border("b", s);
            if (s.frame & FrameRight)
                body += border("r", s);
            if (s.fill.isValid())
                body += "\\cbpat" + QByteArray::number(colorIndex(s.fill));
            if (s.rotation == 90)
                body += "\\frmtxbtlr";
            body += "\\f" + QByteArray::number(fontIndex(s.family)) + "\\fs" +
                    QByteArray::number(qRound(s.size * 2));
            if (s.bold)
                body += "\\b";
            if (s.italic)
                body += "\\i";
            if (s.underline)
                body += "\\ul";
            // The space ends the last control word so that it is not read as part of the text.
            body += "\\cf" + QByteArray::number(colorIndex(s.color)) + ' ';
            body += rtfText(it.text);
            body += "\\par\n";
        }
        // A page with no texts still gets an empty paragraph, so its section is not empty.
        if (!any)
            body += "\\pard\\par\n";
    }

    QByteArray doc = "{\\rtf1\\ansi\\ansicpg1251\\deff0\\uc1\n{\\fonttbl";
    for (qsizetype i = 0; i < fonts.size(); ++i)
        doc += "{\\f" + QByteArray::number(i) + "\\fswiss\\fcharset204 " + rtfText(fonts[i]) + ";}";
    doc += "}\n{\\colortbl;";
    // One entry per colour after the empty auto entry, matching the indices colorIndex handed out.
    for (const QColor& c : colors)
        doc += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
               QByteArray::number(c.blue()) + ';';
    doc += "}\n{\\info{\\title " + rtfText(r.name) + "}{\\author " + rtfText(exportCreator()) + "}}\n";
    doc += body;
    doc += "}\n";

    QSaveFile file(path);
    // The conditions short-circuit: a failed or partial write is never committed, and the old file
    // stays.
    if (!file.open(QIODevice::WriteOnly) || file.write(doc) != doc.size() || !file.commit()) {
        if (error)
            *error = u"Не удалось записать файл %1: %2"_s.arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace report
