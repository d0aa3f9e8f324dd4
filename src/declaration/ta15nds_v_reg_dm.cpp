/*
 * Reads the region codes from the A15NDS_V_REG views. The module sets the list and refresh
 * statements. Find reopens the list, looks the code up in the REG column, copies the row it finds
 * and closes the set again.
 */
#include "ta15nds_v_reg_dm.h"

using namespace Qt::Literals::StringLiterals;

TA15NDS_V_REG::TA15NDS_V_REG(const fb::DataSet& ds) : TqBase(ds, {u"NMR"_s, u"REG"_s, u"NAM"_s, u"IND"_s}) {}

TA15NDS_V_REG_dm::TA15NDS_V_REG_dm(TNKDm& dm) : TdmBase(dm) {
    setStatements(u"select * from A15NDS_V_REG_SEL"_s, u"select * from A15NDS_V_REG_REF(:NMR)"_s, QString(),
                  QString(), QString());
    q().AddField(u"_data_"_s, 5);
}

std::unique_ptr<TA15NDS_V_REG> TA15NDS_V_REG_dm::Find(const QString& code) {
    fb::DataSet& d = q();
    d.close();
    d.open();
    std::unique_ptr<TA15NDS_V_REG> found;
    if (!code.isEmpty() && d.locate(u"REG"_s, code))
        found = std::make_unique<TA15NDS_V_REG>(d);
    d.close();
    return found;
}
