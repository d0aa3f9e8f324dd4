#include "core/ui/uimetrics.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QWidget>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace core {
namespace {

// Verdana 8 pt on a 96-dpi screen: ten digits take 70 pixels and a line 13.
constexpr double designDigits = 70.0;
constexpr double designLine = 13.0;

struct Factors {
    QString key;
    double x = 1.0;
    double y = 1.0;
};

const Factors& factors() {
    static Factors f;
    const QFont font = ProgramFont();
    const QString key = font.key();
    if (key != f.key) {
        const QFontMetricsF fm(font);
        f.key = key;
        f.x = fm.horizontalAdvance(u"0123456789"_s) / designDigits;
        f.y = fm.height() / designLine;
    }
    return f;
}

int scaled(int v, double factor) {
    // Up, so that a width that held its text still does; a hair of rounding noise does not add a pixel.
    return static_cast<int>(std::ceil(v * factor - 1e-6));
}

} // namespace

QFont ProgramFont() {
    return QApplication::font();
}

QFont FixedFont() {
    QFont f(u"Lucida Console"_s);
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSizeF(ProgramFont().pointSizeF() * 9.0 / 8.0);
    return f;
}

double ScaleX() {
    return factors().x;
}

double ScaleY() {
    return factors().y;
}

int Px(int designPixels) {
    return scaled(designPixels, ScaleX());
}

int Py(int designPixels) {
    return scaled(designPixels, ScaleY());
}

QSize PxSize(int width, int height) {
    return QSize(Px(width), Py(height));
}

QRect PxRect(int x, int y, int width, int height) {
    // Edges are scaled, not lengths: widgets that touched still touch and never overlap.
    const int left = Px(x), top = Py(y);
    return QRect(left, top, Px(x + width) - left, Py(y + height) - top);
}

void SetDesignGeometry(QWidget* w, int x, int y, int width, int height) {
    w->setGeometry(PxRect(x, y, width, height));
}

int TitleWidth(const QString& title) {
    QFont bold = ProgramFont();
    bold.setBold(true);
    const QFontMetricsF fm(bold);
    // The icon and three buttons of a title bar take about six lines' height.
    return static_cast<int>(std::ceil(fm.horizontalAdvance(title) + 6 * fm.height()));
}

} // namespace core
