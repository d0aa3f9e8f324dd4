#pragma once
#include "a19nds_editors.h"

#include <QMap>

class QLabel;
class QPushButton;
class QTabWidget;
namespace core {
class TNKNumberEditEh;
}

// Section 3 of the declaration: the taxable operations (F2) and the deductions (F3). The taxes derived from a
// base and the totals are the declaration's calculated lines, shown anew as each value is typed. "Заполнить
// из книг" (Alt+Z) proposes the section from the period's sales and purchase books; values already typed are
// replaced only after a question.
class TA19NDS030_bk : public TA19NDSRow_bk {
    Q_OBJECT
public:
    TA19NDS030_bk(TA19NDS_dm& dm, QWidget* parent);

    QLabel* lHeading;
    QTabWidget* pc;
    QPushButton* bFill;
    QAction *aFill, *aF2, *aF3;
    // The editor of each column of the section by the column's name (R030P010A …).
    QMap<QString, core::TNKNumberEditEh*> fields;

    // Proposes the section from the books.
    void FillFromBooks();

private:
    void ShowPage(int page);
};
