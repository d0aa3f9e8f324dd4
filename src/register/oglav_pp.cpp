/*
 * Maps print template names to what each one prints and builds a report from a template and its
 * parameters. PrintTemplates is one static table that FindPrintTemplate searches. QuarterOf and
 * JournalParams give a journal its period, and PrintVariables gives the variables for each kind.
 * TOGLAV_pp_Print reads the organization once, then opens the print data module that fits the
 * template's kind and family. Fill later hands that module's data sets and the variables to a
 * report context.
 */
#include "oglav_pp.h"

#include "oglav_pp_dm.h"

#include "core/nkdm.h"

using namespace Qt::Literals::StringLiterals;

namespace oglav::pp {

// The table is built on the first call and kept for the rest of the program, so pointers into it
// stay valid. A name that appeared twice would only ever be found at its first entry.
const QList<PrintTemplate>& PrintTemplates() {
    using E = BookEdition;
    using J = journal::Family;
    const auto book = [](const QString& name, const QString& caption, Mode mode, E edition) {
        return PrintTemplate{name, caption, mode, PrintKind::Book, edition, J::Y2014};
    };
    const auto journal = [](const QString& name, const QString& caption, Mode mode, J family) {
        return PrintTemplate{name, caption, mode, PrintKind::Journal, E::Y2021, family};
    };
    static const QList<PrintTemplate> t = {
        book(u"pr_kniga_r26"_s, u"  Книга продаж"_s, Mode::kr, E::Y2026),
        book(u"pr_kniga_r19"_s, u"  Книга продаж от 19.01.2019"_s, Mode::kr, E::Y2021),
        book(u"pr_kniga_r172"_s, u"  Книга продаж от 19.08.2017"_s, Mode::kr, E::Y2017),
        book(u"pr_kniga_r14"_s, u"  Книга продаж от 30.07.2014"_s, Mode::kr, E::Y2014),
        book(u"pr_kniga_r11"_s, u"  Книга продаж от 26.12.2011"_s, Mode::kr, E::Y2011),
        book(u"pr_kniga_r"_s, u"  Книга продаж от 26.05.2009"_s, Mode::kr, E::Y2009),
        book(u"pr_kniga_p26"_s, u"  Книга покупок"_s, Mode::kp, E::Y2026),
        book(u"pr_kniga_p172"_s, u"  Книга покупок от 19.08.2017"_s, Mode::kp, E::Y2021),
        book(u"pr_kniga_p14"_s, u"  Книга покупок от 30.07.2014"_s, Mode::kp, E::Y2014),
        book(u"pr_kniga_p11"_s, u"  Книга покупок от 26.12.2011"_s, Mode::kp, E::Y2011),
        book(u"pr_kniga_p"_s, u"  Книга покупок от 26.05.2009"_s, Mode::kp, E::Y2009),
        journal(u"pr_jurna_r172"_s, u"  Журнал выданных СФ"_s, Mode::fr, J::Y2014),
        journal(u"pr_jurna_r14"_s, u"  Журнал выданных СФ от 30.07.2014"_s, Mode::fr, J::Y2014),
        journal(u"pr_jurna_r"_s, u"  Журнал выданных СФ от 26.12.2011"_s, Mode::fr, J::Y2011),
        journal(u"pr_jurna_p172"_s, u"  Журнал полученных СФ"_s, Mode::fp, J::Y2014),
        journal(u"pr_jurna_p14"_s, u"  Журнал полученных СФ от 30.07.2014"_s, Mode::fp, J::Y2014),
        journal(u"pr_jurna_p"_s, u"  Журнал полученных СФ от 26.12.2011"_s, Mode::fp, J::Y2011),
        PrintTemplate{u"pr_sf_lst"_s, QString(), Mode::fr, PrintKind::InvoiceList, E::Y2021, J::Y2014},
    };
    return t;
}

// Compares whole names and returns the address of the entry inside the static table, not a copy.
const PrintTemplate* FindPrintTemplate(QStringView name) {
    for (const PrintTemplate& t : PrintTemplates())
        if (t.name == name)
            return &t;
    return nullptr;
}

// The quarter comes from the month. Month 8 gives (8 - 1) / 3 + 1 = 3, months 1 to 3 give 1 and
// months 10 to 12 give 4. The year is the date's own.
Quarter QuarterOf(const QDate& d) {
    return Quarter{(d.month() - 1) / 3 + 1, d.year()};
}

// Only the period and the quarter are set; counterparty and mark stay empty. For quarter 3 the
// period runs from the first day of month 7 (3 * 3 - 2) to the day before month 10 begins.
PrintParams JournalParams(const Quarter& q) {
    PrintParams p;
    p.quarter = q;
    p.dt1 = q.first();
    p.dt2 = q.last();
    return p;
}

QList<std::pair<QString, report::Value>> PrintVariables(const PrintTemplate& t, const PrintParams& p,
                                                        const Organization& org) {
    using report::Value;
    // An invalid date is printed as blank form text instead of a date value, so DT1_ and DT2_ are
    // filled even when no period is given.
    const auto date = [](const QDate& d) {
        return d.isValid() ? Value::date(d) : Value::text(u"    .   .    "_s);
    };
    QList<std::pair<QString, Value>> v;
    switch (t.kind) {
    case PrintKind::Book:
        // An empty counterparty gives an empty KLIEN_, not bare slashes.
        v = {{u"DT1_"_s, date(p.dt1)},
             {u"DT2_"_s, date(p.dt2)},
             {u"cINN_KPP"_s, Value::text(org.innKpp())},
             {u"KLIEN_"_s, Value::text(p.klien.isEmpty() ? QString() : u"/ "_s + p.klien + u" /"_s)}};
        break;
    case PrintKind::Journal:
        v = {{u"DT1_"_s, date(p.dt1)},
             {u"DT2_"_s, date(p.dt2)},
             {u"KVA_"_s, Value::integer(p.quarter.number)},
             {u"GOD_"_s, Value::integer(p.quarter.year)}};
        break;
    // The invoice list sets no variables, so Fill passes it only its data sets.
    case PrintKind::InvoiceList:
        break;
    }
    return v;
}

} // namespace oglav::pp

using namespace oglav::pp;

// m_org is declared before m_dm, so it is already read when the body hands it to a module.
TOGLAV_pp_Print::TOGLAV_pp_Print(TNKDm& nk, const PrintTemplate& t, const PrintParams& p)
    : m_template(t), m_params(p), m_org(ReadOrganization(nk)) {
    // The invoice list has its own module with two data sets, invoices and lines, filtered by the
    // mark as well. It returns early because that module does not have the Open(mode, ...) used
    // below.
    if (t.kind == PrintKind::InvoiceList) {
        auto dm = std::make_unique<TOGLAV_pp_SF_LST_dm>(nk, m_org);
        dm->Open(p.dt1, p.dt2, p.klien, p.sts);
        m_dataSets = {dm->frxPR_SF_LST(), dm->frxPR_SF_DOK()};
        m_dm = std::move(dm);
        return;
    }
    std::unique_ptr<TOGLAV_pp_dm> dm;
    // Journals of family Y2011 get the JURNA module and any other family gets JURNA14. Books
    // choose by the family of their edition, and only the Y2014 module is given the edition.
    if (t.kind == PrintKind::Journal) {
        if (t.journal == journal::Family::Y2011)
            dm = std::make_unique<TOGLAV_pp_JURNA_dm>(nk, m_org);
        else
            dm = std::make_unique<TOGLAV_pp_JURNA14_dm>(nk, m_org);
    } else {
        switch (book::FamilyOf(t.edition)) {
        case book::Family::Y2009:
            dm = std::make_unique<TOGLAV_pp_KNIGA_dm>(nk, m_org);
            break;
        case book::Family::Y2011:
            dm = std::make_unique<TOGLAV_pp_KNIGA11_dm>(nk, m_org);
            break;
        case book::Family::Y2014:
            dm = std::make_unique<TOGLAV_pp_KNIGA14_dm>(nk, t.edition, m_org);
            break;
        }
    }
    // A journal lists every counterparty of its quarter.
    dm->Open(t.mode, p.dt1, p.dt2, t.kind == PrintKind::Book ? p.klien : QString());
    m_dataSets = {dm->frx()};
    m_dm = std::move(dm);
}

// Defined here because unique_ptr needs TdmBase as a complete type to delete it, and the header
// only forward-declares it.
TOGLAV_pp_Print::~TOGLAV_pp_Print() = default;

// The variables are recomputed from the stored template and parameters on every call.
void TOGLAV_pp_Print::Fill(report::ReportContext& ctx) const {
    for (const report::DataSetPtr& ds : m_dataSets)
        ctx.addDataSet(ds);
    for (const auto& [name, value] : PrintVariables(m_template, m_params, m_org))
        ctx.setVariable(name, value);
}

// Counts the rows of the module's main data set. For the list these are the invoices, not their
// lines.
int TOGLAV_pp_Print::rowCount() const {
    return m_dm->q().rowCount();
}
