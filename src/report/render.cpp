/*
 * Paints prepared pages with a QPainter. drawPage walks the primitives in list order, so later
 * ones paint over earlier ones, and maps each box from millimetres by pxPerMm plus the origin. A
 * line takes its style colour; a rectangle is filled, then framed; a text is filled, drawn, then
 * framed, so the frame lies over its glyphs. Each primitive's style index must lie within
 * report.styles, since it is used unchecked.
 */
#include "render.h"

#include "textmeasure.h"

#include <QPaintDevice>
#include <QPainter>

namespace report {

namespace {

// Each side is drawn on its own. The pen never drops below 0.5 device pixels: 0.2 mm at 2 px per
// mm gives 0.4, raised to 0.5.
void drawFrame(QPainter& p, const QRectF& r, const Style& s, double px) {
    if (!s.frame)
        return;
    QPen pen(Qt::black);
    pen.setWidthF(std::max(0.5, s.frameWidth * px));
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    if (s.frame & FrameLeft)
        p.drawLine(r.topLeft(), r.bottomLeft());
    if (s.frame & FrameTop)
        p.drawLine(r.topLeft(), r.topRight());
    if (s.frame & FrameRight)
        p.drawLine(r.topRight(), r.bottomRight());
    if (s.frame & FrameBottom)
        p.drawLine(r.bottomLeft(), r.bottomRight());
}

void drawText(QPainter& p, const Primitive& it, const Style& s, const QRectF& box, double px) {
    if (it.text.isEmpty())
        return;
    const FontMeasure& m = FontMeasure::of(s);
    // A painter with no device is taken as 72 dpi.
    const double dpi = p.device() ? p.device()->logicalDpiY() : 72.0;
    // The point size is scaled by the ratio of the requested px per mm to the device's own: at 96
    // dpi a device has about 3.78 px per mm, so drawing at 3.78 px per mm keeps the size
    // unchanged.
    QFont font = makeFont(s, s.size * px * 25.4 / dpi);
    p.setFont(font);
    p.setPen(s.color);
    const QStringList lines = it.text.split(u'\n');
    std::vector<double> widths;
    widths.reserve(static_cast<size_t>(lines.size()));
    // Widths come from the style's FontMeasure, not from the painter's font, and placeText
    // compares them with the primitive's own w and h before anything is scaled by px.
    for (const QString& line : lines)
        widths.push_back(m.width(line));
    const bool rotated = s.rotation == 90;
    const TextPlacement place = placeText(s, m, it.w, it.h, widths);
    p.save();
    // For rotation 90 the origin moves to the box's bottom-left and turns -90 degrees, so lines
    // run upward from the bottom.
    if (rotated) {
        p.translate(box.bottomLeft());
        p.rotate(-90);
    } else {
        p.translate(box.topLeft());
    }
    // Clipping applies only when placeText reports an overflow, in the moved coordinates; save and
    // restore keep both clip and transform to this text.
    if (place.overflow)
        p.setClipRect(QRectF(0, 0, place.width * px, place.height * px), Qt::IntersectClip);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto n = static_cast<size_t>(i);
        p.drawText(QPointF(place.start(widths[n]) * px, place.baseline(n) * px), lines[i]);
    }
    p.restore();
}

} // namespace

void drawPage(QPainter& p, const PreparedReport& report, size_t pageIndex, double px, QPointF origin) {
    // An index past the last page draws nothing.
    if (pageIndex >= report.pages.size())
        return;
    const Page& page = report.pages[pageIndex];
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (const Primitive& it : page.items) {
        const Style& s = report.styles[static_cast<size_t>(it.style)];
        const QRectF box(origin.x() + it.x * px, origin.y() + it.y * px, it.w * px, it.h * px);
        switch (it.kind) {
        case Primitive::Kind::Line: {
            QPen pen(s.color);
            pen.setWidthF(std::max(0.5, s.frameWidth * px));
            p.setPen(pen);
            // The line runs from (x, y) to (x + w, y + h); a negative w or h flips the diagonal.
            p.drawLine(box.topLeft(), box.bottomRight());
            break;
        }
        case Primitive::Kind::Rect:
            if (s.fill.isValid())
                p.fillRect(box, s.fill);
            drawFrame(p, box, s, px);
            break;
        case Primitive::Kind::Text:
            if (s.fill.isValid())
                p.fillRect(box, s.fill);
            drawText(p, it, s, box, px);
            drawFrame(p, box, s, px);
            break;
        }
    }
    p.restore();
}

} // namespace report
