#include "ta19nds_bk.h"

#include "core/decimal.h"
#include "core/ui/nkcaption.h"
#include "core/ui/nkdatetimeeditEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nknumbereditEh.h"
#include "core/ui/uimetrics.h"
#include "declaration/ta19nds_dm.h"

#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {
bool formed(const TA19NDS_dm& dm) {
    return dm.qA19NDS().value(u"STS"_s).toString() == u"*"_s;
}
} // namespace

TA19NDS_bk::TA19NDS_bk(TA19NDS_dm& dm, QWidget* parent)
    : Tbk(&dm.qA19NDS(), formed(dm) ? fSave : fSave | fCancel, parent), m_dm(dm), m_locked(formed(dm)) {
    setObjectName(u"A19NDS_bk"_s);
    setWindowTitle(u"  Реквизиты налоговой декларации по НДС"_s);
    pBlank->setMinimumSize(core::PxSize(540, 80));
    const bool editable = !m_locked;

    dDAT = new core::TNKDateTimeEditEh(pBlank);
    dDAT->setObjectName(u"dDAT"_s);
    core::SetDesignGeometry(dDAT, 100, 12, 100, 22);
    dDAT->Caption()->setText(u"Дата"_s);
    dDAT->Caption()->setCaptionWidth(90);
    BindDateEdit(dDAT, u"DAT"_s, nullptr, editable, source());

    ePER_BL = new core::TNKEditEh(pBlank);
    ePER_BL->setObjectName(u"ePER_BL"_s);
    core::SetDesignGeometry(ePER_BL, 210, 12, 110, 22);
    BindTextEdit(ePER_BL, u"PER_BL"_s, nullptr, nullptr, QString(), false, source());

    eKOR = new core::TNKNumberEditEh(pBlank);
    eKOR->setObjectName(u"eKOR"_s);
    core::SetDesignGeometry(eKOR, 370, 12, 40, 22);
    eKOR->Caption()->setText(u"корр"_s);
    eKOR->Caption()->setCaptionWidth(44);
    BindNumberEdit(eKOR, u"KOR"_s, nullptr, 0, 3, editable, source());
    eKOR->setRange(core::Decimal::fromInt(0), core::Decimal::fromInt(999));
    eKOR->setDisplayFormat(u"000"_s);

    // The note stays editable on a formed declaration too.
    ePRM = new core::TNKEditEh(pBlank);
    ePRM->setObjectName(u"ePRM"_s);
    core::SetDesignGeometry(ePRM, 100, 44, 420, 22);
    ePRM->Caption()->setText(u"Примечание"_s);
    ePRM->Caption()->setCaptionWidth(90);
    BindTextEdit(ePRM, u"PRM"_s, nullptr, nullptr, QString(), true, source());

    if (m_locked) {
        // The one button of a formed declaration closes the card keeping what was typed in the note.
        bSave->setText(u"Закрыть"_s);
        aSave->setText(u"Закрыть"_s);
        bSave->setToolTip(u"Закрыть"_s);
    }
}

void TA19NDS_bk::InitNew() {
    if (m_newRowDone)
        return;
    m_newRowDone = true;
    m_dm.NewRowStep();
}

void TA19NDS_bk::showEvent(QShowEvent* e) {
    Tbk::showEvent(e);
    if (m_locked)
        ePRM->setFocus();
    else
        dDAT->setFocus();
}
