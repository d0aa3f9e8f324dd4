/*
 * Builds a card of five rows, each a number editor and a date editor tied by name to the entry's
 * DOK_P…/DAT_P… columns and filled from them when the card is built. Save writes back only the
 * columns whose value differs from its editor, then calls Tbk::Save.
 */
#include "toglav_doc_bk_dokup.h"

#include "core/ui/nkcaption.h"
#include "core/ui/nkdatetimeeditEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/uimetrics.h"

using namespace Qt::Literals::StringLiterals;

namespace {
// The column suffix for row i: the first row has none, so row 0 uses DOK_P and row 2 uses DOK_P3
// (i + 1 = 3).
QString suffix(size_t i) {
    return i == 0 ? QString() : QString::number(i + 1);
}
} // namespace

TOGLAV_Doc_bk_DokuP::TOGLAV_Doc_bk_DokuP(fb::DataSet& entry, QWidget* parent)
    : Tbk(nullptr, fSave | fCancel, parent), m_entry(entry) {
    setObjectName(u"OGLAV_Doc_bk_DokuP"_s);
    setWindowTitle(u"  Платежно-расчетные документы"_s);
    int y = 8;
    // eDOK and eDAT have the same size (5), so one index serves both arrays here and in Save.
    for (size_t i = 0; i < eDOK.size(); ++i) {
        auto* n = new core::TNKEditEh(pBlank);
        n->setObjectName(u"eDOK_P"_s + suffix(i));
        core::SetDesignGeometry(n, 40, y, 140, 22);
        n->Caption()->setText(u"№"_s);
        n->Caption()->setCaptionWidth(30);
        n->setMaxLength(12);
        n->setText(entry.value(u"DOK_P"_s + suffix(i)).toString());
        placeEditor(n, true);
        auto* d = new core::TNKDateTimeEditEh(pBlank);
        d->setObjectName(u"eDAT_P"_s + suffix(i));
        core::SetDesignGeometry(d, 220, y, 100, 22);
        d->Caption()->setText(u"от"_s);
        d->Caption()->setCaptionWidth(24);
        d->setValue(entry.value(u"DAT_P"_s + suffix(i)).toDate());
        placeEditor(d, true);
        eDOK[i] = n;
        eDAT[i] = d;
        // Rows sit 26 apart: 8, 34, 60, 86 and 112. After the loop y is 138, so the panel's
        // minimum height is 146.
        y += 26;
    }
    pBlank->setMinimumSize(core::PxSize(340, y + 8));
}

void TOGLAV_Doc_bk_DokuP::Save() {
    for (size_t i = 0; i < eDOK.size(); ++i) {
        const QString dok = u"DOK_P"_s + suffix(i), dat = u"DAT_P"_s + suffix(i);
        // A column is set only when its editor differs, so an untouched row leaves the entry's
        // columns as they were.
        if (m_entry.value(dok).toString() != eDOK[i]->text())
            m_entry.setValue(dok, eDOK[i]->text());
        if (m_entry.value(dat).toDate() != eDAT[i]->Value())
            m_entry.setValue(dat, eDAT[i]->Value());
    }
    // This runs only after all ten columns have been written back.
    Tbk::Save();
}
