#pragma once
#include "core/money.h"
#include "fb/value.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace decl {

struct FormDescription;

// The stored columns of one declaration row by name, as the data set (or a test) gives them. A column that
// is absent or null reads as 0, empty text or no date: an amount nobody entered never marks a section.
class RowValues {
public:
    RowValues() = default;
    RowValues(std::initializer_list<std::pair<QString, fb::Value>> values);
    void set(const QString& name, const fb::Value& v) { m_values.insert(name, v); }
    fb::Value value(const QString& name) const { return m_values.value(name); }
    core::Money money(const QString& name) const;
    QString text(const QString& name) const;
    QDate date(const QString& name) const;

private:
    QHash<QString, fb::Value> m_values;
};

// What the lines of one kind hold in one declaration: the sums of their amounts, as they are stored.
struct KindSums {
    QString oper;      // "pa", "pb", "ra", "rb", "rf", "pf", "ff"
    bool dopl = false; // lines of the additional sheets
    int count = 0;
    core::Money sto20R, sto18R, sto10R, sto00R, nal20R, nal18R, nal10R, stoNeR;
    core::Money nalP;
};

// The blocks and lines of one declaration, summed by the database (one statement for the blocks, one grouped
// statement for the lines), never by moving the cursor of a list on screen.
struct DeclSums {
    int blocksA = 0, blocksB = 0, blocksC = 0, blocksD = 0, blocksE = 0, blocksF = 0, blocksG = 0;
    core::Money dP030, dP040, dP050; // section 4 blocks
    core::Money eaP050, eaP070;      // section 5 operations
    core::Money fP030, fP040;        // section 6 blocks
    QList<KindSums> lines;
};

// An annulment ("ra", "pa") holds the amounts of what it annuls: the books, the totals and the files count
// it negatively.
int LineSign(const QString& oper);
// The kinds of line of a section code ("kp" 8, "dp" 8.1, "kr" 9, "dr" 9.1, "fr" 10, "fp" 11, "ff" 12) and
// whether they are the additional sheets' lines.
QStringList SectionKinds(const QString& section);
bool SectionOfSheets(const QString& section);

// A calculated column of the declaration row: its name and its data-set type (1 text of `size` characters,
// 8 exact number of `size` decimals).
struct CalcColumn {
    QString name;
    int typeCode;
    int size;
};
// The calculated columns of the declaration row of a form (the 2019 one unless named), in their order.
const QList<CalcColumn>& CalculatedColumns();
const QList<CalcColumn>& CalculatedColumns(const FormDescription& form);

// The calculated values of one declaration row, in the order of CalculatedColumns (those not computed are
// null).
class Calculated {
public:
    Calculated();
    explicit Calculated(const FormDescription& form);
    void set(const QString& name, const fb::Value& v);
    fb::Value value(const QString& name) const;
    core::Money money(const QString& name) const;
    QString text(const QString& name) const;
    const QList<std::pair<QString, fb::Value>>& columns() const { return m_columns; }

private:
    QList<std::pair<QString, fb::Value>> m_columns;
    QHash<QString, int> m_index;
};

// The eight file identifiers and the eight file names, in the order: main file, sections 8, 8.1, 9, 9.1,
// 10, 11, 12.
inline const QStringList IdColumns = {
    QStringLiteral("F3NDS"), QStringLiteral("F3080"), QStringLiteral("F3081"), QStringLiteral("F3090"),
    QStringLiteral("F3091"), QStringLiteral("F3100"), QStringLiteral("F3110"), QStringLiteral("F3120")};
inline const QStringList FileNameColumns = {
    QStringLiteral("FNNDS"), QStringLiteral("FN080"), QStringLiteral("FN081"), QStringLiteral("FN090"),
    QStringLiteral("FN091"), QStringLiteral("FN100"), QStringLiteral("FN110"), QStringLiteral("FN120")};
inline const QStringList FilePrefixes = {QStringLiteral("NO_NDS"),    QStringLiteral("NO_NDS.8"),
                                         QStringLiteral("NO_NDS.81"), QStringLiteral("NO_NDS.9"),
                                         QStringLiteral("NO_NDS.91"), QStringLiteral("NO_NDS.10"),
                                         QStringLiteral("NO_NDS.11"), QStringLiteral("NO_NDS.12")};

// The middle part of the file names: the two tax offices (each padded with "0" to four characters), the
// taxpayer (INN, and for an organization its KPP directly after it) and the date as yyyymmdd.
QString FileNameMiddle(const RowValues& row);
// The file names without extension, in the order of FileNameColumns.
QStringList FileNames(const RowValues& row);

// Every calculated column of the declaration row from its stored values and the sums of its blocks and
// lines. A row being inserted gets its period text and file names only.
Calculated Calculate(const RowValues& row, const DeclSums& sums, bool newRow);
Calculated Calculate(const FormDescription& form, const RowValues& row, const DeclSums& sums, bool newRow);

// Section 3's tax derived from a base at numerator/denominator, in whole roubles (halves away from zero):
// the form carries whole roubles, so the lines of section 3 add up to line 118 as written.
core::Money DerivedTax(core::Money base, int numerator, int denominator);

// The calculated columns of the blocks.
// Section 2: tax payable, P080 + P090 - P100 when positive, else 0.
core::Money AgentTaxPayable(core::Money p080, core::Money p090, core::Money p100);
// Section 3.1: the tax restored for one year row, P060 / 10 × share / 100, unrounded (seven decimals).
fb::Scaled RestoredTax(core::Money p060, const fb::Value& share);
// The amount columns of the blocks as the lists show them: whole roubles, a blank after, a blank for zero.
QString BlockAmountText(const fb::Value& v);

} // namespace decl
