#pragma once
#include "a19nds_editors.h"

class QTabWidget;
namespace core {
class TNKDateTimeEditEh;
class TNKEditEh;
class TNKNumberEditEh;
} // namespace core

// A real-estate object of section 3.1: the object (F2) and its ten year rows with the tax restored (F3). A
// new object asks for its operation code first.
class TA19NDS031_bk : public TA19NDSBlock_bk {
    Q_OBJECT
public:
    TA19NDS031_bk(TA19NDS_dm& dm, QWidget* parent);

    QTabWidget* pc;
    core::TNKEditEh *eP010, *eP020;
    core::TNKDateTimeEditEh *dP030, *dP040;
    core::TNKNumberEditEh *eP050, *eP060;
    // The year rows: year, start of use, share, tax restored.
    QList<core::TNKEditEh*> years;
    QList<core::TNKDateTimeEditEh*> starts;
    QList<core::TNKNumberEditEh*> shares, restored;

    bool ChooseCode();

private:
    TA19NDS_dm& m_dm;
};

// Section 3.1: the real-estate objects whose deducted tax is restored.
class TA19NDS031_fm : public TA19NDSBlocks_fm {
    Q_OBJECT
public:
    TA19NDS031_fm(TA19NDS_dm& dm, qint64 nmr, QWidget* declarationWindow);

protected:
    bool OpenCard() override;
};
