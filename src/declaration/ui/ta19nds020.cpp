/*
 * Section 2 of the declaration, one block per seller. TA19NDS020_bk is the card of a block over
 * the rows of qA19NDSA, and TA19NDS020_fm lists those blocks in a grid and opens the card through
 * OpenCard. The card fills the seller's columns from a chosen counterparty and the operation code
 * from the code table of group "20". A new card runs both choices through chooseFirst. The list
 * adds a load action that fills the section from the database, asking first when blocks already
 * exist, and then refreshes the grid.
 */
#include "ta19nds020.h"

#include "a19nds_choose.h"

#include "core/nkdm.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkactions.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "core/ui/nknumbereditEh.h"
#include "core/ui/toolicons.h"
#include "declaration/a19nds_books.h"
#include "declaration/ta19nds_dm.h"
#include "refbooks/ui/tfmrefbook.h"

#include <QBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

// m_dm is kept for the two choice dialogs, which need the data module after construction.
TA19NDS020_bk::TA19NDS020_bk(TA19NDS_dm& dm, QWidget* parent)
    : TA19NDSBlock_bk(dm.qA19NDSA(), decl::ui::Formed(dm), parent), m_dm(dm) {
    setObjectName(u"A19NDS020_bk"_s);
    setWindowTitle(u"  Налогоплательщик - продавец"_s);
    const bool ed = editable();
    DataLinks* src = source();
    QWidget* p = pBlank;
    decl::ui::LineLayout lines(p, 380);
    const auto text = [p](const QString& column) {
        auto* e = new core::TNKEditEh(p);
        e->setObjectName(u"e"_s + column);
        return e;
    };
    const auto money = [p](const QString& column) {
        auto* e = new core::TNKNumberEditEh(p);
        e->setObjectName(u"e"_s + column);
        return e;
    };
    eP010 = text(u"P010"_s);
    lines.line(u"КПП подразделения иностранной организации, состоящей на учете в налоговых органах"_s,
               {{eP010, 44, 100, u"010"_s, 44}});
    BindTextEdit(eP010, u"P010"_s, nullptr, nullptr, refbooks::KppMask, ed, src);
    eNAMEP = text(u"NAMEP"_s);
    lines.line(u"Наименование налогоплательщика - продавца"_s, {{eNAMEP, 44, 330, u"020"_s, 44}});
    BindTextEdit(eNAMEP, u"NAMEP"_s, nullptr, nullptr, QString(), false, src);
    // NAMEP is bound with false instead of the editable flag, so this button (or Ins) and
    // ChooseSeller are how the name changes. INN is likewise filled only by the choice.
    Tfm::AddEditButton(eNAMEP, u"…"_s, QKeySequence(Qt::Key_Insert), u"Ins"_s, [this] { ChooseSeller(); });
    eINN = text(u"INN"_s);
    lines.line(u"ИНН налогоплательщика - продавца"_s, {{eINN, 44, 130, u"030"_s, 44}});
    BindTextEdit(eINN, u"INN"_s, nullptr, nullptr, QString(), false, src);
    eP040 = text(u"P040"_s);
    lines.line(u"Код бюджетной классификации"_s, {{eP040, 44, 170, u"040"_s, 44}});
    BindTextEdit(eP040, u"P040"_s, nullptr, nullptr, QString(), false, src);
    eP050 = text(u"P050"_s);
    lines.line(u"Код по ОКТМО"_s, {{eP050, 44, 120, u"050"_s, 44}});
    BindTextEdit(eP050, u"P050"_s, nullptr, nullptr, QString(), false, src);
    eP060 = money(u"P060"_s);
    lines.line(u"Сумма налога, подлежащая уплате в бюджет"_s, {{eP060, 44, 130, u"060"_s, 44}});
    decl::ui::BindMoney(this, eP060, u"P060"_s, false, src);
    eP070 = text(u"P070"_s);
    lines.line(u"Код операции"_s, {{eP070, 44, 100, u"070"_s, 44}});
    BindTextEdit(eP070, u"P070"_s, nullptr, nullptr, u"9999999"_s, ed, src);
    Tfm::AddEditButton(eP070, u"…"_s, QKeySequence(Qt::Key_Insert), u"Ins"_s, [this] { ChooseCode(); });
    eP080 = money(u"P080"_s);
    lines.line(u"Сумма налога, исчисленная при отгрузке товаров (выполнении работ, оказании услуг, передаче "
               u"имущественных прав)"_s,
               {{eP080, 44, 130, u"080"_s, 44}});
    decl::ui::BindMoney(this, eP080, u"P080"_s, ed, src);
    eP090 = money(u"P090"_s);
    lines.line(
        u"Сумма налога, исчисленная при получении оплаты, частичной оплаты в счет предстоящей отгрузки "
        u"товаров (выполнения работ, оказания услуг, передачи имущественных прав)"_s,
        {{eP090, 44, 130, u"090"_s, 44}});
    decl::ui::BindMoney(this, eP090, u"P090"_s, ed, src);
    eP100 = money(u"P100"_s);
    lines.line(
        u"Сумма налога, исчисленная налоговым агентом с оплаты, частичной оплаты при отгрузке товаров "
        u"(выполнении работ, оказании услуг, передаче имущественных прав) в счет этой оплаты, частичной "
        u"оплаты"_s,
        {{eP100, 44, 130, u"100"_s, 44}});
    decl::ui::BindMoney(this, eP100, u"P100"_s, ed, src);
    lines.finish();

    completeCodes = {{eP010, {9}, u"КПП: девять знаков"_s}, {eP070, {7}, u"Код операции: семь цифр"_s}};
    // The && short-circuits. If the seller dialog is left without a choice, ChooseCode is not run
    // and the whole result is false.
    chooseFirst = [this] { return ChooseSeller() && ChooseCode(); };
    firstFocus = eP010;
}

bool TA19NDS020_bk::ChooseSeller() {
    if (locked())
        return false;
    const auto k = decl::ui::ChooseCounterparty(m_dm.nk(), this, dataSet()->value(u"KLIEN"_s).toString());
    if (!k)
        return false;
    fb::DataSet& d = *dataSet();
    d.setValue(u"KLIEN"_s, k->KLIEN);
    d.setValue(u"NAMEP"_s, k->NAMEP);
    d.setValue(u"INN"_s, k->INN);
    d.setValue(u"KPP"_s, k->KPP);
    d.setValue(u"LIC"_s, k->LIC);
    return true;
}

bool TA19NDS020_bk::ChooseCode() {
    if (locked())
        return false;
    // The chooser opens on the code now typed, trimmed. Nothing is written when no code comes
    // back, and the function returns false.
    const auto code = decl::ui::ChooseOperationCode(m_dm, this, u"20"_s, eP070->text().trimmed());
    if (!code)
        return false;
    dataSet()->setValue(u"P070"_s, *code);
    return true;
}

// The list runs over the same qA19NDSA data set as the card, with "NMA" and "020" handed to the
// base.
TA19NDS020_fm::TA19NDS020_fm(TA19NDS_dm& dm, qint64 nmr, QWidget* declarationWindow)
    : TA19NDSBlocks_fm(dm, nmr, dm.qA19NDSA(), u"NMA"_s, u"020"_s, declarationWindow) {
    setObjectName(u"A19NDS020_fm"_s);
    g->setWrappedTitles(true);
    g->AddGridColumn(0, u"KLIEN"_s, QString(), u"Налогоплательщик|продавец"_s, 0, 0);
    g->AddGridColumn(0, u"INN"_s, QString(), u"Налогоплательщик|ИНН"_s, 0, 91);
    g->AddGridColumn(1, u"P060_G"_s, QString(), u"Сумма налога|[060]"_s, 2, 102);
    g->AddGridColumn(1, u"P070"_s, QString(), u"Операция"_s, 1, 70);
    g->AddGridColumn(1, u"P080_G"_s, QString(), u"Сумма налога|[080]"_s, 2, 102);
    g->AddGridColumn(1, u"P090_G"_s, QString(), u"Сумма налога|[090]"_s, 2, 102);
    g->AddGridColumn(1, u"P100_G"_s, QString(), u"Сумма налога|[100]"_s, 2, 102);
    g->AddGridColumn(1, u"P010"_s, QString(), u"КПП"_s, 1, 70);
    g->AddGridColumn(2, u"NAMEP"_s, QString(), u"Наименование"_s, 1, 553);

    tbImp = AddToolButton(tb1, u"tbImp"_s);
    // Each hint label is inserted before the last item of p2's layout. For example, with three
    // items the label goes in at index 2, so labels added in turn keep their order ahead of that
    // last item. The static_cast relies on p2's layout being a QBoxLayout.
    auto hint = [this](const QString& name, const QString& text) {
        auto* l = new QLabel(text, p2);
        l->setObjectName(name);
        auto* box = static_cast<QBoxLayout*>(p2->layout());
        box->insertWidget(box->count() - 1, l);
        return l;
    };
    lImp1 = hint(u"lImp1"_s, u"   ~"_s);
    lImp2 = hint(u"lImp2"_s, u"z-загрузить  "_s);
    aImp = new QAction(this);
    core::BindAction(
        pmGrid, QKeySequence(Qt::ALT | Qt::Key_Z), aImp, u"Загрузить"_s, tbImp, [this] { Imp(); }, this);
    aImp->setIcon(core::MakeToolIcon(core::ToolIcon::Open));
    DescribeAction(aImp, lImp2);
    // On a locked window the load action and both of its hint labels are locked together.
    if (locked())
        core::LockAction(aImp, lImp1, lImp2);
}

bool TA19NDS020_fm::OpenCard() {
    TA19NDS020_bk card(a19(), this);
    return RunCard(card);
}

// Does nothing on a locked window. Otherwise it asks, and the warning text with 1 as the last
// argument is passed only when blocks already exist.
void TA19NDS020_fm::Imp() {
    if (locked())
        return;
    const bool replacing = !ds().isEmpty();
    // The blocks there are go: the user is told before anything changes.
    if (!AskYesNo(1, g, QString(), u"Загрузить"_s,
                  replacing ? u"имеющиеся блоки раздела 2 будут заменены"_s : QString(), replacing ? 1 : 0))
        return;
    // The list actions are disabled while loading. Both the failure and the success path enable
    // them again and refresh ds(), so the grid shows what the database holds either way.
    core::DisableActions(listActions(), p2);
    try {
        decl::LoadSection2(a19().nk().db(), declarationKey());
    } catch (const std::exception& e) {
        core::EnableActions(listActions(), p2);
        ds().refresh();
        // An exception that carries a refusal message is shown as a "= Запрет =" notice. Any other
        // exception goes to the database error display.
        if (const auto refusal = decl::RefusalMessage(e))
            ShowCancel(g, u"= Запрет ="_s, *refusal, QString());
        else
            a19().nk().ShowDBError(e);
        return;
    }
    core::EnableActions(listActions(), p2);
    ds().refresh();
    // Focus goes back to the grid only after a successful load.
    g->setFocus();
}
