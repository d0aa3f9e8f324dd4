#pragma once
#include "ta19ndsh_fm.h"

class DataLinks;
namespace core {
class TNKNumberEditEh;
}

// The lines of the additional sheets of a book (8.1 "dp", 9.1 "dr"), under a header bound to the declaration
// row: for 9.1 the sales book's totals before the sheets (eight amounts), for 8.1 its total tax. Alt+B goes
// to the header, Esc there back to the grid; entering the grid stores what was typed. No filter; the load
// loads the sheets drawn up for the declaration's period without a menu.
class TA19NDSH1_fm : public TA19NDSH_fm {
    Q_OBJECT
public:
    TA19NDSH1_fm(TA19NDS_dm& dm, qint64 nmr, const QString& section, QWidget* parent = nullptr);
    ~TA19NDSH1_fm() override;

    QAction* aHead = nullptr;
    QLabel* lHead = nullptr;
    // The header's amounts in their order (one for 8.1).
    QList<core::TNKNumberEditEh*> header;

    void Load() override;
    // Stores what was typed in the header; false (with the reason said) when it could not be stored.
    bool StoreHeader();

protected:
    void UpdateState() override;
    // In the header Esc goes back to the grid; in the grid it closes the list.
    void Esc() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* e) override;

private:
    DataLinks* m_head;
};
