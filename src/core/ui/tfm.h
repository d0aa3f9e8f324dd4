#pragma once
#include "datalinks.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QLabel;
class QPlainTextEdit;

namespace core {
class TNKEditEh;
class TNKNumberEditEh;
class TNKDateTimeEditEh;
class TNKComboBoxEh;
class TNKCheckBoxEh;
class TNKMemo;
} // namespace core

// Base of the program's windows. Its binders tie editors to the fields of a data source in tab order:
// editable editors are white and take the focus, the others are read-only in the button-face colour.
class Tfm : public QDialog {
    Q_OBJECT
public:
    explicit Tfm(QWidget* parent = nullptr);

    using Handler = std::function<void()>;

    void BindTextEdit(core::TNKEditEh* e, const QString& field, Handler clear, Handler lookup,
                      const QString& editMask, bool editable, DataLinks* source);
    void BindDateEdit(core::TNKDateTimeEditEh* e, const QString& field, Handler clear, bool editable,
                      DataLinks* source);
    void BindNumberEdit(core::TNKNumberEditEh* e, const QString& field, Handler button, int decimals,
                        int maxLength, bool editable, DataLinks* source);
    void BindMemo(core::TNKMemo* m, const QString& field, bool editable, DataLinks* source);
    void BindCheckBox(core::TNKCheckBoxEh* b, const QString& field, const QVariant& cleared,
                      const QVariant& ticked, bool allowGrey, bool enabled, DataLinks* source);
    void BindComboBox(core::TNKComboBoxEh* b, const QString& field, bool editable, DataLinks* source);
    void BindLabel(QLabel* l, const QString& field, DataLinks* source);
    static void SetEditable(QWidget* e);
    // A button inside a text editor with its key (Insert opens a lookup, Delete clears): the key's name is
    // the button's hint.
    static void AddEditButton(QLineEdit* e, const QString& face, const QKeySequence& key, const QString& hint,
                              Handler handler);
    static void SetReadOnly(QWidget* e);
    // Insert opens the combo box's list.
    static void OpenListOnInsert(QComboBox* b);

    int tabCounter() const { return m_tab; }

protected:
    // Deletes the windows this one owns (cards, menus, a window opened over it) while what they show is still
    // there: a window that owns data modules calls it first in its destructor, before the modules go.
    void DeleteChildWindows();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A window is never narrower than its caption in the title bar.
    void changeEvent(QEvent* event) override;
    // Gives the editor the next place in the tab order and its look for the editable flag.
    void placeEditor(QWidget* e, bool editable);

private:
    int m_tab = 0;
    QWidget* m_lastInTabOrder = nullptr;
};
