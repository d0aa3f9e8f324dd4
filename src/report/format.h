#pragma once

#include "value.h"

namespace report {

// How a text object prints the values of its expressions. Written in a template as
// format="money" | "money:0" | "number:2" | "date:dd.MM.yyyy" | "text", with hideZeros="true".
struct DisplayFormat {
    enum class Kind { None, Money, Number, Date };
    Kind kind = Kind::None;
    int decimals = 2;
    QString pattern;
    bool hideZeros = false;

    // Parses the attribute text; nullopt when it is not one of the forms above.
    static std::optional<DisplayFormat> parse(const QString& text);
};

QString applyFormat(const Value& v, const DisplayFormat& f);

// An amount as the printed forms show it: hyphen as the decimal mark, no grouping (1234-50, -3-20),
// rounded half away from zero to `decimals`.
QString moneyText(const Value& v, int decimals);
// A number with "," as the decimal mark and exactly `decimals` decimals.
QString numberText(const Value& v, int decimals);

} // namespace report
