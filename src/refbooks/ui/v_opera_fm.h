#pragma once
#include "tfmrefbook.h"

#include "core/ui/tbk.h"
#include "refbooks/v_opera_dm.h"

class QLabel;
namespace core {
class TNKEditEh;
class TNKMemo;
} // namespace core

// The card of a kind of operation: read only, closed with Esc.
class TV_OPERA_bk : public Tbk {
    Q_OBJECT
public:
    TV_OPERA_bk(fb::DataSet* ds, QWidget* parent);
    core::TNKEditEh* eOPERA;
    core::TNKMemo* mNAM;
    QLabel* lSTS;

protected:
    void showEvent(QShowEvent* e) override;
};

// The kinds of operation of the journal: no insert or delete; Tab switches a code off and on.
class TV_OPERA_fm : public TfmRefBook {
    Q_OBJECT
public:
    // `filter`: null every code; otherwise the codes of that status ("" the codes in use).
    TV_OPERA_fm(TNKDm& nk, QWidget* parent, const fb::Value& filter, const fb::Value& initial, int mode);

protected:
    bool OpenCard() override;
    std::unique_ptr<TqBase> MakeRecord() override;
};

// Lets the user choose a kind of operation, the list positioned on the code `initial`.
std::unique_ptr<TV_OPERA> SelectOpera(TNKDm& nk, QWidget* owner, const fb::Value& filter,
                                      const fb::Value& initial);
