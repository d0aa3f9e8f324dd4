#pragma once
#include "core/ui/tfmq.h"

#include <memory>

class QLabel;
class QMenu;
class QToolButton;
class TANDS_dm;
class TA19NDS_dm;

// The list of declarations of every form: a working window of the main window. It creates and owns the
// data modules of the list and of the declaration, which every window of a declaration opened from it
// uses; they live exactly as long as the list. Enter and Backspace open the declaration's title page, Insert
// asks for the period and creates one, Delete deletes one that is not formed, Alt+S drops down the reference
// books of the declaration (the operation codes by group).
class TANDS_fm : public TfmQ {
    Q_OBJECT
public:
    explicit TANDS_fm(TNKDm& nk, QWidget* parent = nullptr);
    ~TANDS_fm() override;

    TANDS_dm& dm() const;
    TA19NDS_dm& a19() const { return *m_a19; }

    QAction* aSpr;
    QToolButton *tbSpr, *tbLeft, *tbRight;
    QLabel* lSpr;
    QMenu *pmSpr, *pmOper;

    // Drops down the reference-book menu under its tool button.
    void References();
    // The operation codes of a group ("1" to "5"); the menu comes back afterwards at the same group.
    void BrowseOperations(const QString& group);

protected:
    void Ent() override;
    void Ins() override;
    void Ope() override;
    void Del() override;

private:
    // The title page of the declaration row open in the declaration's data module; whether it was saved.
    bool openTitleCard();

    std::unique_ptr<TA19NDS_dm> m_a19;
};
