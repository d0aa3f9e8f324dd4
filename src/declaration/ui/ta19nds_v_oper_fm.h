#pragma once
#include "core/ui/tbk.h"
#include "declaration/a19nds_v_oper.h"
#include "refbooks/ui/tfmrefbook.h"

class QLabel;
class TA19NDS_dm;
namespace core {
class TNKEditEh;
class TNKMemo;
} // namespace core

// The card of an operation code: the code (seven digits), its wording and its legal basis.
class TA19NDS_V_OPER_bk : public Tbk {
    Q_OBJECT
public:
    // `table`: the code table of the declaration's form (A19NDS_V_OPER, A15NDS_V_OPER).
    TA19NDS_V_OPER_bk(fb::DataSet* ds, const QString& table, QWidget* parent);
    core::TNKEditEh* eOPER;
    core::TNKMemo* mNAM;
    core::TNKEditEh* eOSN;
    QLabel* lSTS;

    void Save() override;

protected:
    void showEvent(QShowEvent* e) override;
};

// The operation codes of the declaration's sections 2 to 7. Browsing a group ("1" to "5", from the list's
// reference menu) the user edits the codes, adds one (Insert) and switches them off and on (Tab); choosing
// for a section ("20", "31", "40", "50", "60", "70") Enter hands out the current code. Left and Right show
// the wording or the legal basis.
class TA19NDS_V_OPER_fm : public TfmRefBook {
    Q_OBJECT
public:
    // `raz`: a group (browse, mode 0) or a section code (choose, any other mode); `sts`: the status filter
    // (null: every code; "": the codes in use).
    TA19NDS_V_OPER_fm(TA19NDS_dm& dm, QWidget* parent, const QString& raz, const fb::Value& current,
                      const fb::Value& sts, int mode);

    // The codes of a group, to edit.
    static void Browse(TA19NDS_dm& dm, QWidget* owner, const QString& group);
    // A code for a section's field, the window opened on the field's current code; none when left with Esc.
    static std::unique_ptr<TA19NDS_V_OPER> Choose(TA19NDS_dm& dm, QWidget* owner, const QString& section,
                                                  const QString& current, const fb::Value& sts = QString());

protected:
    bool OpenCard() override;
    std::unique_ptr<TqBase> MakeRecord() override;
    void NewRowDefaults() override;

private:
    QString m_raz;
    QString m_table;
};
