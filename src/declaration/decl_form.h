#pragma once
#include "decl_forms.h"

#include "kladr/address.h"
#include "register/oglav_entry.h"
#include "register/oglav_pp_rows.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace fb {
class Transaction;
}

namespace decl {

// A tax of section 3 derived from its base at numerator/denominator.
struct DerivedLine {
    QString base;
    QString tax;
    int num;
    int den;
};

// A sales total of section 9 (before empty) or 9.1 (before: the total of the book before the sheets), and the
// amount of the lines it adds: its index in KindSums' sales amounts (STO_20, STO_18, STO_10, STO_00, NAL_20,
// NAL_18, NAL_10, STO_NE).
struct SalesTotal {
    QString total;
    QString before;
    int amount;
};

// The columns of a block of appendix 1 to section 3 that the calculations read: the operation code, the two
// dates, the cost and the tax, and the prefix of the ten year rows (prefix + nn + 1 … 4).
struct ObjectColumns {
    QString code, serviceDate, depreciationDate, cost, tax, yearRows;
};

// One form of the declaration as the program keeps it: its tables, its stored columns, the lines of section 3
// and how they add up, the totals of sections 9 and 9.1 and the rates of its lines. The windows, the totals,
// the loading and the files of the declaration read the form from here, so that the two forms are one code.
struct FormDescription {
    Form form;
    QString prefix;            // "A19": the tables are A19NDS, A19NDSA … A19NDSH, A19NDS_V_OPER
    QString templatePrefix;    // "a19": the print templates are p_a19nds080 …
    QStringList columns;       // stored columns of the declaration row, in the table's order
    QStringList lineColumns;   // stored columns of a line of sections 8 to 12
    QStringList objectColumns; // stored columns of a block of appendix 1 to section 3
    ObjectColumns object;
    bool objectAddress = false; // the blocks of appendix 1 carry the object's address
    QList<DerivedLine> derived; // section 3: the taxes derived from their bases
    QStringList total110;       // the taxes that add up to line 110 (118), derived or entered
    QStringList deductions;     // the taxes that add up to line 190
    QStringList section3Marks;  // a column not zero among these marks section 3
    QList<SalesTotal> sales09, sales091;
    QList<oglav::Rate> lineRates;   // the rates of a line's amount columns, in their order
    oglav::pp::BookEdition edition; // the edition of the books the lines print as

    // A table of the form: Table() the declaration, Table("H") the lines, Table("_V_OPER") its codes.
    QString Table(const QString& suffix = QString()) const { return prefix + QStringLiteral("NDS") + suffix; }
    // A print template of the form's lines: Template("080") → "p_a19nds080".
    QString Template(const QString& section) const {
        return QStringLiteral("p_") + templatePrefix + QStringLiteral("nds") + section;
    }
    // A statement written over the 2019 form's tables (A19NDS…) turned to this form's tables.
    QString Sql(const QString& text) const {
        return QString(text).replace(QStringLiteral("A19NDS"), Table());
    }
    // Whether the lines have the columns of a rate.
    bool HasRate(oglav::Rate rate) const { return lineRates.contains(rate); }
    // Whether they have those of every rate the 2019 form's lines have (20 %, 18 %, 10 %).
    bool HasEveryRate() const;
    // Whether a column of the lines or of their calculated columns belongs to the form: a column of a rate
    // the form has not (STO_20_R, NAL_20_G …) does not.
    bool HasRateColumn(const QString& column) const;
};

// The nine columns of a real-estate object's address (P020IND … P020KVA) in the order of kladr::Address, and
// the address out of their values in that order and back.
const QStringList& AddressColumns();
kladr::Address AddressOf(const QStringList& parts);
QStringList AddressParts(const kladr::Address& a);

const FormDescription& Form2019();
const FormDescription& Form2015();
// The description of a form; the 2019 one for Form::None.
const FormDescription& DescriptionOf(Form f);
// The form a declaration is kept in, by its key (the keys of both forms come from one generator); the 2019
// form for a key no table holds.
const FormDescription& DeclarationForm(fb::Transaction& tr, qint64 nmr);
// The form of a declaration's year (four digits as text); null for a year no form the program keeps serves.
const FormDescription* DescriptionOfYear(const QString& god);

} // namespace decl
