#pragma once
#include "report/context.h"

#include <QList>
#include <QString>

class TA19NDS_dm;

// The printed pages of sections 8, 8.1, 9, 9.1 and 12: which template of a form prints which section from
// which item of the declaration window's print menu, and the data a print runs with. The print window and
// `vanorctl declaration print-section` / `print --all` all go through A19NDSH_Print.
namespace decl {

struct FormDescription;

struct SectionPrint {
    QString section;      // kp, dp, kr, dr, ff
    QString templateName; // p_a19nds080 … (p_a15nds080 … for the 2015–2018 form)
    int tag;              // the item of the declaration window's print menu
};
// The prints of a form's sections; without a form those of the 2019 form.
const QList<SectionPrint>& SectionPrints(const FormDescription& form);
const QList<SectionPrint>& SectionPrints();
// By section code or by template name of the form; nullptr for any other.
const SectionPrint* FindSectionPrint(const FormDescription& form, const QString& sectionOrTemplate);
const SectionPrint* FindSectionPrint(const QString& sectionOrTemplate);

// One print of a section: the declaration row opened on the declaration, its lines in the print view, the
// report data sets of the module's form (frxA19NDS and frxP_A19NDSH; frxA15NDS and frxP_A15NDSH) and the
// variable cINN_KPP (the organization's INN, and for a legal entity " / " and its KPP).
class A19NDSH_Print {
public:
    A19NDSH_Print(TA19NDS_dm& dm, qint64 nmr, const SectionPrint& print);
    ~A19NDSH_Print();
    A19NDSH_Print(const A19NDSH_Print&) = delete;
    A19NDSH_Print& operator=(const A19NDSH_Print&) = delete;

    void Fill(report::ReportContext& ctx) const;
    int rowCount() const;

private:
    TA19NDS_dm& m_dm;
    QString m_innKpp;
};

} // namespace decl
