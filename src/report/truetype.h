#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

class QRawFont;

namespace report::pdf {

// A TrueType font program as the PDF export needs it: the metrics of its font descriptor, glyph
// advances for the /W array, and a subset that keeps only the glyphs a document used, numbered anew in
// the order the document asks for them.
class TrueTypeFont {
public:
    // Reads the tables of the font Qt resolved; nullopt for a font without TrueType outlines.
    static std::optional<TrueTypeFont> load(const QRawFont& font);

    int unitsPerEm() const { return unitsPerEm_; }
    int glyphCount() const { return glyphCount_; }
    int advance(quint32 glyph) const; // font units
    // In thousandths of the em, as a PDF font descriptor gives them.
    double bboxLeft() const { return toPdf(xMin_); }
    double bboxBottom() const { return toPdf(yMin_); }
    double bboxRight() const { return toPdf(xMax_); }
    double bboxTop() const { return toPdf(yMax_); }
    double ascent() const { return toPdf(ascent_); }
    double descent() const { return toPdf(descent_); }
    double capHeight() const { return toPdf(capHeight_); }
    double italicAngle() const { return italicAngle_; }
    bool fixedPitch() const { return fixedPitch_; }
    bool bold() const { return weight_ >= 600; }
    // Below the baseline, as a fraction of the em: where an underline goes and how thick it is.
    double underlineOffset() const { return -double(underlinePosition_) / unitsPerEm_; }
    double underlineThickness() const { return double(underlineThickness_) / unitsPerEm_; }
    // The PostScript name (letters, digits and "-" only).
    const QByteArray& postScriptName() const { return psName_; }

    // The font program with only the glyphs listed: glyph glyphs[i] of this font becomes glyph i of the
    // subset (glyphs[0] should be 0, the missing-glyph box). The glyphs composite ones are made of
    // follow the list. Hinting is left out, as viewers draw PDF text unhinted.
    QByteArray subset(const std::vector<quint32>& glyphs) const;

private:
    double toPdf(int units) const { return units * 1000.0 / unitsPerEm_; }
    quint32 glyphOffset(quint32 glyph) const;

    QByteArray head_, hhea_, maxp_, loca_, glyf_, hmtx_, os2_, post_, name_;
    int unitsPerEm_ = 1000;
    int glyphCount_ = 0;
    int hMetrics_ = 0;
    bool longLoca_ = false;
    int xMin_ = 0, yMin_ = 0, xMax_ = 0, yMax_ = 0;
    int ascent_ = 0, descent_ = 0, capHeight_ = 0;
    int underlinePosition_ = 0, underlineThickness_ = 0;
    int weight_ = 400;
    double italicAngle_ = 0;
    bool fixedPitch_ = false;
    QByteArray psName_;
};

} // namespace report::pdf
