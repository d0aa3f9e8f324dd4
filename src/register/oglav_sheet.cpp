/*
 * Carries out the additional-sheet rules for dr and dp headers. It decides which header side a
 * sheet starts from and which it ends on, and maps the period list to first days. SheetResult runs
 * the rows from the starting totals to the result, and CheckSheetHeader validates a header before
 * it is stored.
 */
#include "oglav_sheet.h"

#include "oglav_card.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;
using core::Money;

namespace oglav {

QChar SheetStartSide(const QString& oper) {
    return oper == u"dp"_s ? u'R' : u'P';
}

QChar SheetResultSide(const QString& oper) {
    return oper == u"dp"_s ? u'P' : u'R';
}

QStringList SheetRowCodes(const QString& oper) {
    return oper == u"dp"_s ? QStringList{u"pa"_s} : QStringList{u"ra"_s, u"rb"_s};
}

const QStringList& SheetPeriods() {
    static const QStringList p = {u"1 квартал"_s, u"2 квартал"_s, u"3 квартал"_s, u"4 квартал"_s,
                                  u"январь"_s,    u"февраль"_s,   u"март"_s,      u"апрель"_s,
                                  u"май"_s,       u"июнь"_s,      u"июль"_s,      u"август"_s,
                                  u"сентябрь"_s,  u"октябрь"_s,   u"ноябрь"_s,    u"декабрь"_s};
    return p;
}

QDate PeriodStart(const QString& period, const QString& year) {
    bool ok = false;
    const int y = year.trimmed().toInt(&ok);
    const qsizetype i = SheetPeriods().indexOf(period.trimmed());
    // The year is checked on its trimmed length, so a parsable year such as "26" still gives an
    // invalid date.
    if (!ok || year.trimmed().size() != 4 || i < 0)
        return {};
    // Quarters come first: indexes 0 to 3 give months 1, 4, 7 and 10 by i*3+1. Months follow:
    // index 4, январь, gives month 1 by i-3, and index 15, декабрь, gives 12.
    const int month = i < 4 ? int(i) * 3 + 1 : int(i) - 3;
    return QDate(y, month, 1);
}

Side SheetResult(const Side& start, const QList<SheetRow>& rows) {
    Side r = start;
    for (const SheetRow& row : rows) {
        // A one-letter code has no second letter and is skipped like any unknown kind.
        const QChar kind = row.oper.size() > 1 ? row.oper.at(1) : QChar();
        if (kind != u'a' && kind != u'b')
            continue;
        const bool add = kind == u'b';
        for (int i = 0; i < RateCount; ++i) {
            const auto k = size_t(i);
            r.sto[k] += add ? row.side.sto[k] : -row.side.sto[k];
            r.nal[k] += add ? row.side.nal[k] : -row.side.nal[k];
        }
        r.sum += add ? row.side.sum : -row.side.sum;
    }
    // The total tax is recomputed from the per-rate taxes, so start.nal_total is never read here.
    r.nal_total = StartTax(r);
    return r;
}

Money StartTax(const Side& start) {
    Money t;
    for (int i = 0; i < RateCount; ++i)
        if (IsTaxed(Rate(i)))
            t += start.nal[size_t(i)];
    return t;
}

QString CheckSheetHeader(const QString& period, const QString& year) {
    // Static, so the pattern is compiled once. Both checks trim, so surrounding spaces pass.
    static const QRegularExpression fourDigits(u"^[0-9]{4}$"_s);
    if (!SheetPeriods().contains(period.trimmed()))
        return u"Выберите налоговый период из списка (Ins)"_s;
    if (!fourDigits.match(year.trimmed()).hasMatch())
        return u"Год налогового периода: ровно четыре цифры"_s;
    return {};
}

QList<Rate> SheetRates(const QString& period, const QString& year, const Side& start, const Side& result) {
    return ShownRates(PeriodStart(period, year), start, result);
}

} // namespace oglav
