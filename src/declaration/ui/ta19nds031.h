#pragma once
#include "a19nds_editors.h"

class QTabWidget;
namespace core {
class TNKDateTimeEditEh;
class TNKEditEh;
class TNKNumberEditEh;
} // namespace core

// A real-estate object of section 3.1: the object (F2) and its ten year rows with the tax restored (F3). A
// new object asks for its operation code first. The columns and the numbering of its lines are those of the
// declaration's form: in the 2015–2016 layout line 020 is the object's address, shown joined and edited in
// the address card (the Ins key or the button beside it).
class TA19NDS031_bk : public TA19NDSBlock_bk {
    Q_OBJECT
public:
    TA19NDS031_bk(TA19NDS_dm& dm, QWidget* parent);

    QTabWidget* pc;
    core::TNKEditEh *eName, *eCode;
    core::TNKEditEh* eAddress = nullptr; // the 2015–2016 layout only
    core::TNKDateTimeEditEh *dService, *dDepreciation;
    core::TNKNumberEditEh *eCost, *eTax;
    // The year rows: year, start of use, share, tax restored.
    QList<core::TNKEditEh*> years;
    QList<core::TNKDateTimeEditEh*> starts;
    QList<core::TNKNumberEditEh*> shares, restored;

    bool ChooseCode();
    // Opens the address card on the block's address (read only in a formed declaration).
    void EditAddress();

private:
    TA19NDS_dm& m_dm;
};

// Section 3.1: the real-estate objects whose deducted tax is restored; in the 2015–2016 layout with the
// object's address.
class TA19NDS031_fm : public TA19NDSBlocks_fm {
    Q_OBJECT
public:
    TA19NDS031_fm(TA19NDS_dm& dm, qint64 nmr, QWidget* declarationWindow);

protected:
    bool OpenCard() override;
};
