#pragma once

#include <QComboBox>
#include <QVariant>

namespace core {

class TNKCaption;

// A captioned combo box whose items carry key values: the user sees the item texts, the field stores the
// keys. Up, Down and Enter move the focus while the list is closed.
class TNKComboBoxEh : public QComboBox {
    Q_OBJECT
public:
    explicit TNKComboBoxEh(QWidget* parent = nullptr);
    TNKCaption* Caption() const { return m_caption; }

    // Items and their keys, one key per item.
    void setKeyItems(const QStringList& items, const QVariantList& keys);
    // The key of the current item; null when none is chosen.
    QVariant keyValue() const;
    // Chooses the item of the key; an unknown key or null clears the choice.
    void setKeyValue(const QVariant& key);

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    TNKCaption* m_caption;
};

} // namespace core
