#pragma once

#include "template.h"

#include <QFont>
#include <QHash>

#include <memory>
#include <vector>

namespace report {

// Maps the Windows font names templates use onto fonts Debian has (Arial → Liberation Sans,
// Verdana → DejaVu Sans ...). Idempotent; every entry point of the engine calls it.
void ensureFontSubstitutions();

// The font of a style at `pointSize` points: kerning and hinting off, so that widths scale linearly
// and the layout's measurements hold on every device (preview, printer, PDF).
QFont makeFont(const Style& s, double pointSize);

// Widths and heights of one font in millimetres, measured once per character. Needs a QGuiApplication.
class FontMeasure {
public:
    FontMeasure(const QString& family, double size, bool bold, bool italic);
    double width(QStringView text) const;
    double lineHeight() const { return lineHeight_; }
    double ascent() const { return ascent_; }

    // The text broken into lines at blanks (a word longer than the width is cut) so that each line fits
    // `width` mm; explicit line breaks are kept.
    QStringList wrap(const QString& text, double width) const;

    static const FontMeasure& of(const Style& s);

private:
    double advance(char32_t c) const;

    QFont font_;
    double scale_; // reference pixels to mm
    double lineHeight_ = 0;
    double ascent_ = 0;
    mutable std::vector<float> fast_; // advances of U+0000..U+04FF, negative until measured
    mutable QHash<char32_t, double> slow_;
};

// Where the lines of a text stand in its box of `w` × `h` mm, in the text's own direction (the box of a
// turned text is turned with it): the painter and the PDF writer place text alike.
struct TextPlacement {
    double width = 0, height = 0; // the box along and across the text
    double top = 0;               // the top of the first line
    bool overflow = false;        // the block or a line is wider than the box: clip to it

    // Where a line of `lineWidth` mm starts along the text, and the baseline of line `i` across it.
    double start(double lineWidth) const;
    double baseline(size_t i) const;

    const Style* style = nullptr;
    const FontMeasure* measure = nullptr;
};
TextPlacement placeText(const Style& s, const FontMeasure& m, double w, double h,
                        const std::vector<double>& lineWidths);

} // namespace report
