#pragma once
#include "register/oglav_entry.h"
#include "register/oglav_pp.h"

#include <QDialog>

class TNKDm;
namespace core {
class TNKDateTimeEditEh;
class TNKEditEh;
} // namespace core

// The parameter card of a book print: the period of the book and, when wanted, one counterparty. The dates
// and the counterparty start from the register list's filter.
class TOGLAV_pp_KNIGA_bk : public QDialog {
    Q_OBJECT
public:
    TOGLAV_pp_KNIGA_bk(TNKDm& nk, const oglav::pp::PrintTemplate& t, const oglav::pp::PrintParams& start,
                       QWidget* parent = nullptr);
    // The period and the counterparty as chosen.
    oglav::pp::PrintParams params() const;

    core::TNKDateTimeEditEh *eDT1, *eDT2;
    core::TNKEditEh* eKLIEN;

private:
    TNKDm& m_nk;
    oglav::Mode m_mode;
};
