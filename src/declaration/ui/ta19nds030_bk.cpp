#include "ta19nds030_bk.h"

#include "core/nkdm.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkactions.h"
#include "core/ui/nknumbereditEh.h"
#include "core/ui/uimetrics.h"
#include "declaration/a19nds_books.h"
#include "declaration/ta19nds_dm.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// One line of the section: its code, its base and tax columns (a base may be absent), the rate that derives
// the tax (empty: the tax is typed, or a total), its text and the page.
struct Line {
    const char16_t* code;
    const char16_t* base;
    const char16_t* tax;
    const char16_t* rate;
    bool derived;
    const char16_t* text;
    int page;
    int group; // lines of one group share the text of its first line
};

const char16_t* const kSales =
    u"1. Реализация (передача на территории Российской Федерации для собственных нужд) товаров (работ, "
    u"услуг), "
    u"передача имущественных прав по соответствующим ставкам налога, а также суммы, связанные с расчетами по "
    u"оплате налогооблагаемых товаров (работ, услуг), всего";

// The texts of lines 120 to 180 follow the meaning of each deduction with the form's numbering.
const Line kLines[] = {
    {u"010", u"R030P010A", u"R030P010B", u"20%", true, kSales, 0, 1},
    {u"020", u"R030P020A", u"R030P020B", u"10%", true, nullptr, 0, 1},
    {u"030", u"R030P030A", u"R030P030B", u"20/120", true, nullptr, 0, 1},
    {u"040", u"R030P040A", u"R030P040B", u"10/110", true, nullptr, 0, 1},
    {u"041", u"R030P041A", u"R030P041B", u"18%", true, nullptr, 0, 1},
    {u"042", u"R030P042A", u"R030P042B", u"18/118", true, nullptr, 0, 1},
    {u"043", u"R030P043A", u"R030P043B", u"", false,
     u"в том числе:\n1.1. реализация товаров (работ, услуг) в соответствии с пунктом 7 статьи 164 Налогового "
     u"кодекса Российской Федерации",
     0, 0},
    {u"044", u"R030P044A", u"R030P044B", u"", false,
     u"1.2. реализация организацией розничной торговли товаров с оформлением документа (чека) для "
     u"компенсации "
     u"суммы налога",
     0, 0},
    {u"050", u"R030P050A", u"R030P050B", u"", false,
     u"3. Реализация предприятия в целом как имущественного комплекса", 0, 0},
    {u"060", u"R030P060A", u"R030P060B", u"20%", true,
     u"4. Выполнение строительно-монтажных работ для собственного потребления", 0, 0},
    {u"070", u"R030P070A", u"R030P070B", u"", false,
     u"5. Суммы полученной оплаты, частичной оплаты в счет предстоящих поставок товаров (выполнения работ, "
     u"оказания услуг), передачи имущественных прав",
     0, 0},
    {u"080", nullptr, u"R030P080B", u"", true, u"6. Суммы налога, подлежащие восстановлению, всего", 0, 0},
    {u"090", nullptr, u"R030P090B", u"", false,
     u"в том числе:\n6.1. суммы налога, подлежащие восстановлению в соответствии с подпунктом 3 пункта 3 "
     u"статьи "
     u"170 Налогового кодекса Российской Федерации",
     0, 0},
    {u"100", nullptr, u"R030P100B", u"", false,
     u"6.2. суммы налога, подлежащие восстановлению при совершении операций, облагаемых по налоговой ставке "
     u"0 "
     u"процентов",
     0, 0},
    {u"105", u"R030P105A", u"R030P105B", u"", false,
     u"7. Корректировка реализации товаров (работ, услуг), передачи имущественных прав на основании пункта 6 "
     u"статьи 105.3 Налогового кодекса Российской Федерации",
     0, 0},
    {u"109", u"R030P109A", u"R030P109B", u"", false,
     u"8. Корректировка реализации предприятия в целом как имущественного комплекса, на основании пункта 6 "
     u"статьи "
     u"105.3 Налогового кодекса Российской Федерации",
     0, 0},
    {u"118", nullptr, u"R030P110B", u"", true,
     u"11. Общая сумма налога, исчисленная с учетом восстановленных сумм налога (сумма величин графы 5 строк "
     u"010 "
     u"- 080, 105 - 115)",
     0, 0},
    {u"120", nullptr, u"R030P120B", u"", false,
     u"12. Сумма налога, предъявленная налогоплательщику при приобретении товаров (работ, услуг), "
     u"имущественных "
     u"прав, подлежащая вычету",
     1, 0},
    {u"130", nullptr, u"R030P130B", u"", false,
     u"13. Сумма налога, предъявленная налогоплательщику-покупателю при перечислении суммы оплаты, частичной "
     u"оплаты в счет предстоящих поставок товаров (выполнения работ, оказания услуг), передачи имущественных "
     u"прав, подлежащая вычету",
     1, 0},
    {u"135", nullptr, u"R030P135B", u"", false,
     u"14. Сумма налога, исчисленная организацией розничной торговли по товарам, реализованным с оформлением "
     u"документа (чека) для компенсации суммы налога, подлежащая вычету",
     1, 0},
    {u"140", nullptr, u"R030P140B", u"", false,
     u"15. Сумма налога, исчисленная при выполнении строительно-монтажных работ для собственного "
     u"потребления, "
     u"подлежащая вычету",
     1, 0},
    {u"150", nullptr, u"R030P150B", u"", false,
     u"16. Сумма налога, уплаченная при ввозе товаров на территорию Российской Федерации в таможенных "
     u"процедурах "
     u"выпуска для внутреннего потребления, переработки для внутреннего потребления, временного ввоза и "
     u"переработки вне таможенной территории, подлежащая вычету",
     1, 0},
    {u"160", nullptr, u"R030P160B", u"", false,
     u"17. Сумма налога, уплаченная при ввозе товаров на территорию Российской Федерации с территории "
     u"государств "
     u"- членов Евразийского экономического союза, подлежащая вычету",
     1, 0},
    {u"170", nullptr, u"R030P170B", u"", false,
     u"18. Сумма налога, исчисленная с сумм оплаты, частичной оплаты, полученных в счет предстоящих поставок "
     u"товаров (выполнения работ, оказания услуг), передачи имущественных прав, подлежащая вычету с даты "
     u"отгрузки",
     1, 0},
    {u"180", nullptr, u"R030P180B", u"", false,
     u"19. Сумма налога, уплаченная в бюджет налогоплательщиком в качестве покупателя - налогового агента, "
     u"подлежащая вычету",
     1, 0},
    {u"190", nullptr, u"R030P190B", u"", true,
     u"21. Общая сумма налога, подлежащая вычету (сумма величин, указанных в строках 120 - 185)", 1, 0},
    {u"200", nullptr, u"R030P200B", u"", true,
     u"22. Итого сумма налога, подлежащая уплате в бюджет по разделу 3 (разность величин строк 118, 190 >= "
     u"0)",
     1, 0},
    {u"210", nullptr, u"R030P210B", u"", true,
     u"23. Итого сумма налога, исчисленная к возмещению по разделу 3 (разность величин строк 118, 190 < 0)",
     1, 0},
};

QString str(const char16_t* s) {
    return s ? QString::fromUtf16(s) : QString();
}

// The editors' columns: the base after its code, the tax after its rate (or its code when there is no base).
constexpr int baseX = 44, baseW = 124, taxX = baseX + baseW + 72, taxW = 124;

} // namespace

TA19NDS030_bk::TA19NDS030_bk(TA19NDS_dm& dm, QWidget* parent) : TA19NDSRow_bk(dm, u"030"_s, parent) {
    setObjectName(u"A19NDS030_bk"_s);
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
    static_cast<QVBoxLayout*>(pBlank->layout())->insertWidget(0, lHeading);

    const bool ed = editable();
    DataLinks* src = source();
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
        QList<std::pair<core::TNKNumberEditEh*, const Line*>> bound;
        for (const Line& l : kLines) {
            if (l.page != page)
                continue;
            QList<decl::ui::LineLayout::Cell> cells;
            if (l.base) {
                auto* a = money(p, str(l.base));
                cells.append({a, baseX, baseW, str(l.code), 44});
                bound.append({a, nullptr});
            }
            auto* b = money(p, str(l.tax));
            cells.append({b, taxX, taxW, l.base ? str(l.rate) : str(l.code), 72});
            bound.append({b, &l});
            if (l.group) {
                if (l.text)
                    groupText = str(l.text);
                group.append(cells);
                continue;
            }
            if (!group.isEmpty()) {
                lines.group(groupText, group);
                group.clear();
            }
            lines.line(str(l.text), cells);
        }
        if (!group.isEmpty())
            lines.group(groupText, group);
        lines.finish();
        // Bound in the order of the lines, so that Tab and the arrows go down the page.
        for (const auto& [e, line] : bound) {
            const QString column = fields.key(e);
            const bool derived = line && line->derived;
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
    if (locked())
        core::LockAction(aFill);
    aF2 = new QAction(this);
    aF3 = new QAction(this);
    core::BindAction(
        nullptr, QKeySequence(Qt::Key_F2), aF2, u"Налогооблагаемые объекты"_s, nullptr,
        [this] { ShowPage(0); }, this);
    core::BindAction(
        nullptr, QKeySequence(Qt::Key_F3), aF3, u"Налоговые вычеты"_s, nullptr, [this] { ShowPage(1); },
        this);
    firstFocus = fields.value(u"R030P010A"_s);
}

void TA19NDS030_bk::ShowPage(int page) {
    pc->setCurrentIndex(page);
    if (locked())
        return;
    const QString first = page == 0 ? u"R030P010A"_s : u"R030P120B"_s;
    if (auto* e = fields.value(first))
        e->setFocus();
}

void TA19NDS030_bk::FillFromBooks() {
    if (locked())
        return;
    fb::DataSet& d = a19().qA19NDS();
    const decl::Section3Proposal p = decl::ProposeSection3(a19().nk().trRead(), d.value(u"PER"_s).toString(),
                                                           d.value(u"GOD"_s).toString());
    if (p.used == 0 && p.leftOut == 0) {
        ShowClose(this, QString(), u"В книгах продаж и покупок за период нет записей"_s, QString());
        return;
    }
    if (decl::ProposalReplacesValues(a19().CurrentValues(), p) &&
        !AskYesNo(1, this, QString(), u"Заполнить раздел 3 из книг"_s, u"введенные значения будут заменены"_s,
                  1))
        return;
    for (auto it = p.columns.cbegin(); it != p.columns.cend(); ++it)
        d.setValue(it.key(), decl::LineValue(it.value()));
    if (p.leftOut > 0)
        ShowClose(this, QString(), u"Не учтено строк книг: "_s + QString::number(p.leftOut),
                  u"коды видов операций: "_s + decl::LeftOutCodesText(p));
}
