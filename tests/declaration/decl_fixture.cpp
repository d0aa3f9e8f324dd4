/*
 * Builds the declarations the export tests compare and stores them through the data module. Full()
 * fills the header row, every block section and every line list with varied cases; Empty() gives
 * an individual's header with no blocks or lines. Both start from clearedRow() and end with
 * Recalculate(), so derived header columns match the blocks and lines. Store() writes such a
 * declaration into the database: the header first, then blocks keyed by the header's NMR, section
 * E operations keyed by their period's NME, and lines per list.
 */
#include "decl_fixture.h"

#include "declaration/a19nds_columns.h"
#include "declaration/ta19nds_dm.h"

#include "core/clearfields.h"
#include "core/moneyvalue.h"
#include "core/nkdm.h"

using namespace Qt::Literals::StringLiterals;
using core::Money;
using decl::RowValues;
using decl::StoredLine;

namespace fixture {

// An amount in whole roubles, scale 0; Kopecks(150) instead gives 1.50 at scale 2.
fb::Value Roubles(qint64 r) {
    return fb::Value(fb::Scaled{r, 0});
}
fb::Value Kopecks(qint64 k) {
    return fb::Value(fb::Scaled{k, 2});
}
Money Rub(qint64 r) {
    return Money::fromRoubles(r);
}

namespace {

// The stored columns a new row starts with: empty texts and zero amounts.
RowValues clearedRow() {
    // Every stored column first gets an empty text, so columns untouched by the passes below are
    // texts rather than null.
    RowValues r;
    for (const QString& c : decl::A19NDSColumns())
        r.set(c, QString());
    // Amount columns are taken as those starting with R and at least eight characters long, such
    // as R030P010A. R010P060, R010P070 and R010P080 are left out, so R010P060 keeps its empty
    // text.
    for (const QString& c : decl::A19NDSColumns())
        if (c.startsWith(u'R') && c.size() >= 8 && c != u"R010P060"_s && c != u"R010P070"_s &&
            c != u"R010P080"_s)
            r.set(c, Roubles(0));
    // These nine amounts are held in kopecks; this pass runs after the rouble pass and overrides
    // any of them that pass also set.
    for (const QString& c : {u"R081P005"_s, u"R091P020"_s, u"R091P025"_s, u"R091P030"_s, u"R091P040"_s,
                             u"R091P050"_s, u"R091P055"_s, u"R091P060"_s, u"R091P070"_s})
        r.set(c, Kopecks(0));
    // R010P070 and R010P080 start null rather than zero.
    r.set(u"R010P070"_s, fb::Value());
    r.set(u"R010P080"_s, fb::Value());
    // The correction number and both status counters start as integer zero, not text.
    r.set(u"KOR"_s, qint64(0));
    r.set(u"ST1"_s, qint64(0));
    r.set(u"ST2"_s, qint64(0));
    return r;
}

RowValues row(std::initializer_list<std::pair<QString, fb::Value>> values) {
    return RowValues(values);
}

// Every line starts as a legal entity's; callers set klic to "ip" where the counterparty is an
// entrepreneur.
StoredLine line(const QString& oper, const QString& dokF, const QDate& datF) {
    StoredLine l;
    l.oper = oper;
    l.dokF = dokF;
    l.datF = datF;
    l.klic = u"ul"_s;
    return l;
}

// Fills only the 20% amounts of one side; the tax total equals the 20% tax and the sum adds cost
// and tax, so amounts(l.p, 10000, 2000) gives a sum of 12000.
void amounts(StoredLine::Side& s, qint64 sto20, qint64 nal20) {
    s.sto20 = Rub(sto20);
    s.nal20 = Rub(nal20);
    s.nal = Rub(nal20);
    s.sum = Rub(sto20 + nal20);
}

// Each identifier column gets the tag, a fixed run of zeros and dashes, and its one-based index,
// e.g. the first with tag A ends in 1. Full() uses A and Empty() uses B, so their identifiers
// never coincide.
void ids(Declaration& d, QChar tag) {
    for (int i = 0; i < decl::IdColumns.size(); ++i)
        d.set(decl::IdColumns[i],
              QString(QString(tag) + u"0000000-0000-0000-0000-00000000000"_s + QString::number(i + 1)));
}

} // namespace

// Gathers from blocks and lines the totals decl::Calculate needs and writes its results back into
// the header row. Call it again after changing blocks or lines, or the header's derived columns
// keep their old values.
void Declaration::Recalculate() {
    decl::DeclSums sums;
    sums.blocksA = int(s.a.size());
    sums.blocksB = int(s.b.size());
    sums.blocksC = int(s.c.size());
    sums.blocksD = int(s.d.size());
    sums.blocksE = int(s.e.size());
    sums.blocksF = int(s.f.size());
    sums.blocksG = int(s.g.size());
    // Section D amounts are summed over all its rows; in Full() P030 totals 3000 and P050 totals
    // 500.
    for (const RowValues& d : s.d) {
        sums.dP030 += d.money(u"P030"_s);
        sums.dP040 += d.money(u"P040"_s);
        sums.dP050 += d.money(u"P050"_s);
    }
    // Section E nests operations under periods; only the operations' P050 and P070 count, 600 and
    // 200 in Full().
    for (const auto& p : s.e)
        for (const RowValues& a : p.operations) {
            sums.eaP050 += a.money(u"P050"_s);
            sums.eaP070 += a.money(u"P070"_s);
        }
    for (const RowValues& f : s.f) {
        sums.fP030 += f.money(u"P030"_s);
        sums.fP040 += f.money(u"P040"_s);
    }
    // Lines are grouped by their own operation code and the additional-sheet flag, not by the list
    // holding them. The pb lines of kp and the pb line of dp, marked "*", fall into two separate
    // groups.
    for (auto it = lines.lines.cbegin(); it != lines.lines.cend(); ++it)
        for (const StoredLine& l : it.value()) {
            decl::KindSums* k = nullptr;
            // A group is found by comparing both keys; a group is appended only when none matches,
            // so each key pair has at most one group.
            for (decl::KindSums& x : sums.lines)
                if (x.oper == l.oper && x.dopl == (l.dopl == u"*"_s))
                    k = &x;
            if (!k) {
                sums.lines.append(decl::KindSums());
                k = &sums.lines.last();
                k->oper = l.oper;
                k->dopl = l.dopl == u"*"_s;
            }
            // Only the sale-side amounts and the purchase-side tax are added. For rb without the
            // flag, Р-1 and А-3 give sto20R 59000 and nal20R 11800, with count 5 across the five
            // rb lines.
            ++k->count;
            k->sto20R += l.r.sto20;
            k->sto18R += l.r.sto18;
            k->sto10R += l.r.sto10;
            k->sto00R += l.r.sto00;
            k->nal20R += l.r.nal20;
            k->nal18R += l.r.nal18;
            k->nal10R += l.r.nal10;
            k->stoNeR += l.r.stoNe;
            k->nalP += l.p.nal;
        }
    // Only the stored columns are handed to the calculation, so any other values in the row do not
    // take part.
    RowValues stored;
    for (const QString& c : decl::A19NDSColumns())
        stored.set(c, s.row.value(c));
    // The third argument is passed as false.
    const decl::Calculated c = decl::Calculate(stored, sums, false);
    for (const auto& [name, v] : c.columns())
        s.row.set(name, v);
}

// A legal entity's declaration that fills every section with differing cases. The organization
// name mixes guillemets, an ampersand, quotes and angle brackets, which the export must escape.
Declaration Full() {
    Declaration d;
    d.s.row = clearedRow();
    for (const auto& [c, v] : std::initializer_list<std::pair<QString, fb::Value>>{
             {u"NMR"_s, qint64(101)},
             {u"DAT"_s, QDate(2025, 1, 20)},
             {u"PER"_s, u"24"_s},
             {u"GOD"_s, u"2024"_s},
             {u"KOR"_s, qint64(1)},
             {u"STS"_s, u"*"_s},
             {u"IFNS1"_s, u"7701"_s},
             {u"IFNS2"_s, u"7701"_s},
             {u"MESTO"_s, u"214"_s},
             {u"LIC"_s, u"ul"_s},
             {u"ORG"_s, u"ООО «Ромашка» & \"Лютик\" <опт>"_s},
             {u"INN"_s, u"7701234567"_s},
             {u"KPP"_s, u"770101001"_s},
             {u"OKVED"_s, u"46.90."_s},
             {u"OKTMO"_s, u"45382000"_s},
             {u"TLF"_s, u"+7(495)1234567"_s},
             {u"OTV"_s, u"1"_s},
             {u"FMO"_s, u"Иванов"_s},
             {u"IMO"_s, u"Иван"_s},
             {u"OTO"_s, u"Иванович"_s},
             {u"R010P030"_s, Roubles(3000)},
             {u"R030P010A"_s, Roubles(100000)},
             {u"R030P020A"_s, Roubles(5000)},
             {u"R030P030A"_s, Roubles(1201)},
             {u"R030P044A"_s, Roubles(600)},
             {u"R030P044B"_s, Roubles(100)},
             {u"R030P070A"_s, Roubles(12000)},
             {u"R030P070B"_s, Roubles(2000)},
             {u"R030P090B"_s, Roubles(150)},
             {u"R030P100B"_s, Roubles(50)},
             {u"R030P105A"_s, Roubles(1000)},
             {u"R030P105B"_s, Roubles(200)},
             {u"R030P120B"_s, Roubles(15000)},
             {u"R030P130B"_s, Roubles(1000)},
             {u"R030P150B"_s, Roubles(500)},
             {u"R030P170B"_s, Roubles(300)},
             {u"R040P070"_s, Roubles(2000)},
             {u"R040P080"_s, Roubles(400)},
             {u"R040P100"_s, Roubles(1000)},
             {u"R060P080"_s, Roubles(500)},
             {u"R060P090"_s, Roubles(100)},
             {u"R060P100"_s, Roubles(50)},
             {u"R081P005"_s, Kopecks(100000)},
             {u"R091P020"_s, Kopecks(2000000)},
             {u"R091P050"_s, Kopecks(400000)},
         })
        d.set(c, v);
    // Identifiers are set before the blocks; Store() does not copy them.
    ids(d, u'A');

    // Section 2: a foreign organization and an entrepreneur as sellers.
    d.s.a = {row({{u"KLIEN"_s, u"GLOBAL"_s},
                  {u"P010"_s, u"990901001"_s},
                  {u"P070"_s, u"1011703"_s},
                  {u"P080"_s, Roubles(1000)},
                  {u"P090"_s, Roubles(0)},
                  {u"P100"_s, Roubles(0)},
                  {u"LIC"_s, u"ul"_s},
                  {u"NAMEP"_s, u"Global Trade Ltd"_s},
                  {u"INN"_s, u"9909123456"_s}}),
             row({{u"KLIEN"_s, u"ПЕТРОВ"_s},
                  {u"P070"_s, u"1011711"_s},
                  {u"P080"_s, Roubles(0)},
                  {u"P090"_s, Roubles(500)},
                  {u"P100"_s, Roubles(200)},
                  {u"LIC"_s, u"ip"_s},
                  {u"FML"_s, u"Петров"_s},
                  {u"IML"_s, u"Пётр"_s},
                  {u"INN"_s, u"500100732259"_s}})};
    // Section 3.1: a building with its year groups 1 and 3.
    d.s.b = {row({{u"P010"_s, u"Склад № 2"_s},
                  {u"P020"_s, u"1010802"_s},
                  {u"P030"_s, QDate(2019, 3, 1)},
                  {u"P040"_s, QDate(2019, 4, 1)},
                  {u"P050"_s, Roubles(1000000)},
                  {u"P060"_s, Roubles(200000)},
                  {u"P070011"_s, u"2022"_s},
                  {u"P070012"_s, QDate(2022, 1, 10)},
                  {u"P070013"_s, fb::Value(fb::Scaled{250000, 4})},
                  {u"P070021"_s, u""_s},
                  {u"P070023"_s, fb::Value(fb::Scaled{0, 4})},
                  {u"P070031"_s, u"2024"_s},
                  {u"P070033"_s, fb::Value(fb::Scaled{125000, 4})}})};
    d.s.c = {row({{u"P1"_s, u"770143001"_s}, {u"P2"_s, Roubles(700)}, {u"P3"_s, Roubles(100)}})};
    d.s.d = {row({{u"P010"_s, u"1010401"_s},
                  {u"P020"_s, Roubles(50000)},
                  {u"P030"_s, Roubles(3000)},
                  {u"P040"_s, Roubles(0)},
                  {u"P050"_s, Roubles(500)}})};
    // One period of section E with two operations, one filling P040 and P050, the other P060 and
    // P070.
    d.s.e = {{row({{u"P010"_s, u"2023"_s}, {u"P020"_s, u"22"_s}}),
              {row({{u"P030"_s, u"1010401"_s}, {u"P040"_s, Roubles(10000)}, {u"P050"_s, Roubles(600)}}),
               row({{u"P030"_s, u"1010402"_s}, {u"P060"_s, Roubles(3000)}, {u"P070"_s, Roubles(200)}})}}};
    d.s.f = {row({{u"P010"_s, u"1010405"_s},
                  {u"P020"_s, Roubles(8000)},
                  {u"P030"_s, Roubles(1600)},
                  {u"P040"_s, Roubles(100)}})};
    // Section G has two rows, one with P1 and P2 only, one also filling P3 and P4.
    d.s.g = {row({{u"P1"_s, u"1010292"_s}, {u"P2"_s, Roubles(25000)}}), row({{u"P1"_s, u"1010800"_s},
                                                                             {u"P2"_s, Roubles(0)},
                                                                             {u"P3"_s, Roubles(3000)},
                                                                             {u"P4"_s, Roubles(540)}})};

    // Section 8: a purchase, an annulment, a correction invoice, an import with its customs declaration.
    QList<StoredLine>& kp = d.lines.lines[u"kp"_s];
    // Each line is built afresh by line(), so fields set for the previous line do not carry over
    // to the next.
    StoredLine l = line(u"pb"_s, u"П-101"_s, QDate(2024, 10, 5));
    l.kinn = u"7702345678"_s;
    l.kkpp = u"770201001"_s;
    l.dokO = u"555"_s;
    l.datO = QDate(2024, 10, 4);
    l.datT = QDate(2024, 10, 6);
    l.opera = u"01"_s;
    amounts(l.p, 10000, 2000);
    kp << l;
    l = line(u"pa"_s, u"П-90"_s, QDate(2024, 9, 30));
    l.kinn = u"7702345678"_s;
    l.kkpp = u"770201001"_s;
    l.opera = u"01"_s;
    amounts(l.p, 500, 100);
    kp << l;
    // A correction invoice of an entrepreneur, pointing to the corrected invoice П-50 and its
    // correction number 1.
    l = line(u"pb"_s, u"К-7"_s, QDate(2024, 11, 1));
    l.skorr = u"k"_s;
    l.dokI = u"П-50"_s;
    l.datI = QDate(2024, 9, 15);
    l.dokII = 1;
    l.datII = QDate(2024, 9, 20);
    l.klic = u"ip"_s;
    l.kinn = u"770912345678"_s;
    l.opera = u"18"_s;
    l.datT = QDate(2024, 11, 2);
    amounts(l.p, 1000, 200);
    kp << l;
    // An import under customs declaration with no INN or KPP of the counterparty.
    l = line(u"pb"_s, u"IMP-2024/7"_s, QDate(2024, 12, 12));
    l.klic = u"ul"_s;
    l.gtd = u"10702010/120824/0012345"_s;
    l.opera = u"20"_s;
    l.dokO = u"77"_s;
    l.datO = QDate(2024, 12, 10);
    amounts(l.p, 30000, 6000);
    kp << l;

    // Section 8.1: an additional sheet's purchase.
    l = line(u"pb"_s, u"П-77"_s, QDate(2024, 7, 1));
    // dopl "*" marks an additional sheet's line; Recalculate() keeps it apart from the kp
    // purchases with the same operation code.
    l.dopl = u"*"_s;
    l.kinn = u"7702345678"_s;
    l.kkpp = u"770201001"_s;
    l.opera = u"01"_s;
    l.datT = QDate(2024, 7, 2);
    amounts(l.p, 1800, 360);
    d.lines.lines[u"dp"_s] << l;

    // Section 9: a sale, an annulment, a sale as tax agent, a correction invoice, an export under a customs
    // declaration paid in advance, an exempt sale.
    QList<StoredLine>& kr = d.lines.lines[u"kr"_s];
    l = line(u"rb"_s, u"Р-1"_s, QDate(2024, 10, 10));
    l.kinn = u"7703456789"_s;
    l.kkpp = u"770301001"_s;
    l.opera = u"01"_s;
    amounts(l.r, 50000, 10000);
    kr << l;
    l = line(u"ra"_s, u"Р-0"_s, QDate(2024, 9, 28));
    l.kinn = u"7703456789"_s;
    l.kkpp = u"770301001"_s;
    l.opera = u"01"_s;
    amounts(l.r, 1000, 200);
    kr << l;
    l = line(u"rb"_s, u"А-3"_s, QDate(2024, 11, 5));
    // A sale as tax agent carries two operation codes separated by a semicolon.
    l.nagen = u"n"_s;
    l.kinn = u"9909123456"_s;
    l.kkpp = u"990901001"_s;
    l.opera = u"06;01"_s;
    amounts(l.r, 9000, 1800);
    kr << l;
    // Only the 10% amounts are set here, by hand, since amounts() fills 20% only.
    l = line(u"rb"_s, u"К-2"_s, QDate(2024, 12, 1));
    l.skorr = u"k"_s;
    l.dokFI = 1;
    l.datFI = QDate(2024, 12, 3);
    l.dokI = u"Р-9"_s;
    l.datI = QDate(2024, 10, 1);
    l.klic = u"ip"_s;
    l.kinn = u"770912345678"_s;
    l.opera = u"18"_s;
    l.r.sto10 = Rub(1000);
    l.r.nal10 = Rub(100);
    l.r.nal = Rub(100);
    l.r.sum = Rub(1100);
    kr << l;
    // An export at zero rate: cost and sum with no tax.
    l = line(u"rb"_s, u"Э-5"_s, QDate(2024, 10, 20));
    l.klic = u"ul"_s;
    l.gtd = u"10702070/201024/0000001"_s;
    l.opera = u"01"_s;
    l.dokO = u"12"_s;
    l.datO = QDate(2024, 10, 2);
    l.r.sto00 = Rub(7000);
    l.r.sum = Rub(7000);
    kr << l;
    // An exempt sale of 4000.50 in kopecks, the only non-whole amount among the lines.
    l = line(u"rb"_s, u"Р-4"_s, QDate(2024, 12, 25));
    l.kinn = u"7703456789"_s;
    l.kkpp = u"770301001"_s;
    l.opera = u"01"_s;
    l.r.stoNe = Money::fromKopecks(400050);
    l.r.sum = Money::fromKopecks(400050);
    kr << l;

    // Section 9.1: an additional sheet's sale.
    l = line(u"rb"_s, u"Р-50"_s, QDate(2024, 6, 10));
    l.dopl = u"*"_s;
    l.kinn = u"7703456789"_s;
    l.kkpp = u"770301001"_s;
    l.opera = u"01"_s;
    amounts(l.r, 500, 100);
    d.lines.lines[u"dr"_s] << l;

    // Section 10: an invoice issued for a principal, its correction (a decrease), one to a buyer without INN.
    QList<StoredLine>& fr = d.lines.lines[u"fr"_s];
    // Section 10 lines carry a datG date besides the invoice date.
    l = line(u"rf"_s, u"С-1"_s, QDate(2024, 10, 3));
    l.datG = QDate(2024, 10, 3);
    l.kinn = u"7704567890"_s;
    l.kkpp = u"770401001"_s;
    l.opera = u"01"_s;
    amounts(l.r, 1000, 200);
    fr << l;
    l = line(u"rf"_s, u"КС-1"_s, QDate(2024, 11, 11));
    l.skorr = u"k"_s;
    l.dokI = u"С-1"_s;
    l.datI = QDate(2024, 10, 3);
    l.datG = QDate(2024, 11, 11);
    l.kinn = u"7704567890"_s;
    l.kkpp = u"770401001"_s;
    l.opera = u"18"_s;
    amounts(l.p, 100, 20);
    fr << l;
    // A buyer without INN or KPP: kinn and kkpp stay empty.
    l = line(u"rf"_s, u"С-2"_s, QDate(2024, 12, 15));
    l.datG = QDate(2024, 12, 15);
    l.opera = u"01"_s;
    amounts(l.r, 300, 60);
    fr << l;

    // Section 11: an invoice received for a principal and a correction of a corrected one (an increase).
    QList<StoredLine>& fp = d.lines.lines[u"fp"_s];
    l = line(u"pf"_s, u"В-5"_s, QDate(2024, 10, 7));
    l.datG = QDate(2024, 10, 8);
    l.kinn = u"7705678901"_s;
    l.kkpp = u"770501001"_s;
    l.opera = u"01"_s;
    amounts(l.p, 2000, 400);
    fp << l;
    l = line(u"pf"_s, u"КВ-2"_s, QDate(2024, 12, 2));
    l.skorr = u"k"_s;
    l.dokI = u"В-5"_s;
    l.datI = QDate(2024, 10, 7);
    l.dokII = 2;
    l.datII = QDate(2024, 10, 20);
    l.datG = QDate(2024, 12, 3);
    l.kinn = u"7705678901"_s;
    l.kkpp = u"770501001"_s;
    l.opera = u"18"_s;
    amounts(l.p, 200, 40);
    fp << l;

    // Section 12: an invoice with tax issued by a payer exempt from it.
    l = line(u"ff"_s, u"173-1"_s, QDate(2024, 11, 20));
    l.kinn = u"7706789012"_s;
    l.kkpp = u"770601001"_s;
    amounts(l.r, 15000, 3000);
    d.lines.lines[u"ff"_s] << l;

    // Recalculated last, after every block and line is in place.
    d.Recalculate();
    return d;
}

// An individual's declaration with a header only: no blocks and no lines.
Declaration Empty() {
    Declaration d;
    d.s.row = clearedRow();
    for (const auto& [c, v] : std::initializer_list<std::pair<QString, fb::Value>>{
             {u"NMR"_s, qint64(202)},
             {u"DAT"_s, QDate(2024, 4, 22)},
             {u"PER"_s, u"21"_s},
             {u"GOD"_s, u"2024"_s},
             {u"STS"_s, u"*"_s},
             {u"IFNS1"_s, u"5001"_s},
             {u"IFNS2"_s, u"5001"_s},
             {u"MESTO"_s, u"116"_s},
             {u"LIC"_s, u"ip"_s},
             {u"FML"_s, u"Петров"_s},
             {u"IML"_s, u"Пётр"_s},
             {u"INN"_s, u"500100732259"_s},
             {u"OKVED"_s, u"47.11"_s},
             {u"OKTMO"_s, u"46604101"_s},
             {u"OTV"_s, u"1"_s},
         })
        d.set(c, v);
    ids(d, u'B');
    d.Recalculate();
    return d;
}

namespace {

// Adds one child row: a new number from the program's counter as its key, the owner in its master
// column, then only the listed columns whose values are not null. Columns outside the list are
// never written.
void insert(TA19NDS_dm& dm, fb::DataSet& ds, const QString& master, const fb::Value& owner,
            const decl::RowValues& values, const QStringList& columns) {
    ds.insert();
    // Fields are cleared first so the new row has no values left from the dataset's defaults.
    core::ClearFields(ds);
    ds.setValue(ds.keyField, dm.nk().NewNMR());
    ds.setValue(master, owner);
    for (const QString& c : columns)
        if (!values.value(c).isNull())
            ds.setValue(c, values.value(c));
    ds.post();
}

// A parameter takes effect only when the dataset is reopened, hence close, set and open.
void open(fb::DataSet& ds, const QString& param, const fb::Value& v) {
    ds.close();
    ds.setParam(param, v);
    ds.open();
}

// Copies every field of a line into the current row of the line dataset: texts, dates, the two
// correction numbers and ten amounts on each side.
void setLine(fb::DataSet& h, const decl::StoredLine& l) {
    const std::pair<const char16_t*, QString> texts[] = {
        {u"OPER", l.oper},   {u"DOPL", l.dopl},  {u"SKORR", l.skorr}, {u"DOK_F", l.dokF}, {u"DOK_I", l.dokI},
        {u"KLIC", l.klic},   {u"KINN", l.kinn},  {u"KKPP", l.kkpp},   {u"KNAM", l.knam},  {u"NAGEN", l.nagen},
        {u"METKA", l.metka}, {u"DOK_O", l.dokO}, {u"OPERA", l.opera}, {u"GTD", l.gtd}};
    for (const auto& [c, v] : texts)
        h.setValue(QString::fromUtf16(c), v);
    const std::pair<const char16_t*, QDate> dates[] = {
        {u"DAT_F", l.datF}, {u"DAT_FI", l.datFI}, {u"DAT_I", l.datI}, {u"DAT_II", l.datII},
        {u"DAT_O", l.datO}, {u"DAT_T", l.datT},   {u"DAT_G", l.datG}};
    // An invalid date, one never set, is stored as null.
    for (const auto& [c, v] : dates)
        h.setValue(QString::fromUtf16(c), v.isValid() ? fb::Value(v) : fb::Value());
    h.setValue(u"DOK_FI"_s, qint64(l.dokFI));
    h.setValue(u"DOK_II"_s, qint64(l.dokII));
    // Sale amounts go to columns ending in _R and purchase amounts to _P, e.g. STO_20_R and NAL_P.
    for (const auto& [suffix, side] : {std::pair{u"_R"_s, &l.r}, {u"_P"_s, &l.p}}) {
        const std::pair<const char16_t*, core::Money> amounts[] = {
            {u"STO_20", side->sto20}, {u"NAL_20", side->nal20}, {u"STO_18", side->sto18},
            {u"NAL_18", side->nal18}, {u"STO_10", side->sto10}, {u"NAL_10", side->nal10},
            {u"STO_00", side->sto00}, {u"STO_NE", side->stoNe}, {u"NAL", side->nal},
            {u"SUM", side->sum}};
        for (const auto& [c, m] : amounts)
            h.setValue(QString::fromUtf16(c) + suffix, core::ValueOf(m));
    }
}

} // namespace

// Stores a declaration as a new one and returns its NMR. The header is inserted by the data
// module, then blocks, clients and lines are written in that order, all keyed by that NMR.
qint64 Store(TA19NDS_dm& dm, const Declaration& d) {
    const decl::RowValues& r = d.s.row;
    // InsertNew leaves the new header current in qA19NDS, and its NMR is read from there.
    dm.InsertNew(r.text(u"GOD"_s), r.text(u"PER"_s), r.date(u"DAT"_s));
    fb::DataSet& q = dm.qA19NDS();
    const qint64 nmr = q.value(u"NMR"_s).toInt();
    // NMR, STS and the identifier columns are left as the data module set them. The database test
    // expects export refused until Form() has run.
    for (const QString& c : decl::A19NDSColumns())
        if (c != u"NMR"_s && c != u"STS"_s && !decl::IdColumns.contains(c) && !r.value(c).isNull())
            q.setValue(c, r.value(c));
    q.post();

    // Opens a block dataset on this declaration before inserting, so new rows belong to its open
    // set.
    const auto blocks = [&](fb::DataSet& ds, const QList<decl::RowValues>& rows, const QStringList& columns) {
        open(ds, u"NMR_"_s, nmr);
        for (const decl::RowValues& b : rows)
            insert(dm, ds, u"NMR"_s, nmr, b, columns);
    };
    // A section 2 seller is added to the clients only when no client has its KLIEN, so a repeated
    // store keeps the first client's details. A number is still drawn for each row.
    for (const decl::RowValues& a : d.s.a)
        dm.nk().ExecWrite(
            u"INSERT INTO S_KLIEN (NMR, KLIEN, LIC, NAMEP, FML, IML, OTL, INN, KPP) "
            u"SELECT :NMR, :KLIEN, :LIC, :NAMEP, :FML, :IML, :OTL, :INN, :KPP FROM RDB$DATABASE "
            u"WHERE NOT EXISTS (SELECT 1 FROM S_KLIEN WHERE KLIEN = :KLIEN)"_s,
            {{u"NMR"_s, dm.nk().NewNMR()},
             {u"KLIEN"_s, a.text(u"KLIEN"_s)},
             {u"LIC"_s, a.text(u"LIC"_s)},
             {u"NAMEP"_s, a.text(u"NAMEP"_s)},
             {u"FML"_s, a.text(u"FML"_s)},
             {u"IML"_s, a.text(u"IML"_s)},
             {u"OTL"_s, a.text(u"OTL"_s)},
             {u"INN"_s, a.text(u"INN"_s)},
             {u"KPP"_s, a.text(u"KPP"_s)}});
    // Section 2 stores only the client's key and its amounts; name, INN and kind go to S_KLIEN
    // above.
    blocks(dm.qA19NDSA(), d.s.a, {u"P010"_s, u"KLIEN"_s, u"P070"_s, u"P080"_s, u"P090"_s, u"P100"_s});
    blocks(dm.qA19NDSB(), d.s.b, decl::A19NDSBColumns());
    blocks(dm.qA19NDSC(), d.s.c, {u"P1"_s, u"P2"_s, u"P3"_s});
    blocks(dm.qA19NDSD(), d.s.d, {u"P010"_s, u"P020"_s, u"P030"_s, u"P040"_s, u"P050"_s});
    blocks(dm.qA19NDSF(), d.s.f, {u"P010"_s, u"P020"_s, u"P030"_s, u"P040"_s});
    blocks(dm.qA19NDSG(), d.s.g, {u"P1"_s, u"P2"_s, u"P3"_s, u"P4"_s});
    open(dm.qA19NDSE(), u"NMR_"_s, nmr);
    // Each period is posted before its operations, which are keyed by the NME of the period just
    // posted.
    for (const auto& p : d.s.e) {
        insert(dm, dm.qA19NDSE(), u"NMR"_s, nmr, p.period, {u"P010"_s, u"P020"_s});
        const fb::Value nme = dm.qA19NDSE().value(u"NME"_s);
        open(dm.qA19NDSEA(), u"MAS_NME"_s, nme);
        for (const decl::RowValues& a : p.operations)
            insert(dm, dm.qA19NDSEA(), u"NME"_s, nme, a,
                   {u"P030"_s, u"P040"_s, u"P050"_s, u"P060"_s, u"P070"_s});
    }
    fb::DataSet& h = dm.qA19NDSH();
    for (auto it = d.lines.lines.cbegin(); it != d.lines.lines.cend(); ++it) {
        // The line dataset is reopened for every list, its OPER_ parameter set to the list key
        // such as kp or fr.
        h.close();
        h.setParam(u"NMR_"_s, nmr);
        h.setParam(u"OPER_"_s, it.key());
        h.open();
        for (const decl::StoredLine& l : it.value()) {
            h.insert();
            core::ClearFields(h);
            // Each line gets its own number from the counter and the declaration's NMR before its
            // fields are copied.
            h.setValue(u"NMH"_s, dm.nk().NewNMR());
            h.setValue(u"NMR"_s, nmr);
            setLine(h, l);
            h.post();
        }
    }
    return nmr;
}

} // namespace fixture
