/*
 * Sets up the declaration list's data module, which selects through ANDS_SEL, refreshes one row
 * through ANDS_REF and deletes through ANDS_DEL. It adds calculated display columns and fills them
 * row by row: the stored columns are copied into RowValues and passed to ListColumns, so the list
 * and any other user of ListColumns show the same texts. The first module constructed registers
 * itself in ANDS_dm and clears it again on destruction.
 */
#include "tands_dm.h"

#include "a19nds_calc.h"
#include "ands_per.h"

#include "core/nkdm.h"
#include "core/nkfuncs.h"

using namespace Qt::Literals::StringLiterals;

TANDS_dm* ANDS_dm = nullptr;

namespace decl {

ListRow ListColumns(const RowValues& row) {
    ListRow r;
    r.datG = core::DateToText(row.date(u"DAT"_s), u"dd.mm.yyyy", false);
    r.perG = PeriodListText(row.text(u"PER"_s), row.text(u"GOD"_s), int(row.value(u"KOR"_s).toInt()));
    // A declaration that is not formed gets one empty prefix and one empty name per file, so both
    // lists are as long as on a formed row.
    if (row.text(u"STS"_s) != u"*"_s) {
        for (int i = 0; i < FilePrefixes.size(); ++i) {
            r.prefixes.append(QString());
            r.names.append(QString());
        }
        return r;
    }
    r.f2nds = FileNameMiddle(row);
    for (qsizetype i = 0; i < FilePrefixes.size(); ++i) {
        r.prefixes.append(u" "_s + FilePrefixes[i]);
        r.names.append(u" _"_s + r.f2nds + u'_' + row.text(IdColumns[i]));
    }
    return r;
}

} // namespace decl

namespace {

const QStringList kPrefixColumns = {u"F1NDS_G"_s, u"F1080_G"_s, u"F1081_G"_s, u"F1090_G"_s,
                                    u"F1091_G"_s, u"F1100_G"_s, u"F1110_G"_s, u"F1120_G"_s};
const QStringList kNameColumns = {u"F3NDS_G"_s, u"F3080_G"_s, u"F3081_G"_s, u"F3090_G"_s,
                                  u"F3091_G"_s, u"F3100_G"_s, u"F3110_G"_s, u"F3120_G"_s};
// Only these columns reach ListColumns, so any stored column it reads must be listed here.
const QStringList kListStored = {u"DAT"_s,   u"PER"_s,   u"GOD"_s,   u"KOR"_s,   u"STS"_s,   u"IFNS1"_s,
                                 u"IFNS2"_s, u"INN"_s,   u"KPP"_s,   u"LIC"_s,   u"F3NDS"_s, u"F3080"_s,
                                 u"F3081"_s, u"F3090"_s, u"F3091"_s, u"F3100"_s, u"F3110"_s, u"F3120"_s};

} // namespace

TANDS_dm::TANDS_dm(TNKDm& dm) : TdmBase(dm) {
    setStatements(u"select * from ANDS_SEL"_s, u"select * from ANDS_REF(:NMR)"_s, QString(), QString(),
                  u"execute procedure ANDS_DEL(:NMR)"_s);
    fb::DataSet& d = q();
    d.AddField(u"_data_"_s, 5);
    d.AddField(u"DAT_G"_s, 1, 10);
    d.AddField(u"PER_G"_s, 1, 20);
    for (const QString& c : kPrefixColumns)
        d.AddField(c, 1, 10);
    d.AddField(u"F2NDS"_s, 1, 41);
    for (const QString& c : kNameColumns)
        d.AddField(c, 1, 80);
    // Runs per row. The prefix and name columns are filled by index from ListRow, so
    // kPrefixColumns, kNameColumns and the lists ListColumns builds must keep the same order and
    // length.
    d.onCalcFields = [](fb::DataSet& ds, int row) {
        decl::RowValues v;
        for (const QString& c : kListStored)
            v.set(c, ds.value(row, c));
        const decl::ListRow r = decl::ListColumns(v);
        ds.setCalc(row, u"DAT_G"_s, r.datG);
        ds.setCalc(row, u"PER_G"_s, r.perG);
        ds.setCalc(row, u"F2NDS"_s, r.f2nds);
        for (qsizetype i = 0; i < kPrefixColumns.size(); ++i) {
            ds.setCalc(row, kPrefixColumns[i], r.prefixes[i]);
            ds.setCalc(row, kNameColumns[i], r.names[i]);
        }
    };
    // Only the first module becomes the global one; a later instance leaves it in place, and the
    // destructor clears it only for its own instance.
    if (!ANDS_dm)
        ANDS_dm = this;
}

TANDS_dm::~TANDS_dm() {
    if (ANDS_dm == this)
        ANDS_dm = nullptr;
}

// With no row there is nothing to refuse; a row with STS "*" is formed and may not be deleted.
std::optional<QString> TANDS_dm::DeleteRefusal() const {
    if (q().isEmpty())
        return std::nullopt;
    if (q().value(u"STS"_s).toString() == u"*"_s)
        return u"Сформирован отчет"_s;
    return std::nullopt;
}
