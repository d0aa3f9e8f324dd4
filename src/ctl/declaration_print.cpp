/*
 * Prints a formed declaration to PDF. Sections 1 to 7 come from one report filled from
 * PrintFormedDeclaration. With --all, each section that holds lines is prepared as a separate
 * report and appended. Every report uses the same organization row from the offices module. Report
 * errors and the refusals PrintRefusal recognizes end with exit code 1.
 */
#include "declaration_command.h"

#include "core/appenv.h"
#include "declaration/a19ndsh_list.h"
#include "declaration/a19ndsh_print.h"
#include "declaration/decl_print.h"
#include "declaration/ta19nds_dm.h"
#include "refbooks/s_offic_dm.h"
#include "report/export.h"
#include "report/layout.h"
#include "report/program_bindings.h"
#include "report/report_paths.h"
#include "report/template.h"

#include <QGuiApplication>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// One report laid out with the organization and the data `fill` registers.
report::PreparedReport prepare(const QString& name, const report::DataSetPtr& organization,
                               const std::function<void(report::ReportContext&)>& fill) {
    report::ReportContext ctx;
    ctx.setOrganization(organization);
    fill(ctx);
    return report::buildReport(report::loadTemplate(report::reportTemplatePath(core::programDir(), name)),
                               ctx);
}

// The pages of sections 8, 8.1, 9, 9.1 and 12 that hold lines, after those of sections 1 to 7.
void appendSectionPrints(report::PreparedReport& r, TA19NDS_dm& a19, qint64 nmr,
                         const report::DataSetPtr& organization) {
    for (const decl::SectionPrint& p : decl::SectionPrints(a19.form())) {
        // The declaration is reopened on each pass before its R<code>_Z field is read; only "*"
        // there lets the section's pages be prepared.
        a19.OpenDeclaration(nmr);
        if (a19.qA19NDS().value(u"R"_s + decl::SectionListCode(p.section) + u"_Z"_s).toString() != u"*"_s)
            continue;
        decl::A19NDSH_Print data(a19, nmr, p);
        r.append(prepare(p.templateName, organization, [&](report::ReportContext& c) { data.Fill(c); }));
    }
}

} // namespace

int printDeclarationCommand(const QStringList& given, TNKDm& dm, QTextStream& out, QTextStream& err) {
    QStringList args = given;
    const bool all = args.removeAll(u"--all"_s) > 0;
    bool ok = false;
    const qint64 nmr = args.value(0).toLongLong(&ok);
    // Only an output that the export helper classifies as PDF passes; .xlsx or .rtf give exit code
    // 2.
    if (args.size() != 2 || !ok || nmr <= 0 || report::exportFormatOf(args[1]) != report::ExportFormat::Pdf) {
        err << u"Использование: vanorctl declaration print NMR ФАЙЛ.pdf [--all] --db ПУТЬ"_s << Qt::endl;
        return 2;
    }
    // Fonts need a QGuiApplication; a plain QCoreApplication is refused with exit code 1.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        err << u"для печати нужен QGuiApplication (шрифты)"_s << Qt::endl;
        return 1;
    }
    const std::unique_ptr<TA19NDS_dm> module = OpenDeclarationModule(dm, nmr);
    TA19NDS_dm& a19 = *module;
    try {
        const decl::PrintedDeclaration printed = decl::PrintFormedDeclaration(a19, nmr);
        report::registerProgramFunctions(dm);
        TS_OFFIC_dm offic(dm);
        offic.Open();
        const report::DataSetPtr organization = report::snapshotCurrentRow(u"frxS_OFFIC"_s, offic.q());
        report::PreparedReport r =
            prepare(decl::kDeclarationReport, organization,
                    [&](report::ReportContext& c) { decl::FillDeclarationReport(c, printed); });
        if (all)
            appendSectionPrints(r, a19, nmr, organization);
        QString error;
        if (!report::exportPdf(r, args[1], &error)) {
            err << error << Qt::endl;
            return 1;
        }
        // The page count covers the declaration and any appended sections.
        out << u"Записан %1: страниц %2"_s.arg(args[1]).arg(r.pages.size()) << Qt::endl;
        return 0;
    } catch (const report::ReportError& e) {
        err << e.message() << Qt::endl;
    } catch (const std::exception& e) {
        // Exceptions that PrintRefusal does not recognize propagate to the caller; recognized
        // ones, such as a report not yet formed, become the message.
        const auto refusal = decl::PrintRefusal(e);
        if (!refusal)
            throw;
        err << *refusal << Qt::endl;
    }
    return 1;
}
