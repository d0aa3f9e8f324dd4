/*
 * Holds the table of which form serves which years and answers three questions from it: the form
 * of a year, why a typed year is refused, and the format version a declaration is written in. Each
 * answer scans FormTable in order, so a year takes the first row whose inclusive range holds it.
 */
#include "decl_forms.h"

using namespace Qt::Literals::StringLiterals;

namespace decl {

const QList<FormYears>& FormTable() {
    // The declaration of 2025 and later has a new form (order ЕД-7-3/989@) and formats not at hand: never
    // write it in the 2019 form.
    static const QList<FormYears> table = {
        {2015, 2018, Form::A15, true, u"Форма декларации за 2015 - 2018 годы в программе отсутствует"_s},
        {2019, 2024, Form::A19, true, QString()},
        {2025, 9999, Form::None, false, u"Форма декларации за 2025 год и позже в программе отсутствует"_s},
    };
    return table;
}

// 2014 is covered by no row and gives None; 2019 gives A19.
Form FormOfYear(int year) {
    for (const FormYears& f : FormTable())
        if (year >= f.firstYear && year <= f.lastYear)
            return f.form;
    return Form::None;
}

std::optional<QString> YearRefusal(const QString& yearText) {
    const QString t = yearText.trimmed();
    if (t.isEmpty())
        return u"Год '  ' ? "_s;
    bool ok = false;
    const int year = t.toInt(&ok);
    // Needs four characters that parse as a number. " 2016 " passes after trimming, while "20a6"
    // and "201" are refused here; "0201" passes this test and is refused by the next.
    if (!ok || t.size() != 4)
        return u"Год указывается четырьмя цифрами"_s;
    if (year <= 2014)
        return u"Год < 2015"_s;
    for (const FormYears& f : FormTable())
        if (year >= f.firstYear && year <= f.lastYear)
            return f.available ? std::nullopt : std::optional<QString>(f.refusal);
    return u"Форма декларации за "_s + t + u" год в программе отсутствует"_s;
}

QString FormatVersion(const QString& god, const QString& per) {
    bool ok = false;
    const int year = god.toInt(&ok);
    if (!ok)
        return QString();
    switch (FormOfYear(year)) {
    case Form::A15:
        return year < 2017 ? u"5.04"_s : u"5.05"_s;
    case Form::A19:
        if (year >= 2023)
            return u"5.10"_s;
        if (year == 2022)
            return u"5.09"_s;
        // The period matters only in 2020 and 2021: 2021 with period 23 gives 5.08, and with
        // period 21 it gives 5.07.
        if (year == 2021)
            return per == u"23"_s || per == u"24"_s ? u"5.08"_s : u"5.07"_s;
        if (year == 2020 && per == u"24"_s)
            return u"5.07"_s;
        return u"5.06"_s;
    case Form::None:
        break;
    }
    return QString();
}

} // namespace decl
