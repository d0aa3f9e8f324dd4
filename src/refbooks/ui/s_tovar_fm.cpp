/*
 * Runs the goods list on TfmRefBook. The constructor adds grid columns under first arguments 0 to
 * 3, with CENA_G and LAND appearing under more than one. It sets the filter as the STS_ parameter
 * of a TS_TOVAR_dm and starts the list on the NMR column. New rows get the general VAT rate for
 * today. OpenCard shows TS_TOVAR_bk on the list's own module, and SelectTovar runs the list in
 * mode 2 and takes the chosen row as a TS_TOVAR.
 */
#include "s_tovar_fm.h"

#include "core/appenv.h"

#include "s_tovar_bk.h"

#include "core/ui/nkgrid.h"

using namespace Qt::Literals::StringLiterals;

TS_TOVAR_fm::TS_TOVAR_fm(TNKDm& nk, QWidget* parent, const fb::Value& filter, const fb::Value& initial,
                         int mode)
    : TfmRefBook(parent, mode), m_nk(nk) {
    setObjectName(u"S_TOVAR_fm"_s);
    setWindowTitle(u" Товар, услуги"_s);
    PlaceAtMain(604);
    g->AddGridColumn(0, u"TOVAR"_s, QString(), u"Товар,услуга"_s, 0, 0);
    g->AddGridColumn(0, u"EDIZM"_s, QString(), u"Ед"_s, 1, 32);
    g->AddGridColumn(1, u"CENA_G"_s, QString(), u"Цена"_s, 2, 88);
    g->AddGridColumn(1, u"NDS_G"_s, QString(), u"Ставка НДС"_s, 1, 80);
    g->AddGridColumn(1, u"STS"_s, QString(), QString(), 1, 16);
    g->AddGridColumn(2, u"CENA_G"_s, QString(), u"Цена"_s, 2, 88);
    g->AddGridColumn(2, u"LAND"_s, QString(), u"Страна"_s, 1, 97);
    g->AddGridColumn(3, u"EDCOD"_s, QString(), QString(), 1, 25);
    // This column is added with an empty field name and no caption.
    g->AddGridColumn(3, QString(), QString(), QString(), 1, 36);
    g->AddGridColumn(3, u"LCOD"_s, QString(), QString(), 1, 25);
    g->AddGridColumn(3, u"LAND"_s, QString(), u"Страна"_s, 1, 97);
    g->setMultiSelect(true);
    auto dmod = std::make_unique<TS_TOVAR_dm>(nk);
    dmod->q().setParam(u"STS_"_s, filter);
    // Start is given NMR as its column, where the other lists pass their name column, so `initial`
    // is a value of NMR.
    Start(std::move(dmod), u"NMR"_s, initial);
    AddStatusAction(&TS_TOVAR_dm::NextStatus);
    AddShiftButtons();
    AddSelectAll();
    ArrangeHints({lEnt, lTab, lBs, lIns, lDel});
}

void TS_TOVAR_fm::NewRowDefaults() {
    TfmRefBook::NewRowDefaults();
    // The rate depends on the date the row is created, so rows made on different days may get
    // different defaults.
    ds().setValue(u"NDS"_s, TS_TOVAR_dm::GeneralRate(core::today()));
}

bool TS_TOVAR_fm::OpenCard() {
    TS_TOVAR_bk card(m_nk, static_cast<TS_TOVAR_dm&>(*dm()), this);
    return RunCard(card);
}

std::unique_ptr<TqBase> TS_TOVAR_fm::MakeRecord() {
    return std::make_unique<TS_TOVAR>(ds());
}

std::unique_ptr<TS_TOVAR> SelectTovar(TNKDm& nk, QWidget* owner, const fb::Value& filter,
                                      const fb::Value& initial) {
    // Unlike SelectKlien, the filter comes before `initial`, and `initial` is passed on unchanged.
    TS_TOVAR_fm fm(nk, owner, filter, initial, 2);
    fm.exec();
    return refbooks::TakeAs<TS_TOVAR>(fm);
}
