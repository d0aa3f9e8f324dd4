/*
 * Builds the classifier's two pick lists on a shared read-only base. The base hides insert, open
 * and delete, opens the data set when the classifier is loaded, and moves to the row of the typed
 * name. The place list shows the names of one level under a parent code; the street list shows the
 * streets of one place. Each list adds a postcode column in mode 6. SelectKladr and SelectStreet
 * run a list modally and take the chosen row as the record MakeRecord builds.
 */
#include "tsp_kladr_fm.h"

#include "core/ui/nkactions.h"
#include "core/ui/nkgrid.h"

#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

TfmSpr::TfmSpr(Tsp_dm& sp, QWidget* parent, int width) : TfmRefBook(parent, 2), m_sp(sp) {
    setWindowTitle(u"  Справочник"_s);
    PlaceAtMain(width);
}

void TfmSpr::StartOnClassifier(fb::DataSet& data, const QString& initialName) {
    StartOn(m_sp.nk(), data, m_sp.loaded());
    // The classifier is only read.
    for (QAction* a : {aIns, aOpe, aDel})
        core::HideAction(a);
    for (QToolButton* b : {tbIns, tbOpe, tbDel})
        HideToolButton(b);
    ArrangeHints({lEnt});
    // With no initial name, or a data set left closed, the position stays where StartOn put it.
    if (initialName.isEmpty() || !data.isOpen())
        return;
    // The comparison ignores letter case and blanks around the typed name, so "  москва" finds
    // "Москва"; the first matching row wins.
    const QString key = kladr::NameKey(initialName.trimmed());
    const int nam = data.fieldIndex(u"NAM"_s);
    for (int row = 0; row < data.rowCount(); ++row)
        if (kladr::NameKey(data.text(row, nam)) == key) {
            data.setPosition(row);
            break;
        }
}

namespace {
QString levelTitle(int level) {
    switch (level) {
    case 2:
        return u"Район"_s;
    case 3:
        return u"Город"_s;
    case 4:
        return u"Насел.пункт"_s;
    default:
        return u"Наименование"_s;
    }
}
} // namespace

Tsp_KLADR_fm::Tsp_KLADR_fm(Tsp_dm& sp, QWidget* parent, int level, const QString& initialName,
                           const QString& parent_)
    : TfmSpr(sp, parent, 200) {
    setObjectName(u"sp_KLADR_fm"_s);
    g->AddGridColumn(0, u"NAM"_s, QString(), levelTitle(level), 0, 0);
    if (level == 6)
        g->AddGridColumn(0, u"IND"_s, QString(), u"Индекс"_s, 1, 50);
    // The parameters are set before StartOnClassifier opens the data set, so the list opens
    // already filtered to this parent.
    sp.SetKladrLevel(level, parent_);
    StartOnClassifier(sp.qKLADR(), initialName);
}

std::unique_ptr<TqBase> Tsp_KLADR_fm::MakeRecord() {
    return std::make_unique<TKLADR>(ds());
}

Tsp_STREET_fm::Tsp_STREET_fm(Tsp_dm& sp, QWidget* parent, int mode, const QString& initialName,
                             const QString& place)
    : TfmSpr(sp, parent, 419) {
    setObjectName(u"sp_STREET_fm"_s);
    g->AddGridColumn(0, u"NAM"_s, QString(), u"Улица"_s, 0, 0);
    if (mode == 6)
        g->AddGridColumn(0, u"IND"_s, QString(), u"Индекс"_s, 1, 50);
    // As with places, the place code must be set before the data set is opened.
    sp.SetStreetPlace(place);
    StartOnClassifier(sp.qSTREET(), initialName);
}

std::unique_ptr<TqBase> Tsp_STREET_fm::MakeRecord() {
    return std::make_unique<TSTREET>(ds());
}

std::unique_ptr<TKLADR> SelectKladr(Tsp_dm& sp, QWidget* owner, int level, const QString& initialName,
                                    const QString& parentCode) {
    // The form lives on the stack; its record is taken before the form is destroyed on return.
    Tsp_KLADR_fm fm(sp, owner, level, initialName, parentCode);
    fm.exec();
    return refbooks::TakeAs<TKLADR>(fm);
}

std::unique_ptr<TSTREET> SelectStreet(Tsp_dm& sp, QWidget* owner, int mode, const QString& initialName,
                                      const QString& placeCode) {
    Tsp_STREET_fm fm(sp, owner, mode, initialName, placeCode);
    fm.exec();
    return refbooks::TakeAs<TSTREET>(fm);
}
