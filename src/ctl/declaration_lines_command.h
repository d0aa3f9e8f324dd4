#pragma once
#include <QStringList>
#include <QTextStream>

class TA19NDS_dm;
class TNKDm;

// vanorctl declaration load NMR [--sections 8,9,…] [--add|--replace]: loads sections of a declaration from
// the register as the section lists do, and prints how many lines each section received. `args` holds the
// words after "load", the database already open.
int loadLinesCommand(QStringList args, TNKDm& dm, QTextStream& out, QTextStream& err);

// vanorctl declaration print-section NMR SECTION OUT.pdf: the printed pages of section 8, 8.1, 9, 9.1 or 12
// to a PDF (or .xlsx, .rtf) file, as the declaration window's print menu shows them.
int printSectionCommand(QStringList args, TNKDm& dm, QTextStream& out, QTextStream& err);
