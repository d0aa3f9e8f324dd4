#pragma once
#include "core/ui/tbk.h"
#include "kladr/address.h"

#include <memory>
#include <optional>

class QLabel;
class TA15NDS_V_REG_dm;
class TNKDm;
class Tsp_dm;
namespace core {
class TNKEditEh;
}

// The address card: a Russian address part by part, each part marked "*" when the classifier knows it under
// the parts above it and "#" when it does not; the region against the declaration's list of regions. Without
// the classifier it says "КЛАДР не загружен" and checks the region only. It edits a plain address, nothing of
// a data set: "Сохранить" keeps what is typed, marked or not.
class TADR_bk : public Tbk {
    Q_OBJECT
public:
    TADR_bk(TNKDm& nk, const kladr::Address& address, bool readOnly, QWidget* parent = nullptr);
    ~TADR_bk() override;

    // The address as typed now.
    kladr::Address address() const;
    const kladr::AddressMarks& marks() const { return m_marks; }
    Tsp_dm& classifier() const { return *m_sp; }

    core::TNKEditEh *eP020REG, *eREGNAM, *eP020RAI, *eP020GOR, *eP020PUN, *eP020ULI, *eP020DOM, *eP020KOR,
        *eP020KVA, *eP020IND;
    QLabel *lREG, *lRAI, *lGOR, *lPUN, *lULI, *lIND, *lKLADR;

    // Marks every part again (after each change of a checked part).
    void CheckAddress();
    // The lookup buttons of the parts.
    void ChooseRegion();
    void ChoosePlace(int level);
    void ChooseStreet();
    void ChoosePostcode();

private:
    TNKDm& m_nk;
    std::unique_ptr<Tsp_dm> m_sp;
    std::unique_ptr<TA15NDS_V_REG_dm> m_regions;
    kladr::AddressMarks m_marks;
    bool m_checking = false;
};

// Opens the address card over `owner` on the address; the address as saved, or none when the card was left
// with Esc (always none when read only).
std::optional<kladr::Address> EditAddress(TNKDm& nk, QWidget* owner, const kladr::Address& a, bool readOnly);
