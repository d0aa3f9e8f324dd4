#pragma once
#include "a19nds_calc.h"

#include "register/oglav_list_rules.h"
#include "register/oglav_pp_rows.h"

#include <QList>
#include <QString>

namespace fb {
class DataSet;
}

// The lines of sections 8 to 12: what the lists show of a line, what the export reads, what the print view
// prints and what the totals window adds up. A line is read as the register's entry (its kind in the entry's
// code), so that a line prints by the very rules the books print the entry it was loaded from.
namespace decl {

struct FormDescription;

// One line as the rules read it: the kind of line in e.oper, the counterparty's name in e.klien and knam.
using Line = oglav::pp::PrintEntry;

// Reads lines out of a data set over A19NDSH_SEL; the columns are looked up once per layout.
class LineReader {
public:
    Line read(const fb::DataSet& ds, int row);

private:
    oglav::pp::PrintEntryReader m_reader;
};

// The side a kind of line holds its amounts on: 'R', the sales side, for rf, ff, ra, rb; 'P' for pf, pa, pb.
QChar LineSide(const QString& kind);
// The side a section's lists and totals read: 'R' for kr, dr, fr, ff; 'P' for kp, dp, fp.
QChar SectionSide(const QString& section);
// Sections 8, 8.1, 9, 9.1 (the books) show amounts by rate; 10, 11, 12 (the journals) totals and changes.
bool BookSection(const QString& section);

// The calculated columns of the lines (qA19NDSH) and of their print view (qP_A19NDSH), in order.
const QList<CalcColumn>& LineColumns();
const QList<CalcColumn>& PrintColumns();
// Those of a form: without the columns of a rate the form has not.
QList<CalcColumn> LineColumns(const FormDescription& form);
QList<CalcColumn> PrintColumns(const FormDescription& form);

// The values of LineColumns() for a line of a section: the texts of the lists, the invoice arranged for the
// export, the amounts of the line's own side (an annulment negative, decl::LineSign), the journal's totals
// and changes, the currency and the operation codes.
QList<fb::Value> LineValues(const Line& l, const QString& section);
QList<fb::Value> LineValues(const FormDescription& form, const Line& l, const QString& section);
// The values of PrintColumns(): the printed row of the book the line belongs to, on the line's own side.
QList<fb::Value> PrintValues(const Line& l, const oglav::pp::Organization& org);
// Those of a form: the row of the book of the form's years, without the columns of a rate the form has not.
QList<fb::Value> PrintValues(const FormDescription& form, const Line& l, const oglav::pp::Organization& org);

QList<fb::Value> PrintValues(oglav::pp::BookEdition edition, const Line& l,
                             const oglav::pp::Organization& org);

// Adds a line of a section to the totals window: the section's side, an annulment subtracted.
void AddToTotals(oglav::Totals& t, const Line& l, const QString& section);

} // namespace decl
