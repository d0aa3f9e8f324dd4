#pragma once
#include "oglav_entry.h"

#include <array>

namespace fb {
class DataSet;
}

namespace oglav {

// Reads register entries out of a data set over OGLAV_SEL or OGLAV_REF. The columns are looked up once
// per data set layout, so reading a hundred thousand rows costs no name lookups.
class EntryReader {
public:
    Entry read(const fb::DataSet& ds, int row);

private:
    void bind(const fb::DataSet& ds);
    enum Field {
        OPER,
        SKORR,
        DAT_F,
        DOK_F,
        DAT_FI,
        DOK_FI,
        DAT_I,
        DOK_I,
        DAT_II,
        DOK_II,
        L_NDS,
        KLIEN,
        NAGEN,
        METKA,
        DAT_O,
        DAT_T,
        DAT_G,
        DAT_R,
        DAT_S,
        DOK_S,
        DAT_N,
        DOK_N,
        DAT_P,
        DOK_P,
        DAT_P2,
        DOK_P2,
        DAT_P3,
        DOK_P3,
        DAT_P4,
        DOK_P4,
        DAT_P5,
        DOK_P5,
        NAL_R,
        SUM_R,
        NAL_P,
        SUM_P,
        FieldCount
    };
    const fb::DataSet* m_bound = nullptr;
    int m_fieldCount = -1;
    std::array<int, FieldCount> m_index{};
    std::array<int, RateCount> m_stoR{}, m_nalR{}, m_stoP{}, m_nalP{};
};

} // namespace oglav
