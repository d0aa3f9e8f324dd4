#pragma once

#include <QObject>

class QWidget;

namespace core {

// Moves the keyboard focus to the next (or previous) control of the window's tab order that can take it,
// wrapping around at the ends. Returns whether the focus moved.
bool moveFocus(QWidget* from, bool next);

// Arrow and Enter navigation of the editors: Up goes to the previous control, Down and Enter to the next;
// the key is consumed, so Enter never reaches the editor. Editors with a drop-down navigate only while it
// is closed.
class TNKKeyNavigator : public QObject {
    Q_OBJECT
public:
    explicit TNKKeyNavigator(QWidget* editor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace core
