/*
 * Checks Russian taxpayer codes by their form alone, using regular expressions and, for the ИНН,
 * its check digits. No database is consulted.
 */
#include "taxcodes.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace core {

namespace {
// The check digit over the first digits of the number with the given weights.
int checkDigit(const QString& digits, std::initializer_list<int> weights) {
    int sum = 0, i = 0;
    for (int w : weights)
        sum += w * digits.at(i++).digitValue();
    // The weighted sum taken mod 11, then mod 10. A sum of 131 gives 131 % 11 = 10, and 10 % 10 =
    // 0.
    return sum % 11 % 10;
}
} // namespace

bool InnCheckDigitsValid(const QString& inn) {
    // Anchored at both ends, so only strings of exactly 10 or 12 digits pass on to the checks.
    static const QRegularExpression rx(u"^(\\d{10}|\\d{12})$"_s);
    if (!rx.match(inn).hasMatch())
        return false;
    if (inn.size() == 10)
        return checkDigit(inn, {2, 4, 10, 3, 5, 9, 4, 6, 8}) == inn.at(9).digitValue();
    // Two check digits: the 11th is computed over the first ten, and the 12th over the first
    // eleven, including the 11th.
    return checkDigit(inn, {7, 2, 4, 10, 3, 5, 9, 4, 6, 8}) == inn.at(10).digitValue() &&
           checkDigit(inn, {3, 7, 2, 4, 10, 3, 5, 9, 4, 6, 8}) == inn.at(11).digitValue();
}

bool KppValid(const QString& kpp) {
    static const QRegularExpression rx(u"^\\d{4}[0-9A-Z]{2}\\d{3}$"_s);
    return rx.match(kpp).hasMatch();
}

} // namespace core
