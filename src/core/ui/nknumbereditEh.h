#pragma once

#include "core/numberinput.h"

#include <QLineEdit>

#include <optional>

namespace core {

class TNKCaption;

// A captioned number editor. Typing is checked against the max length and decimals (or, in quantity mode
// `Kolvo`, only against the form of a number and its range); "." and "," both give the decimal comma.
// A key or a paste that would break the limits is refused as a whole and the reason is shown beside the
// editor: the editor never cuts or rounds what was typed. Out of focus the value is shown in the display
// format. Up, Down and Enter move the focus; the mouse wheel does nothing.
class TNKNumberEditEh : public QLineEdit {
    Q_OBJECT
public:
    explicit TNKNumberEditEh(QWidget* parent = nullptr);
    TNKCaption* Caption() const { return m_caption; }

    const NumberInputRules& rules() const { return m_rules; }
    // Max length of the text and decimal places.
    void setNumberLimits(int maxLength, int decimals);
    bool Kolvo() const { return m_rules.quantity; }
    void setKolvo(bool quantity);
    // A range of 0…0 means none; with a minimum of 0 or more and a maximum above 0 negatives are refused.
    void setRange(const Decimal& minimum, const Decimal& maximum);
    const QString& DisplayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString& format);

    std::optional<Decimal> Value() const { return m_value; }
    void setValue(const std::optional<Decimal>& value);
    // The reason the last refused input was refused.
    const QString& lastRefusal() const { return m_lastRefusal; }

Q_SIGNALS:
    void valueChanged();
    void inputRefused(const QString& reason);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void showValue();
    void onTextEdited(const QString& text);
    void onRejected();

    TNKCaption* m_caption;
    NumberInputRules m_rules;
    QString m_displayFormat;
    std::optional<Decimal> m_value;
    QString m_lastRefusal;
    class Validator;
    Validator* m_validator;
};

} // namespace core
