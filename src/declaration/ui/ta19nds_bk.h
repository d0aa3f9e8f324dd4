#pragma once
#include "core/ui/tbk.h"

class TA19NDS_dm;
namespace core {
class TNKDateTimeEditEh;
class TNKEditEh;
class TNKNumberEditEh;
} // namespace core

// The title page of a declaration of the form used from 2019, as far as the list needs it: the date, the
// period, the correction number and the note. On a new declaration it runs the title page's new-row step
// once, when it is first shown. A formed declaration is read only but for its note; its one button
// "Закрыть" stores the note.
class TA19NDS_bk : public Tbk {
    Q_OBJECT
public:
    TA19NDS_bk(TA19NDS_dm& dm, QWidget* parent);

    core::TNKDateTimeEditEh* dDAT;
    core::TNKEditEh* ePER_BL;
    core::TNKNumberEditEh* eKOR;
    core::TNKEditEh* ePRM;

    bool locked() const { return m_locked; }

protected:
    void InitNew() override;
    void showEvent(QShowEvent* e) override;

private:
    TA19NDS_dm& m_dm;
    bool m_locked;
    bool m_newRowDone = false;
};
