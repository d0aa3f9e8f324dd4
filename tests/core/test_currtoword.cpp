/*
 * Checks TNKCurrToWord, which turns a Decimal amount into the main unit in words followed by the
 * fractional part as two digits or in words. The noun forms are chosen by the number. Tests set
 * unit names and options through setters, then call setValue and read Text. One object keeps its
 * settings across values, so every case passed to checkAll uses one configuration. A failed
 * setValue throws CurrToWordError and leaves Text empty.
 */
#include "core/currtoword.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using core::CurrToWordError;
using core::Decimal;
using core::TNKCurrToWord;

namespace {

// value() throws std::bad_optional_access for text that does not parse, so every amount in these
// tables must be valid.
Decimal dec(const QString& text) {
    return Decimal::parse(text).value();
}

// Builds a fresh converter with the main currency words, so one amount can be checked without
// state left by other cases.
QString mainWords(const QString& amount) {
    TNKCurrToWord w;
    core::setupMainCurrToWord(w);
    w.setValue(dec(amount));
    return w.Text();
}

struct Case {
    QString amount;
    QString text;
};

// Feeds each amount in turn to the same converter, so options set before the call hold for all
// cases. SCOPED_TRACE tags any failure with its amount.
void checkAll(TNKCurrToWord& w, std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount.toStdString());
        w.setValue(dec(c.amount));
        EXPECT_EQ(w.Text(), c.text);
    }
}

} // namespace

// Covers the noun forms. 1 and 21 take one form, 2 to 4 and 22 another, and 0, 5 to 20 and 25 the
// third. Thousands use the feminine одна and две while roubles stay masculine, and kopecks stay as
// two digits.
TEST(CurrToWord, RoublesInEveryForm) {
    TNKCurrToWord w;
    core::setupMainCurrToWord(w);
    checkAll(
        w, {
               {u"0"_s, u"Ноль рублей 00 копеек"_s},
               {u"1"_s, u"Один рубль 00 копеек"_s},
               {u"2"_s, u"Два рубля 00 копеек"_s},
               {u"3"_s, u"Три рубля 00 копеек"_s},
               {u"4"_s, u"Четыре рубля 00 копеек"_s},
               {u"5"_s, u"Пять рублей 00 копеек"_s},
               {u"10"_s, u"Десять рублей 00 копеек"_s},
               {u"11"_s, u"Одиннадцать рублей 00 копеек"_s},
               {u"12"_s, u"Двенадцать рублей 00 копеек"_s},
               {u"13"_s, u"Тринадцать рублей 00 копеек"_s},
               {u"14"_s, u"Четырнадцать рублей 00 копеек"_s},
               {u"15"_s, u"Пятнадцать рублей 00 копеек"_s},
               {u"16"_s, u"Шестнадцать рублей 00 копеек"_s},
               {u"17"_s, u"Семнадцать рублей 00 копеек"_s},
               {u"18"_s, u"Восемнадцать рублей 00 копеек"_s},
               {u"19"_s, u"Девятнадцать рублей 00 копеек"_s},
               {u"20"_s, u"Двадцать рублей 00 копеек"_s},
               {u"21"_s, u"Двадцать один рубль 00 копеек"_s},
               {u"22"_s, u"Двадцать два рубля 00 копеек"_s},
               {u"25"_s, u"Двадцать пять рублей 00 копеек"_s},
               {u"100"_s, u"Сто рублей 00 копеек"_s},
               {u"101"_s, u"Сто один рубль 00 копеек"_s},
               {u"111"_s, u"Сто одиннадцать рублей 00 копеек"_s},
               {u"112"_s, u"Сто двенадцать рублей 00 копеек"_s},
               {u"999"_s, u"Девятьсот девяносто девять рублей 00 копеек"_s},
               {u"1000"_s, u"Одна тысяча рублей 00 копеек"_s},
               {u"1001"_s, u"Одна тысяча один рубль 00 копеек"_s},
               {u"2000"_s, u"Две тысячи рублей 00 копеек"_s},
               {u"5000"_s, u"Пять тысяч рублей 00 копеек"_s},
               {u"11000"_s, u"Одиннадцать тысяч рублей 00 копеек"_s},
               {u"21000"_s, u"Двадцать одна тысяча рублей 00 копеек"_s},
               {u"22000"_s, u"Двадцать две тысячи рублей 00 копеек"_s},
               {u"1234,56"_s, u"Одна тысяча двести тридцать четыре рубля 56 копеек"_s},
               {u"1000001"_s, u"Один миллион один рубль 00 копеек"_s},
               {u"2000000"_s, u"Два миллиона рублей 00 копеек"_s},
               {u"5000000"_s, u"Пять миллионов рублей 00 копеек"_s},
               {u"2002002"_s, u"Два миллиона две тысячи два рубля 00 копеек"_s},
               {u"1000000000"_s, u"Один миллиард рублей 00 копеек"_s},
               {u"3000000000"_s, u"Три миллиарда рублей 00 копеек"_s},
               {u"1000000000000"_s, u"Один триллион рублей 00 копеек"_s},
               {u"12000000000000"_s, u"Двенадцать триллионов рублей 00 копеек"_s},
               {u"999999999999999,99"_s,
                u"Девятьсот девяносто девять триллионов девятьсот девяносто девять миллиардов девятьсот "
                u"девяносто девять "
                u"миллионов девятьсот девяносто девять тысяч девятьсот девяносто девять рублей 99 копеек"_s},
           });
}

// A default-constructed object gives the same rouble and kopeck words as setupMainCurrToWord. The
// kopeck noun follows the two digits: 01 and 21 take one form, 02, 04 and 22 another, and 05, 10
// to 14 and 99 the third. A single fraction digit, as in 0,1, reads as 10.
TEST(CurrToWord, KopecksInEveryForm) {
    TNKCurrToWord w;
    checkAll(w, {
                    {u"0,01"_s, u"Ноль рублей 01 копейка"_s},
                    {u"0,02"_s, u"Ноль рублей 02 копейки"_s},
                    {u"0,04"_s, u"Ноль рублей 04 копейки"_s},
                    {u"0,05"_s, u"Ноль рублей 05 копеек"_s},
                    {u"0,1"_s, u"Ноль рублей 10 копеек"_s},
                    {u"0,11"_s, u"Ноль рублей 11 копеек"_s},
                    {u"0,14"_s, u"Ноль рублей 14 копеек"_s},
                    {u"0,21"_s, u"Ноль рублей 21 копейка"_s},
                    {u"0,22"_s, u"Ноль рублей 22 копейки"_s},
                    {u"0,99"_s, u"Ноль рублей 99 копеек"_s},
                });
}

// A minus is written whenever the amount rounded to kopecks is not zero, even with zero roubles.
TEST(CurrToWord, NegativeAmounts) {
    TNKCurrToWord w;
    checkAll(w, {
                    {u"-5,01"_s, u"Минус пять рублей 01 копейка"_s},
                    {u"-1"_s, u"Минус один рубль 00 копеек"_s},
                    {u"-0,02"_s, u"Минус ноль рублей 02 копейки"_s},
                    // An amount that reads as zero carries no minus.
                    {u"-0,001"_s, u"Ноль рублей 00 копеек"_s},
                    {u"-0,005"_s, u"Ноль рублей 00 копеек"_s},
                });
    // Value keeps the exact amount passed in, -0,005, although the text was built from its rounded
    // form.
    EXPECT_EQ(w.Value(), dec(u"-0,005"_s));
}

// Kopecks are rounded before the words are chosen, and a tie goes to the even kopeck: 0,125 gives
// 12, 0,135 gives 14, and 0,1251 lies above the half and gives 13. A carry moves into roubles, so
// 999,9951 becomes 1000,00.
TEST(CurrToWord, KopecksRoundToEvenAndCarryIntoRoubles) {
    TNKCurrToWord w;
    checkAll(w, {
                    {u"0,125"_s, u"Ноль рублей 12 копеек"_s},
                    {u"0,135"_s, u"Ноль рублей 14 копеек"_s},
                    {u"0,1251"_s, u"Ноль рублей 13 копеек"_s},
                    {u"0,994"_s, u"Ноль рублей 99 копеек"_s},
                    {u"0,995"_s, u"Один рубль 00 копеек"_s},
                    {u"-0,995"_s, u"Минус один рубль 00 копеек"_s},
                    {u"1,999"_s, u"Два рубля 00 копеек"_s},
                    {u"999,9951"_s, u"Одна тысяча рублей 00 копеек"_s},
                    {u"999999,999"_s, u"Один миллион рублей 00 копеек"_s},
                });
}

// Each option setter takes effect on the next Text call with no new setValue. setCentsInWords
// spells the kopecks, using feminine forms, instead of two digits.
TEST(CurrToWord, Options) {
    TNKCurrToWord w;
    w.setValue(dec(u"3,02"_s));
    w.setCentsInWords(true);
    EXPECT_EQ(w.Text(), u"Три рубля две копейки"_s);
    checkAll(w, {
                    {u"1,01"_s, u"Один рубль одна копейка"_s},
                    {u"2,11"_s, u"Два рубля одиннадцать копеек"_s},
                    {u"5"_s, u"Пять рублей ноль копеек"_s},
                    {u"0,995"_s, u"Один рубль ноль копеек"_s},
                });

    // With kopecks off the fraction is dropped, not rounded: 21,99 reads as twenty-one roubles,
    // and -0,5 reads as zero with no minus.
    w.setCentsInWords(false);
    w.setUseCents(false);
    checkAll(w, {{u"21,99"_s, u"Двадцать один рубль"_s}, {u"-0,5"_s, u"Ноль рублей"_s}});

    w.setUseCents(true);
    w.setValue(dec(u"1"_s));
    // setUseFinalPoint only appends a point to the same text and can be switched back.
    w.setUseFinalPoint(true);
    EXPECT_EQ(w.Text(), u"Один рубль 00 копеек."_s);
    w.setUseFinalPoint(false);
    EXPECT_EQ(w.Text(), u"Один рубль 00 копеек"_s);
}

// Unit words and their genders are plain settings. Feminine main units give одна and две and
// masculine fractional units give один and два, while for 1001 the thousand stays одна and only
// the last group follows the unit's gender.
TEST(CurrToWord, OtherCurrenciesFollowTheirGender) {
    TNKCurrToWord w;
    w.setCurr1(u"гривна"_s);
    w.setCurr2_4(u"гривны"_s);
    w.setCurr5_20(u"гривен"_s);
    w.setCurrGender(TNKCurrToWord::gFeminine);
    w.setCent1(u"цент"_s);
    w.setCent2_4(u"цента"_s);
    w.setCent5_20(u"центов"_s);
    w.setCentGender(TNKCurrToWord::gMasculine);
    w.setCentsInWords(true);
    checkAll(w, {
                    {u"1,01"_s, u"Одна гривна один цент"_s},
                    {u"2,02"_s, u"Две гривны два цента"_s},
                    {u"1001,21"_s, u"Одна тысяча одна гривна двадцать один цент"_s},
                });
    // A neuter unit gives одно for 1 and два for 2, and the cent words set earlier stay in force.
    w.setCurr1(u"евро"_s);
    w.setCurr2_4(u"евро"_s);
    w.setCurr5_20(u"евро"_s);
    w.setCurrGender(TNKCurrToWord::gNeuter);
    checkAll(w, {{u"1"_s, u"Одно евро ноль центов"_s}, {u"2"_s, u"Два евро ноль центов"_s}});
}

// Amounts whose rounded value reaches 10^15 in either sign are refused with the IntInWords
// message, and Text is empty afterwards. ADD_FAILURE marks a case where setValue did not throw.
TEST(CurrToWord, RefusesAmountsOfAQuadrillionAndMore) {
    TNKCurrToWord w;
    for (const QString& amount : {u"1000000000000000"_s, u"-1000000000000000"_s, u"999999999999999,995"_s}) {
        SCOPED_TRACE(amount.toStdString());
        try {
            w.setValue(dec(amount));
            ADD_FAILURE() << "no error";
        } catch (const CurrToWordError& e) {
            EXPECT_EQ(e.message(), u"IntInWords: значение больше 999 триллионов"_s);
        }
        EXPECT_TRUE(w.Text().isEmpty());
    }
    // 999999999999999,994 rounds down to ,99 kopecks and still reads, while ,995 above rounds half
    // to even up to 10^15 and is refused.
    EXPECT_EQ(mainWords(u"999999999999999,994"_s).left(9), u"Девятьсот"_s);
}

// setValue also takes a QVariant. A null variant reads as zero, an int and a Money are taken at
// their value, and text that is not a number throws.
TEST(CurrToWord, ValuesFromVariants) {
    TNKCurrToWord w;
    w.setValue(QVariant());
    EXPECT_EQ(w.Text(), u"Ноль рублей 00 копеек"_s);
    w.setValue(QVariant(21));
    EXPECT_EQ(w.Text(), u"Двадцать один рубль 00 копеек"_s);
    w.setValue(QVariant::fromValue(core::Money::fromKopecks(-501)));
    EXPECT_EQ(w.Text(), u"Минус пять рублей 01 копейка"_s);
    EXPECT_THROW(w.setValue(QVariant(u"много"_s)), CurrToWordError);
}

// IntInWords spells a whole number in lowercase, with the gender applied to the last group and
// ноль for zero. IntInWords0_999 covers 0 to 999 only, returns an empty string for 0 and throws
// for 1000.
TEST(CurrToWord, IntegerWords) {
    EXPECT_EQ(TNKCurrToWord::IntInWords(0, TNKCurrToWord::gMasculine), u"ноль"_s);
    EXPECT_EQ(TNKCurrToWord::IntInWords(1000000, TNKCurrToWord::gMasculine), u"один миллион"_s);
    EXPECT_EQ(TNKCurrToWord::IntInWords(1002, TNKCurrToWord::gNeuter), u"одна тысяча два"_s);
    EXPECT_EQ(TNKCurrToWord::IntInWords0_999(0, TNKCurrToWord::gFeminine), QString());
    EXPECT_EQ(TNKCurrToWord::IntInWords0_999(512, TNKCurrToWord::gFeminine), u"пятьсот двенадцать"_s);
    EXPECT_EQ(TNKCurrToWord::IntInWords0_999(201, TNKCurrToWord::gNeuter), u"двести одно"_s);
    EXPECT_THROW(TNKCurrToWord::IntInWords0_999(1000, TNKCurrToWord::gMasculine), CurrToWordError);
}
