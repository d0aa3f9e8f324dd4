/*
 * Decides what the invoice window writes, clears, checks and shows, working only on plain values
 * and reference-book records with no database access. Choosing a buyer yields column/value pairs
 * in a fixed order, or a refusal, for the caller to apply. A copy yields the columns to reset. The
 * consignor mark survives a switch to an advance and back only through a string the caller passes
 * in and keeps between calls. The store check reuses the number check that the oglav card check
 * also calls, so both windows word a missing number the same way.
 */
#include "invoice_rules.h"

using namespace Qt::Literals::StringLiterals;

namespace invoice {

namespace {

// Trims, so a padded value compares as its text and a blank one as empty; a missing name also
// gives an empty string.
QString field(const TextRecord& r, const QString& name) {
    return r.value(name).trimmed();
}

// The consignor's and consignee's details on the entry, and the same details on the reference books: the
// organization keeps its consignor's, a counterparty its consignee's, under one set of names.
const QStringList kConsignor = {u"GOTPR"_s, u"GOOKPO"_s, u"GORSCH"_s, u"GOBANK"_s, u"GOBIK"_s, u"GOKSCH"_s};
// The four lists pair up by index: position i of the chosen source list names the reference-book
// column copied into position i of kConsignor or kConsignee, so all four must keep the same length
// and order.
const QStringList kConsignee = {u"GPOLU"_s, u"GPOKPO"_s, u"GPRSCH"_s, u"GPBANK"_s, u"GPBIK"_s, u"GPKSCH"_s};
const QStringList kOfficConsignor = {u"GOTPR"_s, u"GOKPO"_s, u"GRSCH"_s, u"GBANK"_s, u"GBIK"_s, u"GKSCH"_s};
const QStringList kKlienConsignee = {u"GPOLU"_s, u"GOKPO"_s, u"GRSCH"_s, u"GBANK"_s, u"GBIK"_s, u"GKSCH"_s};

} // namespace

// Columns are appended in a fixed order: KLIEN, NAGEN, VIDAN and OPERA, then SOTPR unless the
// entry is an advance, then six consignor and six consignee columns. A refusal carries no columns
// at all.
BuyerChoice ChooseBuyer(const Header& entry, const TextRecord& klien, const TextRecord& offic) {
    BuyerChoice c;
    const QString nagen = field(klien, u"NAGEN"_s);
    // Example: an entry without VAT ("*") that has lines, with stored NAGEN "" and a counterparty
    // NAGEN of "n", is refused. The same pair on an entry with no lines goes through.
    if (entry.lNds.trimmed() == u"*"_s && entry.hasLines && nagen != entry.nagen.trimmed()) {
        c.refused = true;
        return c;
    }
    auto set = [&c](const QString& column, const QString& value) { c.columns.append({column, value}); };
    set(u"KLIEN"_s, klien.value(u"KLIEN"_s));
    set(u"NAGEN"_s, nagen);
    set(u"VIDAN"_s, field(klien, u"VIDAN"_s));
    set(u"OPERA"_s, field(klien, u"OPERA"_s));
    // This flag decides both the SOTPR fallback and which record supplies the consignor.
    const bool agent = nagen == u"n"_s;
    const bool advance = entry.metka == u"a"_s;
    if (!advance) {
        QString sotpr = field(klien, u"SOTPR"_s);
        // A tax agent gets no fallback: an empty counterparty mark is written as empty rather than
        // taking the organization's.
        if (sotpr.isEmpty() && !agent)
            sotpr = field(offic, u"SOTPR"_s);
        set(u"SOTPR"_s, sotpr);
    }
    // A tax agent buys from the counterparty: it is the consignor, the organization the consignee.
    const TextRecord& from = agent ? klien : offic;
    const QStringList& fromNames = agent ? kKlienConsignee : kOfficConsignor;
    const TextRecord& to = agent ? offic : klien;
    const QStringList& toNames = agent ? kOfficConsignor : kKlienConsignee;
    // For a non-agent, consignor GOTPR takes the organization's GOTPR and GOOKPO takes its GOKPO,
    // while consignee GPOLU takes the counterparty's GPOLU. For an agent the two records swap
    // roles.
    for (qsizetype i = 0; i < kConsignor.size(); ++i)
        set(kConsignor[i], from.value(fromNames[i]));
    for (qsizetype i = 0; i < kConsignee.size(); ++i)
        set(kConsignee[i], to.value(toNames[i]));
    return c;
}

// Returns thirty pairs in all: twenty fixed columns, then DAT_P and DOK_P with the suffixes "", 2,
// 3, 4 and 5. Dates get null values, texts empty strings and counters 0.
QList<std::pair<QString, fb::Value>> CopiedColumns(const QDate& workDate, const QString& number) {
    QList<std::pair<QString, fb::Value>> out = {{u"DAT_F"_s, workDate},    {u"DOK_F"_s, number},
                                                {u"DOK_FI"_s, 0},          {u"DAT_FI"_s, fb::Value()},
                                                {u"DAT_G"_s, workDate},    {u"DAT_R"_s, fb::Value()},
                                                {u"DAT_O"_s, fb::Value()}, {u"DOK_O"_s, u""_s},
                                                {u"DAT_S"_s, fb::Value()}, {u"DOK_S"_s, u""_s},
                                                {u"DAT_N"_s, fb::Value()}, {u"DOK_N"_s, u""_s},
                                                {u"OSNOV"_s, u""_s},       {u"DOKOS"_s, u""_s},
                                                {u"DATOS"_s, fb::Value()}, {u"DOKTN"_s, u""_s},
                                                {u"DATTN"_s, fb::Value()}, {u"PRM"_s, u""_s},
                                                {u"DOK_AV"_s, u""_s},      {u"STS"_s, 0}};
    // Every payment document goes: the copy is paid by documents of its own.
    for (const QString& suffix : {u""_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}) {
        out.append({u"DAT_P"_s + suffix, fb::Value()});
        out.append({u"DOK_P"_s + suffix, u""_s});
    }
    return out;
}

QString SotprAfterPaymentKind(const QString& oldMetka, const QString& newMetka, const QString& sotpr,
                              QString& remembered) {
    // Example: a mark X with the kind changing from "" to "a" stores X in remembered and returns
    // "-"; changing from "a" back to "" then returns X. Any other change, including "a" to "a",
    // leaves the mark as given.
    if (newMetka == u"a"_s && oldMetka != u"a"_s) {
        remembered = sotpr;
        return u"-"_s;
    }
    if (oldMetka == u"a"_s && newMetka != u"a"_s)
        return remembered;
    return sotpr;
}

std::optional<QString> NumberMissing(const QString& dokF, bool correction) {
    if (!dokF.trimmed().isEmpty())
        return std::nullopt;
    return correction ? u"Введите номер корректировочного счета-фактуры"_s : u"Введите номер счета-фактуры"_s;
}

// The number is checked before the date, so when both are missing the focus goes to DOK_F.
std::optional<Problem> CheckBeforeStore(const QString& dokF, const QDate& datF, bool correction) {
    const QString document = correction ? u"корректировочного счета-фактуры"_s : u"счета-фактуры"_s;
    if (const auto missing = NumberMissing(dokF, correction))
        return Problem{*missing, u"DOK_F"_s};
    if (!datF.isValid())
        return Problem{u"Введите дату "_s + document, u"DAT_F"_s};
    return std::nullopt;
}

// A negative count is treated like zero.
Closing WhenClosing(int lineCount, bool madeHere) {
    if (lineCount > 0)
        return Closing::Keep;
    return madeHere ? Closing::Delete : Closing::AskThenDelete;
}

// lNds is trimmed, so a padded "*" also counts as without VAT.
QString Caption(const QString& lNds) {
    return u" Счет-фактура"_s +
           (lNds.trimmed() == u"*"_s ? u"  [Без налога (НДС)]"_s : u"  [Плательщик НДС]"_s);
}

} // namespace invoice
