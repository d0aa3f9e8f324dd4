#pragma once
#include "core/ui/tfmq.h"

#include <QMap>

#include <functional>

class QMenu;
class QToolButton;
class TA19NDS_dm;
class TANDS_dm;

// The declaration window of the 2019 form: the sections of one declaration, each opened in its editor by
// Enter; Alt+O forms and dissolves the report, Alt+V writes its files, Ctrl+P drops down the print menu.
// The editors, the export and the prints are installed by the parts of the program that provide them.
class TA19NDS_doc : public TfmQ {
    Q_OBJECT
public:
    // Opens on the declaration the list's current row names.
    TA19NDS_doc(TA19NDS_dm& dm, TANDS_dm& list, QWidget* parent);
    ~TA19NDS_doc() override;

    // An editor of a section code ("010" … "120"): shown modally over the window for the declaration.
    using SectionEditor = std::function<void(TA19NDS_doc& window, TA19NDS_dm& dm, qint64 nmr)>;
    static void RegisterSectionEditor(const QString& raz, SectionEditor editor);
    // The export window, and the print of a menu item (its tag 1 "Раздел 1-7" … 8 "Раздел 12").
    using Action = std::function<void(TA19NDS_doc& window, TA19NDS_dm& dm, qint64 nmr)>;
    static void RegisterExport(Action action);
    static void RegisterPrint(int tag, Action action);

    QAction *aPrn, *aSts, *aExp;
    QToolButton *tbPrn, *tbSts, *tbExp;
    QLabel *lPrn1, *lPrn2, *lSts1, *lSts2, *lExp1, *lExp2;
    QMenu* pmPrint;

    qint64 declarationKey() const { return m_nmr; }
    bool formed() const;
    // Re-reads the declaration row, its list row and the section list, keeping the current section, and sets
    // the caption and what may be done now.
    void UpdateState();

protected:
    void Ent() override;

private:
    void Sts();
    void Exp();
    void Print();
    void RunPrint(int tag);
    void Guarded(const std::function<void()>& action);

    TA19NDS_dm& m_dm;
    TANDS_dm& m_list;
    qint64 m_nmr = 0;
    int m_updating = 0;
};
