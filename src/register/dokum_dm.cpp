/*
 * The lines data module of an invoice window. The insert and update statements are built from one
 * column list. Display texts and change amounts are calculated fields filled by calc on each row,
 * through rules in dokum_rules. Open re-reads the lines of one entry. setAdvance changes how calc
 * renders lines and refreshes the data set so the grid follows. rowAt turns a raw row into a
 * dokum::Row, which the totals and correction helpers also read.
 */
#include "dokum_dm.h"

#include "report/program_bindings.h"

using namespace Qt::Literals::StringLiterals;
using core::Decimal;
using core::Money;

namespace {

const QString kSelect = u"select * from DOKUM_SEL(:NMR_)"_s;
const QString kRefresh = u"select * from DOKUM_REF(:NMR_, :NTV_)"_s;
const QString kDelete = u"delete from DOKUM  where (NMR = :NMR) and (NTV = :NTV)"_s;
// Locks the line being edited.
const QString kLock = u"update DOKUM set NTV = NTV where (NMR = :NMR) and (NTV = :NTV)"_s;

// For example, "insert into DOKUM (NMR, NTV, TOVAR, …) values (:NMR, :NTV, :TOVAR, …)", with one
// parameter named after each column.
QString insertStatement() {
    const QStringList& c = TDOKUM_dm::columns();
    return u"insert into DOKUM ("_s + c.join(u", "_s) + u") values (:"_s + c.join(u", :"_s) + u')';
}

// NMR and NTV identify the line, so they appear only in the where clause, never in the set list.
QString updateStatement() {
    QStringList sets;
    for (const QString& c : TDOKUM_dm::columns())
        if (c != u"NMR"_s && c != u"NTV"_s)
            sets.append(c + u" = :"_s + c);
    return u"update DOKUM set "_s + sets.join(u", "_s) + u" where (NMR = :NMR) and (NTV = :NTV)"_s;
}

// Increase and decrease of value, tax and sum, matched by position with the Money array in calc.
const QStringList kChanges = {u"STOUV"_s, u"STOUM"_s, u"NALUV"_s, u"NALUM"_s, u"SUMUV"_s, u"SUMUM"_s};

} // namespace

Money LineMoney(const fb::Value& v) {
    // The data set's value is read at scale 6 and handed to Money at that scale; null gives a
    // default Money.
    return v.isNull() ? Money() : Money::fromScaled(v.toScaled(6).value, 6);
}

Decimal LineDecimal(const fb::Value& v) {
    // Normalized, so the quantity keeps no trailing zeros beyond what it needs.
    return v.isNull() ? Decimal() : Decimal::fromScaled(v.toScaled(6).value, 6).normalized();
}

const QStringList& TDOKUM_dm::columns() {
    static const QStringList c = {u"NMR"_s,  u"NTV"_s,  u"TOVAR"_s, u"EDIZM"_s, u"KLV1"_s, u"KLV2"_s,
                                  u"CEN1"_s, u"CEN2"_s, u"NDS"_s,   u"STO1"_s,  u"STO2"_s, u"NAL1"_s,
                                  u"NAL2"_s, u"SUM1"_s, u"SUM2"_s,  u"LAND"_s,  u"GTD"_s,  u"AVT"_s};
    return c;
}

TDOKUM_dm::TDOKUM_dm(TNKDm& dm) : TdmBase(dm) {
    setStatements(kSelect, kRefresh, insertStatement(), updateStatement(), kDelete, kLock);
    // NTV is the key column, so a line is looked up by its number within the entry.
    q().keyField = u"NTV"_s;
    // Entry 0 until Open sets the real one.
    q().setParam(u"NMR_"_s, fb::Value(0));
    q().AddField(u"_data_"_s, 5);
    for (int i = 0; i < dokum::DisplayCount; ++i)
        q().AddField(dokum::DisplayName(dokum::DisplayColumn(i)), 1,
                     dokum::DisplayWidth(dokum::DisplayColumn(i)));
    for (const QString& c : kChanges)
        q().AddField(c, 8, 2);
    q().onCalcFields = [this](fb::DataSet& d, int row) { calc(d, row); };
    m_frx = std::make_shared<report::FrameworkDataSet>(u"frxDOKUM"_s, q());
}

TDOKUM_dm::~TDOKUM_dm() = default;

void TDOKUM_dm::Open(qint64 nmr) {
    m_nmr = nmr;
    // The query is closed before the parameter changes, and the reopen then fetches the new
    // entry's lines.
    q().close();
    q().setParam(u"NMR_"_s, fb::Value(nmr));
    q().open();
}

void TDOKUM_dm::setAdvance(bool advance) {
    if (advance == m_advance)
        return;
    m_advance = advance;
    // The refresh recalculates every row with the new flag. It is skipped while a line is being
    // edited, so the edit is not lost.
    if (q().isOpen() && q().state() == fb::DataSet::Browse)
        q().refresh();
}

dokum::Row TDOKUM_dm::rowAt(int row) const {
    const fb::DataSet& d = q();
    auto text = [&](const QString& f) { return d.value(row, f).toString(); };
    auto money = [&](const QString& f) { return LineMoney(d.value(row, f)); };
    dokum::Row r;
    r.nds = text(u"NDS"_s);
    r.edizm = text(u"EDIZM"_s);
    r.edcod = text(u"EDCOD"_s);
    r.land = text(u"LAND"_s);
    r.lcod = text(u"LCOD"_s);
    r.gtd = text(u"GTD"_s);
    r.klv1 = LineDecimal(d.value(row, u"KLV1"_s));
    r.klv2 = LineDecimal(d.value(row, u"KLV2"_s));
    r.cen1 = money(u"CEN1"_s);
    r.cen2 = money(u"CEN2"_s);
    r.sto1 = money(u"STO1"_s);
    r.sto2 = money(u"STO2"_s);
    r.nal1 = money(u"NAL1"_s);
    r.nal2 = money(u"NAL2"_s);
    r.sum1 = money(u"SUM1"_s);
    r.sum2 = money(u"SUM2"_s);
    return r;
}

QList<dokum::LineAmounts> TDOKUM_dm::amounts() const {
    QList<dokum::LineAmounts> out;
    const fb::DataSet& d = q();
    // A closed data set gives no lines, so the totals are zero.
    if (!d.isOpen())
        return out;
    for (int row = 0; row < d.rowCount(); ++row)
        out.append({d.value(row, u"NDS"_s).toString(), LineMoney(d.value(row, u"STO1"_s)),
                    LineMoney(d.value(row, u"NAL1"_s)), LineMoney(d.value(row, u"SUM1"_s))});
    return out;
}

QList<dokum::CorrectionLine> TDOKUM_dm::correctionLines() const {
    QList<dokum::CorrectionLine> out;
    const fb::DataSet& d = q();
    if (!d.isOpen())
        return out;
    for (int row = 0; row < d.rowCount(); ++row) {
        const dokum::Row r = rowAt(row);
        out.append({r.nds, r.sto1, r.nal1, r.sum1, r.sto2, r.nal2, r.sum2});
    }
    return out;
}

void TDOKUM_dm::calc(fb::DataSet& d, int row) {
    // Nothing is shown for a line being inserted: its columns are not filled yet.
    if (d.state() == fb::DataSet::Insert && row == d.position())
        return;
    // The number shown is one-based: row 0 shows "1".
    const dokum::Display shown = dokum::DisplayOf(rowAt(row), row + 1, m_advance);
    for (int i = 0; i < dokum::DisplayCount; ++i)
        d.setCalc(row, dokum::DisplayName(dokum::DisplayColumn(i)), fb::Value(shown.text[size_t(i)]));
    const std::array<Money, 6> changes = {shown.stoUv, shown.stoUm, shown.nalUv,
                                          shown.nalUm, shown.sumUv, shown.sumUm};
    for (size_t i = 0; i < changes.size(); ++i)
        d.setCalc(row, kChanges[qsizetype(i)], fb::Value(fb::Scaled{changes[i].kopecks(), 2}));
}
