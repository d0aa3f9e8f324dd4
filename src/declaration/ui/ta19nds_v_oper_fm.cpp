/*
 * Edits and chooses the operation codes of one section group. The list window filters the
 * declaration data module's code table by section and status and opens the card for a row. In
 * browsing (mode 0) new codes may be inserted; in choosing (mode 2) the chosen record is handed
 * back. The card edits the code, the operation and the basis, and refuses to save a code that
 * decl::OperationCodeRefusal objects to.
 */
#include "ta19nds_v_oper_fm.h"

#include "core/ui/dialogs.h"
#include "core/ui/nkactions.h"
#include "core/ui/nkcaption.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "core/ui/nkmemo.h"
#include "core/ui/uimetrics.h"
#include "declaration/a19nds_codes.h"
#include "declaration/decl_form.h"
#include "declaration/ta19nds_dm.h"
#include "refbooks/v_opera_dm.h"

#include <QLabel>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

TA19NDS_V_OPER_bk::TA19NDS_V_OPER_bk(fb::DataSet* ds, const QString& table, QWidget* parent)
    : Tbk(ds, fSave | fCancel, parent) {
    setObjectName(table + u"_bk"_s);
    setWindowTitle(u"  \"Код\", \"Операция\", \"Основание\""_s);
    pBlank->setMinimumSize(core::PxSize(560, 200));
    eOPER = new core::TNKEditEh(pBlank);
    eOPER->setObjectName(u"eOPER"_s);
    core::SetDesignGeometry(eOPER, 120, 10, 70, 22);
    eOPER->Caption()->setText(u"Код"_s);
    eOPER->Caption()->setCaptionWidth(100);
    BindTextEdit(eOPER, u"OPER"_s, nullptr, nullptr, u"9999999"_s, true, source());
    lSTS = new QLabel(pBlank);
    lSTS->setObjectName(u"lSTS"_s);
    core::SetDesignGeometry(lSTS, 210, 10, 120, 22);
    mNAM = new core::TNKMemo(pBlank);
    mNAM->setObjectName(u"mNAM"_s);
    core::SetDesignGeometry(mNAM, 120, 40, 430, 120);
    mNAM->Caption()->setText(u"Операция"_s);
    mNAM->Caption()->setCaptionWidth(100);
    BindMemo(mNAM, u"NAM"_s, true, source());
    eOSN = new core::TNKEditEh(pBlank);
    eOSN->setObjectName(u"eOSN"_s);
    core::SetDesignGeometry(eOSN, 120, 168, 430, 22);
    eOSN->Caption()->setText(u"Основание"_s);
    eOSN->Caption()->setCaptionWidth(100);
    BindTextEdit(eOSN, u"OSN"_s, nullptr, nullptr, QString(), true, source());
    uniqueTable = table;
    keyEditor = eOPER;
}

void TA19NDS_V_OPER_bk::showEvent(QShowEvent* e) {
    Tbk::showEvent(e);
    // An STS of "#" marks a code that is switched off, and the label beside the code says so.
    lSTS->setText(dataSet()->value(u"STS"_s).toString() == u"#"_s ? u"отключен"_s : QString());
    eOPER->setFocus();
}

void TA19NDS_V_OPER_bk::Save() {
    // A refused code keeps the card open with focus back on the code; only a code with no refusal
    // reaches Tbk::Save.
    if (const auto refusal = decl::OperationCodeRefusal(dataSet()->value(u"OPER"_s).toString())) {
        ShowCancel(this, u"= Запрет ="_s, *refusal, QString());
        eOPER->setFocus();
        return;
    }
    Tbk::Save();
}

TA19NDS_V_OPER_fm::TA19NDS_V_OPER_fm(TA19NDS_dm& dm, QWidget* parent, const QString& raz,
                                     const fb::Value& current, const fb::Value& sts, int mode)
    : TfmRefBook(parent, mode), m_raz(raz), m_table(dm.form().Table(u"_V_OPER"_s)) {
    setObjectName(m_table + u"_fm"_s);
    setWindowTitle(decl::OperationWindowCaption(raz));
    PlaceAtMain(604);
    g->AddGridColumn(0, u"OPER"_s, QString(), u"Код"_s, 1, 100);
    g->AddGridColumn(1, u"NAM"_s, QString(), u"Операция"_s, 0, 0);
    g->AddGridColumn(1, u"STS"_s, QString(), QString(), 1, 16);
    g->AddGridColumn(2, u"OSN"_s, QString(), u"Основание"_s, 0, 0);
    g->AddGridColumn(2, u"STS"_s, QString(), QString(), 1, 16);
    // The code table belongs to the declaration's data module: the window only reads it with its filter.
    fb::DataSet& d = dm.qA19NDS_V_OPER();
    // The set is closed before its parameters change, so StartOn opens it with this group and
    // status filter.
    d.close();
    d.setParam(u"RAZ_"_s, raz);
    d.setParam(u"STS_"_s, sts);
    StartOn(dm.nk(), d);
    // A null current value leaves the cursor where opening put it; otherwise the cursor moves to
    // that code.
    if (!current.isNull())
        d.locate(u"OPER"_s, current);
    AddStatusAction(&TV_OPERA_dm::NextStatus);
    AddShiftButtons();
    // A code is never deleted here: a declaration may use it; switching it off takes it out of the choice.
    core::HideAction(aDel);
    HideToolButton(tbDel);
    // When choosing, no new code can be added, and the Insert hint is dropped along with the
    // action.
    if (selecting()) {
        core::HideAction(aIns);
        HideToolButton(tbIns);
        ArrangeHints({lEnt, lBs, lTab});
    } else {
        ArrangeHints({lEnt, lIns, lBs, lTab});
    }
}

bool TA19NDS_V_OPER_fm::OpenCard() {
    // The card works on the list's own dataset and takes the table name for its object name.
    TA19NDS_V_OPER_bk card(&ds(), m_table, this);
    return RunCard(card);
}

std::unique_ptr<TqBase> TA19NDS_V_OPER_fm::MakeRecord() {
    return std::make_unique<TA19NDS_V_OPER>(ds());
}

void TA19NDS_V_OPER_fm::NewRowDefaults() {
    // The base defaults are applied first, so the RAZ set next is the value that stays.
    TfmRefBook::NewRowDefaults();
    // A new code joins the group being browsed.
    ds().setValue(u"RAZ"_s, m_raz);
}

void TA19NDS_V_OPER_fm::Browse(TA19NDS_dm& dm, QWidget* owner, const QString& group) {
    TA19NDS_V_OPER_fm fm(dm, owner, group, fb::Value(), fb::Value(), 0);
    fm.exec();
}

std::unique_ptr<TA19NDS_V_OPER> TA19NDS_V_OPER_fm::Choose(TA19NDS_dm& dm, QWidget* owner,
                                                          const QString& section, const QString& current,
                                                          const fb::Value& sts) {
    // An empty current code becomes a null value, so the window opens without locating; the mode
    // is 2 here, against Browse's 0.
    TA19NDS_V_OPER_fm fm(dm, owner, section, current.isEmpty() ? fb::Value() : fb::Value(current), sts, 2);
    fm.exec();
    return refbooks::TakeAs<TA19NDS_V_OPER>(fm);
}
