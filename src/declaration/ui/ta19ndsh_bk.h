#pragma once
#include "register/ui/toglav_bk.h"

// The card of a line of sections 8 to 12: the register entry card applied to the line, with the rates of the
// declaration's form, the counterparty held in the line as text and edited in its own card, and the
// declaration's lock: a line of a formed declaration is shown read-only with "Закрыть" only.
namespace decl {
struct FormDescription;
}

class TA19NDSH_bk : public TOGLAV_bk {
    Q_OBJECT
public:
    // The rate columns are the form's, whatever the line's date.
    TA19NDSH_bk(TNKDm& nk, fb::DataSet& line, const decl::FormDescription& form, bool locked,
                QWidget* parent = nullptr);

    // The counterparty-details card; true when it was saved.
    bool ChooseKlien() override;

protected:
    oglav::CardState state() const override;
    QString counterpartyCaption(const oglav::CardState& s) const override;
};
