/*
 * Turns one register entry, with its organization and counterparty records, into the text
 * variables the invoice, waybill, act and bill templates print. FormOf maps a template name to the
 * window kind it belongs to, and VariablesOf hands the entry to that form's builder. Each builder
 * reads trimmed columns from a PrintSource and takes seller and buyer from sellerAndBuyer, so on a
 * tax agent's entry the roles swap in every form alike. PrintData reads the entry, its lines, the
 * organization and the counterparty once, when it is made; fill can then be called for any
 * template.
 */
#include "invoice_print.h"

#include "dokum_dm.h"
#include "oglav_columns.h"
#include "oglav_display.h"
#include "oglav_dm.h"

#include "core/currtoword.h"
#include "core/nkdm.h"
#include "core/nkfuncs.h"
#include "fb/error.h"
#include "fb/statement.h"
#include "report/program_bindings.h"

using namespace Qt::Literals::StringLiterals;
using report::Value;

namespace invoice {

// Eight spaces printed in place of a missing number or date; orBlank, document and dateWords fall
// back to it.
const QString kBlank = u"        "_s;
const QString kDash = u"    -   "_s;

std::optional<Form> FormOf(const QString& reportName) {
    // Lower-cased, so template names match whatever their case; any unlisted name gives nullopt,
    // and VariablesOf then returns no variables at all.
    const QString n = reportName.toLower();
    // The correction forms print with the windows of the invoice forms of their time.
    if (n == u"p_sf09"_s || n == u"p_sf10"_s || n == u"p_sf_k11"_s)
        return Form::Sf09;
    if (n == u"p_sf26"_s || n == u"p_sf21"_s || n == u"p_sf172"_s || n == u"p_sf17"_s || n == u"p_sf12"_s ||
        n == u"p_sf_k172"_s || n == u"p_sf_k17"_s || n == u"p_sf_k13"_s || n == u"p_sf_k12"_s)
        return Form::Sf12;
    if (n == u"p_torg12"_s)
        return Form::Torg12;
    if (n == u"p_akt"_s)
        return Form::Akt;
    if (n == u"p_schet"_s)
        return Form::Schet;
    return std::nullopt;
}

// Built once on the first call and returned by reference; the item with both strings empty is the
// separator.
const QList<MenuItem>& PrintMenu() {
    // The form in force first; the earlier editions below it by the date of their decree.
    static const QList<MenuItem> items = {
        {u"Счет-фактура"_s, u"p_sf26"_s},
        {u"ТОРГ-12"_s, u"p_torg12"_s},
        {u"Акт на услуги"_s, u"p_akt"_s},
        {u"Счет на оплату"_s, u"p_schet"_s},
        {},
        {u"Счет-фактура от 02.04.2021"_s, u"p_sf21"_s},
        {u"Счет-фактура от 19.08.2017"_s, u"p_sf172"_s},
        {u"Счет-фактура от 25.05.2017"_s, u"p_sf17"_s},
        {u"Счет-фактура от 26.12.2011"_s, u"p_sf12"_s},
        {u"Счет-фактура от 27.07.2010"_s, u"p_sf10"_s},
        {u"Счет-фактура от 26.05.2009"_s, u"p_sf09"_s},
    };
    return items;
}

namespace {

QString text(const Values& v, const QString& column) {
    // Trimmed, so a column holding only spaces counts as empty in every isEmpty test below.
    return v.value(column).toString().trimmed();
}

QDate date(const Values& v, const QString& column) {
    return v.value(column).toDate();
}

QString orBlank(const QString& s) {
    return s.isEmpty() ? kBlank : s;
}

QString dateWords(const QDate& d, const QString& absent) {
    // Callers pass kBlank for a date the form requires and kDash for a revision date.
    return d.isValid() ? core::DateToWords(d) : absent;
}

// "№ 12 от 05 марта 2026 г.", a blank for what is missing.
QString document(const QString& number, const QDate& d) {
    // Number "12" with an invalid date gives "№ 12 от " followed by eight spaces.
    return u"№ "_s + orBlank(number) + u" от "_s + dateWords(d, kBlank);
}

// Joins the parts that are there.
QString joined(const QStringList& parts, const QString& separator) {
    // Parts that are blank after trimming are dropped; the kept ones stay untrimmed. For example,
    // {"A", "  ", "B"} with ", " gives "A, B".
    QStringList present;
    for (const QString& p : parts)
        if (!p.trimmed().isEmpty())
            present.append(p);
    return present.join(separator);
}

// A party of a form: the organization or the counterparty, with what each form prints of it.
struct Party {
    QString name, address, innKpp, inn, okpo, account, bank, bik, corr;
};

// The organization: INN / KPP for a legal entity; the 2009 and 2010 forms name its short name beside.
Party organization(const Values& o, bool withShortName) {
    // INN and KPP are printed together only when LIC is "ul"; otherwise INN alone, even if a KPP
    // is stored. The short name is appended as "  (name)" only when asked for and not empty.
    Party p;
    p.name = text(o, u"NAMEP"_s);
    const QString shortName = text(o, u"NAMEV"_s);
    if (withShortName && !shortName.isEmpty())
        p.name += u"  ("_s + shortName + u')';
    p.address = text(o, u"ADRES"_s);
    p.inn = text(o, u"INN"_s);
    p.innKpp = text(o, u"LIC"_s) == u"ul"_s ? p.inn + u" / "_s + text(o, u"KPP"_s) : p.inn;
    p.okpo = text(o, u"OKPO"_s);
    p.account = text(o, u"R_SCH"_s);
    p.bank = text(o, u"BANKS"_s);
    p.bik = text(o, u"BIK"_s);
    p.corr = text(o, u"K_SCH"_s);
    return p;
}

// The counterparty: INN / KPP when it has a KPP.
Party counterparty(const Values& k) {
    // Unlike the organization, the counterparty's INN / KPP depends only on whether a KPP is
    // filled in.
    Party p;
    p.name = text(k, u"NAMEP"_s);
    p.address = text(k, u"ADRES"_s);
    p.inn = text(k, u"INN"_s);
    const QString kpp = text(k, u"KPP"_s);
    p.innKpp = kpp.isEmpty() ? p.inn : p.inn + u" / "_s + kpp;
    p.okpo = text(k, u"OKPO"_s);
    p.account = text(k, u"R_SCH"_s);
    p.bank = text(k, u"BANKS"_s);
    p.bik = text(k, u"BIK"_s);
    p.corr = text(k, u"K_SCH"_s);
    return p;
}

// Bank details as the waybill prints them after a name.
QString bankDetails(const QString& account, const QString& bank, const QString& bik, const QString& corr) {
    // The bank name is printed only together with an account. Account "407", no bank, BIK "044"
    // and no correspondent account give "р/с 407, БИК 044".
    return joined(
        {account.isEmpty() ? QString() : u"р/с "_s + account + (bank.isEmpty() ? QString() : u" в "_s + bank),
         bik.isEmpty() ? QString() : u"БИК "_s + bik, corr.isEmpty() ? QString() : u"к/с "_s + corr},
        u", "_s);
}

QString partyLine(const Party& p) {
    // Name, "ИНН …", address and bank details, joined by commas and skipping what is empty; the
    // KPP is not part of this line.
    return joined({p.name, p.inn.isEmpty() ? QString() : u"ИНН "_s + p.inn, p.address,
                   bankDetails(p.account, p.bank, p.bik, p.corr)},
                  u", "_s);
}

// Seller and buyer: the organization sells unless the entry is a tax agent's, who buys from the counterparty.
std::pair<Party, Party> sellerAndBuyer(const PrintSource& s, bool withShortName) {
    const Party org = organization(s.offic, withShortName);
    const Party other = counterparty(s.klien);
    // NAGEN "n" makes the counterparty the seller and the organization the buyer.
    if (text(s.entry, u"NAGEN"_s) == u"n"_s)
        return {other, org};
    return {org, other};
}

QString amountInWords(core::Money m) {
    // A new converter is set up for the main currency on each call.
    core::TNKCurrToWord words;
    core::setupMainCurrToWord(words);
    words.setValue(m);
    return words.Text();
}

core::Money money(const Values& v, const QString& column) {
    // Reads the column scaled to two decimals and rebuilds the Money at that scale.
    return core::Money::fromScaled(v.value(column).toScaled(2).value, 2);
}

// "<сумма прописью>, в т.ч. НДС 1234-50." or ", без налога (НДС)." for an entry without VAT.
QString sumInWords(const Values& e) {
    // An empty L_NDS means VAT applies: the last character of AmountText's result is dropped and a
    // full stop added. Each tail starts with a space, following the comma after the words.
    const QString tail = text(e, u"L_NDS"_s).isEmpty()
                             ? u" в т.ч. НДС "_s + oglav::AmountText(money(e, u"NAL_R"_s)).chopped(1) + u'.'
                             : u" без налога (НДС)."_s;
    return amountInWords(money(e, u"SUM_R"_s)) + u',' + tail;
}

void invoiceVariables(Variables& out, const QString& reportName, const PrintSource& s, Form form) {
    // Every variable is added as text, in the order set.
    auto set = [&out](const QString& name, const QString& v) { out.append({name, Value::text(v)}); };
    const Values& e = s.entry;
    set(u"cDokF"_s, orBlank(text(e, u"DOK_F"_s)));
    set(u"cDatF"_s, dateWords(date(e, u"DAT_F"_s), kBlank));
    // Revision 0 prints kDash, and so does its date when that date is missing.
    const qint64 revision = e.value(u"DOK_FI"_s).toInt();
    set(u"cDokFI"_s, revision == 0 ? kDash : QString::number(revision));
    set(u"cDatFI"_s, dateWords(date(e, u"DAT_FI"_s), kDash));
    set(u"cDokI"_s, orBlank(text(e, u"DOK_I"_s)));
    set(u"cDatI"_s, dateWords(date(e, u"DAT_I"_s), kBlank));
    const qint64 correctedRevision = e.value(u"DOK_II"_s).toInt();
    set(u"cDokII"_s, correctedRevision == 0 ? kDash : QString::number(correctedRevision));
    set(u"cDatII"_s, dateWords(date(e, u"DAT_II"_s), kDash));

    // The short name appears only on the forms of the Sf09 window.
    const auto [seller, buyer] = sellerAndBuyer(s, form == Form::Sf09);
    set(u"cProd"_s, seller.name);
    set(u"cProdAdres"_s, seller.address);
    set(u"cProdINN_KPP"_s, seller.innKpp);
    set(u"cPoku"_s, buyer.name);
    set(u"cPokuAdres"_s, buyer.address);
    set(u"cPokuINN_KPP"_s, buyer.innKpp);

    const QString sotpr = text(e, u"SOTPR"_s);
    // SOTPR "-" puts dashes for both consignor and consignee; "o" prints "Он же" as consignor
    // while the consignee still comes from GPOLU.
    if (sotpr == u"-"_s) {
        set(u"cGotpr"_s, u" -"_s);
        set(u"cGpolu"_s, u" -"_s);
    } else {
        set(u"cGotpr"_s, sotpr == u"o"_s ? u"Он же"_s : text(e, u"GOTPR"_s));
        set(u"cGpolu"_s, text(e, u"GPOLU"_s));
    }

    QStringList payments;
    // There are five payment document pairs, DOK_P/DAT_P through DOK_P5/DAT_P5. A pair is kept
    // when it has either a number or a date; DOK_P "7" with DAT_P2 valid gives "№ 7 от <blank>; №
    // <blank> от <date>".
    for (const QString& suffix : {u""_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}) {
        const QString number = text(e, u"DOK_P"_s + suffix);
        const QDate d = date(e, u"DAT_P"_s + suffix);
        if (!number.isEmpty() || d.isValid())
            payments.append(document(number, d));
    }
    set(u"cDokuP"_s, payments.isEmpty() ? document(QString(), QDate()) : payments.join(u"; "_s));

    // Only the Sf12 window prints the waybill line, advance invoices and ОГРНИП.
    if (form == Form::Sf12) {
        QString waybill = u" -"_s;
        // An advance invoice (METKA "a") has no shipment, so it prints " -". With 3 lines the text
        // starts " № п/п 1-3  ", and with 0 or 1 line it is " № п/п 1 ".
        if (text(e, u"METKA"_s) != u"a"_s) {
            const QString lines =
                s.lineCount < 2 ? u" № п/п 1 "_s : u" № п/п 1-"_s + QString::number(s.lineCount) + u"  "_s;
            waybill = lines + document(text(e, u"DOK_N"_s), date(e, u"DAT_N"_s));
        }
        set(u"cDokuN"_s, waybill);
        // Line 5б of the 2026 form: the advance invoices the shipment is made against.
        const QString advances = text(e, u"DOK_AV"_s);
        set(u"cDokAv"_s, advances.isEmpty() ? u" -"_s : advances);
        // An entrepreneur's ОГРНИП with its date, which the 2026 form names in place of the certificate.
        const QString ogrnip = text(s.offic, u"OGRNIP"_s);
        // Empty text unless the organization is an entrepreneur (LIC "ip") with an ОГРНИП filled
        // in.
        const bool ip = text(s.offic, u"LIC"_s) == u"ip"_s;
        set(u"cOgrnip"_s, ip && !ogrnip.isEmpty()
                              ? ogrnip + u" от "_s + dateWords(date(s.offic, u"DAT_OGRNIP"_s), kBlank)
                              : QString());
    } else {
        // This branch serves the Sf09 window. The currency line goes only to p_sf10 and p_sf_k11;
        // p_sf09 gets empty text.
        const QString n = reportName.toLower();
        set(u"cValut"_s,
            n == u"p_sf10"_s || n == u"p_sf_k11"_s ? u"Наименование валюты: Российский рубль"_s : QString());
    }
}

// The consignor and consignee come from the entry's own columns with their own bank details; SOTPR
// is not consulted here.
void waybillVariables(Variables& out, const PrintSource& s) {
    auto set = [&out](const QString& name, const QString& v) { out.append({name, Value::text(v)}); };
    const Values& e = s.entry;
    set(u"cDat"_s, dateWords(date(e, u"DAT_N"_s), kBlank));
    const auto [seller, buyer] = sellerAndBuyer(s, false);
    set(u"cPost"_s, partyLine(seller));
    set(u"cPolu"_s, partyLine(buyer));
    set(u"cPostOkpo"_s, seller.okpo);
    set(u"cPoluOkpo"_s, buyer.okpo);
    set(u"cGotpr"_s, joined({text(e, u"GOTPR"_s), bankDetails(text(e, u"GORSCH"_s), text(e, u"GOBANK"_s),
                                                              text(e, u"GOBIK"_s), text(e, u"GOKSCH"_s))},
                            u", "_s));
    set(u"cGpolu"_s, joined({text(e, u"GPOLU"_s), bankDetails(text(e, u"GPRSCH"_s), text(e, u"GPBANK"_s),
                                                              text(e, u"GPBIK"_s), text(e, u"GPKSCH"_s))},
                            u", "_s));
    set(u"cGotprOkpo"_s, text(e, u"GOOKPO"_s));
    set(u"cGpoluOkpo"_s, text(e, u"GPOKPO"_s));
    // The number of lines: a sheet whose last line is not the last prints its "Итого" at its foot.
    set(u"cCount"_s, QString::number(s.lineCount));
}

// Executor and customer follow the same seller/buyer swap. An empty OSNOV still prints "Основание:
// ".
void actVariables(Variables& out, const PrintSource& s) {
    auto set = [&out](const QString& name, const QString& v) { out.append({name, Value::text(v)}); };
    const Values& e = s.entry;
    set(u"cDat"_s, dateWords(date(e, u"DAT_N"_s), kBlank));
    set(u"cDok"_s, orBlank(text(e, u"DOK_N"_s)));
    set(u"cOsnov"_s, u"Основание: "_s + text(e, u"OSNOV"_s));
    const auto [executor, customer] = sellerAndBuyer(s, false);
    set(u"cIspol"_s, executor.name);
    set(u"cIspolINN_KPP"_s, executor.innKpp);
    set(u"cIspolAdres"_s, executor.address);
    set(u"cZakaz"_s, customer.name);
    set(u"cZakazINN_KPP"_s, customer.innKpp);
    set(u"cZakazAdres"_s, customer.address);
    set(u"cSumma"_s, sumInWords(e));
}

// The bill uses its own number and date columns, DOK_S and DAT_S, and prints the seller's bank
// details as separate variables.
void billVariables(Variables& out, const PrintSource& s) {
    auto set = [&out](const QString& name, const QString& v) { out.append({name, Value::text(v)}); };
    const Values& e = s.entry;
    set(u"cDat"_s, dateWords(date(e, u"DAT_S"_s), kBlank));
    set(u"cDok"_s, orBlank(text(e, u"DOK_S"_s)));
    const auto [seller, buyer] = sellerAndBuyer(s, false);
    set(u"cProd"_s, seller.name);
    set(u"cProdAdres"_s, seller.address);
    set(u"cProdINN_KPP"_s, seller.innKpp);
    set(u"cProdR_SCH"_s, seller.account);
    set(u"cProdBANKS"_s, seller.bank);
    set(u"cProdBIK"_s, seller.bik);
    set(u"cProdK_SCH"_s, seller.corr);
    set(u"cPoku"_s, buyer.name);
    set(u"cPokuINN_KPP"_s, buyer.innKpp);
    set(u"cSumma"_s, sumInWords(e));
}

// The columns of one row of a statement by name.
Values rowOf(const fb::Statement& q) {
    // Column names are upper-cased, so lookups elsewhere use upper-case names.
    Values v;
    for (int i = 0; i < q.columnCount(); ++i)
        v.insert(q.column(i).name.toUpper(), q.value(i));
    return v;
}

// With an empty param no parameter is set. When there is no row the result is empty, so the forms
// print empty fields instead of failing.
Values readOne(TNKDm& nk, const QString& sql, const QString& param, const fb::Value& value) {
    fb::Statement q(nk.trRead(), sql);
    if (!param.isEmpty())
        q.set(param, value);
    q.open();
    Values v;
    if (q.fetch())
        v = rowOf(q);
    q.close();
    return v;
}

} // namespace

// Sf12 and Sf09 share one builder, which uses the form and the report name to tell them apart.
Variables VariablesOf(const QString& reportName, const PrintSource& s) {
    Variables out;
    const auto form = FormOf(reportName);
    if (!form)
        return out;
    switch (*form) {
    case Form::Sf12:
    case Form::Sf09:
        invoiceVariables(out, reportName, s, *form);
        break;
    case Form::Torg12:
        waybillVariables(out, s);
        break;
    case Form::Akt:
        actVariables(out, s);
        break;
    case Form::Schet:
        billVariables(out, s);
        break;
    }
    return out;
}

// The entry is read first, because its METKA and KLIEN are needed for the lines and the
// counterparty. A missing entry throws fb::Error before anything else is read.
PrintData::PrintData(TNKDm& nk, qint64 nmr)
    : m_entry(std::make_unique<TOGLAV_dm>(nk)), m_lines(std::make_unique<TDOKUM_dm>(nk)) {
    fb::DataSet& q = m_entry->qOGLAV();
    // The one entry, with the display columns of the issued-invoice journal.
    q.selectSql = u"select * from OGLAV_REF(:NMR_)"_s;
    TOGLAV_dm::SetParams(q, u"fr"_s);
    q.setParam(u"NMR_"_s, fb::Value(nmr));
    q.open();
    if (q.isEmpty())
        throw fb::Error(u"Запись реестра %1 не найдена"_s.arg(nmr));
    // frxOGLAV holds the full current row; m_source.entry keeps only oglav::ResultColumns.
    m_frxOGLAV = report::snapshotCurrentRow(u"frxOGLAV"_s, q);
    for (const QString& c : oglav::ResultColumns())
        m_source.entry.insert(c, q.value(c));
    // The advance flag is set on the lines before Open(nmr) reads them.
    m_lines->setAdvance(text(m_source.entry, u"METKA"_s) == u"a"_s);
    m_lines->Open(nmr);
    // The line count feeds the waybill line of the Sf12 forms and cCount of ТОРГ-12.
    m_source.lineCount = m_lines->qDOKUM().rowCount();
    m_source.offic = readOne(nk, u"select * from S_OFFIC_REF"_s, QString(), fb::Value());
    m_source.klien =
        readOne(nk, u"select * from S_KLIEN_REF(:KLIEN_)"_s, u"KLIEN_"_s, m_source.entry.value(u"KLIEN"_s));
}

PrintData::~PrintData() = default;

// Const and repeatable: the datasets are shared, and the variables are rebuilt from m_source for
// each template.
void PrintData::fill(report::ReportContext& ctx, const QString& reportName) const {
    ctx.addDataSet(u"frxOGLAV"_s, m_frxOGLAV);
    ctx.addDataSet(u"frxDOKUM"_s, m_lines->frxDOKUM());
    for (const auto& [name, value] : VariablesOf(reportName, m_source))
        ctx.setVariable(name, value);
}

} // namespace invoice
