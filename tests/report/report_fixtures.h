#pragma once

#include "report/context.h"
#include "report/prepared.h"
#include "report/template.h"

#include <QString>

namespace testdata {

QString sourceDir();                     // the project's root
QString dataPath(const QString& name);   // tests/data/report/<name>
QString reportPath(const QString& name); // reports/<name>

// Stand-ins for the program's three report functions, enough to see that a template reaches them.
void bindStandInFunctions(report::ReportContext& ctx);
// The same, registered for every context made afterwards (as the program does at start-up).
void registerStandInFunctions();

// The organization record and the current time every fixture uses.
void setOrganization(report::ReportContext& ctx);

// Invoices of two buyers with their lines, for the example template.
void addInvoices(report::ReportContext& ctx);

// Compares a dump with a stored one; VANOR_UPDATE_DUMPS=1 rewrites the stored file instead.
// Returns an empty text when equal, otherwise the first differing line of each.
QString compareDump(const QString& dump, const QString& expectedFile);

} // namespace testdata
