/*
 * Runs the list of one section's lines of a declaration over the shared data set dm.qA19NDSH,
 * opened with the declaration number, the section and no source. The constructor builds the grid
 * columns, tool buttons, keys, hints and load menu, and hides the filter, totals and load where
 * the section has none. UpdateState rereads the declaration row on each call and enables actions
 * by the section's editability and the lock. Insert gets a kind, fills a new row and opens
 * TA19NDSH_bk. Tab flips STS by a direct update. The filter and each load reopen the lines through
 * ApplySource, which keeps the current row. AskExistingLines and RunLineLoad are shared with the
 * file import.
 */
#include "ta19ndsh_fm.h"

#include "ta19nds_doc.h"
#include "ta19nds_oper.h"
#include "ta19ndsh_bk.h"
#include "ta19ndsh_flt.h"
#include "ta19ndsh_sum.h"

#include "declaration/a19nds_calc.h"
#include "declaration/a19nds_codes.h"
#include "declaration/a19ndsh_list.h"
#include "declaration/a19ndsh_load.h"
#include "declaration/decl_form.h"
#include "declaration/ta19nds_dm.h"

#include "core/clearfields.h"
#include "core/dberror.h"
#include "core/nkdm.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkactions.h"
#include "core/ui/nkgrid.h"
#include "core/ui/placement.h"
#include "core/ui/uimetrics.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// The function-local static holds the installed import; it stays empty until RegisterFileImport
// runs, and the menu item checks for that.
TA19NDSH_fm::FileImport& fileImport() {
    static TA19NDSH_fm::FileImport import;
    return import;
}

// Locks or unlocks an action together with its hint label, when one is given.
void allow(QAction* a, bool on, QLabel* hint = nullptr) {
    on ? core::UnlockAction(a, hint) : core::LockAction(a, hint);
}

} // namespace

void TA19NDSH_fm::RegisterFileImport(FileImport import) {
    fileImport() = std::move(import);
}

TA19NDSH_fm::TA19NDSH_fm(TA19NDS_dm& dm, qint64 nmr, const QString& section, QWidget* parent)
    : TfmQ(parent, 0), m_dm(dm), m_nmr(nmr), m_section(section) {
    setObjectName(dm.form().prefix + u"NDSH_fm"_s);
    setWindowTitle(u"  "_s + decl::SectionTitle(decl::SectionListCode(section)).trimmed());
    for (const core::GridColumn& c : decl::LineListColumns(section, dm.form()))
        g->AddGridColumn(c.group, c.field, c.displayFormat, c.title, c.alignment, c.width);
    // Several lines can be selected; Ctrl+A selects them all.
    g->setMultiSelect(true);

    tbFlt = AddToolButton(tb1, u"tbFlt"_s);
    tbSum = AddToolButton(tb1, u"tbSum"_s);
    tbImp = AddToolButton(tb1, u"tbImp"_s);
    tbLeft = AddToolButton(tb2, u"tbLeft"_s);
    tbRight = AddToolButton(tb2, u"tbRight"_s);
    // These have no picture: their captions stand on the buttons.
    for (QToolButton* b : {tbFlt, tbSum, tbImp, tbLeft, tbRight})
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* top = static_cast<QHBoxLayout*>(p1->layout());
    lSource = new QLabel(p1);
    lSource->setObjectName(u"lSource"_s);
    top->insertWidget(2, lSource);
    lProgress = new QLabel(p1);
    lProgress->setObjectName(u"lProgress"_s);
    top->addWidget(lProgress);
    // The section's indicator of a correction: whether what was filed before is still in force.
    auto* lPrev = new QLabel(u"Ранее представленные сведения"_s, p1);
    lPrev->setObjectName(u"lPrev"_s);
    cPrev = new QComboBox(p1);
    cPrev->setObjectName(u"cPrev"_s);
    // The blank first item with empty data is also the fallback for a value that findData does not
    // match.
    cPrev->addItem(QString(), QString());
    cPrev->addItem(decl::IndicatorText(u"0"_s), u"0"_s);
    cPrev->addItem(decl::IndicatorText(u"1"_s), u"1"_s);
    // Display only: UpdateState sets it from the declaration row.
    cPrev->setEnabled(false);
    cPrev->setFocusPolicy(Qt::NoFocus);
    top->addWidget(lPrev);
    top->addWidget(cPrev);

    fb::DataSet& lines = dm.qA19NDSH();
    // The data set is closed first so that all three parameters are set before it opens again.
    lines.close();
    lines.setParam(u"NMR_"_s, nmr);
    lines.setParam(u"OPER_"_s, section);
    // A null SRC_ lists the lines of every source.
    lines.setParam(u"SRC_"_s, fb::Value());
    lines.open();
    StartOn(dm.nk(), lines, false);
    // Enter opens the line, as Backspace does.
    core::UnlockAction(aEnt, lEnt);

    using core::BindAction;
    aTab = new QAction(this);
    aFlt = new QAction(this);
    aSum = new QAction(this);
    aImp = new QAction(this);
    aAll = new QAction(this);
    BindAction(
        pmGrid, QKeySequence(Qt::Key_Tab), aTab, u"Статус"_s, nullptr, [this] { Mark(); }, this);
    BindAction(
        pmGrid, QKeySequence(Qt::ALT | Qt::Key_F), aFlt, u"Фильтр"_s, tbFlt, [this] { Filter(); }, this);
    BindAction(
        pmGrid, QKeySequence(Qt::ALT | Qt::Key_S), aSum, u"Сумма"_s, tbSum, [this] { Sum(); }, this);
    BindAction(
        pmGrid, QKeySequence(Qt::ALT | Qt::Key_Z), aImp, u"Загрузить"_s, tbImp, [this] { Load(); }, this);
    BindAction(pmGrid, QKeySequence(Qt::Key_Left), aLeft, u"Сдвиг влево"_s, tbLeft, nullptr, this);
    BindAction(pmGrid, QKeySequence(Qt::Key_Right), aRight, u"Сдвиг вправо"_s, tbRight, nullptr, this);
    BindAction(
        pmGrid, QKeySequence(Qt::CTRL | Qt::Key_A), aAll, u"Выделить все"_s, nullptr,
        [this] { g->selectAll(); }, this);

    pmLoad = new QMenu(this);
    pmLoad->setObjectName(u"pmLoad"_s);
    tbImp->setMenu(pmLoad);
    tbImp->setPopupMode(QToolButton::InstantPopup);
    for (const decl::LoadItem& item : decl::LoadItems(section)) {
        QAction* a = pmLoad->addAction(item.caption);
        a->setData(item.caption);
        if (item.fromFile)
            connect(a, &QAction::triggered, this, [this] {
                if (!fileImport()) {
                    ShowClose(g, QString(), u"Загрузка из файла в программе пока отсутствует"_s, QString());
                    return;
                }
                fileImport()(*this);
                ApplySource(m_source);
                UpdateState();
            });
        else
            connect(a, &QAction::triggered, this, [this] { LoadFromRegister(); });
    }

    // The key hints of the bottom panel.
    auto* h = static_cast<QHBoxLayout*>(p2->layout());
    auto hint = [this](const QString& name, const QString& text) {
        auto* l = new QLabel(text, p2);
        l->setObjectName(name);
        return l;
    };
    lEnt->setText(u"  Ent:Bs"_s);
    lDel->setText(u"  Del"_s);
    lIns->setText(u"  Ins"_s);
    lTab = hint(u"lTab"_s, u"  Tb"_s);
    lFlt = hint(u"lFlt"_s, u"  ~f-фильтр"_s);
    lSum = hint(u"lSum"_s, u"  ~s-сумма"_s);
    lImp = hint(u"lImp"_s, u"  ~z-загрузить"_s);
    // The base hints are removed and reinserted at the front in the order Ent, Del, Ins, Tb, ~f,
    // ~s, ~z; lBs is hidden.
    for (QLabel* l : {lEnt, lIns, lBs, lDel})
        h->removeWidget(l);
    core::HideLabels(lBs);
    int i = 0;
    for (QLabel* l : {lEnt, lDel, lIns, lTab, lFlt, lSum, lImp})
        h->insertWidget(i++, l);
    // Enter's hint describes aOpe, since Ent only calls Ope.
    DescribeAction(aOpe, lEnt);
    DescribeAction(aTab, lTab);
    DescribeAction(aFlt, lFlt);
    DescribeAction(aSum, lSum);
    DescribeAction(aImp, lImp);

    // Sections 10, 11 and 12 have neither filter nor totals; 10 and 11 are shown only.
    if (!decl::FilterAndTotals(section)) {
        for (auto [a, l, b] : {std::tuple{aFlt, lFlt, tbFlt}, std::tuple{aSum, lSum, tbSum}}) {
            core::HideAction(a);
            core::HideLabels(l);
            b->hide();
        }
    }
    if (decl::LoadItems(section).isEmpty()) {
        core::HideAction(aImp);
        core::HideLabels(lImp);
        tbImp->hide();
    }
    // A tool button stands in its bar through the bar's own action: that one is hidden with it.
    for (QToolButton* b : {tbFlt, tbSum, tbImp})
        for (QAction* a : tb1->actions())
            if (tb1->widgetForAction(a) == b)
                a->setVisible(b->defaultAction() && b->defaultAction()->isVisible());

    // The OPER column index is looked up once. Rows whose OPER yields a negative LineSign are
    // drawn magenta, and the others keep the default colour.
    const int operField = lines.fieldIndex(u"OPER"_s);
    g->dataModel()->rowForeground = [this, operField](int row) {
        return decl::LineSign(ds().text(row, operField)) < 0 ? QVariant(QColor(Qt::magenta)) : QVariant();
    };

    // Over the declaration window: its left edge and width, 25 pixels below its top and 25 pixels shorter.
    if (auto* doc = qobject_cast<TA19NDS_doc*>(parent)) {
        const QRect r = doc->geometry();
        setGeometry(r.left(), r.top() + core::Py(25), r.width(),
                    std::max(core::Py(200), r.height() - core::Py(25)));
    } else {
        // Opened from any other window, the list takes a fixed 1000×600.
        resize(core::PxSize(1000, 600));
    }
    UpdateState();
}

TA19NDSH_fm::~TA19NDSH_fm() {
    // The lines' data set lives in dm, so the window closes it when it goes.
    if (m_dm.qA19NDSH().isOpen())
        m_dm.qA19NDSH().close();
}

bool TA19NDSH_fm::locked() const {
    const fb::DataSet& d = m_dm.qA19NDS();
    // Only STS "*" locks; a closed or empty declaration data set counts as open.
    return d.isOpen() && !d.isEmpty() && d.value(u"STS"_s).toString() == u"*"_s;
}

void TA19NDSH_fm::UpdateState() {
    // The declaration row is reread on each call, so the lock and indicator follow changes made
    // elsewhere.
    m_dm.OpenDeclaration(m_nmr);
    const fb::DataSet& d = m_dm.qA19NDS();
    const bool correction = !d.isEmpty() && d.value(u"KOR"_s).toInt() != 0;
    // findData gives -1 for an unknown value; max turns that into 0, the blank item.
    cPrev->setCurrentIndex(std::max(
        0, cPrev->findData(d.isEmpty() ? QString() : d.value(decl::IndicatorColumn(m_section)).toString())));
    cPrev->setVisible(correction);
    if (auto* l = p1->findChild<QLabel*>(u"lPrev"_s))
        l->setVisible(correction);
    const bool editable = decl::LinesEditable(m_section);
    const bool open = !locked();
    allow(aIns, editable && open, lIns);
    // Opening follows editability only, so a locked line still opens, in a read-only card.
    allow(aOpe, editable);
    allow(aEnt, editable, lEnt);
    allow(aDel, editable && open, lDel);
    allow(aTab, editable && open, lTab);
    // The filter is toggled only where the section has one; aSum is not locked here.
    if (decl::FilterAndTotals(m_section))
        allow(aFlt, open, lFlt);
    if (!decl::LoadItems(m_section).isEmpty())
        allow(aImp, editable && open, lImp);
}

void TA19NDSH_fm::Ent() {
    Ope();
}

void TA19NDSH_fm::Ins() {
    // The key can reach Ins while the action is locked, so the check is repeated here.
    if (!aIns->isEnabled())
        return;
    // A section with a fixed kind skips the chooser; a chooser left without a choice gives an
    // empty kind, and nothing is inserted.
    QString kind = decl::FixedKind(m_section);
    if (kind.isEmpty()) {
        TA19NDS_oper chooser(m_section, window());
        kind = ChooseCode(chooser, this);
    }
    if (kind.isEmpty())
        return;
    runCardAction([this, kind] {
        // The new row takes a new NMH, the declaration's NMR, the kind as OPER, DOPL "*" for sheet
        // sections and KLIC "ul", then the subclass defaults, before the card opens.
        ds().insert();
        core::ClearFields(ds());
        ds().setValue(u"NMH"_s, m_dm.nk().NewNMR());
        ds().setValue(u"NMR"_s, m_nmr);
        ds().setValue(u"OPER"_s, kind);
        ds().setValue(u"DOPL"_s, decl::SectionOfSheets(m_section) ? u"*"_s : QString());
        ds().setValue(u"KLIC"_s, u"ul"_s);
        NewLineDefaults();
        OpenCard();
    });
}

bool TA19NDSH_fm::OpenCard() {
    TA19NDSH_bk card(m_dm.nk(), ds(), m_dm.form(), locked(), this);
    // Placed over the main window when there is one, else over the grid.
    PositionAt(&card, 1, core::MainWindowOf(this) ? core::MainWindowOf(this) : g);
    const bool saved = card.exec() == QDialog::Accepted;
    // Runs whether the card was saved or not, so the actions follow any change to the declaration.
    UpdateState();
    return saved;
}

QString TA19NDSH_fm::DeleteRefusalReason(const fb::Error& e) {
    // The known refusal text wins; any other error gets the base reason.
    return decl::RefusalMessage(e).value_or(TfmQ::DeleteRefusalReason(e));
}

void TA19NDSH_fm::Mark() {
    if (ds().isEmpty() || !aTab->isEnabled())
        return;
    // Only the mark is written.
    const qint64 nmh = ds().value(u"NMH"_s).toInt();
    const int sts = int(ds().value(u"STS"_s).toInt());
    try {
        // 1 - sts flips the mark between 0 and 1: a line with STS 1 becomes 0, and one with 0
        // becomes 1.
        m_dm.nk().ExecWrite(u"update A19NDSH set STS = :STS where NMH = :NMH"_s,
                            {{u"STS"_s, 1 - sts}, {u"NMH"_s, nmh}});
    } catch (const std::exception& e) {
        // A recognised refusal is shown and the row is left as it was; any other error propagates.
        if (const auto refusal = decl::RefusalMessage(e)) {
            ShowCancel(g, u"= Запрет ="_s, *refusal, QString());
            return;
        }
        throw;
    }
    // Rereads the row so the grid shows the new mark.
    ds().refreshRow();
}

void TA19NDSH_fm::ApplySource(const QString& source) {
    m_source = source;
    // The current NMH is kept so the cursor returns to the same line after the reopen; 0 means the
    // list was empty.
    const qint64 key = ds().isEmpty() ? 0 : ds().value(u"NMH"_s).toInt();
    ds().close();
    // An empty source becomes a null parameter, which lists every source.
    ds().setParam(u"SRC_"_s, source.isEmpty() ? fb::Value() : fb::Value(source));
    ds().open();
    if (key != 0)
        ds().locate(u"NMH"_s, key);
    lSource->setText(decl::SourceLabel(source));
}

void TA19NDSH_fm::Filter() {
    if (!aFlt->isEnabled())
        return;
    // The dialog opens on the current source; on Esc the filter stays as it was.
    TA19NDSH_flt dialog(m_dm, m_nmr, m_section, m_source, this);
    PositionAt(&dialog, 1, g);
    if (dialog.exec() == QDialog::Accepted)
        ApplySource(dialog.source());
    // Focus returns to the grid whether the dialog was accepted or not.
    g->setFocus();
}

void TA19NDSH_fm::Sum() {
    if (!aSum->isEnabled())
        return;
    TA19NDSH_sum window(ds(), m_section, m_dm.form(), this);
    PositionAt(&window, 1, g);
    window.exec();
    g->setFocus();
}

void TA19NDSH_fm::Load() {
    if (!aImp->isEnabled())
        return;
    // Drops down the load button's menu, whose items start the loads.
    core::DropDownButton(QPoint(0, 0), tbImp);
}

void TA19NDSH_fm::LoadFromRegister() {
    // Runs only when the load is allowed and the user confirms.
    if (!aImp->isEnabled() || !AskYesNo(1, g, QString(), u"Загрузить"_s, QString(), 0))
        return;
    TNKDm& nk = m_dm.nk();
    // The question about existing lines comes only when the section already holds lines of this
    // source; otherwise the load adds.
    const int before = decl::LinesOfLoadSource(nk.db(), m_nmr, m_section);
    const std::optional<decl::ExistingLines> existing =
        before > 0 ? AskExistingLines(g, decl::LoadSource(m_section), before) : decl::ExistingLines::Add;
    if (!existing)
        return;
    // During the load the actions are locked and the grid does not repaint; the progress callback
    // processes events without user input so only the counter updates.
    core::DisableActions(listActions(), p2);
    g->setUpdatesEnabled(false);
    QList<decl::SectionLoad> loads;
    const LineLoadOutcome outcome = RunLineLoad(nk, [&] {
        loads = decl::LoadFromRegister(nk.db(), m_nmr, {m_section}, *existing, [this](int written) {
            lProgress->setText(u"  Загружено строк: "_s + QString::number(written));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    });
    lProgress->clear();
    g->setUpdatesEnabled(true);
    core::EnableActions(listActions(), p2);
    // The list is reopened after the load whatever its outcome.
    ApplySource(m_source);
    UpdateState();
    // A refusal is shown first, then a failure reason; on success the report's first line appears,
    // an empty text when the report is empty.
    if (!outcome.refusal.isEmpty())
        ShowCancel(g, u"= Запрет ="_s, outcome.refusal, QString());
    else if (!outcome.reason.isEmpty())
        ShowCancel(g, QString(), u"Строки не загружены: раздел остался прежним"_s, outcome.reason);
    else
        ShowClose(g, QString(), decl::LoadReport(loads).value(0), QString());
    g->setFocus();
}

// Asks up to two questions. Yes to the first means replace the lines; No leads to the second,
// where Yes means add to them and No means cancel (nullopt).
std::optional<decl::ExistingLines> AskExistingLines(QWidget* anchor, const QString& source, int count) {
    const QString there = (source.isEmpty() ? u"В разделе строк без источника: "_s
                                            : u"В разделе строк из «"_s + source + u"»: "_s) +
                          QString::number(count);
    if (AskYesNo(1, anchor, there, u"Заменить их"_s, u"(«Нет» — добавить к ним)"_s, 0))
        return decl::ExistingLines::Replace;
    if (AskYesNo(1, anchor, there, u"Добавить к ним"_s, QString(), 1))
        return decl::ExistingLines::Add;
    return std::nullopt;
}

// Both catches keep the exception from propagating, so the wait cursor is restored after a refusal
// or an error. A LoadRefused gives the refusal text. Any other std::exception is logged and gives
// the reason: a recognised refusal text, else the database error message for an fb::Error, else
// the raw text.
LineLoadOutcome RunLineLoad(TNKDm& nk, const std::function<void()>& load) {
    LineLoadOutcome out;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        load();
    } catch (const decl::LoadRefused& e) {
        out.refusal = e.message();
    } catch (const std::exception& e) {
        nk.LogException(QString::fromUtf8(e.what()));
        const auto* fe = dynamic_cast<const fb::Error*>(&e);
        out.reason = decl::RefusalMessage(e).value_or(
            fe ? core::dbErrorMessage(*fe, QString()).value_or(fe->text()) : QString::fromUtf8(e.what()));
    }
    QApplication::restoreOverrideCursor();
    return out;
}
