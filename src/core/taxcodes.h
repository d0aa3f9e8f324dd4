#pragma once

#include <QString>

// The checks of the codes a taxpayer is known by.
namespace core {

// A taxpayer number (ИНН) of 10 digits (an organization) or 12 digits (a person) whose check digits are
// right.
bool InnCheckDigitsValid(const QString& inn);

// A registration reason code (КПП): four digits, two digits or capital Latin letters, three digits.
bool KppValid(const QString& kpp);

} // namespace core
