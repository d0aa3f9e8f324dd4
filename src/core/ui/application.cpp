#include "application.h"

#include "core/nkdm.h"
#include "core/presenter.h"

#include <QFont>

using namespace Qt::Literals::StringLiterals;

VanorApplication::VanorApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool VanorApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        if (TNKDm* dm = TNKDm::instance())
            dm->aeMainException(e);
        else if (core::presenter().showError)
            core::presenter().showError(QString::fromUtf8(e.what()));
    }
    return false;
}

void VanorApplication::setUpLookAndLocale()
{
    // The forms name Windows fonts; these stand in for them here.
    QFont::insertSubstitution(u"Verdana"_s, u"DejaVu Sans"_s);
    QFont::insertSubstitution(u"Arial"_s, u"Liberation Sans"_s);
    QFont::insertSubstitution(u"Lucida Console"_s, u"DejaVu Sans Mono"_s);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}
