/*
 * Draws each tool picture into a transparent square pixmap. The painter is scaled so that all
 * shapes are given on a 16-unit grid, whatever the program's line height.
 */
#include "core/ui/toolicons.h"

#include "core/ui/uimetrics.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace core {

QIcon MakeToolIcon(ToolIcon kind) {
    // The side is never below 16. With ScaleY 1.5, Py(16) gives 24 and the painter scales by 1.5.
    const int side = std::max(16, Py(16));
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = side / 16.0;
    p.scale(s, s);
    auto page = [&p] {
        p.setPen(QPen(QColor(0x55, 0x55, 0x55), 1));
        p.setBrush(Qt::white);
        // The half-unit offsets put the 1-wide outline on pixel centres, so at scale 1 it is
        // sharp.
        p.drawRect(QRectF(2.5, 1.5, 10, 13));
    };
    switch (kind) {
    case ToolIcon::Create:
        page();
        p.setPen(QPen(QColor(0x1e, 0x8c, 0x2d), 2.2));
        p.drawLine(QPointF(11, 6), QPointF(11, 14));
        p.drawLine(QPointF(7, 10), QPointF(15, 10));
        break;
    case ToolIcon::Open:
        page();
        p.setPen(QPen(QColor(0x2d, 0x5a, 0xa0), 1.2));
        for (qreal y : {5.0, 7.5, 10.0, 12.5})
            p.drawLine(QPointF(4.5, y), QPointF(10.5, y));
        break;
    case ToolIcon::Delete:
        p.setPen(QPen(QColor(0xc8, 0x28, 0x28), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
        break;
    case ToolIcon::Left:
    case ToolIcon::Right: {
        QPainterPath arrow;
        const bool left = kind == ToolIcon::Left;
        // One path serves both arrows, mirrored: the left one points at x 4 from a base at 11, the
        // right one at x 12 from a base at 5.
        arrow.moveTo(left ? 4 : 12, 8);
        arrow.lineTo(left ? 11 : 5, 2.5);
        arrow.lineTo(left ? 11 : 5, 13.5);
        arrow.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2d, 0x5a, 0xa0));
        p.drawPath(arrow);
        break;
    }
    }
    p.end();
    return QIcon(pm);
}

} // namespace core
