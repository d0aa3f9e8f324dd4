/*
 * Counterparty data module. One column list drives both the insert and the update statement, so a
 * column added to columns() is written by both. A calculated NAGEN_G marks tax agents in the list.
 * Check runs format checks, then the length of every written column, then the default operation
 * codes, and stops at the first problem. NextStatus and StatusText cycle through the status
 * characters and name them.
 */
#include "s_klien_dm.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

TS_KLIEN_dm* S_KLIEN_dm = nullptr;

const QStringList& TS_KLIEN_dm::columns() {
    static const QStringList c = {u"KLIEN"_s, u"NAGEN"_s, u"L_NDS"_s, u"LIC"_s,   u"NAMEP"_s, u"FML"_s,
                                  u"IML"_s,   u"OTL"_s,   u"ADRES"_s, u"INN"_s,   u"KPP"_s,   u"OKPO"_s,
                                  u"R_SCH"_s, u"BANKS"_s, u"BIK"_s,   u"K_SCH"_s, u"SOTPR"_s, u"GPOLU"_s,
                                  u"GOKPO"_s, u"GRSCH"_s, u"GBANK"_s, u"GBIK"_s,  u"GKSCH"_s, u"VIDAN"_s,
                                  u"OPERA"_s, u"STS"_s};
    return c;
}

static QString insertStatement() {
    const QStringList& c = TS_KLIEN_dm::columns();
    // Parameter names equal column names, with NMR put in front: "insert into S_KLIEN (NMR, KLIEN,
    // NAGEN, …) values (:NMR, :KLIEN, :NAGEN, …)".
    return u"insert into S_KLIEN (NMR, "_s + c.join(u", "_s) + u") values (:NMR, :"_s + c.join(u", :"_s) +
           u')';
}

static QString updateStatement() {
    QStringList sets;
    // NMR is not in the set list and appears only in the where clause, so an update never changes
    // the key.
    for (const QString& c : TS_KLIEN_dm::columns())
        sets.append(c + u" = :"_s + c);
    return u"update S_KLIEN set "_s + sets.join(u", "_s) + u" where (NMR = :NMR)"_s;
}

TS_KLIEN_dm::TS_KLIEN_dm(TNKDm& dm) : TdmBase(dm) {
    // The row is re-read by its short name: the name is what every other window knows it by.
    setStatements(u"select * from S_KLIEN_SEL(:STS_)"_s, u"select * from S_KLIEN_REF(:KLIEN_)"_s,
                  insertStatement(), updateStatement(), u"delete from S_KLIEN where (NMR = :NMR)"_s,
                  u"update S_KLIEN set NMR = NMR where (NMR = :NMR)"_s);
    q().setParam(u"STS_"_s, fb::Value());
    q().AddField(u"_data_"_s, 5);
    q().AddField(u"NAGEN_G"_s, 1, 2);
    // NAGEN_G shows "[]" for a tax agent (NAGEN "n") and stays null for every other row.
    q().onCalcFields = [](fb::DataSet& d, int row) {
        d.setCalc(row, u"NAGEN_G"_s,
                  d.value(row, u"NAGEN"_s).toString() == u"n"_s ? fb::Value(u"[]"_s) : fb::Value());
    };
    // A module claims the global only while none is set, and the destructor clears it only for
    // that module.
    if (!S_KLIEN_dm)
        S_KLIEN_dm = this;
}

TS_KLIEN_dm::~TS_KLIEN_dm() {
    if (S_KLIEN_dm == this)
        S_KLIEN_dm = nullptr;
}

// The cycle is "" → "+" → "-" → "#" → "". Any other value also goes to "", which StatusText reads
// as buyer and seller.
QString TS_KLIEN_dm::NextStatus(const QString& sts) {
    if (sts.isEmpty())
        return u"+"_s;
    if (sts == u"+"_s)
        return u"-"_s;
    if (sts == u"-"_s)
        return u"#"_s;
    return QString(u""_s);
}

QString TS_KLIEN_dm::StatusText(const QString& sts) {
    if (sts == u"#"_s)
        return u"отключен"_s;
    if (sts == u"+"_s)
        return u"покупатель"_s;
    if (sts == u"-"_s)
        return u"продавец"_s;
    return u"покупатель/продавец"_s;
}

refbooks::Check TS_KLIEN_dm::Check() const {
    using namespace refbooks;
    const fb::DataSet& d = q();
    // All these checks are evaluated as First's argument list before it picks one; their order
    // only decides which problem is reported. Inn takes the kind from LIC, so "ul" needs 10 digits
    // and "ip" needs 12.
    refbooks::Check c =
        First({Required(d, u"KLIEN"_s, u"Клиент"_s), Inn(d, u"INN"_s, u"ИНН"_s, d.value(u"LIC"_s).toString()),
               Kpp(d, u"KPP"_s, u"КПП"_s), Digits(d, u"OKPO"_s, u"ОКПО"_s),
               Digits(d, u"R_SCH"_s, u"Расч.счет"_s), Digits(d, u"BIK"_s, u"БИК"_s),
               Digits(d, u"K_SCH"_s, u"Корр.счет"_s), Digits(d, u"GOKPO"_s, u"ОКПО грузополучателя"_s),
               Digits(d, u"GRSCH"_s, u"Расч.счет грузополучателя"_s),
               Digits(d, u"GBIK"_s, u"БИК грузополучателя"_s),
               Digits(d, u"GKSCH"_s, u"Корр.счет грузополучателя"_s)});
    if (c)
        return c;
    static const QHash<QString, QString> captions = {{u"KLIEN"_s, u"Клиент"_s},
                                                     {u"NAMEP"_s, u"Наименование"_s},
                                                     {u"FML"_s, u"Фамилия"_s},
                                                     {u"IML"_s, u"Имя"_s},
                                                     {u"OTL"_s, u"Отчество"_s},
                                                     {u"ADRES"_s, u"Адрес"_s},
                                                     {u"BANKS"_s, u"Банк"_s},
                                                     {u"GPOLU"_s, u"Грузополучатель"_s},
                                                     {u"GBANK"_s, u"Банк грузополучателя"_s},
                                                     {u"OPERA"_s, u"операция"_s}};
    // Every written column is measured. A column without a caption is named by itself, so an
    // overlong L_NDS is reported as "L_NDS".
    for (const QString& col : columns())
        if (refbooks::Check f = FitsColumn(d, col, captions.value(col, col)))
            return f;
    // The operation codes come last because they are the only checks here that query the database.
    return CheckOpera();
}

// Splits on ";", trims each part and drops empty ones: " 01; ;02 " gives "01" and "02", and an
// empty text gives no codes.
QStringList TS_KLIEN_dm::OperaCodes(const QString& opera) {
    QStringList codes;
    for (const QString& part : opera.split(u';'))
        if (!part.trimmed().isEmpty())
            codes.append(part.trimmed());
    return codes;
}

refbooks::Check TS_KLIEN_dm::CheckOpera() const {
    const QString opera = q().value(u"OPERA"_s).toString();
    const QStringList codes = OperaCodes(opera);
    const QString where = u"Поле \"операция\": "_s;
    // The form is checked before any lookup. "01;02;03;04" fails for having four codes, and "01;2"
    // fails for a one-character code; the characters need not be digits.
    if (codes.size() > 3 ||
        std::any_of(codes.begin(), codes.end(), [](const QString& c) { return c.size() != 2; }))
        return refbooks::Problem{u"OPERA"_s,
                                 where + u"до трёх кодов по два знака через \";\", например 01;02"_s};
    // Each code is looked up with a limit of one row, and the first code missing from V_OPERA is
    // reported. An empty field has no codes and passes.
    for (const QString& code : codes)
        if (refbooks::Lookup(nk(), u"select OPERA from V_OPERA where OPERA = :OPERA"_s, {{u"OPERA"_s, code}},
                             1)
                .isEmpty())
            return refbooks::Problem{u"OPERA"_s, where + u"кода "_s + code +
                                                     u" нет в списке видов операций (Ins — выбрать)"_s};
    return std::nullopt;
}

// The copy leaves out NMR, FML, IML, OTL and STS.
TS_KLIEN::TS_KLIEN(const fb::DataSet& ds)
    : TqBase(ds,
             {u"KLIEN"_s, u"NAGEN"_s, u"L_NDS"_s, u"VIDAN"_s, u"OPERA"_s, u"LIC"_s,  u"INN"_s,   u"KPP"_s,
              u"NAMEP"_s, u"ADRES"_s, u"OKPO"_s,  u"R_SCH"_s, u"BANKS"_s, u"BIK"_s,  u"K_SCH"_s, u"SOTPR"_s,
              u"GPOLU"_s, u"GOKPO"_s, u"GRSCH"_s, u"GBANK"_s, u"GBIK"_s,  u"GKSCH"_s}) {}

std::unique_ptr<TS_KLIEN> FindKlien(TNKDm& nk, const QString& name) {
    return refbooks::FindRecord<TS_KLIEN_dm, TS_KLIEN>(nk, u"KLIEN"_s, name);
}
