#pragma once
#include "core/tdmbase.h"

#include <memory>

// A region of the Russian Federation as a chooser hands it out: NMR, REG (the code), NAM, IND.
class TA15NDS_V_REG : public TqBase {
public:
    explicit TA15NDS_V_REG(const fb::DataSet& ds);
};

// The codes of the regions, read only, for the declaration and the addresses of both forms.
class TA15NDS_V_REG_dm : public TdmBase {
public:
    explicit TA15NDS_V_REG_dm(TNKDm& dm);
    fb::DataSet& qA15NDS_V_REG() const { return q(); }
    // The region of a code, or none: the table is opened, located and closed again.
    std::unique_ptr<TA15NDS_V_REG> Find(const QString& code);
};
