/*
 * Brings the reference lists delivered with the program into the database. Each DeliveredList
 * pairs a table and revision with its data files and a loader; stepName names the step after table
 * and revision. A loader reads the table's current rows first, then inserts, corrects or retires
 * rows to match the files while keeping the user's own rows. It returns report lines built with
 * countLine. The files are tab-separated text read through splitListText, which skips blank and #
 * lines and refuses a line with the wrong field count.
 */
#include "dblists.h"

#include "dbrows.h"
#include "declcodes.h"
#include "dbschema.h"
#include "fb/statement.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace core {

namespace {

using namespace dbrows;

// Where a kind-of-operation code is used: columns that hold up to three codes joined by ";". A table that
// the database does not have yet is skipped.
const QList<std::pair<QString, QString>> kOperaUsers = {
    {u"S_KLIEN"_s, u"OPERA"_s},
    {u"OGLAV"_s, u"OPERA"_s},
};

// Matches the code as a whole element of a ;-joined list. Blanks are removed and the value is
// wrapped in semicolons, so "1; 11" becomes ";1;11;". Code 11 matches ";11;" in it, while code 2
// finds no ";2;".
bool operaInUse(fb::Transaction& tr, const QString& code) {
    for (const auto& [table, column] : kOperaUsers) {
        if (!hasColumn(tr, table, column))
            continue;
        // The names come from the list above, never from input; the code is a bound parameter.
        const QString sql = u"select first 1 1 from "_s + table + u" where ';' || replace("_s + column +
                            u", ' ', '') || ';' like '%;' || :C || ';%'"_s;
        if (!rows(tr, sql, {{u"C"_s, code}}).isEmpty())
            return true;
    }
    return false;
}

// Kinds of operation: the wording corrected by code, missing codes added; a code that left the list is
// deleted when nothing uses it, and otherwise switched off. Each row's own on/off status is kept.
QStringList loadOperationCodes(fb::Transaction& tr) {
    // All V_OPERA rows are read first and keyed by code, so the comparisons below need no more
    // queries; for a repeated code the last row read is kept.
    const QList<OperationCode> list = operationCodes();
    QMap<QString, std::pair<qint64, QString>> existing; // code -> key, wording
    QHash<QString, QString> status;
    for (const QStringList& r : rows(tr, u"select NMR, OPERA, NAM, STS from V_OPERA"_s)) {
        existing.insert(r[1], {r[0].toLongLong(), r[2]});
        status.insert(r[1], r[3]);
    }
    int corrected = 0, added = 0, removed = 0, switchedOff = 0;
    QSet<QString> listed;
    // A delivered code missing from the table is inserted with a new key and an empty status; an
    // existing one only has its wording rewritten when it differs.
    for (const OperationCode& c : list) {
        listed.insert(c.code);
        const auto it = existing.constFind(c.code);
        if (it == existing.cend()) {
            exec(tr, u"insert into V_OPERA (NMR, OPERA, NAM, STS) values (:N, :C, :W, '')"_s,
                 {{u"N"_s, newKey(tr)}, {u"C"_s, c.code}, {u"W"_s, c.wording}});
            ++added;
        } else if (it->second != c.wording) {
            exec(tr, u"update V_OPERA set NAM = :W where NMR = :N"_s,
                 {{u"W"_s, c.wording}, {u"N"_s, it->first}});
            ++corrected;
        }
    }
    QStringList kept;
    // Codes no longer delivered: one still used in a table is kept, named in the report and set to
    // status '#' unless it already has it; an unused one is deleted.
    for (auto it = existing.cbegin(); it != existing.cend(); ++it) {
        if (listed.contains(it.key()))
            continue;
        if (operaInUse(tr, it.key())) {
            kept.append(it.key());
            if (status.value(it.key()) != u"#"_s) {
                exec(tr, u"update V_OPERA set STS = '#' where NMR = :N"_s, {{u"N"_s, it->first}});
                ++switchedOff;
            }
        } else {
            exec(tr, u"delete from V_OPERA where NMR = :N"_s, {{u"N"_s, it->first}});
            ++removed;
        }
    }
    QStringList out{countLine(u"Виды операций"_s, {{u"исправлено"_s, corrected},
                                                   {u"добавлено"_s, added},
                                                   {u"удалено"_s, removed},
                                                   {u"отключено"_s, switchedOff}})};
    if (!kept.isEmpty())
        out.append(u"  коды, которых нет в перечне, оставлены отключёнными, так как используются: "_s +
                   kept.join(u", "_s));
    return out;
}

// Units: a unit whose code and symbol are both absent is added; the user's rows stay as they are, and a
// row of a classifier code only receives the full name when it has none.
QStringList loadUnits(fb::Transaction& tr) {
    // Present codes and symbols are collected so that a delivered unit matching either is skipped;
    // rows with a code but no name are remembered for the naming pass.
    QSet<QString> codes, symbols;
    QList<std::pair<qint64, QString>> unnamed; // key, code
    for (const QStringList& r : rows(tr, u"select NMR, EDIZM, COD, NAM from S_EDIZM"_s)) {
        symbols.insert(r[1]);
        if (!r[2].isEmpty())
            codes.insert(r[2]);
        if (r[3].isEmpty() && !r[2].isEmpty())
            unnamed.append({r[0].toLongLong(), r[2]});
    }
    QHash<QString, QString> nameOfCode;
    int added = 0, named = 0;
    // nameOfCode takes every delivered unit, skipped or not, so the naming pass can name existing
    // rows; an inserted symbol joins the set so it is not inserted twice.
    for (const Unit& u : deliveredUnits()) {
        nameOfCode.insert(u.code, u.name);
        if (codes.contains(u.code) || symbols.contains(u.symbol))
            continue;
        exec(tr, u"insert into S_EDIZM (NMR, EDIZM, COD, NAM) values (:N, :E, :C, :M)"_s,
             {{u"N"_s, newKey(tr)}, {u"E"_s, u.symbol}, {u"C"_s, u.code}, {u"M"_s, u.name}});
        symbols.insert(u.symbol);
        ++added;
    }
    // Only rows whose code is in the delivered list receive a name; other nameless rows stay as
    // they are.
    for (const auto& [key, code] : unnamed) {
        if (!nameOfCode.contains(code))
            continue;
        exec(tr, u"update S_EDIZM set NAM = :M where NMR = :N"_s,
             {{u"M"_s, nameOfCode.value(code)}, {u"N"_s, key}});
        ++named;
    }
    return {
        countLine(u"Единицы измерения"_s, {{u"добавлено"_s, added}, {u"дополнено наименование"_s, named}})};
}

// Countries: brought to the classifier by code (short and full name); goods that named a country by its
// old name follow it. Rows without a classifier code are the user's own and stay. A name that another row
// already holds is left as it is and reported.
QStringList loadCountries(fb::Transaction& tr) {
    // Rows are read in key order, so for a code held by several rows the first by key is the one
    // brought to the classifier; byName records which row holds each short name.
    QMap<QString, std::pair<qint64, QStringList>> byCode; // code -> key, [LAND, NAM] of its first row
    QHash<QString, qint64> byName;
    for (const QStringList& r : rows(tr, u"select NMR, LAND, COD, NAM from S_LAND order by NMR"_s)) {
        byName.insert(r[1], r[0].toLongLong());
        if (!r[2].isEmpty() && !byCode.contains(r[2]))
            byCode.insert(r[2], {r[0].toLongLong(), {r[1], r[3]}});
    }
    int added = 0, renamed = 0, goods = 0;
    QStringList clashes;
    for (const Country& c : countries()) {
        const auto it = byCode.constFind(c.code);
        const auto owner = byName.constFind(c.shortName);
        // A code the table lacks is added unless its short name already belongs to a row, which is
        // reported as a clash. The new name enters byName with key 0, which marks it as taken for
        // later countries.
        if (it == byCode.cend()) {
            if (owner != byName.cend()) {
                clashes.append(c.code + u' ' + c.shortName);
                continue;
            }
            exec(tr, u"insert into S_LAND (NMR, LAND, COD, NAM) values (:N, :L, :C, :M)"_s,
                 {{u"N"_s, newKey(tr)}, {u"L"_s, c.shortName}, {u"C"_s, c.code}, {u"M"_s, c.fullName}});
            byName.insert(c.shortName, 0);
            ++added;
            continue;
        }
        const qint64 key = it->first;
        const QString oldName = it->second[0];
        // A row that already matches the classifier is left untouched.
        if (oldName == c.shortName && it->second[1] == c.fullName)
            continue;
        // The rename is refused when the new short name belongs to another row, so it does not
        // give a second row the same name.
        if (oldName != c.shortName && owner != byName.cend() && *owner != key) {
            clashes.append(c.code + u' ' + c.shortName);
            continue;
        }
        exec(tr, u"update S_LAND set LAND = :L, NAM = :M where NMR = :N"_s,
             {{u"L"_s, c.shortName}, {u"M"_s, c.fullName}, {u"N"_s, key}});
        // Goods store the country by its short name, so a rename is carried into S_TOVAR. They are
        // counted before the update for the report, and byName moves to the new name.
        if (oldName != c.shortName) {
            goods += rows(tr, u"select count(*) from S_TOVAR where LAND = :O"_s, {{u"O"_s, oldName}})
                         .value(0)
                         .value(0)
                         .toInt();
            exec(tr, u"update S_TOVAR set LAND = :L where LAND = :O"_s,
                 {{u"L"_s, c.shortName}, {u"O"_s, oldName}});
            byName.remove(oldName);
            byName.insert(c.shortName, key);
            ++renamed;
        }
    }
    QStringList out{countLine(u"Страны"_s, {{u"добавлено"_s, added},
                                            {u"приведено к классификатору"_s, renamed},
                                            {u"исправлено в товарах"_s, goods}})};
    if (!clashes.isEmpty())
        out.append(u"  наименование уже занято другой записью, страна оставлена как есть: "_s +
                   clashes.join(u"; "_s));
    return out;
}

} // namespace

// Example: S_LAND at revision 1 gives list:S_LAND:1, and raising the revision gives a different
// name.
QString DeliveredList::stepName() const {
    return u"list:"_s + table + u':' + QString::number(revision);
}

QList<DeliveredList> deliveredLists() {
    // Raise a revision whenever its files or its loader change: existing databases then receive it.
    return {
        {u"V_OPERA"_s,
         1,
         {u"operation-codes-2016.tsv"_s, u"operation-codes-added.tsv"_s},
         loadOperationCodes},
        {u"S_EDIZM"_s, 1, {u"okei.tsv"_s}, loadUnits},
        {u"S_LAND"_s, 1, {u"oksm.tsv"_s}, loadCountries},
        {u"A19NDS_V_OPER"_s,
         1,
         {u"declaration-operation-codes.tsv"_s},
         [](fb::Transaction& tr) { return LoadDeclarationCodes(tr, DeliveredDeclarationCodes(), false); }},
        {u"A15NDS_V_REG"_s, 1, {u"region-codes.tsv"_s}, LoadRegions},
    };
}

QList<QStringList> readListFile(const QString& file, int columns) {
    return splitListText(dbschema::dataFile(file), columns, file);
}

QList<QStringList> splitListText(const QString& text, int columns, const QString& name, const QString& header) {
    QList<QStringList> out;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList f = line.split(u'\t');
        if (!header.isEmpty() && out.isEmpty() && f.value(0) == header)
            continue;
        if (f.size() != columns)
            throw std::runtime_error(QStringLiteral("%1, строка %2: полей %3 вместо %4")
                                         .arg(name)
                                         .arg(i + 1)
                                         .arg(f.size())
                                         .arg(columns)
                                         .toStdString());
        out.append(f);
    }
    return out;
}

QList<OperationCode> operationCodes() {
    // For a code found in both files the second file's wording wins, and the QMap hands the codes
    // out sorted.
    QMap<QString, QString> byCode;
    for (const QString& file : {u"operation-codes-2016.tsv"_s, u"operation-codes-added.tsv"_s})
        for (const QStringList& f : readListFile(file, 2))
            byCode.insert(f[0], f[1]);
    QList<OperationCode> out;
    for (auto it = byCode.cbegin(); it != byCode.cend(); ++it)
        out.append({it.key(), it.value()});
    return out;
}

QList<Unit> deliveredUnits(QStringList* shared) {
    QList<Unit> out;
    QSet<QString> symbols;
    // A line whose third field an earlier line already had is dropped, and when shared is given
    // its first and third fields are recorded there; the fourth field is not used.
    for (const QStringList& f : readListFile(u"okei.tsv"_s, 4)) {
        if (symbols.contains(f[2])) {
            if (shared)
                shared->append(f[0] + u' ' + f[2]);
            continue;
        }
        symbols.insert(f[2]);
        out.append({f[0], f[1], f[2]});
    }
    return out;
}

QList<Country> countries() {
    QList<Country> out;
    // Only the first three of the five fields are kept.
    for (const QStringList& f : readListFile(u"oksm.tsv"_s, 5))
        out.append({f[0], f[1], f[2]});
    return out;
}

} // namespace core
