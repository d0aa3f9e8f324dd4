#pragma once
#include "namecode_bk.h"
#include "tfmrefbook.h"

#include "refbooks/s_land_dm.h"

// The country card.
class TS_LAND_bk : public TbkNameCode {
    Q_OBJECT
public:
    TS_LAND_bk(TS_LAND_dm& dm, QWidget* parent);
};

// The list of countries; reached from the goods card.
class TS_LAND_fm : public TfmRefBook {
    Q_OBJECT
public:
    TS_LAND_fm(TNKDm& nk, QWidget* parent, const fb::Value& initial, int mode);

protected:
    bool OpenCard() override;
    std::unique_ptr<TqBase> MakeRecord() override;
    // "Запрет" names the goods that still name the row.
    QString DeleteRefusalReason(const fb::Error& e) override;
};

// Lets the user choose a country, the list positioned on `initial`; none when left with Esc.
std::unique_ptr<TS_LAND> SelectLand(TNKDm& nk, QWidget* owner, const QString& initial);
