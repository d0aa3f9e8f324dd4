#pragma once
#include "fb/connection.h"

namespace core {
// Creates a new database from the program's SQL scripts. Refuses to touch an existing file.
void createDatabase(const fb::ConnectParams& params);
} // namespace core
