/*
 * Country data module, built like the unit one. It has six statements, takes S_LAND_dm while none
 * is set, checks the current row before it is written, and copies a country out by its exact name.
 */
#include "s_land_dm.h"

using namespace Qt::Literals::StringLiterals;

TS_LAND_dm* S_LAND_dm = nullptr;

TS_LAND_dm::TS_LAND_dm(TNKDm& dm) : TdmBase(dm) {
    setStatements(u"select * from S_LAND_SEL"_s, u"select * from S_LAND_REF(:NMR_)"_s,
                  u"insert into S_LAND (NMR, LAND, COD, NAM) values (:NMR, :LAND, :COD, :NAM)"_s,
                  u"update S_LAND set LAND = :LAND, COD = :COD, NAM = :NAM where (NMR = :NMR)"_s,
                  u"delete from S_LAND where (NMR = :NMR)"_s,
                  u"update S_LAND set NMR = NMR where (NMR = :NMR)"_s);
    q().AddField(u"_data_"_s, 5);
    // The destructor releases the global only for the module that holds it.
    if (!S_LAND_dm)
        S_LAND_dm = this;
}

TS_LAND_dm::~TS_LAND_dm() {
    if (S_LAND_dm == this)
        S_LAND_dm = nullptr;
}

refbooks::Check TS_LAND_dm::Check() const {
    using namespace refbooks;
    // The name and the three-digit code are checked locally before CodeOfAnother queries S_LAND
    // for another country with the same code.
    if (refbooks::Check c =
            First({Required(q(), u"LAND"_s, u"Страна"_s), FitsColumn(q(), u"LAND"_s, u"Страна"_s),
                   Digits(q(), u"COD"_s, u"Код"_s, 3)}))
        return c;
    return CodeOfAnother(nk(), q(), u"S_LAND"_s, u"LAND"_s, u"у страны"_s);
}

TS_LAND::TS_LAND(const fb::DataSet& ds) : TqBase(ds, {u"NMR"_s, u"LAND"_s, u"COD"_s, u"NAM"_s}) {}

std::unique_ptr<TS_LAND> FindLand(TNKDm& nk, const QString& name) {
    return refbooks::FindRecord<TS_LAND_dm, TS_LAND>(nk, u"LAND"_s, name);
}
