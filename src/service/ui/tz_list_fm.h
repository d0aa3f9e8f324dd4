#pragma once
#include "core/ui/tfm.h"

#include <QStringList>

class QLabel;
class QMenu;
class QTableWidget;
class QToolBar;
class QToolButton;

// Base of the service windows that list names in a one-column grid (backup copies, archive copies, the kinds
// of deletion): a tool bar, the grid with row selection and its pop-up menu, key hints below. A descendant
// binds the actions it has; the keys work wherever the focus is in the window.
class Tz_List_fm : public Tfm {
    Q_OBJECT
public:
    explicit Tz_List_fm(QWidget* parent = nullptr);

    QWidget *p1, *p2;
    QToolBar* tb1;
    QTableWidget* g;
    QMenu* pmGrid;
    QLabel* lPlace; // a line under the grid saying where the listed things are

    // Shows the names, one a row, with the row `current` current (the last one when it is out of range).
    void SetRows(const QStringList& names, int current = -1);
    QStringList rows() const;
    // The name of the current row; empty when the list is empty.
    QString CurrentName() const;

protected:
    // An action with its key, caption, handler, tool button (named; none when empty) and key hint.
    QAction* AddListAction(const QKeySequence& key, const QString& caption, const QString& buttonName,
                           int icon, const QString& hintName, const QString& hintText,
                           std::function<void()> handler);
    // A double click runs this action.
    void SetActivateAction(QAction* action) { m_activate = action; }
    // Runs an action of the window with every other action off meanwhile, the grid focused afterwards.
    void Run(const std::function<void()>& action);
    // The width the window needs for its caption, tool bar, hints and place line to stay whole.
    int NeededWidth() const;

    void showEvent(QShowEvent* e) override;

private:
    QList<QAction*> m_actions;
    QAction* m_activate = nullptr;
    bool m_running = false;
};
