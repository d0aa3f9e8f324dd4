/*
 * Builds the editors of sections 4 to 7: block lists with a totals page, and the operation cards
 * they open. TA19NDSOperation_bk lays out a card from a list of lines: plain texts, one operation
 * code with a chooser, and money fields. TA19NDSSection_fm moves the grid into an operations page
 * and adds a totals page bound to the declaration row. It enables each grid's actions only while
 * that grid holds the focus, because the grids share the same keys. Edits to the totals stay
 * pending on the declaration row; switching pages, Esc and closing resolve them by asking, posting
 * or cancelling. Section 5 adds a second grid of the current period's operations on their own data
 * set.
 */
#include "a19nds_sections.h"

#include "a19nds_choose.h"

#include "core/clearfields.h"
#include "core/nkdm.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkactions.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "core/ui/nknumbereditEh.h"
#include "core/ui/toolicons.h"
#include "core/ui/uimetrics.h"
#include "declaration/ta19nds_dm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

// A line with an empty column is only a text. The line marked as the operation becomes a masked
// text field with an Ins chooser. Every other line becomes a money field. Each editor is named "e"
// plus its column and is stored in editors under its column.
TA19NDSOperation_bk::TA19NDSOperation_bk(TA19NDS_dm& dm, fb::DataSet& ds, const QString& group,
                                         const QList<Line>& lines, QWidget* parent)
    : TA19NDSBlock_bk(ds, decl::ui::Formed(dm), parent), m_dm(dm), m_group(group) {
    setWindowTitle(u"  Карточка операции"_s);
    const bool ed = editable();
    DataLinks* src = source();
    QWidget* p = pBlank;
    decl::ui::LineLayout layout(p, 420);
    for (const Line& l : lines) {
        if (l.column.isEmpty()) {
            layout.text(l.text);
            continue;
        }
        if (l.operation) {
            auto* e = new core::TNKEditEh(p);
            e->setObjectName(u"e"_s + l.column);
            // The editor sits 44 design pixels into the editors' columns, is 100 wide, and its
            // caption is the line's code in a 44-pixel caption.
            layout.line(l.text, {{e, 44, 100, l.code, 44}});
            BindTextEdit(e, l.column, nullptr, nullptr, u"9999999"_s, ed, src);
            Tfm::AddEditButton(e, u"…"_s, QKeySequence(Qt::Key_Insert), u"Ins"_s, [this] { ChooseCode(); });
            // When the card is saved, the code must have exactly 7 characters or be empty;
            // otherwise it is refused with this message.
            completeCodes.append({e, {7}, u"Код операции: семь цифр"_s});
            m_codeColumn = l.column;
            editors.insert(l.column, e);
            continue;
        }
        auto* e = new core::TNKNumberEditEh(p);
        e->setObjectName(u"e"_s + l.column);
        layout.line(l.text, {{e, 44, 130, l.code, 44}});
        decl::ui::BindMoney(this, e, l.column, ed, src);
        editors.insert(l.column, e);
        // The focus starts in the first money field and skips the code, because a new block
        // chooses its code first.
        if (!firstFocus)
            firstFocus = e;
    }
    layout.finish();
    // For a new block the chooser opens first; a false result (locked or no choice) cancels the
    // card, so no block is left without a code.
    chooseFirst = [this] { return ChooseCode(); };
}

// Returns true only when a code was chosen and written into the code column of the card's row. The
// current code, trimmed, is passed to the chooser together with the section's group ("40", "50",
// "60" or "70").
bool TA19NDSOperation_bk::ChooseCode() {
    if (locked())
        return false;
    const QString current = dataSet()->value(m_codeColumn).toString().trimmed();
    const auto code = decl::ui::ChooseOperationCode(m_dm, this, m_group, current);
    if (!code)
        return false;
    dataSet()->setValue(m_codeColumn, *code);
    return true;
}

// The grid is taken out of the window's layout and put back at the same index, wrapped in
// pOperations. With a summary caption, the two pages become tabs. Without one (section 7), the
// totals sit below the operations.
TA19NDSSection_fm::TA19NDSSection_fm(TA19NDS_dm& dm, qint64 nmr, fb::DataSet& blocks, const QString& key,
                                     const QString& raz, const QString& heading, const QString& summaryPage,
                                     QWidget* declarationWindow)
    : TA19NDSBlocks_fm(dm, nmr, blocks, key, raz, declarationWindow) {
    lHeading = AddHeading(heading, true);
    lHeading->setObjectName(u"lHeading"_s);
    auto* box = static_cast<QBoxLayout*>(layout());
    const int at = box->indexOf(g);
    box->removeWidget(g);
    pOperations = new QWidget(this);
    pOperations->setObjectName(u"pOperations"_s);
    auto* ov = new QVBoxLayout(pOperations);
    ov->setContentsMargins(0, 0, 0, 0);
    ov->addWidget(g, 1);
    if (!summaryPage.isEmpty()) {
        pc = new QTabWidget(this);
        pc->setObjectName(u"pc"_s);
        // The tab bar takes no focus; pages are switched by their keys or by a click.
        pc->setFocusPolicy(Qt::NoFocus);
        pc->addTab(pOperations, u"F2: Операции"_s);
        pSummary = new QWidget(pc);
        pc->addTab(pSummary, summaryPage);
        box->insertWidget(at, pc, 1);
        // A page chosen by the mouse is shown as its key shows it: leaving changed lines asks first.
        connect(pc, &QTabWidget::tabBarClicked, this, [this](int index) {
            if (index == 0)
                ShowOperations();
            else if (index == 1)
                ShowSummary();
        });
    } else {
        box->insertWidget(at, pOperations, 1);
        pSummary = new QWidget(this);
        box->insertWidget(at + 1, pSummary);
    }
    pSummary->setObjectName(u"pSummary"_s);
    // The totals are bound to the declaration row, not to the block set, so their edits put that
    // row in Edit state.
    summary = new DataLinks(this);
    summary->setDataSet(&dm.qA19NDS());
    // LineLayout is not a QObject, so the destructor deletes it.
    summaryLines = new decl::ui::LineLayout(pSummary, 560);
    // When locked, the button closes the window through SaveSummary.
    bSaveSummary = new QPushButton(locked() ? u"Закрыть"_s : u"Сохранить"_s, pSummary);
    bSaveSummary->setObjectName(u"bSaveSummary"_s);
    bSaveSummary->setAutoDefault(false);
    // The arrows move the focus from the button as from a field.
    bSaveSummary->setProperty("arrowNavigation", true);
    connect(bSaveSummary, &QPushButton::clicked, this, [this] { SaveSummary(); });
    HideShifts();

    auto* aF2 = new QAction(this);
    auto* aSum = new QAction(this);
    core::BindAction(
        nullptr, QKeySequence(Qt::Key_F2), aF2, u"Операции"_s, nullptr, [this] { ShowOperations(); }, this);
    // The totals key is F4 when the page caption starts with "F4", otherwise F3. Section 5 uses F4
    // because its F3 goes to the period's operations.
    core::BindAction(
        nullptr, QKeySequence(summaryPage.startsWith(u"F4"_s) ? Qt::Key_F4 : Qt::Key_F3), aSum, u"Итого"_s,
        nullptr, [this] { ShowSummary(); }, this);
    AddGridActions(g, {aEnt, aIns, aOpe, aDel, aAll});
    // The connection is kept so the destructor can cut it before the children are destroyed.
    // Otherwise focus changes during teardown would still call UpdateGridActions.
    m_focus = connect(qApp, &QApplication::focusChanged, this, [this] { UpdateGridActions(); });
}

TA19NDSSection_fm::~TA19NDSSection_fm() {
    disconnect(m_focus);
    delete summaryLines;
}

// A code line is always read-only and has no mask. A money line can be edited only when it is not
// readOnly and the declaration is not locked. The last line is remembered for the tab order set by
// FinishSummary.
void TA19NDSSection_fm::AddSummaryLine(const QString& code, const QString& column, const QString& text,
                                       bool readOnly, bool isCode) {
    QWidget* e;
    if (isCode) {
        auto* t = new core::TNKEditEh(pSummary);
        t->setObjectName(u"e"_s + column);
        summaryLines->line(text, {{t, 44, 100, code, 44}});
        BindTextEdit(t, column, nullptr, nullptr, QString(), false, summary);
        e = t;
    } else {
        auto* m = new core::TNKNumberEditEh(pSummary);
        m->setObjectName(u"e"_s + column);
        summaryLines->line(text, {{m, 44, 130, code, 44}});
        decl::ui::BindMoney(this, m, column, !readOnly && !locked(), summary);
        e = m;
    }
    lineEditors.insert(column, e);
    m_lastLine = e;
}

// Call this after the last AddSummaryLine. It puts the button below the lines, aligned with the
// editors after their 44-pixel captions, and sizes the page.
void TA19NDSSection_fm::FinishSummary() {
    summaryLines->skip(4);
    const int x = summaryLines->cellsLeft() + 44;
    // bottom() is already in real pixels; the other values are design pixels scaled by Px and Py.
    bSaveSummary->setGeometry(core::Px(x), summaryLines->bottom(), core::Px(130), core::Py(27));
    // The button is at least as wide as its text plus 16 pixels, even when the font is larger than
    // the design.
    bSaveSummary->setMinimumWidth(bSaveSummary->fontMetrics().horizontalAdvance(bSaveSummary->text()) +
                                  core::Px(16));
    bSaveSummary->resize(std::max(bSaveSummary->width(), bSaveSummary->minimumWidth()),
                         bSaveSummary->height());
    if (m_lastLine)
        QWidget::setTabOrder(m_lastLine, bSaveSummary);
    summaryLines->finish();
}

// Pending totals are the declaration row in Edit or Insert state.
bool TA19NDSSection_fm::SummaryChanged() const {
    const fb::DataSet& d = a19().qA19NDS();
    return d.state() == fb::DataSet::Edit || d.state() == fb::DataSet::Insert;
}

// Returns false and leaves the row in edit when post throws. A refusal message from the database
// is shown as "= Запрет =" on the totals page; any other error goes to ShowDBError.
bool TA19NDSSection_fm::PostSummary() {
    fb::DataSet& d = a19().qA19NDS();
    if (!SummaryChanged())
        return true;
    try {
        // Cleared number fields become 0 before posting.
        decl::ui::ZeroEmptyNumbers(d);
        d.post();
    } catch (const std::exception& e) {
        if (const auto refusal = decl::RefusalMessage(e))
            ShowCancel(pSummary, u"= Запрет ="_s, *refusal, QString());
        else
            a19().nk().ShowDBError(e);
        return false;
    }
    summary->refresh();
    return true;
}

// The row is cancelled only when something is pending. The editors are refreshed either way, so
// they show the stored values.
void TA19NDSSection_fm::CancelSummary() {
    fb::DataSet& d = a19().qA19NDS();
    if (SummaryChanged())
        d.cancel();
    summary->refresh();
}

// Returns whether the totals may be left. A locked window drops pending edits without asking.
// Otherwise the user chooses: saving returns the post's result, and declining cancels.
bool TA19NDSSection_fm::ResolveSummary() {
    if (!SummaryChanged())
        return true;
    if (locked()) {
        CancelSummary();
        return true;
    }
    if (AskYesNo(1, pSummary, QString(), u"Сохранить изменения"_s, QString(), 0))
        return PostSummary();
    CancelSummary();
    return true;
}

// The page stays as it is when pending totals could not be saved.
void TA19NDSSection_fm::ShowOperations() {
    if (!ResolveSummary())
        return;
    if (pc)
        pc->setCurrentIndex(0);
    g->setFocus();
}

void TA19NDSSection_fm::ShowSummary() {
    // The totals follow the blocks as they are now.
    if (!SummaryChanged()) {
        // The row is reread only when nothing is pending, so the user's unsaved totals are never
        // overwritten.
        a19().qA19NDS().refreshRow();
        summary->refresh();
    }
    if (pc)
        pc->setCurrentIndex(1);
    // The focus goes to the topmost editor that can take focus. Editors with NoFocus are passed
    // over; when none is left, the focus goes to the button.
    QWidget* first = nullptr;
    for (QWidget* e : lineEditors)
        if (e->focusPolicy() != Qt::NoFocus && (!first || e->y() < first->y()))
            first = e;
    (first ? first : static_cast<QWidget*>(bSaveSummary))->setFocus();
}

// For a formed declaration the button reads "Закрыть". Otherwise a successful save returns to the
// operations.
void TA19NDSSection_fm::SaveSummary() {
    if (locked()) {
        close();
        return;
    }
    if (PostSummary())
        ShowOperations();
}

// The focus belongs to a grid when the focus widget is that grid or lies inside it. Focus on the
// totals gives nullptr.
TNKGrid* TA19NDSSection_fm::focusedGrid() const {
    QWidget* f = QApplication::focusWidget();
    for (const auto& [grid, actions] : m_gridActions)
        if (f && (f == grid || grid->isAncestorOf(f)))
            return grid;
    return nullptr;
}

void TA19NDSSection_fm::AddGridActions(TNKGrid* grid, const QList<QAction*>& actions) {
    m_gridActions.append({grid, actions});
    UpdateGridActions();
}

// The grids share Enter, Ins, Backspace, Delete and Ctrl+A, so enabling only the focused grid's
// actions decides which grid a key reaches. Actions whose tag is not 0 are left as they are.
void TA19NDSSection_fm::UpdateGridActions() {
    TNKGrid* f = focusedGrid();
    for (const auto& [grid, actions] : m_gridActions)
        for (QAction* a : actions)
            if (core::tagOf(a) == 0)
                a->setEnabled(grid == f);
}

// In a grid, Esc closes the window, and closeEvent resolves the totals. An open combo list only
// closes its popup. Anywhere else, Esc drops pending totals and returns to the operations.
void TA19NDSSection_fm::Esc() {
    if (focusedGrid()) {
        close();
        return;
    }
    if (auto* c = qobject_cast<QComboBox*>(QApplication::focusWidget()); c && c->view()->isVisible()) {
        c->hidePopup();
        return;
    }
    CancelSummary();
    ShowOperations();
}

void TA19NDSSection_fm::closeEvent(QCloseEvent* e) {
    // An unresolved save keeps the window open.
    if (!ResolveSummary()) {
        e->ignore();
        return;
    }
    TA19NDSBlocks_fm::closeEvent(e);
}

// A card has run in the meantime and the focus may have moved, so the enabled state is computed
// again.
void TA19NDSSection_fm::Ins() {
    TA19NDSBlocks_fm::Ins();
    UpdateGridActions();
}

void TA19NDSSection_fm::Ope() {
    TA19NDSBlocks_fm::Ope();
    UpdateGridActions();
}

void TA19NDSSection_fm::Del() {
    TA19NDSBlocks_fm::Del();
    UpdateGridActions();
}

// Section 4.

namespace {
// These texts are shared by grid titles, card lines and totals lines.
const QString kBase = u"Налоговая база"_s;
const QString kRestored = u"Сумма налога, ранее принятая к вычету и подлежащая восстановлению"_s;
const QString kCode = u"Код операции"_s;
const QString kIncrease =
    u"Сумма, на которую корректируется налоговая база при увеличении цены реализованных товаров (работ, услуг)"_s;
const QString kDecrease =
    u"Сумма, на которую корректируется налоговая база при уменьшении цены реализованных товаров (работ, услуг)"_s;
const QString kTax6 =
    u"Суммы налога, исчисленные по налоговым ставкам, предусмотренным пунктами 2, 3 статьи 164 "
    u"Налогового кодекса Российской Федерации"_s;
const QString kDeductions6 =
    u"Сумма налоговых вычетов по операциям по реализации товаров (работ, услуг), "
    u"обоснованность применения налоговой ставки 0 процентов по которым документально не "
    u"подтверждена"_s;
const QString kCorrection6 =
    u"Корректировка сумм налога, ранее исчисленных по налоговым ставкам, предусмотренным "
    u"пунктами 2, 3 статьи 164 Налогового кодекса Российской Федерации"_s;
const QString kSales7 = u"Стоимость реализованных (переданных) товаров (работ, услуг), без налога в рублях"_s;
const QString kPurchases7 =
    u"Стоимость приобретенных товаров (работ, услуг), не облагаемых налогом, в рублях"_s;
const QString kTax7 =
    u"Сумма налога по приобретенным товарам (работам, услугам), не подлежащая вычету, в рублях"_s;
const QString kConfirmed = u"По операциям, обоснованность применения налоговой ставки 0 процентов по которым "
                           u"документально подтверждена в предыдущих налоговых периодах:"_s;
const QString kNotConfirmed =
    u"По операциям, обоснованность применения налоговой ставки 0 процентов по которым "
    u"документально не подтверждена в предыдущих налоговых периодах:"_s;
} // namespace

TA19NDS040_fm::TA19NDS040_fm(TA19NDS_dm& dm, qint64 nmr, QWidget* declarationWindow)
    : TA19NDSSection_fm(dm, nmr, dm.qA19NDSD(), u"NMD"_s, u"040"_s,
                        u"Раздел 4. Расчет суммы налога по операциям по реализации товаров (работ, услуг), "
                        u"обоснованность применения налоговой ставки 0 процентов по которым документально "
                        u"подтверждена"_s,
                        u"F3: Итого"_s, declarationWindow) {
    setObjectName(u"A19NDS040_fm"_s);
    g->setWrappedTitles(true);
    g->AddGridColumn(0, u"P010"_s, QString(), u"Операция"_s, 1, 0);
    g->AddGridColumn(0, u"P020_G"_s, QString(), kBase, 2, 170);
    g->AddGridColumn(0, u"P050_G"_s, QString(), kRestored, 2, 170);
    // Lines added with isCode are read-only text fields; 070 and 080 can be edited, while 120 and
    // 130 are read-only totals.
    AddSummaryLine(u"060"_s, u"R040P060"_s, kCode, true, true);
    AddSummaryLine(u"070"_s, u"R040P070"_s, kBase, false);
    AddSummaryLine(u"080"_s, u"R040P080"_s, kRestored, false);
    AddSummaryLine(u"090"_s, u"R040P090"_s, kCode, true, true);
    AddSummaryLine(u"100"_s, u"R040P100"_s, kIncrease, false);
    AddSummaryLine(u"110"_s, u"R040P110"_s, kDecrease, false);
    AddSummaryLine(u"120"_s, u"R040P120"_s, u"Итого сумма налога, исчисленная к возмещению по разделу 4"_s,
                   true);
    AddSummaryLine(u"130"_s, u"R040P130"_s, u"Итого сумма налога, исчисленная к уплате по разделу 4"_s, true);
    FinishSummary();
}

// The card works on the current row of qA19NDSD; the result tells whether it was saved.
bool TA19NDS040_fm::OpenCard() {
    TA19NDS040_bk card(a19(), this);
    return RunCard(card);
}

// Each line gives the code, the column and the text; true marks the operation line. The group "40"
// restricts the chooser.
TA19NDS040_bk::TA19NDS040_bk(TA19NDS_dm& dm, QWidget* parent)
    : TA19NDSOperation_bk(
          dm, dm.qA19NDSD(), u"40"_s,
          {{u"010"_s, u"P010"_s, kCode, true},
           {u"020"_s, u"P020"_s, kBase},
           {u"030"_s, u"P030"_s,
            u"Налоговые вычеты по операциям, обоснованность применения налоговой ставки 0 процентов по "
            u"которым "
            u"документально подтверждена"_s},
           {u"040"_s, u"P040"_s,
            u"Сумма налога, ранее исчисленная по операциям, обоснованность применения налоговой ставки 0 "
            u"процентов по которым ранее не была документально подтверждена"_s},
           {u"050"_s, u"P050"_s, kRestored}},
          parent) {
    setObjectName(u"A19NDS040_bk"_s);
}

// Section 6.

TA19NDS060_fm::TA19NDS060_fm(TA19NDS_dm& dm, qint64 nmr, QWidget* declarationWindow)
    : TA19NDSSection_fm(dm, nmr, dm.qA19NDSF(), u"NMF"_s, u"060"_s,
                        u"Раздел 6. Расчет суммы налога по операциям по реализации товаров (работ, услуг), "
                        u"обоснованность применения налоговой ставки 0 процентов по которым документально не "
                        u"подтверждена"_s,
                        u"F3: Итого"_s, declarationWindow) {
    setObjectName(u"A19NDS060_fm"_s);
    g->setWrappedTitles(true);
    g->AddGridColumn(0, u"P010"_s, QString(), u"Операция"_s, 1, 0);
    g->AddGridColumn(0, u"P020_G"_s, QString(), kBase, 2, 230);
    g->AddGridColumn(0, u"P030_G"_s, QString(), kTax6, 2, 230);
    g->AddGridColumn(0, u"P040_G"_s, QString(), kDeductions6, 2, 230);
    AddSummaryLine(
        u"050"_s, u"R060P050"_s,
        u"Итого суммы налога, исчисленные по налоговым ставкам, предусмотренным пунктами 2, 3 статьи "
        u"164 Налогового кодекса Российской Федерации"_s,
        true);
    AddSummaryLine(u"060"_s, u"R060P060"_s,
                   u"Итого сумма налоговых вычетов по операциям по реализации товаров (работ, услуг), "
                   u"обоснованность применения налоговой ставки 0 процентов по которым документально не "
                   u"подтверждена"_s,
                   true);
    AddSummaryLine(u"070"_s, u"R060P070"_s, kCode, true, true);
    AddSummaryLine(u"080"_s, u"R060P080"_s, kBase, false);
    AddSummaryLine(u"090"_s, u"R060P090"_s, kCorrection6, false);
    AddSummaryLine(u"100"_s, u"R060P100"_s, kRestored, false);
    AddSummaryLine(u"110"_s, u"R060P110"_s, kCode, true, true);
    AddSummaryLine(u"120"_s, u"R060P120"_s, kIncrease, false);
    AddSummaryLine(u"130"_s, u"R060P130"_s, kCorrection6, false);
    AddSummaryLine(u"140"_s, u"R060P140"_s, kDecrease + u" "_s, false);
    AddSummaryLine(u"150"_s, u"R060P150"_s, kCorrection6, false);
    AddSummaryLine(u"160"_s, u"R060P160"_s,
                   u"Итого сумма налога, исчисленная к уплате в бюджет по разделу 6"_s, true);
    AddSummaryLine(u"170"_s, u"R060P170"_s, u"Итого сумма налога, исчисленная к возмещению по разделу 6"_s,
                   true);
    FinishSummary();
}

bool TA19NDS060_fm::OpenCard() {
    TA19NDS060_bk card(a19(), this);
    return RunCard(card);
}

TA19NDS060_bk::TA19NDS060_bk(TA19NDS_dm& dm, QWidget* parent)
    : TA19NDSOperation_bk(dm, dm.qA19NDSF(), u"60"_s,
                          {{u"010"_s, u"P010"_s, kCode, true},
                           {u"020"_s, u"P020"_s, kBase},
                           {u"030"_s, u"P030"_s, kTax6},
                           {u"040"_s, u"P040"_s, kDeductions6}},
                          parent) {
    setObjectName(u"A19NDS060_bk"_s);
}

// Section 7.

TA19NDS070_fm::TA19NDS070_fm(TA19NDS_dm& dm, qint64 nmr, QWidget* declarationWindow)
    : TA19NDSSection_fm(
          dm, nmr, dm.qA19NDSG(), u"NMG"_s, u"070"_s,
          u"Раздел 7. Операции, не подлежащие налогообложению (освобождаемые от налогообложения); "
          u"операции, не признаваемые объектом налогообложения; операции по реализации товаров "
          u"(работ, услуг), местом реализации которых не признается территория Российской Федерации; "
          u"а также суммы оплаты, частичной оплаты в счет предстоящих поставок товаров (выполнения "
          u"работ, оказания услуг), длительность производственного цикла изготовления которых "
          u"составляет свыше шести месяцев"_s,
          QString(), declarationWindow) {
    // Section 7 has no summary caption, so its totals lie below the operations without tabs, and
    // its totals key is F3.
    setObjectName(u"A19NDS070_fm"_s);
    g->setWrappedTitles(true);
    g->AddGridColumn(0, u"P1"_s, QString(), kCode, 1, 0);
    g->AddGridColumn(0, u"P2_G"_s, QString(), kSales7, 2, 170);
    g->AddGridColumn(0, u"P3_G"_s, QString(), kPurchases7, 2, 170);
    g->AddGridColumn(0, u"P4_G"_s, QString(), kTax7, 2, 170);
    AddSummaryLine(
        u"010"_s, u"R070P010"_s,
        u"Сумма полученной оплаты, частичной оплаты в счет предстоящих поставок товаров (выполнения "
        u"работ, оказания услуг), длительность производственного цикла изготовления которых "
        u"составляет свыше шести месяцев, по перечню, определенному Правительством Российской "
        u"Федерации, в рублях"_s,
        false);
    FinishSummary();
    // The key hints of the two places of the window.
    auto* box = static_cast<QBoxLayout*>(p2->layout());
    for (const auto& [name, text] : {std::pair{u"lF2"_s, u"  F2:"_s}, std::pair{u"lF3"_s, u"  F3:"_s}}) {
        auto* l = new QLabel(text, p2);
        l->setObjectName(name);
        box->insertWidget(box->count() - 1, l);
    }
}

bool TA19NDS070_fm::OpenCard() {
    TA19NDS070_bk card(a19(), this);
    return RunCard(card);
}

TA19NDS070_bk::TA19NDS070_bk(TA19NDS_dm& dm, QWidget* parent)
    : TA19NDSOperation_bk(dm, dm.qA19NDSG(), u"70"_s,
                          {{u"1"_s, u"P1"_s, kCode, true},
                           {u"2"_s, u"P2"_s, kSales7},
                           {u"3"_s, u"P3"_s, kPurchases7},
                           {u"4"_s, u"P4"_s, kTax7}},
                          parent) {
    setObjectName(u"A19NDS070_bk"_s);
}

// Section 5.

TA19NDS050_fm::TA19NDS050_fm(TA19NDS_dm& dm, qint64 nmr, QWidget* declarationWindow)
    : TA19NDSSection_fm(
          dm, nmr, dm.qA19NDSE(), u"NME"_s, u"050"_s,
          u"Раздел 5. Расчет суммы налоговых вычетов по операциям по реализации товаров (работ, "
          u"услуг), обоснованность применения налоговой ставки 0 процентов по которым ранее "
          u"документально подтверждена (не подтверждена)"_s,
          u"F4: Итого"_s, declarationWindow) {
    // The periods grid g shows year and period; gOps to its right shows the current period's
    // operations.
    setObjectName(u"A19NDS050_fm"_s);
    g->AddGridColumn(0, u"P010"_s, QString(), u"Год"_s, 1, 39);
    g->AddGridColumn(0, u"P020"_s, QString(), u"Период"_s, 1, 0);

    // The operations of the current period, beside the periods.
    gOps = new TNKGrid(pOperations);
    gOps->setObjectName(u"gOps"_s);
    gOps->setMultiSelect(true);
    gOps->setWrappedTitles(true);
    gOps->AddGridColumn(0, u"P030"_s, QString(), u"Операция"_s, 1, 0);
    gOps->AddGridColumn(0, u"P040_G"_s, QString(), kConfirmed + u"|налоговая база"_s, 2, 130);
    gOps->AddGridColumn(0, u"P050_G"_s, QString(), kConfirmed + u"|налоговые вычеты"_s, 2, 130);
    gOps->AddGridColumn(0, u"P060_G"_s, QString(), kNotConfirmed + u"|налоговая база"_s, 2, 130);
    gOps->AddGridColumn(0, u"P070_G"_s, QString(), kNotConfirmed + u"|налоговые вычеты"_s, 2, 130);
    auto* ov = static_cast<QVBoxLayout*>(pOperations->layout());
    // Turning the operations layout horizontal puts gOps beside g, in a 1:4 stretch, with g at
    // least 180 pixels wide.
    ov->setDirection(QBoxLayout::LeftToRight);
    ov->setStretch(0, 1);
    ov->addWidget(gOps, 4);
    g->setMinimumWidth(core::Px(180));
    fb::DataSet& ea = dm.qA19NDSEA();
    ea.close();
    const fb::DataSet& e = dm.qA19NDSE();
    // With no period, MAS_NME is −1; otherwise it is the current period's NME.
    ea.setParam(u"MAS_NME"_s, e.isEmpty() ? fb::Value(qint64(-1)) : e.value(u"NME"_s));
    ea.open();
    gOps->setDataSet(&ea);

    aEntOps = new QAction(this);
    aInsOps = new QAction(this);
    aOpeOps = new QAction(this);
    aDelOps = new QAction(this);
    aAllOps = new QAction(this);
    core::BindAction(
        nullptr, QKeySequence(Qt::Key_Return), aEntOps, u"Выбрать"_s, nullptr, [this] { OpeOps(); }, this);
    aEntOps->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    core::BindAction(
        nullptr, QKeySequence(Qt::Key_Insert), aInsOps, u"Создать"_s, nullptr, [this] { InsOps(); }, this);
    core::BindAction(
        nullptr, QKeySequence(Qt::Key_Backspace), aOpeOps, u"Открыть"_s, nullptr, [this] { OpeOps(); }, this);
    core::BindAction(
        nullptr, QKeySequence(Qt::Key_Delete), aDelOps, u"Удалить"_s, nullptr, [this] { DelOps(); }, this);
    core::BindAction(
        nullptr, QKeySequence(Qt::CTRL | Qt::Key_A), aAllOps, u"Выделить все"_s, nullptr,
        [this] { gOps->selectAll(); }, this);
    // A click opens the card only while gOps's actions are enabled, that is, while gOps holds the
    // focus.
    connect(gOps, &TNKGrid::rowActivated, this, [this] {
        if (aOpeOps->isEnabled())
            OpeOps();
    });
    // In a formed declaration, creating and deleting operations stays off.
    if (locked()) {
        core::LockAction(aInsOps);
        core::LockAction(aDelOps);
    }
    AddGridActions(gOps, {aEntOps, aInsOps, aOpeOps, aDelOps, aAllOps});

    auto* aF3 = new QAction(this);
    // F3 returns to the operations page and, when there is a period, moves the focus to its
    // operations.
    core::BindAction(
        nullptr, QKeySequence(Qt::Key_F3), aF3, u"Операции периода"_s, nullptr,
        [this] {
            ShowOperations();
            if (!a19().qA19NDSE().isEmpty())
                gOps->setFocus();
        },
        this);

    AddSummaryLine(
        u"080"_s, u"R050P080"_s,
        u"Сумма налога, принимаемая к вычету, по операциям, обоснованность применения налоговой "
        u"ставки 0 процентов по которым документально подтверждена в предыдущих налоговых периодах, "
        u"исчисленная к возмещению по разделу 5"_s,
        true);
    AddSummaryLine(u"090"_s, u"R050P090"_s,
                   u"Сумма налога, принимаемая к вычету, по операциям, обоснованность применения налоговой "
                   u"ставки 0 процентов по которым документально не подтверждена в предыдущих налоговых "
                   u"периодах, исчисленная к возмещению по разделу 5"_s,
                   true);
    FinishSummary();
}

// The grid is detached before the shared data set is closed, so the set does not stay open after
// the window is gone.
TA19NDS050_fm::~TA19NDS050_fm() {
    gOps->setDataSet(nullptr);
    a19().qA19NDSEA().close();
}

bool TA19NDS050_fm::OpenCard() {
    TA19NDS050_bk card(a19(), this);
    return RunCard(card);
}

bool TA19NDS050_fm::OpenOperationCard() {
    TA19NDS050A_bk card(a19(), this);
    // The operation card is placed over gOps rather than over the periods grid.
    return RunCard(card, gOps);
}

// With no period there is nothing to attach an operation to. The period key is read before insert,
// and the new row gets it as NME together with a key from NewNMR.
void TA19NDS050_fm::InsOps() {
    const fb::DataSet& periods = a19().qA19NDSE();
    if (periods.isEmpty())
        return;
    const fb::Value nme = periods.value(u"NME"_s);
    fb::DataSet& ea = a19().qA19NDSEA();
    runCardAction(
        [this, &ea, nme] {
            ea.insert();
            core::ClearFields(ea);
            ea.setValue(u"NMA"_s, a19().nk().NewNMR());
            ea.setValue(u"NME"_s, nme);
            OpenOperationCard();
        },
        gOps, ea);
    UpdateGridActions();
}

void TA19NDS050_fm::OpeOps() {
    fb::DataSet& ea = a19().qA19NDSEA();
    if (ea.isEmpty())
        return;
    runCardAction([this] { OpenOperationCard(); }, gOps, ea);
    UpdateGridActions();
}

// An empty set gives nothing to delete; after the deletion, the list's actions and the grid
// actions are recomputed.
void TA19NDS050_fm::DelOps() {
    fb::DataSet& ea = a19().qA19NDSEA();
    if (ea.isEmpty())
        return;
    DeleteRows(1, gOps, ea);
    core::EnableActions(listActions(), p2);
    UpdateGridActions();
}

// The year takes four digits through the mask. The period code cannot be typed and is filled only
// by the Ins chooser. A new period opens that chooser first, and the focus starts in the year.
TA19NDS050_bk::TA19NDS050_bk(TA19NDS_dm& dm, QWidget* parent)
    : TA19NDSBlock_bk(dm.qA19NDSE(), decl::ui::Formed(dm), parent) {
    setObjectName(u"A19NDS050_bk"_s);
    setWindowTitle(u"  Карточка периода"_s);
    const bool ed = editable();
    decl::ui::LineLayout lines(pBlank, 220);
    eP010 = new core::TNKEditEh(pBlank);
    eP010->setObjectName(u"eP010"_s);
    lines.line(u"Отчетный год"_s, {{eP010, 44, 60, u"010"_s, 44}});
    BindTextEdit(eP010, u"P010"_s, nullptr, nullptr, u"9999"_s, ed, source());
    eP020 = new core::TNKEditEh(pBlank);
    eP020->setObjectName(u"eP020"_s);
    lines.line(u"Налоговый период (код)"_s, {{eP020, 44, 60, u"020"_s, 44}});
    BindTextEdit(eP020, u"P020"_s, nullptr, nullptr, QString(), false, source());
    Tfm::AddEditButton(eP020, u"…"_s, QKeySequence(Qt::Key_Insert), u"Ins"_s, [this] { ChoosePeriod(); });
    lines.finish();
    completeCodes = {{eP010, {4}, u"Отчетный год: четыре цифры"_s}};
    chooseFirst = [this] { return ChoosePeriod(); };
    firstFocus = eP010;
}

// Returns true only after the chosen year and period code are written into P010 and P020.
bool TA19NDS050_bk::ChoosePeriod() {
    if (locked())
        return false;
    const auto period = decl::ui::ChoosePeriod(this);
    if (!period)
        return false;
    dataSet()->setValue(u"P010"_s, period->first);
    dataSet()->setValue(u"P020"_s, period->second);
    return true;
}

// The two lines with an empty column are headings that split the operation's amounts into
// confirmed and not confirmed; the group is "50".
TA19NDS050A_bk::TA19NDS050A_bk(TA19NDS_dm& dm, QWidget* parent)
    : TA19NDSOperation_bk(dm, dm.qA19NDSEA(), u"50"_s,
                          {{u"030"_s, u"P030"_s, kCode, true},
                           {QString(), QString(), kConfirmed},
                           {u"040"_s, u"P040"_s, kBase},
                           {u"050"_s, u"P050"_s, u"Налоговые вычеты"_s},
                           {QString(), QString(), kNotConfirmed},
                           {u"060"_s, u"P060"_s, kBase},
                           {u"070"_s, u"P070"_s, u"Налоговые вычеты"_s}},
                          parent) {
    setObjectName(u"A19NDS050A_bk"_s);
}
