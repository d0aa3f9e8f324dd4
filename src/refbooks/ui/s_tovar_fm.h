#pragma once
#include "tfmrefbook.h"

#include "refbooks/s_tovar_dm.h"

// The list of goods and services.
class TS_TOVAR_fm : public TfmRefBook {
    Q_OBJECT
public:
    // `filter`: the status the list shows (null: every row); `initial`: the key to start on.
    TS_TOVAR_fm(TNKDm& nk, QWidget* parent, const fb::Value& filter, const fb::Value& initial, int mode);

protected:
    bool OpenCard() override;
    std::unique_ptr<TqBase> MakeRecord() override;
    void NewRowDefaults() override;

private:
    TNKDm& m_nk;
};

// Lets the user choose goods or a service, the list positioned on the key `initial`; none when left with Esc.
std::unique_ptr<TS_TOVAR> SelectTovar(TNKDm& nk, QWidget* owner, const fb::Value& filter,
                                      const fb::Value& initial);
