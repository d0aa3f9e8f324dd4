#pragma once
#include "refcheck.h"

// Countries of origin: the short name and the numeric code of the classifier of countries.
class TS_LAND_dm : public TdmBase {
public:
    explicit TS_LAND_dm(TNKDm& dm);
    ~TS_LAND_dm() override;
    fb::DataSet& qS_LAND() const { return q(); }
    // What keeps the current row from being written, if anything.
    refbooks::Check Check() const;
};

class TS_LAND : public TqBase {
public:
    explicit TS_LAND(const fb::DataSet& ds);
};

// The countries' data module of the open list (the first one created while none is set).
extern TS_LAND_dm* S_LAND_dm;

// The country of exactly this name, or none.
std::unique_ptr<TS_LAND> FindLand(TNKDm& nk, const QString& name);
