#pragma once
#include <QRect>

class QWidget;

// Where the program's windows may open: never over the main window's menu bar, never off the screen.
namespace core {

// The top of the owner's chain of windows (the main window while the program runs).
QWidget* MainWindowOf(QWidget* owner);

// The part of the main window under its menu bar and above its status strip, in screen coordinates; the
// screen's work area when the chain has no main window.
QRect WorkArea(QWidget* owner);

// Moves a window, frame included, down below the main window's menu bar and up into the screen, shrinking
// it when it is taller than the room there.
void KeepClearOfMenu(QWidget* window, QWidget* owner);

} // namespace core
