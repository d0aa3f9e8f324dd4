/*
 * Builds the counterparty card over one line of a declaration section and writes its edits back
 * into that line. The constructor fills the kind, name, INN and KPP editors from the line's KLIC,
 * KNAM, KINN and KKPP columns. ChooseKlien is bound to the name's ellipsis and to Ins; it
 * overwrites the four from a chosen reference-book counterparty and remembers that counterparty's
 * NAGEN. Save copies the editors back and accepts the dialog, writing NAGEN only if a counterparty
 * was chosen in this window.
 */
#include "ta19ndsh_klien_bk.h"

#include "declaration/a19ndsh_lines.h"

#include "core/ui/nkactions.h"
#include "core/ui/nkcaption.h"
#include "core/ui/nkcomboboxEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/uimetrics.h"
#include "fb/dataset.h"
#include "refbooks/s_klien_dm.h"
#include "refbooks/ui/s_klien_fm.h"
#include "refbooks/ui/tfmrefbook.h"

#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

TA19NDSH_KLIEN_bk::TA19NDSH_KLIEN_bk(TNKDm& nk, fb::DataSet& line, QWidget* parent)
    : Tfm(parent), m_nk(nk), m_line(line) {
    setObjectName(u"A19NDSH_KLIEN_bk"_s);
    // Every window has its caption: the window system would put the program's file name there.
    setWindowTitle(u" Контрагент"_s);
    const int left = 110;
    cKLIC = new core::TNKComboBoxEh(this);
    cKLIC->setObjectName(u"cKLIC"_s);
    core::SetDesignGeometry(cKLIC, left, 10, 180, 22);
    cKLIC->Caption()->setText(u"Организация"_s);
    cKLIC->Caption()->setCaptionWidth(100);
    // The two visible items map to the stored keys ul and ip. When the combo holds no key value,
    // Save stores ul.
    cKLIC->setKeyItems({u"Юридическое лицо"_s, u"Инд.предприниматель"_s}, {u"ul"_s, u"ip"_s});
    cKLIC->setKeyValue(line.value(u"KLIC"_s).toString());
    auto edit = [this, left](const QString& name, const QString& caption, int y, int w) {
        auto* e = new core::TNKEditEh(this);
        e->setObjectName(name);
        core::SetDesignGeometry(e, left, y, w, 22);
        e->Caption()->setText(caption);
        e->Caption()->setCaptionWidth(100);
        return e;
    };
    eKNAM = edit(u"eKNAM"_s, u"Наименование"_s, 40, 400);
    eKNAM->setMaxLength(180);
    eKNAM->setText(line.value(u"KNAM"_s).toString());
    Tfm::AddEditButton(eKNAM, u"…"_s, QKeySequence(Qt::Key_Insert), u"Ins"_s, [this] { ChooseKlien(); });
    eKINN = edit(u"eKINN"_s, u"ИНН"_s, 70, 120);
    eKINN->setEditMask(u"999999999999"_s);
    // INN and KPP are trimmed both on the way in and on the way out, so blanks stored in the
    // columns never reach the mask or the line.
    eKINN->setText(line.value(u"KINN"_s).toString().trimmed());
    eKKPP = edit(u"eKKPP"_s, u"КПП"_s, 100, 100);
    eKKPP->setEditMask(refbooks::KppMask);
    eKKPP->setText(line.value(u"KKPP"_s).toString().trimmed());
    bSave = new QPushButton(u"Сохранить"_s, this);
    bSave->setObjectName(u"bSave"_s);
    bSave->setAutoDefault(false);
    core::SetDesignGeometry(bSave, left + 300, 130, 100, 27);
    // The button is at least as wide as its caption's text plus 16 scaled pixels, so a larger font
    // does not clip it.
    bSave->setMinimumWidth(bSave->fontMetrics().horizontalAdvance(bSave->text()) + core::Px(16));
    connect(bSave, &QPushButton::clicked, this, [this] { Save(); });
    auto* save = new QAction(this);
    core::BindAction(
        nullptr, QKeySequence(Qt::CTRL | Qt::Key_Return), save, u"Сохранить"_s, nullptr, [this] { Save(); },
        this);
    // Ctrl with either Return or the keypad's Enter saves; BindAction itself is given only the
    // first of the two.
    save->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    for (QWidget* w : {static_cast<QWidget*>(cKLIC), static_cast<QWidget*>(eKNAM),
                       static_cast<QWidget*>(eKINN), static_cast<QWidget*>(eKKPP)})
        placeEditor(w, true);
    resize(core::PxSize(left + 420, 170));
}

bool TA19NDSH_KLIEN_bk::ChooseKlien() {
    // The buyers for a line of the sales side, the sellers for one of the purchase side.
    const fb::Value filter(decl::LineSide(m_line.value(u"OPER"_s).toString()) == u'R' ? u"+"_s : u"-"_s);
    auto k = SelectKlien(m_nk, this, QString(), filter);
    if (!k)
        return false;
    // A counterparty with a blank LIC counts as a legal entity, so ul is set rather than an empty
    // key.
    cKLIC->setKeyValue((*k)[u"LIC"_s].toString().trimmed().isEmpty() ? u"ul"_s : (*k)[u"LIC"_s].toString());
    eKNAM->setText((*k)[u"NAMEP"_s].toString());
    eKINN->setText((*k)[u"INN"_s].toString().trimmed());
    eKKPP->setText((*k)[u"KPP"_s].toString().trimmed());
    m_nagen = (*k)[u"NAGEN"_s].toString().trimmed();
    // The flag, not the text of m_nagen, tells Save to write NAGEN. A chosen counterparty with a
    // blank NAGEN therefore still clears the line's mark.
    m_nagenChosen = true;
    return true;
}

void TA19NDSH_KLIEN_bk::Save() {
    const QVariant klic = cKLIC->keyValue();
    // This is the same ul default that ChooseKlien uses for a blank LIC.
    m_line.setValue(u"KLIC"_s, klic.isNull() ? u"ul"_s : klic.toString());
    m_line.setValue(u"KNAM"_s, eKNAM->text().trimmed());
    m_line.setValue(u"KINN"_s, eKINN->text().trimmed());
    m_line.setValue(u"KKPP"_s, eKKPP->text().trimmed());
    if (m_nagenChosen)
        m_line.setValue(u"NAGEN"_s, m_nagen);
    // Only setValue calls are made on the line and nothing here posts it; accept() just ends
    // exec() with Accepted.
    accept();
}
