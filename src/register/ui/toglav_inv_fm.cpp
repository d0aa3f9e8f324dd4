/*
 * Builds a modal list of one buyer's issued invoices, for choosing the invoice that a correction
 * corrects. The constructor narrows the query by OPER code and sets the journal mode with the
 * buyer and no dates, then hides insert, open and delete so that Enter only chooses. SelectInvoice
 * shows the list over its owner and returns the record that MakeRecord built for the chosen row.
 */
#include "toglav_inv_fm.h"

#include "core/ui/dialogs.h"
#include "core/ui/nkactions.h"
#include "core/ui/nkgrid.h"
#include "core/ui/uimetrics.h"

#include <QLabel>

using namespace Qt::Literals::StringLiterals;

TOGLAV_Inv_fm::TOGLAV_Inv_fm(TNKDm& nk, const QString& klien, QWidget* parent) : TfmQ(parent, 2) {
    setObjectName(u"OGLAV_Inv_fm"_s);
    setWindowTitle(u" Счета-фактуры покупателя "_s + klien.trimmed());
    g->AddGridColumn(0, u"DOK_F_G"_s, QString(), u"Счет-фактура"_s, 0, 143);
    g->AddGridColumn(0, u"DOK_FI_G"_s, QString(), u"Исправление"_s, 0, 122);
    g->AddGridColumn(0, u"SUM_G"_s, QString(), u"Сумма с НДС"_s, 2, 84);
    auto dm = std::make_unique<TOGLAV_dm>(nk);
    // The journal of issued invoices, the buyer's only, without the corrections themselves.
    dm->qOGLAV().selectSql += u" where OPER in ('Rf', 'rf')"_s;
    TOGLAV_dm::SetParams(dm->qOGLAV(), u"fr"_s, {}, {}, klien);
    Start(std::move(dm), QString(), fb::Value());
    for (QAction* a : {aIns, aOpe, aDel})
        core::HideAction(a);
    core::HideLabels(lIns, lBs);
    core::HideLabels(lDel);
    lEnt->setText(u"  Ent: выбрать"_s);
    resize(core::PxSize(420, 320));
}

std::unique_ptr<TqBase> TOGLAV_Inv_fm::MakeRecord() {
    return std::make_unique<TOGLAV>(ds());
}

std::unique_ptr<TOGLAV> SelectInvoice(TNKDm& nk, QWidget* owner, const QString& klien) {
    TOGLAV_Inv_fm fm(nk, klien, owner);
    // An empty list is reported and returns nullptr, and the window is never shown.
    if (fm.g->dataSet()->isEmpty()) {
        ShowClose(owner, QString(), u"В реестре нет счетов-фактур покупателя "_s + klien.trimmed(),
                  QString());
        return nullptr;
    }
    fm.g->dataSet()->setPosition(fm.g->dataSet()->rowCount() - 1);
    PositionAt(&fm, 1, owner);
    fm.exec();
    // The record comes back as a base pointer and is cast to TOGLAV, the type MakeRecord creates.
    // A null record stays null through the cast.
    std::unique_ptr<TqBase> r = fm.TakeRecord();
    return std::unique_ptr<TOGLAV>(static_cast<TOGLAV*>(r.release()));
}
