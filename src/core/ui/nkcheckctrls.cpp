/*
 * Paints the caption's switch; TNKCheck keeps the state and mouse flags, and this only draws them.
 */
#include "core/ui/nkcheckctrls.h"

#include <QPainter>

namespace core {

TNKCheckCtrls::TNKCheckCtrls(QWidget* parent) : TNKCheck(parent) {}

void TNKCheckCtrls::paintEvent(QPaintEvent*) {
    // A disabled switch draws nothing.
    if (!isEnabled())
        return;
    QColor colour = Checked() ? QColor(Qt::gray) : QColor(0xAAAAAA); // 11184810
    if (m_pressed)
        colour = Qt::black;
    else if (m_hover)
        colour = Qt::blue;
    QPainter p(this);
    p.setPen(colour);
    const int cx = width() / 2;
    const int cy = height() / 2;
    // Strokes of 5, 3 and 1 pixels, centred.
    const int heights[3] = {5, 3, 1};
    for (int i = 0; i < 3; ++i) {
        // Strokes sit at cx − 2, cx and cx + 2; at 12×12, cx = cy = 6, so the 5-pixel stroke runs
        // at x = 4 from y = 4 to 8.
        const int x = cx - 2 + i * 2;
        const int top = cy - heights[i] / 2;
        p.drawLine(x, top, x, top + heights[i] - 1);
    }
}

} // namespace core
