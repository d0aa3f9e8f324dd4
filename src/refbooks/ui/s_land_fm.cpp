/*
 * Handles the country reference book. TS_LAND_bk is a name-and-code card whose validation calls
 * the data module's Check. TS_LAND_fm shows three columns, opens that card on its own data module,
 * and, when a delete is refused, names the goods that still refer to the country. SelectLand runs
 * the list modally and returns the chosen row as a TS_LAND.
 */
#include "s_land_fm.h"

#include "core/ui/nkgrid.h"
#include "refbooks/s_tovar_dm.h"

using namespace Qt::Literals::StringLiterals;

TS_LAND_bk::TS_LAND_bk(TS_LAND_dm& dm, QWidget* parent)
    : TbkNameCode(
          &dm.q(), u"S_LAND"_s, u"LAND"_s, u"Страна"_s, [&dm] { return dm.Check(); }, parent) {
    setObjectName(u"S_LAND_bk"_s);
    setWindowTitle(u" Карточка страны"_s);
}

TS_LAND_fm::TS_LAND_fm(TNKDm& nk, QWidget* parent, const fb::Value& initial, int mode)
    : TfmRefBook(parent, mode) {
    setObjectName(u"S_LAND_fm"_s);
    setWindowTitle(u" Страны"_s);
    // The short name is carried whole by goods and invoices; the full name stands beside it.
    PlaceAtMain(860);
    g->AddGridColumn(0, u"LAND"_s, QString(), u"Страна"_s, 0, 470);
    g->AddGridColumn(0, u"COD"_s, QString(), QString(), 1, 25);
    g->AddGridColumn(0, u"NAM"_s, QString(), u"Полное наименование"_s, 0, 0);
    g->setMultiSelect(true);
    Start(std::make_unique<TS_LAND_dm>(nk), u"LAND"_s, initial);
}

bool TS_LAND_fm::OpenCard() {
    TS_LAND_bk card(static_cast<TS_LAND_dm&>(*dm()), this);
    return RunCard(card);
}

QString TS_LAND_fm::DeleteRefusalReason(const fb::Error& e) {
    // Goods are looked up by the LAND column with the current row's value. An empty answer falls
    // back to the base class's reason for the error.
    const QString goods = TS_TOVAR_dm::GoodsNaming(dm()->nk(), u"LAND"_s, ds().value(u"LAND"_s));
    return goods.isEmpty() ? TfmRefBook::DeleteRefusalReason(e) : goods;
}

std::unique_ptr<TqBase> TS_LAND_fm::MakeRecord() {
    return std::make_unique<TS_LAND>(ds());
}

std::unique_ptr<TS_LAND> SelectLand(TNKDm& nk, QWidget* owner, const QString& initial) {
    TS_LAND_fm fm(nk, owner, initial.isEmpty() ? fb::Value() : fb::Value(initial), 2);
    fm.exec();
    return refbooks::TakeAs<TS_LAND>(fm);
}
