/*
 * Units-of-measure data module. The constructor gives it six statements: list, re-read of one row,
 * insert, update, delete and lock. It registers the module in S_EDIZM_dm. Check validates the
 * current row before it is written, and FindEdizm copies one unit out by its exact name.
 */
#include "s_edizm_dm.h"

using namespace Qt::Literals::StringLiterals;

TS_EDIZM_dm* S_EDIZM_dm = nullptr;

TS_EDIZM_dm::TS_EDIZM_dm(TNKDm& dm) : TdmBase(dm) {
    setStatements(u"select * from S_EDIZM_SEL"_s, u"select * from S_EDIZM_REF(:NMR_)"_s,
                  u"insert into S_EDIZM (NMR, EDIZM, COD, NAM) values (:NMR, :EDIZM, :COD, :NAM)"_s,
                  u"update S_EDIZM set EDIZM = :EDIZM, COD = :COD, NAM = :NAM where (NMR = :NMR)"_s,
                  u"delete from S_EDIZM where (NMR = :NMR)"_s,
                  u"update S_EDIZM set NMR = NMR where (NMR = :NMR)"_s);
    q().AddField(u"_data_"_s, 5);
    // A module claims the global only while none is set, and the destructor clears it only for
    // that module.
    if (!S_EDIZM_dm)
        S_EDIZM_dm = this;
}

TS_EDIZM_dm::~TS_EDIZM_dm() {
    if (S_EDIZM_dm == this)
        S_EDIZM_dm = nullptr;
}

refbooks::Check TS_EDIZM_dm::Check() const {
    using namespace refbooks;
    // The local checks run first, so the table is searched for the code only when the name is
    // present and fits and COD is empty or three digits: "79" stops here, "796" goes on.
    if (refbooks::Check c =
            First({Required(q(), u"EDIZM"_s, u"Ед.изм"_s), FitsColumn(q(), u"EDIZM"_s, u"Ед.изм"_s),
                   Digits(q(), u"COD"_s, u"Код"_s, 3)}))
        return c;
    return CodeOfAnother(nk(), q(), u"S_EDIZM"_s, u"EDIZM"_s, u"у единицы"_s);
}

TS_EDIZM::TS_EDIZM(const fb::DataSet& ds) : TqBase(ds, {u"NMR"_s, u"EDIZM"_s, u"COD"_s, u"NAM"_s}) {}

// FindRecord builds a short-lived TS_EDIZM_dm, which takes S_EDIZM_dm while none is set and clears
// it again on return.
std::unique_ptr<TS_EDIZM> FindEdizm(TNKDm& nk, const QString& name) {
    return refbooks::FindRecord<TS_EDIZM_dm, TS_EDIZM>(nk, u"EDIZM"_s, name);
}
