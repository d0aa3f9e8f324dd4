#pragma once

#include "context.h"
#include "dataset.h"

#include <QStringList>
#include <QTextStream>

#include <functional>

namespace report {

// `vanorctl print TEMPLATE OUTPUT [options]`: renders a template to OUTPUT without a window. The
// output's extension chooses the format (.pdf, .xlsx, .rtf). TEMPLATE is a file path, or a report name
// looked up as `reportsFolder`/reports/<name>.xml.
//   --var NAME=VALUE         a text variable
//   --var NAME:date=DD.MM.YYYY, --var NAME:number=1234.50, --var NAME:integer=12   typed variables
//   --page-offset N          added to page numbers
// `args` holds the words after "print". The organization record (frxS_OFFIC) comes from the caller;
// data sets the template names that nobody supplies print as empty. Needs a QGuiApplication (fonts).
// `fillData`, when given, registers the report's data sets and variables (a document read from the
// database) once the options are read; it gets the report's name and may throw to refuse.
// Returns 0 on success, 1 when the template cannot be rendered or written, 2 on a usage error.
using DataFiller = std::function<void(ReportContext& ctx, const QString& reportName)>;
int runPrintCommand(const QStringList& args, DataSetPtr organization, const QString& programFolder,
                    QTextStream& out, QTextStream& err, const DataFiller& fillData = {});

} // namespace report
