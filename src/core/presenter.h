#pragma once
#include <QString>
#include <QStringList>

#include <functional>

namespace core {

// What the rules below the windows need from the user interface. The windowed program installs its
// dialogs and cursor here; vanorctl prints; tests record.
struct Presenter {
    std::function<void(const QString&)> showError; // the error dialog, modal
    std::function<void(bool)> busy;                // hourglass cursor on and off
    // A question of up to three lines answered "Да" (true) or "Нет"; "Да" is the default answer.
    std::function<bool(const QStringList&)> ask;
};

Presenter& presenter();

// Shows the cursor as busy for the lifetime of the object.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    void restore();

private:
    bool m_on = true;
};

} // namespace core
