#pragma once
#include "core/ui/tbk.h"

#include <QDate>

#include <array>

class QLabel;
class TNKDm;
namespace core {
class TNKComboBoxEh;
class TNKEditEh;
class TNKNumberEditEh;
} // namespace core

// The card of one invoice line: goods or service, unit, quantity, price, rate and the amounts that follow
// from them (automatically or typed by hand, with "#" beside a typed amount that differs from the computed
// one). A new line starts with the goods list.
class TOGLAV_Doc_bk : public Tbk {
    Q_OBJECT
public:
    // What the card needs of its invoice.
    struct Context {
        QString lNds, nagen, metka;
        QDate datF; // the invoice's date: the rates in force then are offered
        bool isNew = false;
    };
    TOGLAV_Doc_bk(TNKDm& nk, fb::DataSet& lines, const Context& context, QWidget* parent = nullptr);

    core::TNKComboBoxEh *cAVT, *cNDS;
    core::TNKEditEh *eTOVAR, *eEDIZM, *eLAND, *eGTD;
    core::TNKNumberEditEh *eKLV1, *eCEN1, *eSTO1, *eNAL1, *eSUM1;
    QLabel *lEDCOD, *lLCOD, *mSTO1, *mNAL1, *mSUM1;
    // The goods list opens when a new line's card is first shown (off for pictures of the card).
    bool chooseGoodsAtOnce = true;

    // Chooses goods from the list; true when some were chosen.
    bool ChooseGoods();
    // Recomputes the amounts and lays the card out for the rate, mode and payment kind.
    void Recompute();
    void Save() override;

    // The goods chosen last while the program runs: the list opens on them.
    static qint64& LastGoods();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool advance() const;
    void unitTyped();
    void countryTyped();

    TNKDm& m_nk;
    Context m_context;
    bool m_busy = false;
    bool m_shown = false;
};
