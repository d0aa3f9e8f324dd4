#pragma once
#include <QList>
#include <QString>

namespace decl {

// A code of a fixed list and its wording.
struct CodeName {
    QString code;
    QString name;
};

// Codes of the place where the declaration is filed (ПоМесту), in the order the chooser lists them.
const QList<CodeName>& PlaceCodes();
// Codes of the form of reorganization and the code of liquidation (ФормРеорг), in the chooser's order.
const QList<CodeName>& ReorganizationCodes();

// The place of filing a new declaration starts with: 214 for an organization, 116 for an entrepreneur.
QString DefaultPlace(const QString& lic);

// The section codes of the declaration's section list, each with its title, in the order of the form.
const QList<CodeName>& SectionTitles();
// The title of a section code, or empty.
QString SectionTitle(const QString& raz);

// The caption of the operation-code window: by group "1" to "5", "  Операции" for a section code.
QString OperationWindowCaption(const QString& group);
// The groups of operation codes of the reference menu, "1" to "5", with their menu texts.
const QList<CodeName>& OperationGroups();

// Codes the program writes itself in sections 4 and 6 (they are constants, not rows of the code table).
inline const QString Code1010447 = QStringLiteral("1010447");
inline const QString Code1010448 = QStringLiteral("1010448");
inline const QString Code1010449 = QStringLiteral("1010449");
inline const QString Code1010450 = QStringLiteral("1010450");
// The budget classification code of VAT on goods sold in Russia (section 1 line 020, section 2 line 040).
inline const QString BudgetCode = QStringLiteral("18210301000011000110");

} // namespace decl
