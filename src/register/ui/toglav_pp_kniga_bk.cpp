/*
 * Asks for the period of a book print and, optionally, one counterparty. The dates and the
 * counterparty start from the given PrintParams. The mode decides the counterparty's caption and
 * the filter value passed to the client picker. params() returns a fresh PrintParams holding only
 * the two dates and the counterparty; every other member keeps its default. The dialog keeps a
 * reference to the TNKDm for the picker, so that object must outlive the dialog.
 */
#include "toglav_pp_kniga_bk.h"

#include "core/ui/nkcaption.h"
#include "core/ui/nkdatetimeeditEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/tfm.h"
#include "core/ui/uimetrics.h"
#include "refbooks/ui/s_klien_fm.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;
using namespace core;

TOGLAV_pp_KNIGA_bk::TOGLAV_pp_KNIGA_bk(TNKDm& nk, const oglav::pp::PrintTemplate& t,
                                       const oglav::pp::PrintParams& start, QWidget* parent)
    : QDialog(parent), m_nk(nk), m_mode(t.mode) {
    setObjectName(u"OGLAV_pp_KNIGA_bk"_s);
    setWindowTitle(t.caption);
    // Modes fr and kr count as sales. They label the field "Покупатель" and pass "+" to the
    // picker; every other mode gets "Продавец" and "-".
    const bool sales = m_mode == oglav::Mode::fr || m_mode == oglav::Mode::kr;
    const int x = 110;
    eDT1 = new TNKDateTimeEditEh(this);
    eDT1->setObjectName(u"eDT1"_s);
    SetDesignGeometry(eDT1, x, 10, 100, 22);
    eDT1->Caption()->setText(u"Период с"_s);
    eDT1->Caption()->setCaptionWidth(90);
    eDT1->setValue(start.dt1);
    eDT2 = new TNKDateTimeEditEh(this);
    eDT2->setObjectName(u"eDT2"_s);
    SetDesignGeometry(eDT2, x + 140, 10, 100, 22);
    eDT2->Caption()->setText(u"по"_s);
    eDT2->Caption()->setCaptionWidth(30);
    eDT2->setValue(start.dt2);
    eKLIEN = new TNKEditEh(this);
    eKLIEN->setObjectName(u"eKLIEN"_s);
    SetDesignGeometry(eKLIEN, x, 40, 240, 22);
    eKLIEN->Caption()->setText(sales ? u"Покупатель"_s : u"Продавец"_s);
    eKLIEN->Caption()->setCaptionWidth(90);
    eKLIEN->setText(start.klien);
    // Read-only means the counterparty changes only through the two buttons: picked from the list
    // or cleared. Typed text never gets in.
    eKLIEN->setReadOnly(true);
    eKLIEN->setToolTip(u"Insert — выбрать из списка клиентов, Delete — очистить"_s);
    Tfm::AddEditButton(eKLIEN, u"…"_s, QKeySequence(Qt::Key_Insert), u"Ins"_s, [this, sales] {
        // The current text is handed to the picker as its starting point. When the picker returns
        // nothing, the field keeps its old value; otherwise the record's KLIEN value replaces it.
        if (auto k = SelectKlien(m_nk, this, eKLIEN->text(), fb::Value(sales ? u"+"_s : u"-"_s)))
            eKLIEN->setText((*k)[u"KLIEN"_s].toString());
    });
    Tfm::AddEditButton(eKLIEN, u"−"_s, QKeySequence(Qt::Key_Delete), u"Del"_s, [this] { eKLIEN->clear(); });
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    box->button(QDialogButtonBox::Ok)->setText(u"Да"_s);
    box->button(QDialogButtonBox::Ok)->setDefault(true);
    box->button(QDialogButtonBox::Cancel)->setText(u"Отмена"_s);
    SetDesignGeometry(box, x, 75, 240, 30);
    // Unlike the journal card, OK and Ctrl+Enter close the dialog without checking anything.
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Ctrl+Enter prints, as it saves in every card.
    auto* aOk = new QAction(this);
    aOk->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    connect(aOk, &QAction::triggered, this, &QDialog::accept);
    addAction(aOk);
    resize(PxSize(x + 260, 115));
    // Tab moves from the start date to the end date and then to the counterparty.
    setTabOrder(eDT1, eDT2);
    setTabOrder(eDT2, eKLIEN);
}

oglav::pp::PrintParams TOGLAV_pp_KNIGA_bk::params() const {
    oglav::pp::PrintParams p;
    p.dt1 = eDT1->Value();
    p.dt2 = eDT2->Value();
    // After the Delete button this is an empty string.
    p.klien = eKLIEN->text().trimmed();
    return p;
}
