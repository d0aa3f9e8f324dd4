// The checks of taxpayer codes and of what an edit mask lets in, as tables of cases.
#include "core/maskinput.h"
#include "core/taxcodes.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace core;

namespace {

// One row of a code table: the code as UTF-16 text and whether the check must accept it.
struct CodeCase {
    const char16_t* code;
    bool valid;
};

class InnCase : public ::testing::TestWithParam<CodeCase> {};

// By the table, codes of 10 and of 12 digits pass when their check digits hold. A changed or
// swapped digit, the lengths 9 and 11, the empty code, a letter and full-width digits all fail.
TEST_P(InnCase, CheckDigitsOfBothLengths) {
    EXPECT_EQ(InnCheckDigitsValid(QString::fromUtf16(GetParam().code)), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(Table, InnCase,
                         ::testing::Values(CodeCase{u"7707083893", true},    // an organization
                                           CodeCase{u"7736050003", true},    //
                                           CodeCase{u"7707083894", false},   // its check digit changed
                                           CodeCase{u"7707038893", false},   // two digits swapped
                                           CodeCase{u"500100732259", true},  // a person
                                           CodeCase{u"500100732258", false}, // the last check digit wrong
                                           CodeCase{u"500100732269", false}, // the first check digit wrong
                                           CodeCase{u"123456789012", false}, //
                                           CodeCase{u"770708389", false},    // nine digits
                                           CodeCase{u"77070838931", false},  // eleven
                                           CodeCase{u"", false},             //
                                           CodeCase{u"77O7083893", false},   // a letter O for a zero
                                           CodeCase{u"７７０７０８３８９３", false})); // full-width digits

class KppCase : public ::testing::TestWithParam<CodeCase> {};

// By the rows below, KppValid wants nine characters: four digits, two digits or Latin capitals,
// then three digits. Lowercase and Cyrillic letters, letters elsewhere, and eight or ten
// characters are refused.
TEST_P(KppCase, FourDigitsTwoDigitsOrCapitalsThreeDigits) {
    EXPECT_EQ(KppValid(QString::fromUtf16(GetParam().code)), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(Table, KppCase,
                         ::testing::Values(CodeCase{u"773601001", true}, CodeCase{u"7701AB001", true},
                                           CodeCase{u"77010Z001", true}, CodeCase{u"7701ab001", false},
                                           CodeCase{u"7701АБ001", false}, // Cyrillic letters
                                           CodeCase{u"77AB01001", false}, CodeCase{u"770101AB1", false},
                                           CodeCase{u"77360100", false}, CodeCase{u"7736010011", false},
                                           CodeCase{u"", false}));

// One mask test row. kept is compared only for accepted text and reason only for refused text, so
// the unused one stays empty.
struct MaskCase {
    const char16_t* mask;
    const char16_t* text;
    bool accepted;
    const char16_t* kept;   // the text as the editor keeps it
    const char16_t* reason; // why it is refused
};

class MaskInput : public ::testing::TestWithParam<MaskCase> {};

// checkMaskInput takes the text first and the mask second. It accepts or refuses the whole text at
// once, returning the kept text or the reason.
TEST_P(MaskInput, RefusedAsAWholeWithTheReason) {
    const MaskInputCheck c =
        checkMaskInput(QString::fromUtf16(GetParam().text), QString::fromUtf16(GetParam().mask));
    EXPECT_EQ(c.accepted, GetParam().accepted);
    if (c.accepted)
        EXPECT_EQ(c.text, QString::fromUtf16(GetParam().kept));
    else
        EXPECT_EQ(c.reason, QString::fromUtf16(GetParam().reason));
}

// In these masks 9 takes a digit, and A takes a digit or a Latin letter, kept as a capital. Text
// shorter than the mask is accepted while typed, and longer text is refused with the limit in the
// reason. The empty text passes.
INSTANTIATE_TEST_SUITE_P(
    Table, MaskInput,
    ::testing::Values(MaskCase{u"999999999999", u"7712345", true, u"7712345", u""}, // shorter while typed
                      MaskCase{u"999999999999", u"77AB12345X", false, u"", u"Здесь только цифры"},
                      MaskCase{u"999999999999", u"1234567890123", false, u"", u"Не более 12 знаков"},
                      MaskCase{u"9999AA999", u"7701ab001", true, u"7701AB001", u""},
                      MaskCase{u"9999AA999", u"770101001", true, u"770101001", u""},
                      MaskCase{u"9999AA999", u"77A", false, u"", u"Здесь только цифры"},
                      MaskCase{u"9999AA999", u"7701А", false, u"",
                               u"Здесь только цифры и латинские буквы A–Z"}, // a Cyrillic А
                      MaskCase{u"9999AA999", u"7701AB00C", false, u"", u"Здесь только цифры"},
                      MaskCase{u"999", u"6a4", false, u"", u"Здесь только цифры"},
                      MaskCase{u"999", u"", true, u"", u""}));

} // namespace
