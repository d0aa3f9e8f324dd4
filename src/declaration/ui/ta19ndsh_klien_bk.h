#pragma once
#include "core/ui/tfm.h"

class QPushButton;
class TNKDm;
namespace core {
class TNKComboBoxEh;
class TNKEditEh;
} // namespace core
namespace fb {
class DataSet;
}

// The counterparty of a line of the declaration, held in the line as text: its kind, name, INN and KPP,
// typed or taken from a counterparty of the reference book (which also sets the line's tax-agent mark).
// "Сохранить" writes the four into the line, which stays in edit in the line card; Esc writes nothing.
class TA19NDSH_KLIEN_bk : public Tfm {
    Q_OBJECT
public:
    TA19NDSH_KLIEN_bk(TNKDm& nk, fb::DataSet& line, QWidget* parent = nullptr);

    core::TNKComboBoxEh* cKLIC;
    core::TNKEditEh *eKNAM, *eKINN, *eKKPP;
    QPushButton* bSave;

    // Chooses a counterparty of the reference book; true when one was chosen.
    bool ChooseKlien();
    void Save();

private:
    TNKDm& m_nk;
    fb::DataSet& m_line;
    QString m_nagen;
    bool m_nagenChosen = false;
};
