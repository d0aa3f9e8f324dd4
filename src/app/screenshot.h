#pragma once
#include <QImage>
#include <QSize>
#include <QStringList>

#include <memory>

class TMain_fm;
class QTextStream;
class QWidget;

namespace app {

// The windows a picture can be made of, each with a few words on what it is.
QList<std::pair<QString, QString>> ScreenshotWindows();

// A window built for a picture or a test, with what it needs kept alive beside it.
struct BuiltWindow {
    virtual ~BuiltWindow() = default;
    QWidget* window = nullptr;
};

// Builds the named window (not shown yet) with the data of the main window's database: a list as the menu
// opens it, a card on the first row of its table (on a new row when the table is empty).
std::unique_ptr<BuiltWindow> BuildWindow(TMain_fm& main, const QString& name);

// Builds the named window with the data of the main window's database, at its own size or at `size` when
// that is valid, and draws it with a plain title strip (window frames belong to the desktop). An unknown
// name gives a null image.
QImage RenderScreenshot(TMain_fm& main, const QString& name, const QSize& size = QSize());

// `vanor --screenshot NAME OUT.png [--db PATH] [--size WxH]` and `vanor --list`; returns the exit code.
// Runs on the offscreen platform; without --db the picture shows a new database made in a temporary folder.
int ScreenshotCommand(const QStringList& args, QTextStream& out, QTextStream& err);

// Sets the offscreen platform with a large screen for the pictures; call before the application exists.
void UseOffscreenPlatform();

// Whether the command line asks for a picture or the list of windows.
bool IsScreenshotCommand(const QStringList& args);

} // namespace app
