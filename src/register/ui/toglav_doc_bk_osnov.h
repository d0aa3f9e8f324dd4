#pragma once
#include "core/ui/tbk.h"

namespace core {
class TNKDateTimeEditEh;
class TNKEditEh;
} // namespace core

// The basis card of an invoice: the basis of the delivery with its document, and the consignment note, as
// the waybill ТОРГ-12 prints them. It writes into the entry on "Сохранить".
class TOGLAV_Doc_bk_Osnov : public Tbk {
    Q_OBJECT
public:
    TOGLAV_Doc_bk_Osnov(fb::DataSet& entry, QWidget* parent = nullptr);

    core::TNKEditEh *eOSNOV, *eDOKOS, *eDOKTN;
    core::TNKDateTimeEditEh *eDATOS, *eDATTN;
    void Save() override;

private:
    fb::DataSet& m_entry;
};
