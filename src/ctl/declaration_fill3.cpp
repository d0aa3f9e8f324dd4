/*
 * Fills section 3 of an open 2019-form declaration from the books of its period. It checks the
 * form and that the report is not formed, then takes the proposal. Without replace it refuses to
 * overwrite values already entered. It writes every proposed column in one edit, then prints each
 * rounded value and the counts of book lines used and left out.
 */
#include "declaration_fill3.h"

#include "core/nkdm.h"
#include "declaration/a19nds_books.h"
#include "declaration/decl_form.h"
#include "declaration/ta19nds_dm.h"

using namespace Qt::Literals::StringLiterals;

int fillSection3Command(TA19NDS_dm& a19, bool replace, QTextStream& out, QTextStream& err) {
    fb::DataSet& d = a19.qA19NDS();
    // The proposal from the books knows the lines of the 2019 form only.
    if (a19.form().form != decl::Form::A19) {
        err << u"Заполнение раздела 3 из книг для формы декларации 2015 - 2018 годов в программе отсутствует"_s
            << Qt::endl;
        return 1;
    }
    // A status of "*" means a formed report, and it is refused before any proposal is computed.
    if (d.value(u"STS"_s).toString() == u"*"_s) {
        err << u"Сформирован отчет"_s << Qt::endl;
        return 1;
    }
    const decl::Section3Proposal p =
        decl::ProposeSection3(a19.nk().trRead(), d.value(u"PER"_s).toString(), d.value(u"GOD"_s).toString());
    if (!replace && decl::ProposalReplacesValues(a19.CurrentValues(), p)) {
        err << u"В разделе 3 есть введенные значения: они будут заменены значениями из книг. "
               u"Повторите команду с --replace"_s
            << Qt::endl;
        return 1;
    }
    // All columns are set within one edit; on any exception the edit is cancelled and the
    // exception rethrown, so a partly written section 3 is never posted.
    d.edit();
    try {
        for (auto it = p.columns.cbegin(); it != p.columns.cend(); ++it)
            d.setValue(it.key(), decl::LineValue(it.value()));
        d.post();
    } catch (...) {
        d.cancel();
        throw;
    }
    for (auto it = p.columns.cbegin(); it != p.columns.cend(); ++it)
        out << it.key() << u'=' << it.value().roundedRoubles() << Qt::endl;
    out << u"Строк книг учтено: "_s << p.used << Qt::endl;
    if (p.leftOut > 0)
        out << u"Строк книг не учтено: "_s << p.leftOut << u" (коды видов операций: "_s
            << decl::LeftOutCodesText(p) << u')' << Qt::endl;
    return 0;
}
