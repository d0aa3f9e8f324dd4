#pragma once
#include "core/ui/tfm.h"
#include "register/invoice_print.h"

#include <functional>
#include <memory>

class DataLinks;
class QLabel;
class QMenu;
class QToolButton;
class TDOKUM_dm;
class TNKDm;
class TNKGrid;
class TOGLAV_dm;
class TOGLAV_fm;
namespace core {
class TNKComboBoxEh;
class TNKDateTimeEditEh;
class TNKEditEh;
class TNKNumberEditEh;
} // namespace core

// The invoice document window: the header of an issued invoice (code Rf) and its lines of goods and services.
// It edits its own entry, found by its key, so that nothing the register list does meanwhile can send its
// writes elsewhere; whenever the lines change it sums them by rate into the entry's sales side and stores it.
// The correction invoice window (TOGLAV_Kor_fm) is the same window over an entry of code Rk.
class TOGLAV_Doc_fm : public Tfm {
    Q_OBJECT
public:
    // Opens the register list's current row: a new row the list just inserted, or a stored entry; with
    // `copyOf` a new entry copied from that one, with its lines.
    TOGLAV_Doc_fm(TNKDm& nk, TOGLAV_fm& list, qint64 copyOf, QWidget* parent = nullptr);
    ~TOGLAV_Doc_fm() override;

    // The editor the register window runs for invoices: the window over the list's current row. Returns
    // whether an entry was stored.
    static bool Run(TOGLAV_fm& list, qint64 copyOf);

    fb::DataSet& entry() const;
    TDOKUM_dm& lines() const { return *m_lines; }
    qint64 nmr() const { return m_nmr; }
    bool madeHere() const { return m_madeHere; }
    bool stored() const { return m_stored; }

    bool isCorrection() const { return m_correction; }

    // The editors of the header; those a correction does not have (consignor, payment documents, bill,
    // waybill, basis, advance invoices) stay null in it, as the corrected invoice's and the decrease's do in
    // an invoice.
    core::TNKEditEh *eDOK_F = nullptr, *eKLIEN = nullptr, *eDOK_O = nullptr, *eOPERA = nullptr,
                    *eGOTPR = nullptr, *eGPOLU = nullptr, *eDOK_P = nullptr, *ePRM = nullptr,
                    *eDOK_S = nullptr, *eDOK_N = nullptr, *eOSNOV = nullptr, *eDOK_AV = nullptr,
                    *eDOK_I = nullptr;
    core::TNKNumberEditEh *eDOK_FI = nullptr, *eSUM_R = nullptr, *eNAL_R = nullptr, *eDOK_II = nullptr,
                          *eSUM_P = nullptr, *eNAL_P = nullptr;
    core::TNKDateTimeEditEh *eDAT_F = nullptr, *eDAT_FI = nullptr, *eDAT_O = nullptr, *eDAT_G = nullptr,
                            *eDAT_R = nullptr, *eDAT_P = nullptr, *eDAT_S = nullptr, *eDAT_N = nullptr,
                            *eDAT_I = nullptr, *eDAT_II = nullptr;
    core::TNKComboBoxEh *cMETKA = nullptr, *cVIDAN = nullptr, *cSOTPR = nullptr;
    TNKGrid* g;
    QAction *aIns, *aOpe, *aDel, *aPrn, *aLeft, *aRight, *aAll, *aNumber;
    QToolButton* tbPrn;
    QMenu* pmPrint;
    // A new invoice asks for its buyer as soon as the window is shown (off for pictures of the window).
    bool askBuyerAtOnce = true;

    // The actions as a user runs them.
    bool ChooseKlien();
    void NewLine();
    void OpenLine();
    void DeleteLines();
    void Print();
    void RunPrintItem(const invoice::MenuItem& item);
    void EditConsignor();
    void EditConsignee();
    void EditPayments();
    void EditBasis();
    // Stores the entry when it is being edited or inserted; false (with the reason shown and the field in
    // focus) when it cannot be.
    bool StoreEntry();
    // Sums the lines into the entry; `store` writes it at once.
    void Recount(bool store);
    // The date whose rates the lines take: the invoice's own; a correction's is that of the invoice it
    // corrects.
    QDate RateDate() const;

protected:
    // The window over an entry of code Rk when `correction`.
    TOGLAV_Doc_fm(TNKDm& nk, TOGLAV_fm& list, qint64 copyOf, QWidget* parent, bool correction);

    // Makes a window by `make` over the list's current row and runs it; a failure to open it is shown.
    static bool RunWindow(TOGLAV_fm& list, const std::function<std::unique_ptr<TOGLAV_Doc_fm>()>& make);

    void showEvent(QShowEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeader();
    void buildCorrectionHeader(QWidget* header);
    void buildGrid();
    const QList<invoice::MenuItem>& printMenu() const;
    // The header's editors, each bound to its column, with its caption before it.
    core::TNKEditEh* addText(QWidget* header, const QString& field, const QString& caption, int x, int y,
                             int w, int captionWidth, std::function<void()> lookup = nullptr);
    core::TNKDateTimeEditEh* addDate(QWidget* header, const QString& field, const QString& caption, int x,
                                     int y, int captionWidth);
    core::TNKNumberEditEh* addTotal(QWidget* header, const QString& field, const QString& caption, int x,
                                    int y, int captionWidth);
    core::TNKNumberEditEh* addRevision(QWidget* header, const QString& field, const QString& caption, int x,
                                       int y, int captionWidth);
    core::TNKComboBoxEh* addPaymentKind(QWidget* header, int x, int y);
    core::TNKEditEh* addBuyer(QWidget* header, int x, int y, int captionWidth);
    core::TNKEditEh* addOpera(QWidget* header, const QString& caption, int x, int y, int w, int captionWidth);
    core::TNKComboBoxEh* addVidan(QWidget* header, int x, int y, int captionWidth);
    void openEntry(TOGLAV_fm& list, qint64 copyOf);
    void initNew();
    void initCopy(qint64 copyOf);
    void relayout();
    void paymentKindChanged();
    void esc();
    bool lineCard(bool isNew);
    // Decides what closing does; false keeps the window open.
    bool finish();
    void focusField(const QString& field);

    TNKDm& m_nk;
    bool m_correction = false;
    std::unique_ptr<TOGLAV_dm> m_entryDm;
    std::unique_ptr<TDOKUM_dm> m_lines;
    DataLinks* m_links = nullptr;
    qint64 m_nmr = 0;
    qint64 m_copyFrom = 0; // a copy whose lines go with the entry's first store
    bool m_madeHere = false;
    bool m_stored = false;
    bool m_finished = false;
    bool m_shown = false;
    QString m_metka, m_rememberedSotpr;
    QString m_numberProblem; // said once the window is up: no next number could be had
};
