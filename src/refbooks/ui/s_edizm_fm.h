#pragma once
#include "namecode_bk.h"
#include "tfmrefbook.h"

#include "refbooks/s_edizm_dm.h"

// The unit card.
class TS_EDIZM_bk : public TbkNameCode {
    Q_OBJECT
public:
    TS_EDIZM_bk(TS_EDIZM_dm& dm, QWidget* parent);
};

// The list of units of measure; reached from the goods card.
class TS_EDIZM_fm : public TfmRefBook {
    Q_OBJECT
public:
    TS_EDIZM_fm(TNKDm& nk, QWidget* parent, const fb::Value& initial, int mode);

protected:
    bool OpenCard() override;
    std::unique_ptr<TqBase> MakeRecord() override;
    // "Запрет" names the goods that still name the row.
    QString DeleteRefusalReason(const fb::Error& e) override;
};

// Lets the user choose a unit of measure, the list positioned on `initial`; none when left with Esc.
std::unique_ptr<TS_EDIZM> SelectEdizm(TNKDm& nk, QWidget* owner, const QString& initial);
