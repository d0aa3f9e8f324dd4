#pragma once
#include "oglav_entry.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The rules of the card of an entry recorded by its totals (journal entries rf and pf, book entries ra, rb,
// pa, pb, the rows of additional sheets): its tax computation, which editors it shows, what it clears and
// checks before saving, and what a new entry starts with. The card window only binds editors to them.
namespace oglav {

// How the card turns amounts into tax: "+" начислен (tax added to the value), "-" выделен (tax contained
// in the sum).
enum class TaxMode { Added, Contained };

int Percent(Rate rate);

// The largest amount a register column holds (NUMERIC(18,2)): a computed value is limited to it.
extern const core::Money kAmountLimit;

// One amount panel of the card. The values, taxes and totals of tax and sum are the side's columns; the
// per-rate sums and the total value are the card's own.
struct Panel {
    Side side;
    std::array<core::Money, RateCount> rateSum{};
    core::Money totalSto;
    // "#": the stored value differs from the computed one, or it had to be limited.
    std::array<bool, RateCount> markNal{}, markSum{};
    bool markTotalSto = false, markTotalNal = false, markTotalSum = false;

    // A panel over a side as stored: per-rate sums and totals follow from it.
    static Panel of(const Side& side);
};

// What the card remembers of a panel between two computations: per rate the tax it computed itself, which
// follows the value as long as nobody typed another one over it.
struct TaxMemory {
    std::array<std::optional<core::Money>, RateCount> computed{};
};
// The memory of a panel as the card opens it: a tax of 0 or one that agrees with its value counts as the
// card's own; a stored tax that differs (a supplier's tax typed by hand) does not.
TaxMemory RememberTaxes(const Side& side);

// Recomputes a panel after an editor changed. Contained: each taxed rate's sum is split into tax and value.
// Added: a tax still 0, or the one the card computed itself (`memory`), takes the computed one for the value
// now; a typed tax that differs is kept and marked; the rate's sum is value plus tax. Either way the 0 % and
// exempt sums are their values and the totals add up. An advance only adds up its taxes: its total sum is
// typed. `memory` learns which taxes are the card's own now.
void Compute(Panel& p, TaxMode mode, bool advance, TaxMemory* memory = nullptr);
// Whether a tax of the panel is marked "#" (it differs from the one its value gives).
bool AnyTaxMarked(const Panel& p);

// What the card is showing: the fields that decide its layout.
struct CardState {
    QString oper;  // rf, pf, ra, rb, pa, pb
    QString skorr; // "" or "k"
    QString metka; // "", "a" or "ч"
    QString lNds;  // "" VAT payer, "*" without tax
    bool isAdvance() const { return metka == u"a"; }
    bool isCorrection() const { return skorr == u"k"; }
};

// What one amount panel shows.
struct PanelLayout {
    bool shown = false;
    bool taxMode = false;    // the "НДС" switch
    bool values = false;     // value, tax and sum of the taxed rates and of 0 %
    bool taxesOnly = false;  // the taxed rates' tax editors alone (an advance)
    bool exempt = false;     // "Без НДС"
    bool totalValue = false; // "Всего" value
    bool totalSumTyped = false;
};

struct CardLayout {
    bool journal = false;          // journal layout (rf, pf); book layout otherwise
    bool correctedInvoice = false; // "к СФ", "с Исправ" and their dates
    bool datT = false, datG = false, vidan = false, land = false, gtd = false;
    bool sideLabels = false; // "Увеличение:" and "Уменьшение:"
    bool bookLabels = false; // "[Книга продаж]", "[Книга покупок]"
    std::array<PanelLayout, 2> panel;
};

CardLayout Layout(const CardState& s);

// The side of the book the entry's own panel is bound to: 'R' for rf, ra, rb; 'P' for pf, pa, pb.
QChar OwnSide(const QString& oper);
// The book labels of the two panels ("[Книга продаж]", "[Книга покупок]") and the card caption.
QString BookLabel(QChar side);
QString Caption(const CardState& s);
// "Покупатель", "Продавец" or "[НалогАгент]".
QString CounterpartyCaption(const QString& oper, const QString& nagen);

// The taxed rates the panels offer for an entry whose rates are decided by `rateDate`: those in force then,
// and any other that already holds an amount on either side.
QList<Rate> ShownRates(const QDate& rateDate, const Side& r, const Side& p);

// What saving clears, as column names with the value they get (texts empty, dates null, amounts 0).
// `sides` are the panels' sides in panel order (own side first).
QStringList HiddenColumns(const CardState& s);

// Checks what the books need before the entry is saved; empty when it may be saved, otherwise the message
// naming the field. A sheet row is a book entry.
struct CardFields {
    QDate datF, datG, datR;
    QString klien;
    QString dokF;
};
QString CheckBeforeSave(const CardState& s, const CardFields& f, bool sheetRow);

// The dates a new entry starts with, from the work date.
struct NewEntryDates {
    QDate datF, datG, datR;
    bool askNumber = false; // rf: the next invoice number is proposed
};
NewEntryDates NewEntry(const QString& oper, const QDate& workDate);

// OPERA holds up to three kind-of-operation codes joined by ";".
QStringList SplitOpera(const QString& opera);
QString JoinOpera(const QStringList& codes);

} // namespace oglav
