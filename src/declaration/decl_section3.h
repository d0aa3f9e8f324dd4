#pragma once
#include <QList>
#include <QString>

namespace decl {

struct FormDescription;

// One line of section 3 as its card shows it: its code, its base and tax columns (no base for a line of tax
// only), the caption of the tax (the rate that derives it; empty when the tax is typed), whether the tax is
// derived or a total, the text, the page (0 the taxable operations, 1 the deductions) and its group (lines of
// one group share the text of the group's first line; 0 for a line of its own).
struct Section3Line {
    QString code;
    QString base;
    QString tax;
    QString rate;
    bool derived;
    QString text;
    int page;
    int group;
};

// The lines of section 3 of a form in the layout of a declaration's year: the 2019 form's, or the 2015–2016
// and 2017–2018 layouts of the earlier form (the same columns, the texts of their edition).
const QList<Section3Line>& Section3Lines(const FormDescription& form, const QString& god);

// The name the section 3 card of a form and year goes by: A19NDS030_bk, A15NDS030_bk (2015–2016),
// A17NDS030_bk (2017–2018); the same for appendix 1 with "031".
QString LayoutName(const FormDescription& form, const QString& god, const QString& section);

// Whether appendix 1 to section 3 carries the object's address (line 020): in the 2015–2016 layout only.
bool ObjectAddressShown(const FormDescription& form, const QString& god);

} // namespace decl
