#pragma once
#include <QStringList>
#include <QTextStream>

class TNKDm;

// vanorctl declaration new|list|show|form|dissolve|delete …: the declaration without a window, through the
// same data modules as the program; a refusal is the window's message on standard error with exit code 1.
int declarationCommand(const QStringList& args, TNKDm& dm, QTextStream& out, QTextStream& err);

// vanorctl load-operation-codes FILE --db PATH: brings the declaration's operation codes to a whole list.
int loadOperationCodesCommand(const QStringList& args, TNKDm& dm, QTextStream& out, QTextStream& err);

// vanorctl declaration export NMR DIR [--clear] --db PATH: the files of a formed declaration, as the export
// window writes them; prints their names.
int exportDeclarationCommand(const QStringList& args, TNKDm& dm, QTextStream& out, QTextStream& err);

// vanorctl declaration print NMR OUT.pdf [--all] --db PATH: the printed declaration, sections 1 to 7 (with
// --all the sections 8 to 12 that hold lines after them); refused while the report is not formed.
int printDeclarationCommand(const QStringList& args, TNKDm& dm, QTextStream& out, QTextStream& err);
