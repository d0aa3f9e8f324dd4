/*
 * Shared editing pieces for the declaration's windows. Formed decides the lock, and the caption
 * helpers and PlaceOverDeclaration title and place the windows. LineLayout stacks labels and bound
 * editors down a page in design units converted by Px and Py, and the Add helpers create and bind
 * single editors. The block and row cards become close-only when the declaration is formed;
 * otherwise Save checks codes (block card only), sets null numeric columns to zero and saves.
 * TA19NDSBlocks_fm lists one section's blocks filtered by the declaration key, locking Ins and Del
 * on a formed declaration.
 */
#include "a19nds_editors.h"

#include "declaration/a19nds_codes.h"
#include "declaration/ta19nds_dm.h"

#include "core/nkdm.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkactions.h"
#include "core/ui/nkcaption.h"
#include "core/ui/nkcomboboxEh.h"
#include "core/ui/nkdatetimeeditEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "core/ui/nknumbereditEh.h"
#include "core/ui/placement.h"
#include "core/ui/uimetrics.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace decl::ui {

namespace {
// Combo boxes and other widgets give nullptr, and placeCells then leaves their caption as it is.
core::TNKCaption* captionOf(QWidget* e) {
    if (auto* x = qobject_cast<core::TNKEditEh*>(e))
        return x->Caption();
    if (auto* x = qobject_cast<core::TNKNumberEditEh*>(e))
        return x->Caption();
    if (auto* x = qobject_cast<core::TNKDateTimeEditEh*>(e))
        return x->Caption();
    return nullptr;
}
} // namespace

// A closed or empty set counts as not formed, so the windows stay editable.
bool Formed(const TA19NDS_dm& dm) {
    const fb::DataSet& d = dm.qA19NDS();
    return d.isOpen() && !d.isEmpty() && d.value(u"STS"_s).toString() == u"*"_s;
}

QString SectionCaption(const QString& raz) {
    return u"  "_s + SectionTitle(raz);
}

// Drops the first word of the section's title, e.g. "A B C" gives "B C"; an unknown code gives an
// empty string.
QString SectionHeading(const QString& raz) {
    for (const CodeName& t : SectionTitles())
        if (t.code == raz) {
            const QString title = t.name.trimmed();
            return title.mid(title.indexOf(u' ')).trimmed();
        }
    return QString();
}

// The window starts 25 design units below the declaration window's top. It is as wide as that
// window, but never narrower than its own minimum width, and Py(25) less tall, but never under
// Py(200).
void PlaceOverDeclaration(QWidget* window, QWidget* declarationWindow) {
    if (!declarationWindow)
        return;
    const QRect r = declarationWindow->geometry();
    window->setGeometry(r.left(), r.top() + core::Py(25), std::max(r.width(), window->minimumWidth()),
                        std::max(core::Py(200), r.height() - core::Py(25)));
}

// m_y is kept in device pixels from here on, while m_left, m_textWidth and m_right stay in design
// units and are converted when a widget is placed.
LineLayout::LineLayout(QWidget* page, int textWidth, int left, int top)
    : m_page(page), m_textWidth(textWidth), m_left(left), m_y(core::Py(top)) {}

QLabel* LineLayout::makeText(const QString& text, int width, bool bold) {
    auto* l = new QLabel(text, m_page);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    // The width is set first so that heightForWidth can count the wrapped lines; an empty text
    // still gets one line of height.
    l->resize(core::Px(width), 10);
    l->resize(l->width(), std::max(l->heightForWidth(l->width()), l->fontMetrics().height()));
    return l;
}

QLabel* LineLayout::text(const QString& text, bool bold) {
    // A text spans out to the right edge of the widest cell row placed so far when that is wider
    // than the text column.
    const int width = std::max(m_textWidth, m_right - m_left);
    QLabel* l = makeText(text, width, bold);
    l->move(core::Px(m_left), m_y);
    m_y += l->height() + core::Py(4);
    return l;
}

// Cell x is relative to cellsLeft(). The width is the difference of the converted edges, so
// adjoining cells meet without rounding gaps. m_right keeps the rightmost cell edge in design
// units. Returns only the row height, and the caller adds the gap.
int LineLayout::placeCells(const QList<Cell>& cells, int y) {
    const int line = core::Py(22);
    for (const Cell& c : cells) {
        const int x = cellsLeft() + c.x;
        c.editor->setGeometry(core::Px(x), y, core::Px(x + c.width) - core::Px(x), line);
        m_right = std::max(m_right, x + c.width);
        if (core::TNKCaption* cap = captionOf(c.editor)) {
            cap->setCaptionWidth(c.captionWidth);
            cap->setText(c.caption);
        }
    }
    return line;
}

QLabel* LineLayout::line(const QString& text, const QList<Cell>& cells) {
    QLabel* l = text.isEmpty() ? nullptr : makeText(text, m_textWidth, false);
    const int cellsHeight = placeCells(cells, m_y);
    int h = cellsHeight;
    if (l) {
        // The text's first line stands on the editors' line.
        const int shift = std::max(0, (cellsHeight - l->fontMetrics().height()) / 2);
        l->move(core::Px(m_left), m_y + shift);
        // A label that wraps to more lines than the editors' row makes the whole line taller, e.g.
        // row 22 px and font 14 px give a shift of 4, and a 40 px label makes h = 44.
        h = std::max(h, shift + l->height());
    }
    m_y += h + core::Py(4);
    return l;
}

// One label on the left for several editor rows, its first line centred on the first row; m_y ends
// below whichever is lower, the rows or the label.
QLabel* LineLayout::group(const QString& text, const QList<QList<Cell>>& lines) {
    QLabel* l = makeText(text, m_textWidth, false);
    const int top = m_y;
    for (const QList<Cell>& cells : lines)
        m_y += placeCells(cells, m_y) + core::Py(4);
    const int shift = std::max(0, (core::Py(22) - l->fontMetrics().height()) / 2);
    l->move(core::Px(m_left), top + shift);
    m_y = std::max(m_y, top + shift + l->height() + core::Py(4));
    return l;
}

// Titles are centred and bottom-aligned, and the second pass gives every title the tallest one's
// height so that all the bottoms line up.
QList<QLabel*> LineLayout::titles(const QList<Title>& titles) {
    QList<QLabel*> out;
    int height = 0;
    for (const Title& t : titles) {
        QLabel* l = makeText(t.text, t.width, false);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        l->move(core::Px(cellsLeft() + t.x), m_y);
        m_right = std::max(m_right, cellsLeft() + t.x + t.width);
        height = std::max(height, l->height());
        out.append(l);
    }
    // Each title stands on the editors of its column.
    for (QLabel* l : out)
        l->setGeometry(l->x(), m_y, l->width(), height);
    m_y += height + core::Py(4);
    return out;
}

void LineLayout::skip(int designPixels) {
    m_y += core::Py(designPixels);
}

// Must run after everything is placed: the page's minimum size grows to cover every child widget
// plus an 8-unit margin and never shrinks below a minimum already set.
void LineLayout::finish() {
    int right = 0, bottom = 0;
    for (QObject* o : m_page->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) {
            right = std::max(right, w->geometry().right());
            bottom = std::max(bottom, w->geometry().bottom());
        }
    m_page->setMinimumSize(
        m_page->minimumSize().expandedTo(QSize(right + core::Px(8), bottom + core::Py(8))));
}

namespace {
// Every editor is 22 design units high; a caption width of 0 or less keeps the editor's own
// caption width.
template <class E>
E* placed(QWidget* page, const QString& name, const QString& caption, int x, int y, int width,
          int captionWidth) {
    auto* e = new E(page);
    e->setObjectName(name);
    core::SetDesignGeometry(e, x, y, width, 22);
    if (captionWidth > 0)
        e->Caption()->setCaptionWidth(captionWidth);
    e->Caption()->setText(caption);
    return e;
}
} // namespace

core::TNKEditEh* AddText(Tfm* window, QWidget* page, DataLinks* source, const QString& column,
                         const QString& caption, int x, int y, int width, bool editable, const QString& mask,
                         int captionWidth) {
    auto* e = placed<core::TNKEditEh>(page, u"e"_s + column, caption, x, y, width, captionWidth);
    window->BindTextEdit(e, column, nullptr, nullptr, mask, editable, source);
    return e;
}

core::TNKNumberEditEh* AddNumber(Tfm* window, QWidget* page, DataLinks* source, const QString& column,
                                 const QString& caption, int x, int y, int width, bool editable, int digits,
                                 int captionWidth) {
    auto* e = placed<core::TNKNumberEditEh>(page, u"e"_s + column, caption, x, y, width, captionWidth);
    window->BindNumberEdit(e, column, nullptr, 0, digits, editable, source);
    return e;
}

core::TNKDateTimeEditEh* AddDate(Tfm* window, QWidget* page, DataLinks* source, const QString& column,
                                 const QString& caption, int x, int y, bool editable, int captionWidth) {
    // Date editors are always 100 units wide; an editable one gets a handler that clears its
    // value, a read-only one none.
    auto* e = placed<core::TNKDateTimeEditEh>(page, u"d"_s + column, caption, x, y, 100, captionWidth);
    window->BindDateEdit(e, column, editable ? [e] { e->clearValue(); } : Tfm::Handler(), editable, source);
    return e;
}

core::TNKComboBoxEh* AddCombo(Tfm* window, QWidget* page, DataLinks* source, const QString& column,
                              const QString& caption, const QStringList& items, const QStringList& keys,
                              int x, int y, int width, bool editable, int captionWidth) {
    auto* c = placed<core::TNKComboBoxEh>(page, u"c"_s + column, caption, x, y, width, captionWidth);
    // Keys pair with items by index, so both lists must be the same length.
    QVariantList k;
    for (const QString& key : keys)
        k.append(key);
    c->setKeyItems(items, k);
    window->BindComboBox(c, column, editable, source);
    return c;
}

void BindMoney(Tfm* window, core::TNKNumberEditEh* e, const QString& field, bool editable,
               DataLinks* source) {
    // The value is bound with 14 digits.
    window->BindNumberEdit(e, field, nullptr, 0, 14, editable, source);
    // Whole roubles on screen, whatever the scale of the column.
    e->setDisplayFormat(u"0"_s);
}

// Acts on the current row, so callers must have it in Edit or Insert state. Only null stored
// Scaled and Integer columns change: a Scaled one becomes 0 at its own scale, an Integer one 0,
// and calculated and other columns are skipped.
void ZeroEmptyNumbers(fb::DataSet& ds) {
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const fb::FieldDef& f = ds.field(i);
        if (f.calculated || (f.type != fb::FieldType::Scaled && f.type != fb::FieldType::Integer))
            continue;
        if (ds.value(f.name).isNull())
            ds.setValue(f.name, f.type == fb::FieldType::Scaled ? fb::Value(fb::Scaled{0, f.scale})
                                                                : fb::Value(qint64(0)));
    }
}

// An empty code passes; a filled one must have one of the allowed lengths, e.g. lengths {9} refuse
// "12345". The first refused editor gets the message and the focus and is returned; nullptr means
// all passed.
QWidget* RefuseIncomplete(const QList<CompleteCode>& codes, QWidget* anchor) {
    for (const CompleteCode& c : codes) {
        const QString t = c.editor->text().trimmed();
        if (t.isEmpty() || c.lengths.contains(int(t.size())))
            continue;
        ShowCancel(anchor, QString(), c.message, QString());
        c.editor->setFocus();
        return c.editor;
    }
    return nullptr;
}

} // namespace decl::ui

TA19NDSBlock_bk::TA19NDSBlock_bk(fb::DataSet& ds, bool locked, QWidget* parent)
    : Tbk(&ds, locked ? fClose : fSave, parent), m_locked(locked) {}

void TA19NDSBlock_bk::showEvent(QShowEvent* e) {
    Tbk::showEvent(e);
    // The chooser or the focus is applied only on the first show, not when the card reappears.
    if (m_started)
        return;
    m_started = true;
    const bool inserting = dataSet() && dataSet()->state() == fb::DataSet::Insert;
    // The chooser opens only for a new row on an unlocked card, and only when both chooseFirst and
    // chooseAtOnce are set.
    if (inserting && chooseFirst && chooseAtOnce && !m_locked) {
        // The chooser comes once the card is up; without a choice the card goes as Esc would take it.
        QTimer::singleShot(0, this, [this] {
            // The card may already be gone by the time the timer fires.
            if (!isVisible())
                return;
            if (!chooseFirst()) {
                Cancel();
                return;
            }
            if (firstFocus)
                firstFocus->setFocus();
        });
        return;
    }
    if (firstFocus && !m_locked)
        firstFocus->setFocus();
}

void TA19NDSBlock_bk::Save() {
    if (m_locked) {
        Cancel();
        return;
    }
    // A refused code or a failed CheckBeforeSave leaves the card open with nothing written.
    if (decl::ui::RefuseIncomplete(completeCodes, this) || !CheckBeforeSave())
        return;
    if (dataSet() && (dataSet()->state() == fb::DataSet::Edit || dataSet()->state() == fb::DataSet::Insert))
        decl::ui::ZeroEmptyNumbers(*dataSet());
    Tbk::Save();
}

TA19NDSBlocks_fm::TA19NDSBlocks_fm(TA19NDS_dm& dm, qint64 nmr, fb::DataSet& blocks, const QString& key,
                                   const QString& raz, QWidget* declarationWindow)
    : TfmQ(declarationWindow, 0), m_dm(dm), m_nmr(nmr), m_key(key), m_locked(decl::ui::Formed(dm)) {
    setWindowTitle(decl::ui::SectionCaption(raz));
    lIns->setText(u"  Ins"_s);
    lEnt->setText(u"  Ent:Bs"_s);
    lDel->setText(u"  Del"_s);
    core::HideLabels(lBs);
    // The key hints in the order Ins, Ent:Bs, Del.
    auto* hints = static_cast<QBoxLayout*>(p2->layout());
    hints->removeWidget(lIns);
    hints->insertWidget(0, lIns);
    g->setMultiSelect(true);
    aAll = new QAction(this);
    core::BindAction(
        pmGrid, QKeySequence(Qt::CTRL | Qt::Key_A), aAll, u"Выделить все"_s, nullptr,
        [this] { g->selectAll(); }, this);
    // The set is closed before NMR_ is set to this declaration's key and before it is handed to
    // StartOn.
    blocks.close();
    blocks.setParam(u"NMR_"_s, nmr);
    StartOn(dm.nk(), blocks);
    // Enter opens the block, as Backspace does.
    core::UnlockAction(aEnt, lEnt);
    aLeft->setText(u"Сдвиг влево"_s);
    aRight->setText(u"Сдвиг вправо"_s);
    // ApplyLock locks only Ins and Del, so Enter still opens cards on a formed declaration, and
    // those cards are close-only.
    ApplyLock();
    // A column group wider than the window widens it: every title stays whole.
    for (QAction* a : {aLeft, aRight})
        connect(a, &QAction::triggered, this, [this] { KeepWhole(); });
    decl::ui::PlaceOverDeclaration(this, declarationWindow);
}

void TA19NDSBlocks_fm::KeepWhole() {
    // The width only grows, to the layout's minimum size hint.
    setMinimumWidth(std::max(minimumWidth(), minimumSizeHint().width()));
}

void TA19NDSBlocks_fm::showEvent(QShowEvent* e) {
    TfmQ::showEvent(e);
    KeepWhole();
}

TA19NDSBlocks_fm::~TA19NDSBlocks_fm() = default;

void TA19NDSBlocks_fm::ApplyLock() {
    if (!m_locked)
        return;
    core::LockAction(aIns, lIns);
    core::LockAction(aDel, lDel);
}

QLabel* TA19NDSBlocks_fm::AddHeading(const QString& text, bool bold) {
    auto* l = new QLabel(text, this);
    l->setWordWrap(true);
    l->setContentsMargins(core::Px(6), core::Py(2), core::Px(6), core::Py(2));
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    auto* box = static_cast<QBoxLayout*>(layout());
    // Under the tool bar and any heading before it, above the grid.
    box->insertWidget(box->indexOf(g), l);
    return l;
}

void TA19NDSBlocks_fm::HideShifts() {
    core::HideAction(aLeft);
    core::HideAction(aRight);
}

// The new row gets a fresh key in its own key column, and is linked to the declaration through NMR
// only when the set has that column.
void TA19NDSBlocks_fm::NewRowDefaults() {
    ds().setValue(m_key, m_dm.nk().NewNMR());
    if (ds().fieldIndex(u"NMR"_s) >= 0)
        ds().setValue(u"NMR"_s, m_nmr);
}

void TA19NDSBlocks_fm::Ent() {
    Ope();
}

// The card is sized, placed beside the anchor (or the grid without one) and run modally; true only
// when it is accepted.
bool TA19NDSBlocks_fm::RunCard(Tbk& card, QWidget* anchor) {
    card.adjustSize();
    PositionAt(&card, 1, anchor ? anchor : g);
    return card.exec() == QDialog::Accepted;
}

TA19NDSRow_bk::TA19NDSRow_bk(TA19NDS_dm& dm, const QString& raz, QWidget* parent)
    : Tbk(&dm.qA19NDS(), decl::ui::Formed(dm) ? fClose : fSave, parent), m_dm(dm),
      m_locked(decl::ui::Formed(dm)) {
    setWindowTitle(decl::ui::SectionCaption(raz));
}

void TA19NDSRow_bk::showEvent(QShowEvent* e) {
    Tbk::showEvent(e);
    // The card is placed once, on its first non-spontaneous show, beside the main window unless
    // that window is the card itself.
    if (!m_placed && !e->spontaneous()) {
        m_placed = true;
        QWidget* main = core::MainWindowOf(parentWidget());
        PositionAt(this, 1, main && main != this ? main : nullptr);
    }
    if (firstFocus && !m_locked)
        firstFocus->setFocus();
}

void TA19NDSRow_bk::Save() {
    if (m_locked) {
        Cancel();
        return;
    }
    // Unlike the block card, no code lengths are checked here; null numbers become zero whenever
    // the row is not in Browse state.
    if (dataSet()->state() != fb::DataSet::Browse)
        decl::ui::ZeroEmptyNumbers(*dataSet());
    Tbk::Save();
}
