#pragma once
#include "core/ui/tfm.h"
#include "register/invoice_print.h"
#include "register/invoice_rules.h"
#include "register/ui/toglav_doc_bk.h"

#include "core/money.h"
#include "core/ui/nkcaption.h"
#include "core/ui/uimetrics.h"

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

// What the invoice window (TOGLAV_Doc_fm) and the correction window (TOGLAV_Kor_fm) share: a window over one
// entry of the register, found by its key so that nothing the register list does meanwhile can send its
// writes elsewhere, with its header above and its lines of goods and services below. Whenever the lines
// change they are summed into the entry, which is stored. A new entry takes the work date and the next number
// and asks for its buyer; a copy takes the copied entry's lines with it; an entry left without lines is not
// kept. Each window says what it is called, builds its own header and line columns, chooses its buyer, sums
// its lines and offers its forms.
class TfmInvoice : public Tfm {
    Q_OBJECT
public:
    ~TfmInvoice() override;

    fb::DataSet& entry() const;
    TDOKUM_dm& lines() const { return *m_lines; }
    qint64 nmr() const { return m_nmr; }
    bool madeHere() const { return m_madeHere; }
    bool stored() const { return m_stored; }

    // The editors both windows have.
    core::TNKEditEh *eDOK_F = nullptr, *eKLIEN = nullptr, *eDOK_O = nullptr, *eOPERA = nullptr,
                    *ePRM = nullptr;
    core::TNKNumberEditEh *eDOK_FI = nullptr, *eSUM_R = nullptr, *eNAL_R = nullptr;
    core::TNKDateTimeEditEh *eDAT_F = nullptr, *eDAT_FI = nullptr, *eDAT_O = nullptr, *eDAT_G = nullptr,
                            *eDAT_R = nullptr;
    core::TNKComboBoxEh *cMETKA = nullptr, *cVIDAN = nullptr;
    TNKGrid* g = nullptr;
    QAction *aIns = nullptr, *aOpe = nullptr, *aDel = nullptr, *aPrn = nullptr, *aLeft = nullptr,
            *aRight = nullptr, *aAll = nullptr, *aNumber = nullptr;
    QToolButton* tbPrn = nullptr;
    QMenu* pmPrint = nullptr;
    // A new entry asks for its buyer as soon as the window is shown (off for pictures of the window).
    bool askBuyerAtOnce = true;

    // The actions as a user runs them.
    bool ChooseKlien();
    void NewLine();
    void OpenLine();
    void DeleteLines();
    void Print();
    void RunPrintItem(const invoice::MenuItem& item);
    // Stores the entry when it is being edited or inserted; false (with the reason shown and the field in
    // focus) when it cannot be.
    bool StoreEntry();
    // Sums the lines into the entry; `store` writes it at once.
    void Recount(bool store);
    // The date whose rates the lines take.
    virtual QDate RateDate() const;

protected:
    // What the window's document is called, for its messages.
    struct Words {
        QString oper;       // "Rf", "Rk"
        QString nominative; // "Счет-фактура"
        QString accusative; // "счет-фактуру"
    };

    TfmInvoice(TNKDm& nk, const Words& words, QWidget* parent);
    // Opens the list's current row (or a copy of the entry `copyOf`) and builds the window; called by the
    // descendant's constructor, which the hooks below belong to.
    void Open(TOGLAV_fm& list, qint64 copyOf);
    // Makes a window by `make` over the list's current row and runs it; a failure to open it is shown.
    static bool RunWindow(TOGLAV_fm& list, const std::function<std::unique_ptr<TfmInvoice>()>& make);

    // The descendant's parts.
    virtual QString Caption(const QString& lNds) const = 0;
    virtual void BuildHeader(QWidget* header) = 0;
    virtual void AddLineColumns() = 0;
    // The key hints under the lines: object name, text, tip.
    using KeyHint = std::tuple<QString, QString, QString>;
    virtual QList<KeyHint> KeyHints() const = 0;
    virtual const QList<invoice::MenuItem>& PrintMenu() const = 0;
    virtual invoice::BuyerChoice ChooseBuyer(const invoice::Header& header,
                                             const invoice::TextRecord& klien) = 0;
    // The entry's columns the lines give, and what follows from them once written.
    virtual QList<std::pair<QString, core::Money>> TotalColumns() const = 0;
    virtual void TotalsWritten() {}
    virtual std::unique_ptr<TOGLAV_Doc_bk> MakeLineCard(fb::DataSet& lines,
                                                        const TOGLAV_Doc_bk::Context& c) = 0;
    // The header's editors that follow the entry (enabled or not) beyond the shared ones.
    virtual void RelayoutHeader() {}
    // The payment kind changed (METKA is already written).
    virtual void PaymentKindChanged(const QString& before, const QString& now);

    // The organization's record, as the buyer choice and a new entry read it.
    static invoice::TextRecord Organization(TNKDm& nk);
    const Words& words() const { return m_words; }
    TNKDm& nk() const { return m_nk; }
    DataLinks* links() const { return m_links; }
    void relayout();
    void focusField(const QString& field);

    // A header editor named after its column, at its place, with its caption before it.
    template <class E>
    static E* Placed(QWidget* header, const QString& field, const QString& caption, int x, int y, int w,
                     int captionWidth) {
        auto* e = new E(header);
        e->setObjectName(QStringLiteral("e") + field);
        core::SetDesignGeometry(e, x, y, w, 22);
        e->Caption()->setText(caption);
        e->Caption()->setCaptionWidth(captionWidth);
        return e;
    }
    // The header's editors, each bound to its column and named after it, with its caption before it.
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

    void showEvent(QShowEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildGrid();
    void openEntry(TOGLAV_fm& list, qint64 copyOf);
    void initNew();
    void initCopy(qint64 copyOf);
    void paymentKindChanged();
    void esc();
    bool lineCard(bool isNew);
    // Decides what closing does; false keeps the window open.
    bool finish();

    TNKDm& m_nk;
    Words m_words;
    std::unique_ptr<TOGLAV_dm> m_entryDm;
    std::unique_ptr<TDOKUM_dm> m_lines;
    DataLinks* m_links = nullptr;
    qint64 m_nmr = 0;
    qint64 m_copyFrom = 0; // a copy whose lines go with the entry's first store
    bool m_madeHere = false;
    bool m_stored = false;
    bool m_finished = false;
    bool m_shown = false;
    QString m_metka;
    QString m_numberProblem; // said once the window is up: no next number could be had
};
