/*
 * Data module of the organization's single row. It reads and updates that row but never inserts or
 * deletes. It fills four calculated signature fields from the kind of organization. The update
 * statement is built from columns(), so the card writes exactly those columns. S_OFFIC_dm points
 * at the latest module built, and the static Check validates whichever data set it is given.
 */
#include "s_offic_dm.h"

using namespace Qt::Literals::StringLiterals;

TS_OFFIC_dm* S_OFFIC_dm = nullptr;

const QStringList& TS_OFFIC_dm::columns()
{
    static const QStringList c = {
        u"LIC"_s,   u"L_NDS"_s, u"NAMEV"_s,   u"NAMEP"_s,   u"FML"_s,     u"IML"_s,   u"OTL"_s,   u"INN"_s,   u"KPP"_s,
        u"OKPO"_s,  u"OKVED"_s, u"OKTMO"_s,   u"ADRES"_s,   u"R_SCH"_s,   u"BANKS"_s, u"BIK"_s,   u"K_SCH"_s, u"SOTPR"_s,
        u"GOTPR"_s, u"GOKPO"_s, u"GRSCH"_s,   u"GBANK"_s,   u"GBIK"_s,    u"GKSCH"_s, u"RUK_FIO"_s, u"RUK_DOL"_s,
        u"GLB_FIO"_s, u"SVIDE"_s, u"TLF"_s,   u"OTV"_s,     u"FMO"_s,     u"IMO"_s,   u"OTO"_s,   u"ORGO"_s,  u"DOKO"_s,
        // An individual entrepreneur's ОГРНИП and its date, which the invoice names from 2026.
        u"OGRNIP"_s, u"DAT_OGRNIP"_s};
    return c;
}

static QString updateStatement()
{
    QStringList sets;
    for (const QString& c : TS_OFFIC_dm::columns())
        sets.append(c + u" = :"_s + c);
    // There is no where clause: the table holds one row, and the update writes every row it has.
    return u"update S_OFFIC set "_s + sets.join(u", "_s);
}

TS_OFFIC_dm::TS_OFFIC_dm(TNKDm& dm) : TdmBase(dm)
{
    // One row and no key: no insert or delete; the lock touches the row without changing it.
    setStatements(u"select * from S_OFFIC_REF"_s, u"select * from S_OFFIC_REF"_s, QString(), updateStatement(),
                  QString(), u"update S_OFFIC set PROGR = PROGR"_s);
    // With no NMR, the row is keyed by PROGR, the column the lock statement also touches.
    q().keyField = u"PROGR"_s;
    q().AddField(u"_data_"_s, 5);
    q().AddField(u"RFIO_G"_s, 1, 20);
    q().AddField(u"GFIO_G"_s, 1, 20);
    q().AddField(u"IPFIO_G"_s, 1, 20);
    q().AddField(u"SVIDE_G"_s, 1, 45);
    // The report templates print the signatures that belong to the kind of organization.
    q().onCalcFields = [](fb::DataSet& d, int row) {
        const QString lic = d.value(row, u"LIC"_s).toString();
        const bool ul = lic == u"ul"_s, ip = lic == u"ip"_s;
        // For a kind other than "ul" or "ip", none of the four fields is set.
        if (!ul && !ip)
            return;
        const QString ruk = d.value(row, u"RUK_FIO"_s).toString();
        // For "ul", RFIO_G takes RUK_FIO and GFIO_G takes GLB_FIO, while IPFIO_G and SVIDE_G are
        // empty. For "ip", RUK_FIO goes to IPFIO_G and SVIDE to SVIDE_G, and the other two are
        // empty.
        d.setCalc(row, u"RFIO_G"_s, ul ? ruk : QString(u""_s));
        d.setCalc(row, u"GFIO_G"_s, ul ? d.value(row, u"GLB_FIO"_s).toString() : QString(u""_s));
        d.setCalc(row, u"IPFIO_G"_s, ip ? ruk : QString(u""_s));
        d.setCalc(row, u"SVIDE_G"_s, ip ? d.value(row, u"SVIDE"_s).toString() : QString(u""_s));
    };
    // Unlike the other modules, each new module here takes the global unconditionally.
    S_OFFIC_dm = this;
}

TS_OFFIC_dm::~TS_OFFIC_dm()
{
    if (S_OFFIC_dm == this)
        S_OFFIC_dm = nullptr;
}

void TS_OFFIC_dm::Open()
{
    q().open();
}

QString TS_OFFIC_dm::NAMEP() const
{
    // A data set that is not open gives an empty name instead of reading its row.
    return q().isOpen() ? q().value(u"NAMEP"_s).toString() : QString();
}

TS_OFFIC::TS_OFFIC(const fb::DataSet& ds)
    : TqBase(ds, {u"LIC"_s,   u"L_NDS"_s, u"NAMEV"_s,   u"NAMEP"_s,   u"INN"_s,    u"KPP"_s,   u"OKPO"_s,  u"ADRES"_s,
                  u"R_SCH"_s, u"BANKS"_s, u"BIK"_s,     u"K_SCH"_s,   u"SOTPR"_s,  u"GOTPR"_s, u"GOKPO"_s, u"GRSCH"_s,
                  u"GBANK"_s, u"GBIK"_s,  u"GKSCH"_s,   u"RUK_FIO"_s, u"RUK_DOL"_s, u"GLB_FIO"_s, u"SVIDE"_s,
                  u"OGRNIP"_s, u"DAT_OGRNIP"_s})
{
}

refbooks::Check TS_OFFIC_dm::Check(const fb::DataSet& ds)
{
    using namespace refbooks;
    const QString kind = ds.value(u"LIC"_s).toString();
    // An individual entrepreneur has no registration reason code: the card clears it.
    return First({Inn(ds, u"INN"_s, u"ИНН"_s, kind),
                  kind == u"ip"_s ? std::nullopt : Kpp(ds, u"KPP"_s, u"КПП"_s)});
}
