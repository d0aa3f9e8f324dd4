// The windowed program.
#include "core/ui/application.h"
#include "core/ui/dialogs.h"
#include "app/mainwindow.h"
#include "fb/connection.h"

int main(int argc, char** argv)
{
    VanorApplication app(argc, argv);
    VanorApplication::setUpLookAndLocale();
    installWidgetPresenter();
    int rc = 0;
    {
        TMain_fm w;
        w.show();
        rc = app.exec();
    }
    fb::shutdown();
    return rc;
}
