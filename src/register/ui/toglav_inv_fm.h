#pragma once
#include "core/ui/tfmq.h"
#include "register/oglav_dm.h"

class TNKDm;

// The issued invoices of one buyer in the register (composed ones and journal entries, no corrections), to
// choose the invoice a correction corrects: Enter takes the current one, Esc none.
class TOGLAV_Inv_fm : public TfmQ {
    Q_OBJECT
public:
    TOGLAV_Inv_fm(TNKDm& nk, const QString& klien, QWidget* parent = nullptr);

protected:
    std::unique_ptr<TqBase> MakeRecord() override;
};

// Lets the user choose one of the buyer's invoices, the list placed over `owner`; none when it has none or
// the user left with Esc.
std::unique_ptr<TOGLAV> SelectInvoice(TNKDm& nk, QWidget* owner, const QString& klien);
