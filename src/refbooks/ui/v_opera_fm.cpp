/*
 * A read-only card and a list for the kinds of operation, plus a modal chooser. The list builds a
 * TV_OPERA_dm, filters it by status through STS_ and opens it positioned on a code. It hides
 * insert, delete and column shift, and leaves Tab to toggle the status through
 * TV_OPERA_dm::NextStatus. Enter opens a TV_OPERA_bk over the list's current row. SelectOpera runs
 * the list in mode 2 and takes the record the list handed out as a TV_OPERA.
 */
#include "v_opera_fm.h"

#include "core/ui/nkactions.h"
#include "core/ui/nkcaption.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "core/ui/nkmemo.h"
#include "core/ui/uimetrics.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

TV_OPERA_bk::TV_OPERA_bk(fb::DataSet* ds, QWidget* parent) : Tbk(ds, fClose, parent) {
    setObjectName(u"V_OPERA_bk"_s);
    setWindowTitle(u"  \"Код\", \"Вид операции\""_s);
    pBlank->setMinimumSize(core::PxSize(560, 150));
    eOPERA = new core::TNKEditEh(pBlank);
    eOPERA->setObjectName(u"eOPERA"_s);
    core::SetDesignGeometry(eOPERA, 120, 10, 40, 22);
    eOPERA->Caption()->setText(u"Код"_s);
    eOPERA->Caption()->setCaptionWidth(100);
    // Both editors are bound to the list's data set, so the card shows the list's current row.
    BindTextEdit(eOPERA, u"OPERA"_s, nullptr, nullptr, QString(), false, source());
    mNAM = new core::TNKMemo(pBlank);
    mNAM->setObjectName(u"mNAM"_s);
    core::SetDesignGeometry(mNAM, 120, 40, 430, 80);
    mNAM->Caption()->setText(u"Вид операции"_s);
    mNAM->Caption()->setCaptionWidth(100);
    BindMemo(mNAM, u"NAM"_s, false, source());
    lSTS = new QLabel(pBlank);
    lSTS->setObjectName(u"lSTS"_s);
    core::SetDesignGeometry(lSTS, 120, 124, 200, 22);
}

void TV_OPERA_bk::showEvent(QShowEvent* e) {
    Tbk::showEvent(e);
    // Refreshed on each show: a code whose STS is "#" reads "отключен"; any other status leaves
    // the label blank.
    lSTS->setText(dataSet()->value(u"STS"_s).toString() == u"#"_s ? u"отключен"_s : QString());
    // The wording is read with the arrows and the page keys; Esc closes the card.
    mNAM->setFocus();
}

TV_OPERA_fm::TV_OPERA_fm(TNKDm& nk, QWidget* parent, const fb::Value& filter, const fb::Value& initial,
                         int mode)
    : TfmRefBook(parent, mode) {
    setObjectName(u"V_OPERA_fm"_s);
    setWindowTitle(u"  Виды операций для журнала учета счетов-фактур"_s);
    PlaceAtMain(604);
    g->AddGridColumn(0, u"OPERA"_s, QString(), u"Код"_s, 1, 32);
    g->AddGridColumn(0, u"NAM"_s, QString(), u"Вид операции"_s, 0, 0);
    g->AddGridColumn(0, u"STS"_s, QString(), QString(), 1, 16);
    g->setMultiSelect(true);
    auto dmod = std::make_unique<TV_OPERA_dm>(nk);
    // The parameter is set before Start opens the query, so the first fetch already obeys the
    // filter.
    dmod->q().setParam(u"STS_"_s, filter);
    // OPERA is the key column: `initial` is looked up in it to place the cursor.
    Start(std::move(dmod), u"OPERA"_s, initial);
    AddStatusAction(&TV_OPERA_dm::NextStatus);
    // The codes come with the database: nothing is added or deleted, and all columns are always shown.
    for (QAction* a : {aIns, aDel, aLeft, aRight})
        core::HideAction(a);
    tbIns->hide();
    tbDel->hide();
    // Only Enter, Tab and Backspace are shown, in that order; the insert and delete hints are
    // hidden.
    ArrangeHints({lEnt, lTab, lBs});
}

bool TV_OPERA_fm::OpenCard() {
    TV_OPERA_bk card(&ds(), this);
    return RunCard(card);
}

// A copy of NMR, OPERA and NAM of the current row, which is what SelectOpera hands back.
std::unique_ptr<TqBase> TV_OPERA_fm::MakeRecord() {
    return std::make_unique<TV_OPERA>(ds());
}

std::unique_ptr<TV_OPERA> SelectOpera(TNKDm& nk, QWidget* owner, const fb::Value& filter,
                                      const fb::Value& initial) {
    // The list lives on the stack: the record is taken out of it before it is destroyed.
    TV_OPERA_fm fm(nk, owner, filter, initial, 2);
    fm.exec();
    return refbooks::TakeAs<TV_OPERA>(fm);
}
