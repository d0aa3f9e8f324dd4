#pragma once
#include "report/context.h"
#include "report/dataset.h"

#include <QDate>
#include <QString>

#include <memory>

class TNKDm;
class TOGLAV_dm;

// The register's issued invoices of a period with their lines, for a template of one's own (pr_example)
// printed by `vanorctl print --db --from --to`: frxOGLAV, the journal of issued invoices as the register
// window "СФ выданный" lists it (of one buyer when one is given), with its calculated columns, and
// frxDOKUM, the lines of all of them as the invoice window shows them.
class TOGLAV_list_Print {
public:
    TOGLAV_list_Print(TNKDm& nk, const QDate& dt1, const QDate& dt2, const QString& klien);
    ~TOGLAV_list_Print();
    TOGLAV_list_Print(const TOGLAV_list_Print&) = delete;
    TOGLAV_list_Print& operator=(const TOGLAV_list_Print&) = delete;

    // Registers the two data sets.
    void Fill(report::ReportContext& ctx) const;
    int rowCount() const;
    int lineCount() const { return m_lines->rowCount(); }

private:
    std::unique_ptr<TOGLAV_dm> m_dm;
    std::shared_ptr<report::RowsDataSet> m_lines;
};
