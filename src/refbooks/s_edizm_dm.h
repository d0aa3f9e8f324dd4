#pragma once
#include "refcheck.h"

// Units of measure: the short name and the numeric code of the classifier of units.
class TS_EDIZM_dm : public TdmBase {
public:
    explicit TS_EDIZM_dm(TNKDm& dm);
    ~TS_EDIZM_dm() override;
    fb::DataSet& qS_EDIZM() const { return q(); }
    // What keeps the current row from being written, if anything.
    refbooks::Check Check() const;
};

class TS_EDIZM : public TqBase {
public:
    explicit TS_EDIZM(const fb::DataSet& ds);
};

// The units' data module of the open list (the first one created while none is set).
extern TS_EDIZM_dm* S_EDIZM_dm;

// The unit of exactly this name, or none.
std::unique_ptr<TS_EDIZM> FindEdizm(TNKDm& nk, const QString& name);
