#pragma once
#include "register/ui/toglav_bk.h"

// The card of a line of sections 8 to 12: the register entry card applied to the line, with the rates of the
// 2019 form, the counterparty held in the line as text and edited in its own card, and the declaration's
// lock: a line of a formed declaration is shown read-only with "Закрыть" only.
class TA19NDSH_bk : public TOGLAV_bk {
    Q_OBJECT
public:
    // `rates`: the rate columns of the declaration's form, whatever the line's date.
    TA19NDSH_bk(TNKDm& nk, fb::DataSet& line, const QList<oglav::Rate>& rates, bool locked,
                QWidget* parent = nullptr);

    // The counterparty-details card; true when it was saved.
    bool ChooseKlien() override;

protected:
    oglav::CardState state() const override;
    QString counterpartyCaption(const oglav::CardState& s) const override;
};
