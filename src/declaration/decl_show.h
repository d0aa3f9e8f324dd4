#pragma once
#include "fb/value.h"

#include <QString>

namespace decl {

// A value as `vanorctl declaration show` prints it: numbers with a point and no grouping, dates as
// DD.MM.YYYY, texts as they are, nothing for null.
QString ShowText(const fb::Value& v);

} // namespace decl
