#pragma once
#include "a19nds_editors.h"

namespace core {
class TNKEditEh;
class TNKNumberEditEh;
} // namespace core

// A unit of a foreign organization in section 3.2: its KPP, the tax calculated and the deductions.
class TA19NDS032_bk : public TA19NDSBlock_bk {
    Q_OBJECT
public:
    TA19NDS032_bk(TA19NDS_dm& dm, QWidget* parent);
    core::TNKEditEh* eP1;
    core::TNKNumberEditEh *eP2, *eP3;
};

// Section 3.2: the units of a foreign organization.
class TA19NDS032_fm : public TA19NDSBlocks_fm {
    Q_OBJECT
public:
    TA19NDS032_fm(TA19NDS_dm& dm, qint64 nmr, QWidget* declarationWindow);

protected:
    bool OpenCard() override;
};
