/*
 * Runs the counterparty list on top of TfmRefBook. The constructor adds three grid columns,
 * creates a TS_KLIEN_dm whose STS_ parameter holds the filter, and passes ownership of it to
 * Start, which positions the list on `initial`. New rows get fixed defaults for LIC, VIDAN and
 * OPERA. OpenCard shows TS_KLIEN_bk on the list's own data module, and SelectKlien runs the list
 * in mode 2 and takes the chosen row as a TS_KLIEN.
 */
#include "s_klien_fm.h"

#include "s_klien_bk.h"

#include "core/ui/nkgrid.h"

using namespace Qt::Literals::StringLiterals;

TS_KLIEN_fm::TS_KLIEN_fm(TNKDm& nk, QWidget* parent, const fb::Value& initial, const fb::Value& filter,
                         int mode)
    : TfmRefBook(parent, mode), m_nk(nk) {
    setObjectName(u"S_KLIEN_fm"_s);
    setWindowTitle(u" Клиенты"_s);
    PlaceAtMain(202);
    const QString f = filter.toString();
    // The caption of the first column follows the filter: null gives "Клиент", "+" gives
    // "Покупатель", "-" gives "Продавец", and any other string falls back to "Клиент".
    const QString title = filter.isNull() ? u"Клиент"_s
                          : f == u"+"_s   ? u"Покупатель"_s
                          : f == u"-"_s   ? u"Продавец"_s
                                          : u"Клиент"_s;
    g->AddGridColumn(0, u"KLIEN"_s, QString(), title, 0, 0);
    g->AddGridColumn(1, u"STS"_s, QString(), QString(), 1, 20);
    g->AddGridColumn(2, u"NAGEN_G"_s, QString(), u"НА"_s, 1, 20);
    g->setMultiSelect(true);
    auto dmod = std::make_unique<TS_KLIEN_dm>(nk);
    // The filter goes into the query before std::move hands dmod to Start; after that line dmod is
    // empty.
    dmod->q().setParam(u"STS_"_s, filter);
    Start(std::move(dmod), u"KLIEN"_s, initial);
    AddStatusAction(&TS_KLIEN_dm::NextStatus);
    AddShiftButtons();
    AddSelectAll();
    ArrangeHints({lEnt, lTab, lBs, lIns, lDel});
}

void TS_KLIEN_fm::NewRowDefaults() {
    TfmRefBook::NewRowDefaults();
    ds().setValue(u"LIC"_s, u"ul"_s);
    ds().setValue(u"VIDAN"_s, u"1"_s);
    ds().setValue(u"OPERA"_s, u"01"_s);
}

bool TS_KLIEN_fm::OpenCard() {
    // The cast holds because Start was given a TS_KLIEN_dm. The card is a local object that lives
    // only for the RunCard call.
    TS_KLIEN_bk card(m_nk, static_cast<TS_KLIEN_dm&>(*dm()), this);
    return RunCard(card);
}

std::unique_ptr<TqBase> TS_KLIEN_fm::MakeRecord() {
    return std::make_unique<TS_KLIEN>(ds());
}

std::unique_ptr<TS_KLIEN> SelectKlien(TNKDm& nk, QWidget* owner, const QString& initial,
                                      const fb::Value& filter) {
    // An empty `initial` is passed as a null Value, not as an empty string.
    TS_KLIEN_fm fm(nk, owner, initial.isEmpty() ? fb::Value() : fb::Value(initial), filter, 2);
    fm.exec();
    return refbooks::TakeAs<TS_KLIEN>(fm);
}
