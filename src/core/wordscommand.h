#pragma once

#include <QStringList>
#include <QTextStream>

namespace core {

// "vanorctl words AMOUNT": writes the amount in words with the main data module's settings.
// `args` are the arguments after the command name; the amount takes "," or "." as its decimal mark and may
// be negative (a leading "--" is skipped so that "-5,01" is not read as an option). Returns the exit code:
// 0 done, 1 the amount cannot be read or written, 2 wrong use.
int runWordsCommand(const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace core
