#pragma once
#include <QFont>
#include <QRect>
#include <QSize>

class QWidget;

// The sizes of the windows, their columns and editors were chosen in pixels of a screen font of Verdana 8 pt
// at 96 dots an inch. Here, in one place, they are scaled by the metrics of the program's font, so that
// what fitted there fits at any font size and screen resolution.
namespace core {

// The font of every window (the application's font) and the fixed-pitch font of the editors, one point
// larger, as Lucida Console 9 stood beside Verdana 8.
QFont ProgramFont();
QFont FixedFont();

// Scale factors of the program's font against the design font: widths by the digits, heights by the line.
double ScaleX();
double ScaleY();

// A design width or x (height or y) in pixels of the program's font, rounded up.
int Px(int designPixels);
int Py(int designPixels);
QSize PxSize(int width, int height);
QRect PxRect(int x, int y, int width, int height);

// Sets a widget's geometry given in design pixels.
void SetDesignGeometry(QWidget* w, int x, int y, int width, int height);

// The width a window needs for its caption to stay whole in the title bar: the text in a bold face of the
// program's font with room for the window's icon and buttons.
int TitleWidth(const QString& title);

} // namespace core
