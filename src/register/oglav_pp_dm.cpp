/*
 * Implements the print data modules. Each wraps a register selection, declares calculated columns
 * and fills them row by row from a PrintEntry read off the current row. Books and journals share
 * TOGLAV_pp_dm: addText and addAmount record column names in slot order, calcRow resolves their
 * field indices, and the family's calc writes values in that same order. The invoice list keeps
 * two data sets filtered alike, plus an advance flag per invoice that is filled while invoices are
 * calculated and read while lines are.
 */
#include "oglav_pp_dm.h"

#include "oglav_dm.h"

#include "core/nkdm.h"
#include "report/program_bindings.h"

using namespace Qt::Literals::StringLiterals;
using namespace oglav::pp;

namespace {

// Both procedures take the same four parameters, so setFilter serves either data set.
const QString kList = u"select * from PR_SF_LST(:DT1_, :DT2_, :KLIEN_, :STS_)"_s;
const QString kLines = u"select * from PR_SF_DOK(:DT1_, :DT2_, :KLIEN_, :STS_)"_s;

// Money goes to the database as a whole number of kopecks at Money::Scale.
fb::Value amount(core::Money m) {
    return fb::Value(fb::Scaled{m.kopecks(), core::Money::Scale});
}

// An empty counterparty and an absent mark are sent as null values, not as empty text or zero.
void setFilter(fb::DataSet& d, const QDate& dt1, const QDate& dt2, const QString& klien,
               std::optional<int> sts) {
    d.setParam(u"DT1_"_s, dt1);
    d.setParam(u"DT2_"_s, dt2);
    d.setParam(u"KLIEN_"_s, klien.isEmpty() ? fb::Value() : fb::Value(klien));
    d.setParam(u"STS_"_s, sts ? fb::Value(*sts) : fb::Value());
}

} // namespace

// Only the first row of S_OFFIC_REF is read. With no row every field stays default, and only LIC
// is trimmed.
Organization ReadOrganization(TNKDm& dm) {
    fb::Statement q(dm.trRead(), u"select LIC, NAMEP, NAMEV, INN, KPP, ADRES from S_OFFIC_REF"_s);
    q.open();
    Organization o;
    if (q.fetch()) {
        o.lic = q.value(0).toString().trimmed();
        o.name = q.value(1).toString();
        o.shortName = q.value(2).toString();
        o.inn = q.value(3).toString();
        o.kpp = q.value(4).toString();
        o.address = q.value(5).toString();
    }
    return o;
}

// The data set only selects, since the other statements are empty. Each column added later is
// recorded in m_names and filled by calcRow through calc.
TOGLAV_pp_dm::TOGLAV_pp_dm(TNKDm& dm, const QString& frxName, Organization org)
    : TdmBase(dm), m_org(std::move(org)) {
    setStatements(TOGLAV_dm::SelectSql(), QString(), QString(), QString(), QString());
    q().AddField(u"_data_"_s, 5);
    q().onCalcFields = [this](fb::DataSet& d, int row) { calcRow(d, row); };
    m_frx = std::make_shared<report::FrameworkDataSet>(frxName, q());
}

TOGLAV_pp_dm::~TOGLAV_pp_dm() = default;

// The order of the addText and addAmount calls fixes the slots that target() maps, so calc must
// write the columns in that same order.
void TOGLAV_pp_dm::addText(const QString& name, int width) {
    q().AddField(name, 1, width);
    m_names << name;
}

void TOGLAV_pp_dm::addAmount(const QString& name) {
    q().AddField(name, 8, core::Money::Scale);
    m_names << name;
}

// The mode is passed as its text code, which calc later reads back from the OPER_ parameter.
void TOGLAV_pp_dm::Open(oglav::Mode mode, const QDate& dt1, const QDate& dt2, const QString& klien) {
    q().close();
    TOGLAV_dm::SetParams(q(), oglav::ModeText(mode), dt1, dt2, klien, std::nullopt, std::nullopt, 1);
    q().open();
}

void TOGLAV_pp_dm::OpenSheet(oglav::Mode sheet, qint64 ndl) {
    q().close();
    TOGLAV_dm::SetParams(q(), oglav::ModeText(sheet), {}, {}, {}, std::nullopt, ndl, 1);
    q().open();
}

// Indices are looked up again whenever the field count changes. m_fieldCount starts at -1, so the
// first row always triggers the lookup.
void TOGLAV_pp_dm::calcRow(fb::DataSet& d, int row) {
    if (m_fieldCount != d.fieldCount()) {
        m_targets.clear();
        for (const QString& n : m_names)
            m_targets.push_back(d.fieldIndex(n));
        m_fieldCount = d.fieldCount();
    }
    calc(d, row, m_reader.read(d, row));
}

TOGLAV_pp_book_dm::TOGLAV_pp_book_dm(TNKDm& dm, const QString& frxName, BookEdition edition, Organization org)
    : TOGLAV_pp_dm(dm, frxName, std::move(org)), m_edition(edition), m_family(book::FamilyOf(edition)) {
    for (book::Text c : book::TextColumns(m_family))
        addText(book::Name(c), book::Width(c));
    for (book::Amount c : book::AmountColumns(m_family))
        addAmount(book::Name(c));
}

// Text columns fill slots 0 to n-1 and amounts follow, as in the constructor. With three text
// columns, for example, the first amount goes to slot 3.
void TOGLAV_pp_book_dm::calc(fb::DataSet& d, int row, const PrintEntry& p) {
    const oglav::Mode mode = oglav::ModeFromText(d.param(u"OPER_"_s).toString());
    const book::Row r = book::MakeRow(m_edition, p, mode, m_org);
    int slot = 0;
    for (book::Text c : book::TextColumns(m_family))
        d.setCalc(row, target(slot++), fb::Value(r[c]));
    for (book::Amount c : book::AmountColumns(m_family))
        d.setCalc(row, target(slot++), amount(r[c]));
}

TOGLAV_pp_KNIGA_dm::TOGLAV_pp_KNIGA_dm(TNKDm& dm, Organization org)
    : TOGLAV_pp_book_dm(dm, u"frxPR_KNIGA"_s, BookEdition::Y2009, std::move(org)) {}

TOGLAV_pp_KNIGA11_dm::TOGLAV_pp_KNIGA11_dm(TNKDm& dm, Organization org)
    : TOGLAV_pp_book_dm(dm, u"frxPR_KNIGA11"_s, BookEdition::Y2011, std::move(org)) {}

TOGLAV_pp_KNIGA14_dm::TOGLAV_pp_KNIGA14_dm(TNKDm& dm, BookEdition edition, Organization org)
    : TOGLAV_pp_book_dm(dm, u"frxPR_KNIGA14"_s, edition, std::move(org)) {
    // Only editions of family Y2014 may use this module; the assert checks this in debug builds.
    Q_ASSERT(book::FamilyOf(edition) == book::Family::Y2014);
}

TOGLAV_pp_journal_dm::TOGLAV_pp_journal_dm(TNKDm& dm, const QString& frxName, journal::Family family,
                                           Organization org)
    : TOGLAV_pp_dm(dm, frxName, std::move(org)), m_family(family) {
    for (journal::Text c : journal::TextColumns(family))
        addText(journal::Name(c), journal::Width(c));
}

void TOGLAV_pp_journal_dm::calc(fb::DataSet& d, int row, const PrintEntry& p) {
    const oglav::Mode mode = oglav::ModeFromText(d.param(u"OPER_"_s).toString());
    const journal::Row r = journal::MakeRow(m_family, p, mode, m_org);
    int slot = 0;
    for (journal::Text c : journal::TextColumns(m_family))
        d.setCalc(row, target(slot++), fb::Value(r[c]));
}

TOGLAV_pp_JURNA_dm::TOGLAV_pp_JURNA_dm(TNKDm& dm, Organization org)
    : TOGLAV_pp_journal_dm(dm, u"frxPR_JURNA"_s, journal::Family::Y2011, std::move(org)) {}

TOGLAV_pp_JURNA14_dm::TOGLAV_pp_JURNA14_dm(TNKDm& dm, Organization org)
    : TOGLAV_pp_journal_dm(dm, u"frxPR_JURNA14"_s, journal::Family::Y2014, std::move(org)) {}

// The lines data set runs on the module's database with its write transaction and is owned here.
// Each data set declares the columns its calc fills.
TOGLAV_pp_SF_LST_dm::TOGLAV_pp_SF_LST_dm(TNKDm& dm, Organization org)
    : TdmBase(dm), m_org(std::move(org)), m_lines(std::make_unique<fb::DataSet>(dm.db(), dm.trWrite())) {
    setStatements(kList, QString(), QString(), QString(), QString());
    m_lines->selectSql = kLines;
    q().AddField(u"_data_"_s, 5);
    for (int c = 0; c < sflist::TextCount; ++c)
        q().AddField(sflist::Name(sflist::Text(c)), 1, sflist::Width(sflist::Text(c)));
    m_lines->AddField(u"_data_"_s, 5);
    for (int c = 0; c < sflist::LineTextCount; ++c)
        m_lines->AddField(sflist::Name(sflist::LineText(c)), 1, sflist::Width(sflist::LineText(c)));
    q().onCalcFields = [this](fb::DataSet& d, int row) { calcInvoice(d, row); };
    m_lines->onCalcFields = [this](fb::DataSet& d, int row) { calcLine(d, row); };
    m_frxList = std::make_shared<report::FrameworkDataSet>(u"frxPR_SF_LST"_s, q());
    m_frxLines = std::make_shared<report::FrameworkDataSet>(u"frxPR_SF_DOK"_s, *m_lines);
}

TOGLAV_pp_SF_LST_dm::~TOGLAV_pp_SF_LST_dm() = default;

void TOGLAV_pp_SF_LST_dm::Open(const QDate& dt1, const QDate& dt2, const QString& klien,
                               std::optional<int> sts) {
    q().close();
    m_lines->close();
    // Clearing m_advance keeps the flags of an earlier opening away from the new lines.
    m_advance.clear();
    setFilter(q(), dt1, dt2, klien, sts);
    setFilter(*m_lines, dt1, dt2, klien, sts);
    q().open();
    // The lines need to know which invoices are advance invoices: read after their invoices.
    m_lines->open();
}

// Target indices are resolved on the first invoice row only and reused after that.
void TOGLAV_pp_SF_LST_dm::calcInvoice(fb::DataSet& d, int row) {
    if (m_invoiceTargets.empty())
        for (int c = 0; c < sflist::TextCount; ++c)
            m_invoiceTargets.push_back(d.fieldIndex(sflist::Name(sflist::Text(c))));
    const PrintEntry p = m_reader.read(d, row);
    // Records the invoice's NMR with its advance flag for calcLine. A later row with the same NMR
    // overwrites the flag.
    m_advance.insert(d.value(row, u"NMR"_s).toInt(), p.e.isAdvance());
    const sflist::Row r = sflist::MakeRow(p, m_org);
    for (int c = 0; c < sflist::TextCount; ++c)
        d.setCalc(row, m_invoiceTargets[size_t(c)], fb::Value(r.text[size_t(c)]));
}

void TOGLAV_pp_SF_LST_dm::calcLine(fb::DataSet& d, int row) {
    if (m_lineTargets.empty()) {
        for (int c = 0; c < sflist::LineTextCount; ++c)
            m_lineTargets.push_back(d.fieldIndex(sflist::Name(sflist::LineText(c))));
        // Positions in this list are the indices used by v() below: 0 is NMR, 7 and 8 are
        // decimals, and 9 to 11 are money.
        const QStringList fields = {u"NMR"_s, u"EDIZM"_s, u"EDCOD"_s, u"NDS"_s,  u"LAND"_s, u"LCOD"_s,
                                    u"GTD"_s, u"KLV1"_s,  u"CEN1"_s,  u"STO1"_s, u"NAL1"_s, u"SUM1"_s};
        for (int i = 0; i < fields.size(); ++i)
            m_lineFields[size_t(i)] = d.fieldIndex(fields[i]);
    }
    auto v = [&](int i) { return d.value(row, m_lineFields[size_t(i)]); };
    // Quantity and price are read at six decimal places; amounts are read as kopecks at Money's
    // scale.
    auto decimal = [&](int i) {
        const fb::Scaled s = v(i).toScaled(6);
        return core::Decimal::fromScaled(s.value, s.scale);
    };
    auto money = [&](int i) { return core::Money::fromKopecks(v(i).toScaled(core::Money::Scale).value); };
    sflist::Line l;
    l.edizm = v(1).toString();
    l.edcod = v(2).toString();
    l.nds = v(3).toString();
    l.land = v(4).toString();
    l.lcod = v(5).toString();
    l.gtd = v(6).toString();
    l.klv1 = decimal(7);
    l.cen1 = decimal(8);
    l.sto1 = money(9);
    l.nal1 = money(10);
    l.sum1 = money(11);
    // An NMR not seen among the invoices gives false from QHash::value, so its line prints as not
    // an advance.
    const sflist::LineRow r = sflist::MakeLine(l, m_advance.value(v(0).toInt()));
    for (int c = 0; c < sflist::LineTextCount; ++c)
        d.setCalc(row, m_lineTargets[size_t(c)], fb::Value(r.text[size_t(c)]));
}
