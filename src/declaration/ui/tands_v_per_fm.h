#pragma once
#include "tfmmem.h"

#include "declaration/ands_per.h"

#include <memory>

namespace core {
class TNKEditEh;
}

// The period chooser of a new declaration: the sixteen periods under the year (four digits, the work date's
// year to start with). Enter chooses the period for the year unless the program cannot make a declaration of
// that year, which it says, staying open; Alt+B goes to the year; Esc goes back to the periods from the year,
// and closes from the periods.
class TANDS_V_PER_fm : public TfmMem {
    Q_OBJECT
public:
    // `earlier`: a period of an earlier declaration (section 5), whose year may be any of four digits.
    explicit TANDS_V_PER_fm(QWidget* owner, bool earlier = false);

    core::TNKEditEh* eYear;
    QAction* aYear;
    QLabel* lYear;

    // Shows the chooser over the owner's main window: the period with the year typed, or none.
    static std::unique_ptr<TANDS_V_PER> Choose(QWidget* owner, bool earlier = false);

protected:
    void Ent() override;
    void Esc() override;

private:
    bool m_earlier;
};
