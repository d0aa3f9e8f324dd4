#pragma once
// A part of bench_declaration: a name, its place in the run and what it does with the program's arguments.
#include "benchutil.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace bench {

struct DeclarationPart {
    QString name;
    int rank;
    std::function<int(const QStringList& args)> run;
};
QList<DeclarationPart>& declarationParts();

// Registers a part at start-up: `static bench::RegisterPart part{{"load", 10, run}};` in its file.
struct RegisterPart {
    explicit RegisterPart(DeclarationPart p) { declarationParts().append(std::move(p)); }
};

} // namespace bench
