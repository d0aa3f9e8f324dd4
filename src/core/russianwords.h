/*
 * Russian words for building numbers and dates in text, kept as fixed tables of string views
 * indexed by digit or month. Each table is indexed directly by the digit it stands for, so a
 * caller takes a number apart into hundreds, tens and units and looks each part up.
 */
#pragma once

#include <QStringView>

// Russian number words and month names shared by the text functions and the amount in words.
namespace core::words {

// Index 0 is empty, so a zero digit adds no word.
inline constexpr QStringView kUnits[10] = {u"",     u"один",  u"два",  u"три",    u"четыре",
                                           u"пять", u"шесть", u"семь", u"восемь", u"девять"};
// Numbers 10 to 19, indexed by their last digit: 13 is kTeens[3].
inline constexpr QStringView kTeens[10] = {u"десять",       u"одиннадцать", u"двенадцать",  u"тринадцать",
                                           u"четырнадцать", u"пятнадцать",  u"шестнадцать", u"семнадцать",
                                           u"восемнадцать", u"девятнадцать"};
// Index 1 also holds "десять", but a tens digit of 1 has its word in kTeens instead.
inline constexpr QStringView kTens[10] = {
    u"",          u"десять",     u"двадцать",  u"тридцать",    u"сорок",
    u"пятьдесят", u"шестьдесят", u"семьдесят", u"восемьдесят", u"девяносто"};
inline constexpr QStringView kHundreds[10] = {u"",          u"сто",      u"двести",   u"триста",
                                              u"четыреста", u"пятьсот",  u"шестьсот", u"семьсот",
                                              u"восемьсот", u"девятьсот"};
// Index 0 is January, so month number m is kMonthsGenitive[m - 1].
inline constexpr QStringView kMonthsGenitive[12] = {u"января",   u"февраля", u"марта",  u"апреля",
                                                    u"мая",      u"июня",    u"июля",   u"августа",
                                                    u"сентября", u"октября", u"ноября", u"декабря"};

} // namespace core::words
