#pragma once
#include "refcheck.h"

// Counterparties: buyers and sellers named on invoices, with their details and invoice defaults.
class TS_KLIEN_dm : public TdmBase {
public:
    explicit TS_KLIEN_dm(TNKDm& dm);
    ~TS_KLIEN_dm() override;
    fb::DataSet& qS_KLIEN() const { return q(); }
    refbooks::Check Check() const;
    // The default kinds of operation: up to three codes of the list of kinds of operation, split by ";".
    refbooks::Check CheckOpera() const;
    static QStringList OperaCodes(const QString& opera);

    // The columns the card writes, in the order of the table.
    static const QStringList& columns();
    // The status after Tab: buyer and seller, buyer, seller, switched off, and round again.
    static QString NextStatus(const QString& sts);
    // The status as the card names it.
    static QString StatusText(const QString& sts);
};

class TS_KLIEN : public TqBase {
public:
    explicit TS_KLIEN(const fb::DataSet& ds);
};

extern TS_KLIEN_dm* S_KLIEN_dm;

// The counterparty of exactly this short name (of any status), or none.
std::unique_ptr<TS_KLIEN> FindKlien(TNKDm& nk, const QString& name);
