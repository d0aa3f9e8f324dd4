/*
 * Holds the per-mode rules of the register lists: the grid columns each list shows and their
 * groups, the actions, editors, row colours and print templates a mode offers, the codes used on
 * insert, the date column a move changes, the filter label and the per-rate totals. Every function
 * is independent of the others and depends only on the mode and, where given, the entry's
 * operation code. Grid columns name calculated display columns (ending in _G) or plain OGLAV
 * columns such as KLIEN, PRM, LAND and GTD.
 */
#include "oglav_list_rules.h"

using namespace Qt::Literals::StringLiterals;
using core::GridColumn;

namespace oglav {

namespace {

// Alignment codes passed to core::Column: left, centre and right.
constexpr int L = 0, C = 1, R = 2;

constexpr auto col = &core::Column;
// A column with no field and no title, used as a blank gap that pushes the following columns of
// its group to the right.
GridColumn spacer(int group, int width) {
    return col(group, QString(), QString(), width, L);
}
// The check box column of the user's mark.
GridColumn mark(int group, const QString& title = {}) {
    return core::CheckColumn(group, u"STS"_s, title);
}

// Gives the percentage shown in column titles; any rate without its own case, 0 % and exempt
// included, gives "0%".
QString percentText(Rate r) {
    switch (r) {
    case R22:
        return u"22%"_s;
    case R20:
        return u"20%"_s;
    case R18:
        return u"18%"_s;
    case R10:
        return u"10%"_s;
    case R05:
        return u"5%"_s;
    case R07:
        return u"7%"_s;
    default:
        return u"0%"_s;
    }
}

// The taxed rates in the order of their column groups.
constexpr std::array<Rate, 6> kTaxedRates = {R22, R20, R18, R10, R05, R07};

// Journal layout for fr and fp. `issued` chooses the calculated buyer text or the plain seller
// column, the analytic or receipt-date column with the matching note width, the extra group for
// the bill and waybill, and the last group: the payment document, or country and customs. The
// counter g starts at 4 and becomes 5 when the bill group is added, so the later groups follow
// without a gap.
QList<GridColumn> journalColumns(bool issued) {
    QList<GridColumn> c;
    c << col(0, u"DAT_G_G"_s, u"Журнал"_s, 56, C) << col(0, u"DOK_F_G"_s, u"Счет-фактура"_s, 143, L);
    if (issued)
        c << col(0, u"KLIEN_G"_s, u"Покупатель [НалогАгент]"_s, 169, L);
    else
        c << col(0, u"KLIEN"_s, u"Продавец"_s, 169, L);
    c << col(0, u"SUM_G"_s, u"Сумма с НДС"_s, 84, R) << col(0, u"SKORR_G"_s, QString(), 29, L);
    c << col(1, u"DAT_R_G"_s, u"Книга"_s, 56, C) << col(1, u"DAT_O_G"_s, u"Оплата"_s, 56, C)
      << col(1, u"METKA_G"_s, u"а"_s, 16, C);
    if (issued)
        c << col(1, u"ANL"_s, QString(), 16, C) << mark(1) << col(1, u"PRM"_s, u"Примечание"_s, 122, L);
    else
        c << col(1, u"DAT_T_G"_s, u"Оприход"_s, 59, C) << mark(1) << col(1, u"PRM"_s, u"Примечание"_s, 79, L);
    c << col(2, u"VIDAN"_s, QString(), 16, C) << col(2, u"OPERA"_s, u"Операц"_s, 56, L) << spacer(2, 90)
      << col(2, u"DOK_FI_G"_s, u"Исправление"_s, 122, L);
    c << spacer(3, 20) << col(3, u"DOK_I_G"_s, u"к Счету-фактуре"_s, 143, L)
      << col(3, u"DOK_II_G"_s, u"с Исправлением"_s, 122, L);
    int g = 4;
    if (issued) {
        c << col(4, u"DOK_S_G"_s, u"Счет на оплату"_s, 143, L)
          << col(4, u"DOK_N_G"_s, u"Торг-12,Акт"_s, 143, L);
        g = 5;
    }
    // NAL_G appears in both the increase group and the decrease group, so one calculated column is
    // shown twice.
    c << col(g, u"NAL_G"_s, u"Сумма НДС"_s, 84, R) << spacer(g, 32)
      << col(g, u"SUMUV_G"_s, u"Увеличение:"_s, 84, R) << col(g, u"NALUV_G"_s, u"сумма НДС"_s, 84, R);
    ++g;
    c << col(g, u"NAL_G"_s, u"Сумма НДС"_s, 84, R) << spacer(g, 32)
      << col(g, u"SUMUM_G"_s, u"Уменьшение:"_s, 84, R) << col(g, u"NALUM_G"_s, u"сумма НДС"_s, 84, R);
    ++g;
    if (issued)
        c << col(g, u"DOK_P_G"_s, u"П/Р документ"_s, 287, L);
    else
        c << spacer(g, 42) << col(g, u"LAND"_s, u"Страна"_s, 74, C) << col(g, u"GTD"_s, u"ГТД"_s, 169, L);
    return c;
}

// Book layout for kr and kp. After the heading groups 0 to 3 comes one group per taxed rate in
// kTaxedRates order, then one group for 0 % and exempt; purchases add a country and customs group.
// With six taxed rates the rate groups run from 4 to 9, the 0 % group is 10 and the purchase group
// is 11.
QList<GridColumn> bookColumns(bool sales) {
    QList<GridColumn> c;
    c << col(0, u"DAT_R_G"_s, u"Книга"_s, 56, C) << col(0, u"DOK_F_G"_s, u"Счет-фактура"_s, 143, L);
    if (sales)
        c << col(0, u"KLIEN_G"_s, u"Покупатель [НалогАгент]"_s, 169, L);
    else
        c << col(0, u"KLIEN"_s, u"Продавец"_s, 169, L);
    c << col(0, u"SUM_G"_s, u"Сумма с НДС"_s, 84, R) << col(0, u"SKORR_G"_s, QString(), 29, L);
    c << col(1, u"DAT_O_G"_s, u"Оплата"_s, 56, C);
    // Books show the plain METKA column, whereas the journals use the calculated METKA_G.
    if (sales)
        c << col(1, u"METKA"_s, u"а"_s, 16, C) << mark(1, u"_"_s)
          << col(1, u"PRM"_s, u"Примечание"_s, 196, L);
    else
        c << col(1, u"METKA"_s, u"ч"_s, 16, C) << col(1, u"DAT_T_G"_s, u"Оприход"_s, 59, C) << mark(1, u"_"_s)
          << col(1, u"PRM"_s, u"Примечание"_s, 136, L);
    c << spacer(2, 164) << col(2, u"DOK_FI_G"_s, u"Исправление"_s, 122, L);
    c << spacer(3, 20) << col(3, u"DOK_I_G"_s, u"к Счету-фактуре"_s, 143, L)
      << col(3, u"DOK_II_G"_s, u"с Исправлением"_s, 122, L);
    int g = 4;
    for (Rate r : kTaxedRates) {
        c << spacer(g, 117)
          << col(g, u"STO_"_s + RateSuffix(r) + u"_G"_s, u"Стоим ["_s + percentText(r) + u']', 84, R)
          << col(g, u"NAL_"_s + RateSuffix(r) + u"_G"_s, u"НДС ["_s + percentText(r) + u']', 84, R);
        ++g;
    }
    c << spacer(g, 117) << col(g, u"STO_00_G"_s, u"Стоим [0%]"_s, 84, R)
      << col(g, u"STO_NE_G"_s, u"Без НДС"_s, 84, R);
    ++g;
    if (!sales)
        c << spacer(g, 42) << col(g, u"LAND"_s, u"Страна"_s, 74, C) << col(g, u"GTD"_s, u"ГТД"_s, 169, L);
    return c;
}

// Layout of the sheet list for dr and dp: each row is a whole sheet with its period and total.
// Groups 1 to 3 cover 22, 20 and 18 %, and each of them repeats the 10 %, 0 % and exempt columns.
// Group 4 holds 5 % and 7 %, and group 5 the note.
QList<GridColumn> sheetColumns() {
    QList<GridColumn> c;
    c << col(0, u"DOPLI"_s, u"ДопЛист"_s, 78, L) << col(0, u"N_PER"_s, u"Период"_s, 100, L)
      << col(0, u"SUM_G"_s, u"Всего"_s, 84, R) << col(0, u"ANL"_s, QString(), 16, C) << mark(0);
    // One group for each general rate, with 10 %, 0 % and exempt beside it; then 5 % and 7 %.
    int g = 1;
    for (Rate r : {R22, R20, R18}) {
        c << col(g, u"STO_"_s + RateSuffix(r) + u"_G"_s, u"Стоим ["_s + percentText(r) + u']', 84, R)
          << col(g, u"NAL_"_s + RateSuffix(r) + u"_G"_s, u"НДС ["_s + percentText(r) + u']', 74, R)
          << col(g, u"STO_10_G"_s, u"Стоим [10%]"_s, 84, R) << col(g, u"NAL_10_G"_s, u"НДС [10%]"_s, 74, R)
          << col(g, u"STO_00_G"_s, u"Стоим [0%]"_s, 74, R) << col(g, u"STO_NE_G"_s, u"Без НДС"_s, 77, R);
        ++g;
    }
    c << col(g, u"STO_05_G"_s, u"Стоим [5%]"_s, 84, R) << col(g, u"NAL_05_G"_s, u"НДС [5%]"_s, 74, R)
      << col(g, u"STO_07_G"_s, u"Стоим [7%]"_s, 84, R) << col(g, u"NAL_07_G"_s, u"НДС [7%]"_s, 74, R);
    ++g;
    c << spacer(g, 116) << col(g, u"PRM"_s, u"Примечание"_s, 355, L);
    return c;
}

} // namespace

// Layout of the entries inside one additional sheet. Only Mode::dr gives the sales layout; every
// other mode, None included, gets the purchase layout with the receipt date and the country and
// customs group. The groups are numbered as in the books: taxed rates 4 to 9, 0 % and exempt 10,
// country and customs 11.
QList<GridColumn> SheetRowColumns(Mode sheet) {
    const bool sales = sheet == Mode::dr;
    QList<GridColumn> c;
    c << col(0, u"DAT_R_G"_s, u"Книга"_s, 56, C) << col(0, u"DOK_F_G"_s, u"Счет-фактура"_s, 143, L)
      << col(0, u"KLIEN"_s, u"Покупатель"_s, 158, L) << col(0, u"SUM_G"_s, u"Сумма с НДС"_s, 84, R)
      << col(0, u"SKORR_G"_s, QString(), 30, L);
    c << col(1, u"DAT_O_G"_s, u"Оплата"_s, 59, C);
    if (sales)
        c << col(1, u"METKA"_s, u"a"_s, 16, C) << col(1, u"PRM"_s, u"Примечание"_s, 189, L);
    else
        c << col(1, u"METKA"_s, u"ч"_s, 16, C) << col(1, u"DAT_T_G"_s, u"Оприход"_s, 59, C)
          << col(1, u"PRM"_s, u"Примечание"_s, 129, L);
    c << spacer(2, 143) << col(2, u"DOK_FI_G"_s, u"Исправление"_s, 122, L);
    c << col(3, u"DOK_I_G"_s, u"к Счету-фактуре"_s, 143, L)
      << col(3, u"DOK_II_G"_s, u"с Исправлением"_s, 122, L);
    int g = 4;
    for (Rate r : kTaxedRates) {
        c << spacer(g, 96)
          << col(g, u"STO_"_s + RateSuffix(r) + u"_G"_s, u"Стоим ["_s + percentText(r) + u']', 84, R)
          << col(g, u"NAL_"_s + RateSuffix(r) + u"_G"_s, u"НДС ["_s + percentText(r) + u']', 84, R);
        ++g;
    }
    c << spacer(g, 96) << col(g, u"STO_00_G"_s, u"Стоим [0%]"_s, 84, R)
      << col(g, u"STO_NE_G"_s, u"Без НДС"_s, 84, R);
    ++g;
    if (!sales)
        c << spacer(g, 21) << col(g, u"LAND"_s, u"Страна"_s, 74, C) << col(g, u"GTD"_s, u"ГТД"_s, 169, C);
    return c;
}

// Any mode other than dr gets the purchase templates; in both lists an empty item stands between
// the current template and the dated earlier ones.
QList<PrintItem> SheetPrintItems(Mode sheet) {
    if (sheet == Mode::dr)
        return {{u"ДопЛист"_s, u"p_dopli_r26"_s},
                {},
                {u"ДопЛист от 19.01.2019"_s, u"p_dopli_r19"_s},
                {u"ДопЛист от 19.08.2017"_s, u"p_dopli_r172"_s},
                {u"ДопЛист от 30.07.2014"_s, u"p_dopli_r14"_s},
                {u"ДопЛист от 24.10.2013"_s, u"p_dopli_r13"_s},
                {u"ДопЛист от 26.12.2011"_s, u"p_dopli_r11"_s},
                {u"ДопЛист от 26.05.2009"_s, u"p_dopli_r"_s}};
    return {{u"ДопЛист"_s, u"p_dopli_p26"_s},
            {},
            {u"ДопЛист от 19.08.2017"_s, u"p_dopli_p172"_s},
            {u"ДопЛист от 30.07.2014"_s, u"p_dopli_p14"_s},
            {u"ДопЛист от 24.10.2013"_s, u"p_dopli_p13"_s},
            {u"ДопЛист от 26.12.2011"_s, u"p_dopli_p11"_s},
            {u"ДопЛист от 26.05.2009"_s, u"p_dopli_p"_s}};
}

namespace {

// The annulment codes of the sales and purchase books; Totals::add subtracts these entries.
bool isAnnulment(const QString& oper) {
    return oper == u"ra"_s || oper == u"pa"_s;
}

} // namespace

// Mode::None gives an empty column list.
QList<GridColumn> ListColumns(Mode mode) {
    switch (mode) {
    case Mode::fr:
        return journalColumns(true);
    case Mode::fp:
        return journalColumns(false);
    case Mode::kr:
        return bookColumns(true);
    case Mode::kp:
        return bookColumns(false);
    case Mode::dr:
    case Mode::dp:
        return sheetColumns();
    case Mode::None:
        break;
    }
    return {};
}

// Copy is offered only in the issued journal and Sum only in the books. Print, Filter and Delete
// are offered in every mode except the sheets; None is not a sheet mode, so it keeps those three.
bool ActionAvailable(Mode mode, ListAction action) {
    const bool sheets = mode == Mode::dr || mode == Mode::dp;
    switch (action) {
    case ListAction::Copy:
        return mode == Mode::fr;
    case ListAction::Sum:
        return mode == Mode::kr || mode == Mode::kp;
    case ListAction::Print:
    case ListAction::Filter:
    case ListAction::Delete:
        return !sheets;
    }
    return false;
}

// Keyed by the text the caller passes, not by a Mode. The sales book and the sales sheet share the
// sales-book codes, "ZZ_CLEAR" gives the two clearing choices, and any other text gives no rows.
QList<ChooserRow> ChooserRows(const QString& askedWith) {
    if (askedWith == u"fr"_s)
        return {{u"Rf"_s, u"    Счет-фактура"_s},
                {u"Rk"_s, u"    Корректир СФ"_s},
                {u"rf"_s, u"    запись в журнал"_s}};
    if (askedWith == u"kr"_s || askedWith == u"dr"_s)
        return {{u"ra"_s, u"    аннулирование"_s}, {u"rb"_s, u"    запись в книгу"_s}};
    if (askedWith == u"kp"_s)
        return {{u"pa"_s, u"    аннулирование"_s}, {u"pb"_s, u"    запись в книгу"_s}};
    if (askedWith == u"ZZ_CLEAR"_s)
        return {{u"doc"_s, u"    Документы"_s}, {u"all"_s, u"    Полностью"_s}};
    return {};
}

// fr, kr and kp return the flag with no code, and these are the modes ChooserRows offers choices
// for. fp, dr and dp return their own code with the flag off, and None returns a default-built
// value.
NewCode CodeForInsert(Mode mode) {
    switch (mode) {
    case Mode::fr:
    case Mode::kr:
    case Mode::kp:
        return {true, {}};
    case Mode::fp:
        return {false, u"pf"_s};
    case Mode::dr:
        return {false, u"dr"_s};
    case Mode::dp:
        return {false, u"dp"_s};
    case Mode::None:
        break;
    }
    return {};
}

// A code that does not belong to the mode gives Editor::None; e.g. "rb" in fr or "ra" in kp. Only
// the issued journal tells the invoice editor and the correction editor apart.
Editor EditorFor(Mode mode, const QString& oper) {
    switch (mode) {
    case Mode::fr:
        if (oper == u"Rf"_s)
            return Editor::Invoice;
        if (oper == u"Rk"_s)
            return Editor::Correction;
        return oper == u"rf"_s ? Editor::Card : Editor::None;
    case Mode::fp:
        return oper == u"pf"_s ? Editor::Card : Editor::None;
    case Mode::kr:
        return oper == u"ra"_s || oper == u"rb"_s ? Editor::Card : Editor::None;
    case Mode::kp:
        return oper == u"pa"_s || oper == u"pb"_s ? Editor::Card : Editor::None;
    case Mode::dr:
        return oper == u"dr"_s ? Editor::Sheet : Editor::None;
    case Mode::dp:
        return oper == u"dp"_s ? Editor::Sheet : Editor::None;
    case Mode::None:
        break;
    }
    return Editor::None;
}

// Ignores the mode: any non-empty code other than Rf, Rk, dr and dp opens the card, including
// codes that no mode lists.
Editor EditorOfCode(const QString& oper) {
    if (oper == u"Rf"_s)
        return Editor::Invoice;
    if (oper == u"Rk"_s)
        return Editor::Correction;
    if (oper == u"dr"_s || oper == u"dp"_s)
        return Editor::Sheet;
    return oper.isEmpty() ? Editor::None : Editor::Card;
}

// In fr, journal-only entries (rf) are grey. In a book, the mode's own annulment is fuchsia, its
// own book entry keeps the default colour, and any other code is grey; e.g. kp with "ra" builds
// own "p", matches neither "pa" nor "pb", and so gives grey.
RowColor ColorOf(Mode mode, const QString& oper) {
    if (mode == Mode::fr)
        return oper == u"rf"_s ? RowColor::Grey : RowColor::Default;
    if (mode == Mode::kr || mode == Mode::kp) {
        const QString own = mode == Mode::kr ? u"r"_s : u"p"_s;
        if (oper == own + u'a')
            return RowColor::Fuchsia;
        return oper == own + u'b' ? RowColor::Default : RowColor::Grey;
    }
    return RowColor::Default;
}

// The books allow deleting only their own annulment and book entries; every other mode allows
// deleting any entry.
bool DeletableIn(Mode mode, const QString& oper) {
    if (mode == Mode::kr)
        return oper == u"ra"_s || oper == u"rb"_s;
    if (mode == Mode::kp)
        return oper == u"pa"_s || oper == u"pb"_s;
    return true;
}

// The column a move changes: the book date in the books, the invoice date in the sheets, and the
// journal date for every other mode, None included.
QString MoveDateColumn(Mode mode) {
    switch (mode) {
    case Mode::kr:
    case Mode::kp:
        return u"DAT_R"_s;
    case Mode::dr:
    case Mode::dp:
        return u"DAT_F"_s;
    default:
        return u"DAT_G"_s;
    }
}

// Two null dates count as the same, a null date and a valid one never do, and two valid dates are
// compared by value.
bool SameMoveDate(const QDate& a, const QDate& b) {
    return a.isValid() == b.isValid() && (!a.isValid() || a == b);
}

// The sheets and None get no templates here; the sheets have theirs in SheetPrintItems.
QList<PrintItem> PrintItems(Mode mode) {
    switch (mode) {
    case Mode::fr:
        return {{u"Журнал СФ"_s, u"pr_jurna_r172"_s},
                {u"Счета-фактуры"_s, u"pr_sf_lst"_s},
                {},
                {u"Журнал СФ от 30.07.2014"_s, u"pr_jurna_r14"_s},
                {u"Журнал СФ от 26.12.2011"_s, u"pr_jurna_r"_s}};
    case Mode::fp:
        return {{u"Журнал СФ"_s, u"pr_jurna_p172"_s},
                {},
                {u"Журнал СФ от 30.07.2014"_s, u"pr_jurna_p14"_s},
                {u"Журнал СФ от 26.12.2011"_s, u"pr_jurna_p"_s}};
    case Mode::kr:
        // The form of 2026 first; the earlier editions below it by the date of their decree.
        return {{u"Книга продаж"_s, u"pr_kniga_r26"_s},
                {},
                {u"Книга продаж от 19.01.2019"_s, u"pr_kniga_r19"_s},
                {u"Книга продаж от 19.08.2017"_s, u"pr_kniga_r172"_s},
                {u"Книга продаж от 30.07.2014"_s, u"pr_kniga_r14"_s},
                {u"Книга продаж от 26.12.2011"_s, u"pr_kniga_r11"_s},
                {u"Книга продаж от 26.05.2009"_s, u"pr_kniga_r"_s}};
    case Mode::kp:
        return {{u"Книга покупок"_s, u"pr_kniga_p26"_s},
                {},
                {u"Книга покупок от 19.08.2017"_s, u"pr_kniga_p172"_s},
                {u"Книга покупок от 30.07.2014"_s, u"pr_kniga_p14"_s},
                {u"Книга покупок от 26.12.2011"_s, u"pr_kniga_p11"_s},
                {u"Книга покупок от 26.05.2009"_s, u"pr_kniga_p"_s}};
    default:
        return {};
    }
}

// With no filter at all the label is empty. Otherwise every part keeps its place even when empty,
// and any mark value other than 1 reads as "without mark"; e.g. only klien "X" gives " [ -,X,]".
QString FilterLabel(const QDate& dt1, const QDate& dt2, const QString& klien, std::optional<int> sts) {
    if (!dt1.isValid() && !dt2.isValid() && klien.isEmpty() && !sts)
        return {};
    const auto d = [](const QDate& x) { return x.isValid() ? x.toString(u"dd.MM.yy"_s) : QString(); };
    QString mark;
    if (sts)
        mark = *sts == 1 ? u"с меткой "_s : u"без метки "_s;
    return u" [ "_s + d(dt1) + u'-' + d(dt2) + u',' + klien + u',' + mark + u']';
}

// fr and kr add the sales side and every other mode the purchase side. Annulments are added
// negated, so an annulled entry with 1000 value and 200 tax lowers that rate's value, tax and sum
// by 1000, 200 and 1200. The per-rate sums are value plus tax, whereas totalSum adds the entry's
// stored SUM.
void Totals::add(const Entry& e, Mode mode) {
    const Side& s = (mode == Mode::fr || mode == Mode::kr) ? e.r : e.p;
    const bool negate = isAnnulment(e.oper);
    const auto signed_ = [negate](core::Money m) { return negate ? -m : m; };
    for (int i = 0; i < RateCount; ++i) {
        const auto k = size_t(i);
        sto[k] += signed_(s.sto[k]);
        nal[k] += signed_(s.nal[k]);
        sum[k] += signed_(s.sto[k] + s.nal[k]);
        totalSto += signed_(s.sto[k]);
        totalNal += signed_(s.nal[k]);
    }
    totalSum += signed_(s.sum);
}

} // namespace oglav
