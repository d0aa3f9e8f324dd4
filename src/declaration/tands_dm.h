#pragma once
#include "core/tdmbase.h"

#include <optional>

// The declaration list: every declaration of every form, one row each, read through ANDS_SEL with the period
// text and the file names calculated, deleted through ANDS_DEL whatever its form.
class TANDS_dm : public TdmBase {
public:
    explicit TANDS_dm(TNKDm& dm);
    ~TANDS_dm() override;

    fb::DataSet& qANDS() const { return q(); }

    // Why the current declaration may not be deleted ("Сформирован отчет"), or nothing.
    std::optional<QString> DeleteRefusal() const;
};

// The list's data module while the declaration list exists.
extern TANDS_dm* ANDS_dm;

namespace decl {

// The calculated columns of a list row from its stored columns: DAT_G, PER_G, the file-name prefixes, F2NDS
// and the file names, the last three only for a formed declaration. The file names are those the export
// writes (an organization's KPP after its INN).
struct ListRow {
    QString datG, perG, f2nds;
    QStringList prefixes; // " NO_NDS", " NO_NDS.8" … in the order of the eight files
    QStringList names;    // " _" + F2NDS + "_" + the file's identifier
};
class RowValues;
ListRow ListColumns(const RowValues& row);

} // namespace decl
