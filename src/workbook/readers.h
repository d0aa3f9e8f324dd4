#pragma once
// The readers of each format, made by Open() once the format is known.
#include "workbook.h"

#include <QXmlStreamReader>

namespace workbook::detail {

std::unique_ptr<Reader> OpenXlsx(const QString& path);
std::unique_ptr<Reader> OpenXls(const QString& path);
std::unique_ptr<Reader> OpenXml2003(const QString& path);

// Whether a zip archive holds a spreadsheet workbook (its main part a workbook of Office Open XML).
bool IsXlsxArchive(const QString& path);

// "Файл «name» повреждён: what" for a workbook that stops making sense part-way.
ReadError Damaged(const QString& path, const QString& what);

// A cell's text is kept when it holds anything but blanks.
bool HasText(QStringView text);

// The text of every character token inside the element the reader stands on, to its end (nested elements
// included, those named `skip` left out with their content).
QString ElementText(QXmlStreamReader& xml, QStringView skip = {});

} // namespace workbook::detail
