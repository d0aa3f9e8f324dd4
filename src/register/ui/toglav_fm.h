#pragma once
#include "toglav_flt.h"

#include "core/ui/tfmq.h"
#include "register/oglav_list_rules.h"

#include <functional>

class QLabel;
class QMenu;
class QToolButton;
class TNKDm;
class TOGLAV_dm;

// The register window in one of its six modes: the journals of issued and received invoices, the sales
// and purchase books, and the additional sheets of each book. A working window of the main window.
class TOGLAV_fm : public TfmQ {
    Q_OBJECT
public:
    TOGLAV_fm(TNKDm& nk, oglav::Mode mode, QWidget* parent = nullptr);
    ~TOGLAV_fm() override;

    oglav::Mode RegisterMode() const { return m_mode; }
    TOGLAV_dm& dm() const;
    TNKDm& nk() const { return m_nk; }
    const OglavFilter& filter() const { return m_filter; }
    // Re-reads the list with these filter values.
    void ApplyFilter(const OglavFilter& f);

    QAction *aTab, *aUp, *aDown, *aCopy, *aSum, *aPrn, *aFlt, *aAll;
    QToolButton *tbCopy, *tbSum, *tbPrn, *tbFlt, *tbLeft, *tbRight;
    QLabel *lTab, *lUpDown, *lCopy, *lSum, *lFlt, *lPrn, *lFilter;
    QMenu* pmPrint;

    // The editors that other parts of the program provide: the invoice and correction windows and the
    // additional-sheet window, each registered for its kind. The editor works on the list's current row
    // (a new row in insert state when it was just created); `copyOf` is the key of the entry being copied,
    // 0 otherwise. It returns whether something was saved. Without one, the list says the function is not
    // available yet.
    using EditorHook = std::function<bool(TOGLAV_fm&, qint64 copyOf)>;
    static void registerEditor(oglav::Editor editor, EditorHook hook);
    static bool hasEditor(oglav::Editor editor);
    // The printing of books, journals and invoice lists from the print menu.
    using PrintHook = std::function<void(TOGLAV_fm&, const oglav::PrintItem&)>;
    static PrintHook& printHook();

    // The actions of the list, as a user runs them.
    void Mark();
    void Move(int direction);
    void Copy();
    void Sum();
    void Filter();
    void Print();
    void RunPrintItem(const oglav::PrintItem& item);

protected:
    void Ent() override;
    void Ins() override;
    void Ope() override;
    bool CanDeleteRow(int row) const override;

private:
    // Opens the editor of the current row's code (new or existing); false when there is none.
    bool OpenEditor(oglav::Editor editor, qint64 copyOf = 0);
    void reopen();
    void notAvailable();

    TNKDm& m_nk;
    oglav::Mode m_mode;
    OglavFilter m_filter;
};

// The mode's caption, as the menu names it ("СФ выданный" …).
QString RegisterCaption(oglav::Mode mode);
