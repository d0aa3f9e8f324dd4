/*
 * Keeps a caption label and its switch attached to an editor. Both are siblings of the editor in
 * its parent, and an event filter on the editor places them again when it moves or resizes, shows
 * or hides them with it, and carries them along when it changes parent. place() works out their
 * geometry from the editor's rectangle, the anchor and the alignment, and updateVisibility()
 * always ends by calling it. A click on the switch goes through switchChanged to applySwitch,
 * which enables the caption and editor together under m_applying, so that editorEnabledChanged,
 * reached from the editor's EnabledChange, ignores the change it caused.
 */
#include "core/ui/nkcaption.h"

#include "core/ui/nkcheckctrls.h"
#include "core/ui/uimetrics.h"

#include <QEvent>
#include <QFontDatabase>

namespace core {

// The parent is the editor's parent rather than the editor, so the label can sit outside the
// editor's rectangle. The text is black whether the window is active or not, and takes the
// palette's dark colour once disabled.
TNKCaption::TNKCaption(QWidget* editor) : QLabel(editor->parentWidget()), m_editor(editor) {
    setObjectName(QStringLiteral("NKCaption"));
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setWordWrap(false);
    QPalette pal = palette();
    pal.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
    pal.setColor(QPalette::Inactive, QPalette::WindowText, Qt::black);
    pal.setColor(QPalette::Disabled, QPalette::WindowText, pal.color(QPalette::Active, QPalette::Dark));
    setPalette(pal);

    // The switch is a child of the parent too, not of the caption, so the destructor deletes it by
    // hand.
    m_check = new TNKCheckCtrls(editor->parentWidget());
    m_check->setObjectName(QStringLiteral("CheckBox"));
    connect(m_check, &TNKCheck::OnChecked, this, &TNKCaption::switchChanged);

    editor->installEventFilter(this);
    // When the editor goes, the caption hides at once and is deleted later from the event loop
    // rather than inside the destroyed signal.
    connect(editor, &QObject::destroyed, this, [this] {
        hide();
        if (m_check)
            m_check->hide();
        deleteLater();
    });
    setCaptionAlignment(0);
    place();
    // A new label has no text, so the caption starts hidden.
    updateVisibility();
}

TNKCaption::~TNKCaption() {
    // QPointer makes this a no-op when the parent has already deleted the switch.
    delete m_check.data();
}

void TNKCaption::setCaptionWidth(int width) {
    m_captionWidth = width;
    place();
}

void TNKCaption::setCheckedVisible(bool on) {
    m_checkedVisible = on;
    updateVisibility();
}

void TNKCaption::setCaptionAlignment(int alignment) {
    m_alignment = alignment;
    // Beside the editor the caption's own rectangle does the vertical placing (see place()).
    if (m_anchor == 0) {
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    } else {
        // Under the editor's top edge, 1 right-aligns the text, 2 centres it and any other value
        // left-aligns it; beside the editor the text is always right-aligned so it ends next to
        // the editor.
        const Qt::Alignment h =
            alignment == 1 ? Qt::AlignRight : (alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
        setAlignment(h | Qt::AlignVCenter);
    }
    place();
}

void TNKCaption::setText(const QString& text) {
    QLabel::setText(text);
    updateVisibility();
}

void TNKCaption::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // The switch stands right before the text: it moves when the text's width does.
    if (event->type() == QEvent::FontChange)
        place();
}

void TNKCaption::setAnchor(int anchor) {
    m_anchor = anchor;
    // The horizontal alignment depends on the anchor, so it is set again first.
    setCaptionAlignment(m_alignment);
    place();
}

bool TNKCaption::Checked() const {
    // A caption whose switch is gone counts as checked, so applySwitch enables the editor.
    return !m_check || m_check->Checked();
}

void TNKCaption::setChecked(bool checked) {
    if (m_check)
        m_check->setChecked(checked);
}

void TNKCaption::applyField(const QString& displayLabel, const QString& constraintMessage) {
    // With CaptionField off, a caption set by hand keeps its text and hint.
    if (!m_captionField)
        return;
    setText(displayLabel);
    setToolTip(constraintMessage);
}

void TNKCaption::place() {
    if (!m_editor)
        return;
    const QRect e = m_editor->geometry();
    if (m_anchor == 0) {
        // The caption's text lines up with the editor's first line: top (0) and bottom (1) take a line of
        // the editor's height, centred (2) the whole editor.
        const int line = std::min(e.height(), Py(22));
        // Example, at a scale where Px and Py return their argument: editor at (200, 40), 100×30,
        // width 150. line = min(30, 22) = 22; bottom alignment gives top = 40 + 29 + 1 − 22 = 48;
        // the left is 200 − 150 = 50 and the width 144, leaving a 6-pixel gap.
        const int top = m_alignment == 1 ? e.bottom() + 1 - line : e.top();
        const int height = m_alignment == 2 ? e.height() : line;
        const int width = Px(m_captionWidth);
        setGeometry(e.left() - width, top, std::max(0, width - Px(6)), height);
    } else {
        const int h = fontMetrics().height();
        // One text line high, the editor's width, with 4 pixels between the caption's bottom and
        // the editor's top.
        setGeometry(e.left(), e.top() - h - 4, e.width(), h);
    }
    if (m_check) {
        // Right before the caption's text: a right-aligned caption has its text at its right edge.
        int x = geometry().left() - m_check->width() - 2;
        if (m_anchor == 0)
            x = geometry().right() - std::min(fontMetrics().horizontalAdvance(text()), width()) -
                m_check->width() - 2;
        // Centred vertically on the caption.
        m_check->move(x, geometry().top() + (height() - m_check->height()) / 2);
    }
}

bool TNKCaption::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_editor) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            place();
            break;
        // These are the editor's own show and hide, not those of its window.
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            updateVisibility();
            break;
        case QEvent::EnabledChange:
            editorEnabledChanged();
            break;
        case QEvent::ParentChange:
            // Caption and switch are siblings of the editor, so they move into its new parent with
            // it.
            setParent(m_editor->parentWidget());
            if (m_check)
                m_check->setParent(m_editor->parentWidget());
            place();
            updateVisibility();
            break;
        default:
            break;
        }
    }
    return QLabel::eventFilter(watched, event);
}

void TNKCaption::switchChanged(bool checked, bool byUser) {
    // Emitted before the editor's state changes, so a receiver still sees the old enabled state.
    Q_EMIT OnChecked(checked);
    applySwitch();
    // Turning the editor on with a click takes the user into it.
    if (byUser && checked && m_editor && m_editor->isEnabled())
        m_editor->setFocus(Qt::MouseFocusReason);
}

void TNKCaption::applySwitch() {
    if (!m_editor)
        return;
    // Marks the enabling as the switch's own: the editor's EnabledChange reaches
    // editorEnabledChanged during setEnabled and must be ignored.
    m_applying = true;
    const bool on = Checked();
    setEnabled(on);
    m_editor->setEnabled(on);
    m_applying = false;
}

void TNKCaption::editorEnabledChanged() {
    if (m_applying || !m_editor)
        return;
    const bool enabled = m_editor->isEnabled();
    if (m_check)
        m_check->setEnabled(enabled);
    // Example: the switch is off and code enables the editor; applySwitch disables it again at
    // once.
    if (enabled)
        applySwitch();
    else
        setEnabled(false);
}

void TNKCaption::updateVisibility() {
    if (!m_editor)
        return;
    // A caption without text shows nothing, and no switch of its own either.
    const bool shown = !m_editor->isHidden() && m_editor->parentWidget() && !text().isEmpty();
    setVisible(shown);
    if (m_check)
        m_check->setVisible(shown && m_checkedVisible);
    place();
}

} // namespace core
