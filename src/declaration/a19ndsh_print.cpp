/*
 * Chooses the print template for a declaration section and prepares the data a report of it runs
 * with. SectionPrints keeps one list of the five section prints per form, built once, and
 * FindSectionPrint looks an entry up by section code or template name. A19NDSH_Print opens the
 * declaration and its section lines in the data module for as long as the object lives. Fill then
 * hands the report context the data sets and the INN/KPP variable.
 */
#include "a19ndsh_print.h"

#include "decl_form.h"
#include "ta19nds_dm.h"

using namespace Qt::Literals::StringLiterals;

namespace decl {

namespace {

// Each entry pairs a section code with the form's template for it and the print menu tag.
QList<SectionPrint> printsOf(const FormDescription& form) {
    return {{u"kp"_s, form.Template(u"080"_s), 2},
            {u"dp"_s, form.Template(u"081"_s), 3},
            {u"kr"_s, form.Template(u"090"_s), 4},
            {u"dr"_s, form.Template(u"091"_s), 5},
            {u"ff"_s, form.Template(u"120"_s), 8}};
}

} // namespace

const QList<SectionPrint>& SectionPrints(const FormDescription& form) {
    // Both lists are built on first use and live for the program, so the pointers FindSectionPrint
    // returns stay valid. Only the A15 form selects the 2015 list; any other form gets the 2019
    // prints.
    static const QList<SectionPrint> p2019 = printsOf(Form2019()), p2015 = printsOf(Form2015());
    return form.form == Form::A15 ? p2015 : p2019;
}

const QList<SectionPrint>& SectionPrints() {
    return SectionPrints(Form2019());
}

const SectionPrint* FindSectionPrint(const FormDescription& form, const QString& sectionOrTemplate) {
    for (const SectionPrint& p : SectionPrints(form))
        if (p.section == sectionOrTemplate || p.templateName == sectionOrTemplate)
            return &p;
    return nullptr;
}

const SectionPrint* FindSectionPrint(const QString& sectionOrTemplate) {
    return FindSectionPrint(Form2019(), sectionOrTemplate);
}

// The declaration is opened first so that LineOrganization can report the organization behind the
// INN/KPP read at the end. The lines data set is closed before its parameters change and filtered
// by the section code, with a null SRC.
A19NDSH_Print::A19NDSH_Print(TA19NDS_dm& dm, qint64 nmr, const SectionPrint& print) : m_dm(dm) {
    dm.OpenDeclaration(nmr);
    fb::DataSet& lines = dm.qP_A19NDSH();
    lines.close();
    lines.setParam(u"NMR_"_s, nmr);
    lines.setParam(u"OPER_"_s, print.section);
    lines.setParam(u"SRC_"_s, fb::Value());
    lines.open();
    m_innKpp = dm.LineOrganization().innKpp();
}

// Closing the lines here ties their open data set to this object's lifetime.
A19NDSH_Print::~A19NDSH_Print() {
    m_dm.qP_A19NDSH().close();
}

void A19NDSH_Print::Fill(report::ReportContext& ctx) const {
    ctx.addDataSet(m_dm.frxA19NDS());
    ctx.addDataSet(m_dm.frxP_A19NDSH());
    ctx.setVariable(u"cINN_KPP"_s, report::Value::text(m_innKpp));
}

int A19NDSH_Print::rowCount() const {
    return m_dm.qP_A19NDSH().rowCount();
}

} // namespace decl
