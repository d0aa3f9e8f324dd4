/*
 * Provides the card and the list for section 3.2. The card lays out three numbered lines, the KPP
 * and two sums, and binds them to columns P1, P2 and P3 of the qA19NDSC data set. The list shows
 * the same three columns in a grid, with titles taken from the same captions as the card's lines.
 * OpenCard builds a fresh card for each block.
 */
#include "ta19nds032.h"

#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "core/ui/nknumbereditEh.h"
#include "declaration/a19nds_codes.h"
#include "declaration/ta19nds_dm.h"
#include "refbooks/ui/tfmrefbook.h"

using namespace Qt::Literals::StringLiterals;

namespace {
// These captions are shared by the card's lines and the grid's titles, so both read the same.
const QString kP1 =
    u"КПП подразделений иностранной организации, состоящей на учете в налоговых органах Российской "
    u"Федерации"_s;
const QString kP2 = u"Сумма налога, исчисленная по операциям, подлежащим налогообложению (руб.)"_s;
const QString kP3 = u"Сумма налоговых вычетов (руб.)"_s;
} // namespace

TA19NDS032_bk::TA19NDS032_bk(TA19NDS_dm& dm, QWidget* parent)
    : TA19NDSBlock_bk(dm.qA19NDSC(), decl::ui::Formed(dm), parent) {
    setObjectName(u"A19NDS032_bk"_s);
    setWindowTitle(u"  Карточка операции"_s);
    const bool ed = editable();
    DataLinks* src = source();
    QWidget* p = pBlank;
    decl::ui::LineLayout lines(p, 360);
    eP1 = new core::TNKEditEh(p);
    eP1->setObjectName(u"eP1"_s);
    lines.line(kP1, {{eP1, 44, 100, u"1"_s, 44}});
    // The KPP is bound with the reference books' KPP mask.
    BindTextEdit(eP1, u"P1"_s, nullptr, nullptr, refbooks::KppMask, ed, src);
    eP2 = new core::TNKNumberEditEh(p);
    eP2->setObjectName(u"eP2"_s);
    lines.line(kP2, {{eP2, 44, 130, u"2"_s, 44}});
    decl::ui::BindMoney(this, eP2, u"P2"_s, ed, src);
    eP3 = new core::TNKNumberEditEh(p);
    eP3->setObjectName(u"eP3"_s);
    lines.line(kP3, {{eP3, 44, 130, u"3"_s, 44}});
    decl::ui::BindMoney(this, eP3, u"P3"_s, ed, src);
    lines.finish();
    // The list of completeness checks is replaced by one rule: a filled KPP must have nine
    // characters.
    completeCodes = {{eP1, {9}, u"КПП: девять знаков"_s}};
    firstFocus = eP1;
}

TA19NDS032_fm::TA19NDS032_fm(TA19NDS_dm& dm, qint64 nmr, QWidget* declarationWindow)
    : TA19NDSBlocks_fm(dm, nmr, dm.qA19NDSC(), u"NMC"_s, u"032"_s, declarationWindow) {
    setObjectName(u"A19NDS032_fm"_s);
    AddHeading(u"Приложение 2 к разделу 3 декларации"_s, true);
    AddHeading(decl::ui::SectionHeading(u"032"_s));
    g->setWrappedTitles(true);
    g->AddGridColumn(0, u"P1"_s, QString(), kP1, 1, 0);
    g->AddGridColumn(0, u"P2_G"_s, QString(), kP2, 2, 204);
    g->AddGridColumn(0, u"P3_G"_s, QString(), kP3, 2, 204);
    HideShifts();
}

// A new card is built on the stack for each opening, and RunCard's result is returned.
bool TA19NDS032_fm::OpenCard() {
    TA19NDS032_bk card(a19(), this);
    return RunCard(card);
}
