#include "core/ui/nkcaption.h"

#include "core/ui/nkcheckctrls.h"

#include <QEvent>
#include <QFontDatabase>

namespace core {

TNKCaption::TNKCaption(QWidget* editor) : QLabel(editor->parentWidget()), m_editor(editor) {
    setObjectName(QStringLiteral("NKCaption"));
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setWordWrap(false);
    QPalette pal = palette();
    pal.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
    pal.setColor(QPalette::Inactive, QPalette::WindowText, Qt::black);
    pal.setColor(QPalette::Disabled, QPalette::WindowText, pal.color(QPalette::Active, QPalette::Dark));
    setPalette(pal);

    m_check = new TNKCheckCtrls(editor->parentWidget());
    m_check->setObjectName(QStringLiteral("CheckBox"));
    connect(m_check, &TNKCheck::OnChecked, this, &TNKCaption::switchChanged);

    editor->installEventFilter(this);
    connect(editor, &QObject::destroyed, this, [this] {
        hide();
        if (m_check)
            m_check->hide();
        deleteLater();
    });
    setCaptionAlignment(0);
    place();
    updateVisibility();
}

TNKCaption::~TNKCaption() {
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
    if (m_anchor == 0) {
        const Qt::Alignment v =
            alignment == 1 ? Qt::AlignBottom : (alignment == 2 ? Qt::AlignVCenter : Qt::AlignTop);
        setAlignment(Qt::AlignRight | v);
    } else {
        const Qt::Alignment h =
            alignment == 1 ? Qt::AlignRight : (alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
        setAlignment(h | Qt::AlignVCenter);
    }
}

void TNKCaption::setAnchor(int anchor) {
    m_anchor = anchor;
    setCaptionAlignment(m_alignment);
    place();
}

bool TNKCaption::Checked() const {
    return !m_check || m_check->Checked();
}

void TNKCaption::setChecked(bool checked) {
    if (m_check)
        m_check->setChecked(checked);
}

void TNKCaption::applyField(const QString& displayLabel, const QString& constraintMessage) {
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
        setGeometry(e.left() - m_captionWidth, e.top(), std::max(0, m_captionWidth - 6), e.height());
    } else {
        const int h = fontMetrics().height();
        setGeometry(e.left(), e.top() - h - 4, e.width(), h);
    }
    if (m_check) {
        // Right before the caption's text: a right-aligned caption has its text at its right edge.
        int x = geometry().left() - m_check->width() - 2;
        if (m_anchor == 0)
            x = geometry().right() - fontMetrics().horizontalAdvance(text()) - m_check->width() - 2;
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
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            updateVisibility();
            break;
        case QEvent::EnabledChange:
            editorEnabledChanged();
            break;
        case QEvent::ParentChange:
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
    Q_EMIT OnChecked(checked);
    applySwitch();
    // Turning the editor on with a click takes the user into it.
    if (byUser && checked && m_editor && m_editor->isEnabled())
        m_editor->setFocus(Qt::MouseFocusReason);
}

void TNKCaption::applySwitch() {
    if (!m_editor)
        return;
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
    if (enabled)
        applySwitch();
    else
        setEnabled(false);
}

void TNKCaption::updateVisibility() {
    if (!m_editor)
        return;
    const bool shown = !m_editor->isHidden();
    setVisible(shown && m_editor->parentWidget());
    if (m_check)
        m_check->setVisible(shown && m_checkedVisible && m_editor->parentWidget());
    place();
}

} // namespace core
