/*
 * Goods data module with the rules for showing prices and VAT rates. Two calculated fields give
 * each list row its price with a tax mark and its rate text. Static helpers give the rate choices,
 * the general rate of a day, the tax-included test and the status cycle. GoodsNaming lists the
 * goods that name a unit or a country. Check validates a row against the unit and country lists.
 */
#include "s_tovar_dm.h"

#include "core/decimal.h"
#include "core/nkfuncs.h"

using namespace Qt::Literals::StringLiterals;

TS_TOVAR_dm* S_TOVAR_dm = nullptr;

TS_TOVAR_dm::TS_TOVAR_dm(TNKDm& dm) : TdmBase(dm) {
    setStatements(
        u"select * from S_TOVAR_SEL(:STS_)"_s, u"select * from S_TOVAR_REF(:NMR_)"_s,
        u"insert into S_TOVAR (NMR, TOVAR, EDIZM, CENA, NDS, LAND, STS) "
        u"values (:NMR, :TOVAR, :EDIZM, :CENA, :NDS, :LAND, :STS)"_s,
        u"update S_TOVAR set TOVAR = :TOVAR, EDIZM = :EDIZM, CENA = :CENA, NDS = :NDS, LAND = :LAND, "
        u"STS = :STS where (NMR = :NMR)"_s,
        u"delete from S_TOVAR where (NMR = :NMR)"_s, u"update S_TOVAR set NMR = NMR where (NMR = :NMR)"_s);
    q().setParam(u"STS_"_s, fb::Value());
    q().AddField(u"_data_"_s, 5);
    q().AddField(u"CENA_G"_s, 1, 18);
    q().AddField(u"NDS_G"_s, 1, 7);
    // Both fields come from the row's own NDS and CENA, so changing the rate also changes the mark
    // after the price.
    q().onCalcFields = [](fb::DataSet& d, int row) {
        const QString rate = d.value(row, u"NDS"_s).toString();
        d.setCalc(row, u"CENA_G"_s, PriceText(d.value(row, u"CENA"_s), rate));
        d.setCalc(row, u"NDS_G"_s, core::NdsRateText(rate));
    };
    if (!S_TOVAR_dm)
        S_TOVAR_dm = this;
}

TS_TOVAR_dm::~TS_TOVAR_dm() {
    if (S_TOVAR_dm == this)
        S_TOVAR_dm = nullptr;
}

const QStringList& TS_TOVAR_dm::RateKeys() {
    // The rates in force: 22 % from 2026, 10 %, and 5 % and 7 % of simplified-tax payers. A row keeps an
    // earlier rate (20 %, 18 %) until another is chosen.
    static const QStringList keys = {u"22"_s, u"10"_s, u"5"_s,  u"7"_s, u"22*"_s, u"10*"_s,
                                     u"5*"_s, u"7*"_s,  u"0"_s, u"*"_s};
    return keys;
}

QString TS_TOVAR_dm::GeneralRate(const QDate& day) {
    return day >= QDate(2026, 1, 1) ? u"22"_s : u"20"_s;
}

bool TS_TOVAR_dm::PriceIncludesTax(const QString& rate) {
    // A trailing "*" on a real rate marks a price that includes the tax: "22*" is true, "22" is
    // false, and "*" alone is false because it is one character.
    return rate.size() > 1 && rate.endsWith(u'*');
}

QString TS_TOVAR_dm::PriceText(const fb::Value& price, const QString& rate) {
    // The price is taken at two decimals and then formatted. Rate "10*" adds "*", and rate "0"
    // adds two blanks.
    const fb::Scaled s = price.toScaled(2);
    return core::MoneyText(core::Decimal::fromScaled(s.value, s.scale), 2, u"") +
           (PriceIncludesTax(rate) ? u"*"_s : u"  "_s);
}

QString TS_TOVAR_dm::NextStatus(const QString& sts) {
    // "#" turns back to empty, and every other status, empty included, becomes "#".
    return sts == u"#"_s ? QString(u""_s) : u"#"_s;
}

QString TS_TOVAR_dm::GoodsNaming(TNKDm& nk, const QString& column, const fb::Value& value) {
    using refbooks::Lookup;
    // The column name is put into the statement text and only the value is bound, so column must
    // be a column of S_TOVAR.
    const QString where = u" from S_TOVAR where "_s + column + u" = :V"_s;
    const QStringList names =
        Lookup(nk, u"select TOVAR"_s + where + u" order by TOVAR"_s, {{u"V"_s, value}}, 3);
    // When no goods name the value, the empty text lets the caller fall back to its own reason.
    if (names.isEmpty())
        return QString();
    // The count is read apart from the names, which are limited to three. With five goods, the
    // message shows three names and how many more of the five there are.
    const int total = Lookup(nk, u"select count(*)"_s + where, {{u"V"_s, value}}).value(0).toInt();
    return (total == 1 ? u"её называет товар "_s : u"её называют товары "_s) +
           refbooks::NameList(names, total);
}

refbooks::Check TS_TOVAR_dm::Check() const {
    using namespace refbooks;
    if (refbooks::Check c = First(
            {Required(q(), u"TOVAR"_s, u"Товар, услуга"_s), FitsColumn(q(), u"TOVAR"_s, u"Товар, услуга"_s),
             FitsColumn(q(), u"EDIZM"_s, u"Ед.изм"_s), FitsColumn(q(), u"LAND"_s, u"Страна"_s)}))
        return c;
    // A unit or a country the lists do not have would leave the invoice line without its code.
    if (refbooks::Check c =
            InList(nk(), q(), u"EDIZM"_s, u"S_EDIZM"_s,
                   u"Единицы \"%1\" нет в списке единиц измерения: выберите её из списка (Ins)"_s))
        return c;
    return InList(nk(), q(), u"LAND"_s, u"S_LAND"_s,
                  u"Страны \"%1\" нет в списке стран: выберите её из списка (Ins)"_s);
}

TS_TOVAR::TS_TOVAR(const fb::DataSet& ds)
    : TqBase(ds, {u"NMR"_s, u"TOVAR"_s, u"EDIZM"_s, u"CENA"_s, u"NDS"_s, u"LAND"_s}) {}
