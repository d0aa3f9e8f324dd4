#pragma once
#include "fb/transaction.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace core {

// An operation code of the declaration's sections 2 to 7 as the code list gives it.
struct DeclarationCode {
    QString group; // "1" not an object of taxation, "2" exempt, "3" 0 %, "4" tax agents, "5" real estate
    QString code;  // seven digits
    QString wording;
    QString basis; // "Статья 149 Кодекса, пункт 1"
};

// A code list: TAB-separated columns group, code, wording, basis and source, with or without the heading
// line. A line of another shape, a group other than 1 to 5, a code that is not seven digits or a text longer
// than its column throws, naming the file and the line.
QList<DeclarationCode> ParseDeclarationCodes(const QString& text, const QString& fileName);
// The codes the program delivers (db/data/declaration-operation-codes.tsv).
QList<DeclarationCode> DeliveredDeclarationCodes();

// Brings the table of operation codes to a list: a new code is added, a known one takes the list's group,
// wording and basis, and its on/off status stays. A delivered list is known to be incomplete and removes
// nothing; a whole list (`wholeList`) removes the codes it lacks: deleted when no declaration uses them,
// switched off ("#") when one does. Returns what changed, a line each.
QStringList LoadDeclarationCodes(fb::Transaction& tr, const QList<DeclarationCode>& codes, bool wholeList);

// The region codes the program delivers (db/data/region-codes.tsv): code and name.
QList<std::pair<QString, QString>> DeliveredRegions();
// Adds the regions the table lacks; a region already there keeps its wording.
QStringList LoadRegions(fb::Transaction& tr);

} // namespace core
