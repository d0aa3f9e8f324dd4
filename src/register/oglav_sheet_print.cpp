/*
 * Builds what one print of an additional sheet needs. A fixed table ties each template name to its
 * book and to the edition whose row layout it uses. The print object's constructor reads and
 * checks the sheet header by key, keeps its texts and both totals, and opens the edition's book
 * data module on the sheet's rows. Fill then hands the report that data set, the SheetVariables
 * list and the page offset.
 */
#include "oglav_sheet_print.h"

#include "oglav_dm.h"
#include "oglav_pp_dm.h"

#include "core/nkdm.h"
#include "fb/error.h"

using namespace Qt::Literals::StringLiterals;

namespace oglav::pp {

const QList<SheetTemplate>& SheetTemplates() {
    using E = BookEdition;
    // Names may share an edition: p_dopli_r13 and p_dopli_r11 both print Y2011 rows, and
    // p_dopli_p172 prints Y2021 rows.
    static const QList<SheetTemplate> t = {
        {u"p_dopli_r26"_s, Mode::dr, E::Y2026},  {u"p_dopli_r19"_s, Mode::dr, E::Y2021},
        {u"p_dopli_r172"_s, Mode::dr, E::Y2017}, {u"p_dopli_r14"_s, Mode::dr, E::Y2014},
        {u"p_dopli_r13"_s, Mode::dr, E::Y2011},  {u"p_dopli_r11"_s, Mode::dr, E::Y2011},
        {u"p_dopli_r"_s, Mode::dr, E::Y2009},    {u"p_dopli_p26"_s, Mode::dp, E::Y2026},
        {u"p_dopli_p172"_s, Mode::dp, E::Y2021}, {u"p_dopli_p14"_s, Mode::dp, E::Y2014},
        {u"p_dopli_p13"_s, Mode::dp, E::Y2011},  {u"p_dopli_p11"_s, Mode::dp, E::Y2011},
        {u"p_dopli_p"_s, Mode::dp, E::Y2009},
    };
    return t;
}

const SheetTemplate* FindSheetTemplate(QStringView name) {
    // The pointer returned points into the static list, so it stays valid for the program's life.
    // The first entry with the name wins.
    for (const SheetTemplate& t : SheetTemplates())
        if (t.name == name)
            return &t;
    return nullptr;
}

QList<std::pair<QString, report::Value>> SheetVariables(const SheetTemplate& t, const SheetHeader& h,
                                                        int page, const Organization& org) {
    using report::Value;
    QList<std::pair<QString, Value>> v = {
        {u"PAGE_"_s, Value::text(QString::number(page))},
        {u"cINN_KPP"_s, Value::text(org.innKpp())},
        {u"cDopNum"_s, Value::text(h.number.trimmed())},
        {u"cDopDat"_s, Value::text(h.date.isValid() ? h.date.toString(u"dd.MM.yyyy"_s) : QString())},
        {u"cPeriod"_s, Value::text(h.period.trimmed())},
        {u"cYear"_s, Value::text(h.year.trimmed())},
    };
    // The header's totals go into the printed columns exactly as a row of the sheet with those amounts would.
    const auto printed = [&](const Side& side) {
        // Only the book's own side of the dummy entry is filled; the other keeps its default
        // amounts.
        PrintEntry p;
        p.e.oper = h.oper;
        (t.sheet == Mode::dr ? p.e.r : p.e.p) = side;
        return book::MakeRow(t.edition, p, t.sheet, org);
    };
    const book::Row start = printed(h.start), result = printed(h.result);
    // For each amount column of the edition's family two variables are made. For example, SUM_K
    // yields ITOGO_SUM_K from the start and VSEGO_SUM_K from the result, each a two-decimal value
    // built from kopecks.
    for (book::Amount c : book::AmountColumns(book::FamilyOf(t.edition))) {
        v.append({u"ITOGO_"_s + book::Name(c), Value::decimal(start[c].kopecks(), 2)});
        v.append({u"VSEGO_"_s + book::Name(c), Value::decimal(result[c].kopecks(), 2)});
    }
    return v;
}

} // namespace oglav::pp

using namespace oglav::pp;

TOGLAV_Dop_pp_Print::TOGLAV_Dop_pp_Print(TNKDm& nk, const SheetTemplate& t, qint64 nmr, int page)
    : m_template(t), m_org(ReadOrganization(nk)), m_page(page) {
    {
        TOGLAV_dm entry(nk);
        fb::DataSet& q = entry.qOGLAV();
        // The header is fetched through OGLAV_REF with this mode's parameters. An empty result
        // leaves oper empty, so both a missing key and another entry kind end in the throw below.
        q.selectSql = u"select * from OGLAV_REF(:NMR_)"_s;
        TOGLAV_dm::SetParams(q, oglav::ModeText(t.sheet));
        q.setParam(u"NMR_"_s, fb::Value(nmr));
        q.open();
        const QString oper = q.isEmpty() ? QString() : q.value(u"OPER"_s).toString();
        if (oper != oglav::ModeText(t.sheet))
            throw fb::Error(t.sheet == oglav::Mode::dr
                                ? u"Запись реестра %1 — не допЛист книги продаж"_s.arg(nmr)
                                : u"Запись реестра %1 — не допЛист книги покупок"_s.arg(nmr));
        oglav::EntryReader reader;
        // Amounts come through EntryReader from the current row, while the texts are read by name:
        // the period is kept in DOK_N and the year in DOK_S.
        const oglav::Entry e = reader.read(q, q.position());
        m_header.oper = oper;
        m_header.number = q.value(u"DOK_F"_s).toString();
        m_header.date = q.value(u"DAT_F"_s).toDate();
        m_header.period = q.value(u"DOK_N"_s).toString();
        m_header.year = q.value(u"DOK_S"_s).toString();
        // A sales sheet starts from its purchase side and ends on its sales side; a purchase sheet the other
        // way.
        const bool sales = t.sheet == oglav::Mode::dr;
        m_header.start = sales ? e.p : e.r;
        m_header.result = sales ? e.r : e.p;
    }
    // The edition's family picks the book data module; only the Y2014 family's module also takes
    // the edition itself.
    switch (book::FamilyOf(t.edition)) {
    case book::Family::Y2009:
        m_dm = std::make_unique<TOGLAV_pp_KNIGA_dm>(nk, m_org);
        break;
    case book::Family::Y2011:
        m_dm = std::make_unique<TOGLAV_pp_KNIGA11_dm>(nk, m_org);
        break;
    case book::Family::Y2014:
        m_dm = std::make_unique<TOGLAV_pp_KNIGA14_dm>(nk, t.edition, m_org);
        break;
    }
    // Fill and rowCount both read through the module opened here.
    m_dm->OpenSheet(t.sheet, nmr);
}

// Defined here rather than in the header, which only forward-declares TOGLAV_pp_book_dm for the
// unique_ptr.
TOGLAV_Dop_pp_Print::~TOGLAV_Dop_pp_Print() = default;

void TOGLAV_Dop_pp_Print::Fill(report::ReportContext& ctx) const {
    ctx.addDataSet(m_dm->frx());
    for (const auto& [name, value] : SheetVariables(m_template, m_header, m_page, m_org))
        ctx.setVariable(name, value);
    // "Начать со страницы": the sheets are numbered from that page on.
    ctx.setPageOffset(std::max(0, m_page - 1));
}

// The count of the sheet's rows in the module's data set, as OpenSheet left it.
int TOGLAV_Dop_pp_Print::rowCount() const {
    return m_dm->q().rowCount();
}
