#pragma once

#include <QString>

namespace report {

// The template file of a report: programFolder/reports/<name>.xml. "p_sf10" prints with the template
// of "p_sf09": the two share one form.
QString reportTemplatePath(const QString& programFolder, const QString& reportName);

// The folder exports are written to: programFolder/temp.
QString exportFolder(const QString& programFolder);

} // namespace report
