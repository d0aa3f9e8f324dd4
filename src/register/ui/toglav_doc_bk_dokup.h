#pragma once
#include "core/ui/tbk.h"

#include <array>

namespace core {
class TNKDateTimeEditEh;
class TNKEditEh;
} // namespace core

// The payment documents of an invoice: five pairs of number and date (DOK_P/DAT_P … DOK_P5/DAT_P5), written
// into the entry on "Сохранить".
class TOGLAV_Doc_bk_DokuP : public Tbk {
    Q_OBJECT
public:
    TOGLAV_Doc_bk_DokuP(fb::DataSet& entry, QWidget* parent = nullptr);

    std::array<core::TNKEditEh*, 5> eDOK{};
    std::array<core::TNKDateTimeEditEh*, 5> eDAT{};
    void Save() override;

private:
    fb::DataSet& m_entry;
};
