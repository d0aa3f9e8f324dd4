#pragma once

#include "context.h"
#include "prepared.h"
#include "template.h"

namespace report {

// Runs a template against a context: binds its names, fills the bands with the data sets' rows and
// cuts the result into pages. Any error (an unknown field, variable or function, a value that cannot
// be computed) raises ReportError naming the file, the band and the object.
PreparedReport buildReport(const ReportTemplate& t, const ReportContext& ctx);

} // namespace report
