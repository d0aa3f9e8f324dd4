/*
 * A read-only reference window of the codes of the regions of the Russian Federation. The
 * constructor sets up a two-column grid over the region data module and positions it on the given
 * code. It also hides every adding, editing and deleting action and button. Choose runs the window
 * modally and takes the chosen record, and Find looks a code up in the data module without opening
 * any window.
 */
#include "ta15nds_v_reg_fm.h"

#include "core/ui/nkactions.h"
#include "core/ui/nkgrid.h"

#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

TA15NDS_V_REG_fm::TA15NDS_V_REG_fm(TNKDm& nk, QWidget* parent, const QString& current, int mode)
    : TfmRefBook(parent, mode) {
    setObjectName(u"A15NDS_V_REG_fm"_s);
    setWindowTitle(u"  Коды субъектов Российской Федерации"_s);
    PlaceAtMain(419);
    g->AddGridColumn(0, u"REG"_s, QString(), u"Код"_s, 1, 32);
    g->AddGridColumn(0, u"NAM"_s, QString(), u"Субъект"_s, 0, 0);
    // An empty current code is passed as an empty fb::Value, not as a code string.
    Start(std::make_unique<TA15NDS_V_REG_dm>(nk), u"REG"_s,
          current.isEmpty() ? fb::Value() : fb::Value(current));
    AddShiftButtons();
    // The regions come with the program: nothing is added, opened for editing or deleted.
    for (QAction* a : {aIns, aOpe, aDel})
        core::HideAction(a);
    for (QToolButton* b : {tbIns, tbOpe, tbDel})
        HideToolButton(b);
    ArrangeHints({lEnt});
}

std::unique_ptr<TqBase> TA15NDS_V_REG_fm::MakeRecord() {
    return std::make_unique<TA15NDS_V_REG>(ds());
}

std::unique_ptr<TA15NDS_V_REG> TA15NDS_V_REG_fm::Choose(TNKDm& nk, QWidget* owner, const QString& current) {
    // The window lives on the stack, and exec blocks until it closes; the record is taken out of
    // it before fm is destroyed at the end of Choose.
    TA15NDS_V_REG_fm fm(nk, owner, current, 2);
    fm.exec();
    return refbooks::TakeAs<TA15NDS_V_REG>(fm);
}

std::unique_ptr<TA15NDS_V_REG> TA15NDS_V_REG_fm::Find(TNKDm& nk, const QString& code) {
    return TA15NDS_V_REG_dm(nk).Find(code);
}
