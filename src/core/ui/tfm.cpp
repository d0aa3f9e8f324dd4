/*
 * Implements the base dialog that binds editors to data-set fields. Each Bind call chains the
 * editor after the previous one in the tab order, makes it editable or read-only, sets its font
 * and adds its key actions, then binds it to source. Editors should therefore be bound in the
 * order the keyboard is to visit them. An event filter installed on the whole application handles
 * Esc in this window's drop-downs and the arrow keys on its buttons.
 */
#include "tfm.h"

#include "core/ui/nkcaption.h"
#include "core/ui/nkcheckboxEh.h"
#include "core/ui/nkcomboboxEh.h"
#include "core/ui/nkdatetimeeditEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nkmemo.h"
#include "core/ui/nknumbereditEh.h"
#include "core/ui/uimetrics.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;
using namespace core;

namespace {
QFont lucida() {
    return core::FixedFont();
}
QFont verdana() {
    return core::ProgramFont();
}

// Each editor type keeps its caption apart, so each type is tried in turn; other widgets have no
// caption.
TNKCaption* captionOf(QWidget* e) {
    if (auto* x = qobject_cast<TNKEditEh*>(e))
        return x->Caption();
    if (auto* x = qobject_cast<TNKNumberEditEh*>(e))
        return x->Caption();
    if (auto* x = qobject_cast<TNKDateTimeEditEh*>(e))
        return x->Caption();
    if (auto* x = qobject_cast<TNKComboBoxEh*>(e))
        return x->Caption();
    if (auto* x = qobject_cast<TNKMemo*>(e))
        return x->Caption();
    if (auto* x = qobject_cast<TNKCheckBoxEh*>(e))
        return x->Caption();
    return nullptr;
}

void setCaptionFont(QWidget* e) {
    if (TNKCaption* cap = captionOf(e))
        cap->setFont(verdana());
}

} // namespace

void Tfm::AddEditButton(QLineEdit* e, const QString& face, const QKeySequence& key, const QString& hint,
                        Handler handler) {
    auto* a = new QAction(face, e);
    a->setToolTip(hint);
    // A list to choose from opens with F4 as well, the key of every drop-down.
    QList<QKeySequence> keys{key};
    // Insert also gets F4; Delete or any other key stays alone.
    if (key == QKeySequence(Qt::Key_Insert))
        keys.append(QKeySequence(Qt::Key_F4));
    a->setShortcuts(keys);
    // A WidgetShortcut fires only while this line edit has the focus.
    a->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(a, &QAction::triggered, e, [handler] { handler(); });
    // Shows the action as a button at the trailing end of the text.
    e->addAction(a, QLineEdit::TrailingPosition);
    e->addAction(a);
}

Tfm::Tfm(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    // Closing only hides the dialog rather than deleting it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The filter sees the events of every object in the program, which is why eventFilter checks
    // that the widget belongs to this window.
    qApp->installEventFilter(this);
}

void Tfm::DeleteChildWindows() {
    // Only direct children that are windows, such as dialogs opened with this as parent, are
    // deleted.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isWindow())
            delete w;
}

void Tfm::placeEditor(QWidget* e, bool editable) {
    // m_lastInTabOrder chains each bound editor after the one bound before it.
    ++m_tab;
    if (m_lastInTabOrder)
        QWidget::setTabOrder(m_lastInTabOrder, e);
    m_lastInTabOrder = e;
    editable ? SetEditable(e) : SetReadOnly(e);
    setCaptionFont(e);
}

void Tfm::SetEditable(QWidget* e) {
    e->setFocusPolicy(Qt::StrongFocus);
    if (auto* l = qobject_cast<QLineEdit*>(e))
        l->setReadOnly(false);
    if (auto* m = qobject_cast<QPlainTextEdit*>(e))
        m->setReadOnly(false);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, Qt::white);
    e->setPalette(p);
}

void Tfm::SetReadOnly(QWidget* e) {
    e->setFocusPolicy(Qt::NoFocus);
    if (auto* l = qobject_cast<QLineEdit*>(e))
        l->setReadOnly(true);
    if (auto* m = qobject_cast<QPlainTextEdit*>(e))
        m->setReadOnly(true);
    QPalette p = e->palette();
    // A read-only editor takes the button colour as its background.
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    e->setPalette(p);
}

void Tfm::BindTextEdit(TNKEditEh* e, const QString& field, Handler clear, Handler lookup,
                       const QString& editMask, bool editable, DataLinks* source) {
    // source is dereferenced without a check here and by the binding, so it must be non-null.
    placeEditor(e, editable);
    e->setFont(lucida());
    // An edit mask takes precedence. Otherwise a string column of size 40 limits the text to 40
    // characters, while other types, a size of 0 or a closed data set set no limit.
    if (!editMask.isEmpty()) {
        e->setEditMask(editMask);
    } else if (fb::DataSet* ds = source->dataSet(); ds && ds->isOpen()) {
        // Never more than the column holds: the engine would refuse the whole row.
        const int f = ds->fieldIndex(field);
        if (f >= 0 && ds->field(f).type == fb::FieldType::String && ds->field(f).size > 0)
            e->setMaxLength(ds->field(f).size);
    }
    // The buttons come only with a lookup: a clear handler alone adds nothing.
    if (lookup) {
        AddEditButton(e, u"…"_s, QKeySequence(Qt::Key_Insert), u"Ins"_s, lookup);
        if (clear)
            AddEditButton(e, u"−"_s, QKeySequence(Qt::Key_Delete), u"Del"_s, clear);
        // A code chosen from its list only still takes the keyboard, so that its keys reach it; the way to
        // choose stands in the empty field.
        e->setFocusPolicy(Qt::StrongFocus);
        e->setPlaceholderText(u"Ins, F4 — выбрать из списка"_s);
    }
    source->bind(e, field);
}

void Tfm::BindDateEdit(TNKDateTimeEditEh* e, const QString& field, Handler clear, bool editable,
                       DataLinks* source) {
    placeEditor(e, editable);
    e->setFont(lucida());
    e->setReadOnly(!editable);
    // A read-only date gets no calendar and no Insert action, but still gets a Delete action when
    // clear is given.
    e->setCalendarPopup(editable);
    if (editable) {
        // Insert opens the calendar, as the editor's drop-down button does.
        auto* open = new QAction(e);
        open->setToolTip(u"Ins"_s);
        open->setShortcut(QKeySequence(Qt::Key_Insert));
        // WidgetWithChildrenShortcut also fires when the focus is in a child of the editor.
        open->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(open, &QAction::triggered, e, &TNKDateTimeEditEh::showCalendar);
        e->addAction(open);
    }
    if (clear) {
        auto* a = new QAction(u"−"_s, e);
        a->setToolTip(u"Del"_s);
        a->setShortcut(QKeySequence(Qt::Key_Delete));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, e, [clear] { clear(); });
        e->addAction(a);
    }
    source->bind(e, field);
}

void Tfm::BindNumberEdit(TNKNumberEditEh* e, const QString& field, Handler button, int decimals,
                         int maxLength, bool editable, DataLinks* source) {
    placeEditor(e, editable);
    e->setFont(verdana());
    // The limits reach the validator through the editor's rules, which are checked on every edit.
    e->setNumberLimits(maxLength, decimals);
    if (button)
        AddEditButton(e, u"…"_s, QKeySequence(Qt::Key_Insert), u"Ins"_s, button);
    source->bind(e, field);
}

void Tfm::BindMemo(TNKMemo* m, const QString& field, bool editable, DataLinks* source) {
    placeEditor(m, editable);
    // placeEditor has just given a read-only memo NoFocus; this gives the focus back.
    if (!editable) {
        // A text that cannot be changed can still be read to its end with the keyboard.
        m->setFocusPolicy(Qt::StrongFocus);
        m->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    }
    m->setFont(lucida());
    source->bind(m, field);
}

void Tfm::BindCheckBox(TNKCheckBoxEh* b, const QString& field, const QVariant& cleared,
                       const QVariant& ticked, bool allowGrey, bool enabled, DataLinks* source) {
    // A check box joins the tab chain like an editor but skips placeEditor: being enabled, not the
    // focus policy or the palette, decides whether it can change.
    ++m_tab;
    if (m_lastInTabOrder)
        QWidget::setTabOrder(m_lastInTabOrder, b);
    m_lastInTabOrder = b;
    b->setFont(verdana());
    b->setStoredValues(cleared, ticked, allowGrey);
    b->setEnabled(enabled);
    source->bind(b, field);
}

void Tfm::BindComboBox(TNKComboBoxEh* b, const QString& field, bool editable, DataLinks* source) {
    placeEditor(b, editable);
    b->setFont(lucida());
    // A read-only list is disabled as a whole.
    b->setEnabled(editable);
    OpenListOnInsert(b);
    source->bind(b, field);
}

void Tfm::OpenListOnInsert(QComboBox* b)
{
    // Insert opens the list, as the editor's drop-down button does.
    auto* a = new QAction(b);
    a->setToolTip(u"Ins"_s);
    a->setShortcut(QKeySequence(Qt::Key_Insert));
    a->setShortcutContext(Qt::WidgetShortcut);
    connect(a, &QAction::triggered, b, [b] { b->showPopup(); });
    b->addAction(a);
}

void Tfm::BindLabel(QLabel* l, const QString& field, DataLinks* source) {
    // A label is only shown and joins no tab order.
    l->setFont(lucida());
    source->bind(l, field);
}

void Tfm::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The minimum width only grows: a shorter title leaves a wider minimum in place.
    if (event->type() == QEvent::WindowTitleChange)
        setMinimumWidth(std::max(minimumWidth(), core::TitleWidth(windowTitle())));
}

bool Tfm::eventFilter(QObject* watched, QEvent* event) {
    // Esc in an open drop-down of this window's editor (a date's calendar, a list's items) closes the
    // drop-down only: the window's own Esc (a shortcut, looked at first) must not see it.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        QWidget* popup = QApplication::activePopupWidget();
        auto* w = qobject_cast<QWidget*>(watched);
        QWidget* opener = popup ? popup->parentWidget() : nullptr;
        // Handled only for a pop-up other than a menu, whose opener sits in this window, and only
        // when the key is for a widget of that pop-up; menus keep their own Esc.
        if (popup && w && w->window() == popup && opener && opener->window() == this &&
            !qobject_cast<QMenu*>(popup)) {
            if (event->type() == QEvent::ShortcutOverride) {
                // Accepting the ShortcutOverride keeps the window's Esc action, such as Tbk's
                // Cancel, from firing.
                event->accept();
            } else if (auto* combo = qobject_cast<QComboBox*>(opener)) {
                // A combo box closes its list through hidePopup, and then the focus returns to the
                // combo box.
                combo->hidePopup();
                combo->setFocus(Qt::PopupFocusReason);
            } else {
                popup->close();
                opener->setFocus(Qt::PopupFocusReason);
            }
            return true;
        }
    }
    // Arrows do not move the focus away from a button or a check box of this window.
    if (event->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->window() == this && (qobject_cast<QAbstractButton*>(w))) {
            const int k = static_cast<QKeyEvent*>(event)->key();
            const bool back = k == Qt::Key_Left || k == Qt::Key_Up;
            if (back || k == Qt::Key_Right || k == Qt::Key_Down) {
                // Card buttons move the focus with the arrows; other buttons and check boxes ignore them.
                if (w->property("arrowNavigation").toBool())
                    focusNextPrevChild(!back);
                // Both kinds of button return true, so the button never sees the arrow.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
