#pragma once
#include "core/ui/tfmq.h"
#include "register/oglav_list_rules.h"

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QMenu;
class QToolButton;
class TNKDm;
class TOGLAV_dm;
class TOGLAV_fm;
namespace core {
class TNKComboBoxEh;
class TNKDateTimeEditEh;
class TNKEditEh;
class TNKNumberEditEh;
} // namespace core

// An additional sheet of the sales book (header dr) or of the purchase book (dp): the header above (number,
// date, tax period and year, note, the totals it starts from and those after its rows), the rows below,
// each entered with the register entry card.
class TOGLAV_Dop_fm : public TfmQ {
    Q_OBJECT
public:
    // The header is the register list's current row (a new row in insert state when it was just created).
    TOGLAV_Dop_fm(TNKDm& nk, TOGLAV_dm& dm, QWidget* parent = nullptr);
    ~TOGLAV_Dop_fm() override;

    core::TNKEditEh *eDOK_F, *ePRM;
    core::TNKDateTimeEditEh* eDAT_F;
    core::TNKComboBoxEh* cDOK_N;
    core::TNKEditEh* eDOK_S;
    // "Итого" (the totals the sheet starts from) and "Всего" (after its rows) by column: SUM, then the value
    // and tax of each rate.
    struct TotalsRow {
        core::TNKNumberEditEh* sum = nullptr;
        std::array<core::TNKNumberEditEh*, oglav::RateCount> sto{}, nal{};
    };
    TotalsRow start, result;
    QAction *aHead, *aPrn, *aAll;
    QToolButton *tbPrn, *tbLeft, *tbRight;
    QLabel *lHead, *lPrn;
    QMenu* pmPrint;

    // Computes the totals after the rows and writes them, and the starting tax, only where they changed.
    void Recompute();

    // The printing of a sheet, installed by the printing of the books; without it the item says it is not
    // available yet.
    using PrintHook = std::function<void(TOGLAV_Dop_fm&, const oglav::PrintItem&)>;
    static PrintHook& printHook();
    fb::DataSet& header() const;
    bool rowsReadable() const { return m_rowsRead; }
    // Stores the header with its totals before a print, which reads what is stored; false (with the reason
    // said) when it cannot be.
    bool StoreForPrint();

protected:
    void Ins() override;
    void Ope() override;
    void Del() override;
    void Esc() override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

private:
    void buildHeader(QWidget* panel);
    void showRates();
    // Stores a header still being inserted, once it is valid; false (with the reason said) when it is not.
    bool StoreHeader();
    void rowsChanged();
    void focusMoved();
    QStringList headerValues() const;

    TNKDm& m_nk;
    TOGLAV_dm& m_dm;
    oglav::Mode m_sheet;
    QString m_oper;
    DataLinks* m_head;
    bool m_created = false;
    bool m_busy = true;
    bool m_rowsRead = true;
    QStringList m_untouched; // the header as it was before the user typed anything
};

// Registers the sheet window as the editor of sheet headers of the register window.
void InstallSheetEditor();
