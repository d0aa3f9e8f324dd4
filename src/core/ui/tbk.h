#pragma once
#include "tfm.h"

class QPushButton;
class QTabWidget;
class QWidget;

// Base of the cards: a modal dialog that edits the current row of a data set and writes it back.
// A flag set chooses the buttons; Esc always cancels, even when the cancel button is hidden.
class Tbk : public Tfm {
    Q_OBJECT
public:
    enum Flag { fPrint = 1, fSettings = 2, fSave = 4, fApply = 8, fCreate = 16, fLoad = 32, fCancel = 64, fClose = 128 };

    Tbk(fb::DataSet* ds, int flags, QWidget* parent = nullptr);

    fb::DataSet* dataSet() const { return m_ds; }
    DataLinks* source() const { return m_source; }
    int flags() const { return m_flags; }

    QWidget *pBlank, *pBottom, *pLeft, *pRight;
    QPushButton *bPreview, *bNastr, *bSave, *bCancel;
    QAction *aPreview, *aNastr, *aSave, *aCancel;

    // Creates an action of the card bound to a button, with arrow keys moving between the buttons.
    QAction* AddButtonAction(QPushButton* button, const QKeySequence& shortcut, const QString& caption,
                             std::function<void()> handler);

    // Fills the card's client area with a page control of the given pages (each at least minSize, in design
    // pixels).
    QTabWidget* AddPages(const QStringList& titles, const QSize& minSize);

    virtual void InitNew() {}
    virtual void Print() {}
    virtual void Settings() {}
    // Posts the row and closes the card with OK. A descendant checks its fields first.
    virtual void Save();
    // Cancels the edit or insert and closes the card.
    virtual void Cancel();

    // The table whose unique constraint UNQ$<table> a duplicate violates, and the editor of its key.
    QString uniqueTable;
    // The constraint whose violation is a duplicate when it is not UNQ$<uniqueTable> (a primary key, say).
    QString uniqueConstraint;
    QWidget* keyEditor = nullptr;

protected:
    // Posts; a failed post is reported and the card stays open. A duplicate of the table's unique key
    // says "Повтор", with what is repeated under it, and puts the focus on the key editor.
    bool PostOrReport();
    // The line under "Повтор": the key editor's caption and value, as "Клиент "Бета" уже есть".
    virtual QString DuplicateDetail() const;

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    fb::DataSet* m_ds;
    int m_flags;
    DataLinks* m_source;
    bool m_closing = false;
};
