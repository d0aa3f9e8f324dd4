#include "core/ui/nkeditEh.h"

#include "core/maskinput.h"
#include "core/ui/nkcaption.h"
#include "core/ui/nkkeynav.h"
#include "core/ui/uimetrics.h"

#include <QApplication>
#include <QToolTip>
#include <QValidator>

namespace core {

class TNKEditEh::Validator : public QValidator {
public:
    explicit Validator(TNKEditEh* editor) : QValidator(editor), m_editor(editor) {}

    State validate(QString& input, int&) const override {
        const MaskInputCheck check = checkMaskInput(input, m_editor->m_mask);
        if (!check.accepted) {
            m_editor->m_lastRefusal = check.reason;
            return Invalid;
        }
        input = check.text;
        // A text shorter than the mask is kept as it is: the card's check says what is missing.
        return Acceptable;
    }

private:
    TNKEditEh* m_editor;
};

TNKEditEh::TNKEditEh(QWidget* parent) : QLineEdit(parent) {
    resize(PxSize(200, 20));
    m_caption = new TNKCaption(this);
    new TNKKeyNavigator(this);
    connect(this, &QLineEdit::inputRejected, this, [this] {
        if (m_mask.isEmpty() || m_lastRefusal.isEmpty())
            return;
        QApplication::beep();
        QToolTip::showText(mapToGlobal(QPoint(0, height())), m_lastRefusal, this);
        Q_EMIT inputRefused(m_lastRefusal);
    });
}

void TNKEditEh::setEditMask(const QString& mask) {
    m_mask = mask;
    if (mask.isEmpty()) {
        setValidator(nullptr);
        return;
    }
    // No length limit of the editor's own: it would cut a pasted text without a word; the mask refuses it.
    setMaxLength(32767);
    setValidator(new Validator(this));
}

} // namespace core
