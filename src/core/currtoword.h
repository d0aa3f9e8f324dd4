#pragma once

#include "core/decimal.h"
#include "core/money.h"

#include <QString>
#include <QVariant>

#include <stdexcept>

namespace core {

// Raised for an amount that cannot be written in words (10^15 roubles or more, or not a number).
class CurrToWordError : public std::runtime_error {
public:
    explicit CurrToWordError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

// An amount of money in Russian words with the currency and cent words in their grammatical forms:
// "Одна тысяча двести тридцать четыре рубля 56 копеек". Every setter recomputes the text at once.
class TNKCurrToWord {
public:
    enum Gender { gMasculine, gFeminine, gNeuter };

    TNKCurrToWord();
    virtual ~TNKCurrToWord() = default;

    const QString& Curr1() const { return m_curr1; }
    const QString& Curr2_4() const { return m_curr2_4; }
    const QString& Curr5_20() const { return m_curr5_20; }
    Gender CurrGender() const { return m_currGender; }
    const QString& Cent1() const { return m_cent1; }
    const QString& Cent2_4() const { return m_cent2_4; }
    const QString& Cent5_20() const { return m_cent5_20; }
    Gender CentGender() const { return m_centGender; }
    bool UseCents() const { return m_useCents; }
    bool CentsInWords() const { return m_centsInWords; }
    bool UseFinalPoint() const { return m_useFinalPoint; }
    // The amount as set (with its sign).
    Decimal Value() const { return m_minus ? -m_value : m_value; }
    const QString& Text() const { return m_text; }

    void setCurr1(const QString& v);
    void setCurr2_4(const QString& v);
    void setCurr5_20(const QString& v);
    void setCurrGender(Gender v);
    void setCent1(const QString& v);
    void setCent2_4(const QString& v);
    void setCent5_20(const QString& v);
    void setCentGender(Gender v);
    void setUseCents(bool v);
    void setCentsInWords(bool v);
    void setUseFinalPoint(bool v);
    // Setting the value raises CurrToWordError when the amount cannot be written; Text is then empty.
    void setValue(const Decimal& v);
    void setValue(Money v) { setValue(v.toDecimal()); }
    // Null counts as 0; a value that is not a number raises CurrToWordError.
    void setValue(const QVariant& v);

    // A whole number in words, "ноль" for 0; 10^15 or more raises CurrToWordError.
    static QString IntInWords(qint64 n, Gender gender);
    // Words for 0–999 (empty for 0); 1000 or more raises CurrToWordError.
    static QString IntInWords0_999(int n, Gender gender);

protected:
    // Recomputes Text from the properties; every setter calls it.
    virtual void update();

private:
    QString m_curr1, m_curr2_4, m_curr5_20;
    QString m_cent1, m_cent2_4, m_cent5_20;
    Gender m_currGender = gMasculine;
    Gender m_centGender = gFeminine;
    bool m_useCents = true;
    bool m_centsInWords = false;
    bool m_useFinalPoint = false;
    bool m_minus = false;
    Decimal m_value; // absolute amount
    QString m_text;
};

// Gives a component the settings the main data module uses: roubles, kopecks, cents as two digits.
void setupMainCurrToWord(TNKCurrToWord& words);

} // namespace core
