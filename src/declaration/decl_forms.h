#pragma once
#include <QList>
#include <QString>

#include <optional>

namespace decl {

// The forms of the declaration the program keeps, each over its own tables.
enum class Form { None, A15, A19 };

// One row of the table that says which form serves which years and whether the program has it. A later
// form is one more row here (and its own tables and writer).
struct FormYears {
    int firstYear;
    int lastYear; // inclusive
    Form form;
    bool available;  // whether this program can keep declarations of these years
    QString refusal; // what the period chooser says of these years when the form is not available
};
const QList<FormYears>& FormTable();

// The form of a declaration of the year (four digits); None for a year no row covers.
Form FormOfYear(int year);

// Why a declaration cannot be made for the year typed in the period chooser, or nothing when it can: an empty
// year, a year before 2015, a year whose form the program does not have.
std::optional<QString> YearRefusal(const QString& yearText);

// The electronic format (ВерсФорм) a declaration of this year and period is written in: "5.04" to "5.10";
// empty when the program has no format for it (a year after the last form it knows).
QString FormatVersion(const QString& god, const QString& per);

} // namespace decl
