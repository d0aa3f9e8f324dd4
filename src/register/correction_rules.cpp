/*
 * The correction window's differences from the invoice window, as free functions. The caption
 * depends on the VAT status, the print menu is a fixed static list, and FormRefusal uses the menu
 * to match templates against the entry's code. ChooseBuyer narrows the invoice rule to four
 * columns, and OperaForChange and RateDate pick the operation code and the rate date.
 */
#include "correction_rules.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace correction {

QString Caption(const QString& lNds) {
    // Only a trimmed "*" means without tax; any other value, the empty one included, reads as a
    // VAT payer.
    return u" Корректировочный счет-фактура"_s +
           (lNds.trimmed() == u"*"_s ? u"  [Без налога (НДС)]"_s : u"  [Плательщик НДС]"_s);
}

const QList<invoice::MenuItem>& PrintMenu() {
    // Built once on first use; the empty entry is the separator.
    static const QList<invoice::MenuItem> items = {
        {u"Корректировочный счет-фактура"_s, u"p_sf_k172"_s},
        {},
        {u"Корректировочный счет-фактура от 25.05.2017"_s, u"p_sf_k17"_s},
        {u"Корректировочный счет-фактура от 24.10.2013"_s, u"p_sf_k13"_s},
        {u"Корректировочный счет-фактура от 26.12.2011"_s, u"p_sf_k12"_s},
        {u"Корректировочный счет-фактура от 28.09.2011"_s, u"p_sf_k11"_s},
    };
    return items;
}

bool IsForm(const QString& reportName) {
    const auto& menu = PrintMenu();
    // An empty name never matches, not even the separator's empty template.
    return !reportName.isEmpty() &&
           std::any_of(menu.begin(), menu.end(), [&](const auto& i) { return i.templateName == reportName; });
}

QString FormRefusal(const QString& reportName, const QString& oper, qint64 nmr) {
    const bool correction = oper.trimmed() == u"Rk"_s;
    // For example, entry 57 with code "Sf" and template p_sf_k17 is refused by the first rule. A
    // trimmed "Rk" with a template not on the menu is refused by the second.
    if (IsForm(reportName) && !correction)
        return u"Запись реестра %1 — не корректировочный счет-фактура: форма %2 её не печатает"_s.arg(nmr)
            .arg(reportName);
    if (!IsForm(reportName) && correction)
        return u"Запись реестра %1 — корректировочный счет-фактура: она печатается формами p_sf_k…"_s.arg(
            nmr);
    return {};
}

invoice::BuyerChoice ChooseBuyer(const invoice::Header& entry, const invoice::TextRecord& klien) {
    // The invoice rule runs first, so its refusals still apply; only then are the written columns
    // cut down to the four kept.
    invoice::BuyerChoice choice = invoice::ChooseBuyer(entry, klien, {});
    static const QStringList kept = {u"KLIEN"_s, u"NAGEN"_s, u"VIDAN"_s, u"OPERA"_s};
    choice.columns.removeIf([](const auto& c) { return !kept.contains(c.first); });
    return choice;
}

QString OperaForChange(const QString& opera, bool increase, bool decrease) {
    // For example, ("", decrease only) gives "18" and ("01", decrease only) gives "18". "05" is
    // returned as passed whatever the change, and so is "" when the change goes both ways or
    // nowhere.
    const QString code = opera.trimmed();
    if (!code.isEmpty() && code != u"01"_s && code != u"18"_s)
        return opera;
    if (decrease && !increase)
        return u"18"_s;
    if (increase && !decrease)
        return u"01"_s;
    return opera;
}

QDate RateDate(const QDate& correctedInvoice, const QDate& own) {
    // An invalid date counts as not given.
    return correctedInvoice.isValid() ? correctedInvoice : own;
}

} // namespace correction
