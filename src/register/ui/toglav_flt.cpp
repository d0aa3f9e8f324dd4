/*
 * Dialog that edits a register filter: a date range, a client and a mark state, prefilled from the
 * current filter. filter() reads them back once the dialog is accepted. The mode sets the
 * captions, book or journal dates and buyer or seller. It also sets the sign that limits the
 * client picker.
 */
#include "toglav_flt.h"

#include "core/ui/dialogs.h"
#include "core/ui/nkcaption.h"
#include "core/ui/nkdatetimeeditEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/uimetrics.h"
#include "core/ui/tfm.h"
#include "refbooks/s_klien_dm.h"
#include "refbooks/ui/s_klien_fm.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;
using namespace core;

TOGLAV_flt::TOGLAV_flt(TNKDm& nk, oglav::Mode mode, const OglavFilter& current, QWidget* parent)
    : QDialog(parent), m_nk(nk), m_mode(mode) {
    setObjectName(u"OGLAV_flt"_s);
    setWindowTitle(u" Фильтр"_s);
    // kr and kp count as books, fr and kr as sales, so kr is both.
    const bool books = mode == oglav::Mode::kr || mode == oglav::Mode::kp;
    const bool sales = mode == oglav::Mode::fr || mode == oglav::Mode::kr;
    const int x = 110;
    eDT1 = new TNKDateTimeEditEh(this);
    eDT1->setObjectName(u"eDT1"_s);
    core::SetDesignGeometry(eDT1, x, 10, 100, 22);
    eDT1->Caption()->setText(books ? u"Книга с"_s : u"Журнал с"_s);
    eDT1->Caption()->setCaptionWidth(90);
    eDT1->setValue(current.dt1);
    eDT2 = new TNKDateTimeEditEh(this);
    eDT2->setObjectName(u"eDT2"_s);
    core::SetDesignGeometry(eDT2, x + 140, 10, 100, 22);
    eDT2->Caption()->setText(u"по"_s);
    eDT2->Caption()->setCaptionWidth(30);
    eDT2->setValue(current.dt2);
    eKLIEN = new TNKEditEh(this);
    eKLIEN->setObjectName(u"eKLIEN"_s);
    core::SetDesignGeometry(eKLIEN, x, 40, 240, 22);
    eKLIEN->Caption()->setText(sales ? u"Покупатель"_s : u"Продавец"_s);
    eKLIEN->Caption()->setCaptionWidth(90);
    eKLIEN->setText(current.klien);
    // The client cannot be typed: Insert picks from the client list and Delete clears it.
    eKLIEN->setReadOnly(true);
    eKLIEN->setToolTip(u"Insert — выбрать из списка клиентов, Delete — очистить"_s);
    Tfm::AddEditButton(eKLIEN, u"…"_s, QKeySequence(Qt::Key_Insert), u"Ins"_s, [this] {
        // Sales modes (fr, kr) pass "+" as the client filter and the others "-". When nothing is
        // chosen, the text stays as it was.
        const fb::Value filter(m_mode == oglav::Mode::fr || m_mode == oglav::Mode::kr ? u"+"_s : u"-"_s);
        if (auto k = SelectKlien(m_nk, this, eKLIEN->text(), filter))
            eKLIEN->setText((*k)[u"KLIEN"_s].toString());
    });
    Tfm::AddEditButton(eKLIEN, u"−"_s, QKeySequence(Qt::Key_Delete), u"Del"_s, [this] { eKLIEN->clear(); });
    auto* lSTS = new QLabel(u"Метка"_s, this);
    core::SetDesignGeometry(lSTS, 10, 70, 90, 22);
    cSTS = new QComboBox(this);
    cSTS->setObjectName(u"cSTS"_s);
    cSTS->addItems({u"все"_s, u"с меткой"_s, u"без метки"_s});
    // Mark index: 0 when the filter has no mark, 1 when the mark is 1, and 2 for any other value.
    cSTS->setCurrentIndex(!current.sts ? 0 : *current.sts == 1 ? 1 : 2);
    core::SetDesignGeometry(cSTS, x, 70, 120, 22);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    box->button(QDialogButtonBox::Ok)->setText(u"Да"_s);
    box->button(QDialogButtonBox::Cancel)->setText(u"Отмена"_s);
    core::SetDesignGeometry(box, x, 105, 240, 30);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Sized to the design: 110 + 260 = 370 wide and 145 high.
    resize(core::PxSize(x + 260, 145));
    setTabOrder(eDT1, eDT2);
    setTabOrder(eDT2, eKLIEN);
    setTabOrder(eKLIEN, cSTS);
}

OglavFilter TOGLAV_flt::filter() const {
    OglavFilter f;
    // A disabled edit gives an empty date or client instead of its content.
    f.dt1 = eDT1->isEnabled() ? eDT1->Value() : QDate();
    f.dt2 = eDT2->isEnabled() ? eDT2->Value() : QDate();
    f.klien = eKLIEN->isEnabled() ? eKLIEN->text().trimmed() : QString();
    // Index 1 maps back to sts 1 and index 2 to sts 0, while "все" leaves sts unset. A filter with
    // sts 0 therefore opens on index 2 and reads back as 0.
    if (cSTS->currentIndex() == 1)
        f.sts = 1;
    else if (cSTS->currentIndex() == 2)
        f.sts = 0;
    return f;
}
