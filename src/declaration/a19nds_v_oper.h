#pragma once
#include "core/tdmbase.h"

#include <optional>

// An operation code as its window hands it out to a section card: NMR, OPER, NAM, OSN.
class TA19NDS_V_OPER : public TqBase {
public:
    explicit TA19NDS_V_OPER(const fb::DataSet& ds);
};

namespace decl {
// Why a typed operation code cannot be stored (it is not seven digits), or nothing.
std::optional<QString> OperationCodeRefusal(const QString& code);
} // namespace decl
