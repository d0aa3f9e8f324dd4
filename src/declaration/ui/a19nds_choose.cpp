/*
 * Wraps the reference-book choosers so each returns only the value a declaration card writes back,
 * or nothing when the chooser returns nothing.
 */
#include "a19nds_choose.h"

#include "ta19nds_v_codes_fm.h"
#include "ta19nds_v_oper_fm.h"
#include "tands_v_per_fm.h"

#include "refbooks/ui/s_klien_fm.h"

using namespace Qt::Literals::StringLiterals;

namespace decl::ui {

std::optional<QString> ChooseOperationCode(TA19NDS_dm& dm, QWidget* owner, const QString& section,
                                           const QString& current) {
    const auto chosen = TA19NDS_V_OPER_fm::Choose(dm, owner, section, current);
    if (!chosen)
        return std::nullopt;
    return (*chosen)[u"OPER"_s].toString();
}

std::optional<QString> ChoosePlace(QWidget* owner, const QString& current) {
    const auto chosen = TA19NDS_V_MESTO_fm::Choose(owner, current);
    if (!chosen)
        return std::nullopt;
    return chosen->MESTO;
}

std::optional<QString> ChooseReorganization(QWidget* owner, const QString& current) {
    const auto chosen = TA19NDS_V_LIKV_fm::Choose(owner, current);
    if (!chosen)
        return std::nullopt;
    return chosen->LIKV;
}

std::optional<std::pair<QString, QString>> ChoosePeriod(QWidget* owner) {
    const auto chosen = TANDS_V_PER_fm::Choose(owner, true);
    if (!chosen)
        return std::nullopt;
    // The year comes first and the period code second, the order ChoosePeriod declares.
    return std::pair{chosen->year, chosen->PER};
}

std::optional<Counterparty> ChooseCounterparty(TNKDm& nk, QWidget* owner, const QString& current) {
    const auto k = SelectKlien(nk, owner, current, fb::Value());
    if (!k)
        return std::nullopt;
    // A null column becomes an empty string, so no field of Counterparty holds the text of a null
    // value.
    const auto text = [&k](const QString& c) { return (*k)[c].isNull() ? QString() : (*k)[c].toString(); };
    return Counterparty{text(u"KLIEN"_s), text(u"LIC"_s), text(u"NAMEP"_s), text(u"FML"_s),
                        text(u"IML"_s),   text(u"OTL"_s), text(u"INN"_s),   text(u"KPP"_s)};
}

} // namespace decl::ui
