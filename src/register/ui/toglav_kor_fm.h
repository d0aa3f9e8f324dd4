#pragma once
#include "tfminvoice.h"

// The correction invoice window: the header of an issued correction invoice (code Rk) and the invoice it
// corrects, and its lines with their quantity, price and amounts before and after the change. Whenever the
// lines change, their increases are written into the entry's sales side and their decreases into its purchase
// side, and the kind of operation follows the change (18 for a decrease). "к СФ" offers the register's
// invoices of the buyer, and the lines of the one chosen may become the correction's lines "before" the
// change.
class TOGLAV_Kor_fm : public TfmInvoice {
    Q_OBJECT
public:
    TOGLAV_Kor_fm(TNKDm& nk, TOGLAV_fm& list, qint64 copyOf, QWidget* parent = nullptr);

    // The editor the register window runs for corrections; returns whether an entry was stored.
    static bool Run(TOGLAV_fm& list, qint64 copyOf);

    core::TNKEditEh* eDOK_I = nullptr;
    core::TNKNumberEditEh *eDOK_II = nullptr, *eSUM_P = nullptr, *eNAL_P = nullptr;
    core::TNKDateTimeEditEh *eDAT_I = nullptr, *eDAT_II = nullptr;

    // "к СФ": the buyer's invoices of the register to choose from; the one chosen fills the corrected
    // invoice's number, date and revision, and its lines may become the lines before the change.
    void ChooseCorrectedInvoice();
    // The date of the invoice corrected decides the rates of the lines (a correction made in 2026 of a
    // shipment of 2025 keeps 20 %); its own date while that one is not given.
    QDate RateDate() const override;

protected:
    QString Caption(const QString& lNds) const override;
    void BuildHeader(QWidget* header) override;
    void AddLineColumns() override;
    QList<KeyHint> KeyHints() const override;
    const QList<invoice::MenuItem>& PrintMenu() const override;
    invoice::BuyerChoice ChooseBuyer(const invoice::Header& header,
                                     const invoice::TextRecord& klien) override;
    QList<std::pair<QString, core::Money>> TotalColumns() const override;
    void TotalsWritten() override;
    std::unique_ptr<TOGLAV_Doc_bk> MakeLineCard(fb::DataSet& lines, const TOGLAV_Doc_bk::Context& c) override;
};
