/*
 * Builds the totals window of a section from the rows of its list's data set. sum reads every row
 * with a single LineReader and adds it into the totals for the section; the base window shows
 * those totals with the form's line rates.
 */
#include "ta19ndsh_sum.h"

#include "declaration/a19ndsh_lines.h"
#include "declaration/decl_form.h"
#include "fb/dataset.h"

using namespace Qt::Literals::StringLiterals;

namespace {

oglav::Totals sum(const fb::DataSet& lines, const QString& section) {
    oglav::Totals t;
    decl::LineReader reader;
    for (int row = 0; row < lines.rowCount(); ++row)
        decl::AddToTotals(t, reader.read(lines, row), section);
    return t;
}

} // namespace

TA19NDSH_sum::TA19NDSH_sum(const fb::DataSet& lines, const QString& section,
                           const decl::FormDescription& form, QWidget* parent)
    : TOGLAV_sum(sum(lines, section), form.lineRates, parent) {
    setObjectName(form.prefix + u"NDSH_sum"_s);
}
