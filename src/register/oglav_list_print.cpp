/*
 * Gathers one period's issued invoices and all of their lines for a report. The register list is
 * opened in fr mode with the given dates and buyer. For each listed invoice a temporary lines
 * module is reopened on the invoice's NMR, and every row is copied field by field into one
 * in-memory data set that outlives the module. Fill hands both sets to the report.
 */
#include "oglav_list_print.h"

#include "dokum_dm.h"
#include "oglav_dm.h"
#include "oglav_entry.h"

using namespace Qt::Literals::StringLiterals;

TOGLAV_list_Print::TOGLAV_list_Print(TNKDm& nk, const QDate& dt1, const QDate& dt2, const QString& klien)
    : m_dm(std::make_unique<TOGLAV_dm>(nk)) {
    fb::DataSet& q = m_dm->qOGLAV();
    TOGLAV_dm::SetParams(q, oglav::ModeText(oglav::Mode::fr), dt1, dt2, klien);
    q.open();
    // The lines of every invoice in one data set, each line keeping its invoice's key (NMR) for the
    // template's master and detail bands.
    TDOKUM_dm lines(nk);
    lines.Open(0);
    const report::DataSetPtr source = lines.frxDOKUM();
    const QStringList fields = source->fieldNames();
    m_lines = std::make_shared<report::RowsDataSet>(u"frxDOKUM"_s, fields);
    for (int r = 0; r < q.rowCount(); ++r) {
        // Each reopen replaces the source rows, so they are copied out before the next invoice is
        // opened.
        lines.Open(q.value(r, u"NMR"_s).toInt());
        for (int i = 0; i < source->rowCount(); ++i) {
            QList<report::Value> row;
            row.reserve(fields.size());
            for (int f = 0; f < fields.size(); ++f)
                row.append(source->value(i, f));
            m_lines->addRow(std::move(row));
        }
    }
}

TOGLAV_list_Print::~TOGLAV_list_Print() = default;

void TOGLAV_list_Print::Fill(report::ReportContext& ctx) const {
    ctx.addDataSet(m_dm->frxOGLAV());
    ctx.addDataSet(m_lines);
}

int TOGLAV_list_Print::rowCount() const {
    return m_dm->qOGLAV().rowCount();
}
