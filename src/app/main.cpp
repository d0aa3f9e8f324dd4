// The windowed program; `vanor --screenshot` and `vanor --list` make pictures of its windows instead.
#include "app/mainwindow.h"
#include "app/screenshot.h"
#include "core/ui/application.h"
#include "core/ui/dialogs.h"
#include "fb/connection.h"

#include <QTextStream>

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    const bool screenshot = app::IsScreenshotCommand(args);
    // Pictures are drawn off screen, whatever display there is.
    if (screenshot)
        app::UseOffscreenPlatform();
    VanorApplication app(argc, argv);
    VanorApplication::setUpLookAndLocale();
    int rc = 0;
    if (screenshot) {
        QTextStream out(stdout), err(stderr);
        rc = app::ScreenshotCommand(args, out, err);
    } else {
        installWidgetPresenter();
        TMain_fm w;
        w.show();
        rc = app.exec();
    }
    fb::shutdown();
    return rc;
}
