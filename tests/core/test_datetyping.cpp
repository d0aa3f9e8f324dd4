// A date typed key by key into a date field: the sections fill in turn with or without the points, a year of
// two digits is 20xx, a key that can only give a date that does not exist is refused where it is typed.
#include "core/datetyping.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using core::DateTyping;

namespace {

struct Case {
    const char* name;
    QString keys;
    QString shown;     // what the field shows after the keys
    QDate date;        // the date taken when the field is left (null: none)
    QString refusedAt; // the keys up to and including the first one refused (empty: none refused)
};

class DateTypingTest : public ::testing::TestWithParam<Case> {};

TEST_P(DateTypingTest, FillsDayMonthAndYearInTurn) {
    const Case& c = GetParam();
    DateTyping t;
    t.start();
    QString typed, refusedAt;
    for (QChar k : c.keys) {
        typed += k;
        if (!t.type(k).isEmpty() && refusedAt.isEmpty())
            refusedAt = typed;
    }
    EXPECT_EQ(t.text(), c.shown) << c.name;
    EXPECT_EQ(refusedAt, c.refusedAt) << c.name;
    EXPECT_EQ(t.date().value_or(QDate()), c.date) << c.name;
    EXPECT_EQ(t.problem().isEmpty(), c.date.isValid()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DateTypingTest,
    ::testing::Values(
        Case{"eight digits", u"20112026"_s, u"20.11.2026"_s, QDate(2026, 11, 20), {}},
        Case{"with the points", u"20.11.2026"_s, u"20.11.2026"_s, QDate(2026, 11, 20), {}},
        Case{"first of January", u"01012026"_s, u"01.01.2026"_s, QDate(2026, 1, 1), {}},
        Case{"two-digit year is 20xx", u"201126"_s, u"20.11.26  "_s, QDate(2026, 11, 20), {}},
        Case{"one-digit day and month closed by points", u"1.2.26"_s, u"01.02.26  "_s, QDate(2026, 2, 1), {}},
        Case{"a day from 4 up is whole", u"5326"_s, u"05.03.26  "_s, QDate(2026, 3, 5), {}},
        Case{"a point after a whole section is the one shown",
             u"05.03.2026"_s,
             u"05.03.2026"_s,
             QDate(2026, 3, 5),
             {}},
        Case{"other separators", u"5/3-2026"_s, u"05.03.2026"_s, QDate(2026, 3, 5), {}},
        Case{"leap day", u"29022028"_s, u"29.02.2028"_s, QDate(2028, 2, 29), {}},
        Case{"day 32 refused", u"32"_s, u"3 .  .    "_s, QDate(), u"32"_s},
        Case{"day 00 refused", u"00"_s, u"0 .  .    "_s, QDate(), u"00"_s},
        Case{"month 13 refused", u"0113"_s, u"01.1 .    "_s, QDate(), u"0113"_s},
        Case{"31 April refused", u"3104"_s, u"31.0 .    "_s, QDate(), u"3104"_s},
        Case{"30 February refused", u"302"_s, u"30.  .    "_s, QDate(), u"302"_s},
        Case{"29 February of a common year refused at the year's last digit", u"29022027"_s, u"29.02.202 "_s,
             QDate(), u"29022027"_s},
        Case{
            "29 February with a two-digit common year is no date", u"290227"_s, u"29.02.27  "_s, QDate(), {}},
        Case{"letters refused", u"1a"_s, u"1 .  .    "_s, QDate(), u"1a"_s},
        Case{"no fifth digit of the year", u"010120261"_s, u"01.01.2026"_s, QDate(2026, 1, 1),
             u"010120261"_s},
        Case{"half typed is no date", u"2011"_s, u"20.11.    "_s, QDate(), {}},
        Case{"three-digit year is no date", u"20.11.202"_s, u"20.11.202 "_s, QDate(), {}}));

TEST(DateTyping, BackspaceTakesBackTheLastDigitAcrossTheSections) {
    DateTyping t;
    t.start();
    for (QChar k : u"201126"_s)
        t.type(k);
    t.backspace();
    t.backspace();
    EXPECT_EQ(t.text(), u"20.11.    "_s);
    EXPECT_EQ(t.cursor(), 6);
    t.backspace();
    EXPECT_EQ(t.text(), u"20.1 .    "_s);
    t.type(u'2');
    t.type(u'2');
    t.type(u'7');
    EXPECT_EQ(t.date(), QDate(2027, 12, 20));
    t.start();
    EXPECT_TRUE(t.empty());
    EXPECT_EQ(t.text(), u"  .  .    "_s);
}

} // namespace
