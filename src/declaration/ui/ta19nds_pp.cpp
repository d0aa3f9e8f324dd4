/*
 * Prints sections 1 to 7. The registered menu action reads the formed declaration back, then opens
 * a report window that keeps the result and fills the report from it.
 */
#include "ta19nds_pp.h"

#include "ta19nds_doc.h"

#include "declaration/ta19nds_dm.h"

#include "core/nkdm.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkgrid.h"

using namespace Qt::Literals::StringLiterals;

TA19NDS_pp::TA19NDS_pp(QWidget* owner, const QString& reportName, decl::PrintedDeclaration printed)
    : Tpp(owner, reportName), m_printed(std::move(printed)) {}

void TA19NDS_pp::FillReport() {
    decl::FillDeclarationReport(context(), m_printed);
}

void InstallDeclarationPrint() {
    TA19NDS_doc::RegisterPrint(1, [](TA19NDS_doc& window, TA19NDS_dm& dm, qint64 nmr) {
        decl::PrintedDeclaration printed;
        try {
            printed = decl::PrintFormedDeclaration(dm, nmr);
        } catch (const std::exception& e) {
            // A failure that PrintRefusal turns into a message is shown as a refusal, and no
            // window opens; any other failure is rethrown.
            if (const auto message = decl::PrintRefusal(e)) {
                ShowCancel(window.g, u"= Запрет ="_s, *message, QString());
                return;
            }
            throw;
        }
        ShowReportWindow<TA19NDS_pp>(&window, decl::kDeclarationReport, std::move(printed));
    });
}
