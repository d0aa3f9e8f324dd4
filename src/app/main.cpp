// The windowed program.
#include "core/nkdm.h"
#include "core/ui/dialogs.h"
#include "core/ui/mainwindow.h"
#include "fb/connection.h"

#include <QApplication>
#include <QFont>

using namespace Qt::Literals::StringLiterals;

namespace {
// Exceptions that no window caught end here: logged and shown, and the program goes on.
class VanorApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            if (TNKDm* dm = TNKDm::instance())
                dm->aeMainException(e);
        }
        return false;
    }
};
} // namespace

int main(int argc, char** argv)
{
    VanorApplication app(argc, argv);
    // The forms name Windows fonts; these stand in for them here.
    QFont::insertSubstitution(u"Verdana"_s, u"DejaVu Sans"_s);
    QFont::insertSubstitution(u"Arial"_s, u"Liberation Sans"_s);
    QFont::insertSubstitution(u"Lucida Console"_s, u"DejaVu Sans Mono"_s);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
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
