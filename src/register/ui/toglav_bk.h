#pragma once
#include "register/oglav_card.h"

#include "core/ui/tbk.h"

#include <array>

class QComboBox;
class QLabel;
class TNKDm;
namespace core {
class TNKComboBoxEh;
class TNKDateTimeEditEh;
class TNKEditEh;
class TNKNumberEditEh;
} // namespace core

// The card of an entry recorded by its totals: journal entries rf and pf, book entries ra, rb, pa, pb and
// the rows of additional sheets. It works on any data set with the register's columns: the register list,
// the rows of a sheet, and later the declaration's lines.
class TOGLAV_bk : public Tbk {
    Q_OBJECT
public:
    // `listMode` is the mode of the list the card was opened from; `sheetRow`: a row of an additional sheet.
    TOGLAV_bk(TNKDm& nk, fb::DataSet& ds, oglav::Mode listMode, bool sheetRow, QWidget* parent = nullptr);

    // What differs where the card edits another table with the register's columns (a line of the
    // declaration).
    struct Options {
        // The rates the amount panels offer, in their order.
        QList<oglav::Rate> rates = {oglav::R22, oglav::R20, oglav::R18, oglav::R10,
                                    oglav::R05, oglav::R07, oglav::R00, oglav::RNE};
        // The taxed rates are those in force at the invoice's date (and any that holds an amount); otherwise
        // every taxed rate of `rates` is offered.
        bool ratesByDate = true;
        // The field the counterparty editor shows (read-only; its button chooses).
        QString counterparty = QStringLiteral("KLIEN");
        // A new issued invoice is given the register's next number.
        bool proposeNumber = true;
        // Nothing may be changed: every field read-only, and "Закрыть" in place of "Сохранить".
        bool readOnly = false;
    };

    // One amount panel: per rate value, tax and sum with their "#" marks, and the totals row.
    struct PanelWidgets {
        QWidget* box = nullptr;
        QLabel *lSide = nullptr, *lBook = nullptr;
        std::array<QLabel*, oglav::RateCount> label{};
        std::array<core::TNKNumberEditEh*, oglav::RateCount> sto{}, nal{}, sum{};
        std::array<QLabel*, oglav::RateCount> markNal{}, markSum{};
        core::TNKNumberEditEh *totalSto = nullptr, *totalNal = nullptr, *totalSum = nullptr;
        QLabel *markTotalSto = nullptr, *markTotalNal = nullptr, *markTotalSum = nullptr;
        QList<QWidget*> heads;
        QChar side;
    };

    core::TNKComboBoxEh *cSKORR, *cMETKA, *cVIDAN;
    QComboBox* cNDS; // the tax mode, not stored
    core::TNKEditEh *eDOK_F, *eDOK_I, *eKLIEN, *eDOK_O, *eOPERA, *eLAND, *eGTD, *ePRM, *eDOK_AV;
    core::TNKNumberEditEh *eDOK_FI, *eDOK_II;
    core::TNKDateTimeEditEh *eDAT_F, *eDAT_FI, *eDAT_I, *eDAT_II, *eDAT_O, *eDAT_T, *eDAT_G, *eDAT_R;
    std::array<PanelWidgets, 2> panel;
    // A new entry asks for its counterparty as soon as the card is shown (off for pictures of the card).
    bool askCounterpartyAtOnce = true;

    oglav::TaxMode taxMode() const;
    void setTaxMode(oglav::TaxMode mode);
    // Chooses the counterparty through its list; true when one was chosen.
    virtual bool ChooseKlien();
    // Lays the card out again for its codes and marks, and recomputes the amounts.
    void Relayout();
    // Recomputes both panels from what the editors hold.
    void Recompute();

    void InitNew() override;
    void Save() override;

protected:
    TOGLAV_bk(TNKDm& nk, fb::DataSet& ds, oglav::Mode listMode, bool sheetRow, const Options& options,
              QWidget* parent);
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The card's codes and marks as the rules of the card read them.
    virtual oglav::CardState state() const;
    // The caption of the counterparty field.
    virtual QString counterpartyCaption(const oglav::CardState& s) const;
    TNKDm& nk() const { return m_nk; }
    const Options& options() const { return m_options; }

private:
    void buildPanel(PanelWidgets& p, int x, int y);
    void bindPanel(PanelWidgets& p, QChar side);
    void showPanel(PanelWidgets& p, const oglav::PanelLayout& l);
    void writeAmount(const QString& field, core::Money m);
    oglav::Side readSide(QChar side) const;
    void chooseOpera();
    void chooseLand();
    void focusField(const QString& field);

    TNKDm& m_nk;
    Options m_options;
    oglav::Mode m_listMode;
    bool m_sheetRow;
    bool m_busy = false;
    bool m_openLookup = false;
    // Per panel the taxes the card computed itself: they follow the value until one is typed over.
    std::array<oglav::TaxMemory, 2> m_taxes{};
    // The first tax editor whose "#" is shown, as the last computation left it.
    QWidget* m_markedTax = nullptr;
    QList<oglav::Rate> m_rates;
    QLabel *lDAT_T, *lKLIEN;
};
