#pragma once
#include "core/ui/tbk.h"
#include "core/ui/tfmq.h"

#include <QList>
#include <QString>

#include <functional>

class QLabel;
class QTabWidget;
class TA19NDS_dm;
namespace core {
class TNKComboBoxEh;
class TNKDateTimeEditEh;
class TNKEditEh;
class TNKNumberEditEh;
} // namespace core

// What every editor of the declaration's title page and sections shares: the lock of a formed declaration,
// the lines laid out as the form has them, the block cards that open their chooser first and the block lists.
namespace decl::ui {

// Whether the open declaration is formed ("Сформирован отчет"): its editors are read-only for their life.
bool Formed(const TA19NDS_dm& dm);

// The caption of a section's editor: two blanks and the section's title as the section list shows it (a long
// title cut to 150 characters; the windows of such sections show it whole in their heading).
QString SectionCaption(const QString& raz);

// The section's whole title without its number, for the heading of its window.
QString SectionHeading(const QString& raz);

// A section window over the declaration window: its left edge and width, 25 pixels below its top and 25
// pixels shorter.
void PlaceOverDeclaration(QWidget* window, QWidget* declarationWindow);

// Lines of a section as the form shows them: the line's text at the left, wrapped to its column and never cut
// at any font, then the editors of the line, each at its own column with its caption (the line's code, a
// rate) right before it. A line is as high as its text needs.
class LineLayout {
public:
    // `textWidth`: the design width of the texts' column; the editors' columns follow it.
    LineLayout(QWidget* page, int textWidth, int left = 8, int top = 8);

    struct Cell {
        QWidget* editor;
        int x;     // design offset of the editor from the start of the editors' columns
        int width; // design width of the editor
        QString caption;
        int captionWidth = 40;
    };
    // A text across the page (a heading, "в том числе:").
    QLabel* text(const QString& text, bool bold = false);
    // One line: its text and its editors.
    QLabel* line(const QString& text, const QList<Cell>& cells);
    // Lines sharing one text, which runs down beside them.
    QLabel* group(const QString& text, const QList<QList<Cell>>& lines);
    // Titles over columns of editors, each wrapped to its column's width, all on one line of the page.
    struct Title {
        QString text;
        int x;
        int width;
    };
    QList<QLabel*> titles(const QList<Title>& titles);
    // Some room before what follows.
    void skip(int designPixels);
    // The page is at least as large as its lines.
    void finish();
    int bottom() const { return m_y; }
    // Design x of the editors' columns.
    int cellsLeft() const { return m_left + m_textWidth + 10; }
    QWidget* page() const { return m_page; }

private:
    QLabel* makeText(const QString& text, int width, bool bold);
    int placeCells(const QList<Cell>& cells, int y);

    QWidget* m_page;
    int m_textWidth, m_left;
    int m_y; // real pixels
    int m_right = 0;
};

// Captioned editors placed at design positions on a page and bound to a column; `captionWidth` 0 keeps the
// default. The object name is the kind's letter and the column ("eIFNS1", "cOTV").
core::TNKEditEh* AddText(Tfm* window, QWidget* page, DataLinks* source, const QString& column,
                         const QString& caption, int x, int y, int width, bool editable,
                         const QString& mask = QString(), int captionWidth = 0);
core::TNKNumberEditEh* AddNumber(Tfm* window, QWidget* page, DataLinks* source, const QString& column,
                                 const QString& caption, int x, int y, int width, bool editable, int digits,
                                 int captionWidth = 0);
core::TNKDateTimeEditEh* AddDate(Tfm* window, QWidget* page, DataLinks* source, const QString& column,
                                 const QString& caption, int x, int y, bool editable, int captionWidth = 0);
core::TNKComboBoxEh* AddCombo(Tfm* window, QWidget* page, DataLinks* source, const QString& column,
                              const QString& caption, const QStringList& items, const QStringList& keys,
                              int x, int y, int width, bool editable, int captionWidth = 0);

// A money field of the sections: up to 14 digits, whole roubles.
void BindMoney(Tfm* window, core::TNKNumberEditEh* e, const QString& field, bool editable, DataLinks* source);
// Every number of the row that is empty becomes 0 (a field the user cleared): the tables take no nulls.
void ZeroEmptyNumbers(fb::DataSet& ds);

// A code typed into a field of fixed length: complete or empty, else refused with `message` when the card is
// saved, the focus put back into the field. `lengths`: the lengths a complete code may have.
struct CompleteCode {
    core::TNKEditEh* editor;
    QList<int> lengths;
    QString message;
};
// The first field whose text is not complete, after telling the user; nothing when all are.
QWidget* RefuseIncomplete(const QList<CompleteCode>& codes, QWidget* anchor);

} // namespace decl::ui

// A card of one block of a section. Locked (a formed declaration) every field is read-only and the one
// button reads "Закрыть". A new block may open a chooser first: left without a choice, the card cancels
// itself, so that no empty block is made.
class TA19NDSBlock_bk : public Tbk {
    Q_OBJECT
public:
    TA19NDSBlock_bk(fb::DataSet& ds, bool locked, QWidget* parent);
    // Off for a picture of the card: a new block then opens without its chooser.
    bool chooseAtOnce = true;
    bool locked() const { return m_locked; }
    bool editable() const { return !m_locked; }

    void Save() override;

protected:
    // The chooser a new block opens at once; it returns whether the user chose.
    std::function<bool()> chooseFirst;
    // Where the focus goes when the card opens on a block (and after the chooser's choice).
    QWidget* firstFocus = nullptr;
    // Codes that must be whole when saved.
    QList<decl::ui::CompleteCode> completeCodes;
    // A check of the descendant before saving: false keeps the card open.
    virtual bool CheckBeforeSave() { return true; }

    void showEvent(QShowEvent* e) override;

private:
    bool m_locked;
    bool m_started = false;
};

// A card of the lines a section keeps in the declaration row (sections 1 and 3): the caption is two blanks
// and the section's title; locked, every field is read-only and the one button reads "Закрыть".
class TA19NDSRow_bk : public Tbk {
    Q_OBJECT
public:
    TA19NDSRow_bk(TA19NDS_dm& dm, const QString& raz, QWidget* parent);
    bool locked() const { return m_locked; }
    bool editable() const { return !m_locked; }
    TA19NDS_dm& a19() const { return m_dm; }

    void Save() override;
    // Centred over the main window's working area when it is shown.
    void showEvent(QShowEvent* e) override;

protected:
    // The first field the focus goes to when the card opens.
    QWidget* firstFocus = nullptr;

private:
    TA19NDS_dm& m_dm;
    bool m_locked;
    bool m_placed = false;
};

// A list of the blocks of one section of the declaration: Insert makes a block (its key from the shared
// generator, the declaration's key) and opens its card, Backspace and Enter open the card, Delete deletes
// the selected blocks, Ctrl+A selects all. In a formed declaration Create and Delete are off for good.
class TA19NDSBlocks_fm : public TfmQ {
    Q_OBJECT
public:
    // `blocks` is opened with the declaration's key; `key` is its own key column.
    TA19NDSBlocks_fm(TA19NDS_dm& dm, qint64 nmr, fb::DataSet& blocks, const QString& key, const QString& raz,
                     QWidget* declarationWindow);
    ~TA19NDSBlocks_fm() override;

    bool locked() const { return m_locked; }
    TA19NDS_dm& a19() const { return m_dm; }
    qint64 declarationKey() const { return m_nmr; }
    QAction* aAll = nullptr;

protected:
    // The card of the current block.
    virtual bool OpenCard() override = 0;
    void NewRowDefaults() override;
    void Ent() override;
    // Runs a card over the list (placed over its grid, or `anchor`); returns whether it was saved.
    bool RunCard(Tbk& card, QWidget* anchor = nullptr);

    // A text of the window above the grid (the section's heading), wrapped, bold when asked.
    QLabel* AddHeading(const QString& text, bool bold = false);
    // Column shifts are not needed when every column fits: Left and Right are hidden.
    void HideShifts();
    // Disables the list's actions that change blocks for a formed declaration.
    void ApplyLock();
    // The window at least as wide as its caption, tools and the columns shown need.
    void KeepWhole();
    void showEvent(QShowEvent* e) override;

private:
    TA19NDS_dm& m_dm;
    qint64 m_nmr;
    QString m_key;
    bool m_locked;
};
