/*
 * Fills the print window of a declaration section and registers the section lists and prints with
 * the declaration window. FillReport finds the section's print description for the declaration's
 * form by the report name, builds the print data for the declaration number and fills the report
 * context from it. InstallDeclarationLines ties each section list code to a list window and each
 * print tag to a report window.
 */
#include "ta19ndsh_pp.h"

#include "ta19nds_doc.h"
#include "ta19ndsh1_fm.h"

#include "declaration/a19ndsh_list.h"
#include "declaration/ta19nds_dm.h"

#include "core/nkdm.h"

using namespace Qt::Literals::StringLiterals;

TA19NDSH_pp::TA19NDSH_pp(QWidget* owner, const QString& reportName, TA19NDS_dm& dm, qint64 nmr)
    : Tpp(owner, reportName), m_dm(dm), m_nmr(nmr) {}

TA19NDSH_pp::~TA19NDSH_pp() = default;

void TA19NDSH_pp::FillReport() {
    const decl::SectionPrint* p = decl::FindSectionPrint(m_dm.form(), reportName());
    // An unknown report name leaves the report unfilled and m_print empty.
    if (!p)
        return;
    try {
        m_print = std::make_unique<decl::A19NDSH_Print>(m_dm, m_nmr, *p);
        m_print->Fill(context());
    } catch (const std::exception& e) {
        // After a failure the partly built print data is dropped, so printData() returns null, and
        // the error goes to the database error dialog.
        m_print.reset();
        m_dm.nk().ShowDBError(e);
    }
}

void InstallDeclarationLines() {
    for (const QString& section : {u"kp"_s, u"dp"_s, u"kr"_s, u"dr"_s, u"fr"_s, u"fp"_s, u"ff"_s}) {
        // Sections made of sheets open the TA19NDSH1_fm list and the others TA19NDSH_fm; the
        // choice is fixed per section at install time.
        const bool sheets = decl::SectionOfSheets(section);
        TA19NDS_doc::RegisterSectionEditor(
            decl::SectionListCode(section),
            [section, sheets](TA19NDS_doc& window, TA19NDS_dm& dm, qint64 nmr) {
                if (sheets) {
                    TA19NDSH1_fm list(dm, nmr, section, &window);
                    list.exec();
                } else {
                    TA19NDSH_fm list(dm, nmr, section, &window);
                    list.exec();
                }
            });
    }
    // The menu's items are the same in both forms; the template is the one of the declaration's form.
    for (const decl::SectionPrint& p : decl::SectionPrints())
        TA19NDS_doc::RegisterPrint(p.tag, [section = p.section](TA19NDS_doc& window, TA19NDS_dm& dm,
                                                                qint64 nmr) {
            // The template name is looked up when the item is chosen, by section, in the form of
            // the open declaration, so one registered tag serves both forms.
            ShowReportWindow<TA19NDSH_pp>(&window, decl::FindSectionPrint(dm.form(), section)->templateName,
                                          dm, nmr);
        });
}
