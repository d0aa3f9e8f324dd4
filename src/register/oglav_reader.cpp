/*
 * Turns one row of a data set into an Entry. bind looks up every column index once: the fixed
 * names of kNames, plus the STO and NAL columns of each rate built by AmountColumn. It remembers
 * the data set and its field count, and read binds again whenever either differs. Untaxed rates
 * get -1 for their tax columns, and the amount helper turns any negative index into a
 * default-constructed Money.
 */
#include "oglav_reader.h"

#include "oglav_columns.h"

#include "fb/dataset.h"

using namespace Qt::Literals::StringLiterals;

namespace oglav {

namespace {

// The names follow the order of the Field enum, since bind stores kNames[i] in m_index[i]; the
// static_assert checks only the count, not the order.
const std::array<QString, 36> kNames = {
    u"OPER"_s,   u"SKORR"_s,  u"DAT_F"_s,  u"DOK_F"_s,  u"DAT_FI"_s, u"DOK_FI"_s, u"DAT_I"_s,  u"DOK_I"_s,
    u"DAT_II"_s, u"DOK_II"_s, u"L_NDS"_s,  u"KLIEN"_s,  u"NAGEN"_s,  u"METKA"_s,  u"DAT_O"_s,  u"DAT_T"_s,
    u"DAT_G"_s,  u"DAT_R"_s,  u"DAT_S"_s,  u"DOK_S"_s,  u"DAT_N"_s,  u"DOK_N"_s,  u"DAT_P"_s,  u"DOK_P"_s,
    u"DAT_P2"_s, u"DOK_P2"_s, u"DAT_P3"_s, u"DOK_P3"_s, u"DAT_P4"_s, u"DOK_P4"_s, u"DAT_P5"_s, u"DOK_P5"_s,
    u"NAL_R"_s,  u"SUM_R"_s,  u"NAL_P"_s,  u"SUM_P"_s};

// Amounts are read as integers scaled by Money::Scale and taken as kopecks.
core::Money money(const fb::Value& v) {
    return core::Money::fromKopecks(v.toScaled(core::Money::Scale).value);
}

} // namespace

void EntryReader::bind(const fb::DataSet& ds) {
    static_assert(kNames.size() == size_t(FieldCount));
    for (size_t i = 0; i < kNames.size(); ++i)
        m_index[i] = ds.fieldIndex(kNames[i]);
    // For each rate there are sales (R) and purchase (P) columns.
    for (int r = 0; r < RateCount; ++r) {
        m_stoR[size_t(r)] = ds.fieldIndex(AmountColumn(u"STO", Rate(r), u'R'));
        m_stoP[size_t(r)] = ds.fieldIndex(AmountColumn(u"STO", Rate(r), u'P'));
        m_nalR[size_t(r)] = IsTaxed(Rate(r)) ? ds.fieldIndex(AmountColumn(u"NAL", Rate(r), u'R')) : -1;
        m_nalP[size_t(r)] = IsTaxed(Rate(r)) ? ds.fieldIndex(AmountColumn(u"NAL", Rate(r), u'P')) : -1;
    }
    m_bound = &ds;
    m_fieldCount = ds.fieldCount();
}

Entry EntryReader::read(const fb::DataSet& ds, int row) {
    if (m_bound != &ds || m_fieldCount != ds.fieldCount())
        bind(ds);
    auto text = [&](Field f) { return ds.value(row, m_index[f]).toString(); };
    auto date = [&](Field f) { return ds.value(row, m_index[f]).toDate(); };
    auto number = [&](Field f) { return int(ds.value(row, m_index[f]).toInt()); };
    auto amount = [&](int field) { return field < 0 ? core::Money() : money(ds.value(row, field)); };
    Entry e;
    e.oper = text(OPER);
    e.skorr = text(SKORR);
    e.datF = date(DAT_F);
    e.dokF = text(DOK_F);
    e.datFI = date(DAT_FI);
    e.dokFI = number(DOK_FI);
    e.datI = date(DAT_I);
    e.dokI = text(DOK_I);
    e.datII = date(DAT_II);
    e.dokII = number(DOK_II);
    e.lNds = text(L_NDS);
    e.klien = text(KLIEN);
    e.nagen = text(NAGEN);
    e.metka = text(METKA);
    e.datO = date(DAT_O);
    e.datT = date(DAT_T);
    e.datG = date(DAT_G);
    e.datR = date(DAT_R);
    e.bill = {date(DAT_S), text(DOK_S)};
    e.waybill = {date(DAT_N), text(DOK_N)};
    // Payment pairs sit in the enum as DAT_P, DOK_P, DAT_P2, DOK_P2 …, so payment i lies at DAT_P
    // + 2i; for example, i = 2 gives DAT_P3 and DOK_P3.
    for (int i = 0; i < 5; ++i)
        e.pay[size_t(i)] = {date(Field(DAT_P + 2 * i)), text(Field(DOK_P + 2 * i))};
    for (size_t r = 0; r < size_t(RateCount); ++r) {
        e.r.sto[r] = amount(m_stoR[r]);
        e.r.nal[r] = amount(m_nalR[r]);
        e.p.sto[r] = amount(m_stoP[r]);
        e.p.nal[r] = amount(m_nalP[r]);
    }
    e.r.nal_total = amount(m_index[NAL_R]);
    e.r.sum = amount(m_index[SUM_R]);
    e.p.nal_total = amount(m_index[NAL_P]);
    e.p.sum = amount(m_index[SUM_P]);
    return e;
}

} // namespace oglav
