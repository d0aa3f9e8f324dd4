#pragma once
#include "a19nds_editors.h"

#include "core/ui/tbk.h"

class QLabel;
class TA19NDS_dm;
namespace core {
class TNKCheckBoxEh;
class TNKComboBoxEh;
class TNKDateTimeEditEh;
class TNKEditEh;
class TNKNumberEditEh;
} // namespace core

// The title page of a declaration of the form used from 2019: the date, the period, the correction number,
// the tax offices, the place of filing, the pages, the taxpayer copied from the organization, the
// reorganization and who confirms. On a new declaration it runs the title page's new-row step once, when it
// is first shown. A formed declaration is read-only but for its note and the mark of acceptance, which its
// one button "Закрыть" stores.
class TA19NDS_bk : public Tbk {
    Q_OBJECT
public:
    TA19NDS_bk(TA19NDS_dm& dm, QWidget* parent);

    core::TNKDateTimeEditEh* dDAT;
    core::TNKEditEh* ePER_BL;
    core::TNKNumberEditEh *eKOR, *eST1, *eST2;
    core::TNKEditEh *eIFNS1, *eIFNS2, *eMESTO, *eLIKV, *eINNL, *eKPPL;
    core::TNKCheckBoxEh* cSTR;
    core::TNKComboBoxEh *cLIC, *cOTV;
    core::TNKEditEh *eORG, *eFML, *eIML, *eOTL, *eINN, *eKPP, *eOKTMO, *eOKVED;
    core::TNKEditEh *eTLF, *eFMO, *eIMO, *eOTO, *eORGO, *eDOKO, *ePRM;
    QLabel *lST, *lORG;

    bool locked() const { return m_locked; }
    void Save() override;

protected:
    void InitNew() override;
    void showEvent(QShowEvent* e) override;

private:
    void ChoosePlace();
    void ChooseReorganization();

    TA19NDS_dm& m_dm;
    bool m_locked;
    bool m_newRowDone = false;
    QList<decl::ui::CompleteCode> m_codes;
};
