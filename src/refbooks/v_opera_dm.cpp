/*
 * The data module of the kinds of operation: a status-filtered select, a refresh of one row by
 * NMR, the write statements and a row lock. The first instance built becomes the global V_OPERA_dm
 * until it is destroyed.
 */
#include "v_opera_dm.h"

using namespace Qt::Literals::StringLiterals;

TV_OPERA_dm* V_OPERA_dm = nullptr;

TV_OPERA_dm::TV_OPERA_dm(TNKDm& dm) : TdmBase(dm) {
    setStatements(u"select * from V_OPERA_SEL(:STS_)"_s, u"select * from V_OPERA_REF(:NMR_)"_s,
                  u"insert into V_OPERA (NMR, OPERA, NAM, STS) values (:NMR, :OPERA, :NAM, :STS)"_s,
                  u"update V_OPERA set OPERA = :OPERA, NAM = :NAM, STS = :STS where (NMR = :NMR)"_s,
                  u"delete from V_OPERA where (NMR = :NMR)"_s,
                  u"update V_OPERA set NMR = NMR where (NMR = :NMR)"_s);
    // A null STS_ selects every code.
    q().setParam(u"STS_"_s, fb::Value());
    q().AddField(u"_data_"_s, 5);
    // Later instances do not replace the first one.
    if (!V_OPERA_dm)
        V_OPERA_dm = this;
}

TV_OPERA_dm::~TV_OPERA_dm() {
    if (V_OPERA_dm == this)
        V_OPERA_dm = nullptr;
}

QString TV_OPERA_dm::NextStatus(const QString& sts) {
    // "#" (off) becomes "" (in use); any other status becomes "#".
    return sts == u"#"_s ? QString(u""_s) : u"#"_s;
}

TV_OPERA::TV_OPERA(const fb::DataSet& ds) : TqBase(ds, {u"NMR"_s, u"OPERA"_s, u"NAM"_s}) {}
