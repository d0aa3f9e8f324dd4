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
// books of the declaration (the operation codes by group, of each form).
class TANDS_fm : public TfmQ {
    Q_OBJECT
public:
    explicit TANDS_fm(TNKDm& nk, QWidget* parent = nullptr);
    ~TANDS_fm() override;

    TANDS_dm& dm() const;
    TA19NDS_dm& a19() const { return *m_a19; }
    TA19NDS_dm& a15() const { return *m_a15; }
    // The data module of the form of a declaration's year: the 2015–2018 one before 2019.
    TA19NDS_dm& moduleOfYear(const QString& god) const;

    QAction* aSpr;
    QToolButton *tbSpr, *tbLeft, *tbRight;
    QLabel* lSpr;
    QMenu *pmSpr, *pmOper, *pmOper15;

    // Drops down the reference-book menu under its tool button.
    void References();
    // The operation codes of a group ("1" to "5"), of the 2015–2018 form's table when `earlier`; the menu
    // comes back afterwards at the same group.
    void BrowseOperations(const QString& group, bool earlier = false);

protected:
    void Ent() override;
    void Ins() override;
    void Ope() override;
    void Del() override;

private:
    // The title page of the declaration row open in a declaration's data module; whether it was saved.
    bool openTitleCard(TA19NDS_dm& module);

    std::unique_ptr<TA19NDS_dm> m_a19, m_a15;
};
