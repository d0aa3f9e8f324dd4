/*
 * Shows one mode's register entries in a grid, with the columns, row colours, allowed actions and
 * print menu all taken from that mode's rules. The editors and printing are not built here: other
 * code puts them into process-wide registries (registerEditor, printHook). Only the Card editor is
 * built in. Insert, open and copy first check that an editor exists, show a "not available"
 * message when it does not, and then run it inside runCardAction. The filter lives in m_filter,
 * and each change goes through reopen, which closes the data set, sets new parameters, reopens it
 * and moves to the last row.
 */
#include "toglav_fm.h"

#include "toglav_bk.h"
#include "toglav_sum.h"
#include "toper_fm.h"

#include "core/clearfields.h"
#include "core/nkdm.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkactions.h"
#include "core/ui/nkgrid.h"
#include "core/ui/templatemenu.h"
#include "register/oglav_dm.h"
#include "register/oglav_reader.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <map>

using namespace Qt::Literals::StringLiterals;
using namespace oglav;

// Each mode maps to its menu caption. Mode::None, and any value not listed, gives an empty string,
// which then becomes an empty window title.
QString RegisterCaption(Mode mode) {
    switch (mode) {
    case Mode::fr:
        return u"СФ выданный"_s;
    case Mode::fp:
        return u"СФ полученный"_s;
    case Mode::kr:
        return u"КнПродаж"_s;
    case Mode::kp:
        return u"КнПокупок"_s;
    case Mode::dr:
        return u"ДопЛисты: Книга продаж"_s;
    case Mode::dp:
        return u"ДопЛисты: Книга покупок"_s;
    case Mode::None:
        break;
    }
    return {};
}

namespace {
// A function-local static is built on its first call, so registration works no matter which static
// initialiser runs first. Every register window shares this one map.
std::map<Editor, TOGLAV_fm::EditorHook>& editors() {
    static std::map<Editor, TOGLAV_fm::EditorHook> e;
    return e;
}
} // namespace

// A second call for the same editor replaces the first hook. An empty hook stays in the map, but
// hasEditor treats it as missing.
void TOGLAV_fm::registerEditor(Editor editor, EditorHook hook) {
    editors()[editor] = std::move(hook);
}

bool TOGLAV_fm::hasEditor(Editor editor) {
    // Card is always available because OpenEditor builds that card itself. count is checked before
    // operator[], so a query for a missing editor does not add an empty entry to the map.
    return editor == Editor::Card || (editors().count(editor) && editors()[editor]);
}

// One hook serves every register window. Until start-up code assigns it, it is empty, and
// RunPrintItem then shows the "not available" message.
TOGLAV_fm::PrintHook& TOGLAV_fm::printHook() {
    static PrintHook h;
    return h;
}

// The order matters: the grid columns come before Start, the actions and hint labels are built
// before the per-mode hiding, and the first row is chosen last, once the data is loaded.
TOGLAV_fm::TOGLAV_fm(TNKDm& nk, oglav::Mode mode, QWidget* parent) : TfmQ(parent, 0), m_nk(nk), m_mode(mode) {
    setObjectName(u"OGLAV_fm"_s);
    setWindowTitle(RegisterCaption(mode));
    for (const core::GridColumn& c : ListColumns(mode))
        g->AddGridColumn(c.group, c.field, c.displayFormat, c.title, c.alignment, c.width);
    g->setMultiSelect(true);

    // The buttons take no focus, so a click leaves the keyboard on the grid and the key bindings
    // below keep working.
    auto tool = [](QToolBar* bar, const QString& name) {
        auto* b = new QToolButton(bar);
        b->setObjectName(name);
        b->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(b);
        return b;
    };
    tbCopy = tool(tb1, u"tbCopy"_s);
    tbSum = tool(tb1, u"tbSum"_s);
    tbPrn = tool(tb1, u"tbPrn"_s);
    tbFlt = tool(tb1, u"tbFlt"_s);
    tbLeft = tool(tb2, u"tbLeft"_s);
    tbRight = tool(tb2, u"tbRight"_s);
    lFilter = new QLabel(p1);
    lFilter->setObjectName(u"lFilter"_s);
    static_cast<QHBoxLayout*>(p1->layout())->addWidget(lFilter);

    auto dmod = std::make_unique<TOGLAV_dm>(nk);
    // Only the mode is given here, with no dates, counterparty or mark. m_filter is still empty,
    // so the first list is read without a filter.
    TOGLAV_dm::SetParams(dmod->qOGLAV(), ModeText(mode));
    Start(std::move(dmod), QString(), fb::Value());
    // Enter opens the row, as Backspace does: the register is never a chooser.
    core::UnlockAction(aEnt, lEnt);

    using core::BindAction;
    aTab = new QAction(this);
    aUp = new QAction(this);
    aDown = new QAction(this);
    aCopy = new QAction(this);
    aSum = new QAction(this);
    aPrn = new QAction(this);
    aFlt = new QAction(this);
    aAll = new QAction(this);
    BindAction(
        pmGrid, QKeySequence(Qt::Key_Tab), aTab, u"Метка"_s, nullptr, [this] { Mark(); }, this);
    BindAction(
        pmGrid, QKeySequence(Qt::CTRL | Qt::Key_Up), aUp, u"Вверх  [п/п]"_s, nullptr, [this] { Move(-1); },
        this);
    BindAction(
        pmGrid, QKeySequence(Qt::CTRL | Qt::Key_Down), aDown, u"Вниз  [п/п]"_s, nullptr, [this] { Move(1); },
        this);
    BindAction(
        pmGrid, QKeySequence(Qt::ALT | Qt::Key_C), aCopy, u"Копия"_s, tbCopy, [this] { Copy(); }, this);
    BindAction(
        pmGrid, QKeySequence(Qt::ALT | Qt::Key_S), aSum, u"Сумма"_s, tbSum, [this] { Sum(); }, this);
    BindAction(
        pmGrid, QKeySequence(Qt::CTRL | Qt::Key_P), aPrn, u"Печать"_s, tbPrn, [this] { Print(); }, this);
    BindAction(
        pmGrid, QKeySequence(Qt::ALT | Qt::Key_F), aFlt, u"Фильтр"_s, tbFlt, [this] { Filter(); }, this);
    // Left and Right get a key, caption and button here but no handler of their own.
    BindAction(pmGrid, QKeySequence(Qt::Key_Left), aLeft, u"Сдвиг влево"_s, tbLeft, nullptr, this);
    BindAction(pmGrid, QKeySequence(Qt::Key_Right), aRight, u"Сдвиг вправо"_s, tbRight, nullptr, this);
    BindAction(
        pmGrid, QKeySequence(Qt::CTRL | Qt::Key_A), aAll, u"Выделить все"_s, nullptr,
        [this] { g->selectAll(); }, this);

    pmPrint = core::TemplateMenu<PrintItem>(this, PrintItems(mode),
                                            [this](const PrintItem& item) { RunPrintItem(item); });

    // The key hints of the bottom panel, with their actions named in tooltips.
    auto* h = static_cast<QHBoxLayout*>(p2->layout());
    auto hint = [this](const QString& name, const QString& text, const QString& tip) {
        auto* l = new QLabel(text, p2);
        l->setObjectName(name);
        l->setToolTip(tip);
        return l;
    };
    lEnt->setText(u"  Ent:Bs"_s);
    lEnt->setToolTip(u"Открыть"_s);
    lDel->setText(u"  Del"_s);
    lDel->setToolTip(u"Удалить"_s);
    lIns->setText(u"  Ins"_s);
    lIns->setToolTip(u"Создать"_s);
    lTab = hint(u"lTab"_s, u"  Tb"_s, u"Метка"_s);
    lUpDown = hint(u"lUpDown"_s, u"   ^ ↕-п/п"_s, u"Вверх и вниз в пределах даты"_s);
    lCopy = hint(u"lCopy"_s, u"   ~c-копия"_s, u"Копия"_s);
    lSum = hint(u"lSum"_s, u"  ~s-сумма"_s, u"Сумма"_s);
    lFlt = hint(u"lFlt"_s, u"  ~f-фильтр"_s, u"Фильтр"_s);
    lPrn = hint(u"lPrn"_s, u"  ^p  "_s, u"Печать"_s);
    // The inherited hint labels are taken out and put back at the front in the order set below.
    // lBs is hidden because lEnt now shows "Ent:Bs" for both keys.
    for (QLabel* l : {lEnt, lIns, lBs, lDel})
        h->removeWidget(l);
    core::HideLabels(lBs);
    int i = 0;
    for (QLabel* l : {lEnt, lDel, lIns, lTab, lUpDown, lCopy, lSum, lFlt, lPrn})
        h->insertWidget(i++, l);
    // For each action the mode's rules do not allow, its action and its hint label are hidden
    // together.
    const std::array<std::tuple<ListAction, QAction*, QLabel*>, 5> optional = {
        {{ListAction::Copy, aCopy, lCopy},
         {ListAction::Sum, aSum, lSum},
         {ListAction::Print, aPrn, lPrn},
         {ListAction::Filter, aFlt, lFlt},
         {ListAction::Delete, aDel, lDel}}};
    for (const auto& [action, a, l] : optional)
        if (!ActionAvailable(mode, action)) {
            core::HideAction(a);
            core::HideLabels(l);
        }
    // A tool button stands in its bar through the bar's own action: that one is hidden with it.
    for (QToolButton* b : {tbCopy, tbSum, tbPrn, tbFlt, tbDel})
        for (QAction* a : tb1->actions())
            if (tb1->widgetForAction(a) == b)
                a->setVisible(b->defaultAction() && b->defaultAction()->isVisible());

    // The column index is looked up once and captured. The colour function then reads each row's
    // OPER text and chooses the row background from it.
    const int operField = ds().fieldIndex(u"OPER"_s);
    g->dataModel()->rowBackground = [this, operField](int row) {
        switch (ColorOf(m_mode, ds().text(row, operField))) {
        case RowColor::Grey:
            return QVariant(QColor(Qt::lightGray));
        case RowColor::Fuchsia:
            return QVariant(QColor(Qt::magenta));
        case RowColor::Default:
            break;
        }
        return QVariant();
    };
    // The list opens on its last row, in the same way reopen does.
    if (!ds().isEmpty())
        ds().setPosition(ds().rowCount() - 1);
}

TOGLAV_fm::~TOGLAV_fm() = default;

// The cast relies on the constructor having handed Start a TOGLAV_dm.
TOGLAV_dm& TOGLAV_fm::dm() const {
    return static_cast<TOGLAV_dm&>(*TfmQ::dm());
}

void TOGLAV_fm::notAvailable() {
    ShowClose(g, QString(), u"Эта функция пока недоступна"_s, QString());
}

// Editor::None gives false, and so does a kind with no registered editor. The Card editor is a
// modal TOGLAV_bk over the grid, and it reports whether the user accepted it. Any other kind calls
// its registered hook, which gets copyOf (0 unless copying).
bool TOGLAV_fm::OpenEditor(Editor editor, qint64 copyOf) {
    if (editor == Editor::None)
        return false;
    if (editor == Editor::Card) {
        TOGLAV_bk card(m_nk, ds(), m_mode, false, this);
        PositionAt(&card, 1, g);
        return card.exec() == QDialog::Accepted;
    }
    return hasEditor(editor) && editors()[editor](*this, copyOf);
}

void TOGLAV_fm::Ins() {
    // When the rules cannot choose a code, the user picks an operation. An empty code, from a
    // cancelled choice, ends the insert.
    const NewCode nc = CodeForInsert(m_mode);
    const QString code = nc.needsChooser ? ChooseOper(ModeText(m_mode), this) : nc.code;
    if (code.isEmpty())
        return;
    const Editor editor = EditorOfCode(code);
    // Availability is checked before the insert, so no new row is ever left without an editor to
    // fill it.
    if (!hasEditor(editor)) {
        notAvailable();
        return;
    }
    runCardAction([this, code, editor] {
        // The new row gets cleared fields, a fresh number from the data module and an empty NDL,
        // and only the code is carried in. The editor then works on this row while it is still
        // being inserted.
        ds().insert();
        core::ClearFields(ds());
        ds().setValue(u"NMR"_s, m_nk.NewNMR());
        ds().setValue(u"NDL"_s, fb::Value());
        ds().setValue(u"OPER"_s, code);
        OpenEditor(editor);
    });
}

void TOGLAV_fm::Ope() {
    // An empty list, or a row whose code has no editor kind, does nothing. A kind that has no
    // registered editor shows the "not available" message.
    if (ds().isEmpty())
        return;
    const Editor editor = EditorFor(m_mode, ds().value(u"OPER"_s).toString());
    if (editor == Editor::None)
        return;
    if (!hasEditor(editor)) {
        notAvailable();
        return;
    }
    runCardAction([this, editor] { OpenEditor(editor); });
}

void TOGLAV_fm::Ent() {
    // Enter opens the current row, exactly as Backspace does.
    Ope();
}

bool TOGLAV_fm::CanDeleteRow(int row) const {
    // Each row is judged by its own OPER code under the mode's deletion rules.
    return DeletableIn(m_mode, ds().text(row, ds().fieldIndex(u"OPER"_s)));
}

void TOGLAV_fm::Mark() {
    if (ds().isEmpty())
        return;
    // Only the mark is written: another user's change of the same entry stays.
    const qint64 nmr = ds().value(u"NMR"_s).toInt();
    // A mark of 1 is cleared to 0, and any other value becomes 1. The write goes straight to the
    // table by key, and refreshRow then re-reads that row to show the new mark.
    const int sts = int(ds().value(u"STS"_s).toInt());
    m_nk.ExecWrite(u"update OGLAV set STS = :STS where NMR = :NMR"_s,
                   {{u"STS"_s, sts == 1 ? 0 : 1}, {u"NMR"_s, nmr}});
    ds().refreshRow();
}

void TOGLAV_fm::Move(int direction) {
    // The selection is cleared first. If there is no current row, or the neighbour would fall
    // outside the list, nothing moves. For example, with 5 rows and the cursor on row 4, moving
    // down gives other = 5, which is not below 5, so the call stops.
    g->clearRowSelection();
    const int pos = ds().position();
    const int other = pos + direction;
    if (pos < 0 || other < 0 || other >= ds().rowCount())
        return;
    const QString col = MoveDateColumn(m_mode);
    // Entries are only reordered within a single date of the mode's date column.
    if (!SameMoveDate(ds().value(pos, col).toDate(), ds().value(other, col).toDate()))
        return;
    const qint64 self = ds().value(pos, u"NMR"_s).toInt();
    const qint64 neighbour = ds().value(other, u"NMR"_s).toInt();
    dm().ChangeNumbers(neighbour, self);
    // Each place re-reads the entry that now has its number: the moved entry ends up at the neighbour's
    // place.
    ds().setPosition(pos);
    ds().refreshRow();
    // The cursor ends on the neighbour's place, so it follows the moved entry.
    ds().setPosition(other);
    ds().refreshRow();
}

void TOGLAV_fm::Copy() {
    if (ds().isEmpty())
        return;
    const Editor editor = EditorFor(m_mode, ds().value(u"OPER"_s).toString());
    // Only invoice and correction rows can be copied. The confirmation comes before the
    // availability check.
    if (editor != Editor::Invoice && editor != Editor::Correction)
        return;
    if (!AskYesNo(1, g, QString(), u"Копировать"_s, QString(), 1))
        return;
    if (!hasEditor(editor)) {
        notAvailable();
        return;
    }
    // The current row's key goes to the editor as copyOf, so the editor knows which entry to copy
    // from.
    const qint64 nmr = ds().value(u"NMR"_s).toInt();
    runCardAction([this, editor, nmr] { OpenEditor(editor, nmr); });
}

void TOGLAV_fm::Sum() {
    Totals t;
    EntryReader reader;
    // The totals cover every row of the list as it stands after filtering, not just the selected
    // rows.
    for (int row = 0; row < ds().rowCount(); ++row)
        t.add(reader.read(ds(), row), m_mode);
    TOGLAV_sum window(t, this);
    PositionAt(&window, 1, g);
    window.exec();
}

void TOGLAV_fm::ApplyFilter(const OglavFilter& f) {
    // The filter is stored first because reopen reads m_filter. The label is updated only after
    // the list has been re-read.
    m_filter = f;
    reopen();
    lFilter->setText(FilterLabel(f.dt1, f.dt2, f.klien, f.sts));
}

void TOGLAV_fm::reopen() {
    // The parameters are set while the data set is closed, and it is then opened again with them.
    ds().close();
    TOGLAV_dm::SetParams(ds(), ModeText(m_mode), m_filter.dt1, m_filter.dt2, m_filter.klien, m_filter.sts);
    ds().open();
    if (!ds().isEmpty())
        ds().setPosition(ds().rowCount() - 1);
}

void TOGLAV_fm::Filter() {
    // The dialog starts from the current filter. If it is cancelled, the list is left as it was.
    // Either way, focus goes back to the grid.
    TOGLAV_flt dialog(m_nk, m_mode, m_filter, this);
    PositionAt(&dialog, 1, g);
    if (dialog.exec() == QDialog::Accepted)
        ApplyFilter(dialog.filter());
    g->setFocus();
}

void TOGLAV_fm::Print() {
    // Ctrl+P and the Print button drop the menu down; it comes back after each item, on the same one.
    core::RunDropDownMenu(tbPrn, pmPrint);
}

void TOGLAV_fm::RunPrintItem(const PrintItem& item) {
    // With no hook assigned, the item ends in the "not available" message.
    if (!printHook()) {
        notAvailable();
        return;
    }
    printHook()(*this, item);
}
