#pragma once
#include <QObject>
#include <QPointer>

class QAction;
class QMenuBar;

// Menu letters whatever the keyboard layout: the underlined letters of the menus are Russian, and a user
// whose layout is Latin at the moment presses the same keys. A key whose letter no item has is taken as the
// letter of the other layout on that key (Й–Q, Ц–W … Я–Z), in the menu bar (Alt+letter, or a letter while
// the bar has the keyboard) and in its open menus.
namespace core {

// The letter on the same key of the other layout (Russian ЙЦУКЕН and US QWERTY), or a null QChar.
QChar LayoutTwin(QChar c);

class MenuLayoutKeys : public QObject {
    Q_OBJECT
public:
    // Watches the keys of the bar's window and of the menus it opens; lives as long as the bar.
    explicit MenuLayoutKeys(QMenuBar* bar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QMenuBar> m_bar;
};

} // namespace core
