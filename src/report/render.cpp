#include "render.h"

#include "textmeasure.h"

#include <QPaintDevice>
#include <QPainter>

namespace report {

namespace {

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
    const double dpi = p.device() ? p.device()->logicalDpiY() : 72.0;
    QFont font = makeFont(s, s.size * px * 25.4 / dpi);
    p.setFont(font);
    p.setPen(s.color);
    const QStringList lines = it.text.split(u'\n');
    const bool rotated = s.rotation == 90;
    // Box in the text's own direction, in millimetres.
    const double bw = rotated ? it.h : it.w;
    const double bh = rotated ? it.w : it.h;
    const double lineH = m.lineHeight();
    const double blockH = lineH * static_cast<double>(lines.size());
    double top = s.padding;
    if (s.valign == VAlign::Middle)
        top = (bh - blockH) / 2;
    else if (s.valign == VAlign::Bottom)
        top = bh - s.padding - blockH;
    p.save();
    if (rotated) {
        p.translate(box.bottomLeft());
        p.rotate(-90);
    } else {
        p.translate(box.topLeft());
    }
    bool overflow = blockH > bh - 2 * s.padding + 1e-6;
    std::vector<double> widths;
    widths.reserve(static_cast<size_t>(lines.size()));
    for (const QString& line : lines) {
        widths.push_back(m.width(line));
        overflow = overflow || widths.back() > bw - 2 * s.padding + 1e-6;
    }
    if (overflow)
        p.setClipRect(QRectF(0, 0, bw * px, bh * px), Qt::IntersectClip);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const double w = widths[static_cast<size_t>(i)];
        double x = s.padding;
        if (s.align == HAlign::Right)
            x = bw - s.padding - w;
        else if (s.align == HAlign::Center)
            x = (bw - w) / 2;
        const double baseline = top + lineH * static_cast<double>(i) + m.ascent();
        p.drawText(QPointF(x * px, baseline * px), lines[i]);
    }
    p.restore();
}

} // namespace

void drawPage(QPainter& p, const PreparedReport& report, size_t pageIndex, double px, QPointF origin) {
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
