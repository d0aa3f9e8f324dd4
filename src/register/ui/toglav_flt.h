#pragma once
#include "register/oglav_entry.h"

#include <QDate>
#include <QDialog>

#include <optional>

class QComboBox;
class TNKDm;
namespace core {
class TNKDateTimeEditEh;
class TNKEditEh;
} // namespace core

// The filter of a register list: the dates of its period, a counterparty and the user's mark.
struct OglavFilter {
    QDate dt1, dt2;
    QString klien;
    std::optional<int> sts;
};

class TOGLAV_flt : public QDialog {
    Q_OBJECT
public:
    TOGLAV_flt(TNKDm& nk, oglav::Mode mode, const OglavFilter& current, QWidget* parent = nullptr);
    OglavFilter filter() const;

    core::TNKDateTimeEditEh *eDT1, *eDT2;
    core::TNKEditEh* eKLIEN;
    QComboBox* cSTS;

private:
    TNKDm& m_nk;
    oglav::Mode m_mode;
};
