#pragma once
#include <QApplication>

// The program's application object: an exception that no window caught ends here, is logged and shown,
// and the program goes on.
class VanorApplication : public QApplication {
public:
    VanorApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
    // Font stand-ins, the program's font, the Russian locale the forms expect and Qt's own texts in Russian.
    static void setUpLookAndLocale();
    // Installs the system's Russian translation of Qt; false when it is not installed.
    static bool loadQtTranslations();
};
