#pragma once
#include "refcheck.h"

// Kinds of operation of the journal of invoices: delivered with the database; the user only switches a code
// off and on.
class TV_OPERA_dm : public TdmBase {
public:
    explicit TV_OPERA_dm(TNKDm& dm);
    ~TV_OPERA_dm() override;
    fb::DataSet& qV_OPERA() const { return q(); }
    // The status after Tab: in use and switched off alternate.
    static QString NextStatus(const QString& sts);
};

class TV_OPERA : public TqBase {
public:
    explicit TV_OPERA(const fb::DataSet& ds);
};

extern TV_OPERA_dm* V_OPERA_dm;
