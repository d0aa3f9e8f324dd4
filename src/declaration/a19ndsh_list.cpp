/*
 * Maps a section code (kp, dp, kr, dr, fr, fp, ff) to what its list shows and offers.
 * LineListColumns builds the grid in numbered groups. The books get one group for each rate the
 * form has, numbered from 4, then the country and customs group of a purchase book, then the
 * source column. The journals get fixed groups 0 to 6. kListCodes ties section codes to the
 * declaration's list codes both ways, and IndicatorColumn builds its column name from them.
 */
#include "a19ndsh_list.h"
#include "decl_form.h"

#include "a19nds_calc.h"
#include "a19ndsh_lines.h"

using namespace Qt::Literals::StringLiterals;
using core::GridColumn;

namespace decl {

namespace {

constexpr int L = 0, C = 1, R = 2;

constexpr auto col = &core::Column;
GridColumn mark(int group) {
    return core::CheckColumn(group, u"STS"_s);
}

// Each section code and each list code appears once, so the lookups in both directions are
// unambiguous.
const QList<std::pair<QString, QString>> kListCodes = {
    {u"kp"_s, u"080"_s}, {u"dp"_s, u"081"_s}, {u"kr"_s, u"090"_s}, {u"dr"_s, u"091"_s},
    {u"fr"_s, u"100"_s}, {u"fp"_s, u"110"_s}, {u"ff"_s, u"120"_s}};

} // namespace

QList<GridColumn> LineListColumns(const QString& section) {
    return LineListColumns(section, Form2019());
}

QList<GridColumn> LineListColumns(const QString& section, const FormDescription& form) {
    QList<GridColumn> c;
    const bool purchase = SectionSide(section) == u'P';
    if (BookSection(section)) {
        c << col(0, u"DAT_R_G"_s, u"Книга"_s, 56, C) << col(0, u"DOK_F_G"_s, u"Счет-фактура"_s, 143, L)
          << col(0, u"KLIEN_G"_s, purchase ? u"Продавец"_s : u"Покупатель [НалогАгент]"_s, 169, L)
          << col(0, u"SUM_G"_s, u"Сумма с НДС"_s, 84, R) << col(0, u"SKORR_G"_s, QString(), 29, L);
        c << col(1, u"DAT_O_G"_s, u"Оплата"_s, 56, C)
          << col(1, u"METKA"_s, purchase ? u"ч"_s : u"а"_s, 16, C);
        if (purchase)
            c << col(1, u"DAT_T_G"_s, u"Оприход"_s, 59, C);
        c << mark(1) << col(1, u"PRM"_s, u"Примечание"_s, 122, L);
        c << col(2, u"DOK_FI_G"_s, u"Исправление"_s, 122, L);
        c << col(3, u"DOK_I_G"_s, u"к Счету-фактуре"_s, 143, L)
          << col(3, u"DOK_II_G"_s, u"с Исправлением"_s, 122, L);
        const QList<std::tuple<QString, QString, QString, QString>> rates = {
            {u"STO_20_G"_s, u"Стоим [20%]"_s, u"NAL_20_G"_s, u"НДС [20%]"_s},
            {u"STO_18_G"_s, u"Стоим [18%]"_s, u"NAL_18_G"_s, u"НДС [18%]"_s},
            {u"STO_10_G"_s, u"Стоим [10%]"_s, u"NAL_10_G"_s, u"НДС [10%]"_s},
            {u"STO_00_G"_s, u"Стоим [0%]"_s, u"STO_NE_G"_s, u"Без НДС"_s}};
        // Rate groups are numbered one after another over the rates the form has. Example: a form
        // without the 18 % columns puts 10 % in group 5 and 0 % in group 6, and the purchase
        // book's country and customs group follows as group 7.
        int group = 4;
        for (const auto& [sto, stoTitle, nal, nalTitle] : rates) {
            if (!form.HasRateColumn(sto))
                continue;
            c << col(group, sto, stoTitle, 84, R) << col(group, nal, nalTitle, 84, R);
            ++group;
        }
        if (purchase) {
            c << col(group, u"LAND"_s, u"Страна"_s, 74, C) << col(group, u"GTD"_s, u"ГТД"_s, 169, C);
            ++group;
        }
        // The source column is added only when SectionOfSheets is false for the section.
        if (!SectionOfSheets(section))
            c << col(group, u"SRC"_s, u"Источник"_s, 169, L);
        return c;
    }
    // Only fp is a received journal; fr, ff and unknown codes get the seller's side captions.
    const bool received = section == u"fp"_s;
    c << col(0, u"DAT_G_G"_s, u"Журнал"_s, 56, C) << col(0, u"DOK_F_G"_s, u"Счет-фактура"_s, 143, L)
      << col(0, u"KLIEN_G"_s, received ? u"Продавец"_s : u"Покупатель [НалогАгент]"_s, 169, L)
      << col(0, u"SUM_G"_s, u"Сумма с НДС"_s, 84, R) << col(0, u"SKORR_G"_s, QString(), 29, L);
    c << col(1, u"DAT_O_G"_s, u"Оплата"_s, 56, C) << col(1, u"METKA_G"_s, u"а"_s, 16, C);
    if (received)
        c << col(1, u"DAT_T_G"_s, u"Оприход"_s, 59, C);
    c << mark(1) << col(1, u"PRM"_s, u"Примечание"_s, received ? 79 : 122, L);
    c << col(2, u"VIDAN"_s, QString(), 16, C) << col(2, u"OPERA"_s, u"Операц"_s, 56, C)
      << col(2, u"DOK_FI_G"_s, u"Исправление"_s, 122, L);
    c << col(3, u"DOK_I_G"_s, u"к Счету-фактуре"_s, 143, L)
      << col(3, u"DOK_II_G"_s, u"с Исправлением"_s, 122, L);
    // NAL_G is shown on both the increase page and the decrease page.
    c << col(4, u"NAL_G"_s, u"Сумма НДС"_s, 84, R) << col(4, u"SUMUV_G"_s, u"Увеличение:"_s, 84, R)
      << col(4, u"NALUV_G"_s, u"сумма НДС"_s, 84, R);
    c << col(5, u"NAL_G"_s, u"Сумма НДС"_s, 84, R) << col(5, u"SUMUM_G"_s, u"Уменьшение:"_s, 84, R)
      << col(5, u"NALUM_G"_s, u"сумма НДС"_s, 84, R);
    if (received)
        c << col(6, u"LAND"_s, u"Страна"_s, 74, C) << col(6, u"GTD"_s, u"ГТД"_s, 169, C);
    return c;
}

QList<oglav::ChooserRow> KindRows(const QString& section) {
    if (section == u"kp"_s || section == u"dp"_s)
        return {{u"pa"_s, u"    аннулирование"_s}, {u"pb"_s, u"    запись в книгу"_s}};
    if (section == u"kr"_s || section == u"dr"_s)
        return {{u"ra"_s, u"    аннулирование"_s}, {u"rb"_s, u"    запись в книгу"_s}};
    // fr, fp and ff offer their one fixed kind; any other section gets an empty list.
    const QString kind = FixedKind(section);
    return kind.isEmpty() ? QList<oglav::ChooserRow>()
                          : QList<oglav::ChooserRow>{{kind, u"    запись в журнал"_s}};
}

QString FixedKind(const QString& section) {
    if (section == u"fr"_s)
        return u"rf"_s;
    if (section == u"fp"_s)
        return u"pf"_s;
    if (section == u"ff"_s)
        return u"ff"_s;
    return {};
}

bool LinesEditable(const QString& section) {
    // Every code but fr and fp is editable, unknown ones included.
    return section != u"fr"_s && section != u"fp"_s;
}

bool FilterAndTotals(const QString& section) {
    return BookSection(section);
}

QList<LoadItem> LoadItems(const QString& section) {
    // Only the spreadsheet item has fromFile set; sections 10 and 11 and unknown codes get no
    // items.
    if (section == u"kp"_s)
        return {{u"КнПокупок"_s, false}, {u"Файл MS Excel"_s, true}};
    if (section == u"kr"_s)
        return {{u"КнПродаж"_s, false}, {u"Файл MS Excel"_s, true}};
    if (section == u"ff"_s)
        return {{u"СФ выданный"_s, false}};
    if (section == u"dp"_s || section == u"dr"_s)
        return {{u"Загрузить"_s, false}};
    return {};
}

QString SectionListCode(const QString& section) {
    // An unknown section gives an empty code.
    for (const auto& [code, raz] : kListCodes)
        if (code == section)
            return raz;
    return {};
}

QString SectionOfListCode(const QString& raz) {
    for (const auto& [code, r] : kListCodes)
        if (r == raz)
            return code;
    return {};
}

QString IndicatorColumn(const QString& section) {
    const QString raz = SectionListCode(section);
    // Example: "kr" gives "090", and so "R090P001".
    return raz.isEmpty() ? QString() : u"R"_s + raz + u"P001"_s;
}

QString IndicatorText(const QString& value) {
    if (value == u"0"_s)
        return u"неактуальны"_s;
    if (value == u"1"_s)
        return u"актуальны"_s;
    return {};
}

QString SourceLabel(const QString& source) {
    // Example: "КнПродаж" gives " [ КнПродаж ]".
    return source.isEmpty() ? QString() : u" [ "_s + source + u" ]"_s;
}

} // namespace decl
