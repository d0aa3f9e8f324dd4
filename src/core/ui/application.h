#pragma once
#include <QApplication>

// The program's application object: an exception that no window caught ends here, is logged and shown,
// and the program goes on.
class VanorApplication : public QApplication {
public:
    VanorApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
    // Font stand-ins and the Russian locale the forms expect.
    static void setUpLookAndLocale();
};
