#pragma once
#include "refcheck.h"

// The organization's one row. Its data set is opened after the connection and stays open for the run.
class TS_OFFIC_dm : public TdmBase {
public:
    explicit TS_OFFIC_dm(TNKDm& dm);
    ~TS_OFFIC_dm() override;
    fb::DataSet& qS_OFFIC() const { return q(); }
    // Opens (or re-reads) the organization row.
    void Open();
    QString NAMEP() const;
    // The taxpayer number for the kind of organization, and the registration reason code of a legal entity.
    static refbooks::Check Check(const fb::DataSet& ds);

    // The columns the card writes back: LIC to DOKO, then OGRNIP and DAT_OGRNIP.
    static const QStringList& columns();
};

// The organization's details that other windows copy from it.
class TS_OFFIC : public TqBase {
public:
    explicit TS_OFFIC(const fb::DataSet& ds);
};

// The organization data module of the run (set while it exists).
extern TS_OFFIC_dm* S_OFFIC_dm;
