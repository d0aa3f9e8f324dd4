// The widgets the invoice and correction windows share: the header's editors, the lines grid with its key
// hints and line actions, and the print menu.
#include "tfminvoice.h"

#include "toglav_bk_opera.h"

#include "core/nkdm.h"
#include "core/ui/datalinks.h"
#include "core/ui/nkcaption.h"
#include "core/ui/nkcomboboxEh.h"
#include "core/ui/nkdatetimeeditEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "core/ui/nknumbereditEh.h"
#include "core/ui/templatemenu.h"
#include "core/ui/uimetrics.h"
#include "refbooks/ui/tfmrefbook.h"
#include "register/dokum_dm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using core::TNKDateTimeEditEh;
using core::TNKEditEh;
using core::TNKNumberEditEh;

// The editor is bound as a typeable field; addBuyer passes false where the value may come only
// from its list. The lookup, when one is given, is what the editor's lookup action runs.
TNKEditEh* TfmInvoice::addText(QWidget* header, const QString& field, const QString& caption, int x, int y,
                               int w, int captionWidth, std::function<void()> lookup) {
    auto* e = Placed<TNKEditEh>(header, field, caption, x, y, w, captionWidth);
    BindTextEdit(e, field, nullptr, std::move(lookup), QString(), true, m_links);
    return e;
}

// Date editors have a fixed width of 100 design units.
TNKDateTimeEditEh* TfmInvoice::addDate(QWidget* header, const QString& field, const QString& caption, int x,
                                       int y, int captionWidth) {
    auto* e = Placed<TNKDateTimeEditEh>(header, field, caption, x, y, 100, captionWidth);
    BindDateEdit(e, field, nullptr, true, m_links);
    return e;
}

// Totals are 130 wide and show digit groups of three with two decimals. They are bound with 2
// decimals and 20 digits, and cannot be typed, because Recount sums them from the lines.
TNKNumberEditEh* TfmInvoice::addTotal(QWidget* header, const QString& field, const QString& caption, int x,
                                      int y, int captionWidth) {
    auto* e = Placed<TNKNumberEditEh>(header, field, caption, x, y, 130, captionWidth);
    e->setDisplayFormat(u"### ### ### ### ##0.00"_s);
    BindNumberEdit(e, field, nullptr, 2, 20, false, m_links);
    return e;
}

// Revision numbers are whole numbers of up to three digits that can be typed, 44 wide.
TNKNumberEditEh* TfmInvoice::addRevision(QWidget* header, const QString& field, const QString& caption, int x,
                                         int y, int captionWidth) {
    auto* e = Placed<TNKNumberEditEh>(header, field, caption, x, y, 44, captionWidth);
    BindNumberEdit(e, field, nullptr, 0, 3, true, m_links);
    return e;
}

// The payment kind is stored as empty or "a". QComboBox::activated fires only when the user
// chooses, so setting METKA from code does not call paymentKindChanged.
core::TNKComboBoxEh* TfmInvoice::addPaymentKind(QWidget* header, int x, int y) {
    auto* c = refbooks::AddCombo(this, header, m_links, u"METKA"_s, QString(),
                                 {u" Оплата   "_s, u" Аванс [а]"_s}, {QString(), u"a"_s}, x, y, 80, 0);
    connect(c, qOverload<int>(&QComboBox::activated), this, [this] { paymentKindChanged(); });
    return c;
}

TNKEditEh* TfmInvoice::addBuyer(QWidget* header, int x, int y, int captionWidth) {
    auto* e = Placed<TNKEditEh>(header, u"KLIEN"_s, u"Покупатель"_s, x, y, 280, captionWidth);
    // The buyer is chosen from the list only, so that it is always a counterparty that exists.
    BindTextEdit(
        e, u"KLIEN"_s, nullptr, [this] { ChooseKlien(); }, QString(), false, m_links);
    return e;
}

// The OPERA lookup opens the operation dialog at the current value and writes back only when the
// dialog is accepted.
TNKEditEh* TfmInvoice::addOpera(QWidget* header, const QString& caption, int x, int y, int w,
                                int captionWidth) {
    return addText(header, u"OPERA"_s, caption, x, y, w, captionWidth, [this] {
        TOGLAV_bk_Opera editor(m_nk, entry().value(u"OPERA"_s).toString(), this);
        if (editor.exec() == QDialog::Accepted)
            entry().setValue(u"OPERA"_s, editor.opera());
    });
}

// VIDAN is stored as "1" or "2".
core::TNKComboBoxEh* TfmInvoice::addVidan(QWidget* header, int x, int y, int captionWidth) {
    return refbooks::AddCombo(this, header, m_links, u"VIDAN"_s, u"выставлен"_s,
                              {u" бумажн "_s, u" электр "_s}, {u"1"_s, u"2"_s}, x, y, 90, captionWidth);
}

void TfmInvoice::buildGrid() {
    auto* bar = new QWidget(this);
    bar->setObjectName(u"p1"_s);
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(2, 2, 2, 2);
    auto* tools = new QToolBar(bar);
    tools->setObjectName(u"tb1"_s);
    h->addWidget(tools);
    h->addStretch();
    tbPrn = new QToolButton(tools);
    tbPrn->setObjectName(u"tbPrn"_s);
    tbPrn->setFocusPolicy(Qt::NoFocus);
    tools->addWidget(tbPrn);
    // This assumes the window's layout is a QVBoxLayout. The adding order stacks the tool bar, the
    // grid and the hints from top to bottom.
    static_cast<QVBoxLayout*>(layout())->addWidget(bar);

    g = new TNKGrid(this);
    g->setObjectName(u"g"_s);
    // AddLineColumns is pure virtual, so buildGrid must run during the descendant's construction
    // or later, never from TfmInvoice's constructor.
    AddLineColumns();
    g->setMultiSelect(true);
    // m_lines must exist already, because its qDOKUM is dereferenced here.
    g->setDataSet(&m_lines->qDOKUM());
    // The grid's events pass through the window's eventFilter.
    g->installEventFilter(this);
    // A stretch factor of 1 gives the grid all the spare height.
    static_cast<QVBoxLayout*>(layout())->addWidget(g, 1);

    auto* hints = new QWidget(this);
    hints->setObjectName(u"p2"_s);
    auto* hh = new QHBoxLayout(hints);
    hh->setContentsMargins(2, 0, 2, 0);
    for (const auto& [name, text, tip] : KeyHints()) {
        auto* l = new QLabel(text, hints);
        l->setObjectName(name);
        l->setToolTip(tip);
        hh->addWidget(l);
    }
    hh->addStretch();
    static_cast<QVBoxLayout*>(layout())->addWidget(hints);

    // The line actions belong to the grid: in the header the same keys open lookups and clear fields.
    auto gridAction = [this](const QKeySequence& key, const QString& caption, std::function<void()> run) {
        // The actions belong to the grid with Qt::WidgetShortcut, so their keys fire only while
        // the grid has focus. They also make up its context menu.
        auto* a = new QAction(caption, g);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetShortcut);
        connect(a, &QAction::triggered, this, std::move(run));
        g->addAction(a);
        return a;
    };
    aIns = gridAction(QKeySequence(Qt::Key_Insert), u"Создать"_s, [this] { NewLine(); });
    aOpe = gridAction(QKeySequence(Qt::Key_Backspace), u"Открыть"_s, [this] { OpenLine(); });
    // setShortcuts replaces the single key that gridAction set, so Backspace, Return and keypad
    // Enter all open a line.
    aOpe->setShortcuts(
        {QKeySequence(Qt::Key_Backspace), QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    aDel = gridAction(QKeySequence(Qt::Key_Delete), u"Удалить"_s, [this] { DeleteLines(); });
    aLeft = gridAction(QKeySequence(Qt::Key_Left), u"Сдвиг влево"_s, [this] { g->ShiftColumnsLeft(); });
    aRight = gridAction(QKeySequence(Qt::Key_Right), u"Сдвиг вправо"_s, [this] { g->ShiftColumnsRight(); });
    aAll = gridAction(QKeySequence(Qt::CTRL | Qt::Key_A), u"Выделить все"_s, [this] { g->selectAll(); });
    // Activating a row opens the line too, just like the Open keys.
    connect(g, &TNKGrid::rowActivated, this, [this] { OpenLine(); });
    g->setContextMenuPolicy(Qt::ActionsContextMenu);

    // Print works anywhere in the window through Ctrl+P. It is also added to the grid so that it
    // shows in the grid's context menu.
    aPrn = new QAction(u"Печать"_s, this);
    aPrn->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    aPrn->setShortcutContext(Qt::WindowShortcut);
    connect(aPrn, &QAction::triggered, this, [this] { Print(); });
    addAction(aPrn);
    g->addAction(aPrn);
    // Alt+B moves to the number field. It relies on eDOK_F having been created by the descendant's
    // header.
    aNumber = new QAction(this);
    aNumber->setShortcut(QKeySequence(Qt::ALT | Qt::Key_B));
    aNumber->setShortcutContext(Qt::WindowShortcut);
    connect(aNumber, &QAction::triggered, this, [this] { eDOK_F->setFocus(); });
    addAction(aNumber);
    // Escape goes through esc(). No member keeps this action; it is owned by the window.
    auto* aEsc = new QAction(this);
    aEsc->setShortcut(QKeySequence(Qt::Key_Escape));
    aEsc->setShortcutContext(Qt::WindowShortcut);
    connect(aEsc, &QAction::triggered, this, [this] { esc(); });
    addAction(aEsc);

    // Each entry of PrintMenu() becomes a menu item that runs RunPrintItem with that entry.
    pmPrint = core::TemplateMenu<invoice::MenuItem>(
        this, PrintMenu(), [this](const invoice::MenuItem& item) { RunPrintItem(item); });
    // The tool button shows aPrn and triggers it, which runs Print.
    tbPrn->setDefaultAction(aPrn);
}
