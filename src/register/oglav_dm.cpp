/*
 * Builds the register data module, in which two data sets share one set of statements for OGLAV:
 * the register list held by the base class and the sheet-row set created here. Each set gets a
 * `_data_` field and one field per display column. Its calc-fields callback fills those fields
 * from the row, using the display rules of that set and the mode read back from the set's OPER_
 * parameter. The first module constructed becomes the global OGLAV_dm until it is destroyed. The
 * static SetParams overloads fill OGLAV_SEL's seven parameters the same way for a data set or a
 * statement.
 */
#include "oglav_dm.h"

#include "oglav_columns.h"
#include "oglav_numbers.h"

#include "core/nkdm.h"
#include "fb/statement.h"
#include "report/program_bindings.h"

using namespace Qt::Literals::StringLiterals;

// Set only while null, by the first module constructed, and cleared only by that module's
// destructor; a second module alive at the same time does not replace it.
TOGLAV_dm* OGLAV_dm = nullptr;

namespace {

// Names each written column twice, once as a column and once as a named parameter, so the order of
// WrittenColumns fixes both; e.g. NMR and NDL give `insert into OGLAV (NMR, NDL) values (:NMR,
// :NDL)`.
QString insertStatement() {
    const QStringList& c = oglav::WrittenColumns();
    return u"insert into OGLAV ("_s + c.join(u", "_s) + u") values (:"_s + c.join(u", :"_s) + u')';
}

// NMR is left out of the set list because it is the key the where clause matches on.
QString updateStatement() {
    QStringList sets;
    for (const QString& c : oglav::WrittenColumns())
        if (c != u"NMR"_s)
            sets.append(c + u" = :"_s + c);
    return u"update OGLAV set "_s + sets.join(u", "_s) + u" where (NMR = :NMR)"_s;
}

const QString kSelect = u"select * from OGLAV_SEL(:OPER_, :DT1_, :DT2_, :KLIEN_, :STS_, :NDL_, :KNAM_)"_s;
const QString kRefresh = u"select * from OGLAV_REF(:NMR)"_s;
const QString kDelete = u"delete from OGLAV  where (NMR = :NMR)"_s;
// Locks the entry being edited without touching its lines or sheet rows.
const QString kLock = u"update OGLAV set STS = STS where (NMR = :NMR)"_s;

// calc later finds the display fields by their DisplayName, not by position, so the `_data_` field
// placed first does not shift them.
void addDisplayFields(fb::DataSet& ds, const std::vector<oglav::DisplayColumn>& columns) {
    ds.AddField(u"_data_"_s, 5);
    for (oglav::DisplayColumn c : columns)
        ds.AddField(oglav::DisplayName(c), 1, oglav::DisplayWidth(c));
}

} // namespace

TOGLAV_dm::TOGLAV_dm(TNKDm& dm) : TdmBase(dm), m_dopli(std::make_unique<fb::DataSet>(dm.db(), dm.trWrite())) {
    setStatements(kSelect, kRefresh, insertStatement(), updateStatement(), kDelete, kLock);
    fb::DataSet& d = *m_dopli;
    d.selectSql = kSelect;
    d.refreshSql = kRefresh;
    // Taken from q() after setStatements, so the sheet set reuses the insert and update texts
    // built above.
    d.insertSql = q().insertSql;
    d.updateSql = q().updateSql;
    d.deleteSql = kDelete;
    d.lockSql = kLock;
    SetParams(q(), QString());
    SetParams(d, QString());
    addDisplayFields(q(), oglav::OglavDisplayColumns());
    addDisplayFields(d, oglav::DopliDisplayColumns());
    q().onCalcFields = [this](fb::DataSet& ds, int row) { calc(ds, row, false); };
    d.onCalcFields = [this](fb::DataSet& ds, int row) { calc(ds, row, true); };
    // The report wrapper covers q() only, so templates see the register list with its calculated
    // columns and not the sheet rows.
    m_frx = std::make_shared<report::FrameworkDataSet>(u"frxOGLAV"_s, q());
    if (!OGLAV_dm)
        OGLAV_dm = this;
}

TOGLAV_dm::~TOGLAV_dm() {
    if (OGLAV_dm == this)
        OGLAV_dm = nullptr;
}

namespace {

// Takes any callable that stores one named value, so both overloads share one mapping: an invalid
// date, an empty counterparty and an absent mark or sheet become null, while OPER_ and KNAM_ are
// always set.
template <class Set>
void setParams(Set set, const QString& oper, const QDate& dt1, const QDate& dt2, const QString& klien,
               std::optional<int> sts, std::optional<qint64> ndl, int knam) {
    set(u"OPER_"_s, fb::Value(oper));
    set(u"DT1_"_s, dt1.isValid() ? fb::Value(dt1) : fb::Value());
    set(u"DT2_"_s, dt2.isValid() ? fb::Value(dt2) : fb::Value());
    set(u"KLIEN_"_s, klien.isEmpty() ? fb::Value() : fb::Value(klien));
    set(u"STS_"_s, sts ? fb::Value(*sts) : fb::Value());
    set(u"NDL_"_s, ndl ? fb::Value(*ndl) : fb::Value());
    set(u"KNAM_"_s, fb::Value(knam));
}

} // namespace

const QString& TOGLAV_dm::SelectSql() {
    return kSelect;
}

void TOGLAV_dm::SetParams(fb::DataSet& ds, const QString& oper, const QDate& dt1, const QDate& dt2,
                          const QString& klien, std::optional<int> sts, std::optional<qint64> ndl, int knam) {
    setParams([&ds](const QString& n, const fb::Value& v) { ds.setParam(n, v); }, oper, dt1, dt2, klien, sts,
              ndl, knam);
}

void TOGLAV_dm::SetParams(fb::Statement& st, const QString& oper, const QDate& dt1, const QDate& dt2,
                          const QString& klien, std::optional<int> sts, std::optional<qint64> ndl, int knam) {
    setParams([&st](const QString& n, const fb::Value& v) { st.set(n, v); }, oper, dt1, dt2, klien, sts, ndl,
              knam);
}

void TOGLAV_dm::calc(fb::DataSet& d, int row, bool sheetRows) {
    // Nothing is shown for a row being inserted: its columns are not filled yet.
    if (d.state() == fb::DataSet::Insert && row == d.position())
        return;
    Targets& t = sheetRows ? m_targetsDopli : m_targetsOglav;
    const auto& columns = sheetRows ? oglav::DopliDisplayColumns() : oglav::OglavDisplayColumns();
    // The index table is rebuilt only when the field count differs from the last one seen; it
    // starts at -1, so the first call always builds it, and columns outside this set's list stay
    // -1.
    if (t.fieldCount != d.fieldCount()) {
        t.index.fill(-1);
        for (oglav::DisplayColumn c : columns)
            t.index[size_t(c)] = d.fieldIndex(oglav::DisplayName(c));
        t.fieldCount = d.fieldCount();
    }
    // The mode is read back at every calculation, so a data set displays in the mode it was opened in.
    const oglav::Mode mode = oglav::ModeFromText(d.param(u"OPER_"_s).toString());
    const oglav::Entry e = (sheetRows ? m_readDopli : m_readOglav).read(d, row);
    const oglav::Display shown = sheetRows ? oglav::DopliDisplay(e, mode) : oglav::OglavDisplay(e, mode);
    for (oglav::DisplayColumn c : columns)
        d.setCalc(row, t.index[size_t(c)], fb::Value(shown[c]));
}

QString TOGLAV_dm::NextNumber(const QDate& date) {
    return oglav::NextInvoiceNumber(nk().db(), date);
}

void TOGLAV_dm::ChangeNumbers(qint64 nmr1, qint64 nmr2) {
    nk().ExecWrite(u"execute procedure OGLAV_CHNMR(:NMR1_, :NMR2_)"_s,
                   {{u"NMR1_"_s, nmr1}, {u"NMR2_"_s, nmr2}});
}

// The record object takes only the written columns, not the extra result columns of OGLAV_SEL.
TOGLAV::TOGLAV(const fb::DataSet& ds) : TqBase(ds, oglav::WrittenColumns()) {}
