/*
 * Provides the fixed table of the sixteen declaration periods and the texts that show a period
 * with its year. Table builds the list once from a static array on first call, and Find looks a
 * period up by its code, returning a copy the caller owns.
 */
#include "ands_per.h"

using namespace Qt::Literals::StringLiterals;

const QList<TANDS_V_PER>& TANDS_V_PER::Table() {
    // The table is built on the first call only; the function-local static makes later calls
    // return the same list.
    static const QList<TANDS_V_PER> table = [] {
        struct Row {
            int ms1, ms2;
            const char16_t *per, *likv, *nams, *nam;
        };
        static const Row rows[] = {
            {1, 3, u"21", u"51", u"1кв", u"1 квартал"}, {4, 6, u"22", u"54", u"2кв", u"2 квартал"},
            {7, 9, u"23", u"55", u"3кв", u"3 квартал"}, {10, 12, u"24", u"56", u"4кв", u"4 квартал"},
            {1, 1, u"01", u"71", u"янв", u"январь"},    {2, 2, u"02", u"72", u"фев", u"февраль"},
            {3, 3, u"03", u"73", u"мар", u"март"},      {4, 4, u"04", u"74", u"апр", u"апрель"},
            {5, 5, u"05", u"75", u"май", u"май"},       {6, 6, u"06", u"76", u"июн", u"июнь"},
            {7, 7, u"07", u"77", u"июл", u"июль"},      {8, 8, u"08", u"78", u"авг", u"август"},
            {9, 9, u"09", u"79", u"сен", u"сентябрь"},  {10, 10, u"10", u"80", u"окт", u"октябрь"},
            {11, 11, u"11", u"81", u"ноя", u"ноябрь"},  {12, 12, u"12", u"82", u"дек", u"декабрь"},
        };
        QList<TANDS_V_PER> out;
        for (const Row& r : rows) {
            TANDS_V_PER p;
            p.MS1 = r.ms1;
            p.MS2 = r.ms2;
            p.PER = QString::fromUtf16(r.per);
            p.LIKV = QString::fromUtf16(r.likv);
            p.NAMS = QString::fromUtf16(r.nams);
            p.NAM = QString::fromUtf16(r.nam);
            out.append(p);
        }
        return out;
    }();
    return table;
}

// A null value or a code absent from the table gives nullptr. The match is exact, so a code with
// stray spaces is not found.
std::unique_ptr<TANDS_V_PER> TANDS_V_PER::Find(const fb::Value& code) {
    if (code.isNull())
        return nullptr;
    const QString c = code.toString();
    for (const TANDS_V_PER& p : Table())
        if (p.PER == c)
            return std::make_unique<TANDS_V_PER>(p);
    return nullptr;
}

namespace decl {

QString PeriodText(const QString& per, const QString& god) {
    const auto p = TANDS_V_PER::Find(per);
    return p ? p->NAMS + u" : "_s + god : god;
}

// The correction number is zero-padded to three digits: kor 1 gives " 1кв : 2019 . 001", and kor
// 12 gives " . 012". Kor 0 appends nothing.
QString PeriodListText(const QString& per, const QString& god, int kor) {
    const auto p = TANDS_V_PER::Find(per);
    if (!p)
        return god;
    QString s = u" "_s + p->NAMS + u" : "_s + god;
    if (kor != 0)
        s += u" . "_s + QString::number(kor).rightJustified(3, u'0');
    return s;
}

} // namespace decl
