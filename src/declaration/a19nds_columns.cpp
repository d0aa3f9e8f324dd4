/*
 * Lists the stored columns of the declaration's three tables in table order, and builds from a
 * table name, its key column and a column list the four parameterized statements that write one
 * row of it. Each list is a function-local static, built on first call and returned by reference,
 * so every caller shares one list. Statements takes any of these lists with the table's key and
 * binds each value by a parameter spelled like its column, so a caller fills a statement by column
 * name.
 */
#include "a19nds_columns.h"

using namespace Qt::Literals::StringLiterals;

namespace decl {

// The declaration row's columns, with NMR first; the eight F3… columns stand in the same order as
// IdColumns.
const QStringList& A19NDSColumns() {
    static const QStringList columns = {
        u"NMR"_s,       u"DAT"_s,       u"PER"_s,       u"GOD"_s,       u"KOR"_s,       u"STS"_s,
        u"STR"_s,       u"F3NDS"_s,     u"F3080"_s,     u"F3081"_s,     u"F3090"_s,     u"F3091"_s,
        u"F3100"_s,     u"F3110"_s,     u"F3120"_s,     u"PRM"_s,       u"IFNS1"_s,     u"IFNS2"_s,
        u"MESTO"_s,     u"LIKV"_s,      u"INNL"_s,      u"KPPL"_s,      u"ST1"_s,       u"ST2"_s,
        u"LIC"_s,       u"ORG"_s,       u"FML"_s,       u"IML"_s,       u"OTL"_s,       u"INN"_s,
        u"KPP"_s,       u"OKVED"_s,     u"OKTMO"_s,     u"TLF"_s,       u"OTV"_s,       u"FMO"_s,
        u"IMO"_s,       u"OTO"_s,       u"ORGO"_s,      u"DOKO"_s,      u"DATP"_s,      u"R010P030"_s,
        u"R010P060"_s,  u"R010P070"_s,  u"R010P080"_s,  u"R030P010A"_s, u"R030P020A"_s, u"R030P030A"_s,
        u"R030P040A"_s, u"R030P041A"_s, u"R030P042A"_s, u"R030P043A"_s, u"R030P043B"_s, u"R030P044A"_s,
        u"R030P044B"_s, u"R030P045A"_s, u"R030P046A"_s, u"R030P050A"_s, u"R030P050B"_s, u"R030P060A"_s,
        u"R030P070A"_s, u"R030P070B"_s, u"R030P090B"_s, u"R030P100B"_s, u"R030P105A"_s, u"R030P105B"_s,
        u"R030P109A"_s, u"R030P109B"_s, u"R030P120B"_s, u"R030P130B"_s, u"R030P135B"_s, u"R030P140B"_s,
        u"R030P150B"_s, u"R030P160B"_s, u"R030P170B"_s, u"R030P180B"_s, u"R040P070"_s,  u"R040P080"_s,
        u"R040P100"_s,  u"R040P110"_s,  u"R060P080"_s,  u"R060P090"_s,  u"R060P100"_s,  u"R060P120"_s,
        u"R060P130"_s,  u"R060P140"_s,  u"R060P150"_s,  u"R070P010"_s,  u"R081P005"_s,  u"R091P020"_s,
        u"R091P025"_s,  u"R091P030"_s,  u"R091P040"_s,  u"R091P050"_s,  u"R091P055"_s,  u"R091P060"_s,
        u"R091P070"_s};
    return columns;
}

// The line table's columns: NMR ties each line to its declaration row, and the _R and _P groups
// hold the amounts of the sales and purchase sides.
const QStringList& A19NDSHColumns() {
    static const QStringList columns = {
        u"NMH"_s,      u"NMR"_s,      u"SRC"_s,      u"OPER"_s,     u"DOPL"_s,     u"SKORR"_s,
        u"DAT_F"_s,    u"DOK_F"_s,    u"DAT_FI"_s,   u"DOK_FI"_s,   u"DAT_I"_s,    u"DOK_I"_s,
        u"DAT_II"_s,   u"DOK_II"_s,   u"L_NDS"_s,    u"KLIC"_s,     u"KINN"_s,     u"KKPP"_s,
        u"KNAM"_s,     u"NAGEN"_s,    u"METKA"_s,    u"DAT_O"_s,    u"DOK_O"_s,    u"DAT_T"_s,
        u"DAT_G"_s,    u"VIDAN"_s,    u"OPERA"_s,    u"DAT_R"_s,    u"LAND"_s,     u"GTD"_s,
        u"STO_20_R"_s, u"NAL_20_R"_s, u"STO_18_R"_s, u"NAL_18_R"_s, u"STO_10_R"_s, u"NAL_10_R"_s,
        u"STO_00_R"_s, u"STO_NE_R"_s, u"NAL_R"_s,    u"SUM_R"_s,    u"STO_20_P"_s, u"NAL_20_P"_s,
        u"STO_18_P"_s, u"NAL_18_P"_s, u"STO_10_P"_s, u"NAL_10_P"_s, u"STO_00_P"_s, u"STO_NE_P"_s,
        u"NAL_P"_s,    u"SUM_P"_s,    u"PRM"_s,      u"STS"_s};
    return columns;
}

// The block table's columns: NMR ties each block to its declaration row, and the P070 columns come
// in groups of three, numbered 01 to 10.
const QStringList& A19NDSBColumns() {
    static const QStringList columns = {
        u"NMB"_s,     u"NMR"_s,     u"P010"_s,    u"P020"_s,    u"P030"_s,    u"P040"_s,    u"P050"_s,
        u"P060"_s,    u"P070011"_s, u"P070012"_s, u"P070013"_s, u"P070021"_s, u"P070022"_s, u"P070023"_s,
        u"P070031"_s, u"P070032"_s, u"P070033"_s, u"P070041"_s, u"P070042"_s, u"P070043"_s, u"P070051"_s,
        u"P070052"_s, u"P070053"_s, u"P070061"_s, u"P070062"_s, u"P070063"_s, u"P070071"_s, u"P070072"_s,
        u"P070073"_s, u"P070081"_s, u"P070082"_s, u"P070083"_s, u"P070091"_s, u"P070092"_s, u"P070093"_s,
        u"P070101"_s, u"P070102"_s, u"P070103"_s};
    return columns;
}

// The key need not be first in `columns`, and the statements keep the columns in the order given.
TableStatements Statements(const QString& table, const QString& key, const QStringList& columns) {
    // The key is left out of the set list, so the update statement never rewrites the key of the
    // row it finds by that key.
    QStringList sets;
    for (const QString& c : columns)
        if (c != key)
            sets.append(c + u" = :"_s + c);
    TableStatements t;
    // For table "T", key "K" and columns {K, A, B}, the statements are "insert into T (K, A, B)
    // values (:K, :A, :B)" and "update T set A = :A, B = :B where (K = :K)".
    t.insert = u"insert into "_s + table + u" ("_s + columns.join(u", "_s) + u") values (:"_s +
               columns.join(u", :"_s) + u')';
    t.update =
        u"update "_s + table + u" set "_s + sets.join(u", "_s) + u" where ("_s + key + u" = :"_s + key + u')';
    // The delete and lock statements use only the key parameter.
    t.del = u"delete from "_s + table + u" where ("_s + key + u" = :"_s + key + u')';
    // Rewriting the key leaves the row as it is and holds it for this user while the card is open.
    t.lock = u"update "_s + table + u" set "_s + key + u" = "_s + key + u" where ("_s + key + u" = :"_s +
             key + u')';
    return t;
}

} // namespace decl
