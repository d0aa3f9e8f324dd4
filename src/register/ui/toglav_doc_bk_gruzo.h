#pragma once
#include "core/ui/tbk.h"

#include <array>

namespace core {
class TNKEditEh;
}

// The consignor's or the consignee's card of an invoice: name and address, OKPO, account, bank, BIK and
// correspondent account. It starts from the entry's columns and writes them back on "Сохранить".
class TOGLAV_Doc_bk_Gruzo : public Tbk {
    Q_OBJECT
public:
    enum Party { Consignor, Consignee };
    TOGLAV_Doc_bk_Gruzo(fb::DataSet& entry, Party party, QWidget* parent = nullptr);

    // The entry's columns of the party, in the order of the editors.
    static QStringList Columns(Party party);

    std::array<core::TNKEditEh*, 6> e{};
    void Save() override;

private:
    fb::DataSet& m_entry;
    QStringList m_columns;
};
