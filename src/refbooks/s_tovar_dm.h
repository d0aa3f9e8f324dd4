#pragma once
#include <QDate>
#include "refcheck.h"

#include <QStringList>

// Goods and services with the default price and VAT rate of an invoice line.
class TS_TOVAR_dm : public TdmBase {
public:
    explicit TS_TOVAR_dm(TNKDm& dm);
    ~TS_TOVAR_dm() override;
    fb::DataSet& qS_TOVAR() const { return q(); }
    refbooks::Check Check() const;

    // The rates a new choice offers, in the order of the rate box ("18" and "18*" only stay in older rows).
    static const QStringList& RateKeys();
    // The general rate of a day: "22" from 2026, "20" before (the rate new goods start with).
    static QString GeneralRate(const QDate& day);
    // A rate whose price already includes the tax.
    static bool PriceIncludesTax(const QString& rate);
    // The price column of the list: the price with a hyphen for the decimal mark, then "*" when the
    // price includes the tax, two blanks otherwise.
    static QString PriceText(const fb::Value& price, const QString& rate);
    // The status after Tab: in use and switched off alternate.
    static QString NextStatus(const QString& sts);
    // Which goods name a unit (column EDIZM) or a country (LAND): "товары "Болт", "Гайка" и ещё 2".
    static QString GoodsNaming(TNKDm& nk, const QString& column, const fb::Value& value);
};

class TS_TOVAR : public TqBase {
public:
    explicit TS_TOVAR(const fb::DataSet& ds);
};

extern TS_TOVAR_dm* S_TOVAR_dm;
