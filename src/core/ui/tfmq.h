#pragma once
#include "core/tdmbase.h"
#include "fb/error.h"
#include "tfm.h"

#include <memory>

class QLabel;
class QMenu;
class QToolBar;
class QToolButton;
class TNKGrid;

// Base of the list windows: a grid over the table's data set with the keyboard map every list shares.
// Mode 0 browses (opened from the menu); any other mode selects: Enter hands the current row out as a
// record object and closes the list.
class TfmQ : public Tfm {
    Q_OBJECT
public:
    TfmQ(QWidget* parent, int mode);
    ~TfmQ() override;

    int mode() const { return m_mode; }
    bool selecting() const { return m_mode != 0; }

    QWidget* p1;
    QToolBar *tb1, *tb2;
    QToolButton *tbIns, *tbOpe, *tbDel;
    TNKGrid* g;
    QWidget* p2;
    QLabel *lEnt, *lIns, *lBs, *lDel;
    QMenu* pmGrid;
    QAction *aEsc, *aEnt, *aIns, *aOpe, *aDel, *aLeft, *aRight;

    // The record object built by Enter in select mode; the caller takes it.
    std::unique_ptr<TqBase> TakeRecord() { return std::move(m_record); }

    // The width the window needs for its caption, tool buttons, key hints and grid columns to stay whole.
    int NeededWidth() const;

    // Asks and deletes the selected rows (or the current one); questions are placed over the grid in `mode`.
    void DeleteRows(int placement);
    // The same in another grid of the window over its own data set (a detail beside the list's rows).
    void DeleteRows(int placement, TNKGrid* grid, fb::DataSet& data);
    QList<QAction*> listActions() const;

protected:
    // Called by the descendant's constructor once its columns are set: takes the data module (the list owns
    // it and frees it after the grid), binds the actions, opens the data set and locates the initial value.
    void Start(std::unique_ptr<TdmBase> dm, const QString& locateField, const fb::Value& initial);
    // The same over a data set another window's data module owns (the rows of a sheet): the list does not
    // free it; `open` says whether the list opens it.
    void StartOn(TNKDm& nk, fb::DataSet& ds, bool open = true);
    TdmBase* dm() const { return m_dm.get(); }
    fb::DataSet& ds() const { return *m_ds; }

    // The card of the current row (new or existing); returns whether it was saved.
    virtual bool OpenCard() { return false; }
    virtual std::unique_ptr<TqBase> MakeRecord() { return nullptr; }
    // Fills a new row after ClearFields and the key; the base sets NMR.
    virtual void NewRowDefaults();
    // Tells that a single deletion was refused ("Запрет", and under it the reason when it is known); lists
    // that report it through the error dialog override it.
    virtual void DeleteRefused();
    // Whether the row at this position may be deleted from this list at all; a refused row is skipped in a
    // multi-row deletion and refused at once when it is the only one.
    virtual bool CanDeleteRow(int) const { return true; }
    // Runs a card or another editor over the list: the actions are off meanwhile, the data set is back in
    // browse and re-read afterwards.
    void runCardAction(const std::function<void()>& action);
    // The same for another grid of the window over its own data set.
    void runCardAction(const std::function<void()>& action, TNKGrid* grid, fb::DataSet& data);
    // Why the current row could not be deleted, for the line under "Запрет"; the base names the engine's
    // reason when it is one of the program's messages.
    virtual QString DeleteRefusalReason(const fb::Error& e);
    // The reason of the last refused deletion.
    const QString& refusalReason() const { return m_refusal; }

    virtual void Esc();
    virtual void Ent();
    virtual void Ins();
    virtual void Ope();
    virtual void Del();

    // A tool button showing its action's picture, with the action's name and key as its tip.
    static QToolButton* AddToolButton(QToolBar* bar, const QString& name);
    // Hides a tool button for good: a bar shows a button through an action of its own, hidden with it.
    static void HideToolButton(QToolButton* button);
    // The action's name and key become the tips of its tool button and of its key hint.
    static void DescribeAction(QAction* action, QLabel* hint);

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bindListActions();

    int m_mode;
    std::unique_ptr<TdmBase> m_dm;
    fb::DataSet* m_ds = nullptr;
    TNKDm* m_nk = nullptr;
    std::unique_ptr<TqBase> m_record;
    QString m_refusal;
};
