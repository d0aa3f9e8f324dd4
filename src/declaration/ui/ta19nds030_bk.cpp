/*
 * Builds the section 3 card: a bold heading above two pages, and on each page one row per line of
 * the section's line description for the form and year. A line with a base gets a base editor and
 * a tax editor; a line without one gets only a tax editor. Consecutive lines that share a nonzero
 * group are collected and laid out together under the group's text, while the other lines are laid
 * out one by one. The editors are bound only after the layout, in line order, and a tax marked
 * derived is bound not editable. FillFromBooks writes a proposal built from the books into the
 * declaration's data set, asking first when it would replace values already there.
 */
#include "ta19nds030_bk.h"

#include "core/nkdm.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkactions.h"
#include "core/ui/nknumbereditEh.h"
#include "core/ui/uimetrics.h"
#include "declaration/a19nds_books.h"
#include "declaration/decl_form.h"
#include "declaration/decl_section3.h"
#include "declaration/ta19nds_dm.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// The editors' columns: the base after its code, the tax after its rate (or its code when there is no base).
constexpr int baseX = 44, baseW = 124, taxX = baseX + baseW + 72, taxW = 124;

} // namespace

TA19NDS030_bk::TA19NDS030_bk(TA19NDS_dm& dm, QWidget* parent) : TA19NDSRow_bk(dm, u"030"_s, parent) {
    const QString god = dm.qA19NDS().value(u"GOD"_s).toString();
    setObjectName(decl::LayoutName(dm.form(), god, u"030"_s));
    pc = AddPages({u"F2: Налогооблагаемые объекты"_s, u"F3: Налоговые вычеты"_s}, QSize(100, 100));
    lHeading =
        new QLabel(u"Раздел 3. Расчет суммы налога, подлежащей уплате в бюджет по операциям, облагаемым по "
                   u"налоговым ставкам, предусмотренным пунктами 2 - 4 статьи 164 Налогового кодекса "
                   u"Российской Федерации"_s,
                   pBlank);
    lHeading->setObjectName(u"lHeading"_s);
    lHeading->setWordWrap(true);
    QFont bold = lHeading->font();
    bold.setBold(true);
    lHeading->setFont(bold);
    // The heading goes in at index 0 so that it stands above the pages; pBlank's layout must be a
    // QVBoxLayout for this cast.
    static_cast<QVBoxLayout*>(pBlank->layout())->insertWidget(0, lHeading);

    const bool ed = editable();
    DataLinks* src = source();
    // Each editor is registered in fields under its column, so the binding loop below can get the
    // column back from the editor.
    const auto money = [&](QWidget* page, const QString& column) {
        auto* e = new core::TNKNumberEditEh(page);
        e->setObjectName(u"e"_s + column);
        fields.insert(column, e);
        return e;
    };
    for (int page = 0; page < 2; ++page) {
        QWidget* p = pc->widget(page);
        decl::ui::LineLayout lines(p, 620);
        QList<QList<decl::ui::LineLayout::Cell>> group;
        QString groupText;
        // Base editors are paired with nullptr, so they are never treated as derived.
        QList<std::pair<core::TNKNumberEditEh*, const decl::Section3Line*>> bound;
        // The group of the previous line; 0 means the line is not in a group.
        int groupOf = 0;
        for (const decl::Section3Line& l : decl::Section3Lines(dm.form(), god)) {
            if (l.page != page)
                continue;
            QList<decl::ui::LineLayout::Cell> cells;
            if (!l.base.isEmpty()) {
                auto* a = money(p, l.base);
                cells.append({a, baseX, baseW, l.code, 44});
                bound.append({a, nullptr});
            }
            auto* b = money(p, l.tax);
            // With a base, the line code captions the base and the rate captions the tax; without
            // a base, the tax carries the line code.
            cells.append({b, taxX, taxW, !l.base.isEmpty() ? l.rate : l.code, 72});
            bound.append({b, &l});
            // A change of group flushes the group collected so far. For example, with groups 1, 1,
            // 2, the third line first lays out the two lines of group 1.
            if (!group.isEmpty() && l.group != groupOf) {
                lines.group(groupText, group);
                group.clear();
            }
            groupOf = l.group;
            // A grouped line adds its cells to the pending group, and its text, when not empty,
            // becomes the group's text.
            if (l.group) {
                if (!l.text.isEmpty())
                    groupText = l.text;
                group.append(cells);
                continue;
            }
            // An ungrouped line first lays out any pending group, so the lines keep their order on
            // the page.
            if (!group.isEmpty()) {
                lines.group(groupText, group);
                group.clear();
            }
            lines.line(l.text, cells);
        }
        // A group that runs to the end of the page is laid out here.
        if (!group.isEmpty())
            lines.group(groupText, group);
        lines.finish();
        // Bound in the order of the lines, so that Tab and the arrows go down the page.
        for (const auto& [e, line] : bound) {
            const QString column = fields.key(e);
            const bool derived = line && line->derived;
            // An editor is editable only when the card is editable and its line is not derived.
            decl::ui::BindMoney(this, e, column, ed && !derived, src);
        }
    }

    bFill = new QPushButton(pLeft);
    bFill->setObjectName(u"bFill"_s);
    bFill->setAutoDefault(false);
    pLeft->layout()->addWidget(bFill);
    aFill = AddButtonAction(bFill, QKeySequence(Qt::ALT | Qt::Key_Z), u"Заполнить из книг"_s,
                            [this] { FillFromBooks(); });
    bFill->setFixedHeight(core::Py(27));
    // The proposal from the books knows the lines of the 2019 form only.
    if (locked() || dm.form().form != decl::Form::A19)
        core::LockAction(aFill);
    aF2 = new QAction(this);
    aF3 = new QAction(this);
    core::BindAction(
        nullptr, QKeySequence(Qt::Key_F2), aF2, u"Налогооблагаемые объекты"_s, nullptr,
        [this] { ShowPage(0); }, this);
    core::BindAction(
        nullptr, QKeySequence(Qt::Key_F3), aF3, u"Налоговые вычеты"_s, nullptr, [this] { ShowPage(1); },
        this);
    // For a form without this column, QMap::value gives nullptr and no first editor is set.
    firstFocus = fields.value(u"R030P010A"_s);
}

// Switches the page; focus is moved only on an unlocked card, to the first column of that page
// when the form has it.
void TA19NDS030_bk::ShowPage(int page) {
    pc->setCurrentIndex(page);
    if (locked())
        return;
    const QString first = page == 0 ? u"R030P010A"_s : u"R030P120B"_s;
    if (auto* e = fields.value(first))
        e->setFocus();
}

void TA19NDS030_bk::FillFromBooks() {
    // The same checks as on the action, since the method is public and can be called directly.
    if (locked() || a19().form().form != decl::Form::A19)
        return;
    fb::DataSet& d = a19().qA19NDS();
    // The proposal is read in a read transaction for the declaration's period and year.
    const decl::Section3Proposal p = decl::ProposeSection3(a19().nk().trRead(), d.value(u"PER"_s).toString(),
                                                           d.value(u"GOD"_s).toString());
    // Neither used nor left-out lines means the period's books hold no records, so nothing is
    // written.
    if (p.used == 0 && p.leftOut == 0) {
        ShowClose(this, QString(), u"В книгах продаж и покупок за период нет записей"_s, QString());
        return;
    }
    // The question is asked only when the proposal would replace current values; a "no" leaves the
    // data set unchanged.
    if (decl::ProposalReplacesValues(a19().CurrentValues(), p) &&
        !AskYesNo(1, this, QString(), u"Заполнить раздел 3 из книг"_s, u"введенные значения будут заменены"_s,
                  1))
        return;
    // Every proposed column is written into the declaration's data set.
    for (auto it = p.columns.cbegin(); it != p.columns.cend(); ++it)
        d.setValue(it.key(), decl::LineValue(it.value()));
    // Book lines the proposal could not place are reported after writing, with their operation
    // codes.
    if (p.leftOut > 0)
        ShowClose(this, QString(), u"Не учтено строк книг: "_s + QString::number(p.leftOut),
                  u"коды видов операций: "_s + decl::LeftOutCodesText(p));
}
