#pragma once
#include "tfminvoice.h"

// The invoice document window: the header of an issued invoice (code Rf) with its consignor and consignee,
// payment documents, bill, waybill and basis, and its lines of goods and services, summed by rate into the
// entry's sales side.
class TOGLAV_Doc_fm : public TfmInvoice {
    Q_OBJECT
public:
    // Opens the register list's current row: a new row the list just inserted, or a stored entry; with
    // `copyOf` a new entry copied from that one, with its lines.
    TOGLAV_Doc_fm(TNKDm& nk, TOGLAV_fm& list, qint64 copyOf, QWidget* parent = nullptr);

    // The editor the register window runs for invoices: the window over the list's current row. Returns
    // whether an entry was stored.
    static bool Run(TOGLAV_fm& list, qint64 copyOf);

    core::TNKEditEh *eGOTPR = nullptr, *eGPOLU = nullptr, *eDOK_P = nullptr, *eDOK_S = nullptr,
                    *eDOK_N = nullptr, *eOSNOV = nullptr, *eDOK_AV = nullptr;
    core::TNKDateTimeEditEh *eDAT_P = nullptr, *eDAT_S = nullptr, *eDAT_N = nullptr;
    core::TNKComboBoxEh* cSOTPR = nullptr;

    void EditConsignor();
    void EditConsignee();
    void EditPayments();
    void EditBasis();

protected:
    QString Caption(const QString& lNds) const override;
    void BuildHeader(QWidget* header) override;
    void AddLineColumns() override;
    QList<KeyHint> KeyHints() const override;
    const QList<invoice::MenuItem>& PrintMenu() const override;
    invoice::BuyerChoice ChooseBuyer(const invoice::Header& header,
                                     const invoice::TextRecord& klien) override;
    QList<std::pair<QString, core::Money>> TotalColumns() const override;
    std::unique_ptr<TOGLAV_Doc_bk> MakeLineCard(fb::DataSet& lines, const TOGLAV_Doc_bk::Context& c) override;
    void RelayoutHeader() override;
    void PaymentKindChanged(const QString& before, const QString& now) override;

private:
    QString m_rememberedSotpr;
};
