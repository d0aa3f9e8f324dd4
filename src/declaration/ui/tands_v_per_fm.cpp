/*
 * Builds the period chooser on the memory list window: a year field in the top panel, then one
 * untitled column of period names keyed by period code. Ent checks the typed year before closing,
 * and Choose runs the window modally and turns the chosen key back into a period carrying that
 * year.
 */
#include "tands_v_per_fm.h"

#include "core/appenv.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkactions.h"
#include "core/ui/nkcaption.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "core/ui/uimetrics.h"
#include "declaration/decl_forms.h"

#include <QLabel>

using namespace Qt::Literals::StringLiterals;

TANDS_V_PER_fm::TANDS_V_PER_fm(QWidget* owner, bool earlier)
    : TfmMem(owner, u"ANDS_V_PER_fm"_s, u"  Период"_s, 200, 500), m_earlier(earlier) {
    // The base keeps the top panel hidden; shown, it holds the year field and counts toward the
    // window's needed width.
    p1->show();
    p1->setMinimumHeight(core::Py(30));
    eYear = new core::TNKEditEh(p1);
    eYear->setObjectName(u"eYear"_s);
    core::SetDesignGeometry(eYear, 50, 4, 50, 22);
    eYear->Caption()->setText(u"Год"_s);
    eYear->Caption()->setCaptionWidth(40);
    eYear->setFont(core::FixedFont());
    eYear->setEditMask(u"9999"_s);
    eYear->setText(QString::number(core::workDate().year()));
    SetEditable(eYear);
    setTabOrder(eYear, g);

    // With no title and width 0, the header stays hidden and the single column takes the whole
    // grid.
    AddColumn(QString(), 0, 0);
    for (const TANDS_V_PER& p : TANDS_V_PER::Table())
        AddRow(p.PER, {p.NAM});

    aYear = new QAction(this);
    core::BindAction(
        nullptr, QKeySequence(Qt::ALT | Qt::Key_B), aYear, u"Год"_s, nullptr, [this] { eYear->setFocus(); },
        this);
    lYear = AddHint(u"lYear"_s, u"  ~b-год"_s);
    lYear->setToolTip(u"Год (Alt+B)"_s);
}

void TANDS_V_PER_fm::Ent() {
    if (currentKey().isEmpty())
        return;
    // An earlier period may be of a year this program makes no declaration for; its year is still four
    // digits.
    const QString year = eYear->text().trimmed();
    // A current declaration's year goes through decl::YearRefusal; for an earlier one only a
    // trimmed length other than four is refused.
    const auto refusal = !m_earlier ? decl::YearRefusal(year)
                         : year.size() != 4 ? std::optional<QString>(u"Год указывается четырьмя цифрами"_s)
                                            : std::nullopt;
    if (refusal) {
        ShowCancel(g, u"= Запрет ="_s, *refusal, QString());
        // Returning without ChooseCurrent keeps the window open for another year.
        return;
    }
    ChooseCurrent();
}

void TANDS_V_PER_fm::Esc() {
    if (g->hasFocus())
        reject();
    else
        g->setFocus();
}

std::unique_ptr<TANDS_V_PER> TANDS_V_PER_fm::Choose(QWidget* owner, bool earlier) {
    TANDS_V_PER_fm fm(owner, earlier);
    if (fm.exec() != QDialog::Accepted)
        return nullptr;
    // Null when no period has the chosen key; the year goes only onto a found period, trimmed as
    // Ent checked it.
    std::unique_ptr<TANDS_V_PER> p = TANDS_V_PER::Find(fm.chosenKey());
    if (p)
        p->year = fm.eYear->text().trimmed();
    return p;
}
