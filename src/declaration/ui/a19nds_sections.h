#pragma once
#include "a19nds_editors.h"

#include <QMap>

class QPushButton;
class QTabWidget;

// A card of one operation of sections 4 to 7: its code, chosen from the code table of its group, and its
// amounts; texts without a column stand between the lines as headings. A new operation asks for its code
// first.
class TA19NDSOperation_bk : public TA19NDSBlock_bk {
    Q_OBJECT
public:
    struct Line {
        QString code;   // the line's code beside its editor ("010"), or the text of a heading
        QString column; // empty for a heading
        QString text;
        bool operation = false; // the operation code of the block
    };
    TA19NDSOperation_bk(TA19NDS_dm& dm, fb::DataSet& ds, const QString& group, const QList<Line>& lines,
                        QWidget* parent);

    // The editor of each column.
    QMap<QString, QWidget*> editors;

    bool ChooseCode();

private:
    TA19NDS_dm& m_dm;
    QString m_group;
    QString m_codeColumn;
};

// The editors of sections 4 to 7: the blocks of the section in a grid and, beside them, the lines the section
// keeps in the declaration row. Edits of those lines are written when saved ("Сохранить", or leaving them
// with a question when changed); Esc takes them back.
class TA19NDSSection_fm : public TA19NDSBlocks_fm {
    Q_OBJECT
public:
    // `summaryPage`: the title of the page of the lines ("F3: Итого"), empty for a panel under the grid.
    TA19NDSSection_fm(TA19NDS_dm& dm, qint64 nmr, fb::DataSet& blocks, const QString& key, const QString& raz,
                      const QString& heading, const QString& summaryPage, QWidget* declarationWindow);
    ~TA19NDSSection_fm() override;

    QLabel* lHeading;
    QTabWidget* pc = nullptr; // none for section 7
    QWidget* pOperations;     // the page (or the window's part) of the grid
    QWidget* pSummary;        // the page (or panel) of the lines
    QPushButton* bSaveSummary;
    DataLinks* summary;
    decl::ui::LineLayout* summaryLines;
    // The editor of each line by its column.
    QMap<QString, QWidget*> lineEditors;

    // F2: the grid (asking first when the lines were changed).
    void ShowOperations();
    // F3 (F4 in section 5): the lines, the declaration row read anew.
    void ShowSummary();
    // Whether lines were changed and not yet saved.
    bool SummaryChanged() const;
    // "Сохранить": writes the lines and goes back to the grid; locked, "Закрыть" closes the window.
    void SaveSummary();
    // Esc in the lines: takes the changes back and goes to the grid.
    void CancelSummary();

protected:
    // A line of the section: its code, its column, its text; editable money unless `readOnly`, text for a
    // code.
    void AddSummaryLine(const QString& code, const QString& column, const QString& text, bool readOnly,
                        bool isCode = false);
    // Places the button under the lines once they are all there.
    void FinishSummary();
    void Esc() override;
    void Ins() override;
    void Ope() override;
    void Del() override;
    void closeEvent(QCloseEvent* e) override;
    // The grids whose block actions are on while they have the focus, with their actions.
    void AddGridActions(TNKGrid* grid, const QList<QAction*>& actions);
    void UpdateGridActions();
    // The grid that has the focus, or none.
    TNKGrid* focusedGrid() const;

private:
    // Asks whether to keep changed lines; writes or takes them back. False when writing failed.
    bool ResolveSummary();
    bool PostSummary();

    QList<std::pair<TNKGrid*, QList<QAction*>>> m_gridActions;
    QWidget* m_lastLine = nullptr;
    QMetaObject::Connection m_focus;
};

// Section 4: operations at 0 % whose zero rate is confirmed.
class TA19NDS040_fm : public TA19NDSSection_fm {
    Q_OBJECT
public:
    TA19NDS040_fm(TA19NDS_dm& dm, qint64 nmr, QWidget* declarationWindow);

protected:
    bool OpenCard() override;
};
class TA19NDS040_bk : public TA19NDSOperation_bk {
    Q_OBJECT
public:
    TA19NDS040_bk(TA19NDS_dm& dm, QWidget* parent);
};

// Section 6: operations at 0 % whose zero rate is not confirmed.
class TA19NDS060_fm : public TA19NDSSection_fm {
    Q_OBJECT
public:
    TA19NDS060_fm(TA19NDS_dm& dm, qint64 nmr, QWidget* declarationWindow);

protected:
    bool OpenCard() override;
};
class TA19NDS060_bk : public TA19NDSOperation_bk {
    Q_OBJECT
public:
    TA19NDS060_bk(TA19NDS_dm& dm, QWidget* parent);
};

// Section 7: operations not taxed, exempt or outside Russia, and line 010 under the grid.
class TA19NDS070_fm : public TA19NDSSection_fm {
    Q_OBJECT
public:
    TA19NDS070_fm(TA19NDS_dm& dm, qint64 nmr, QWidget* declarationWindow);

protected:
    bool OpenCard() override;
};
class TA19NDS070_bk : public TA19NDSOperation_bk {
    Q_OBJECT
public:
    TA19NDS070_bk(TA19NDS_dm& dm, QWidget* parent);
};

// Section 5: the earlier reporting periods (F2) with the operations of each (F3), and the totals (F4).
class TA19NDS050_fm : public TA19NDSSection_fm {
    Q_OBJECT
public:
    TA19NDS050_fm(TA19NDS_dm& dm, qint64 nmr, QWidget* declarationWindow);
    ~TA19NDS050_fm() override;

    TNKGrid* gOps;
    QAction *aEntOps, *aInsOps, *aOpeOps, *aDelOps, *aAllOps;

    void InsOps();
    void OpeOps();
    void DelOps();

protected:
    bool OpenCard() override;

private:
    bool OpenOperationCard();
};
// The card of a reporting period: its year and its code, chosen together.
class TA19NDS050_bk : public TA19NDSBlock_bk {
    Q_OBJECT
public:
    TA19NDS050_bk(TA19NDS_dm& dm, QWidget* parent);
    core::TNKEditEh *eP010, *eP020;
    bool ChoosePeriod();
};
// The card of an operation of a reporting period.
class TA19NDS050A_bk : public TA19NDSOperation_bk {
    Q_OBJECT
public:
    TA19NDS050A_bk(TA19NDS_dm& dm, QWidget* parent);
};
