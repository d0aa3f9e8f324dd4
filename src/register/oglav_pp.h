#pragma once
#include "oglav_pp_rows.h"

#include "report/context.h"

#include <QDate>
#include <QList>

#include <memory>
#include <optional>

class TNKDm;
class TdmBase;

// Printing the books, the journal and the invoice list: which template prints what, the parameters of a
// print and the report variables, apart from any window. The print windows and `vanorctl print` both go
// through TOGLAV_pp_Print.
namespace oglav::pp {

enum class PrintKind { Book, Journal, InvoiceList };

// A template of the register's print menus: its parameter card's caption, the register mode it prints in,
// its kind and its edition (books: the rate columns; journals: the family of 2011 or 2014).
struct PrintTemplate {
    QString name;
    QString caption;
    Mode mode = Mode::None;
    PrintKind kind = PrintKind::Book;
    BookEdition edition = BookEdition::Y2021;
    journal::Family journal = journal::Family::Y2014;
};
const QList<PrintTemplate>& PrintTemplates();
// The template of that name; nullptr for any other.
const PrintTemplate* FindPrintTemplate(QStringView name);

// A quarter of a year: its number 1 to 4 and the year.
struct Quarter {
    int number = 1;
    int year = 2000;
    QDate first() const { return QDate(year, 3 * number - 2, 1); }
    QDate last() const { return first().addMonths(3).addDays(-1); }
};
Quarter QuarterOf(const QDate& d);

// What a print is run with: the period, the counterparty and the mark (the invoice list), and for the
// journals their quarter.
struct PrintParams {
    QDate dt1, dt2;
    QString klien;
    std::optional<int> sts;
    Quarter quarter;
};
// The journal's parameters: the quarter's first and last day.
PrintParams JournalParams(const Quarter& q);

// The report variables of a print: books DT1_, DT2_ (dates; the blank form "    .   .    " when there is
// none), cINN_KPP and KLIEN_ ("/ code /" or empty); journals DT1_, DT2_, KVA_ and GOD_ (numbers).
QList<std::pair<QString, report::Value>> PrintVariables(const PrintTemplate& t, const PrintParams& p,
                                                        const Organization& org);

} // namespace oglav::pp

// One print of a template: its print data module opened with the parameters, ready to hand its report
// data sets and variables to the report. It lives as long as the report is shown.
class TOGLAV_pp_Print {
public:
    TOGLAV_pp_Print(TNKDm& nk, const oglav::pp::PrintTemplate& t, const oglav::pp::PrintParams& p);
    ~TOGLAV_pp_Print();
    TOGLAV_pp_Print(const TOGLAV_pp_Print&) = delete;
    TOGLAV_pp_Print& operator=(const TOGLAV_pp_Print&) = delete;

    void Fill(report::ReportContext& ctx) const;
    // The printed rows (the invoices, for the list).
    int rowCount() const;
    TdmBase& dm() const { return *m_dm; }

private:
    oglav::pp::PrintTemplate m_template;
    oglav::pp::PrintParams m_params;
    oglav::pp::Organization m_org;
    std::unique_ptr<TdmBase> m_dm;
    QList<report::DataSetPtr> m_dataSets;
};
