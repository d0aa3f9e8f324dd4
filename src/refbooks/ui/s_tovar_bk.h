#pragma once
#include "core/ui/tbk.h"

class QLabel;
class TNKDm;
class TS_TOVAR_dm;
namespace core {
class TNKEditEh;
class TNKNumberEditEh;
class TNKComboBoxEh;
} // namespace core

// The goods card: name, unit and country (chosen from their lists or typed), price and VAT rate.
class TS_TOVAR_bk : public Tbk {
    Q_OBJECT
public:
    TS_TOVAR_bk(TNKDm& nk, TS_TOVAR_dm& dm, QWidget* parent);

    core::TNKEditEh *eTOVAR, *eEDIZM, *eLAND;
    core::TNKNumberEditEh* eCENA;
    core::TNKComboBoxEh* cNDS;
    QLabel *lEDCOD, *lLCOD, *lSTS;

    // Ins on the unit: the list of units; a chosen unit brings its code.
    void LookupEdizm();
    // Ins on the country: the list of countries; a chosen country brings its code.
    void LookupLand();
    // "*Цена" while the price includes the tax.
    void UpdatePriceCaption();
    void Save() override;

protected:
    void showEvent(QShowEvent* e) override;
    // Goods may share a name: only the key can repeat.
    QString DuplicateDetail() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A typed unit or country takes the code of the list's row of exactly that name, or none.
    void ResolveTypedUnit();
    void ResolveTypedLand();

    TNKDm& m_nk;
    TS_TOVAR_dm& m_dm;
    bool m_unitTyped = false;
    bool m_landTyped = false;
};
