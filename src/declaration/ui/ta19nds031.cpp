#include "ta19nds031.h"

#include "a19nds_choose.h"

#include "core/ui/nkactions.h"
#include "core/ui/nkdatetimeeditEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "core/ui/nknumbereditEh.h"
#include "core/ui/uimetrics.h"
#include "declaration/ta19nds_dm.h"

#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace {
QString yearColumn(int n, int part) {
    return u"P070"_s + QString::number(n).rightJustified(2, u'0') + QString::number(part);
}
} // namespace

TA19NDS031_bk::TA19NDS031_bk(TA19NDS_dm& dm, QWidget* parent)
    : TA19NDSBlock_bk(dm.qA19NDSB(), decl::ui::Formed(dm), parent), m_dm(dm) {
    setObjectName(u"A19NDS031_bk"_s);
    setWindowTitle(u"  Карточка объекта основного средства"_s);
    pc = AddPages({u"F2: Объект недвижимости"_s,
                   u"F3: Сумма налога, принятая к вычету по объекту недвижимости [070]"_s},
                  QSize(100, 100));
    const bool ed = editable();
    DataLinks* src = source();

    QWidget* p = pc->widget(0);
    decl::ui::LineLayout lines(p, 400);
    eP010 = new core::TNKEditEh(p);
    eP010->setObjectName(u"eP010"_s);
    lines.line(u"Наименование объекта недвижимости"_s, {{eP010, 44, 360, u"010"_s, 44}});
    BindTextEdit(eP010, u"P010"_s, nullptr, nullptr, QString(), ed, src);
    eP020 = new core::TNKEditEh(p);
    eP020->setObjectName(u"eP020"_s);
    lines.line(u"Код операции по объекту недвижимости"_s, {{eP020, 44, 100, u"020"_s, 44}});
    BindTextEdit(eP020, u"P020"_s, nullptr, nullptr, u"9999999"_s, ed, src);
    Tfm::AddEditButton(eP020, u"…"_s, QKeySequence(Qt::Key_Insert), u"Ins"_s, [this] { ChooseCode(); });
    dP030 = new core::TNKDateTimeEditEh(p);
    dP030->setObjectName(u"dP030"_s);
    lines.line(u"Дата ввода объекта недвижимости в эксплуатацию для исчисления амортизации"_s,
               {{dP030, 44, 110, u"030"_s, 44}});
    BindDateEdit(dP030, u"P030"_s, ed ? Handler([this] { dP030->clearValue(); }) : Handler(), ed, src);
    dP040 = new core::TNKDateTimeEditEh(p);
    dP040->setObjectName(u"dP040"_s);
    lines.line(u"Дата начала начисления амортизационных отчислений по объекту недвижимости"_s,
               {{dP040, 44, 110, u"040"_s, 44}});
    BindDateEdit(dP040, u"P040"_s, ed ? Handler([this] { dP040->clearValue(); }) : Handler(), ed, src);
    eP050 = new core::TNKNumberEditEh(p);
    eP050->setObjectName(u"eP050"_s);
    lines.line(u"Стоимость объекта недвижимости на дату ввода объекта в эксплуатацию без учета налога"_s,
               {{eP050, 44, 130, u"050"_s, 44}});
    decl::ui::BindMoney(this, eP050, u"P050"_s, ed, src);
    eP060 = new core::TNKNumberEditEh(p);
    eP060->setObjectName(u"eP060"_s);
    lines.line(u"Сумма налога, принятая к вычету по объекту недвижимости"_s,
               {{eP060, 44, 130, u"060"_s, 44}});
    decl::ui::BindMoney(this, eP060, u"P060"_s, ed, src);
    lines.finish();

    // The year rows under their four titles; each row is captioned with its number.
    QWidget* q = pc->widget(1);
    decl::ui::LineLayout rows(q, 0);
    constexpr int yearX = 34, dateX = 200, shareX = 370, taxX = 540, colW = 160;
    rows.titles(
        {{u"За истекший календарный год (предыдущие календарные годы)"_s, yearX - 30, colW},
         {u"Дата начала использования объекта недвижимости для операций, указанных в пункте 2 статьи 170 "
          u"Налогового кодекса Российской Федерации"_s,
          dateX - 20, colW},
         {u"Доля отгруженных товаров (работ, услуг), имущественных прав, не облагаемых налогом, в общей "
          u"стоимости отгрузки (%)"_s,
          shareX - 20, colW},
         {u"Сумма налога, подлежащая восстановлению и уплате в бюджет за календарный год (истекшие "
          u"календарные годы) в рублях"_s,
          taxX - 20, colW}});
    for (int n = 1; n <= 10; ++n) {
        auto* y = new core::TNKEditEh(q);
        y->setObjectName(u"e"_s + yearColumn(n, 1));
        auto* d = new core::TNKDateTimeEditEh(q);
        d->setObjectName(u"d"_s + yearColumn(n, 2));
        auto* s = new core::TNKNumberEditEh(q);
        s->setObjectName(u"e"_s + yearColumn(n, 3));
        auto* t = new core::TNKNumberEditEh(q);
        t->setObjectName(u"e"_s + yearColumn(n, 4));
        rows.line(QString(), {{y, yearX, 60, QString::number(n), 34},
                              {d, dateX, 110, QString(), 20},
                              {s, shareX, 70, QString(), 20},
                              {t, taxX, 120, QString(), 20}});
        BindTextEdit(y, yearColumn(n, 1), nullptr, nullptr, u"9999"_s, ed, src);
        BindDateEdit(d, yearColumn(n, 2), ed ? Handler([d] { d->clearValue(); }) : Handler(), ed, src);
        BindNumberEdit(s, yearColumn(n, 3), nullptr, 1, 4, ed, src);
        s->setRange(core::Decimal::fromInt(0), core::Decimal::fromScaled(999, 1));
        decl::ui::BindMoney(this, t, yearColumn(n, 4), false, src);
        years.append(y);
        starts.append(d);
        shares.append(s);
        restored.append(t);
        completeCodes.append({y, {4}, u"Год: четыре цифры"_s});
    }
    rows.finish();

    completeCodes.prepend({eP020, {7}, u"Код операции: семь цифр"_s});
    chooseFirst = [this] { return ChooseCode(); };
    firstFocus = eP010;

    auto* aF2 = new QAction(this);
    auto* aF3 = new QAction(this);
    core::BindAction(
        nullptr, QKeySequence(Qt::Key_F2), aF2, u"Объект недвижимости"_s, nullptr,
        [this] {
            pc->setCurrentIndex(0);
            if (editable())
                eP010->setFocus();
        },
        this);
    core::BindAction(
        nullptr, QKeySequence(Qt::Key_F3), aF3, u"Сумма налога по годам"_s, nullptr,
        [this] {
            pc->setCurrentIndex(1);
            if (editable())
                years.first()->setFocus();
        },
        this);
}

bool TA19NDS031_bk::ChooseCode() {
    if (locked())
        return false;
    const auto code = decl::ui::ChooseOperationCode(m_dm, this, u"31"_s, eP020->text().trimmed());
    if (!code)
        return false;
    dataSet()->setValue(u"P020"_s, *code);
    return true;
}

TA19NDS031_fm::TA19NDS031_fm(TA19NDS_dm& dm, qint64 nmr, QWidget* declarationWindow)
    : TA19NDSBlocks_fm(dm, nmr, dm.qA19NDSB(), u"NMB"_s, u"031"_s, declarationWindow) {
    setObjectName(u"A19NDS031_fm"_s);
    AddHeading(u"Приложение 1 к разделу 3 декларации"_s, true);
    AddHeading(u"Сумма налога, подлежащая восстановлению и уплате в бюджет за истекший календарный год и "
               u"предыдущие календарные годы"_s);
    g->setWrappedTitles(true);
    g->AddGridColumn(0, u"P010"_s, QString(), u"Объект основного средства"_s, 0, 0);
    g->AddGridColumn(0, u"P020"_s, QString(), u"Операция"_s, 1, 70);
    g->AddGridColumn(0, u"P030_G"_s, QString(), u"Эксплуа тация"_s, 1, 60);
    g->AddGridColumn(0, u"P040_G"_s, QString(), u"Аморти зация"_s, 1, 60);
    g->AddGridColumn(0, u"P050_G"_s, QString(), u"Стоимость"_s, 2, 102);
    g->AddGridColumn(0, u"P060_G"_s, QString(), u"Сумма налога"_s, 2, 102);
    HideShifts();
}

bool TA19NDS031_fm::OpenCard() {
    TA19NDS031_bk card(a19(), this);
    return RunCard(card);
}
