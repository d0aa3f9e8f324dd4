#pragma once
#include "oglav_pp.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>

class TNKDm;
class TOGLAV_dm;
class TOGLAV_pp_book_dm;

// Printing an additional sheet of the sales or purchase book: which template prints which sheet in which
// edition of the book, and the report variables of a print. The sheet's rows come from the book print data
// module of the edition; the header's own values (number, date, period, year, the totals it starts from and
// those after its rows) reach the template as variables, so that it never has to look for them.
namespace oglav::pp {

struct SheetTemplate {
    QString name;
    Mode sheet = Mode::dr; // dr: the sales book; dp: the purchase book
    BookEdition edition = BookEdition::Y2021;
};
const QList<SheetTemplate>& SheetTemplates();
// The template of that name; nullptr for any other.
const SheetTemplate* FindSheetTemplate(QStringView name);

// The header of a sheet as it is printed.
struct SheetHeader {
    QString oper; // dr or dp
    QString number;
    QDate date;
    QString period, year;
    Side start, result; // "Итого", "Всего"
};

// The report variables of a sheet print: PAGE_ (the first page's number as text), cINN_KPP as the books
// have it, the header's cDopNum, cDopDat ("dd.mm.yyyy"), cPeriod, cYear, and for every amount column of the
// edition's rows (SUM_K, STO_20_K …) ITOGO_<column> and VSEGO_<column>: the header's starting and resulting
// totals placed in the printed columns by the rules of the book's rows.
QList<std::pair<QString, report::Value>> SheetVariables(const SheetTemplate& t, const SheetHeader& h,
                                                        int page, const Organization& org);

} // namespace oglav::pp

// One print of a sheet: its header read by key, its rows in the print data module of the edition.
class TOGLAV_Dop_pp_Print {
public:
    // Throws when the header does not exist or is not a sheet header.
    TOGLAV_Dop_pp_Print(TNKDm& nk, const oglav::pp::SheetTemplate& t, qint64 nmr, int page);
    ~TOGLAV_Dop_pp_Print();
    TOGLAV_Dop_pp_Print(const TOGLAV_Dop_pp_Print&) = delete;
    TOGLAV_Dop_pp_Print& operator=(const TOGLAV_Dop_pp_Print&) = delete;

    // Registers the rows' data set, the variables and the page numbering.
    void Fill(report::ReportContext& ctx) const;
    int rowCount() const;
    const oglav::pp::SheetHeader& header() const { return m_header; }

private:
    oglav::pp::SheetTemplate m_template;
    oglav::pp::Organization m_org;
    oglav::pp::SheetHeader m_header;
    int m_page;
    std::unique_ptr<TOGLAV_pp_book_dm> m_dm;
};
