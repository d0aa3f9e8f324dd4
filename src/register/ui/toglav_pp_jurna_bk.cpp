/*
 * Asks for a quarter and a year, preset to the quarter of the work date, and turns them into the
 * parameters of a journal print. Each combo item carries the first month of its quarter. params()
 * maps that month back to a quarter number and pairs it with the typed year. accept() keeps the
 * dialog open until the year has four digits, so a caller reads params() only after exec() has
 * returned Accepted.
 */
#include "toglav_pp_jurna_bk.h"

#include "core/appenv.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkcaption.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/uimetrics.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;
using namespace core;

TOGLAV_pp_JURNA_bk::TOGLAV_pp_JURNA_bk(const oglav::pp::PrintTemplate& t, QWidget* parent) : QDialog(parent) {
    setObjectName(u"OGLAV_pp_JURNA_bk"_s);
    setWindowTitle(t.caption);
    const int x = 110;
    auto* lKVA = new QLabel(u"Квартал"_s, this);
    lKVA->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetDesignGeometry(lKVA, 10, 10, 90, 22);
    cKVA = new QComboBox(this);
    cKVA->setObjectName(u"cKVA"_s);
    // Each item carries the first month of its quarter.
    cKVA->addItem(u"1 квартал"_s, u"01"_s);
    cKVA->addItem(u"2 квартал"_s, u"04"_s);
    cKVA->addItem(u"3 квартал"_s, u"07"_s);
    cKVA->addItem(u"4 квартал"_s, u"10"_s);
    lKVA->setBuddy(cKVA);
    SetDesignGeometry(cKVA, x, 10, 120, 22);
    eGOD = new TNKEditEh(this);
    eGOD->setObjectName(u"eGOD"_s);
    eGOD->setEditMask(u"9999"_s);
    SetDesignGeometry(eGOD, x, 40, 60, 22);
    eGOD->Caption()->setText(u"Год"_s);
    eGOD->Caption()->setCaptionWidth(90);
    const oglav::pp::Quarter q = oglav::pp::QuarterOf(core::workDate());
    // The items are added in quarter order, so quarter n sits at index n-1; a work date in the
    // third quarter selects index 2, "3 квартал".
    cKVA->setCurrentIndex(q.number - 1);
    eGOD->setText(QString::number(q.year));
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    box->button(QDialogButtonBox::Ok)->setText(u"Да"_s);
    box->button(QDialogButtonBox::Ok)->setDefault(true);
    box->button(QDialogButtonBox::Cancel)->setText(u"Отмена"_s);
    SetDesignGeometry(box, x, 75, 240, 30);
    // The button box goes to the overriding accept(), not to QDialog::accept, so the OK button
    // also passes the year check.
    connect(box, &QDialogButtonBox::accepted, this, &TOGLAV_pp_JURNA_bk::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* aOk = new QAction(this);
    aOk->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    // Ctrl+Enter goes through the same year check as the OK button.
    connect(aOk, &QAction::triggered, this, &TOGLAV_pp_JURNA_bk::accept);
    addAction(aOk);
    resize(PxSize(x + 260, 115));
    setTabOrder(cKVA, eGOD);
}

oglav::pp::PrintParams TOGLAV_pp_JURNA_bk::params() const {
    // Item data "07" becomes 7, and (7 - 1) / 3 + 1 gives quarter 3; "10" gives (10 - 1) / 3 + 1 =
    // 4.
    const int month = cKVA->currentData().toString().toInt();
    return oglav::pp::JournalParams(oglav::pp::Quarter{(month - 1) / 3 + 1, eGOD->text().trimmed().toInt()});
}

void TOGLAV_pp_JURNA_bk::accept() {
    // A year of four digits; anything shorter would print a period nobody asked for.
    const QString year = eGOD->text().trimmed();
    // The length test rejects "202" and the like. toInt() < 1000 rejects "0999" (999) and any text
    // toInt cannot read, since it then returns 0.
    if (year.size() != 4 || year.toInt() < 1000) {
        ShowClose(this, QString(), u"Год указывается четырьмя цифрами"_s, QString());
        // The dialog stays open with the cursor back in the year field, so the user can type it
        // again.
        eGOD->setFocus();
        return;
    }
    QDialog::accept();
}
