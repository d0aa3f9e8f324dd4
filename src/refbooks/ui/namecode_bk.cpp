/*
 * Card for a name with a three-digit code. It places the two editors and makes the name the key
 * editor checked for uniqueness in the given table. It runs the injected check before the base
 * save. ReportProblem shows a problem's message and moves the focus to the field at fault.
 */
#include "namecode_bk.h"

#include "tfmrefbook.h"

#include "core/ui/dialogs.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/uimetrics.h"

using namespace Qt::Literals::StringLiterals;

TbkNameCode::TbkNameCode(fb::DataSet* ds, const QString& table, const QString& nameField,
                         const QString& nameCaption, std::function<refbooks::Check()> check, QWidget* parent)
    : Tbk(ds, fSave, parent), m_check(std::move(check)) {
    pBlank->setMinimumSize(core::PxSize(300, 80));
    eName = refbooks::AddEdit(this, pBlank, source(), nameField, nameCaption, 100, 12, 110, QString(), 90);
    eCOD = refbooks::AddEdit(this, pBlank, source(), u"COD"_s, u"Код"_s, 100, 42, 40, u"999"_s, 90);
    uniqueTable = table;
    keyEditor = eName;
}

void TbkNameCode::showEvent(QShowEvent* e) {
    Tbk::showEvent(e);
    eName->setFocus();
}

void TbkNameCode::Save() {
    // Without a check function the card saves directly. A problem stops the save before Tbk::Save
    // runs.
    if (m_check)
        if (refbooks::Check problem = m_check()) {
            refbooks::ReportProblem(this, *problem);
            return;
        }
    Tbk::Save();
}

namespace refbooks {
void ReportProblem(Tbk* card, const Problem& problem) {
    ShowCancel(card, QString(), problem.message, QString());
    // A field with no editor on the card still gets its message, only without the focus.
    if (QWidget* e = card->source()->editorOf(problem.field))
        e->setFocus();
}
} // namespace refbooks
