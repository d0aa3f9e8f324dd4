#pragma once
#include <QImage>
#include <QSize>
#include <QStringList>

class TMain_fm;
class QTextStream;

namespace app {

// The windows a picture can be made of, each with a few words on what it is.
QList<std::pair<QString, QString>> ScreenshotWindows();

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
