/*
 * Shows the rows Tz_Summ_dm supplies in a three-column read-only list built on TfmQ, with the
 * insert, open and delete actions hidden and a print action added. Ctrl+P or the print button
 * drops down a menu whose one item runs PrintList. PrintList opens the report window while the
 * list's actions are off, and Tz_Summ_pp fills that report from the same data module.
 */
#include "tz_summ_fm.h"

#include "core/presenter.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkactions.h"
#include "core/ui/nkgrid.h"
#include "core/ui/uimetrics.h"
#include "service/summ_dm.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

Tz_Summ_fm::Tz_Summ_fm(TNKDm& nk, QWidget* parent) : TfmQ(parent, 0) {
    setObjectName(u"z_Summ_fm"_s);
    setWindowTitle(u" \"Сумма\" по документам"_s);
    g->AddGridColumn(0, u"DOK_G"_s, QString(), u"Документ"_s, 0, 143);
    g->AddGridColumn(0, u"KLIEN"_s, QString(), u"Клиент"_s, 0, 158);
    g->AddGridColumn(0, u"OPNAM"_s, QString(), u"Операция"_s, 1, 158);
    tbPrn = new QToolButton(tb1);
    tbPrn->setObjectName(u"tbPrn"_s);
    tbPrn->setFocusPolicy(Qt::NoFocus);
    tb1->addWidget(tbPrn);
    {
        core::BusyCursor busy;
        // The data module is made and started under a busy cursor; it is handed to the window
        // here, and summ() reads it back.
        Start(std::make_unique<Tz_Summ_dm>(nk), QString(), fb::Value());
    }
    // A list to read and print: no row is made, opened or deleted here.
    for (QAction* a : {aEnt, aIns, aOpe, aDel})
        core::HideAction(a);
    core::HideLabels(lEnt, lIns);
    core::HideLabels(lBs, lDel);
    // A tool button sits in the tool bar through an action, so hiding that action hides the
    // button.
    for (QToolButton* b : {tbIns, tbOpe, tbDel})
        for (QAction* a : tb1->actions())
            if (tb1->widgetForAction(a) == b)
                a->setVisible(false);
    aPrn = new QAction(this);
    core::BindAction(
        pmGrid, QKeySequence(Qt::CTRL | Qt::Key_P), aPrn, u"Печать"_s, tbPrn,
        [this] { core::RunDropDownMenu(tbPrn, pmPrint); }, this);
    // The Ctrl+P handler reads pmPrint only when it runs, so the menu may be made after the
    // binding.
    pmPrint = new QMenu(this);
    pmPrint->setObjectName(u"pmPrint"_s);
    QAction* item = pmPrint->addAction(u"Список документов"_s);
    item->setData(u"zz_summ"_s);
    // Chosen from the menu, the item is run by the menu's road once the menu has closed; the menu then
    // comes back with it highlighted, one key away.
    connect(item, &QAction::triggered, this, [this] {
        if (!core::DropDownMenuRunning(pmPrint))
            PrintList();
    });
    DescribeAction(aPrn, nullptr);
    auto* lPrn = new QLabel(u"  ^p  "_s, p2);
    lPrn->setObjectName(u"lPrn"_s);
    lPrn->setToolTip(u"Печать"_s);
    // Index 0 puts the Ctrl+P hint first in the hint row.
    static_cast<QBoxLayout*>(p2->layout())->insertWidget(0, lPrn);
}

Tz_Summ_dm& Tz_Summ_fm::summ() const {
    return static_cast<Tz_Summ_dm&>(*dm());
}

void Tz_Summ_fm::PlaceBeside(QWidget* main) {
    // Example: a main window 600 units tall gives 555; under 245 the height stays at 200.
    resize(std::max(core::Px(488), NeededWidth()), std::max(core::Py(200), main->height() - core::Py(45)));
    PositionAt(this, 2, main);
}

void Tz_Summ_fm::PrintList() {
    const QList<QAction*> actions = listActions();
    core::DisableActions(actions, p2);
    ShowReportWindow<Tz_Summ_pp>(this, u"zz_summ"_s, summ());
    core::EnableActions(actions, p2);
}

Tz_Summ_pp::Tz_Summ_pp(QWidget* owner, const QString& reportName, const Tz_Summ_dm& summ)
    : Tpp(owner, reportName), m_summ(summ) {}

void Tz_Summ_pp::FillReport() {
    m_summ.FillReport(context());
}
