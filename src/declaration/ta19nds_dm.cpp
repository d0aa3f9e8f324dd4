/*
 * Builds the data module of a VAT declaration: the declaration row and the data sets of sections 2
 * to 12. Each set takes its statements from the form description and fills its calculated columns
 * in onCalcFields. Because every statement passes through the form's Sql and the columns come from
 * the form, one class serves both forms; TA15NDS_dm only picks the 2015 form. The Detail observer
 * keeps section 5's operations on the current period. The line sets share a LineCalc that caches
 * field indexes and drops the organization whenever they reload. Form and Dissolve switch the
 * formed mark STS, and the declaration row's totals come from ReadSums.
 */
#include "ta19nds_dm.h"

#include "a19nds_codes.h"
#include "a19nds_columns.h"
#include "decl_form.h"

#include "register/oglav_pp_dm.h"

#include "core/clearfields.h"
#include "core/moneyvalue.h"
#include "core/nkdm.h"
#include "core/nkfuncs.h"
#include "fb/error.h"
#include "fb/statement.h"
#include "report/program_bindings.h"

#include <QUuid>

using namespace Qt::Literals::StringLiterals;
using core::Money;

// Each global is set by the first module built for its form and cleared by that module's
// destructor, so it is null while no such module exists.
TA19NDS_dm* A19NDS_dm = nullptr;
TA15NDS_dm* A15NDS_dm = nullptr;

namespace {

// Every set works on the write transaction. Only when a table is named does it get insert, update,
// delete and lock statements from decl::Statements for the given columns; the section list, the
// sources and the print view get none here.
std::unique_ptr<fb::DataSet> makeSet(TNKDm& nk, const QString& select, const QString& refresh,
                                     const QString& key, const QString& table = QString(),
                                     const QStringList& columns = {}) {
    auto d = std::make_unique<fb::DataSet>(nk.db(), nk.trWrite());
    d->selectSql = select;
    d->refreshSql = refresh;
    d->keyField = key;
    if (!table.isEmpty()) {
        const decl::TableStatements t = decl::Statements(table, key, columns);
        d->insertSql = t.insert;
        d->updateSql = t.update;
        d->deleteSql = t.del;
        d->lockSql = t.lock;
    }
    d->AddField(u"_data_"_s, 5);
    return d;
}

// Adds a text column "<column>_G" for each amount column: whole roubles, a blank after, a blank for zero.
void addAmountTexts(fb::DataSet& d, const QStringList& amounts) {
    for (const QString& c : amounts)
        d.AddField(c + u"_G"_s, 1, 18);
    // The handler already installed is kept and run first, so this chains instead of replacing it.
    // Sections 2 and 3.1 install their own handler before calling this, so the texts are built
    // from amounts computed in the same pass.
    auto previous = d.onCalcFields;
    d.onCalcFields = [amounts, previous](fb::DataSet& ds, int row) {
        if (previous)
            previous(ds, row);
        for (const QString& c : amounts)
            ds.setCalc(row, c + u"_G"_s,
                       decl::BlockAmountText(row == ds.position() ? ds.value(c) : ds.value(row, c)));
    };
}

// The current row's value while edited, the stored value of any other row.
fb::Value rowValue(const fb::DataSet& ds, int row, const QString& column) {
    return row == ds.position() ? ds.value(column) : ds.value(row, column);
}

// The row number is padded to two digits and the part appended, e.g. prefix P080, n 3 and part 1
// give P080031.
QString yearRowColumn(const QString& prefix, int n, int part) {
    return prefix + QString::number(n).rightJustified(2, u'0') + QString::number(part);
}

} // namespace

// Reopens section 5's operations whenever the period set resets or moves. MAS_NME is the current
// period's NME, or -1 when the period set is empty.
struct TA19NDS_dm::Detail : fb::DataSet::Observer {
    TA19NDS_dm* dm = nullptr;
    void follow() {
        fb::DataSet& ea = dm->qA19NDSEA();
        // Operations that nobody has opened are left closed; only an open set gets the new
        // parameter.
        if (!ea.isOpen())
            return;
        const fb::DataSet& e = dm->qA19NDSE();
        ea.setParam(u"MAS_NME"_s, e.isEmpty() ? fb::Value(qint64(-1)) : e.value(u"NME"_s));
        ea.open();
    }
    void reset() override { follow(); }
    void positionChanged(int) override { follow(); }
};

// What the calculated columns of the lines keep between rows: the readers and the field of each column,
// looked up once per layout, and the organization dropped whenever a line data set is opened again.
struct TA19NDS_dm::LineCalc : fb::DataSet::Observer {
    TA19NDS_dm* dm = nullptr;
    decl::LineReader lines, prints;
    std::vector<int> lineFields, printFields;
    // Set to -1 so the first calcLine of each view always builds its field list, since a real
    // field count is never -1.
    int lineCount = -1, printCount = -1;
    void aboutToReset() override { dm->m_org.reset(); }
};

// Without a form description, the module is built for the 2019 form.
TA19NDS_dm::TA19NDS_dm(TNKDm& dm) : TA19NDS_dm(dm, decl::Form2019()) {}

TA19NDS_dm::TA19NDS_dm(TNKDm& dm, const decl::FormDescription& form) : TdmBase(dm), m_form(form) {
    const decl::FormDescription& F = m_form;
    // The declaration row.
    const decl::TableStatements t = decl::Statements(F.Sql(u"A19NDS"_s), u"NMR"_s, F.columns);
    // The list takes NMR_, the declaration chosen by OpenDeclaration or InsertNew; the refresh
    // takes the row's own NMR.
    setStatements(F.Sql(u"select * from A19NDS_REF(:NMR_)"_s), F.Sql(u"select * from A19NDS_REF(:NMR)"_s),
                  t.insert, t.update, t.del, t.lock);
    q().AddField(u"_data_"_s, 5);
    // The calculated columns are added after the stored ones, and calcDeclaration fills all of
    // them in one pass from decl::Calculate.
    for (const decl::CalcColumn& c : decl::CalculatedColumns(F))
        q().AddField(c.name, c.typeCode, c.size);
    q().onCalcFields = [this](fb::DataSet& d, int row) { calcDeclaration(d, row); };
    m_frx = std::make_shared<report::FrameworkDataSet>(F.Sql(u"frxA19NDS"_s), q());

    // The section list with each section's title and marker.
    m_doc = makeSet(dm, F.Sql(u"select * from A19NDS_DOC(:NMR_)"_s), QString(), u"NMA"_s);
    m_doc->AddField(u"RAZ_G"_s, 1, 150);
    m_doc->AddField(u"RAZ_Z"_s, 1, 1);
    m_doc->AddField(u"RAZ_P"_s, 1, 1);
    m_doc->onCalcFields = [this](fb::DataSet& d, int row) {
        const QString raz = d.value(row, u"RAZ"_s).toString();
        // The marker is read from the declaration row's column R<RAZ>_Z, e.g. R080_Z for section
        // 080. It is empty while the declaration set is closed or empty.
        const QString marker =
            q().isOpen() && !q().isEmpty() ? q().value(u"R"_s + raz + u"_Z"_s).toString() : QString();
        d.setCalc(row, u"RAZ_G"_s, decl::SectionTitle(raz));
        d.setCalc(row, u"RAZ_Z"_s, marker);
        // RAZ_P repeats the marker, except that section 010 always shows "*".
        d.setCalc(row, u"RAZ_P"_s, raz == u"010"_s ? u"*"_s : marker);
    };

    // Section 2.
    m_a = makeSet(dm, F.Sql(u"select * from A19NDSA_SEL(:NMR_)"_s),
                  F.Sql(u"select * from A19NDSA_REF(:NMA)"_s), u"NMA"_s, F.Sql(u"A19NDSA"_s),
                  {u"NMA"_s, u"NMR"_s, u"P010"_s, u"KLIEN"_s, u"P070"_s, u"P080"_s, u"P090"_s, u"P100"_s});
    m_a->AddField(u"P040"_s, 1, 20);
    m_a->AddField(u"P050"_s, 1, 11);
    m_a->AddField(u"P060"_s, 8, 2);
    m_a->onCalcFields = [this](fb::DataSet& d, int row) {
        d.setCalc(row, u"P040"_s, decl::BudgetCode);
        // P050 takes OKTMO from the declaration row, so it follows whatever declaration is current
        // there.
        d.setCalc(row, u"P050"_s,
                  q().isOpen() && !q().isEmpty() ? q().value(u"OKTMO"_s) : fb::Value(QString()));
        // P060 is derived from P080, P090 and P100 of the same row through rowValue, so an unsaved
        // edit of those amounts shows at once.
        d.setCalc(row, u"P060"_s,
                  core::ValueOf(decl::AgentTaxPayable(core::MoneyOf(rowValue(d, row, u"P080"_s)),
                                                      core::MoneyOf(rowValue(d, row, u"P090"_s)),
                                                      core::MoneyOf(rowValue(d, row, u"P100"_s)))));
    };
    // Added after the handler above, so P060_G is built from the P060 just computed.
    addAmountTexts(*m_a, {u"P060"_s, u"P080"_s, u"P090"_s, u"P100"_s});

    // Section 3.1: the dates as the list shows them, the tax restored for each year row and, in a form whose
    // objects have an address, the address as one text.
    m_b =
        makeSet(dm, F.Sql(u"select * from A19NDSB_SEL(:NMR_)"_s), F.Sql(u"select * from A19NDSB_REF(:NMB)"_s),
                u"NMB"_s, F.Sql(u"A19NDSB"_s), F.objectColumns);
    // The object's column names and the address flag are copied into the handler, so it does not
    // read m_form on every row.
    const decl::ObjectColumns o = F.object;
    const bool address = F.objectAddress;
    if (address)
        m_b->AddField(u"P020"_s, 1, 200);
    m_b->AddField(o.serviceDate + u"_G"_s, 1, 18);
    m_b->AddField(o.depreciationDate + u"_G"_s, 1, 18);
    // Each of the ten year rows gets a calculated part 4, e.g. with prefix P080 row 1 gives
    // P080014.
    for (int n = 1; n <= 10; ++n)
        m_b->AddField(yearRowColumn(o.yearRows, n, 4), 8, 7);
    m_b->onCalcFields = [o, address](fb::DataSet& d, int row) {
        if (address) {
            QStringList parts;
            for (const QString& c : decl::AddressColumns())
                parts.append(rowValue(d, row, c).toString());
            // The address columns are read in the order of AddressColumns and joined into one
            // text.
            d.setCalc(row, u"P020"_s, kladr::JoinAddress(decl::AddressOf(parts)));
        }
        for (const QString& c : {o.serviceDate, o.depreciationDate})
            d.setCalc(row, c + u"_G"_s, core::DateToText(rowValue(d, row, c).toDate(), u"dd.mm.yy", true));
        // The object's tax (o.tax) is the base of every year row. Part 4 of row n is RestoredTax
        // of that tax and part 3 of the same row.
        const Money cost = core::MoneyOf(rowValue(d, row, o.tax));
        for (int n = 1; n <= 10; ++n)
            d.setCalc(row, yearRowColumn(o.yearRows, n, 4),
                      fb::Value(decl::RestoredTax(cost, rowValue(d, row, yearRowColumn(o.yearRows, n, 3)))));
    };
    addAmountTexts(*m_b, {o.cost, o.tax});

    // Sections 3.2, 4, 5, 6, 7.
    m_c =
        makeSet(dm, F.Sql(u"select * from A19NDSC_SEL(:NMR_)"_s), F.Sql(u"select * from A19NDSC_REF(:NMC)"_s),
                u"NMC"_s, F.Sql(u"A19NDSC"_s), {u"NMC"_s, u"NMR"_s, u"P1"_s, u"P2"_s, u"P3"_s});
    addAmountTexts(*m_c, {u"P2"_s, u"P3"_s});
    m_d = makeSet(dm, F.Sql(u"select * from A19NDSD_SEL(:NMR_)"_s),
                  F.Sql(u"select * from A19NDSD_REF(:NMD)"_s), u"NMD"_s, F.Sql(u"A19NDSD"_s),
                  {u"NMD"_s, u"NMR"_s, u"P010"_s, u"P020"_s, u"P030"_s, u"P040"_s, u"P050"_s});
    addAmountTexts(*m_d, {u"P020"_s, u"P030"_s, u"P040"_s, u"P050"_s});
    m_e =
        makeSet(dm, F.Sql(u"select * from A19NDSE_SEL(:NMR_)"_s), F.Sql(u"select * from A19NDSE_REF(:NME)"_s),
                u"NME"_s, F.Sql(u"A19NDSE"_s), {u"NME"_s, u"NMR"_s, u"P010"_s, u"P020"_s});
    // Unlike the other blocks, the operations are listed by MAS_NME, the period key that Detail
    // sets, not by the declaration's NMR_.
    m_ea = makeSet(dm, F.Sql(u"select * from A19NDSEA_SEL(:MAS_NME)"_s),
                   F.Sql(u"select * from A19NDSEA_REF(:NMA)"_s), u"NMA"_s, F.Sql(u"A19NDSEA"_s),
                   {u"NMA"_s, u"NME"_s, u"P030"_s, u"P040"_s, u"P050"_s, u"P060"_s, u"P070"_s});
    addAmountTexts(*m_ea, {u"P040"_s, u"P050"_s, u"P060"_s, u"P070"_s});
    m_f = makeSet(dm, F.Sql(u"select * from A19NDSF_SEL(:NMR_)"_s),
                  F.Sql(u"select * from A19NDSF_REF(:NMF)"_s), u"NMF"_s, F.Sql(u"A19NDSF"_s),
                  {u"NMF"_s, u"NMR"_s, u"P010"_s, u"P020"_s, u"P030"_s, u"P040"_s});
    addAmountTexts(*m_f, {u"P020"_s, u"P030"_s, u"P040"_s});
    m_g =
        makeSet(dm, F.Sql(u"select * from A19NDSG_SEL(:NMR_)"_s), F.Sql(u"select * from A19NDSG_REF(:NMG)"_s),
                u"NMG"_s, F.Sql(u"A19NDSG"_s), {u"NMG"_s, u"NMR"_s, u"P1"_s, u"P2"_s, u"P3"_s, u"P4"_s});
    addAmountTexts(*m_g, {u"P2"_s, u"P3"_s, u"P4"_s});
    // The operations of section 5 follow the current reporting period.
    m_detail = std::make_unique<Detail>();
    m_detail->dm = this;
    // The observer is removed again in the destructor, before m_detail and m_e are destroyed.
    m_e->addObserver(m_detail.get());

    // Sections 8 to 12: the lines, their sources and the print view.
    const QString linesSelect = F.Sql(u"select * from A19NDSH_SEL(:NMR_, :OPER_, :SRC_)"_s);
    m_h = makeSet(dm, linesSelect, F.Sql(u"select * from A19NDSH_REF(:NMH)"_s), u"NMH"_s, F.Sql(u"A19NDSH"_s),
                  F.lineColumns);
    m_src = makeSet(dm, F.Sql(u"select * from A19NDSH_SRC(:NMR_, :OPER_)"_s), QString(), u"SRC"_s);
    m_ph = makeSet(dm, linesSelect, QString(), u"NMH"_s);
    m_lineCalc = std::make_unique<LineCalc>();
    m_lineCalc->dm = this;
    // Both sets report to the same LineCalc, so reopening either one drops the cached
    // organization.
    for (fb::DataSet* d : {m_h.get(), m_ph.get()}) {
        d->setParam(u"SRC_"_s, fb::Value());
        d->addObserver(m_lineCalc.get());
    }
    for (const decl::CalcColumn& c : decl::LineColumns(F))
        m_h->AddField(c.name, c.typeCode, c.size);
    for (const decl::CalcColumn& c : decl::PrintColumns(F))
        m_ph->AddField(c.name, c.typeCode, c.size);
    // The two views differ only in the print flag, which picks their columns, reader and value
    // function in calcLine.
    m_h->onCalcFields = [this](fb::DataSet& d, int row) { calcLine(d, row, false); };
    m_ph->onCalcFields = [this](fb::DataSet& d, int row) { calcLine(d, row, true); };
    m_frxLines = std::make_shared<report::FrameworkDataSet>(F.Sql(u"frxP_A19NDSH"_s), *m_ph);

    // The code table of operations.
    m_oper = makeSet(dm, F.Sql(u"select * from A19NDS_V_OPER_SEL(:RAZ_, :STS_)"_s),
                     F.Sql(u"select * from A19NDS_V_OPER_REF(:NMR)"_s), u"NMR"_s, F.Sql(u"A19NDS_V_OPER"_s),
                     {u"NMR"_s, u"RAZ"_s, u"OPER"_s, u"NAM"_s, u"OSN"_s, u"STS"_s});
    // Both filters of the operation codes start null until a caller sets them.
    m_oper->setParam(u"RAZ_"_s, fb::Value());
    m_oper->setParam(u"STS_"_s, fb::Value());

    // A TA15NDS_dm passes through here with the 2015 form and does not register in A19NDS_dm; it
    // registers in A15NDS_dm instead.
    if (F.form == decl::Form::A19 && !A19NDS_dm)
        A19NDS_dm = this;
}

TA15NDS_dm::TA15NDS_dm(TNKDm& dm) : TA19NDS_dm(dm, decl::Form2015()) {
    if (!A15NDS_dm)
        A15NDS_dm = this;
}

TA15NDS_dm::~TA15NDS_dm() {
    if (A15NDS_dm == this)
        A15NDS_dm = nullptr;
}

// Only form.form is looked at: A15 gives TA15NDS_dm, and any other form gives TA19NDS_dm with the
// 2019 form, whatever else form holds.
std::unique_ptr<TA19NDS_dm> MakeDeclarationModule(TNKDm& dm, const decl::FormDescription& form) {
    if (form.form == decl::Form::A15)
        return std::make_unique<TA15NDS_dm>(dm);
    return std::make_unique<TA19NDS_dm>(dm);
}

std::unique_ptr<TA19NDS_dm> OpenDeclarationModule(TNKDm& dm, qint64 nmr) {
    // The declaration's form is read on the read transaction first, so the module that opens it is
    // of the matching class.
    std::unique_ptr<TA19NDS_dm> m = MakeDeclarationModule(dm, decl::DeclarationForm(dm.trRead(), nmr));
    m->OpenDeclaration(nmr);
    return m;
}

// The observers are taken off in the body, which runs before any member is destroyed. The global
// is cleared only when it points to this module.
TA19NDS_dm::~TA19NDS_dm() {
    m_e->removeObserver(m_detail.get());
    for (fb::DataSet* d : {m_h.get(), m_ph.get()})
        d->removeObserver(m_lineCalc.get());
    if (A19NDS_dm == this)
        A19NDS_dm = nullptr;
}

void TA19NDS_dm::OpenDeclaration(qint64 nmr) {
    // The list statement is bound to NMR_, so the set is closed before the parameter changes and
    // opened again to fetch that declaration.
    q().close();
    q().setParam(u"NMR_"_s, nmr);
    q().open();
}

decl::RowValues TA19NDS_dm::CurrentValues() const {
    decl::RowValues v;
    // Empty when the set is closed or has no current row; otherwise the form's columns of the
    // current row, unsaved edits included.
    if (!q().isOpen() || q().position() < 0)
        return v;
    for (const QString& c : m_form.columns)
        v.set(c, q().value(c));
    return v;
}

decl::DeclSums TA19NDS_dm::ReadSums(qint64 nmr) const {
    const decl::FormDescription& F = m_form;
    decl::DeclSums s;
    fb::Transaction& tr = nk().trRead();
    {
        // One single-row select counts the blocks of A19NDSA to A19NDSG and sums the amounts of
        // A19NDSD, of A19NDSEA joined to its periods, and of A19NDSF.
        fb::Statement st(
            tr, F.Sql(u"select"
                      u" (select count(*) from A19NDSA where NMR = :N),"
                      u" (select count(*) from A19NDSB where NMR = :N),"
                      u" (select count(*) from A19NDSC where NMR = :N),"
                      u" (select count(*) from A19NDSD where NMR = :N),"
                      u" (select count(*) from A19NDSE where NMR = :N),"
                      u" (select count(*) from A19NDSF where NMR = :N),"
                      u" (select count(*) from A19NDSG where NMR = :N),"
                      u" (select coalesce(sum(P030), 0) from A19NDSD where NMR = :N),"
                      u" (select coalesce(sum(P040), 0) from A19NDSD where NMR = :N),"
                      u" (select coalesce(sum(P050), 0) from A19NDSD where NMR = :N),"
                      u" (select coalesce(sum(A.P050), 0) from A19NDSEA A join A19NDSE E on E.NME = A.NME"
                      u"    where E.NMR = :N),"
                      u" (select coalesce(sum(A.P070), 0) from A19NDSEA A join A19NDSE E on E.NME = A.NME"
                      u"    where E.NMR = :N),"
                      u" (select coalesce(sum(P030), 0) from A19NDSF where NMR = :N),"
                      u" (select coalesce(sum(P040), 0) from A19NDSF where NMR = :N)"
                      u" from RDB$DATABASE"_s));
        st.set(u"N"_s, nmr);
        st.open();
        if (st.fetch()) {
            // Columns are taken by position: the seven counts first, then the seven sums. The two
            // pointer lists must stay in the select's order. When no row comes back, the defaults
            // of DeclSums stay.
            int i = 0;
            for (int* n :
                 {&s.blocksA, &s.blocksB, &s.blocksC, &s.blocksD, &s.blocksE, &s.blocksF, &s.blocksG})
                *n = int(st.value(i++).toInt());
            for (Money* m : {&s.dP030, &s.dP040, &s.dP050, &s.eaP050, &s.eaP070, &s.fP030, &s.fP040})
                *m = core::MoneyOf(st.value(i++));
        }
    }
    // The sums of the amounts of the lines; a rate the form has no column for sums to 0.
    QStringList sums;
    for (const QString& c : {u"STO_20_R"_s, u"STO_18_R"_s, u"STO_10_R"_s, u"STO_00_R"_s, u"NAL_20_R"_s,
                             u"NAL_18_R"_s, u"NAL_10_R"_s, u"STO_NE_R"_s, u"NAL_P"_s})
        sums.append(F.HasRateColumn(c) ? u"sum("_s + c + u')' : u"0"_s);
    fb::Statement st(tr, F.Sql(u"select OPER, DOPL, count(*), "_s + sums.join(u", "_s) +
                               u" from A19NDSH where NMR = :N group by OPER, DOPL"_s));
    st.set(u"N"_s, nmr);
    st.open();
    while (st.fetch()) {
        decl::KindSums k;
        k.oper = st.value(0).toString();
        // DOPL counts as set only when it is exactly "*".
        k.dopl = st.value(1).toString() == u"*"_s;
        k.count = int(st.value(2).toInt());
        int i = 3;
        for (Money* m : {&k.sto20R, &k.sto18R, &k.sto10R, &k.sto00R, &k.nal20R, &k.nal18R, &k.nal10R,
                         &k.stoNeR, &k.nalP})
            *m = core::MoneyOf(st.value(i++));
        s.lines.append(k);
    }
    return s;
}

void TA19NDS_dm::calcDeclaration(fb::DataSet& d, int row) {
    const bool current = row == d.position();
    // A row being inserted has no stored blocks or lines yet, so Calculate gets empty sums for it.
    const bool inserting = current && d.state() == fb::DataSet::Insert;
    decl::RowValues v;
    for (const QString& c : m_form.columns)
        v.set(c, current ? d.value(c) : d.value(row, c));
    decl::DeclSums sums;
    if (!inserting) {
        const qint64 nmr = v.value(u"NMR"_s).toInt();
        // Every read of the row reads the sums anew; while the row is edited they stay as read.
        if (d.state() != fb::DataSet::Edit || !m_sums || m_sums->first != nmr)
            m_sums = std::pair{nmr, ReadSums(nmr)};
        sums = m_sums->second;
    }
    const decl::Calculated c = decl::Calculate(m_form, v, sums, inserting);
    for (const auto& [name, value] : c.columns())
        d.setCalc(row, name, value);
}

// Read once and kept until the LineCalc observer drops it when a line set is about to reset.
const oglav::pp::Organization& TA19NDS_dm::LineOrganization() {
    if (!m_org)
        m_org = ReadOrganization(nk());
    return *m_org;
}

void TA19NDS_dm::calcLine(fb::DataSet& d, int row, bool print) {
    // A line being inserted shows nothing: its columns are not filled yet.
    if (row == d.position() && d.state() == fb::DataSet::Insert)
        return;
    LineCalc& c = *m_lineCalc;
    std::vector<int>& fields = print ? c.printFields : c.lineFields;
    int& count = print ? c.printCount : c.lineCount;
    // The indexes are rebuilt whenever the field count differs from the count they were built for,
    // which also covers the first call.
    if (count != d.fieldCount()) {
        const QList<decl::CalcColumn> columns =
            print ? decl::PrintColumns(m_form) : decl::LineColumns(m_form);
        fields.clear();
        for (const decl::CalcColumn& col : columns)
            fields.push_back(d.fieldIndex(col.name));
        count = d.fieldCount();
    }
    const decl::Line line = (print ? c.prints : c.lines).read(d, row);
    // Values are matched to fields by position, so PrintValues and LineValues must return them in
    // the order of PrintColumns and LineColumns.
    const QList<fb::Value> values = print ? decl::PrintValues(m_form, line, LineOrganization())
                                          : decl::LineValues(m_form, line, d.param(u"OPER_"_s).toString());
    for (size_t i = 0; i < fields.size(); ++i)
        d.setCalc(row, fields[i], values[qsizetype(i)]);
}

void TA19NDS_dm::InsertNew(const QString& god, const QString& per, const QDate& date) {
    fb::DataSet& d = q();
    // A closed set is first opened with NMR_ -1 so it can take the insert.
    if (!d.isOpen()) {
        d.setParam(u"NMR_"_s, qint64(-1));
        d.open();
    }
    d.insert();
    // Fields are cleared before the new key and the period are set, so ClearFields cannot wipe
    // them.
    core::ClearFields(d);
    d.setValue(u"NMR"_s, nk().NewNMR());
    d.setValue(u"DAT"_s, date);
    d.setValue(u"GOD"_s, god);
    d.setValue(u"PER"_s, per);
}

// One more than the highest KOR of the same GOD and PER, or 0 when max returns null because none
// exists: e.g. corrections 0 and 1 give 2.
int TA19NDS_dm::NextCorrection(const QString& god, const QString& per) const {
    fb::Statement st(nk().trRead(),
                     m_form.Sql(u"select max(KOR) from A19NDS where GOD = :GOD and PER = :PER"_s));
    st.set(u"GOD"_s, god);
    st.set(u"PER"_s, per);
    st.open();
    if (st.fetch() && !st.isNull(0))
        return int(st.value(0).toInt()) + 1;
    return 0;
}

void TA19NDS_dm::NewRowStep() {
    fb::DataSet& d = q();
    static const QList<std::pair<QString, QString>> copied = {
        {u"LIC"_s, u"LIC"_s},     {u"NAMEP"_s, u"ORG"_s}, {u"FML"_s, u"FML"_s},   {u"IML"_s, u"IML"_s},
        {u"OTL"_s, u"OTL"_s},     {u"INN"_s, u"INN"_s},   {u"KPP"_s, u"KPP"_s},   {u"OKVED"_s, u"OKVED"_s},
        {u"OKTMO"_s, u"OKTMO"_s}, {u"TLF"_s, u"TLF"_s},   {u"OTV"_s, u"OTV"_s},   {u"FMO"_s, u"FMO"_s},
        {u"IMO"_s, u"IMO"_s},     {u"OTO"_s, u"OTO"_s},   {u"ORGO"_s, u"ORGO"_s}, {u"DOKO"_s, u"DOKO"_s},
    };
    {
        // Only the first row of S_OFFIC_REF is used. A null becomes empty text, and NAMEP lands in
        // ORG. With no row, nothing is copied and the steps below use the values already in the
        // row.
        fb::Statement st(nk().trRead(), u"select * from S_OFFIC_REF"_s);
        st.open();
        if (st.fetch())
            for (const auto& [from, to] : copied) {
                const fb::Value v = st.value(from);
                d.setValue(to, v.isNull() ? fb::Value(QString()) : v);
            }
    }
    // The first four characters of the INN go to both IFNS columns, e.g. an INN starting 7701
    // gives 7701.
    const QString ifns = d.value(u"INN"_s).toString().left(4);
    d.setValue(u"IFNS1"_s, ifns);
    d.setValue(u"IFNS2"_s, ifns);
    d.setValue(u"MESTO"_s, decl::DefaultPlace(d.value(u"LIC"_s).toString()));
    // Reads GOD and PER from the row, so they must be set first, as InsertNew does.
    d.setValue(u"KOR"_s, NextCorrection(d.value(u"GOD"_s).toString(), d.value(u"PER"_s).toString()));
}

QString TA19NDS_dm::NewFileId() {
    // An upper-case UUID without braces, made anew for each call.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QString> TA19NDS_dm::Form() {
    fb::DataSet& d = q();
    // The row is refreshed first, so the checks see the stored STS and not a stale copy.
    d.refreshRow();
    if (d.isEmpty())
        return u"Декларация не найдена"_s;
    if (d.value(u"STS"_s).toString() == u"*"_s)
        return u"Отчет уже сформирован"_s;
    d.edit();
    try {
        // Every column in IdColumns gets its own new id in the same post that sets STS.
        for (const QString& c : decl::IdColumns)
            d.setValue(c, NewFileId());
        d.setValue(u"STS"_s, u"*"_s);
        d.post();
    } catch (...) {
        // On any failure the edit is cancelled before rethrowing, so the row does not stay in
        // Edit.
        d.cancel();
        throw;
    }
    return std::nullopt;
}

std::optional<QString> TA19NDS_dm::Dissolve() {
    fb::DataSet& d = q();
    d.refreshRow();
    if (d.isEmpty())
        return u"Декларация не найдена"_s;
    // Only a formed declaration whose STR is not "*" can lose its formed mark.
    if (d.value(u"STS"_s).toString() != u"*"_s)
        return u"Отчет не сформирован"_s;
    if (d.value(u"STR"_s).toString() == u"*"_s)
        return u"Принято в ИФНС"_s;
    d.edit();
    try {
        d.setValue(u"STS"_s, QString());
        d.post();
    } catch (...) {
        d.cancel();
        throw;
    }
    return std::nullopt;
}

namespace decl {

// Only fb::Error texts naming E_ANDS_FORMED or E_ANDS_ACCEPTED give a message; any other exception
// or text gives none, and the caller handles it.
std::optional<QString> RefusalMessage(const std::exception& e) {
    const auto* fe = dynamic_cast<const fb::Error*>(&e);
    if (!fe)
        return std::nullopt;
    if (fe->text().contains(u"E_ANDS_FORMED"_s))
        return u"Сформирован отчет"_s;
    if (fe->text().contains(u"E_ANDS_ACCEPTED"_s))
        return u"Принято в ИФНС"_s;
    return std::nullopt;
}

} // namespace decl
