#pragma once
#include "core/ui/tfmq.h"

#include <functional>

class Tbk;
class QLabel;
class QLineEdit;
class QToolButton;
namespace core {
class TNKEditEh;
}

// What the lists of the reference books share beyond the list base: their place beside the main window, the
// status switch on Tab, the select-all action, the column-shift tool buttons and the order of the key hints.
class TfmRefBook : public TfmQ {
    Q_OBJECT
public:
    TfmRefBook(QWidget* parent, int mode);

    QAction* aTab = nullptr;
    QAction* aAll = nullptr;
    QLabel* lTab = nullptr;
    QToolButton* tbLeft = nullptr;
    QToolButton* tbRight = nullptr;

    // Moves the current row's status one step on and stores it at once.
    void SwitchStatus();

protected:
    // Against the right edge of the main window (11 pixels inside), as tall as its working area less 45
    // pixels, centred on it vertically, placed when first shown; `width` in design pixels, widened when
    // the window's caption, tools or columns need more.
    void PlaceAtMain(int width);
    void showEvent(QShowEvent* e) override;
    // Tab "Статус": the status after the current one comes from `next`. Locked while selecting.
    void AddStatusAction(std::function<QString(const QString&)> next);
    // Ctrl+A "Выделить все".
    void AddSelectAll();
    // Captions "Сдвиг влево" and "Сдвиг вправо" for Left and Right, with their tool buttons.
    void AddShiftButtons();
    // Shows the key hints in this order; hints not named are hidden.
    void ArrangeHints(const QList<QLabel*>& order);
    // Opens a card over the list, to the right inside it; returns whether it was saved.
    bool RunCard(Tbk& card);

    void DeleteRefused() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<QString(const QString&)> m_next;
    int m_placeWidth = 0;
    bool m_placed = false;
};

namespace refbooks {

// The edit mask of a registration reason code: its fifth and sixth places may be capital Latin letters.
inline const QString KppMask = QStringLiteral("9999AA999");

// Lifts the column's length limit off a text editor without a mask, so that nothing typed or pasted is cut
// silently; the card's check then says which field is too long.
void FreeLength(QLineEdit* e, const QString& mask = QString());

// A captioned text editor of a card, bound to a column of the card's data set.
// With freeLength false the editor keeps the column's length limit (a card without its own checks).
core::TNKEditEh* AddEdit(Tfm* card, QWidget* page, DataLinks* source, const QString& column,
                         const QString& caption, int x, int y, int width, const QString& mask = QString(),
                         int captionWidth = 0, bool freeLength = true);

// A captioned combo box of a card with key items, bound to a column; an empty caption is hidden.
core::TNKComboBoxEh* AddCombo(Tfm* card, QWidget* page, DataLinks* source, const QString& column,
                              const QString& caption, const QStringList& items, const QVariantList& keys,
                              int x, int y, int width = 180, int captionWidth = 0);
// A sunken box beside a field showing the code of what it names (a unit's, a country's).
QLabel* AddCodeLabel(QWidget* parent, const QString& name, int x, int y);
// A red "#" beside an amount typed by hand, hidden until it is.
QLabel* AddMarkLabel(QWidget* parent, const QString& name, int x, int y);

// The two combos the organization and the counterparty cards share: the kind of organization (LIC) and
// the VAT status (L_NDS).
core::TNKComboBoxEh* AddKindCombo(Tfm* card, QWidget* page, DataLinks* source, int x, int y);
core::TNKComboBoxEh* AddVatStatusCombo(Tfm* card, QWidget* page, DataLinks* source, const QString& caption,
                                       int x, int y, int captionWidth = 0);

// The record object a list handed out, as its own type.
template <class Rec> std::unique_ptr<Rec> TakeAs(TfmQ& list) {
    std::unique_ptr<TqBase> r = list.TakeRecord();
    return std::unique_ptr<Rec>(static_cast<Rec*>(r.release()));
}

} // namespace refbooks
