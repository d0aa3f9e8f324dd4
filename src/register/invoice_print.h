#pragma once
#include "invoice_store.h"

#include "report/context.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class TNKDm;
class TOGLAV_dm;
class TDOKUM_dm;

// The printing of one composed invoice: the invoice forms of each edition, the waybill ТОРГ-12, the act for
// services and the bill for payment. Each form's report variables are worked out here from the entry, the
// organization and the counterparty; the print windows and `vanorctl print --entry` both use it.
namespace invoice {

// The print window a template belongs to: the invoice forms from December 2011 on (with the waybill line),
// the forms of 2009 and 2010 (with the currency line), ТОРГ-12, the act and the bill. The correction forms
// belong to the invoice forms' windows: that of 28.09.2011 to the 2009 one, the later ones to the 2011 one.
enum class Form { Sf12, Sf09, Torg12, Akt, Schet };
std::optional<Form> FormOf(const QString& reportName);

// The print menu of the invoice window: caption and template, the current form first; an empty template
// is the separator before the earlier editions.
struct MenuItem {
    QString caption;
    QString templateName;
};
const QList<MenuItem>& PrintMenu();

// What the variables are made of: the entry's columns, the organization's and the counterparty's, and the
// number of lines of the invoice.
struct PrintSource {
    Values entry, offic, klien;
    int lineCount = 0;
};

// Eight blanks: a number or a date the document does not have.
extern const QString kBlank;
// "    -   ": a revision the invoice does not have.
extern const QString kDash;

using Variables = QList<std::pair<QString, report::Value>>;
// The report variables of a template (names as the templates use them), every one a text.
Variables VariablesOf(const QString& reportName, const PrintSource& s);

// Everything one invoice prints with: the entry (frxOGLAV, one row with its display columns), its lines
// (frxDOKUM with theirs), the organization and the counterparty, read from the database when made.
class PrintData {
public:
    // Throws when the entry does not exist.
    PrintData(TNKDm& nk, qint64 nmr);
    ~PrintData();
    PrintData(const PrintData&) = delete;
    PrintData& operator=(const PrintData&) = delete;

    const PrintSource& source() const { return m_source; }
    // Registers frxOGLAV and frxDOKUM and sets the variables of the template. The organization record
    // (frxS_OFFIC) is the caller's, as for every report.
    void fill(report::ReportContext& ctx, const QString& reportName) const;

private:
    std::unique_ptr<TOGLAV_dm> m_entry;
    std::unique_ptr<TDOKUM_dm> m_lines;
    report::DataSetPtr m_frxOGLAV;
    PrintSource m_source;
};

} // namespace invoice
