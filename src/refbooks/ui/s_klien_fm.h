#pragma once
#include "tfmrefbook.h"

#include "refbooks/s_klien_dm.h"

// The list of counterparties.
class TS_KLIEN_fm : public TfmRefBook {
    Q_OBJECT
public:
    // `filter`: null every counterparty, "+" the possible buyers, "-" the possible sellers.
    TS_KLIEN_fm(TNKDm& nk, QWidget* parent, const fb::Value& initial, const fb::Value& filter, int mode);

protected:
    bool OpenCard() override;
    std::unique_ptr<TqBase> MakeRecord() override;
    void NewRowDefaults() override;

private:
    TNKDm& m_nk;
};

// Lets the user choose a counterparty of the filter, the list positioned on the short name `initial`.
std::unique_ptr<TS_KLIEN> SelectKlien(TNKDm& nk, QWidget* owner, const QString& initial,
                                      const fb::Value& filter);
