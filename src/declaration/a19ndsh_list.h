#pragma once
#include "core/gridcolumns.h"
#include "register/oglav_list_rules.h"

#include <QList>
#include <QString>

// The rules of the lists of sections 8 to 12 apart from their widgets: the columns of each section, the kinds
// a new line may be, what a section offers, the load menu, the correction indicator and the filter label.
namespace decl {

struct FormDescription;

// The grid columns of a section's list; the additional-sheet lists have no source column.
QList<core::GridColumn> LineListColumns(const QString& section);
// Those of a form: the pages of the rates the form has.
QList<core::GridColumn> LineListColumns(const QString& section, const FormDescription& form);

// The kinds of line the chooser offers in a section (code and caption); none where the kind is fixed.
QList<oglav::ChooserRow> KindRows(const QString& section);
// The kind of every new line of a section whose kind is fixed (rf in 10, pf in 11, ff in 12); empty when the
// chooser asks.
QString FixedKind(const QString& section);

// Sections 10 and 11 are shown only; filter and totals are not offered in 10, 11 and 12.
bool LinesEditable(const QString& section);
bool FilterAndTotals(const QString& section);

// The entries of a section's load menu: its caption and the section it loads (an empty section: the file
// import). Section 8 "КнПокупок", 9 "КнПродаж", 12 "СФ выданный", each list but 10 and 11 the spreadsheet
// file.
struct LoadItem {
    QString caption;
    bool fromFile = false;
};
QList<LoadItem> LoadItems(const QString& section);

// The declaration's column of the section's correction indicator ("R080P001" …) and its section code in the
// declaration's section list ("080" …).
QString IndicatorColumn(const QString& section);
QString SectionListCode(const QString& section);
// The section code of a code of the declaration's section list ("080" kp … "120" ff); empty for another.
QString SectionOfListCode(const QString& raz);
// The text of the indicator: "неактуальны" for "0", "актуальны" for "1", empty otherwise.
QString IndicatorText(const QString& value);

// " [ КнПродаж ]", or nothing without a source.
QString SourceLabel(const QString& source);

} // namespace decl
