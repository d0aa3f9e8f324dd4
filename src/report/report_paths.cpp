/*
 * Builds file paths under the program folder, mapping the one report name "p_sf10" onto the
 * template of "p_sf09".
 */
#include "report_paths.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace report {

QString reportTemplatePath(const QString& programFolder, const QString& reportName) {
    // Only this exact, case-sensitive name is remapped; every other name passes through.
    const QString name = reportName == u"p_sf10"_s ? u"p_sf09"_s : reportName;
    return QDir(programFolder).filePath(u"reports/"_s + name + u".xml"_s);
}

QString exportFolder(const QString& programFolder) {
    return QDir(programFolder).filePath(u"temp"_s);
}

} // namespace report
