#pragma once

#include <QLabel>
#include <QPointer>

#include "core/ui/nkcheckctrls.h"

namespace core {

// The caption of an editor: a label beside (Anchor 0) or above (Anchor 1) it with a small switch to its left
// that turns the editor on and off. It lives in the editor's parent, follows the editor's place, visibility
// and enabled state, and goes when the editor goes.
class TNKCaption : public QLabel {
    Q_OBJECT
public:
    explicit TNKCaption(QWidget* editor);
    ~TNKCaption() override;

    QWidget* editor() const { return m_editor; }
    TNKCheckCtrls* checkBox() const { return m_check; }

    int CaptionWidth() const { return m_captionWidth; }
    void setCaptionWidth(int width);
    bool CaptionField() const { return m_captionField; }
    void setCaptionField(bool on) { m_captionField = on; }
    bool CheckedVisible() const { return m_checkedVisible; }
    void setCheckedVisible(bool on);
    // Anchor 0: 0 top, 1 bottom, 2 vertically centred; anchor 1: 0 left, 1 right, 2 centred.
    int CaptionAlignment() const { return m_alignment; }
    void setCaptionAlignment(int alignment);
    // 0: left of the editor; 1: above it.
    int Anchor() const { return m_anchor; }
    void setAnchor(int anchor);
    bool Checked() const;
    void setChecked(bool checked);

    // When the editor is bound to a field and CaptionField is set: the field's display label becomes the
    // text and its constraint message the hint.
    void applyField(const QString& displayLabel, const QString& constraintMessage);

    // Shows the text (an empty caption is hidden with its switch) and puts the switch before it.
    void setText(const QString& text);

    // Places the caption and the switch again (after the editor moved or changed size).
    void place();

Q_SIGNALS:
    void OnChecked(bool checked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void switchChanged(bool checked, bool byUser);
    void applySwitch();
    void editorEnabledChanged();
    void updateVisibility();

    QPointer<QWidget> m_editor;
    QPointer<TNKCheckCtrls> m_check;
    int m_captionWidth = 150;
    bool m_captionField = true;
    bool m_checkedVisible = true;
    int m_alignment = 0;
    int m_anchor = 0;
    bool m_applying = false;
};

} // namespace core
