/*
 * Copies rows of the register's selection (TOGLAV_dm) into the line table of one declaration,
 * section by section, and counts or deletes the lines a section already holds of one source.
 * LoadFromRegister drives the load. It checks the declaration through WritableDeclaration, works
 * out the period's first and last day, and for each section asks sourceOf which selection to read.
 * ClearForSource then removes or refuses the earlier lines, and the shared LineWriter turns each
 * fetched row into one LineInsert execution. countLines and the delete in ClearForSource build
 * their filter through linesOf, so both reach exactly the same rows. All of it runs in the
 * caller's single write transaction, which is committed only after the last section.
 */
#include "a19ndsh_load.h"
#include "decl_form.h"

#include "a19nds_calc.h"
#include "a19nds_columns.h"
#include "ands_per.h"

#include "core/moneyvalue.h"
#include "fb/connection.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "register/oglav_columns.h"
#include "register/oglav_dm.h"
#include "register/oglav_pp_rows.h"

using namespace Qt::Literals::StringLiterals;
using core::Money;

namespace decl {

namespace {

// Section number to section code; SectionCode and SectionNumber search it in either direction, so
// a number or code not listed here maps to an empty string.
const QList<std::pair<QString, QString>> kNumbers = {
    {u"8"_s, u"kp"_s},  {u"8.1"_s, u"dp"_s}, {u"9"_s, u"kr"_s}, {u"9.1"_s, u"dr"_s},
    {u"10"_s, u"fr"_s}, {u"11"_s, u"fp"_s},  {u"12"_s, u"ff"_s}};

// The columns a line takes over unchanged from the register's row.
const QStringList kCopied = {u"DAT_F"_s,  u"DOK_F"_s,  u"DAT_FI"_s, u"DOK_FI"_s, u"DAT_I"_s, u"DOK_I"_s,
                             u"DAT_II"_s, u"DOK_II"_s, u"L_NDS"_s,  u"KLIC"_s,   u"KINN"_s,  u"KKPP"_s,
                             u"KNAM"_s,   u"NAGEN"_s,  u"METKA"_s,  u"DAT_O"_s,  u"DOK_O"_s, u"DAT_T"_s,
                             u"DAT_G"_s,  u"VIDAN"_s,  u"OPERA"_s,  u"DAT_R"_s,  u"LAND"_s,  u"GTD"_s,
                             u"PRM"_s,    u"STS"_s};

// The rates of the 2019 form, whose columns a line has.

// The value a column of a line takes where the register gives none: no date, 0, or an empty text.
fb::Value emptyOf(const QString& column) {
    // The order matters: every date column is tested by prefix first, so a null date stays null
    // instead of becoming an empty text.
    if (column.startsWith(u"DAT_"_s))
        return {};
    // These three copied columns are numeric in the line table, so a missing register value
    // becomes 0 rather than an empty string.
    if (column == u"DOK_FI"_s || column == u"DOK_II"_s || column == u"STS"_s)
        return qint64(0);
    if (column.startsWith(u"NAL_"_s) || column.startsWith(u"SUM_"_s))
        return core::ValueOf(Money());
    return QString();
}

// Which rows a section is loaded from.
struct Source {
    // For ff this holds fr: section 12 reads the same register selection as section 10 but its
    // lines get the ff kind and no source.
    QString mode; // the register's selection: kp, kr, fr, fp (dp, dr: the rows of the sheets)
    // True for dp and dr only; LoadFromRegister then reads one selection per matching sheet header
    // instead of one dated selection.
    bool sheets = false;
    QString src;  // SRC of the lines
    QString dopl; // DOPL of the lines
};

// Maps a section code to how it is read and what SRC/DOPL its lines get; any code outside the
// seven listed is refused with LoadRefused carrying the code.
Source sourceOf(const QString& section) {
    if (section == u"kp"_s || section == u"kr"_s)
        return {section, false, LoadSource(section), QString()};
    if (section == u"dp"_s || section == u"dr"_s)
        return {section, true, LoadSource(section), u"*"_s};
    if (section == u"fr"_s || section == u"fp"_s)
        return {section, false, QString(), QString()};
    if (section == u"ff"_s)
        return {u"fr"_s, false, QString(), QString()};
    throw LoadRefused(u"Раздел "_s + section + u" не загружается из реестра"_s, section);
}

// The kind of line a register row becomes in a section: an annulment stays one.
QString kindOf(const QString& section, const QString& oper) {
    // SectionKinds gives one or two kinds; with two, a row whose OPER equals the first kind keeps
    // it and every other row takes the second. For example kinds {A, B}: OPER A gives A, OPER X
    // gives B. With one kind every row gets it, and an empty list gives an empty kind.
    const QStringList kinds = SectionKinds(section);
    if (kinds.size() == 2)
        return oper == kinds[0] ? kinds[0] : kinds[1];
    return kinds.value(0);
}

// Where the lines of a section of one source are.
struct LinesOf {
    QString where;
    QList<std::pair<QString, fb::Value>> params;
};
// Builds the shared from/where tail and its parameters. K1 and K2 are the first and last kind, so
// with a single kind both hold the same value. DOPL is "*" for the sheet sections and empty
// otherwise, matching what sourceOf writes.
LinesOf linesOf(fb::Transaction& tr, qint64 nmr, const QString& section, const QString& source) {
    const QStringList kinds = SectionKinds(section);
    return {u" from "_s + DeclarationForm(tr, nmr).Table(u"H"_s) +
                u" where NMR = :N and OPER in (:K1, :K2) and DOPL = :D and SRC = :S"_s,
            {{u"N"_s, nmr},
             {u"K1"_s, kinds.value(0)},
             {u"K2"_s, kinds.value(kinds.size() - 1)},
             {u"D"_s, SectionOfSheets(section) ? u"*"_s : u""_s},
             {u"S"_s, source}}};
}

// Counts the lines of a source in a section inside the caller's transaction; a result set without
// a row counts as 0.
int countLines(fb::Transaction& tr, qint64 nmr, const QString& section, const QString& source) {
    const LinesOf l = linesOf(tr, nmr, section, source);
    fb::Statement st(tr, u"select count(*)"_s + l.where);
    for (const auto& [n, v] : l.params)
        st.set(n, v);
    st.open();
    return st.fetch() ? int(st.value(0).toInt()) : 0;
}

// Writes the lines of one declaration: each register row read from a selection becomes one insert.
class LineWriter {
public:
    // The insert statement and its parameter indexes are prepared once per declaration. NMR is
    // bound here and never changed, so one writer serves every section of the load.
    LineWriter(fb::Transaction& tr, qint64 nmr) : m_insert(tr, DeclarationForm(tr, nmr)) {
        m_insert.statement().set(u"NMR"_s, nmr);
        for (const QString& c : kCopied)
            m_copied.append(m_insert.index(c));
        m_src = m_insert.index(u"SRC"_s);
        m_oper = m_insert.index(u"OPER"_s);
        m_dopl = m_insert.index(u"DOPL"_s);
        m_skorr = m_insert.index(u"SKORR"_s);
    }

    // Reads a selection of the register to its end, one line a row; returns the lines written.
    int write(fb::Statement& rows, const QString& section, const Source& source,
              const std::function<void()>& written) {
        // Column positions are looked up anew for every selection passed in, because each write
        // may get a freshly prepared statement.
        bind(rows);
        fb::Statement& insert = m_insert.statement();
        // SRC and DOPL are the same for every line of one call, so they are bound once before the
        // fetch loop.
        insert.set(m_src, source.src);
        insert.set(m_dopl, source.dopl);
        int n = 0;
        while (rows.fetch()) {
            const QString oper = rows.value(m_rowOper).toString();
            insert.set(m_oper, kindOf(section, oper));
            // A register row with OPER "Rk" is written with SKORR "k" whatever the row holds;
            // otherwise the row's SKORR is copied, with null read as an empty text.
            insert.set(m_skorr, oper == u"Rk"_s ? u"k"_s : text(rows.value(m_rowSkorr)));
            for (qsizetype i = 0; i < m_copied.size(); ++i) {
                const fb::Value v = rows.value(m_rowCopied[i]);
                insert.set(m_copied[i], v.isNull() ? m_empty[i] : v);
            }
            // Side 0 reads the R (sales) columns and side 1 the P (purchase) columns. Tax amounts
            // are read only for taxed rates, because bind leaves -1 for the others.
            for (int side = 0; side < 2; ++side) {
                oglav::Side s;
                for (int r = 0; r < oglav::RateCount; ++r) {
                    s.sto[size_t(r)] = core::MoneyOf(rows.value(m_rowSto[size_t(side)][size_t(r)]));
                    if (oglav::IsTaxed(oglav::Rate(r)))
                        s.nal[size_t(r)] = core::MoneyOf(rows.value(m_rowNal[size_t(side)][size_t(r)]));
                }
                s.nal_total = core::MoneyOf(rows.value(m_rowTotals[size_t(side)][0]));
                s.sum = core::MoneyOf(rows.value(m_rowTotals[size_t(side)][1]));
                m_insert.setSide(side == 0 ? u'R' : u'P', s);
            }
            // Every fetched row gives exactly one insert, so the returned count equals the rows
            // the selection yielded.
            m_insert.execute();
            ++n;
            if (written)
                written();
        }
        // Closing lets the caller re-run the same statement with new parameters, as the sheet loop
        // in LoadFromRegister does for each header.
        rows.close();
        return n;
    }

private:
    static QString text(const fb::Value& v) { return v.isNull() ? QString() : v.toString(); }

    // Any copied column missing from the selection refuses the load before a single line is
    // written. m_empty is filled in the same order as m_rowCopied, so both are indexed by the
    // position in kCopied.
    void bind(const fb::Statement& rows) {
        m_rowOper = rows.columnIndex(u"OPER"_s);
        m_rowSkorr = rows.columnIndex(u"SKORR"_s);
        m_rowCopied.clear();
        m_empty.clear();
        for (const QString& c : kCopied) {
            const int i = rows.columnIndex(c);
            if (i < 0)
                throw LoadRefused(u"Выборка реестра не возвращает поле "_s + c);
            m_rowCopied.append(i);
            // A counterparty the register no longer knows reads as empty texts, never as a missing value.
            m_empty.append(emptyOf(c));
        }
        for (int side = 0; side < 2; ++side) {
            const QChar s = side == 0 ? u'R' : u'P';
            for (int r = 0; r < oglav::RateCount; ++r) {
                m_rowSto[size_t(side)][size_t(r)] =
                    rows.columnIndex(oglav::AmountColumn(u"STO", oglav::Rate(r), s));
                m_rowNal[size_t(side)][size_t(r)] =
                    oglav::IsTaxed(oglav::Rate(r))
                        ? rows.columnIndex(oglav::AmountColumn(u"NAL", oglav::Rate(r), s))
                        : -1;
            }
            // Index 0 is the NAL_ total and index 1 the SUM_ total of the side; write reads them
            // in that order.
            m_rowTotals[size_t(side)] = {rows.columnIndex(u"NAL_"_s + s), rows.columnIndex(u"SUM_"_s + s)};
        }
    }

    LineInsert m_insert;
    QList<int> m_copied;
    // Parameter indexes in the insert statement; m_row* fields are column indexes in the current
    // register selection.
    int m_src = -1, m_oper = -1, m_dopl = -1, m_skorr = -1;
    int m_rowOper = -1, m_rowSkorr = -1;
    QList<int> m_rowCopied;
    QList<fb::Value> m_empty;
    std::array<std::array<int, oglav::RateCount>, 2> m_rowSto{}, m_rowNal{};
    std::array<std::array<int, 2>, 2> m_rowTotals{};
};

} // namespace

// The number is trimmed before comparing, so " 9.1 " finds dr; the code argument of SectionNumber
// is compared as given.
QString SectionCode(const QString& number) {
    for (const auto& [n, code] : kNumbers)
        if (n == number.trimmed())
            return code;
    return {};
}

QString SectionNumber(const QString& code) {
    for (const auto& [n, c] : kNumbers)
        if (c == code)
            return n;
    return {};
}

QString LoadSource(const QString& section) {
    if (section == u"kp"_s || section == u"dp"_s)
        return u"КнПокупок"_s;
    if (section == u"kr"_s || section == u"dr"_s)
        return u"КнПродаж"_s;
    return {};
}

// Counts the lines of the source a load of this section writes. For 10 to 12 that source is empty.
int LinesOfLoadSource(fb::Connection& conn, qint64 nmr, const QString& section) {
    return LinesOfSource(conn, nmr, section, LoadSource(section));
}

// Opens its own read transaction, so the count is taken outside any load that is running.
int LinesOfSource(fb::Connection& conn, qint64 nmr, const QString& section, const QString& source) {
    fb::Transaction tr(conn, fb::Transaction::Read);
    return countLines(tr, nmr, section, source);
}

// The select goes through the form's Sql, so the declaration is read from the table of its own
// form. STS "*" marks a formed declaration, which takes no lines. The year is returned trimmed and
// the period code as stored.
std::pair<QString, QString> WritableDeclaration(fb::Transaction& tr, qint64 nmr) {
    fb::Statement d(tr, DeclarationForm(tr, nmr).Sql(u"select STS, GOD, PER from A19NDS where NMR = :N"_s));
    d.set(u"N"_s, nmr);
    d.open();
    if (!d.fetch())
        throw LoadRefused(u"Декларация не найдена"_s);
    if (d.value(0).toString() == u"*"_s)
        throw LoadRefused(u"Сформирован отчет"_s);
    return {d.value(1).toString().trimmed(), d.value(2).toString()};
}

int ClearForSource(fb::Transaction& tr, qint64 nmr, const QString& section, const QString& source,
                   ExistingLines existing) {
    // The count comes first: a section with no lines of the source, or a load told to add, leaves
    // the table untouched and reports 0 removed.
    const int before = countLines(tr, nmr, section, source);
    if (before == 0 || existing == ExistingLines::Add)
        return 0;
    if (existing == ExistingLines::Refuse)
        throw LoadRefused(
            u"В разделе "_s + SectionNumber(section) + u" уже есть строки "_s +
                (source.isEmpty() ? u"без источника"_s : QString(u"из источника «"_s + source + u"»"_s)) +
                u": "_s + QString::number(before),
            section);
    // Any mode other than Refuse or Add reaches this point and deletes the lines. It uses the same
    // filter as the count, so the returned number is the number of lines deleted.
    const LinesOf l = linesOf(tr, nmr, section, source);
    fb::Statement del(tr, u"delete"_s + l.where);
    for (const auto& [n, v] : l.params)
        del.set(n, v);
    del.execute();
    return before;
}

// The column list is built in an immediately invoked lambda because the statement is a member
// initialized before the body runs. NMH is taken out and put first with a generator value. For
// example, line columns {NMH, NMR, OPER} give "insert into T (NMH, NMR, OPER) values
// (gen_id(entity_id, 1), :NMR, :OPER)".
LineInsert::LineInsert(fb::Transaction& tr, const FormDescription& form)
    : m_insert(tr,
               [&form]() -> QString {
                   QStringList columns = form.lineColumns;
                   columns.removeAll(u"NMH"_s);
                   return u"insert into "_s + form.Table(u"H"_s) + u" (NMH, "_s + columns.join(u", "_s) +
                          u") values (gen_id(entity_id, 1), :"_s + columns.join(u", :"_s) + u')';
               }()),
      m_rates(form.lineRates), m_edition(form.edition) {
    // Parameter indexes are stored in the order of the form's rates. Tax indexes are stored for
    // taxed rates only, so m_nal can be shorter than m_sto; setSide walks both in the same order.
    for (int side = 0; side < 2; ++side) {
        const QChar s = side == 0 ? u'R' : u'P';
        for (oglav::Rate r : m_rates) {
            m_sto[size_t(side)].append(m_insert.paramIndex(oglav::AmountColumn(u"STO", r, s)));
            if (oglav::IsTaxed(r))
                m_nal[size_t(side)].append(m_insert.paramIndex(oglav::AmountColumn(u"NAL", r, s)));
        }
        m_nalTotal[size_t(side)] = m_insert.paramIndex(u"NAL_"_s + s);
        m_sum[size_t(side)] = m_insert.paramIndex(u"SUM_"_s + s);
    }
}

void LineInsert::setSide(QChar side, const oglav::Side& amounts) {
    const size_t at = side == u'R' ? 0 : 1;
    // Each amount is first added to the rate the book edition prints it under, so two rates
    // printed in one column add up. For example, STO of 100 and 50 at two rates printed under the
    // same rate give 150 in that column.
    std::array<Money, oglav::RateCount> s{}, t{};
    for (int r = 0; r < oglav::RateCount; ++r) {
        const auto to = size_t(oglav::pp::PrintedRate(m_edition, oglav::Rate(r)));
        s[to] += amounts.sto[size_t(r)];
        t[to] += amounts.nal[size_t(r)];
    }
    int sto = 0, nal = 0;
    // Separate counters follow the constructor's index layout: every rate advances sto, and only
    // taxed rates advance nal.
    for (oglav::Rate r : m_rates) {
        m_insert.set(m_sto[at][sto++], core::ValueOf(s[size_t(r)]));
        if (oglav::IsTaxed(r))
            m_insert.set(m_nal[at][nal++], core::ValueOf(t[size_t(r)]));
    }
    // The side totals are written as the register gives them, not summed from the rate columns.
    m_insert.set(m_nalTotal[at], core::ValueOf(amounts.nal_total));
    m_insert.set(m_sum[at], core::ValueOf(amounts.sum));
}

QList<SectionLoad> LoadFromRegister(fb::Connection& conn, qint64 nmr, const QStringList& sections,
                                    ExistingLines existing, const std::function<void(int)>& progress) {
    // Everything below shares this write transaction. Only the commit at the end makes the lines
    // stay, so a refusal or error in any section leaves none of the sections loaded.
    fb::Transaction tr(conn, fb::Transaction::Write);
    const auto [god, per] = WritableDeclaration(tr, nmr);
    const auto period = TANDS_V_PER::Find(per);
    const int year = god.toInt();
    // toInt gives 0 for a non-numeric year, so a bad GOD is refused here along with an unknown
    // period code.
    if (!period || year < 1)
        throw LoadRefused(u"Период декларации не найден в таблице периодов"_s);
    const QDate dt1(year, period->MS1, 1);
    // The last day of the period's last month: for the third quarter of 2019 (months 7 to 9) this
    // is 1 Sept + 1 month − 1 day = 30 Sept, so dt1..dt2 is 2019-07-01..2019-09-30.
    const QDate dt2 = QDate(year, period->MS2, 1).addMonths(1).addDays(-1);

    LineWriter writer(tr, nmr);
    int total = 0;
    // total counts lines across all sections, so progress hears 1000, 2000 … for the whole load,
    // not per section.
    const std::function<void()> written = [&] {
        if (++total % 1000 == 0 && progress)
            progress(total);
    };
    QList<SectionLoad> out;
    for (const QString& section : sections) {
        const Source source = sourceOf(section);
        SectionLoad load{section, 0, 0};
        // Earlier lines are cleared before any register row is read, so a refusal stops the load
        // before this section writes anything.
        load.replaced = ClearForSource(tr, nmr, section, source.src, existing);
        fb::Statement rows(tr, TOGLAV_dm::SelectSql());
        if (!source.sheets) {
            TOGLAV_dm::SetParams(rows, source.mode, dt1, dt2, {}, {}, {}, 1);
            rows.open();
            load.lines = writer.write(rows, section, source, written);
        } else {
            // The additional sheets drawn up for the declaration's year and period: their headers name them.
            QList<qint64> headers;
            // This first run of the sheet selection gives no dates and no header, and its rows are
            // used only to collect header keys. DOK_S must equal the declaration's year and DOK_N
            // the period's full name.
            TOGLAV_dm::SetParams(rows, source.mode, {}, {}, {}, {}, {}, 1);
            rows.open();
            const int key = rows.columnIndex(u"NMR"_s), year = rows.columnIndex(u"DOK_S"_s),
                      name = rows.columnIndex(u"DOK_N"_s);
            while (rows.fetch())
                if (rows.value(year).toString().trimmed() == god &&
                    rows.value(name).toString().trimmed() == period->NAM)
                    headers.append(rows.value(key).toInt());
            rows.close();
            // Each matching header re-runs the same statement with that header. The section's
            // count is the sum over all sheets, and no matching header gives 0 lines.
            for (qint64 header : headers) {
                TOGLAV_dm::SetParams(rows, source.mode, {}, {}, {}, {}, header, 1);
                rows.open();
                load.lines += writer.write(rows, section, source, written);
            }
        }
        out.append(load);
    }
    tr.commit();
    return out;
}

// A single load gets the short form without a section number. Several loads give one line each,
// prefixed with the section number, and the removed count is appended only when lines were
// replaced.
QStringList LoadReport(const QList<SectionLoad>& loads) {
    QStringList out;
    for (const SectionLoad& l : loads) {
        QString line = loads.size() == 1 ? QString(u"Загружено строк: "_s + QString::number(l.lines))
                                         : QString(u"Раздел "_s + SectionNumber(l.section) +
                                                   u": загружено строк "_s + QString::number(l.lines));
        if (l.replaced > 0)
            line += (loads.size() == 1 ? u", прежних удалено: "_s : u", прежних удалено "_s) +
                    QString::number(l.replaced);
        out.append(line);
    }
    return out;
}

} // namespace decl
