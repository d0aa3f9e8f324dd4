/*
 * Computes the amount panels of a register card and derives its layout, captions, hidden columns
 * and save checks from a few fields of the entry. A Panel wraps a Side. Compute rewrites the
 * side's taxes, totals and sums in place and sets the "#" marks. A TaxMemory, seeded by
 * RememberTaxes when the card opens and passed from call to call, tells a tax the card computed
 * apart from one typed over it. Layout feeds HiddenColumns, which turns the panel flags into
 * column names through AmountColumn.
 */
#include "oglav_card.h"

#include "invoice_rules.h"
#include "oglav_columns.h"
#include "oglav_rates.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using core::Money;

namespace oglav {

// 999,999,999,999,999,999 kopecks, that is 9,999,999,999,999,999.99; limit clamps to it the same
// way in both directions.
const Money kAmountLimit = Money::fromKopecks(999'999'999'999'999'999LL);

namespace {

// The taxed rates in the order they are shown and computed; R00 and RNE are handled separately.
constexpr std::array<Rate, 6> kTaxed = {R22, R20, R18, R10, R05, R07};

// Limits a computed amount to what the column holds; true when it had to.
bool limit(Money& m) {
    if (m > kAmountLimit) {
        m = kAmountLimit;
        return true;
    }
    if (m < -kAmountLimit) {
        m = -kAmountLimit;
        return true;
    }
    return false;
}

} // namespace

// Rates outside the taxed ones give 0.
int Percent(Rate rate) {
    switch (rate) {
    case R22:
        return 22;
    case R20:
        return 20;
    case R18:
        return 18;
    case R10:
        return 10;
    case R05:
        return 5;
    case R07:
        return 7;
    default:
        return 0;
    }
}

Panel Panel::of(const Side& side) {
    Panel p;
    p.side = side;
    // Stored taxes are taken as they are, not recomputed: each rate's sum is its value plus its
    // stored tax.
    for (int i = 0; i < RateCount; ++i) {
        const auto r = size_t(i);
        p.rateSum[r] = side.sto[r] + side.nal[r];
        p.totalSto += side.sto[r];
    }
    return p;
}

TaxMemory RememberTaxes(const Side& side) {
    TaxMemory m;
    for (Rate r : kTaxed) {
        const auto i = size_t(r);
        // Example: a value of 100.00 at 20 % computes 20.00. A stored tax of 0 or 20.00 is
        // remembered as the card's own; a stored 18.00 is left out, so Compute later keeps it and
        // marks it.
        const Money computed = side.sto[i].mulDiv(Percent(r), 100);
        if (side.nal[i].isZero() || side.nal[i] == computed)
            m.computed[i] = side.nal[i];
    }
    return m;
}

void Compute(Panel& p, TaxMode mode, bool advance, TaxMemory* memory) {
    // All marks are cleared first, so they reflect only this computation.
    p.markNal = {};
    p.markSum = {};
    p.markTotalSto = p.markTotalNal = p.markTotalSum = false;
    Side& s = p.side;
    // An advance touches only the total tax: its values, per-rate sums and total sum stay as
    // typed.
    if (advance) {
        Money tax;
        for (Rate r : kTaxed)
            tax += s.nal[size_t(r)];
        p.markTotalNal = limit(tax);
        s.nal_total = tax;
        return;
    }
    for (Rate r : kTaxed) {
        const auto i = size_t(r);
        const int pc = Percent(r);
        if (mode == TaxMode::Contained) {
            // Contained example: a sum of 120.00 at 20 % gives a tax of 120×20/120 = 20.00 and a
            // value of 100.00. The value is taken as the remainder, so value plus tax always
            // equals the sum exactly.
            s.nal[i] = p.rateSum[i].mulDiv(pc, 100 + pc);
            s.sto[i] = p.rateSum[i] - s.nal[i];
            if (memory)
                memory->computed[i] = s.nal[i];
        } else {
            const Money computed = s.sto[i].mulDiv(pc, 100);
            // The card's own tax follows the value; a tax typed over it stays, marked.
            const bool own = s.nal[i].isZero() || (memory && memory->computed[i] == s.nal[i]);
            if (own)
                s.nal[i] = computed;
            if (memory)
                memory->computed[i] = own ? std::optional<Money>(computed) : std::nullopt;
            p.markNal[i] = s.nal[i] != computed;
            Money sum = s.sto[i] + s.nal[i];
            // The sum is clamped before it is stored, and its mark records whether the clamp
            // happened.
            p.markSum[i] = limit(sum);
            p.rateSum[i] = sum;
        }
    }
    for (Rate r : {R00, RNE}) {
        const auto i = size_t(r);
        // 0 % and exempt sums never carry tax, so any tax in them is dropped.
        s.nal[i] = Money();
        p.rateSum[i] = s.sto[i];
    }
    Money sto, nal, sum;
    // Totals run over every rate, R00 and RNE included, and each total is clamped on its own.
    for (int i = 0; i < RateCount; ++i) {
        sto += s.sto[size_t(i)];
        nal += s.nal[size_t(i)];
        sum += p.rateSum[size_t(i)];
    }
    p.markTotalSto = limit(sto);
    p.markTotalNal = limit(nal);
    p.markTotalSum = limit(sum);
    p.totalSto = sto;
    s.nal_total = nal;
    s.sum = sum;
}

bool AnyTaxMarked(const Panel& p) {
    return std::any_of(p.markNal.begin(), p.markNal.end(), [](bool m) { return m; });
}

namespace {

PanelLayout amountsOf(const CardState& s, bool vatPayer) {
    PanelLayout p;
    p.shown = true;
    // An advance panel has no values: a VAT payer types taxes only, and the total sum is typed in
    // either case.
    if (s.isAdvance()) {
        p.taxesOnly = vatPayer;
        p.totalSumTyped = true;
        return p;
    }
    p.taxMode = true;
    p.values = vatPayer;
    p.exempt = true;
    p.totalValue = true;
    return p;
}

} // namespace

CardLayout Layout(const CardState& s) {
    CardLayout l;
    const QString& o = s.oper;
    l.journal = o == u"rf"_s || o == u"pf"_s;
    // The shipment date is hidden only for rf, ra and rb.
    l.datT = o != u"rf"_s && o != u"ra"_s && o != u"rb"_s;
    l.datG = l.journal;
    l.vidan = l.journal;
    const bool goodsFromAbroad = !s.isCorrection() && !s.isAdvance();
    // The country needs pf, pa or pb and an entry that is neither a correction nor an advance; GTD
    // is also shown for ra and rb.
    l.land = (o == u"pf"_s || o == u"pa"_s || o == u"pb"_s) && goodsFromAbroad;
    l.gtd = o == u"ra"_s || o == u"rb"_s || l.land;
    l.correctedInvoice = s.isCorrection();
    if (l.journal) {
        const bool vatPayer = s.lNds != u"*"_s;
        l.panel[0] = amountsOf(s, vatPayer);
        // Only a correction in the journal has a second panel, for the other side's change;
        // everywhere else panel[1] keeps shown false.
        if (s.isCorrection()) {
            l.sideLabels = true;
            l.bookLabels = true;
            l.panel[1] = amountsOf(s, vatPayer);
        } else {
            l.bookLabels = true;
        }
    } else {
        // The book layout looks only at the payment kind: its panel is that of a VAT payer.
        l.panel[0] = amountsOf(s, true);
    }
    return l;
}

QChar OwnSide(const QString& oper) {
    // Upper-case Rf and Rk also count as the sales side; any other code, including an empty one,
    // gives 'P'.
    return oper.startsWith(u'r') || oper == u"Rf"_s || oper == u"Rk"_s ? u'R' : u'P';
}

QString BookLabel(QChar side) {
    return side == u'R' ? u"[Книга продаж]"_s : u"[Книга покупок]"_s;
}

QString Caption(const CardState& s) {
    // rf and pf get the journal caption with their VAT status, ra and pa get the annulment
    // caption, and every other code gets the book caption.
    if (s.oper == u"rf"_s || s.oper == u"pf"_s)
        return u"  запись в журнал"_s +
               (s.lNds == u"*"_s ? u" [Без налога (НДС)]"_s : u" [Плательщик НДС]"_s);
    if (s.oper == u"ra"_s || s.oper == u"pa"_s)
        return u"  запись об аннулир СФ"_s;
    return u"  запись в книгу"_s;
}

QString CounterpartyCaption(const QString& oper, const QString& nagen) {
    if (OwnSide(oper) == u'P')
        return u"Продавец"_s;
    return nagen == u"n"_s ? u"[НалогАгент]"_s : u"Покупатель"_s;
}

QList<Rate> ShownRates(const QDate& rateDate, const Side& r, const Side& p) {
    QList<Rate> out;
    const QStringList codes = RatesForDate(rateDate);
    for (Rate rate : kTaxed) {
        const auto i = size_t(rate);
        // A rate is offered when any of its four amounts is non-zero or a code in force on the
        // date belongs to its group; the result keeps the kTaxed order.
        bool shown = !r.sto[i].isZero() || !r.nal[i].isZero() || !p.sto[i].isZero() || !p.nal[i].isZero();
        for (const QString& c : codes)
            shown = shown || (RateOf(c) && RateOf(c)->group == rate);
        if (shown)
            out.append(rate);
    }
    return out;
}

QStringList HiddenColumns(const CardState& s) {
    const CardLayout l = Layout(s);
    QStringList out;
    // Panel k is matched to sides[k], with the own side first.
    if (!l.correctedInvoice)
        out << u"DOK_I"_s << u"DAT_I"_s << u"DOK_II"_s << u"DAT_II"_s;
    if (!l.land)
        out << u"LAND"_s;
    if (!l.gtd)
        out << u"GTD"_s;
    const QChar own = OwnSide(s.oper);
    const std::array<QChar, 2> sides = {own, own == u'R' ? u'P' : u'R'};
    for (size_t k = 0; k < 2; ++k) {
        const PanelLayout& p = l.panel[k];
        const QChar side = sides[k];
        for (Rate rate : kTaxed) {
            // A panel without values hides every taxed value, and keeps its taxes only when
            // taxesOnly is set. Example: an advance for a VAT payer keeps NAL_20_R and hides
            // STO_20_R. A panel that is not shown has all its flags false, so every amount column
            // of that side is listed, along with its NAL_ and SUM_ totals.
            if (!p.values)
                out << AmountColumn(u"STO", rate, side);
            if (!p.values && !p.taxesOnly)
                out << AmountColumn(u"NAL", rate, side);
        }
        if (!p.values)
            out << AmountColumn(u"STO", R00, side);
        if (!p.exempt)
            out << AmountColumn(u"STO", RNE, side);
        if (!p.shown)
            out << u"NAL_"_s + side << u"SUM_"_s + side;
    }
    return out;
}

QString CheckBeforeSave(const CardState& s, const CardFields& f, bool sheetRow) {
    // A sheet row is checked as a book entry even when its oper is rf or pf.
    const bool journal = !sheetRow && (s.oper == u"rf"_s || s.oper == u"pf"_s);
    // The checks stop at the first failure, in this order: counterparty, number, invoice date,
    // then journal or book date. The caption is taken with an empty NAGEN, so it reads Покупатель
    // or Продавец and never the tax-agent caption.
    if (f.klien.trimmed().isEmpty())
        return u"Выберите контрагента: поле \"%1\""_s.arg(CounterpartyCaption(s.oper, QString()));
    // Every line of a journal or a book names its invoice (or correction) by number.
    if (const auto missing = invoice::NumberMissing(f.dokF, s.isCorrection()))
        return *missing;
    if (!f.datF.isValid())
        return u"Заполните дату счета-фактуры (поле \"от\")"_s;
    if (journal && !f.datG.isValid())
        return u"Заполните поле \"в Журнале от\": без этой даты запись не попадет в журнал"_s;
    if (!journal && !f.datR.isValid())
        return u"Заполните поле \"в Книге от\": без этой даты запись не попадет в книгу"_s;
    return {};
}

NewEntryDates NewEntry(const QString& oper, const QDate& workDate) {
    NewEntryDates d;
    d.datF = workDate;
    // Every new entry starts with its invoice date at the work date; only rf asks for a number.
    if (oper == u"rf"_s) {
        // The journal of its period lists an issued invoice by its journal date.
        d.datG = workDate;
        d.askNumber = true;
    } else if (oper == u"pf"_s) {
        d.datG = workDate;
    } else {
        d.datR = workDate;
    }
    return d;
}

QStringList SplitOpera(const QString& opera) {
    // Always returns exactly three codes. Examples: "a; b" gives "a", "b" and ""; "a;b;c;d" drops
    // d; "" gives three empty codes.
    QStringList parts = opera.split(u';');
    for (QString& p : parts)
        p = p.trimmed();
    while (parts.size() < 3)
        parts.append(QString());
    return parts.mid(0, 3);
}

QString JoinOpera(const QStringList& codes) {
    QStringList out;
    // Blank codes are dropped, so an empty middle code leaves no ";;".
    for (const QString& c : codes)
        if (!c.trimmed().isEmpty())
            out.append(c.trimmed());
    return out.join(u';');
}

} // namespace oglav
