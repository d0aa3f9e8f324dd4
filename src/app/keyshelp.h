#pragma once
#include <QList>
#include <QString>

#include <memory>

class QDialog;
class QWidget;

namespace app {

// One key of the program as the key labels of its windows show it ("^" is Ctrl, "~" is Alt), and what it
// does.
struct KeyHelp {
    QString key;
    QString what;
};
// The keys by where they work: the section's title, then its keys.
struct KeySection {
    QString where;
    QList<KeyHelp> keys;
};
const QList<KeySection>& ProgramKeys();

// The window "Клавиши" of the menu "Справка", not yet shown.
std::unique_ptr<QDialog> KeysBox(QWidget* parent);

} // namespace app
