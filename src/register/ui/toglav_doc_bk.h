#pragma once
#include "core/ui/tbk.h"

#include <QDate>

#include <QList>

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

    core::TNKComboBoxEh *cAVT = nullptr, *cNDS = nullptr;
    core::TNKEditEh *eTOVAR = nullptr, *eEDIZM = nullptr, *eLAND = nullptr, *eGTD = nullptr;
    core::TNKNumberEditEh *eKLV1 = nullptr, *eCEN1 = nullptr, *eSTO1 = nullptr, *eNAL1 = nullptr, *eSUM1 = nullptr;
    QLabel *lEDCOD = nullptr, *lLCOD = nullptr, *mSTO1 = nullptr, *mNAL1 = nullptr, *mSUM1 = nullptr;
    // The second set of a correction's line: after the change (null on an invoice's line).
    core::TNKNumberEditEh *eKLV2 = nullptr, *eCEN2 = nullptr, *eSTO2 = nullptr, *eNAL2 = nullptr, *eSUM2 = nullptr;
    QLabel *mSTO2 = nullptr, *mNAL2 = nullptr, *mSUM2 = nullptr;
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
    // The card of a correction's line when `correction`: the quantity, price and amounts before and after.
    TOGLAV_Doc_bk(TNKDm& nk, fb::DataSet& lines, const Context& context, QWidget* parent, bool correction);
    void showEvent(QShowEvent* e) override;

private:
    // One set of quantity, price and amounts: "1" before a correction (and an invoice's only one), "2" after.
    struct Set {
        QString suffix;
        core::TNKNumberEditEh *klv, *cen, *sto, *nal, *sum;
        QLabel *mSto, *mNal, *mSum;
    };
    QList<Set> sets() const;
    void recomputeSet(const Set& set);
    bool advance() const;
    void unitTyped();
    void countryTyped();

    TNKDm& m_nk;
    Context m_context;
    bool m_correction = false;
    bool m_busy = false;
    bool m_shown = false;
};

// The card of one line of a correction invoice: the goods, unit, rate and mode of the line, and its quantity,
// price, value, tax and sum under "до изменения" and "после изменения", each set computed by the rules of an
// invoice's line.
class TOGLAV_Kor_bk : public TOGLAV_Doc_bk {
    Q_OBJECT
public:
    TOGLAV_Kor_bk(TNKDm& nk, fb::DataSet& lines, const Context& context, QWidget* parent = nullptr);
};
