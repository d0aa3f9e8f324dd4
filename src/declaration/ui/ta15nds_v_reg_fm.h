#pragma once
#include "declaration/ta15nds_v_reg_dm.h"
#include "refbooks/ui/tfmrefbook.h"

// The codes of the regions of the Russian Federation: read only; Enter chooses.
class TA15NDS_V_REG_fm : public TfmRefBook {
    Q_OBJECT
public:
    TA15NDS_V_REG_fm(TNKDm& nk, QWidget* parent, const QString& current, int mode);

    // A region for an address, the window opened on the current code; none when left with Esc.
    static std::unique_ptr<TA15NDS_V_REG> Choose(TNKDm& nk, QWidget* owner, const QString& current);
    // The region of a code, or none.
    static std::unique_ptr<TA15NDS_V_REG> Find(TNKDm& nk, const QString& code);

protected:
    std::unique_ptr<TqBase> MakeRecord() override;
};
