#pragma once
#include "a19nds_editors.h"

namespace core {
class TNKDateTimeEditEh;
class TNKEditEh;
class TNKNumberEditEh;
} // namespace core

// Section 1 of the declaration: the tax payable or refundable with its territory and budget codes, the tax
// under p. 5 art. 173 and the investment partnership contract. Lines 040 and 050 are the declaration's
// totals.
class TA19NDS010_bk : public TA19NDSRow_bk {
    Q_OBJECT
public:
    TA19NDS010_bk(TA19NDS_dm& dm, QWidget* parent);

    core::TNKEditEh *eR010P010, *eR010P020, *eR010P060;
    core::TNKNumberEditEh *eR010P030, *eR010P040, *eR010P050;
    core::TNKDateTimeEditEh *dR010P070, *dR010P080;
};
