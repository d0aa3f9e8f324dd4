/*
 * Builds a read-only data set over ZZ_SUMM with two calculated columns that are filled row by row,
 * and hands it to reports. DOK_G is made from the date and the document number, and OPNAM from the
 * OPER code through ModeName.
 */
#include "summ_dm.h"

#include "core/nkfuncs.h"
#include "report/context.h"
#include "report/program_bindings.h"

#include <QVariant>

using namespace Qt::Literals::StringLiterals;

Tz_Summ_dm::Tz_Summ_dm(TNKDm& dm) : TdmBase(dm) {
    // A list only: nothing is written back.
    setStatements(u"select OPER, DAT_F, DOK_F, KLIEN, NMR from ZZ_SUMM"_s, QString(), QString(), QString(),
                  QString());
    // These fields are added beside the selected columns, and onCalcFields fills DOK_G and OPNAM
    // for each row.
    q().AddField(u"_data_"_s, 5);
    q().AddField(u"DOK_G"_s, 1, 35);
    q().AddField(u"OPNAM"_s, 1, 22);
    q().onCalcFields = [](fb::DataSet& d, int row) {
        // A null DAT_F goes on as an empty QVariant rather than being converted to a date.
        const fb::Value date = d.value(row, u"DAT_F"_s);
        d.setCalc(row, u"DOK_G"_s,
                  core::DateAndNumberText(date.isNull() ? QVariant() : QVariant(date.toDate()),
                                          QVariant(d.value(row, u"DOK_F"_s).toString()), 12, u"dd.mm.yy"));
        // OPER is trimmed before the lookup, so a padded code such as "fr " still finds its name.
        d.setCalc(row, u"OPNAM"_s, ModeName(d.value(row, u"OPER"_s).toString().trimmed()));
    };
}

void Tz_Summ_dm::FillReport(report::ReportContext& ctx) const {
    ctx.addDataSet(std::make_shared<report::FrameworkDataSet>(u"frxZZ_SUMM"_s, q()));
}

QString Tz_Summ_dm::ModeName(const QString& oper) {
    static const QList<std::pair<QString, QString>> names = {{u"fr"_s, u"СФ выданный"_s},
                                                             {u"fp"_s, u"СФ полученный"_s},
                                                             {u"kr"_s, u"Книга продаж"_s},
                                                             {u"kp"_s, u"Книга покупок"_s},
                                                             {u"dr"_s, u"ДопЛисты [книга продаж]"_s},
                                                             {u"dp"_s, u"ДопЛисты [книга покупок]"_s}};
    // Linear search over six pairs. Codes compare case-sensitively, so "FR" gives an empty name.
    for (const auto& [code, name] : names)
        if (code == oper)
            return name;
    return {};
}
