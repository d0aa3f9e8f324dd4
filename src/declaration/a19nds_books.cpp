/*
 * Builds what a VAT declaration row takes from the register: the section 2 blocks and a proposal
 * for section 3. PeriodDates turns a period code and a year into the period's first and last day,
 * and both LoadSection2 and ProposeSection3 pass these dates as DT1_ and DT2_ to the OGLAV_SEL
 * procedure through oglavSelect. LoadSection2 rewrites the A19NDSA blocks of one declaration
 * inside a single write transaction. ProposeSection3 reads the sales ("kr") and purchase ("kp")
 * books with ReadBook, matches each row to a rule of Section3BookRules by its operation codes,
 * sums the signed amounts per column and rounds each column once.
 */
#include "a19nds_books.h"
#include "decl_form.h"

#include "ands_per.h"

#include "core/moneyvalue.h"
#include "fb/connection.h"
#include "fb/statement.h"
#include "fb/transaction.h"

using namespace Qt::Literals::StringLiterals;
using core::Money;

namespace decl {

// MS1 and MS2 are the period's first and last month; the last day is the first of MS2 plus one
// month minus one day. For example, MS1 1, MS2 3 and year "2024" give 1 January to 31 March. The
// year must be exactly four characters and numeric, so "024" or "20x4" yields nothing.
std::optional<std::pair<QDate, QDate>> PeriodDates(const QString& per, const QString& god) {
    const auto p = TANDS_V_PER::Find(per);
    bool ok = false;
    const int year = god.toInt(&ok);
    if (!p || !ok || god.size() != 4)
        return std::nullopt;
    const QDate first(year, p->MS1, 1);
    const QDate last = QDate(year, p->MS2, 1).addMonths(1).addDays(-1);
    return std::pair{first, last};
}

namespace {

// Only the book code and the two dates vary; every caller here passes the remaining arguments
// fixed as null, null, null, 0.
QString oglavSelect(const QString& columns) {
    return u"select "_s + columns + u" from OGLAV_SEL(:OPER_, :DT1_, :DT2_, null, null, null, 0)"_s;
}

} // namespace

// Both runtime_error throws happen before the delete, and nothing is committed until the commit at
// the end, so any throw on the way leaves the work uncommitted.
int LoadSection2(fb::Connection& conn, qint64 nmr) {
    fb::Transaction tr(conn, fb::Transaction::Write);
    // The statements on A19NDS and A19NDSA go through form.Sql; the OGLAV_SEL query below is
    // passed as it is.
    const FormDescription& form = DeclarationForm(tr, nmr);
    QString per, god;
    {
        fb::Statement st(tr, form.Sql(u"select PER, GOD from A19NDS where NMR = :NMR"_s));
        st.set(u"NMR"_s, nmr);
        st.open();
        if (!st.fetch())
            throw std::runtime_error("declaration not found");
        per = st.value(0).toString();
        god = st.value(1).toString();
    }
    const auto dates = PeriodDates(per, god);
    if (!dates)
        throw std::runtime_error("the declaration's period is unknown");
    {
        // All the declaration's blocks are deleted first, so running this again replaces the
        // blocks instead of adding to them.
        fb::Statement del(tr, form.Sql(u"delete from A19NDSA where NMR = :NMR"_s));
        del.set(u"NMR"_s, nmr);
        del.execute();
    }
    struct Entry {
        QString klien;
        bool advance;
        Money tax;
    };
    QList<Entry> entries;
    {
        // Reads the "fr" journal. Only rows whose NAGEN is "n" become blocks, and a METKA of "a"
        // marks an advance. The rows are collected and this statement closed at the end of the
        // block, before any insert runs.
        fb::Statement st(tr, oglavSelect(u"KLIEN, METKA, NAL_R, NAGEN"_s));
        st.set(u"OPER_"_s, u"fr"_s);
        st.set(u"DT1_"_s, dates->first);
        st.set(u"DT2_"_s, dates->second);
        st.open();
        while (st.fetch())
            if (st.value(3).toString() == u"n"_s)
                entries.append(
                    {st.value(0).toString(), st.value(1).toString() == u"a"_s, core::MoneyOf(st.value(2))});
    }
    // Each block takes a new key from the shared generator.
    fb::Statement insert(
        tr, form.Sql(u"insert into A19NDSA (NMA, NMR, P010, KLIEN, P070, P080, P090, P100)"
                     u" values (gen_id(entity_id, 1), :NMR, '', :KLIEN, '', :P080, :P090, 0)"_s));
    // Each entry puts its tax in P090 for an advance and in P080 otherwise, with zero in the
    // other; P010 and P070 are empty and P100 is 0. For example, an advance with a tax of 1234.50
    // gets P090 1235 and P080 0.
    for (const Entry& e : entries) {
        // The block holds whole roubles: the entry's tax is rounded once, half away from zero.
        const fb::Value tax(fb::Scaled{e.tax.roundedRoubles(), 0});
        const fb::Value zero(fb::Scaled{0, 0});
        insert.set(u"NMR"_s, nmr);
        insert.set(u"KLIEN"_s, e.klien);
        insert.set(u"P080"_s, e.advance ? zero : tax);
        insert.set(u"P090"_s, e.advance ? tax : zero);
        insert.execute();
    }
    tr.commit();
    // Equals the number of inserts executed, one per collected entry.
    return int(entries.size());
}

// Built once, on the first call. Each code appears at most once per book, so whatever code ruleOf
// tries on a row, it matches at most one rule.
const QList<BookRule>& Section3BookRules() {
    // By the kind-of-operation codes of the tax service's list (README.md, "Section 3 from the books").
    static const QList<BookRule> rules = [] {
        QList<BookRule> r;
        // Appends one rule per code. The column stays empty except on Deduction rules.
        const auto add = [&r](const QString& book, const QStringList& codes, BookUse use,
                              const QString& column = QString()) {
            for (const QString& c : codes)
                r.append({book, c, use, column});
        };
        const QString sales = u"kr"_s, purchases = u"kp"_s;
        add(sales, {u"01"_s, u"10"_s, u"13"_s, u"15"_s, u"26"_s, u"27"_s}, BookUse::SalesByRate);
        add(sales, {u"14"_s}, BookUse::SalesEstimated);
        add(sales, {u"02"_s, u"28"_s}, BookUse::AdvanceReceived);
        add(sales, {u"21"_s}, BookUse::Restored);
        add(sales, {u"29"_s}, BookUse::PriceAdjustment);
        add(purchases, {u"01"_s, u"13"_s, u"15"_s, u"16"_s, u"17"_s, u"18"_s, u"23"_s, u"27"_s},
            BookUse::Deduction, u"R030P120B"_s);
        add(purchases, {u"02"_s, u"28"_s}, BookUse::Deduction, u"R030P130B"_s);
        add(purchases, {u"20"_s}, BookUse::Deduction, u"R030P150B"_s);
        add(purchases, {u"19"_s}, BookUse::Deduction, u"R030P160B"_s);
        add(purchases, {u"22"_s, u"26"_s}, BookUse::Deduction, u"R030P170B"_s);
        add(purchases, {u"06"_s}, BookUse::Deduction, u"R030P180B"_s);
        return r;
    }();
    return rules;
}

// Every column that the switch in ProposeSection3 writes is in this list, so a proposal holds
// exactly these columns, with zero where no row contributed.
const QStringList& Section3FilledColumns() {
    static const QStringList columns = {
        u"R030P010A"_s, u"R030P020A"_s, u"R030P030A"_s, u"R030P040A"_s, u"R030P041A"_s, u"R030P042A"_s,
        u"R030P070A"_s, u"R030P070B"_s, u"R030P090B"_s, u"R030P105A"_s, u"R030P105B"_s, u"R030P120B"_s,
        u"R030P130B"_s, u"R030P150B"_s, u"R030P160B"_s, u"R030P170B"_s, u"R030P180B"_s};
    return columns;
}

// "kr" reads the _R columns and any other book the _P columns. The three text columns come first,
// then the eight amounts in this order.
QList<BookRow> ReadBook(fb::Transaction& tr, const QString& book, const QDate& from, const QDate& to) {
    const QString side = book == u"kr"_s ? u"_R"_s : u"_P"_s;
    QStringList columns = {u"OPER"_s, u"OPERA"_s, u"METKA"_s};
    for (const QString& c :
         {u"STO_20"_s, u"NAL_20"_s, u"STO_18"_s, u"NAL_18"_s, u"STO_10"_s, u"NAL_10"_s, u"NAL"_s, u"SUM"_s})
        columns.append(c + side);
    fb::Statement st(tr, oglavSelect(columns.join(u", "_s)));
    st.set(u"OPER_"_s, book);
    st.set(u"DT1_"_s, from);
    st.set(u"DT2_"_s, to);
    st.open();
    QList<BookRow> rows;
    while (st.fetch()) {
        BookRow r;
        r.oper = st.value(0).toString();
        r.opera = st.value(1).toString();
        r.metka = st.value(2).toString();
        int i = 3;
        // The pointers follow the order of the suffixed columns above, starting at index 3, so
        // changing one list means changing the other.
        for (Money* m : {&r.sto20, &r.nal20, &r.sto18, &r.nal18, &r.sto10, &r.nal10, &r.nal, &r.sum})
            *m = core::MoneyOf(st.value(i++));
        rows.append(r);
    }
    return rows;
}

namespace {

// The rule of a row: that of the first of its codes the table names.
const BookRule* ruleOf(const QString& book, const BookRow& row) {
    // The codes are tried in the order they appear on the row, each one trimmed, with empty parts
    // skipped. For example, with "; 21;02" the code "21" is tried first and matches the sales rule
    // Restored.
    for (const QString& code : row.opera.split(u';', Qt::SkipEmptyParts))
        for (const BookRule& r : Section3BookRules())
            if (r.book == book && r.code == code.trimmed())
                return &r;
    return nullptr;
}

} // namespace

// The sums are seeded with zero for every filled column, so each such column appears in the result
// even when no row uses it.
Section3Proposal ProposeSection3(const QList<BookRow>& sales, const QList<BookRow>& purchases) {
    QMap<QString, Money> sums;
    for (const QString& c : Section3FilledColumns())
        sums.insert(c, Money());
    Section3Proposal p;
    const auto take = [&](const QString& book, const QList<BookRow>& rows) {
        for (const BookRow& row : rows) {
            const BookRule* rule = ruleOf(book, row);
            // A row is left out only when none of its codes matches. Its first part before ";" is
            // trimmed and recorded once, and an empty opera records "".
            if (!rule) {
                ++p.leftOut;
                const QString code = row.opera.section(u';', 0, 0).trimmed();
                if (!p.leftOutCodes.contains(code))
                    p.leftOutCodes.append(code);
                continue;
            }
            ++p.used;
            // An annulment holds the amounts of what it annuls.
            const auto add = [&sums, sign = LineSign(row.oper)](const QString& column, Money m) {
                sums[column] += sign < 0 ? -m : m;
            };
            BookUse use = rule->use;
            // A shipment's code on a row marked as an advance payment: the payment is what it records.
            if (use == BookUse::SalesByRate && row.metka == u"a"_s)
                use = BookUse::AdvanceReceived;
            switch (use) {
            case BookUse::SalesByRate:
                add(u"R030P010A"_s, row.sto20);
                add(u"R030P020A"_s, row.sto10);
                add(u"R030P041A"_s, row.sto18);
                break;
            case BookUse::SalesEstimated:
                add(u"R030P030A"_s, row.sto20 + row.nal20);
                add(u"R030P040A"_s, row.sto10 + row.nal10);
                add(u"R030P042A"_s, row.sto18 + row.nal18);
                break;
            case BookUse::AdvanceReceived:
                add(u"R030P070A"_s, row.sum);
                add(u"R030P070B"_s, row.nal);
                break;
            case BookUse::Restored:
                add(u"R030P090B"_s, row.nal);
                break;
            case BookUse::PriceAdjustment:
                add(u"R030P105A"_s, row.sto20 + row.sto18 + row.sto10);
                add(u"R030P105B"_s, row.nal);
                break;
            case BookUse::Deduction:
                add(rule->column, row.nal);
                break;
            }
        }
    };
    take(u"kr"_s, sales);
    take(u"kp"_s, purchases);
    // Each column is rounded once from its exact sum, so kopecks from different rows combine
    // first. For example, 0.40 and 0.30 give 0.70 and then 1, whereas rounding each row would give
    // 0.
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        p.columns.insert(it.key(), Money::fromRoubles(it.value().roundedRoubles()));
    return p;
}

// An unknown period reads no book: the result has every filled column at zero and used and leftOut
// at 0.
Section3Proposal ProposeSection3(fb::Transaction& tr, const QString& per, const QString& god) {
    const auto dates = PeriodDates(per, god);
    if (!dates)
        return ProposeSection3(QList<BookRow>(), QList<BookRow>());
    return ProposeSection3(ReadBook(tr, u"kr"_s, dates->first, dates->second),
                           ReadBook(tr, u"kp"_s, dates->first, dates->second));
}

// Keeps the order of leftOutCodes and puts "без кода" for an empty code.
QString LeftOutCodesText(const Section3Proposal& proposal) {
    QStringList codes;
    for (const QString& c : proposal.leftOutCodes)
        codes.append(c.isEmpty() ? u"без кода"_s : c);
    return codes.join(u", "_s);
}

// Whole roubles at scale 0, the same form LoadSection2 writes into the blocks.
fb::Value LineValue(Money m) {
    return fb::Value(fb::Scaled{m.roundedRoubles(), 0});
}

// A zero already in the row counts as empty and may be overwritten silently. For example, a row
// value of 500 with a proposal of 500 gives false, and with a proposal of 0 it gives true.
bool ProposalReplacesValues(const RowValues& row, const Section3Proposal& proposal) {
    for (auto it = proposal.columns.cbegin(); it != proposal.columns.cend(); ++it) {
        const Money now = row.money(it.key());
        if (!now.isZero() && now != it.value())
            return true;
    }
    return false;
}

} // namespace decl
