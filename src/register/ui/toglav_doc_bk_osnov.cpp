/*
 * Builds the basis card: three text editors and two date editors, each named "e" plus its entry
 * column and filled from that column. Save passes the five editors' values to a helper that sets a
 * column only when its value differs, then calls Tbk::Save. The two numbered documents share a row
 * with their dates.
 */
#include "toglav_doc_bk_osnov.h"

#include "core/ui/nkcaption.h"
#include "core/ui/nkdatetimeeditEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/uimetrics.h"

using namespace Qt::Literals::StringLiterals;

TOGLAV_Doc_bk_Osnov::TOGLAV_Doc_bk_Osnov(fb::DataSet& entry, QWidget* parent)
    : Tbk(nullptr, fSave | fCancel, parent), m_entry(entry) {
    setObjectName(u"OGLAV_Doc_bk_Osnov"_s);
    setWindowTitle(u" Основание,ТН"_s);
    // Makes a captioned text editor for one column, with a length limit and a caption width. It
    // captures entry by reference, so it is used only while the constructor runs.
    auto text = [this, &entry](const QString& field, const QString& caption, int x, int y, int w, int length,
                               int captionWidth) {
        auto* e = new core::TNKEditEh(pBlank);
        e->setObjectName(u"e"_s + field);
        core::SetDesignGeometry(e, x, y, w, 22);
        e->Caption()->setText(caption);
        e->Caption()->setCaptionWidth(captionWidth);
        e->setMaxLength(length);
        e->setText(entry.value(field).toString());
        placeEditor(e, true);
        return e;
    };
    // Every date editor is 100 wide and carries the caption "от" before it.
    auto date = [this, &entry](const QString& field, int x, int y) {
        auto* e = new core::TNKDateTimeEditEh(pBlank);
        e->setObjectName(u"e"_s + field);
        core::SetDesignGeometry(e, x, y, 100, 22);
        e->Caption()->setText(u"от"_s);
        e->Caption()->setCaptionWidth(24);
        e->setValue(entry.value(field).toDate());
        placeEditor(e, true);
        return e;
    };
    eOSNOV = text(u"OSNOV"_s, u"Основание"_s, 250, 8, 400, 60, 240);
    // The basis document and the consignment note sit on rows 34 and 60, each a 120-wide number at
    // x 250 with its date at x 410.
    eDOKOS = text(u"DOKOS"_s, u"Основание             номер [ТОРГ-12]"_s, 250, 34, 120, 12, 240);
    eDATOS = date(u"DATOS"_s, 410, 34);
    eDOKTN = text(u"DOKTN"_s, u"Транспортная накладная [ТОРГ-12]"_s, 250, 60, 120, 12, 240);
    eDATTN = date(u"DATTN"_s, 410, 60);
    // The height is fixed at 94: the last row starts at y 60 and is 22 high, which leaves a margin
    // of 12.
    pBlank->setMinimumSize(core::PxSize(660, 94));
}

void TOGLAV_Doc_bk_Osnov::Save() {
    // The comparison is written as !(a == b), so it relies only on fb::Value's operator==. A
    // column is set only when it differs.
    auto put = [this](const QString& field, const fb::Value& v) {
        if (!(m_entry.value(field) == v))
            m_entry.setValue(field, v);
    };
    put(u"OSNOV"_s, eOSNOV->text());
    put(u"DOKOS"_s, eDOKOS->text());
    put(u"DATOS"_s, eDATOS->Value());
    put(u"DOKTN"_s, eDOKTN->text());
    put(u"DATTN"_s, eDATTN->Value());
    Tbk::Save();
}
