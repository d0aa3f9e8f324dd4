#pragma once
#include "dokum_rules.h"

#include "core/tdmbase.h"
#include "report/dataset.h"

// The lines data module of an invoice window: the lines of one register entry (qDOKUM over DOKUM_SEL, one
// line re-read through DOKUM_REF), the statements that write DOKUM, and the display columns of the lines.
// Created by the invoice window and freed with it.
class TDOKUM_dm : public TdmBase {
public:
    explicit TDOKUM_dm(TNKDm& dm);
    ~TDOKUM_dm() override;

    fb::DataSet& qDOKUM() const { return q(); }
    // qDOKUM for report templates, display columns included.
    report::DataSetPtr frxDOKUM() const { return m_frx; }

    // Opens the lines of the entry.
    void Open(qint64 nmr);
    qint64 entry() const { return m_nmr; }
    // Whether the entry is an advance invoice: its lines show dashes for what an advance does not have.
    void setAdvance(bool advance);

    // The line at a position, and the amounts of every line for the totals.
    dokum::Row rowAt(int row) const;
    QList<dokum::LineAmounts> amounts() const;
    // The amounts of every line before and after a correction.
    QList<dokum::CorrectionLine> correctionLines() const;

    // The columns insert writes, in the order of the table.
    static const QStringList& columns();

private:
    void calc(fb::DataSet& d, int row);

    report::DataSetPtr m_frx;
    qint64 m_nmr = 0;
    bool m_advance = false;
};

// A line's amount as the data set holds it.
core::Money LineMoney(const fb::Value& v);
core::Decimal LineDecimal(const fb::Value& v);
