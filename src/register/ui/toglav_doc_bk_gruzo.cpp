/*
 * Builds the consignor's or the consignee's card: six editors, one per entry column from Columns,
 * created in the same order so that editor i edits column i. The party chooses the column set (GO…
 * or GP…), the caption and the object name. The constructor fills each editor from its column.
 * Save writes back only the columns whose text changed, then calls Tbk::Save.
 */
#include "toglav_doc_bk_gruzo.h"

#include "core/nkfuncs.h"
#include "core/ui/nkcaption.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/uimetrics.h"

using namespace Qt::Literals::StringLiterals;

// The order must match the fields table in the constructor: 0 name and address, 1 OKPO, 2 account,
// 3 bank, 4 BIK, 5 correspondent account.
QStringList TOGLAV_Doc_bk_Gruzo::Columns(Party party) {
    if (party == Consignor)
        return {u"GOTPR"_s, u"GOOKPO"_s, u"GORSCH"_s, u"GOBANK"_s, u"GOBIK"_s, u"GOKSCH"_s};
    return {u"GPOLU"_s, u"GPOKPO"_s, u"GPRSCH"_s, u"GPBANK"_s, u"GPBIK"_s, u"GPKSCH"_s};
}

TOGLAV_Doc_bk_Gruzo::TOGLAV_Doc_bk_Gruzo(fb::DataSet& entry, Party party, QWidget* parent)
    : Tbk(nullptr, fSave | fCancel, parent), m_entry(entry), m_columns(Columns(party)) {
    const QString who = party == Consignor ? u"Грузоотправитель"_s : u"Грузополучатель"_s;
    setObjectName(party == Consignor ? u"OGLAV_Doc_bk_Gruzo_o"_s : u"OGLAV_Doc_bk_Gruzo_p"_s);
    setWindowTitle(u" "_s + who);
    struct Field {
        QString caption;
        int length;
        bool digits;
        int width;
    };
    // Each field holds its caption, its length limit, whether it takes digits only, and the
    // editor's width.
    const std::array<Field, 6> fields = {{{who + u" и его адрес"_s, 360, false, 460},
                                          {u"ОКПО"_s, 11, true, 110},
                                          {u"Расч.счет"_s, 20, true, 200},
                                          {u"Банк"_s, 90, false, 460},
                                          {u"БИК"_s, 9, true, 90},
                                          {u"Корр.счет"_s, 20, true, 200}}};
    int y = 8;
    // Rows go from y 8 to y 138, 26 apart. y ends at 164, so the panel's minimum height is 172.
    for (size_t i = 0; i < fields.size(); ++i) {
        auto* ed = new core::TNKEditEh(pBlank);
        ed->setObjectName(u"e"_s + m_columns[qsizetype(i)]);
        core::SetDesignGeometry(ed, 200, y, fields[i].width, 22);
        ed->Caption()->setText(fields[i].caption);
        ed->Caption()->setCaptionWidth(190);
        // A digits-only field gets an edit mask that core::DupeVar builds from "9" and the field's
        // length. A text field gets only a maximum length.
        if (fields[i].digits)
            ed->setEditMask(core::DupeVar(u"9"_s, fields[i].length));
        else
            ed->setMaxLength(fields[i].length);
        ed->setText(entry.value(m_columns[qsizetype(i)]).toString());
        placeEditor(ed, true);
        e[i] = ed;
        y += 26;
    }
    pBlank->setMinimumSize(core::PxSize(680, y + 8));
}

void TOGLAV_Doc_bk_Gruzo::Save() {
    // e and m_columns both hold six entries, so index i pairs each editor with its column.
    for (size_t i = 0; i < e.size(); ++i) {
        const QString v = e[i]->text();
        // Only a changed text is set; an equal column is left alone.
        if (m_entry.value(m_columns[qsizetype(i)]).toString() != v)
            m_entry.setValue(m_columns[qsizetype(i)], v);
    }
    Tbk::Save();
}
