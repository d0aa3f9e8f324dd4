/*
 * Builds the card of a section 3.1 object and the list of these objects. The card's first page
 * lays out the object lines, numbering them in order through lineCode, so when the address line is
 * shown every following line code is one step higher. The second page holds ten year rows, and
 * their columns are named by yearColumn from the form's yearRows prefix. The list shows the
 * object's columns in a grid and opens a fresh card through OpenCard. ChooseCode serves both the
 * Ins key on the code and the card's chooseFirst, and EditAddress is the only way the address is
 * changed.
 */
#include "ta19nds031.h"

#include "a19nds_choose.h"
#include "tadr_bk.h"

#include "core/ui/nkactions.h"
#include "core/ui/nkdatetimeeditEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "core/ui/nknumbereditEh.h"
#include "core/ui/uimetrics.h"
#include "declaration/decl_form.h"
#include "declaration/decl_section3.h"
#include "declaration/ta19nds_dm.h"

#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

// Builds a year-row column from the prefix, the row number padded to two digits and the part: row
// 3, part 2 gives the prefix followed by "032".
QString yearColumn(const QString& prefix, int n, int part) {
    return prefix + QString::number(n).rightJustified(2, u'0') + QString::number(part);
}

// Turns a line number into its three-digit code: 1 gives "010", 8 gives "080".
QString lineCode(int n) {
    return QString::number(n * 10).rightJustified(3, u'0');
}

} // namespace

TA19NDS031_bk::TA19NDS031_bk(TA19NDS_dm& dm, QWidget* parent)
    : TA19NDSBlock_bk(dm.qA19NDSB(), decl::ui::Formed(dm), parent), m_dm(dm) {
    const decl::FormDescription& form = dm.form();
    const decl::ObjectColumns& o = form.object;
    const QString god = dm.qA19NDS().value(u"GOD"_s).toString();
    // The address is line 020; the lines after it are numbered one further.
    const bool address = decl::ObjectAddressShown(form, god);
    setObjectName(decl::LayoutName(form, god, u"031"_s));
    setWindowTitle(address ? u"  Карточка объекта недвижимости"_s
                           : u"  Карточка объекта основного средства"_s);
    // The F3 title carries lineCode(8), that is "080", when the address is shown, and "070"
    // otherwise.
    pc = AddPages(
        {u"F2: Объект недвижимости"_s, u"F3: Сумма налога, принятая к вычету по объекту недвижимости ["_s +
                                           lineCode(address ? 8 : 7) + u']'},
        QSize(100, 100));
    const bool ed = editable();
    DataLinks* src = source();

    QWidget* p = pc->widget(0);
    decl::ui::LineLayout lines(p, 400);
    // A running line number; each lineCode(n++) takes the next one, so the address line, when
    // present, moves every later code by 10.
    int n = 1;
    eName = new core::TNKEditEh(p);
    eName->setObjectName(u"eP010"_s);
    lines.line(u"Наименование объекта недвижимости"_s, {{eName, 44, 360, lineCode(n++), 44}});
    BindTextEdit(eName, u"P010"_s, nullptr, nullptr, QString(), ed, src);
    if (address) {
        eAddress = new core::TNKEditEh(p);
        eAddress->setObjectName(u"eP020"_s);
        lines.line(u"Местонахождение объекта недвижимости"_s, {{eAddress, 44, 360, lineCode(n++), 44}});
        // The address editor is bound not editable even on an editable card; only the address card
        // writes its columns.
        BindTextEdit(eAddress, u"P020"_s, nullptr, nullptr, QString(), false, src);
        Tfm::AddEditButton(eAddress, u"…"_s, QKeySequence(Qt::Key_Insert), u"Ins"_s,
                           [this] { EditAddress(); });
    }
    eCode = new core::TNKEditEh(p);
    eCode->setObjectName(u"e"_s + o.code);
    lines.line(u"Код операции по объекту недвижимости"_s, {{eCode, 44, 100, lineCode(n++), 44}});
    // The code takes seven digits; completeCodes below holds the rule that a filled code must have
    // all seven.
    BindTextEdit(eCode, o.code, nullptr, nullptr, u"9999999"_s, ed, src);
    Tfm::AddEditButton(eCode, u"…"_s, QKeySequence(Qt::Key_Insert), u"Ins"_s, [this] { ChooseCode(); });
    dService = new core::TNKDateTimeEditEh(p);
    dService->setObjectName(u"d"_s + o.serviceDate);
    lines.line(u"Дата ввода объекта недвижимости в эксплуатацию для исчисления амортизации"_s,
               {{dService, 44, 110, lineCode(n++), 44}});
    // On an editable card the handler clears the date; otherwise no handler is given.
    BindDateEdit(dService, o.serviceDate, ed ? Handler([this] { dService->clearValue(); }) : Handler(), ed,
                 src);
    dDepreciation = new core::TNKDateTimeEditEh(p);
    dDepreciation->setObjectName(u"d"_s + o.depreciationDate);
    lines.line(u"Дата начала начисления амортизационных отчислений по объекту недвижимости"_s,
               {{dDepreciation, 44, 110, lineCode(n++), 44}});
    BindDateEdit(dDepreciation, o.depreciationDate,
                 ed ? Handler([this] { dDepreciation->clearValue(); }) : Handler(), ed, src);
    eCost = new core::TNKNumberEditEh(p);
    eCost->setObjectName(u"e"_s + o.cost);
    lines.line(u"Стоимость объекта недвижимости на дату ввода объекта в эксплуатацию без учета налога"_s,
               {{eCost, 44, 130, lineCode(n++), 44}});
    decl::ui::BindMoney(this, eCost, o.cost, ed, src);
    eTax = new core::TNKNumberEditEh(p);
    eTax->setObjectName(u"e"_s + o.tax);
    lines.line(u"Сумма налога, принятая к вычету по объекту недвижимости"_s,
               {{eTax, 44, 130, lineCode(n++), 44}});
    decl::ui::BindMoney(this, eTax, o.tax, ed, src);
    lines.finish();

    // The year rows under their four titles; each row is captioned with its number.
    QWidget* q = pc->widget(1);
    decl::ui::LineLayout rows(q, 0);
    // The x positions of the four year columns; each title stands 20 or 30 pixels left of its
    // editor.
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
    // Ten rows; for example, row 10, part 4 is the prefix followed by "104".
    for (int r = 1; r <= 10; ++r) {
        const auto column = [&](int part) { return yearColumn(o.yearRows, r, part); };
        auto* y = new core::TNKEditEh(q);
        y->setObjectName(u"e"_s + column(1));
        auto* d = new core::TNKDateTimeEditEh(q);
        d->setObjectName(u"d"_s + column(2));
        auto* s = new core::TNKNumberEditEh(q);
        s->setObjectName(u"e"_s + column(3));
        auto* t = new core::TNKNumberEditEh(q);
        t->setObjectName(u"e"_s + column(4));
        rows.line(QString(), {{y, yearX, 60, QString::number(r), 34},
                              {d, dateX, 110, QString(), 20},
                              {s, shareX, 70, QString(), 20},
                              {t, taxX, 120, QString(), 20}});
        BindTextEdit(y, column(1), nullptr, nullptr, u"9999"_s, ed, src);
        BindDateEdit(d, column(2), ed ? Handler([d] { d->clearValue(); }) : Handler(), ed, src);
        BindNumberEdit(s, column(3), nullptr, 1, 4, ed, src);
        // The share has one decimal place and a lower bound of zero.
        s->setRange(core::Decimal::fromInt(0), core::Decimal::fromScaled(999, 1));
        // The restored tax is bound not editable on any card.
        decl::ui::BindMoney(this, t, column(4), false, src);
        years.append(y);
        starts.append(d);
        shares.append(s);
        restored.append(t);
        // A year that is filled in must have four digits.
        completeCodes.append({y, {4}, u"Год: четыре цифры"_s});
    }
    rows.finish();

    // Prepended, so the operation code is checked before the year rows.
    completeCodes.prepend({eCode, {7}, u"Код операции: семь цифр"_s});
    chooseFirst = [this] { return ChooseCode(); };
    firstFocus = eName;

    auto* aF2 = new QAction(this);
    auto* aF3 = new QAction(this);
    core::BindAction(
        nullptr, QKeySequence(Qt::Key_F2), aF2, u"Объект недвижимости"_s, nullptr,
        [this] {
            // F2 and F3 switch pages on any card, but they move focus only when the card is
            // editable.
            pc->setCurrentIndex(0);
            if (editable())
                eName->setFocus();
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

// Reads the address columns in the order of AddressColumns, makes an address of them and opens the
// address card, read only when locked. After the card is accepted on an unlocked card, the parts
// are written back by position; QStringList::value gives an empty string for a missing position,
// so a shorter list clears the remaining columns.
void TA19NDS031_bk::EditAddress() {
    fb::DataSet* d = dataSet();
    // Without a data set there is nothing to read or write.
    if (!d)
        return;
    const QStringList& columns = decl::AddressColumns();
    QStringList parts;
    for (const QString& c : columns)
        parts.append(d->value(c).toString());
    const std::optional<kladr::Address> edited =
        ::EditAddress(m_dm.nk(), this, decl::AddressOf(parts), locked());
    // A cancelled card, or a locked one, writes nothing.
    if (!edited || locked())
        return;
    const QStringList saved = decl::AddressParts(*edited);
    for (qsizetype i = 0; i < columns.size(); ++i)
        d->setValue(columns[i], saved.value(i));
}

// Returns true only when a code was chosen and written into the object's code column; the current
// text, trimmed, is passed as the starting value.
bool TA19NDS031_bk::ChooseCode() {
    if (locked())
        return false;
    const auto code = decl::ui::ChooseOperationCode(m_dm, this, u"31"_s, eCode->text().trimmed());
    if (!code)
        return false;
    dataSet()->setValue(m_dm.form().object.code, *code);
    return true;
}

TA19NDS031_fm::TA19NDS031_fm(TA19NDS_dm& dm, qint64 nmr, QWidget* declarationWindow)
    : TA19NDSBlocks_fm(dm, nmr, dm.qA19NDSB(), u"NMB"_s, u"031"_s, declarationWindow) {
    const decl::FormDescription& form = dm.form();
    const decl::ObjectColumns& o = form.object;
    const QString god = dm.qA19NDS().value(u"GOD"_s).toString();
    const bool address = decl::ObjectAddressShown(form, god);
    // The list takes the card's layout name with "_bk" replaced by "_fm".
    setObjectName(decl::LayoutName(form, god, u"031"_s).replace(u"_bk"_s, u"_fm"_s));
    AddHeading(u"Приложение 1 к разделу 3 декларации"_s, true);
    AddHeading(u"Сумма налога, подлежащая восстановлению и уплате в бюджет за истекший календарный год и "
               u"предыдущие календарные годы"_s);
    g->setWrappedTitles(true);
    // With the address shown, the name and the address get their own columns; otherwise the name
    // column alone is captioned as a fixed asset.
    if (address) {
        g->AddGridColumn(0, u"P010"_s, QString(), u"Объект недвижимости|наименование"_s, 0, 200);
        g->AddGridColumn(0, u"P020"_s, QString(), u"Объект недвижимости|местонахождение"_s, 0, 0);
    } else {
        g->AddGridColumn(0, u"P010"_s, QString(), u"Объект основного средства"_s, 0, 0);
    }
    g->AddGridColumn(0, o.code, QString(), u"Операция"_s, 1, 70);
    g->AddGridColumn(0, o.serviceDate + u"_G"_s, QString(), u"Эксплуа тация"_s, 1, 60);
    g->AddGridColumn(0, o.depreciationDate + u"_G"_s, QString(), u"Аморти зация"_s, 1, 60);
    g->AddGridColumn(0, o.cost + u"_G"_s, QString(), u"Стоимость"_s, 2, 102);
    g->AddGridColumn(0, o.tax + u"_G"_s, QString(), u"Сумма налога"_s, 2, 102);
    HideShifts();
}

// A new card is built on the stack for each opening, and RunCard's result is returned.
bool TA19NDS031_fm::OpenCard() {
    TA19NDS031_bk card(a19(), this);
    return RunCard(card);
}
