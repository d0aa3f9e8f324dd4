/*
 * Writes an amount of money in Russian words. The class keeps the sign in m_minus and the absolute
 * amount in m_value, and each setter stores its property and then calls update(). update() splits
 * the amount into whole units and kopecks, rounds the kopecks and rebuilds the cached Text. A
 * whole number is spelled group by group of three digits: each group gets words of the needed
 * gender and a scale word in the form pluralForm picks. An amount of 10^15 or more goes through
 * tooLarge to a CurrToWordError, and Text is empty afterwards.
 */
#include "core/currtoword.h"

#include "core/russianwords.h"

using namespace Qt::Literals::StringLiterals;

namespace core {

namespace {

// Indexed by the Gender value (masculine, feminine, neuter); among the units only 1 and 2 change
// with gender, so only they have tables here.
constexpr QStringView kOne[3] = {u"один", u"одна", u"одно"};
constexpr QStringView kTwo[3] = {u"два", u"две", u"два"};
// Row k−1 serves the thousand group k, and the columns follow pluralForm's three forms; thousands
// are feminine, which is why appendIntInWords passes a different gender for them.
constexpr QStringView kScaleWords[4][3] = {{u"тысяча", u"тысячи", u"тысяч"},
                                           {u"миллион", u"миллиона", u"миллионов"},
                                           {u"миллиард", u"миллиарда", u"миллиардов"},
                                           {u"триллион", u"триллиона", u"триллионов"}};
// Five groups of three digits fit below this limit, which is the size of the groups array in
// appendIntInWords.
constexpr qint64 kLimit = 1000000000000000LL; // 10^15

// 0: the form after 1, 21…; 1: after 2–4, 22–24…; 2: after 0, 5–20, 25–30…
int pluralForm(qint64 n) {
    // Numbers ending in 10–19 always take the third form, whatever their last digit: 12 gives 2,
    // 21 gives 0, 1000 gives 2.
    if (n / 10 % 10 == 1)
        return 2;
    switch (n % 10) {
    case 1:
        return 0;
    case 2:
    case 3:
    case 4:
        return 1;
    default:
        return 2;
    }
}

// Appends a blank (unless at the start) and the word.
void addWord(QString& out, QStringView word) {
    // An empty word adds neither a word nor a blank.
    if (word.isEmpty())
        return;
    if (!out.isEmpty())
        out += u' ';
    out += word;
}

// Spells one group of 0–999 into out, with the unit word in the given gender. Example: 212 adds
// kHundreds[2], then kTeens[2], and stops; 42 adds kTens[4] and then kTwo[gender].
void appendWords0_999(QString& out, int n, int gender) {
    const int h = n / 100;
    const int tu = n % 100;
    const int u = n % 10;
    addWord(out, words::kHundreds[h]);
    // A teen word stands for both the tens and the unit digit, hence the early return.
    if (tu >= 10 && tu <= 19) {
        addWord(out, words::kTeens[tu - 10]);
        return;
    }
    if (tu >= 20)
        addWord(out, words::kTens[tu / 10]);
    // Units 1 and 2 agree with the noun in gender, 3–9 do not, and 0 adds nothing.
    if (u == 1)
        addWord(out, kOne[gender]);
    else if (u == 2)
        addWord(out, kTwo[gender]);
    else if (u >= 3)
        addWord(out, words::kUnits[u]);
}

// Every path that finds the amount too large reports through here, so all of them give one
// message.
[[noreturn]] void tooLarge() {
    throw CurrToWordError(u"IntInWords: значение больше 999 триллионов"_s);
}

// Appends n in words; 0 becomes the single word for zero rather than nothing.
void appendIntInWords(QString& out, qint64 n, int gender) {
    if (n == 0) {
        addWord(out, u"ноль");
        return;
    }
    // Negative numbers are refused as well, because callers pass the absolute amount and write the
    // minus themselves.
    if (n < 0 || n >= kLimit)
        tooLarge();
    // Groups are stored lowest first: 1234567 gives 567, 234, 1 and count 3.
    int groups[5];
    int count = 0;
    for (qint64 rest = n; rest > 0; rest /= 1000)
        groups[count++] = static_cast<int>(rest % 1000);
    // Groups are spoken from the highest down, and a zero group is skipped together with its scale
    // word. So 1000005 gives groups 5, 0, 1 and reads as one million followed by five.
    for (int k = count - 1; k >= 0; --k) {
        const int g = groups[k];
        if (g == 0)
            continue;
        if (k == 0) {
            appendWords0_999(out, g, gender);
        } else {
            // Thousands (k == 1) are feminine and higher scales masculine; only the lowest group
            // takes the caller's gender. Example: for 2001 the group 2 is spelled feminine, then
            // pluralForm(2) = 1 picks the second form of thousand.
            appendWords0_999(out, g, k == 1 ? TNKCurrToWord::gFeminine : TNKCurrToWord::gMasculine);
            addWord(out, kScaleWords[k - 1][pluralForm(g)]);
        }
    }
}

} // namespace

// The currency words start as the rouble and kopeck forms, and genders and flags come from the
// member initialisers, so update() already builds a text for the default Decimal.
TNKCurrToWord::TNKCurrToWord()
    : m_curr1(u"рубль"_s), m_curr2_4(u"рубля"_s), m_curr5_20(u"рублей"_s), m_cent1(u"копейка"_s),
      m_cent2_4(u"копейки"_s), m_cent5_20(u"копеек"_s) {
    update();
}

QString TNKCurrToWord::IntInWords0_999(int n, Gender gender) {
    // Checked here because appendWords0_999 indexes its tables by n / 100 without a range check.
    if (n < 0 || n >= 1000)
        throw CurrToWordError(u"IntInWords0_999: значение вне допустимых границ"_s);
    QString out;
    appendWords0_999(out, n, gender);
    return out;
}

QString TNKCurrToWord::IntInWords(qint64 n, Gender gender) {
    QString out;
    appendIntInWords(out, n, gender);
    return out;
}

// Splits the absolute amount by the Decimal's scale. Example: scaled value 123456 at scale 3 gives
// unit 1000, whole 123 and fraction 456.
void TNKCurrToWord::update() {
    m_text.clear();
    const qint64 unit = decimal_detail::pow10(m_value.scale());
    qint64 whole = m_value.scaledValue() / unit;
    const qint64 fraction = m_value.scaledValue() % unit;

    qint64 cents = 0;
    if (m_useCents) {
        // Kopecks are rounded to the even neighbour at an exact half; 100 kopecks make one more rouble.
        const int scale = m_value.scale();
        // At scale 2 or less the fraction is widened to kopecks: fraction 5 at scale 1 becomes 50.
        // A longer fraction is cut down to kopecks, and the dropped rest decides the rounding. At
        // scale 3, fraction 125 gives step 10, cents 12 and rest 5; that is a tie with an even 12,
        // so it stays 12. Fraction 135 rounds to 14.
        if (scale <= 2) {
            cents = fraction * decimal_detail::pow10(2 - scale);
        } else {
            const qint64 step = decimal_detail::pow10(scale - 2);
            cents = fraction / step;
            const qint64 rest = fraction % step;
            if (rest > step - rest || (rest == step - rest && cents % 2 == 1))
                ++cents;
        }
        // Rounding up can reach 100 kopecks, which carries into the whole part: 1.995 becomes 2
        // roubles 00 kopecks.
        if (cents == 100) {
            ++whole;
            cents = 0;
        }
    }
    // Checked after the carry, because the carry can push 10^15 − 1 over the limit; m_text was
    // already cleared at the top.
    if (whole >= kLimit)
        tooLarge();

    QString text;
    text.reserve(160);
    // An amount that reads as zero is written without a minus.
    if (m_minus && (whole != 0 || cents != 0))
        text += u"минус";
    // pluralForm of the whole part picks the currency word: 21 takes Curr1, 22 takes Curr2_4, and
    // 11 and 25 take Curr5_20.
    appendIntInWords(text, whole, m_currGender);
    const int wholeForm = pluralForm(whole);
    addWord(text, wholeForm == 0 ? m_curr1 : (wholeForm == 1 ? m_curr2_4 : m_curr5_20));
    if (m_useCents) {
        if (m_centsInWords) {
            appendIntInWords(text, cents, m_centGender);
        } else {
            // In digits mode there are always two digits, so 5 kopecks are written 05.
            text += u' ';
            text += QChar(u'0' + static_cast<char16_t>(cents / 10));
            text += QChar(u'0' + static_cast<char16_t>(cents % 10));
        }
        const int centForm = pluralForm(cents);
        addWord(text, centForm == 0 ? m_cent1 : (centForm == 1 ? m_cent2_4 : m_cent5_20));
    }
    if (m_useFinalPoint)
        text += u'.';
    // The first letter becomes a capital, whether it begins the minus word or the number.
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    m_text = std::move(text);
}

// Each setter recomputes the text at once, so any of them can throw when the new settings make the
// amount too large, for example through the kopeck carry after setUseCents.
void TNKCurrToWord::setCurr1(const QString& v) {
    m_curr1 = v;
    update();
}

void TNKCurrToWord::setCurr2_4(const QString& v) {
    m_curr2_4 = v;
    update();
}

void TNKCurrToWord::setCurr5_20(const QString& v) {
    m_curr5_20 = v;
    update();
}

void TNKCurrToWord::setCurrGender(Gender v) {
    m_currGender = v;
    update();
}

void TNKCurrToWord::setCent1(const QString& v) {
    m_cent1 = v;
    update();
}

void TNKCurrToWord::setCent2_4(const QString& v) {
    m_cent2_4 = v;
    update();
}

void TNKCurrToWord::setCent5_20(const QString& v) {
    m_cent5_20 = v;
    update();
}

void TNKCurrToWord::setCentGender(Gender v) {
    m_centGender = v;
    update();
}

void TNKCurrToWord::setUseCents(bool v) {
    m_useCents = v;
    update();
}

void TNKCurrToWord::setCentsInWords(bool v) {
    m_centsInWords = v;
    update();
}

void TNKCurrToWord::setUseFinalPoint(bool v) {
    m_useFinalPoint = v;
    update();
}

// The sign goes into m_minus before the absolute value is taken; an overflow in abs() is reported
// as too large, with Text emptied.
void TNKCurrToWord::setValue(const Decimal& v) {
    m_minus = v.isNegative();
    try {
        m_value = v.abs();
    } catch (const DecimalOverflow&) {
        m_text.clear();
        tooLarge();
    }
    update();
}

void TNKCurrToWord::setValue(const QVariant& v) {
    // A null or invalid variant goes through the Decimal overload as a default Decimal, which the
    // header treats as 0.
    if (v.isNull() || !v.isValid()) {
        setValue(Decimal());
        return;
    }
    std::optional<Decimal> d;
    try {
        d = Decimal::fromVariant(v);
    } catch (const DecimalOverflow&) {
        m_text.clear();
        tooLarge();
    }
    // An empty result means the variant held no number; Text is emptied, and the variant's text
    // goes into the message.
    if (!d) {
        m_text.clear();
        throw CurrToWordError(u"Сумма прописью: значение «%1» не является числом"_s.arg(v.toString()));
    }
    setValue(*d);
}

// Sets all eleven properties through their setters, so the text is recomputed each time; the
// values equal the constructor's defaults and undo any earlier changes.
void setupMainCurrToWord(TNKCurrToWord& words) {
    words.setCurr1(u"рубль"_s);
    words.setCurr2_4(u"рубля"_s);
    words.setCurr5_20(u"рублей"_s);
    words.setCurrGender(TNKCurrToWord::gMasculine);
    words.setCent1(u"копейка"_s);
    words.setCent2_4(u"копейки"_s);
    words.setCent5_20(u"копеек"_s);
    words.setCentGender(TNKCurrToWord::gFeminine);
    words.setUseCents(true);
    words.setCentsInWords(false);
    words.setUseFinalPoint(false);
}

} // namespace core
