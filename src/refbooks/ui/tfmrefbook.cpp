/*
 * The shared base of the reference-book lists and a set of helpers that build card widgets. A list
 * calls PlaceAtMain in its constructor to store a design width, and the first non-spontaneous show
 * turns that width into a geometry against the main window. The optional actions (status switch on
 * Tab, select-all, column shift) are added by each list after the base has built its grid menu
 * pmGrid and tool bar tb2. SwitchStatus reads the transition function that AddStatusAction stored,
 * and eventFilter consults aTab, so a list without the status action has Tab swallowed on the
 * grid.
 */
#include "tfmrefbook.h"

#include "core/ui/nkcomboboxEh.h"

#include "core/nkdm.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkactions.h"
#include "core/ui/nkcaption.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "core/ui/placement.h"
#include "core/ui/tbk.h"
#include "core/ui/toolicons.h"
#include "core/ui/uimetrics.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QShowEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

// The Tab hint exists for every list but stays hidden until ArrangeHints names it.
TfmRefBook::TfmRefBook(QWidget* parent, int mode) : TfmQ(parent, mode) {
    lTab = new QLabel(u" Tb"_s, p2);
    lTab->setObjectName(u"lTab"_s);
    lTab->hide();
}

void TfmRefBook::PlaceAtMain(int width) {
    // Only stored here; showEvent turns it into screen pixels on the first show. The resize gives
    // the window a size before then.
    m_placeWidth = width;
    resize(core::Px(width), core::Py(500));
}

void TfmRefBook::showEvent(QShowEvent* e) {
    TfmQ::showEvent(e);
    // Placed once: later shows, and shows the window system makes on its own, keep wherever the
    // user has moved the window.
    if (e->spontaneous() || m_placed)
        return;
    m_placed = true;
    QWidget* main = core::MainWindowOf(parentWidget());
    // Without a main window to lean on, or when this list is itself the main window, the size from
    // PlaceAtMain stands.
    if (!main || main == this)
        return;
    // Against the right edge of the main window, over its working area only: the menu stays in sight.
    const QRect area = core::WorkArea(this);
    // The wider of the design width in screen pixels and what the window's content asks for.
    const int w = std::max(core::Px(m_placeWidth), NeededWidth());
    // For example, a working area 1000 pixels tall with Py(45) = 45 gives h = 955 and top =
    // area.top() + 22. The height never goes below Py(200).
    int h = std::max(core::Py(200), area.height() - core::Py(45));
    int top = area.top() + (area.height() - h) / 2;
    // The window system's frame is not known before the window is up: the main window's tells its size.
    const int title = main->geometry().top() - main->frameGeometry().top();
    const int border = main->frameGeometry().bottom() - main->geometry().bottom();
    // The top is pushed down by one title bar, so this window's own title stays inside the working
    // area.
    top = std::max(top, area.top() + title);
    // The bottom, plus the border, is kept inside the working area, but the height still never
    // drops below Py(200).
    h = std::max(core::Py(200), std::min(h, area.bottom() + 1 - border - top));
    // right() is inclusive, hence the +1, which makes the window's right edge land exactly on
    // `right`.
    const int right = main->geometry().right() - core::Px(11);
    setGeometry(right - w + 1, top, w, h);
    // The frame the window system adds is known once the window is up.
    QTimer::singleShot(0, this, [this] { core::KeepClearOfMenu(this, parentWidget()); });
}

// Without this call m_next stays empty, and SwitchStatus does nothing.
void TfmRefBook::AddStatusAction(std::function<QString(const QString&)> next) {
    m_next = std::move(next);
    aTab = new QAction(this);
    core::BindAction(
        pmGrid, QKeySequence(Qt::Key_Tab), aTab, u"Статус"_s, nullptr, [this] { SwitchStatus(); }, this);
    DescribeAction(aTab, lTab);
    // While the list is used for choosing, the status may not change. eventFilter then also
    // swallows Tab.
    if (selecting())
        core::LockAction(aTab, lTab);
}

void TfmRefBook::AddSelectAll() {
    aAll = new QAction(this);
    core::BindAction(
        pmGrid, QKeySequence(Qt::CTRL | Qt::Key_A), aAll, u"Выделить все"_s, nullptr,
        [this] { g->selectAll(); }, this);
    DescribeAction(aAll, nullptr);
}

// aLeft and aRight come from the base; here they get keys, captions, icons and the two new buttons
// of tb2.
void TfmRefBook::AddShiftButtons() {
    tbLeft = AddToolButton(tb2, u"tbLeft"_s);
    tbRight = AddToolButton(tb2, u"tbRight"_s);
    core::BindAction(pmGrid, QKeySequence(Qt::Key_Left), aLeft, u"Сдвиг влево"_s, tbLeft, nullptr, this);
    core::BindAction(pmGrid, QKeySequence(Qt::Key_Right), aRight, u"Сдвиг вправо"_s, tbRight, nullptr, this);
    aLeft->setIcon(core::MakeToolIcon(core::ToolIcon::Left));
    aRight->setIcon(core::MakeToolIcon(core::ToolIcon::Right));
    DescribeAction(aLeft, nullptr);
    DescribeAction(aRight, nullptr);
}

// Each of the five hints is taken out of p2's layout, and those not named are hidden. The named
// ones are then inserted from position 0 in the given order, so they come first, ahead of anything
// else in the layout.
void TfmRefBook::ArrangeHints(const QList<QLabel*>& order) {
    auto* h = static_cast<QHBoxLayout*>(p2->layout());
    for (QLabel* l : {lEnt, lIns, lBs, lDel, lTab}) {
        h->removeWidget(l);
        if (!order.contains(l))
            core::HideLabels(l);
    }
    int i = 0;
    for (QLabel* l : order) {
        h->insertWidget(i++, l);
        l->show();
    }
}

void TfmRefBook::SwitchStatus() {
    // No status action, or no row to change.
    if (!m_next || ds().isEmpty())
        return;
    // For the kinds of operation, "" becomes "#" and "#" becomes "".
    const QString next = m_next(ds().value(u"STS"_s).toString());
    // Setting and posting are one step: a failed post must not leave the row in edit mode with the
    // new status.
    try {
        ds().setValue(u"STS"_s, next);
        ds().post();
    } catch (...) {
        // A row another user holds, or a refused write: the row stays as it was stored.
        if (ds().state() != fb::DataSet::Browse)
            ds().cancel();
        // Rethrown so the caller's error handling reports the failure.
        throw;
    }
}

// Sizing comes first so that PositionAt works with the card's real size. The card is modal.
bool TfmRefBook::RunCard(Tbk& card) {
    card.adjustSize();
    PositionAt(&card, 2, this);
    return card.exec() == QDialog::Accepted;
}

void TfmRefBook::DeleteRefused() {
    ShowErrorDialog(u"Запрет"_s, refusalReason());
}

// Returning true consumes Tab and Shift+Tab, so focus does not leave the grid while there is no
// enabled status action. Every other event goes to the base.
bool TfmRefBook::eventFilter(QObject* watched, QEvent* event) {
    // Tab belongs to the status switch; while it is locked (selecting) Tab does nothing at all.
    if (watched == g && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if ((k == Qt::Key_Tab || k == Qt::Key_Backtab) && (!aTab || !aTab->isEnabled()))
            return true;
    }
    return TfmQ::eventFilter(watched, event);
}

namespace refbooks {

// An empty, centred, sunken box 36 by 22 design pixels; the caller fills in the code.
QLabel* AddCodeLabel(QWidget* parent, const QString& name, int x, int y) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    core::SetDesignGeometry(l, x, y, 36, 22);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

// 12 by 22 design pixels, hidden; the caller shows it when the mark applies.
QLabel* AddMarkLabel(QWidget* parent, const QString& name, int x, int y) {
    auto* l = new QLabel(QStringLiteral("#"), parent);
    l->setObjectName(name);
    core::SetDesignGeometry(l, x, y, 12, 22);
    l->setStyleSheet(QStringLiteral("color: red"));
    l->hide();
    return l;
}

// 32767 is QLineEdit's own default maximum. With a mask the editor keeps the length the mask
// gives.
void FreeLength(QLineEdit* e, const QString& mask) {
    // A pasted text is never cut silently: the card's check names the field that is too long instead.
    if (mask.isEmpty())
        e->setMaxLength(32767);
}

// The editor is named "e" plus the column. FreeLength comes after the binding, because the binding
// is where the column's limit is set.
core::TNKEditEh* AddEdit(Tfm* card, QWidget* page, DataLinks* source, const QString& column,
                         const QString& caption, int x, int y, int width, const QString& mask,
                         int captionWidth, bool freeLength) {
    auto* e = new core::TNKEditEh(page);
    e->setObjectName(u"e"_s + column);
    core::SetDesignGeometry(e, x, y, width, 22);
    if (caption.isEmpty())
        e->Caption()->hide();
    else
        e->Caption()->setText(caption);
    if (captionWidth > 0)
        e->Caption()->setCaptionWidth(captionWidth);
    card->BindTextEdit(e, column, nullptr, nullptr, mask, true, source);
    if (freeLength)
        FreeLength(e, mask);
    return e;
}

// The combo is named "c" plus the column. `items` and `keys` pair up by position: the column
// stores the key of the chosen item.
core::TNKComboBoxEh* AddCombo(Tfm* card, QWidget* page, DataLinks* source, const QString& column,
                              const QString& caption, const QStringList& items, const QVariantList& keys,
                              int x, int y, int width, int captionWidth) {
    auto* c = new core::TNKComboBoxEh(page);
    c->setObjectName(u"c"_s + column);
    c->setKeyItems(items, keys);
    core::SetDesignGeometry(c, x, y, width, 22);
    if (captionWidth > 0)
        c->Caption()->setCaptionWidth(captionWidth);
    if (caption.isEmpty())
        c->Caption()->hide();
    else
        c->Caption()->setText(caption);
    card->BindComboBox(c, column, true, source);
    return c;
}

// Stores "ul" or "ip" in LIC; the width is the default 180.
core::TNKComboBoxEh* AddKindCombo(Tfm* card, QWidget* page, DataLinks* source, int x, int y) {
    return AddCombo(card, page, source, u"LIC"_s, u"Организация"_s,
                    {u"Юридическое лицо"_s, u"Инд.предприниматель"_s}, {u"ul"_s, u"ip"_s}, x, y);
}

// Stores "" for a VAT payer and "*" for an organization without the tax; the correction caption
// reads "*" the same way.
core::TNKComboBoxEh* AddVatStatusCombo(Tfm* card, QWidget* page, DataLinks* source, const QString& caption,
                                       int x, int y, int captionWidth) {
    return AddCombo(card, page, source, u"L_NDS"_s, caption, {u"Плательщик НДС"_s, u"Без налога (НДС)"_s},
                    {QString(u""_s), u"*"_s}, x, y, 180, captionWidth);
}

} // namespace refbooks
