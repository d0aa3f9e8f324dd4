#pragma once

#include "template.h"
#include "truetype.h"

#include <QFont>
#include <QHash>
#include <QRawFont>

#include <memory>
#include <string>
#include <vector>

namespace report::pdf {

class PdfFile;

// The fonts of one PDF document. A style's characters map onto glyphs of the font Qt draws them with:
// the style's own font, or the font Qt falls back to for a character that font lacks. Each such font
// becomes one Type 0 font (CIDFontType2, Identity-H: the codes in the content are glyph ids) with the
// subset of the glyphs the document used, their widths and a ToUnicode map so that the text can be
// selected and extracted.
class PdfFonts {
public:
    struct Glyph {
        quint16 face = 0; // index of the PDF font
        quint16 id = 0;   // glyph id in it
    };

    explicit PdfFonts(PdfFile& file);
    ~PdfFonts();
    PdfFonts(const PdfFonts&) = delete;
    PdfFonts& operator=(const PdfFonts&) = delete;

    // The font set a style's text is drawn with (family, bold and italic decide it).
    int styleFont(const Style& s);
    // The glyph of a character in a style font; nullopt for a character no font draws (a control
    // character) or that none of the fonts has.
    std::optional<Glyph> glyph(int styleFont, char32_t c);

    // The style font's own font; -1 when it could not be read.
    int primaryFace(int styleFont) const;
    // Object number of a PDF font (given when a page first refers to it).
    int objectId(int face);
    int faceCount() const { return static_cast<int>(faces_.size()); }
    // Advance of a glyph in thousandths of the em, as the /W array gives it.
    double width(Glyph g) const;
    const TrueTypeFont& program(int face) const;

    // Writes every font that was used; call once, after the last page.
    void writeAll();

private:
    struct Face;
    struct StyleFont;
    int faceFor(const QRawFont& raw);
    std::optional<Glyph> lookUp(StyleFont& sf, char32_t c);
    void writeFace(Face& f);

    PdfFile& file_;
    std::vector<std::unique_ptr<Face>> faces_;
    std::vector<std::unique_ptr<StyleFont>> styleFonts_;
    QHash<QByteArray, int> faceByKey_;
    QHash<QString, int> styleFontByKey_;
};

} // namespace report::pdf
