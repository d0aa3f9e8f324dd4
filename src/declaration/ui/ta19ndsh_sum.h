#pragma once
#include "register/ui/toglav_sum.h"

namespace decl {
class LineReader;
}
namespace fb {
class DataSet;
}

// The totals of the lines of a section as its list is filtered: per rate of the form the value, the tax and
// their sum, then the total value, the total tax and the sum of the lines' totals; an annulment subtracted.
namespace decl {
struct FormDescription;
}

class TA19NDSH_sum : public TOGLAV_sum {
    Q_OBJECT
public:
    TA19NDSH_sum(const fb::DataSet& lines, const QString& section, const decl::FormDescription& form,
                 QWidget* parent = nullptr);
};
