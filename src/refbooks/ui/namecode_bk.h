#pragma once
#include "refbooks/refcheck.h"

#include "core/ui/tbk.h"

#include <functional>

namespace core {
class TNKEditEh;
}

// The card of a short list of names with a three-digit code (countries, units of measure): the name, the
// code, "Сохранить"; a name that exists already says "Повтор" and the focus goes back to the name.
class TbkNameCode : public Tbk {
    Q_OBJECT
public:
    TbkNameCode(fb::DataSet* ds, const QString& table, const QString& nameField, const QString& nameCaption,
                std::function<refbooks::Check()> check, QWidget* parent);

    core::TNKEditEh* eName;
    core::TNKEditEh* eCOD;

    void Save() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::function<refbooks::Check()> m_check;
};

namespace refbooks {
// Shows what keeps the row from being written and puts the focus on the editor of that field.
void ReportProblem(Tbk* card, const Problem& problem);
} // namespace refbooks
