#pragma once
#include "core/ui/tfm.h"

class QLabel;
class QMenu;
class QStandardItemModel;
class TNKGrid;

// A list window over rows held in memory (the periods, the codes of places and of reorganizations): the
// grid of every list with its incremental search, Enter or a double click ("Выбрать") chooses the current
// row, Esc closes without a choice. It opens against the main window's right edge, 11 pixels inside,
// centred on it vertically.
class TfmMem : public Tfm {
    Q_OBJECT
public:
    // `width` and `height` in design pixels.
    TfmMem(QWidget* owner, const QString& name, const QString& caption, int width, int height);

    QWidget* p1; // above the grid: empty unless the window puts something there
    TNKGrid* g;
    QWidget* p2; // the key hints
    QLabel* lEnt;
    QMenu* pmGrid;
    QAction *aEsc, *aEnt;

    // A column: its title (none: the titles are not shown), alignment 0 left or 1 centred, width in design
    // pixels (0: what the other columns leave).
    void AddColumn(const QString& title, int alignment, int width);
    // A row: its key (an empty key: a row that cannot be chosen) and its cells.
    void AddRow(const QString& key, const QStringList& cells);
    // Puts the cursor on the row of this key; false when there is none.
    bool Locate(const QString& key);
    QString currentKey() const;
    // The key of the row chosen with Enter; empty when the window was left without a choice.
    const QString& chosenKey() const { return m_chosen; }

    // The width the window needs for its caption, hints and fixed columns to stay whole.
    int NeededWidth() const;

protected:
    // A key hint of the bottom panel, after the ones before it.
    QLabel* AddHint(const QString& name, const QString& text);
    // Enter: chooses the current row when it has a key; a descendant checks more first.
    virtual void Ent();
    virtual void Esc();
    // Closes the window with the current row as the choice.
    void ChooseCurrent();
    void showEvent(QShowEvent* e) override;

private:
    void fitColumns();

    QStandardItemModel* m_model;
    QString m_chosen;
    int m_width, m_height;
    bool m_placed = false;
};
