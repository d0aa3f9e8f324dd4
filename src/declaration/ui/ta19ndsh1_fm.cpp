/*
 * Adds a header above the sheet list's grid. It holds one number edit per column that headColumns
 * gives, each bound through m_head (a DataLinks) to the declaration row qA19NDS rather than to the
 * lines. The base list's filter is removed, and the load button loses its menu, so it runs aImp,
 * whose Load override goes straight to LoadFromRegister. UpdateState makes the header edits follow
 * the declaration's lock. StoreHeader posts a pending edit of the declaration row when the grid
 * gains focus or the window closes; if the post throws, it cancels the edit and shows why.
 */
#include "ta19ndsh1_fm.h"

#include "declaration/decl_form.h"
#include "declaration/ta19nds_dm.h"

#include "core/ui/datalinks.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkactions.h"
#include "core/ui/nkcaption.h"
#include "core/ui/nkgrid.h"
#include "core/ui/nknumbereditEh.h"
#include "core/ui/uimetrics.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// One header amount: the declaration row's column it edits and the caption shown above its edit.
struct HeadColumn {
    QString field, label;
};

// The totals of the book before its additional sheets: the value and the tax of each rate of the form, then
// the value at 0 % and without tax.
QList<HeadColumn> headColumns(const QString& section, const decl::FormDescription& form) {
    // Section "dp" gets the single tax column; every other section gets the rate columns built
    // below.
    if (section == u"dp"_s)
        return {{u"R081P005"_s, u"Сумма НДС"_s}};
    // The amounts of the lines by their place in the sums (decl::SalesTotal::amount).
    const auto before = [&form](int amount) {
        // Returns the before field of the first sales091 entry whose amount place matches, or an
        // empty name when none does.
        for (const decl::SalesTotal& t : form.sales091)
            if (t.amount == amount)
                return t.before;
        return QString();
    };
    QList<HeadColumn> c;
    // Each tuple holds a rate, the place of its value and the place of its tax in the sums. A rate
    // the form lacks adds no columns: with all three rates this gives six columns, plus the two
    // below, eight in all; with 20 % only it gives four.
    const QList<std::tuple<oglav::Rate, int, int>> rates = {
        {oglav::R20, 0, 4}, {oglav::R18, 1, 5}, {oglav::R10, 2, 6}};
    for (const auto& [rate, sto, nal] : rates)
        if (form.HasRate(rate))
            c << HeadColumn{before(sto), u"Стоим ["_s + oglav::RateSuffix(rate) + u"%]"_s}
              << HeadColumn{before(nal), u"НДС ["_s + oglav::RateSuffix(rate) + u"%]"_s};
    // The 0 % value (place 3) and the untaxed value (place 7) are appended whatever rates the form
    // has.
    c << HeadColumn{before(3), u"Стоим [0%]"_s} << HeadColumn{before(7), u"Без НДС"_s};
    return c;
}

} // namespace

TA19NDSH1_fm::TA19NDSH1_fm(TA19NDS_dm& dm, qint64 nmr, const QString& section, QWidget* parent)
    : TA19NDSH_fm(dm, nmr, section, parent), m_head(new DataLinks(this)) {
    setObjectName(dm.form().prefix + u"NDSH1_fm"_s);
    m_head->setDataSet(&dm.qA19NDS());
    auto* panel = new QWidget(this);
    panel->setObjectName(u"pHead"_s);
    // The static cast requires the base window's layout to be a QVBoxLayout; index 1 puts the
    // header second, after the layout's first item.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, panel);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(core::Px(6), core::Py(4), core::Px(6), core::Py(4));
    auto* book = new QLabel(section == u"dp"_s ? u"[Книга покупок]"_s : u"[Книга продаж]"_s, panel);
    book->setObjectName(u"lBook"_s);
    grid->addWidget(book, 0, 0);
    auto* total = new QLabel(u"Итого"_s, panel);
    total->setObjectName(u"lTotal"_s);
    grid->addWidget(total, 1, 0);
    // Column 0 holds the row captions, so the amounts start at column 1 and each one takes the
    // next column.
    int column = 1;
    for (const HeadColumn& c : headColumns(section, dm.form())) {
        auto* l = new QLabel(c.label, panel);
        l->setAlignment(Qt::AlignCenter);
        grid->addWidget(l, 0, column);
        auto* e = new core::TNKNumberEditEh(panel);
        e->setObjectName(u"e"_s + c.field);
        e->Caption()->hide();
        e->setMinimumWidth(core::Px(110));
        e->setDisplayFormat(u"### ### ### ##0.00"_s);
        // Passing m_head links the edit to the declaration row's field named by the column, not to
        // the grid's lines.
        BindNumberEdit(e, c.field, nullptr, 2, 20, true, m_head);
        grid->addWidget(e, 1, column++);
        header.append(e);
    }
    // The stretch goes on the column after the last amount, which keeps the amounts packed to the
    // left.
    grid->setColumnStretch(column, 1);

    // The sheets' lists load without a menu and have no filter.
    tbImp->setMenu(nullptr);
    // With no menu, a click runs the button's action, which reaches Load and so the register load.
    tbImp->setPopupMode(QToolButton::DelayedPopup);
    core::HideAction(aFlt);
    core::HideLabels(lFlt);
    tbFlt->hide();
    // A tool button stands in the bar through its own action, so that action is hidden too;
    // otherwise its place would stay in the bar.
    for (QAction* a : tb1->actions())
        if (tb1->widgetForAction(a) == tbFlt)
            a->setVisible(false);

    // Alt+B focuses the first amount; when the form yields no columns the header is empty and the
    // key does nothing.
    aHead = new QAction(this);
    core::BindAction(
        nullptr, QKeySequence(Qt::ALT | Qt::Key_B), aHead, QString(), nullptr,
        [this] {
            if (!header.isEmpty())
                header.first()->setFocus();
        },
        this);
    lHead = new QLabel(u"  ~b-шапка"_s, p2);
    lHead->setObjectName(u"lHead"_s);
    lHead->setToolTip(u"К шапке (Alt+B)"_s);
    // The hint goes before the last item of the bottom panel's layout.
    static_cast<QHBoxLayout*>(p2->layout())->insertWidget(p2->layout()->count() - 1, lHead);
    // The window watches the grid's focus so that entering the grid can store the header.
    g->installEventFilter(this);
    // The header's amounts stay whole.
    resize(std::max(width(), minimumSizeHint().width()), height());
    // Sets the header edits editable or read-only by the declaration's lock, now that they exist.
    UpdateState();
}

TA19NDSH1_fm::~TA19NDSH1_fm() = default;

void TA19NDSH1_fm::UpdateState() {
    TA19NDSH_fm::UpdateState();
    const bool open = !locked();
    // A formed (locked) declaration leaves every header amount read-only.
    for (core::TNKNumberEditEh* e : header)
        open ? Tfm::SetEditable(e) : Tfm::SetReadOnly(e);
    // lHead stays null until the constructor creates it.
    if (lHead)
        lHead->setEnabled(open);
}

void TA19NDSH1_fm::Load() {
    // The load has no menu here: the button and Alt+Z both go straight to the register load.
    LoadFromRegister();
}

bool TA19NDSH1_fm::StoreHeader() {
    fb::DataSet& d = m_dm.qA19NDS();
    // Only a row in Edit state holds typed values; anything else has nothing to store and counts
    // as stored.
    if (d.state() != fb::DataSet::Edit)
        return true;
    try {
        d.post();
    } catch (const std::exception& e) {
        // Cancelling drops the refused values, and refreshing the links puts the stored amounts
        // back into the edits.
        d.cancel();
        m_head->refresh();
        // Shows the recognised refusal text when RefusalMessage finds one, and otherwise the
        // exception's own text.
        ShowCancel(g, u"= Запрет ="_s, decl::RefusalMessage(e).value_or(QString::fromUtf8(e.what())),
                   QString());
        return false;
    }
    return true;
}

void TA19NDSH1_fm::Esc() {
    // For a focus widget that is no number edit, qobject_cast gives null; null is not in the
    // header, so Esc falls through to the base.
    if (header.contains(qobject_cast<core::TNKNumberEditEh*>(QApplication::focusWidget()))) {
        g->setFocus();
        return;
    }
    TA19NDSH_fm::Esc();
}

bool TA19NDSH1_fm::eventFilter(QObject* watched, QEvent* event) {
    // The grid's focus stores what the header holds.
    if (watched == g && event->type() == QEvent::FocusIn)
        StoreHeader();
    return TA19NDSH_fm::eventFilter(watched, event);
}

void TA19NDSH1_fm::closeEvent(QCloseEvent* e) {
    // The header is stored before the base close; the result is ignored, so a refused store does
    // not keep the window open.
    StoreHeader();
    TA19NDSH_fm::closeEvent(e);
}
