/*
 * Builds the number editor on a QLineEdit: a nested Validator checks each change against m_rules
 * and stores the refusal reason before the line edit emits inputRejected, which onRejected shows
 * as a tooltip and signals. Edits that pass update m_value through onTextEdited. The focus
 * handlers switch the text between the plain value while focused and the display format otherwise.
 */
#include "core/ui/nknumbereditEh.h"

#include "core/ui/nkcaption.h"
#include "core/ui/nkkeynav.h"

#include <QToolTip>
#include <QValidator>
#include <QWheelEvent>

namespace core {

class TNKNumberEditEh::Validator : public QValidator {
public:
    explicit Validator(TNKNumberEditEh* editor) : QValidator(editor), m_editor(editor) {}

    State validate(QString& input, int& pos) const override {
        const NumberInputCheck check = checkNumberInput(input, m_editor->m_rules);
        if (check.state == NumberInputState::Invalid) {
            m_editor->m_lastRefusal = check.reason;
            return Invalid;
        }
        if (check.text != input) {
            // Blanks dropped before the cursor move it to the left.
            pos = static_cast<int>(checkNumberInput(input.left(pos), {}).text.size());
            pos = std::min<int>(pos, static_cast<int>(check.text.size()));
            input = check.text;
        }
        return check.state == NumberInputState::Acceptable ? Acceptable : Intermediate;
    }

private:
    TNKNumberEditEh* m_editor;
};

TNKNumberEditEh::TNKNumberEditEh(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_validator = new Validator(this);
    setValidator(m_validator);
    m_caption = new TNKCaption(this);
    // The navigator is a QObject child of the editor and is destroyed with it.
    new TNKKeyNavigator(this);
    connect(this, &QLineEdit::textEdited, this, &TNKNumberEditEh::onTextEdited);
    connect(this, &QLineEdit::inputRejected, this, &TNKNumberEditEh::onRejected);
}

void TNKNumberEditEh::setNumberLimits(int maxLength, int decimals) {
    m_rules.maxLength = maxLength;
    m_rules.decimals = decimals;
}

void TNKNumberEditEh::setKolvo(bool quantity) {
    m_rules.quantity = quantity;
}

void TNKNumberEditEh::setRange(const Decimal& minimum, const Decimal& maximum) {
    m_rules.minimum = minimum;
    m_rules.maximum = maximum;
}

void TNKNumberEditEh::setDisplayFormat(const QString& format) {
    m_displayFormat = format;
    if (!hasFocus())
        showValue();
}

void TNKNumberEditEh::setValue(const std::optional<Decimal>& value) {
    // An equal value still refreshes the text but emits nothing.
    if (m_value == value)
        return showValue();
    m_value = value;
    showValue();
    Q_EMIT valueChanged();
}

void TNKNumberEditEh::showValue() {
    if (!m_value)
        setText(QString());
    else if (hasFocus())
        setText(m_value->toString());
    else
        setText(formatNumber(*m_value, m_displayFormat));
}

void TNKNumberEditEh::onTextEdited(const QString& text) {
    const NumberInputCheck check = checkNumberInput(text, m_rules);
    // Only Acceptable text gives a value; Intermediate text empties it. valueChanged fires only on
    // a real change.
    const std::optional<Decimal> value =
        check.state == NumberInputState::Acceptable ? check.value : std::nullopt;
    if (value != m_value) {
        m_value = value;
        Q_EMIT valueChanged();
    }
}

void TNKNumberEditEh::onRejected() {
    // With no recorded reason, the refusal stays silent.
    if (m_lastRefusal.isEmpty())
        return;
    QToolTip::showText(mapToGlobal(QPoint(0, height())), m_lastRefusal, this);
    Q_EMIT inputRefused(m_lastRefusal);
}

void TNKNumberEditEh::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    showValue();
    selectAll();
}

void TNKNumberEditEh::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    showValue();
}

void TNKNumberEditEh::wheelEvent(QWheelEvent* event) {
    // The ignored wheel event goes on to the parent, so a scrolling page still scrolls.
    event->ignore();
}

} // namespace core
