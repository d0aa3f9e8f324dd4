#pragma once
#include "fb/error.h"

#include <QString>

#include <optional>

namespace core {

// The program's message for an engine error: the first code of the status vector that has one.
// A lock conflict reported only as "concurrent transaction" counts as a locked row.
std::optional<QString> dbErrorMessage(const fb::Error& e, const QString& databaseName);

// The database file is held by the embedded engine of another process (a second copy of the program).
QString SecondCopyMessage();

// The engine's own text for the user: each line with an initial capital and a final full stop.
QString engineText(const fb::Error& e);

} // namespace core
