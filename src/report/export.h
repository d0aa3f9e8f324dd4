#pragma once

#include "prepared.h"

namespace report {

enum class ExportFormat { Pdf, Xlsx, Rtf };

// The extension of an export's file: pdf, xlsx, rtf.
QString exportSuffix(ExportFormat f);
// The format a file name asks for by its extension; nullopt for anything else.
std::optional<ExportFormat> exportFormatOf(const QString& path);

// Each writes the whole report to `path` (replacing it only once the new file is complete) and returns
// false with a Russian message in `error` when it cannot.
bool exportPdf(const PreparedReport& r, const QString& path, QString* error);
bool exportXlsx(const PreparedReport& r, const QString& path, QString* error);
bool exportRtf(const PreparedReport& r, const QString& path, QString* error);
bool exportReport(const PreparedReport& r, ExportFormat f, const QString& path, QString* error);

// The author and creator written into exported files.
QString exportCreator();

} // namespace report
