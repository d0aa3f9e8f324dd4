#pragma once
#include "a19nds_editors.h"

class QToolButton;
namespace core {
class TNKEditEh;
class TNKNumberEditEh;
} // namespace core

// A block of section 2: the seller for whom the organization acts as tax agent, the operation code and the
// taxes. A new block asks for the seller, then for the code.
class TA19NDS020_bk : public TA19NDSBlock_bk {
    Q_OBJECT
public:
    TA19NDS020_bk(TA19NDS_dm& dm, QWidget* parent);

    core::TNKEditEh *eP010, *eNAMEP, *eINN, *eP040, *eP050, *eP070;
    core::TNKNumberEditEh *eP060, *eP080, *eP090, *eP100;

    bool ChooseSeller();
    bool ChooseCode();

private:
    TA19NDS_dm& m_dm;
};

// Section 2: the blocks of the tax agent. "Загрузить" (Alt+Z) makes them anew from the tax agent's invoices
// of the period, after asking, in one transaction.
class TA19NDS020_fm : public TA19NDSBlocks_fm {
    Q_OBJECT
public:
    TA19NDS020_fm(TA19NDS_dm& dm, qint64 nmr, QWidget* declarationWindow);

    QAction* aImp;
    QToolButton* tbImp;
    QLabel *lImp1, *lImp2;

    // Replaces the blocks by those of the register.
    void Imp();

protected:
    bool OpenCard() override;
};
