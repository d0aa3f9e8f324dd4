/*
 * Reads code lists from TAB-separated text, checks each record, and brings the operation-code
 * table A19NDS_V_OPER and the region table A15NDS_V_REG in line with them. ParseDeclarationCodes
 * turns text into checked records, and DeliveredDeclarationCodes feeds it the delivered data file.
 * LoadDeclarationCodes first reads the existing rows keyed by code, then inserts and updates rows;
 * for a whole list it also deletes rows or switches them off. Every statement runs in the caller's
 * transaction, which this code never commits. Each loader returns one summary line built by
 * countLine.
 */
#include "declcodes.h"

#include "dblists.h"
#include "dbrows.h"
#include "dbschema.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace core {

using namespace dbrows;

namespace {

// Where a declaration names an operation code; a table the database does not have yet is skipped.
const QList<std::pair<QString, QString>> kCodeUsers = {
    {u"A19NDSA"_s, u"P070"_s},  {u"A19NDSB"_s, u"P020"_s}, {u"A19NDSD"_s, u"P010"_s},
    {u"A19NDSEA"_s, u"P030"_s}, {u"A19NDSF"_s, u"P010"_s}, {u"A19NDSG"_s, u"P1"_s},
};

// Looks for the code in each table and column of kCodeUsers whose column exists, and stops at the
// first row found. It returns false when no existing column holds the code, and also when none of
// the tables exist.
bool codeInUse(fb::Transaction& tr, const QString& code) {
    for (const auto& [table, column] : kCodeUsers) {
        if (!hasColumn(tr, table, column))
            continue;
        // The names come from the list above, never from input; the code is a bound parameter.
        if (!rows(tr, u"select first 1 1 from "_s + table + u" where "_s + column + u" = :C"_s,
                  {{u"C"_s, code}})
                 .isEmpty())
            return true;
    }
    return false;
}

} // namespace

// Throws at the first bad record, so a faulty file gives an exception and no partial list. n
// numbers the records that splitListText returns, starting at 1. The fifth field is read but not
// kept.
QList<DeclarationCode> ParseDeclarationCodes(const QString& text, const QString& fileName) {
    static const QRegularExpression sevenDigits(u"^[0-9]{7}$"_s);
    QList<DeclarationCode> out;
    int n = 0;
    for (const QStringList& f : splitListText(text, 5, fileName, u"group"_s)) {
        ++n;
        DeclarationCode c{f[0].trimmed(), f[1].trimmed(), f[2].trimmed(), f[3].trimmed()};
        QString fault;
        // The checks run in this order and only the first failure is reported. The group must be
        // one of these exact texts, so "01" fails. Sizes count UTF-16 units of the trimmed text:
        // 2200 characters of wording pass and 2201 fail.
        if (!QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}.contains(c.group))
            fault = u"группа "_s + c.group + u" (ожидается от 1 до 5)"_s;
        else if (!sevenDigits.match(c.code).hasMatch())
            fault = u"код "_s + c.code + u" (ожидается семь цифр)"_s;
        else if (c.wording.size() > 2200)
            fault = u"наименование длиннее 2200 знаков"_s;
        else if (c.basis.size() > 90)
            fault = u"основание длиннее 90 знаков"_s;
        if (!fault.isEmpty())
            throw std::runtime_error(
                QString(fileName + u", код № "_s + QString::number(n) + u": "_s + fault).toStdString());
        out.append(c);
    }
    return out;
}

QList<DeclarationCode> DeliveredDeclarationCodes() {
    const QString file = u"declaration-operation-codes.tsv"_s;
    return ParseDeclarationCodes(dbschema::dataFile(file), file);
}

QStringList LoadDeclarationCodes(fb::Transaction& tr, const QList<DeclarationCode>& codes, bool wholeList) {
    struct Row {
        qint64 key;
        QString group, wording, basis;
    };
    QHash<QString, Row> existing;
    // QHash::insert replaces an earlier entry, so if the table holds one code twice, only the row
    // read last is compared and updated.
    for (const QStringList& r : rows(tr, u"select NMR, OPER, RAZ, NAM, OSN from A19NDS_V_OPER"_s))
        existing.insert(r[1], {r[0].toLongLong(), r[2], r[3], r[4]});
    int added = 0, corrected = 0, removed = 0, switchedOff = 0;
    QSet<QString> listed;
    for (const DeclarationCode& c : codes) {
        listed.insert(c.code);
        const auto it = existing.constFind(c.code);
        if (it == existing.cend()) {
            exec(
                tr,
                u"insert into A19NDS_V_OPER (NMR, RAZ, OPER, NAM, OSN, STS) values (:N, :R, :C, :W, :B, '')"_s,
                {{u"N"_s, newKey(tr)},
                 {u"R"_s, c.group},
                 {u"C"_s, c.code},
                 {u"W"_s, c.wording},
                 {u"B"_s, c.basis}});
            // Recorded with key 0 so that a code repeated later in the list is not inserted a
            // second time.
            existing.insert(c.code, {0, c.group, c.wording, c.basis});
            ++added;
        } else if (it->group != c.group || it->wording != c.wording || it->basis != c.basis) {
            exec(tr, u"update A19NDS_V_OPER set RAZ = :R, NAM = :W, OSN = :B where NMR = :N"_s,
                 {{u"R"_s, c.group}, {u"W"_s, c.wording}, {u"B"_s, c.basis}, {u"N"_s, it->key}});
            ++corrected;
        }
    }
    if (wholeList) {
        for (auto it = existing.cbegin(); it != existing.cend(); ++it) {
            if (listed.contains(it.key()))
                continue;
            if (codeInUse(tr, it.key())) {
                // The STS guard leaves an already switched-off row unwritten, yet switchedOff
                // counts the code either way.
                exec(tr, u"update A19NDS_V_OPER set STS = '#' where OPER = :C and STS <> '#'"_s,
                     {{u"C"_s, it.key()}});
                ++switchedOff;
            } else {
                // Deletes every row that carries this code.
                exec(tr, u"delete from A19NDS_V_OPER where OPER = :C"_s, {{u"C"_s, it.key()}});
                ++removed;
            }
        }
    }
    return {countLine(u"Коды операций декларации"_s, {{u"добавлено"_s, added},
                                                      {u"исправлено"_s, corrected},
                                                      {u"удалено"_s, removed},
                                                      {u"отключено (есть в декларациях)"_s, switchedOff}})};
}

// Keeps the first two trimmed fields of each three-column record and ignores the third.
QList<std::pair<QString, QString>> DeliveredRegions() {
    QList<std::pair<QString, QString>> out;
    for (const QStringList& f :
         splitListText(dbschema::dataFile(u"region-codes.tsv"_s), 3, u"region-codes.tsv"_s, u"code"_s))
        out.append({f[0].trimmed(), f[1].trimmed()});
    return out;
}

QStringList LoadRegions(fb::Transaction& tr) {
    QSet<QString> present;
    for (const QStringList& r : rows(tr, u"select REG from A15NDS_V_REG"_s))
        present.insert(r[0]);
    int added = 0;
    for (const auto& [code, name] : DeliveredRegions()) {
        if (present.contains(code))
            continue;
        // The name is cut to its first 51 characters. present takes the new code, so a code
        // repeated in the file is added once; a region already in the table is never updated.
        exec(tr, u"insert into A15NDS_V_REG (NMR, REG, NAM, IND) values (:N, :R, :M, '')"_s,
             {{u"N"_s, newKey(tr)}, {u"R"_s, code}, {u"M"_s, name.left(51)}});
        present.insert(code);
        ++added;
    }
    return {countLine(u"Коды регионов"_s, {{u"добавлено"_s, added}})};
}

} // namespace core
