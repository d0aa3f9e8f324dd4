#include "application.h"

#include "core/nkdm.h"
#include "core/presenter.h"

#include <QFont>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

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
    // One font for every window: the sizes of the forms are scaled by its metrics (uimetrics.h).
    QApplication::setFont(QFont(u"Verdana"_s, 8));
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    loadQtTranslations();
}

bool VanorApplication::loadQtTranslations()
{
    // Qt's own texts (the context menu of a text field, the buttons of its standard dialogs) in Russian,
    // from the translations of the system's Qt.
    static QPointer<QTranslator> qt;
    if (qt)
        return true;
    auto* t = new QTranslator(qApp);
    if (!t->load(QLocale(QLocale::Russian, QLocale::Russia), u"qtbase"_s, u"_"_s,
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    qt = t;
    return true;
}
