#pragma once
// The report engine as the main window sets it up, for window tests that print: the program's functions, the
// organization for every report, and an engine error or message failing the test.
#include "core/nkdm.h"
#include "refbooks/s_offic_dm.h"
#include "report/program_bindings.h"
#include "report/ui/tpp_host.h"

#include <QtTest>

namespace uitest {

inline void installReportHost(TNKDm& nk) {
    report::registerProgramFunctions(nk);
    report::TppHost& host = report::tppHost();
    host.reportError = [](QWidget*, const QString& message) { QFAIL(qPrintable(message)); };
    host.showClose = [](QWidget*, const QString& l2, const QString& l3) { QFAIL(qPrintable(l2 + l3)); };
    host.prepareContext = [&nk](report::ReportContext& ctx) {
        TS_OFFIC_dm offic(nk);
        offic.Open();
        ctx.setOrganization(report::snapshotCurrentRow(QStringLiteral("frxS_OFFIC"), offic.q()));
    };
}

} // namespace uitest
