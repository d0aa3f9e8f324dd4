/*
 * Edits one additional sheet. Its header is the register row in qOGLAV: number, date, period,
 * year, note and two lines of totals. Its rows are in qDOPLI, opened with the header's NMR. The
 * user types the start totals; Recompute derives the result totals from them and from the rows,
 * and writes them into the header only where they differ. A new header is stored by StoreHeader
 * before the rows are touched: when the grid gets focus, before an insert, before a print and on
 * close. Row changes go through rowsChanged. m_busy keeps the focus filter from storing while the
 * window opens or closes.
 */
#include "toglav_dop_fm.h"

#include "toglav_bk.h"
#include "toglav_fm.h"
#include "toper_fm.h"

#include "core/appenv.h"
#include "core/clearfields.h"
#include "core/nkdm.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkactions.h"
#include "core/ui/nkcaption.h"
#include "core/ui/nkcomboboxEh.h"
#include "core/ui/nkdatetimeeditEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "core/ui/nknumbereditEh.h"
#include "core/ui/templatemenu.h"
#include "core/ui/uimetrics.h"
#include "fb/statement.h"
#include "refbooks/ui/tfmrefbook.h"
#include "register/oglav_columns.h"
#include "register/oglav_dm.h"
#include "register/oglav_reader.h"
#include "register/oglav_sheet.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace oglav;
using core::Money;

namespace {

// The rates in the order their columns are built, read and written.
constexpr std::array<Rate, 8> kRates = {R22, R20, R18, R10, R05, R07, R00, RNE};

// Column label of a rate: R00 is written as "0%" directly, and any other rate takes its number
// from Percent, so a rate whose Percent is 20 gives "20%".
QString percent(Rate r) {
    return r == R00 ? u"0%"_s : QString::number(Percent(r)) + u'%';
}

// A null column reads as a default Money; otherwise the value is scaled to two decimals before
// conversion, so 1234.5 becomes 123450 at scale 2.
Money moneyOf(const fb::Value& v) {
    return v.isNull() ? Money() : Money::fromScaled(v.toScaled(2).value, 2);
}

// Reads one side of the header totals from the current row: each rate's value, the tax of taxed
// rates only, the total tax and the sum. The side letter picks the columns through AmountColumn
// and the NAL_ and SUM_ prefixes. Untaxed rates keep a default tax.
Side readSide(const fb::DataSet& d, QChar side) {
    Side s;
    for (Rate r : kRates) {
        s.sto[size_t(r)] = moneyOf(d.value(AmountColumn(u"STO", r, side)));
        if (IsTaxed(r))
            s.nal[size_t(r)] = moneyOf(d.value(AmountColumn(u"NAL", r, side)));
    }
    s.nal_total = moneyOf(d.value(u"NAL_"_s + side));
    s.sum = moneyOf(d.value(u"SUM_"_s + side));
    return s;
}

} // namespace

// One function object shared by every sheet window; it is empty until InstallSheetPrinting assigns
// it, and the print menu checks it on each use.
TOGLAV_Dop_fm::PrintHook& TOGLAV_Dop_fm::printHook() {
    static PrintHook h;
    return h;
}

TOGLAV_Dop_fm::TOGLAV_Dop_fm(TNKDm& nk, TOGLAV_dm& dm, QWidget* parent)
    : TfmQ(parent, 0), m_nk(nk), m_dm(dm), m_head(new DataLinks(this)) {
    m_oper = dm.qOGLAV().value(u"OPER"_s).toString();
    // Any operation other than "dp" opens as a sales-book sheet.
    m_sheet = m_oper == u"dp"_s ? Mode::dp : Mode::dr;
    // A header still in insert state marks a sheet just created; closing uses this to drop an
    // empty new sheet without asking.
    m_created = dm.qOGLAV().state() == fb::DataSet::Insert;
    setObjectName(u"OGLAV_Dop_fm"_s);
    setWindowTitle(m_sheet == Mode::dr ? u" ДопЛист [книга продаж]"_s : u" ДопЛист [книга покупок]"_s);
    m_head->setDataSet(&dm.qOGLAV());

    auto* panel = new QWidget(this);
    panel->setObjectName(u"pHead"_s);
    // The header panel goes second in the base window's vertical layout, above the grid.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, panel);
    buildHeader(panel);

    for (const core::GridColumn& c : SheetRowColumns(m_sheet))
        g->AddGridColumn(c.group, c.field, c.displayFormat, c.title, c.alignment, c.width);
    g->setMultiSelect(true);

    fb::DataSet& rows = dm.qDOPLI();
    // The row query is reopened with this header's NMR as its only non-empty parameter; closing
    // first makes the new parameters take effect.
    rows.close();
    const qint64 nmr = dm.qOGLAV().value(u"NMR"_s).toInt();
    TOGLAV_dm::SetParams(rows, m_oper, {}, {}, {}, {}, nmr);
    try {
        rows.open();
    } catch (const std::exception& e) {
        // Rows that cannot be read are not known to be absent: such a sheet is never taken for empty.
        m_rowsRead = false;
        m_nk.ShowDBError(e);
    }
    StartOn(nk, rows, false);
    core::UnlockAction(aEnt, lEnt);
    const int operField = rows.fieldIndex(u"OPER"_s);
    // Rows with operation "ra" or "pa" are drawn in magenta. The column index is looked up once,
    // so the callback only compares text for each row.
    g->dataModel()->rowForeground = [this, operField](int row) {
        const QString oper = ds().text(row, operField);
        return oper == u"ra"_s || oper == u"pa"_s ? QVariant(QColor(Qt::magenta)) : QVariant();
    };

    auto tool = [](QToolBar* bar, const QString& name) {
        auto* b = new QToolButton(bar);
        b->setObjectName(name);
        b->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(b);
        return b;
    };
    tbPrn = tool(tb1, u"tbPrn"_s);
    tbLeft = tool(tb2, u"tbLeft"_s);
    tbRight = tool(tb2, u"tbRight"_s);
    aHead = new QAction(this);
    aPrn = new QAction(this);
    aAll = new QAction(this);
    using core::BindAction;
    // Alt+B jumps to the header's first field; it has no menu item or button.
    BindAction(
        nullptr, QKeySequence(Qt::ALT | Qt::Key_B), aHead, QString(), nullptr, [this] { eDOK_F->setFocus(); },
        this);
    // Ctrl+P drops the template menu down under the print button rather than printing at once.
    BindAction(
        pmGrid, QKeySequence(Qt::CTRL | Qt::Key_P), aPrn, u"Печать"_s, tbPrn,
        [this] { core::RunDropDownMenu(tbPrn, pmPrint); }, this);
    BindAction(pmGrid, QKeySequence(Qt::Key_Left), aLeft, u"Сдвиг влево"_s, tbLeft, nullptr, this);
    BindAction(pmGrid, QKeySequence(Qt::Key_Right), aRight, u"Сдвиг вправо"_s, tbRight, nullptr, this);
    BindAction(
        pmGrid, QKeySequence(Qt::CTRL | Qt::Key_A), aAll, u"Выделить все"_s, nullptr,
        [this] { g->selectAll(); }, this);
    // Items come from the sheet mode. Choosing one runs printHook, or says the function is not
    // available yet when no hook has been installed.
    pmPrint = core::TemplateMenu<PrintItem>(this, SheetPrintItems(m_sheet), [this](const PrintItem& item) {
        if (!printHook()) {
            ShowClose(g, QString(), u"Эта функция пока недоступна"_s, QString());
            return;
        }
        printHook()(*this, item);
    });

    // Reorders the key hints of the bottom panel. The Ent hint is taken out and hidden, and Bs,
    // Ins, Del, the header hint and the print hint are put first, in that order.
    auto* h = static_cast<QHBoxLayout*>(p2->layout());
    lBs->setText(u" Bs"_s);
    lIns->setText(u"  Ins"_s);
    lDel->setText(u" Del"_s);
    lHead = new QLabel(u"  ~b-шапка"_s, p2);
    lHead->setObjectName(u"lHead"_s);
    lHead->setToolTip(u"К шапке допЛиста (Alt+B)"_s);
    lPrn = new QLabel(u"  ^p  "_s, p2);
    lPrn->setObjectName(u"lPrn"_s);
    lPrn->setToolTip(u"Печать (Ctrl+P)"_s);
    for (QLabel* l : {lEnt, lIns, lBs, lDel})
        h->removeWidget(l);
    core::HideLabels(lEnt);
    int i = 0;
    for (QLabel* l : {lBs, lIns, lDel, lHead, lPrn})
        h->insertWidget(i++, l);

    g->installEventFilter(this);
    // Every focus change in the application re-enables or disables the row actions; the destructor
    // disconnects this.
    connect(qApp, &QApplication::focusChanged, this, [this] { focusMoved(); });
    resize(core::PxSize(900, 560));
    // An existing sheet is ready at once. A new one stays busy until showEvent has defaulted its
    // date, so that focus reaching the grid does not store a header still being set up.
    if (!m_created)
        m_busy = false;
    // Snapshot of the header as opened; for a new sheet showEvent takes it again after setting the
    // date.
    m_untouched = headerValues();
    showRates();
}

TOGLAV_Dop_fm::~TOGLAV_Dop_fm() {
    // The focus moves while the widgets go: the key hints of a window half gone are not to be touched.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

fb::DataSet& TOGLAV_Dop_fm::header() const {
    return m_dm.qOGLAV();
}

// Builds two parts. First come three lines of header fields at design coordinates 26 pixels apart.
// Then a grid of totals: row 1 holds the editable start side and row 2 the computed result side,
// with one column for the sum and then one or two for each rate.
void TOGLAV_Dop_fm::buildHeader(QWidget* panel) {
    auto* v = new QVBoxLayout(panel);
    auto* fields = new QWidget(panel);
    // Three lines of 26 plus a margin of 8, i.e. 86, so the fixed-position fields are not clipped.
    fields->setMinimumSize(core::PxSize(760, 3 * 26 + 8));
    v->addWidget(fields);
    int y = 4;
    eDOK_F = refbooks::AddEdit(this, fields, m_head, u"DOK_F"_s, u"ДопЛист №"_s, 150, y, 60, QString(), 140,
                               false);
    eDOK_F->setMaxLength(3);
    eDAT_F = new core::TNKDateTimeEditEh(fields);
    eDAT_F->setObjectName(u"eDAT_F"_s);
    core::SetDesignGeometry(eDAT_F, 250, y, 100, 22);
    eDAT_F->Caption()->setText(u"от"_s);
    eDAT_F->Caption()->setCaptionWidth(30);
    BindDateEdit(eDAT_F, u"DAT_F"_s, nullptr, true, m_head);
    y += 26;
    // The period combo shows the SheetPeriods texts and stores the same text as its key.
    cDOK_N = refbooks::AddCombo(
        this, fields, m_head, u"DOK_N"_s, u"Налоговый период"_s, SheetPeriods(),
        [] {
            QVariantList keys;
            for (const QString& p : SheetPeriods())
                keys.append(p);
            return keys;
        }(),
        150, y, 130, 140);
    // Every period is visible without scrolling.
    cDOK_N->setMaxVisibleItems(int(SheetPeriods().size()));
    eDOK_S =
        refbooks::AddEdit(this, fields, m_head, u"DOK_S"_s, u", год"_s, 330, y, 50, QString(), 40, false);
    eDOK_S->setMaxLength(4);
    y += 26;
    ePRM = refbooks::AddEdit(this, fields, m_head, u"PRM"_s, u"Примечание"_s, 150, y, 560, QString(), 140);

    auto* totals = new QWidget(panel);
    totals->setObjectName(u"pTotals"_s);
    auto* grid = new QGridLayout(totals);
    grid->setContentsMargins(0, 0, 0, 0);
    // The operation decides which header columns are the start side and which are the result side.
    const QChar startSide = SheetStartSide(m_oper), resultSide = SheetResultSide(m_oper);
    auto head = [totals, grid](const QString& text, int col, const QString& name) {
        auto* l = new QLabel(text, totals);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignCenter);
        grid->addWidget(l, 0, col);
    };
    // Each total is a number edit bound to its header column, named start_ or result_ plus that
    // column. Only the start side is editable, and leaving one of its edits recomputes the result.
    auto amount = [this, totals, grid](const QString& field, int row, int col, bool editable) {
        auto* e = new core::TNKNumberEditEh(totals);
        e->setObjectName((row == 1 ? u"start_"_s : u"result_"_s) + field);
        e->Caption()->hide();
        e->setMinimumWidth(core::Px(88));
        e->setDisplayFormat(u"### ### ### ### ##0.00"_s);
        // The whole range of the column: an invoice above a hundred million is a real one.
        BindNumberEdit(e, field, nullptr, 2, 20, editable, m_head);
        grid->addWidget(e, row, col);
        if (editable)
            connect(e, &QLineEdit::editingFinished, this, [this] { Recompute(); });
        return e;
    };
    auto* lStart = new QLabel(u"Итого"_s, totals);
    auto* lResult = new QLabel(u"Всего"_s, totals);
    grid->addWidget(lStart, 1, 0);
    grid->addWidget(lResult, 2, 0);
    head(u"Сумма с НДС"_s, 1, u"hSUM"_s);
    start.sum = amount(u"SUM_"_s + startSide, 1, 1, true);
    result.sum = amount(u"SUM_"_s + resultSide, 2, 1, false);
    int col = 2;
    // Column 0 holds the row labels and column 1 the sum. Each rate then takes one column for its
    // value and, if taxed, one for its tax. With the first rate taxed, it fills columns 2 and 3
    // and the next rate starts at 4.
    for (Rate r : kRates) {
        const auto i = size_t(r);
        const QString suffix = RateSuffix(r);
        // Header labels are named hSTO_ or hNAL_ plus the rate suffix, so showRates can find them
        // by name.
        head(r == RNE ? u"Без НДС"_s : u"Стоим ["_s + percent(r) + u']', col, u"hSTO_"_s + suffix);
        start.sto[i] = amount(AmountColumn(u"STO", r, startSide), 1, col, true);
        result.sto[i] = amount(AmountColumn(u"STO", r, resultSide), 2, col, false);
        ++col;
        if (IsTaxed(r)) {
            head(u"НДС ["_s + percent(r) + u']', col, u"hNAL_"_s + suffix);
            start.nal[i] = amount(AmountColumn(u"NAL", r, startSide), 1, col, true);
            result.nal[i] = amount(AmountColumn(u"NAL", r, resultSide), 2, col, false);
            ++col;
        }
    }
    v->addWidget(totals);
    // A new year can change both the rates in force and the result, so it refreshes both; choosing
    // a period refreshes only which rates are shown.
    connect(eDOK_S, &QLineEdit::editingFinished, this, [this] {
        showRates();
        Recompute();
    });
    connect(cDOK_N, qOverload<int>(&QComboBox::activated), this, [this] { showRates(); });
}

// Asks SheetRates which rates apply for the header's period, year and both sides' totals. It then
// shows or hides the four edits and two labels of each taxed rate; untaxed rates are never hidden
// here.
void TOGLAV_Dop_fm::showRates() {
    const fb::DataSet& h = header();
    const QList<Rate> rates =
        SheetRates(h.value(u"DOK_N"_s).toString(), h.value(u"DOK_S"_s).toString(),
                   readSide(h, SheetStartSide(m_oper)), readSide(h, SheetResultSide(m_oper)));
    for (Rate r : kRates) {
        if (!IsTaxed(r))
            continue;
        const bool shown = rates.contains(r);
        const auto i = size_t(r);
        const QString suffix = RateSuffix(r);
        for (QWidget* w : {static_cast<QWidget*>(start.sto[i]), static_cast<QWidget*>(start.nal[i]),
                           static_cast<QWidget*>(result.sto[i]), static_cast<QWidget*>(result.nal[i])})
            w->setVisible(shown);
        for (const QString& name : QStringList{u"hSTO_"_s + suffix, u"hNAL_"_s + suffix})
            if (auto* l = findChild<QLabel*>(name))
                l->setVisible(shown);
    }
    // Every total of the header whole: the window is at least as wide as the columns now shown.
    setMinimumWidth(findChild<QWidget*>(u"pHead"_s)->minimumSizeHint().width());
    // The window only grows here; a window already wide enough keeps its size.
    if (width() < minimumWidth())
        resize(minimumWidth(), height());
}

// Text snapshot of what the user can type: number, period, year, note and the start side. The date
// and the result side are left out, so the defaulted date and recomputed totals do not count as a
// change.
QStringList TOGLAV_Dop_fm::headerValues() const {
    QStringList v;
    const fb::DataSet& h = header();
    for (const QString& f : {u"DOK_F"_s, u"DOK_N"_s, u"DOK_S"_s, u"PRM"_s})
        v.append(h.value(f).toString());
    const Side s = readSide(h, SheetStartSide(m_oper));
    for (int i = 0; i < RateCount; ++i)
        v << s.sto[size_t(i)].toString() << s.nal[size_t(i)].toString();
    v << s.sum.toString();
    return v;
}

// Runs its body once, on the first show of a new sheet. It fills an invalid date with the work
// date and retakes the snapshot so that default is not taken as typing. Clearing m_busy then lets
// the grid's focus-in store the header.
void TOGLAV_Dop_fm::showEvent(QShowEvent* e) {
    TfmQ::showEvent(e);
    if (m_created && m_busy) {
        if (!header().value(u"DAT_F"_s).toDate().isValid())
            header().setValue(u"DAT_F"_s, core::workDate());
        m_untouched = headerValues();
        m_busy = false;
        eDOK_F->setFocus();
    }
}

void TOGLAV_Dop_fm::focusMoved() {
    // The row actions work only on the rows: while the header has the keyboard, its keys are its own.
    const bool onRows = g->hasFocus();
    for (QAction* a : {aIns, aOpe, aDel, aPrn, aLeft, aRight, aAll})
        a->setEnabled(onRows);
    for (QLabel* l : {lBs, lIns, lDel, lHead, lPrn})
        l->setEnabled(onRows);
}

// Only a header in insert state is stored; in any other state it returns true at once. A check
// message containing "год" sends focus to the year edit, and any other message to the period
// combo. Recompute runs before the post so the result totals are stored with the header.
bool TOGLAV_Dop_fm::StoreHeader() {
    fb::DataSet& h = header();
    if (h.state() != fb::DataSet::Insert)
        return true;
    const QString problem = CheckSheetHeader(h.value(u"DOK_N"_s).toString(), h.value(u"DOK_S"_s).toString());
    if (!problem.isEmpty()) {
        ShowCancel(this, QString(), problem, QString());
        (problem.contains(u"год"_s) ? static_cast<QWidget*>(eDOK_S) : static_cast<QWidget*>(cDOK_N))
            ->setFocus();
        return false;
    }
    try {
        Recompute();
        h.post();
    } catch (const fb::Error& e) {
        ShowError(e.text());
        return false;
    }
    // Rate visibility is refreshed from the values just stored.
    showRates();
    return true;
}

bool TOGLAV_Dop_fm::eventFilter(QObject* watched, QEvent* event) {
    // Rows always point to a stored header: it is stored when the rows get the keyboard.
    if (watched == g && event->type() == QEvent::FocusIn && !m_busy &&
        header().state() == fb::DataSet::Insert) {
        // m_busy is set while storing, so that a focus-in caused by StoreHeader's own dialogs does
        // not start a second store.
        m_busy = true;
        const bool stored = StoreHeader();
        m_busy = false;
        // Swallowing the focus event keeps the user out of the rows while the header cannot be
        // stored.
        if (!stored)
            return true;
    }
    return TfmQ::eventFilter(watched, event);
}

// Skipped while the header is closed or the rows could not be read. Each row contributes its
// operation and its R or P part, whichever side the result is on. SheetResult combines these with
// the start totals.
void TOGLAV_Dop_fm::Recompute() {
    fb::DataSet& h = header();
    if (!h.isOpen() || !m_rowsRead)
        return;
    const QChar startSide = SheetStartSide(m_oper), resultSide = SheetResultSide(m_oper);
    const Side startTotals = readSide(h, startSide);
    QList<SheetRow> rows;
    if (ds().isOpen()) {
        EntryReader reader;
        for (int r = 0; r < ds().rowCount(); ++r) {
            const Entry e = reader.read(ds(), r);
            rows.append({e.oper, resultSide == u'R' ? e.r : e.p});
        }
    }
    const Side result = SheetResult(startTotals, rows);
    // Written only where it changed: opening a sheet does not rewrite its header.
    auto write = [&h](const QString& field, Money m) {
        if (moneyOf(h.value(field)) != m)
            h.setValue(field, fb::Scaled{m.kopecks(), 2});
    };
    // The start tax is derived from the typed start values by StartTax and written on the start
    // side.
    write(u"NAL_"_s + startSide, StartTax(startTotals));
    for (Rate r : kRates) {
        write(AmountColumn(u"STO", r, resultSide), result.sto[size_t(r)]);
        if (IsTaxed(r))
            write(AmountColumn(u"NAL", r, resultSide), result.nal[size_t(r)]);
    }
    write(u"SUM_"_s + resultSide, result.sum);
    write(u"NAL_"_s + resultSide, result.nal_total);
}

// A new header is stored through StoreHeader, and an edited stored one is recomputed and posted
// here. Either way, the print reads current totals.
bool TOGLAV_Dop_fm::StoreForPrint() {
    if (!StoreHeader())
        return false;
    if (header().state() == fb::DataSet::Edit) {
        try {
            Recompute();
            header().post();
        } catch (const fb::Error& e) {
            ShowError(e.text());
            return false;
        }
    }
    return true;
}

void TOGLAV_Dop_fm::rowsChanged() {
    Recompute();
    // What the rows changed is stored with them.
    if (header().state() == fb::DataSet::Edit) {
        try {
            header().post();
        } catch (const fb::Error& e) {
            ShowError(e.text());
        }
    }
    showRates();
}

// The header is stored first so the new row can take its NMR as NDL.
void TOGLAV_Dop_fm::Ins() {
    if (!StoreHeader())
        return;
    g->clearRowSelection();
    // A purchase sheet uses the first row code of its operation without asking. A sales sheet asks
    // through ChooseOper, and an empty choice cancels the insert.
    QString code = SheetRowCodes(m_oper).first();
    if (m_sheet == Mode::dr)
        code = ChooseOper(u"dr"_s, this);
    if (code.isEmpty())
        return;
    const qint64 sheet = header().value(u"NMR"_s).toInt();
    runCardAction([this, code, sheet] {
        // The new row gets a fresh NMR, the chosen code, no DAT_R and the sheet as NDL. L_NDS is
        // copied from the first S_OFFIC row when one exists.
        ds().insert();
        core::ClearFields(ds());
        ds().setValue(u"NMR"_s, m_nk.NewNMR());
        ds().setValue(u"OPER"_s, code);
        ds().setValue(u"DAT_R"_s, fb::Value());
        ds().setValue(u"NDL"_s, sheet);
        fb::Transaction tr(m_nk.db(), fb::Transaction::Read);
        fb::Statement q(tr, u"select L_NDS from S_OFFIC"_s);
        q.open();
        if (q.fetch())
            ds().setValue(u"L_NDS"_s, q.value(0).toString());
        q.close();
        // The card opens in the book's entry mode: kr for a sales sheet, kp for a purchase sheet.
        TOGLAV_bk card(m_nk, ds(), m_sheet == Mode::dr ? Mode::kr : Mode::kp, true, this);
        PositionAt(&card, 1, g);
        card.exec();
    });
    // Totals and rates are refreshed whether or not the card saved.
    rowsChanged();
}

void TOGLAV_Dop_fm::Ope() {
    // An empty sheet has no row to open.
    if (ds().isEmpty())
        return;
    g->clearRowSelection();
    runCardAction([this] {
        TOGLAV_bk card(m_nk, ds(), m_sheet == Mode::dr ? Mode::kr : Mode::kp, true, this);
        PositionAt(&card, 1, g);
        card.exec();
    });
    rowsChanged();
}

// Totals follow the deletion.
void TOGLAV_Dop_fm::Del() {
    TfmQ::Del();
    rowsChanged();
}

void TOGLAV_Dop_fm::Esc() {
    // From the header Esc goes back to the rows, and from the rows it leaves the sheet; a sheet not stored
    // yet has no rows to go back to.
    if (!g->hasFocus() && header().state() != fb::DataSet::Insert) {
        g->setFocus();
        return;
    }
    close();
}

// There are three cases. An empty, unchanged new sheet is dropped without asking: cancelled if
// never posted, deleted if it was. An empty existing sheet is deleted after the user agrees.
// Otherwise a pending header is stored, and an edited one is recomputed and posted.
void TOGLAV_Dop_fm::closeEvent(QCloseEvent* e) {
    m_busy = true;
    fb::DataSet& h = header();
    // Counts as empty only when the rows were actually read, so a sheet whose rows failed to load
    // is never dropped.
    const bool empty = m_rowsRead && ds().isOpen() && ds().isEmpty();
    const bool untouched = headerValues() == m_untouched;
    try {
        if (empty && m_created && untouched) {
            // A new sheet nobody wrote anything in goes as it came.
            if (h.state() == fb::DataSet::Insert)
                h.cancel();
            else
                h.deleteRow();
        } else if (empty && !m_created &&
                   AskYesNo(1, g, QString(), u"В допЛисте нет записей. Удалить допЛист?"_s, QString(), 1)) {
            if (h.state() != fb::DataSet::Browse)
                h.cancel();
            h.deleteRow();
        } else if (h.state() == fb::DataSet::Insert || h.state() == fb::DataSet::Edit) {
            // A new header failing its checks: the user may close without saving, or the close is
            // refused and editing goes on.
            if (h.state() == fb::DataSet::Insert && !StoreHeader()) {
                if (AskYesNo(1, g, QString(), u"Закрыть допЛист без сохранения?"_s, QString(), 1)) {
                    h.cancel();
                    TfmQ::closeEvent(e);
                    return;
                }
                m_busy = false;
                e->ignore();
                return;
            }
            if (h.state() == fb::DataSet::Edit) {
                Recompute();
                h.post();
            }
        }
    } catch (const fb::Error& err) {
        // A database error keeps the window open and ready for input again.
        ShowError(err.text());
        m_busy = false;
        e->ignore();
        return;
    }
    TfmQ::closeEvent(e);
}

// Opens the sheet as a modal dialog on the list's current row, sized to the register window and
// placed over it. The number argument is not used, and the editor returns true.
void InstallSheetEditor() {
    TOGLAV_fm::registerEditor(Editor::Sheet, [](TOGLAV_fm& list, qint64) {
        TOGLAV_Dop_fm sheet(list.nk(), list.dm(), &list);
        // Over the register window, which it belongs to.
        sheet.resize(list.size());
        sheet.move(list.mapToGlobal(QPoint(2, 0)));
        sheet.exec();
        return true;
    });
}
