#include "ta19nds010_bk.h"

#include "core/ui/nkdatetimeeditEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nknumbereditEh.h"
#include "core/ui/uimetrics.h"

#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kBracket =
    u"(величина разницы суммы строк 200 раздела 3, 130 раздела 4, 160 раздела 6 и суммы строк 210 раздела 3, "
    u"120 раздела 4, 080 раздела 5, 090 раздела 5, 170 раздела 6 "_s;
} // namespace

TA19NDS010_bk::TA19NDS010_bk(TA19NDS_dm& dm, QWidget* parent) : TA19NDSRow_bk(dm, u"010"_s, parent) {
    setObjectName(u"A19NDS010_bk"_s);
    const bool ed = editable();
    DataLinks* src = source();
    QWidget* p = pBlank;
    decl::ui::LineLayout lines(p, 520);
    // Each editor factory parents the editor to the blank page and names it after its column. Text
    // and money editors get the prefix "e" and dates get "d", so "R010P030" gives "eR010P030" and
    // "R010P070" gives "dR010P070".
    const auto text = [&](const QString& column) {
        auto* e = new core::TNKEditEh(p);
        e->setObjectName(u"e"_s + column);
        return e;
    };
    const auto money = [&](const QString& column) {
        auto* e = new core::TNKNumberEditEh(p);
        e->setObjectName(u"e"_s + column);
        return e;
    };
    const auto date = [&](const QString& column) {
        auto* e = new core::TNKDateTimeEditEh(p);
        e->setObjectName(u"d"_s + column);
        return e;
    };
    eR010P010 = text(u"R010P010"_s);
    lines.line(u"Код по ОКТМО"_s, {{eR010P010, 44, 120, u"010"_s, 44}});
    BindTextEdit(eR010P010, u"R010P010"_s, nullptr, nullptr, QString(), false, src);
    eR010P020 = text(u"R010P020"_s);
    lines.line(u"Код бюджетной классификации"_s, {{eR010P020, 44, 170, u"020"_s, 44}});
    BindTextEdit(eR010P020, u"R010P020"_s, nullptr, nullptr, QString(), false, src);
    eR010P030 = money(u"R010P030"_s);
    lines.line(u"Сумма налога, подлежащая уплате в бюджет в соответствии с пунктом 5 статьи 173 Налогового "
               u"кодекса Российской Федерации"_s,
               {{eR010P030, 44, 130, u"030"_s, 44}});
    decl::ui::BindMoney(this, eR010P030, u"R010P030"_s, ed, src);
    eR010P040 = money(u"R010P040"_s);
    lines.line(u"Сумма налога, подлежащая уплате в бюджет в соответствии с пунктом 1 статьи 173 Налогового "
               u"кодекса Российской Федерации\n"_s +
                   kBracket + u">= 0)"_s,
               {{eR010P040, 44, 130, u"040"_s, 44}});
    decl::ui::BindMoney(this, eR010P040, u"R010P040"_s, false, src);
    eR010P050 = money(u"R010P050"_s);
    lines.line(u"Сумма налога, исчисленная к возмещению из бюджета в соответствии с пунктом 2 статьи 173 "
               u"Налогового кодекса Российской Федерации\n"_s +
                   kBracket + u"< 0)"_s,
               {{eR010P050, 44, 130, u"050"_s, 44}});
    decl::ui::BindMoney(this, eR010P050, u"R010P050"_s, false, src);
    eR010P060 = text(u"R010P060"_s);
    lines.line(u"Регистрационный номер договора инвестиционного товарищества"_s,
               {{eR010P060, 44, 130, u"060"_s, 44}});
    BindTextEdit(eR010P060, u"R010P060"_s, nullptr, nullptr, QString(), ed, src);
    dR010P070 = date(u"R010P070"_s);
    lines.line(u"Дата начала действия договора инвестиционного товарищества"_s,
               {{dR010P070, 44, 110, u"070"_s, 44}});
    BindDateEdit(dR010P070, u"R010P070"_s, ed ? Handler([this] { dR010P070->clearValue(); }) : Handler(), ed,
                 src);
    dR010P080 = date(u"R010P080"_s);
    lines.line(u"Дата окончания действия договора инвестиционного товарищества"_s,
               {{dR010P080, 44, 110, u"080"_s, 44}});
    BindDateEdit(dR010P080, u"R010P080"_s, ed ? Handler([this] { dR010P080->clearValue(); }) : Handler(), ed,
                 src);
    lines.finish();
    firstFocus = eR010P030;
}
