#pragma once
#include "register/oglav_pp.h"

#include <QDialog>

class QComboBox;
namespace core {
class TNKEditEh;
}

// The parameter card of a journal print: a quarter and its year, preset to the quarter of the work date.
class TOGLAV_pp_JURNA_bk : public QDialog {
    Q_OBJECT
public:
    TOGLAV_pp_JURNA_bk(const oglav::pp::PrintTemplate& t, QWidget* parent = nullptr);
    // The quarter's first and last day, its number and the year.
    oglav::pp::PrintParams params() const;

    QComboBox* cKVA;
    core::TNKEditEh* eGOD;

private:
    void accept() override;
};
