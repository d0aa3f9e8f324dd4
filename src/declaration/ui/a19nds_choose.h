#pragma once
#include <QString>

#include <optional>
#include <utility>

class QWidget;
class TA19NDS_dm;
class TNKDm;

// The choosers the declaration's cards open from their code fields, each returning the chosen code or nothing
// when the user leaves it without a choice.
namespace decl::ui {

// An operation code for a section ("20", "31", "40", "50", "60", "70"), opened on the field's current code.
std::optional<QString> ChooseOperationCode(TA19NDS_dm& dm, QWidget* owner, const QString& section,
                                           const QString& current);
// The code of the place of filing.
std::optional<QString> ChoosePlace(QWidget* owner, const QString& current);
// The code of the form of reorganization or of liquidation.
std::optional<QString> ChooseReorganization(QWidget* owner, const QString& current);
// A reporting period: its year and its code.
std::optional<std::pair<QString, QString>> ChoosePeriod(QWidget* owner);
// A counterparty: its short name (the key the blocks of section 2 hold) and the details a block shows.
struct Counterparty {
    QString KLIEN, LIC, NAMEP, FML, IML, OTL, INN, KPP;
};
std::optional<Counterparty> ChooseCounterparty(TNKDm& nk, QWidget* owner, const QString& current);

} // namespace decl::ui
