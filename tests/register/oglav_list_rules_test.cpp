// The register window's rules without a window: the totals, the row colours and what may be deleted or
// opened where, the filter label and the dates within which rows move.
#include "register/oglav_list_rules.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace oglav;
using core::Money;

namespace {

// Amounts in these tests are whole roubles, so a call such as rub(1000) stands for a Money of one
// thousand roubles.
Money rub(qint64 roubles) {
    return Money::fromRoubles(roubles);
}

// Amounts go to e.r when side is 'R' and to e.p otherwise, at a single rate, and nal_total and sum
// are filled to match. For example, book("rb", R22, 1000, 220) gives a sum of 1220.
Entry book(const QString& oper, Rate rate, qint64 sto, qint64 nal, QChar side = u'R') {
    Entry e;
    e.oper = oper;
    Side& s = side == u'R' ? e.r : e.p;
    s.sto[rate] = rub(sto);
    s.nal[rate] = rub(nal);
    s.nal_total = rub(nal);
    s.sum = rub(sto + nal);
    return e;
}

// Trace of the expectations: rb 1000/220 minus annulment ra 100/22 gives 900, 198 and 1098 at R22.
// Adding rf 200/10 at R05 and rb 50/0 at RNE gives totals of 1150, 208 and 1358. The P-side entry
// adds nothing in kr mode, so R20 stays zero.
TEST(ListTotals, AnnulmentsAreSubtractedAndEveryRateHasItsLine) {
    Totals t;
    t.add(book(u"rb"_s, R22, 1000, 220), Mode::kr);
    t.add(book(u"rf"_s, R05, 200, 10), Mode::kr);
    t.add(book(u"ra"_s, R22, 100, 22), Mode::kr);
    t.add(book(u"rb"_s, RNE, 50, 0), Mode::kr);
    t.add(book(u"pb"_s, R20, 999, 199, u'P'), Mode::kr); // the other book: nothing
    EXPECT_EQ(t.sto[R22], rub(900));
    EXPECT_EQ(t.nal[R22], rub(198));
    EXPECT_EQ(t.sum[R22], rub(1098));
    EXPECT_EQ(t.sum[R05], rub(210));
    EXPECT_EQ(t.sum[RNE], rub(50));
    EXPECT_EQ(t.totalSto, rub(1150));
    EXPECT_EQ(t.totalNal, rub(208));
    EXPECT_EQ(t.totalSum, rub(1358));
    EXPECT_TRUE(t.sum[R20].isZero());
    // In the purchase book an annulment counts negative as well: pa 100 + 20 gives -120.
    Totals p;
    p.add(book(u"pa"_s, R20, 100, 20, u'P'), Mode::kp);
    EXPECT_EQ(p.totalSum, rub(-120));
}

TEST(ListRows, ColoursEditorsAndDeletionByModeAndCode) {
    struct Case {
        Mode mode;
        QString oper;
        RowColor color;
        Editor editor;
        bool deletable;
    };
    // Each row fixes, for one mode and operation code, the expected colour, the editor that opens
    // the row and whether it may be deleted. The same code can differ by mode; for example, rf is
    // Grey in both fr and kr but is editable and deletable only in fr.
    const QList<Case> cases = {
        {Mode::fr, u"Rf"_s, RowColor::Default, Editor::Invoice, true},
        {Mode::fr, u"Rk"_s, RowColor::Default, Editor::Correction, true},
        {Mode::fr, u"rf"_s, RowColor::Grey, Editor::Card, true},
        {Mode::fp, u"pf"_s, RowColor::Default, Editor::Card, true},
        {Mode::kr, u"rb"_s, RowColor::Default, Editor::Card, true},
        {Mode::kr, u"ra"_s, RowColor::Fuchsia, Editor::Card, true},
        {Mode::kr, u"rf"_s, RowColor::Grey, Editor::None, false},
        {Mode::kr, u"Rf"_s, RowColor::Grey, Editor::None, false},
        {Mode::kr, u"pf"_s, RowColor::Grey, Editor::None, false},
        {Mode::kp, u"pa"_s, RowColor::Fuchsia, Editor::Card, true},
        {Mode::kp, u"pf"_s, RowColor::Grey, Editor::None, false},
        {Mode::dr, u"dr"_s, RowColor::Default, Editor::Sheet, true},
        {Mode::dp, u"dr"_s, RowColor::Default, Editor::None, true},
    };
    for (const Case& c : cases) {
        // The trace puts the mode and code on any failing expectation, so a failing table row can
        // be told apart.
        SCOPED_TRACE(ModeText(c.mode).toStdString() + " " + c.oper.toStdString());
        EXPECT_EQ(ColorOf(c.mode, c.oper), c.color);
        EXPECT_EQ(EditorFor(c.mode, c.oper), c.editor);
        EXPECT_EQ(DeletableIn(c.mode, c.oper), c.deletable);
    }
    // EditorOfCode takes only the code, with no mode: here Rf opens the invoice editor, dp the
    // sheet and pa the card.
    EXPECT_EQ(EditorOfCode(u"Rf"_s), Editor::Invoice);
    EXPECT_EQ(EditorOfCode(u"dp"_s), Editor::Sheet);
    EXPECT_EQ(EditorOfCode(u"pa"_s), Editor::Card);
}

TEST(ListRows, RowsMoveWithinTheDateOfTheirList) {
    // Both book modes move rows within DAT_R, a sheet within DAT_F and the invoice list within
    // DAT_G.
    EXPECT_EQ(MoveDateColumn(Mode::kr), u"DAT_R"_s);
    EXPECT_EQ(MoveDateColumn(Mode::kp), u"DAT_R"_s);
    EXPECT_EQ(MoveDateColumn(Mode::dr), u"DAT_F"_s); // a sheet header has no journal date
    EXPECT_EQ(MoveDateColumn(Mode::fr), u"DAT_G"_s);
    // Two null dates count as the same date, but a null date and a valid one do not.
    EXPECT_TRUE(SameMoveDate(QDate(2026, 1, 1), QDate(2026, 1, 1)));
    EXPECT_FALSE(SameMoveDate(QDate(2026, 1, 1), QDate(2026, 1, 2)));
    EXPECT_FALSE(SameMoveDate(QDate(2026, 1, 1), QDate()));
    EXPECT_TRUE(SameMoveDate(QDate(), QDate()));
}

TEST(ListFilter, TheLabelSaysWhatIsSet) {
    // When nothing is set, the label is empty. A missing period prints as "-", a missing name as
    // nothing, and the mark as "без метки" for 0 or "с меткой" for 1.
    EXPECT_EQ(FilterLabel({}, {}, {}, std::nullopt), QString());
    EXPECT_EQ(FilterLabel(QDate(2026, 1, 1), QDate(2026, 3, 31), u"Альфа"_s, 0),
              u" [ 01.01.26-31.03.26,Альфа,без метки ]"_s);
    EXPECT_EQ(FilterLabel({}, {}, {}, 1), u" [ -,,с меткой ]"_s);
}

TEST(ListMenus, EachModeHasItsChooserAndPrintMenu) {
    EXPECT_EQ(ChooserRows(u"fr"_s).size(), 3);
    EXPECT_EQ(ChooserRows(u"kp"_s).first().code, u"pa"_s);
    EXPECT_EQ(ChooserRows(u"ZZ_CLEAR"_s).last().caption, u"    Полностью"_s);
    EXPECT_TRUE(CodeForInsert(Mode::kr).needsChooser);
    EXPECT_EQ(CodeForInsert(Mode::fp).code, u"pf"_s);
    EXPECT_EQ(PrintItems(Mode::kr).first().templateName, u"pr_kniga_r26"_s);
    EXPECT_EQ(PrintItems(Mode::kp).first().caption, u"Книга покупок"_s);
    EXPECT_TRUE(PrintItems(Mode::dr).isEmpty());
    // All six modes are checked, so every column of every list must have a positive width.
    for (Mode m : {Mode::fr, Mode::fp, Mode::kr, Mode::kp, Mode::dr, Mode::dp}) {
        // Every column titled, or a spacer without a field; a book shows every rate in a group of its own.
        for (const core::GridColumn& c : ListColumns(m))
            EXPECT_GT(c.width, 0) << ModeText(m).toStdString() << " " << c.field.toStdString();
    }
}

} // namespace
