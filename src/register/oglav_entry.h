#pragma once
#include "core/money.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <array>

// The register of invoices (table OGLAV): the kinds of entries, the register modes and one entry as the
// rules see it, apart from any data set.
namespace oglav {

// The mode a register list is opened in (the OPER_ parameter of OGLAV_SEL).
enum class Mode { None, fr, fp, kr, kp, dr, dp };
// Any other text is no mode.
Mode ModeFromText(QStringView text);
// "fr", "fp" … ; empty for no mode.
QString ModeText(Mode mode);

// The rate columns of one side in the order of their display groups. 0 % and exempt have a value only.
enum Rate { R22, R20, R18, R10, R05, R07, R00, RNE, RateCount };
// "22", "20", "18", "10", "05", "07", "00", "NE": the part of the column names (STO_22_R, NAL_22_R,
// STO_22_G).
QString RateSuffix(Rate rate);
inline bool IsTaxed(Rate rate) {
    return rate < R00;
}

// The amounts an entry contributes to one book: _R the sales book, _P the purchase book.
struct Side {
    std::array<core::Money, RateCount> sto{}; // value without tax
    std::array<core::Money, RateCount> nal{}; // tax; always zero for 0 % and exempt
    core::Money nal_total;                    // NAL_R / NAL_P
    core::Money sum;                          // SUM_R / SUM_P
    bool isZero() const;
    // The totals rule of an ordinary payment: NAL is the tax of every taxed rate (22, 20, 18, 10, 5 and 7 %),
    // SUM the per-rate sums (value and tax of a taxed rate, the value of 0 % and exempt).
    core::Money taxTotal() const;
    core::Money paymentSum() const;
};

// A document's date and number as the register keeps it.
struct Document {
    QDate date;
    QString number;
    bool isPresent() const { return date.isValid() || !number.trimmed().isEmpty(); }
};

// The columns of a register entry that the display rules and the rate rules read.
struct Entry {
    QString oper, skorr;
    QDate datF;
    QString dokF;
    QDate datFI;
    int dokFI = 0;
    QDate datI;
    QString dokI;
    QDate datII;
    int dokII = 0;
    QString lNds, klien, nagen, metka;
    QDate datO, datT, datG, datR;
    std::array<Document, 5> pay; // DOK_P/DAT_P, DOK_P2/DAT_P2 … DOK_P5/DAT_P5
    Document bill;               // DOK_S/DAT_S
    Document waybill;            // DOK_N/DAT_N
    Side r, p;

    bool isAdvance() const { return metka == u"a"; }
    bool isCorrection() const { return oper == u"Rk" || skorr == u"k"; }
};

} // namespace oglav
