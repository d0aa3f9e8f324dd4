/*
 * List window for units of measure, with its card. The list shows symbol, code and full name. It
 * opens the unit card over its own data module and explains a refused delete by the goods that use
 * the unit. SelectEdizm runs the list as a chooser.
 */
#include "s_edizm_fm.h"

#include "core/ui/nkgrid.h"
#include "refbooks/s_tovar_dm.h"

using namespace Qt::Literals::StringLiterals;

TS_EDIZM_bk::TS_EDIZM_bk(TS_EDIZM_dm& dm, QWidget* parent)
    : TbkNameCode(
          &dm.q(), u"S_EDIZM"_s, u"EDIZM"_s, u"Ед.изм"_s, [&dm] { return dm.Check(); }, parent) {
    setObjectName(u"S_EDIZM_bk"_s);
    setWindowTitle(u" Карточка ЕдИзм"_s);
}

TS_EDIZM_fm::TS_EDIZM_fm(TNKDm& nk, QWidget* parent, const fb::Value& initial, int mode)
    : TfmRefBook(parent, mode) {
    setObjectName(u"S_EDIZM_fm"_s);
    setWindowTitle(u" ЕдИзм"_s);
    // The full name stands beside the symbol, so the list (and the chooser) says what a symbol means.
    PlaceAtMain(560);
    g->AddGridColumn(0, u"EDIZM"_s, QString(), u"Ед"_s, 1, 190);
    g->AddGridColumn(0, u"COD"_s, QString(), QString(), 1, 25);
    g->AddGridColumn(0, u"NAM"_s, QString(), u"Наименование"_s, 0, 0);
    g->setMultiSelect(true);
    Start(std::make_unique<TS_EDIZM_dm>(nk), u"EDIZM"_s, initial);
}

bool TS_EDIZM_fm::OpenCard() {
    TS_EDIZM_bk card(static_cast<TS_EDIZM_dm&>(*dm()), this);
    return RunCard(card);
}

QString TS_EDIZM_fm::DeleteRefusalReason(const fb::Error& e) {
    // Goods refer to the unit by the current row's name. When none do, the base reason for the
    // error stands.
    const QString goods = TS_TOVAR_dm::GoodsNaming(dm()->nk(), u"EDIZM"_s, ds().value(u"EDIZM"_s));
    return goods.isEmpty() ? TfmRefBook::DeleteRefusalReason(e) : goods;
}

std::unique_ptr<TqBase> TS_EDIZM_fm::MakeRecord() {
    return std::make_unique<TS_EDIZM>(ds());
}

std::unique_ptr<TS_EDIZM> SelectEdizm(TNKDm& nk, QWidget* owner, const QString& initial) {
    // An empty initial is passed as a null value rather than as an empty text.
    TS_EDIZM_fm fm(nk, owner, initial.isEmpty() ? fb::Value() : fb::Value(initial), 2);
    fm.exec();
    return refbooks::TakeAs<TS_EDIZM>(fm);
}
