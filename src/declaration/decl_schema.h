#pragma once
#include "decl_xml.h"

#include <QStringList>

namespace decl {

// Checks files of a set written in a format against the tax service's schemas of that format (those at
// hand: XmlFormat::schemas) with xmllint, run as a program of its own. `names` are the files in `dir`, each
// found by its name's prefix (NO_NDS, NO_NDS.8 …); a file without a schema passes. The first error stops the
// check: an ExportError naming the file and its line, the element (and attribute) and xmllint's reason. A
// missing xmllint is an ExportError too: the files are not let through unchecked.
void ValidateFiles(const XmlFormat& format, const QString& dir, const QStringList& names);

// The place of a file among the eight of a set by its name's prefix, or -1.
int FileIndexOf(const QString& name);

} // namespace decl
