#pragma once
#include "core/tdmbase.h"

namespace report {
class ReportContext;
}

// The documents whose amounts do not add up (ZZ_SUMM), with the columns the window and the list "zz_summ"
// show: DOK_G the document's date and number, OPNAM the name of the register mode that lists it.
class Tz_Summ_dm : public TdmBase {
public:
    explicit Tz_Summ_dm(TNKDm& dm);
    fb::DataSet& qZZ_SUMM() const { return q(); }
    // Hands the rows to a report as frxZZ_SUMM.
    void FillReport(report::ReportContext& ctx) const;

    // "СФ выданный" … for a register mode code; empty for any other code.
    static QString ModeName(const QString& oper);
};
