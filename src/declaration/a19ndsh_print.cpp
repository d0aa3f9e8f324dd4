#include "a19ndsh_print.h"

#include "ta19nds_dm.h"

using namespace Qt::Literals::StringLiterals;

namespace decl {

const QList<SectionPrint>& SectionPrints() {
    static const QList<SectionPrint> p = {{u"kp"_s, u"p_a19nds080"_s, 2},
                                          {u"dp"_s, u"p_a19nds081"_s, 3},
                                          {u"kr"_s, u"p_a19nds090"_s, 4},
                                          {u"dr"_s, u"p_a19nds091"_s, 5},
                                          {u"ff"_s, u"p_a19nds120"_s, 8}};
    return p;
}

const SectionPrint* FindSectionPrint(const QString& sectionOrTemplate) {
    for (const SectionPrint& p : SectionPrints())
        if (p.section == sectionOrTemplate || p.templateName == sectionOrTemplate)
            return &p;
    return nullptr;
}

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
