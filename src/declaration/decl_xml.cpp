/*
 * Writes a VAT declaration as XML in the tax service's format: WriteMainFile writes the title
 * page, sections 1–7 and references to the section files, and WriteSectionFile writes one section
 * file (8–12) from stored lines read through a LineSource. The XmlFormat found by FindXmlFormat
 * carries flags that switch element names, source columns and which attributes must be present, so
 * one set of writers serves every listed version. Out wraps xml::Writer with the shared rules for
 * leaving out empty or zero values and for stopping on a missing required one. Each writer opens
 * an element, either ends its start tag and later closes it or closes it empty, so calls must nest
 * in document order. ExportErrors get their place from `within` or from the line loop, and the
 * innermost place is kept.
 */
#include "decl_xml.h"

#include "a19nds_codes.h"
#include "ands_per.h"

#include <span>
#include <string_view>

using namespace Qt::Literals::StringLiterals;
using core::Money;
using namespace decl::xml::literals;

namespace decl {

namespace {

// Written as ВерсПрог on the root element of each file.
const QString kProgram = u"NK Vanor"_s;
// Bound to the xsi prefix on the root Файл element.
const QString kSchemaInstance = u"http://www.w3.org/2001/XMLSchema-instance"_s;

// Converts the null-terminated UTF-16 literals that the static tables keep as column names.
QString str(const char16_t* c) {
    return QString::fromUtf16(c);
}

// Runs a part of a file; an error without a place gets this one.
template <class F> void within(const QString& place, F&& f) {
    // The exception is caught by reference and rethrown unchanged apart from its place. A nested
    // `within` sets its more precise place first, so the outer one fills in only a blank: an error
    // on a line of section 4 keeps "Раздел 4, строка 2" and not "Раздел 4".
    try {
        f();
    } catch (ExportError& e) {
        if (e.place.isEmpty())
            e.place = place;
        throw;
    }
}

// The rules every file shares over the bare writer: which values are left out, which must be there, and
// the number and date formats.
class Out {
public:
    explicit Out(xml::Writer& w) : w(w) {}
    // Public so that writers can set attributes that bypass these rules, such as the namespace and
    // program version in writeFileStart.
    xml::Writer& w;

    // An element is opened, gets its attributes, then either endStart (children follow, later
    // close) or closeEmpty (no children).
    void open(const xml::Name& name) { w.open(name); }
    void endStart() { w.endStart(); }
    void close() { w.close(); }
    void closeEmpty() { w.closeEmpty(); }

    // A text the format requires: an empty one stops the export, naming the field.
    void need(const xml::Name& name, QStringView value) {
        // The error carries no place; the enclosing `within` or the line loop of WriteSectionFile
        // adds it.
        if (value.isEmpty())
            throw ExportError(u"Не заполнен обязательный реквизит"_s, FieldLabel(name.text()));
        w.attr(name, value);
    }
    // A text left out when empty.
    void opt(const xml::Name& name, QStringView value) {
        if (!value.isEmpty())
            w.attr(name, value);
    }
    // Written unconditionally; used for constant codes and numbers that are already formatted.
    void ascii(const xml::Name& name, std::string_view value) { w.attrAscii(name, value); }
    // Whole roubles; left out when zero unless always.
    void whole(const xml::Name& name, Money m, bool always) {
        if (always || !m.isZero())
            w.attrAscii(name, xml::FmtWhole(m));
    }
    // Same rule as whole, but the writer's kopeck format is used.
    void kopecks(const xml::Name& name, Money m, bool always) {
        if (always || !m.isZero())
            w.attrKopecks(name, m);
    }
    // A zero is left out unless always, so a correction number of 0 does not appear.
    void integer(const xml::Name& name, qint64 v, bool always) {
        if (always || v != 0)
            w.attrInteger(name, v);
    }
    // An invalid date is dropped without an error; where a date is required, the caller checks it
    // and throws itself, as the journal lines do.
    void date(const xml::Name& name, const QDate& d) {
        if (d.isValid())
            w.attrDate(name, d);
    }
    void textElement(const xml::Name& name, QStringView value) {
        if (!value.isEmpty())
            w.textElement(name, value);
    }
    // Written as element text in the writer's date format rather than as an attribute.
    void dateElement(const xml::Name& name, const QDate& d) {
        if (d.isValid())
            w.textElement(name, QString::fromLatin1(xml::FmtDate(d)));
    }
};

// One of the four signed totals kept as a pair of lines: the second, negated, when it is above zero.
Money signedPair(const RowValues& r, const QString& first, const QString& second) {
    // A positive second line wins whatever the first holds. For example, first 500 and second 0
    // gives 500, while first 500 and second 300 gives −300. A zero or negative second line falls
    // back to the first.
    const Money b = r.money(second);
    return b > Money() ? -b : r.money(first);
}

// Drops one or two trailing points (with the blanks before them) of an activity code.
QString stripTrailingDots(QString t) {
    // At most two points are removed, and the blanks before each one go with it: "47.11 . ."
    // becomes "47.11", but three trailing points leave one behind.
    for (int i = 0; i < 2 && t.endsWith(u'.'); ++i)
        t = t.chopped(1).trimmed();
    return t;
}

// Leaves the root start tag open, so the caller can add attributes (as WriteMainFile does) before
// it calls endStart.
void writeFileStart(Out& o, const XmlFormat& f, const QString& id) {
    o.w.declaration();
    o.open(u"Файл"_n);
    o.w.attr(u"xmlns:xsi"_n, kSchemaInstance);
    // The id is the file's name taken from FileNames; an empty one stops the export.
    o.need(u"ИдФайл"_n, id);
    o.w.attr(u"ВерсПрог"_n, kProgram);
    o.w.attr(u"ВерсФорм"_n, f.version);
}

// An empty element of a base and its tax, both in whole roubles, when either is not zero.
void taxPair(Out& o, const xml::Name& element, Money base, Money tax) {
    // Once either value is non-zero, both are written, so a zero base beside a real tax still
    // appears as 0.
    if (base.isZero() && tax.isZero())
        return;
    o.open(element);
    o.whole(u"НалБаза"_n, base, true);
    o.whole(u"СумНал"_n, tax, true);
    o.closeEmpty();
}

// The seller or buyer of a line: an entrepreneur by INN, an organization by INN and KPP, when there is one.
bool organization(const QString& kind) {
    // Only the exact text "ul" counts as an organization; any other kind, empty included, is
    // treated as an entrepreneur.
    return kind.size() == 2 && kind[0] == u'u' && kind[1] == u'l';
}
bool hasParty(const QString& kind, const QString& inn, const QString& kpp) {
    // An organization with only one of INN and KPP still passes here, and partyInfo then fails on
    // the missing one. A half-filled organization therefore stops the export instead of being
    // dropped.
    return organization(kind) ? !inn.isEmpty() || !kpp.isEmpty() : !inn.isEmpty();
}
// Writes the element with a single empty child, СведЮЛ or СведИП, and nothing when hasParty is
// false.
void partyInfo(Out& o, const xml::Name& element, const QString& kind, const QString& inn,
               const QString& kpp) {
    if (!hasParty(kind, inn, kpp))
        return;
    o.open(element);
    o.endStart();
    if (organization(kind)) {
        o.open(u"СведЮЛ"_n);
        o.need(u"ИННЮЛ"_n, inn);
        o.need(u"КПП"_n, kpp);
    } else {
        o.open(u"СведИП"_n);
        o.need(u"ИННФЛ"_n, inn);
    }
    o.closeEmpty();
    o.close();
}

void paymentDoc(Out& o, bool opl, const QString& number, const QDate& date) {
    // The date decides whether the element exists: a number with no date is dropped silently,
    // while a date with no number fails on need.
    if (!date.isValid())
        return;
    // opl selects the …Опл names, which sales lines use; purchase lines and the issued journal
    // pass false for the …Упл names.
    o.open(opl ? u"ДокПдтвОпл"_n : u"ДокПдтвУпл"_n);
    o.need(opl ? u"НомДокПдтвОпл"_n : u"НомДокПдтвУпл"_n, number);
    o.date(opl ? u"ДатаДокПдтвОпл"_n : u"ДатаДокПдтвУпл"_n, date);
    o.closeEmpty();
}

// ----- The main file -----

void writeTaxpayer(Out& o, const XmlFormat& f, const RowValues& r) {
    o.open(u"СвНП"_n);
    // Required only when the format has the okved flag; the code has its trailing points stripped
    // first.
    if (f.okved)
        o.need(u"ОКВЭД"_n, stripTrailingDots(r.text(u"OKVED"_s)));
    o.opt(u"Тлф"_n, r.text(u"TLF"_s));
    o.endStart();
    // Any LIC other than "ul" is written as an individual (НПФЛ) with INN and full name.
    if (r.text(u"LIC"_s) == u"ul"_s) {
        o.open(u"НПЮЛ"_n);
        o.need(u"НаимОрг"_n, r.text(u"ORG"_s));
        o.need(u"ИННЮЛ"_n, r.text(u"INN"_s));
        o.need(u"КПП"_n, r.text(u"KPP"_s));
        const QString likv = r.text(u"LIKV"_s);
        // Without a reorganization form, НПЮЛ has no children and is closed empty.
        if (likv.isEmpty()) {
            o.closeEmpty();
        } else {
            o.endStart();
            o.open(u"СвРеоргЮЛ"_n);
            o.need(u"ФормРеорг"_n, likv);
            // Formats without pairedAttributes treat the reorganized organization's INN and KPP as
            // optional.
            if (!f.pairedAttributes) {
                o.opt(u"ИННЮЛ"_n, r.text(u"INNL"_s));
                o.opt(u"КПП"_n, r.text(u"KPPL"_s));
            } else if (likv != u"0"_s) {
                // 5.04: the reorganized organization's INN and KPP, except on a liquidation, which has none.
                o.need(u"ИННЮЛ"_n, r.text(u"INNL"_s));
                o.need(u"КПП"_n, r.text(u"KPPL"_s));
            }
            // Closes СвРеоргЮЛ empty, then the close below ends НПЮЛ.
            o.closeEmpty();
            o.close();
        }
    } else {
        o.open(u"НПФЛ"_n);
        o.need(u"ИННФЛ"_n, r.text(u"INN"_s));
        o.endStart();
        o.open(u"ФИО"_n);
        o.need(u"Фамилия"_n, r.text(u"FML"_s));
        o.need(u"Имя"_n, r.text(u"IML"_s));
        o.opt(u"Отчество"_n, r.text(u"OTL"_s));
        o.closeEmpty();
        o.close();
    }
    // Closes СвНП.
    o.close();
}

void writeSigner(Out& o, const RowValues& r) {
    const QString otv = r.text(u"OTV"_s);
    const QString fmo = r.text(u"FMO"_s), imo = r.text(u"IMO"_s), oto = r.text(u"OTO"_s);
    const QString doko = r.text(u"DOKO"_s), orgo = r.text(u"ORGO"_s);
    // Any one of surname, first name or patronymic counts as a name. A patronymic alone then fails
    // below, because surname and first name are both required.
    const bool name = !fmo.isEmpty() || !imo.isEmpty() || !oto.isEmpty();
    // The head of an organization and a representative sign with their names.
    if (!name && (otv == u"2"_s || r.text(u"LIC"_s) == u"ul"_s))
        throw ExportError(u"Не указаны фамилия и имя лица, подписывающего декларацию"_s,
                          FieldLabel(u"ФИО"_s));
    o.open(u"Подписант"_n);
    // The signer kind is required even when no name is given. This is allowed only when OTV is not
    // "2" and the taxpayer is not an organization.
    o.need(u"ПрПодп"_n, otv);
    o.endStart();
    if (name) {
        o.open(u"ФИО"_n);
        o.need(u"Фамилия"_n, fmo);
        o.need(u"Имя"_n, imo);
        o.opt(u"Отчество"_n, oto);
        o.closeEmpty();
    }
    // Either field opens СвПред, and the document name is then required, so an organization name
    // alone stops the export.
    if (!doko.isEmpty() || !orgo.isEmpty()) {
        o.open(u"СвПред"_n);
        o.need(u"НаимДок"_n, doko);
        o.opt(u"НаимОрг"_n, orgo);
        o.closeEmpty();
    }
    o.close();
}

void writeSection1(Out& o, const XmlFormat& f, const RowValues& r) {
    o.open(u"СумУплНП"_n);
    o.opt(u"ОКТМО"_n, r.text(u"R010P010"_s));
    o.opt(u"КБК"_n, r.text(u"R010P020"_s));
    o.whole(u"СумПУ_173.5"_n, r.money(u"R010P030"_s), false);
    // A constant value, written only under the investmentSign flag.
    if (f.investmentSign)
        o.ascii(u"ПризнСЗПК"_n, "2");
    o.whole(u"СумПУ_173.1"_n, signedPair(r, u"R010P040"_s, u"R010P050"_s), true);
    o.opt(u"НомДогИТ"_n, r.text(u"R010P060"_s));
    o.date(u"ДатаНачДогИТ"_n, r.date(u"R010P070"_s));
    o.date(u"ДатаКонДогИТ"_n, r.date(u"R010P080"_s));
    o.closeEmpty();
}

void writeSection2(Out& o, const ExportSnapshot& s) {
    // One СумУплНА per row of s.a; the error place numbers the rows from 1.
    for (qsizetype i = 0; i < s.a.size(); ++i) {
        const RowValues& a = s.a[i];
        within(u"Раздел 2, строка "_s + QString::number(i + 1), [&] {
            o.open(u"СумУплНА"_n);
            o.opt(u"КППИно"_n, a.text(u"P010"_s));
            o.need(u"КБК"_n, BudgetCode);
            // ОКТМО comes from the declaration's own row and not from the block, so each block
            // repeats the same code.
            o.need(u"ОКТМО"_n, s.row.text(u"OKTMO"_s));
            // The total is derived from the three amount columns and always written; the three
            // components below are each dropped at zero.
            o.whole(u"СумИсчисл"_n,
                    AgentTaxPayable(a.money(u"P080"_s), a.money(u"P090"_s), a.money(u"P100"_s)), true);
            o.need(u"КодОпер"_n, a.text(u"P070"_s));
            o.whole(u"СумИсчислОтгр"_n, a.money(u"P080"_s), false);
            o.whole(u"СумИсчислОпл"_n, a.money(u"P090"_s), false);
            o.whole(u"СумИсчислНА"_n, a.money(u"P100"_s), false);
            // A block without a seller (no counterparty chosen) has nobody to describe.
            if (a.text(u"KLIEN"_s).isEmpty()) {
                o.closeEmpty();
                return;
            }
            // From here on, a seller name or surname is required.
            o.endStart();
            // A seller whose LIC is "ul" is written with its name and INN; any other seller with
            // INN and full name.
            if (a.text(u"LIC"_s) == u"ul"_s) {
                o.open(u"СведПродЮЛ"_n);
                o.need(u"НаимПрод"_n, a.text(u"NAMEP"_s));
                o.opt(u"ИННЮЛПрод"_n, a.text(u"INN"_s));
                o.closeEmpty();
            } else {
                o.open(u"СведПродФЛ"_n);
                o.opt(u"ИННФЛПрод"_n, a.text(u"INN"_s));
                o.endStart();
                o.open(u"ФИОПрод"_n);
                o.need(u"Фамилия"_n, a.text(u"FML"_s));
                o.need(u"Имя"_n, a.text(u"IML"_s));
                o.opt(u"Отчество"_n, a.text(u"OTL"_s));
                o.closeEmpty();
                o.close();
            }
            o.close();
        });
    }
}

// An element or attribute and the column it is written from.
struct NamedColumn {
    xml::Name name;
    const char16_t* column;
};

// Appendix 1 to section 3: the element names of a format and the columns of its form. The year rows are
// `years` + nn + 1 … 3; the restored tax of a year row is worked out from the tax deducted for the object.
struct FixedAssetNames {
    // Element names of the object, its operation code, its start date, its cost and its deducted
    // tax, in the format's wording.
    xml::Name name, code, start, cost, tax;
    const char16_t *nameColumn, *codeColumn, *startColumn, *amortizationColumn, *costColumn, *taxColumn,
        *years;
};

// realEstate is tested before form2015, so a format with both flags set, as 5.04 has, gets the
// real-estate names. The a15 and real-estate tables skip P020, which in the real-estate layout
// holds the address parts read by realEstateAddress.
const FixedAssetNames& fixedAssetNames(const XmlFormat& f) {
    static const FixedAssetNames a19{u"НаимООС",   u"КодОпООС", u"ДатаВводООС", u"СтВводООС",
                                     u"НалВычООС", u"P010",     u"P020",        u"P030",
                                     u"P040",      u"P050",     u"P060",        u"P070"};
    static const FixedAssetNames a15{u"НаимООС",   u"КодОпООС", u"ДатаВводООС", u"СтВводООС",
                                     u"НалВычООС", u"P010",     u"P030",        u"P040",
                                     u"P050",      u"P060",     u"P070",        u"P080"};
    static const FixedAssetNames realEstate{u"НаимНедв", u"КодОпНедв", u"ДатаВводОН", u"СтВводОН",
                                            u"НалВычОН", u"P010",      u"P030",       u"P040",
                                            u"P050",     u"P060",      u"P070",       u"P080"};
    return f.realEstate ? realEstate : f.form2015 ? a15 : a19;
}

QString yearColumn(const char16_t* years, int n, int part) {
    // Column names are built as the prefix, the year row as two digits, then the part. For
    // example, prefix "P070", row 3 and part 1 give "P070031". Part 1 is the year, 2 the date and
    // 3 the share.
    return str(years) + QString::number(n).rightJustified(2, u'0') + QString::number(part);
}

// The address of a real-estate object (5.04).
void realEstateAddress(Out& o, const RowValues& b) {
    // Each part is read from a column named P020 plus a suffix; an empty part is left out.
    static const NamedColumn parts[] = {
        {u"Индекс", u"P020IND"}, {u"КодРегион", u"P020REG"},  {u"Район", u"P020RAI"},
        {u"Город", u"P020GOR"},  {u"НаселПункт", u"P020PUN"}, {u"Улица", u"P020ULI"},
        {u"Дом", u"P020DOM"},    {u"Корпус", u"P020KOR"},     {u"Кварт", u"P020KVA"},
    };
    o.open(u"АдрМННед"_n);
    for (const NamedColumn& p : parts) {
        // The region alone is required.
        const QString v = b.text(str(p.column));
        // The column is matched as text, so the region stays required only while its entry keeps
        // the name P020REG.
        if (std::u16string_view(p.column) == u"P020REG")
            o.need(p.name, v);
        else
            o.opt(p.name, v);
    }
    o.closeEmpty();
}

void writeFixedAsset(Out& o, const XmlFormat& f, const RowValues& b) {
    const FixedAssetNames& n = fixedAssetNames(f);
    // Turns a table column pointer into the QString that RowValues looks up.
    const auto col = [](const char16_t* c) { return str(c); };
    o.open(u"СумВосУпл"_n);
    o.need(n.name, b.text(col(n.nameColumn)));
    o.need(n.code, b.text(col(n.codeColumn)));
    o.date(n.start, b.date(col(n.startColumn)));
    o.date(u"ДатаНачАмОтч"_n, b.date(col(n.amortizationColumn)));
    o.whole(n.cost, b.money(col(n.costColumn)), true);
    o.whole(n.tax, b.money(col(n.taxColumn)), true);
    QList<int> groups;
    // Ten year rows are scanned. A row counts when it has year text, a valid date or a share that
    // is non-zero at four decimal places; the rows found are written in ascending order.
    for (int y = 1; y <= 10; ++y) {
        const fb::Value share = b.value(yearColumn(n.years, y, 3));
        if (!b.text(yearColumn(n.years, y, 1)).isEmpty() || b.date(yearColumn(n.years, y, 2)).isValid() ||
            (!share.isNull() && share.toScaled(4).value != 0))
            groups.append(y);
    }
    // Outside the real-estate format, an object without year rows is closed empty. A real-estate
    // object still needs its required address child.
    if (groups.isEmpty() && !f.realEstate) {
        o.closeEmpty();
        return;
    }
    o.endStart();
    if (f.realEstate)
        realEstateAddress(o, b);
    for (int y : groups) {
        const fb::Value share = b.value(yearColumn(n.years, y, 3));
        // A null share is written as 0, so the restored tax is worked out from a zero share.
        const fb::Scaled sh = share.isNull() ? fb::Scaled{0, 4} : share.toScaled(4);
        o.open(u"СведНалГод"_n);
        // The year is required, so a row found only by its date or share stops the export here.
        o.need(u"ГодОтч"_n, b.text(yearColumn(n.years, y, 1)));
        o.date(u"ДатаИсп170"_n, b.date(yearColumn(n.years, y, 2)));
        o.ascii(u"ДоляНеОбл"_n, xml::FmtTenths(sh));
        // The restored tax of the row comes from the object's deducted tax and that row's share.
        o.ascii(u"НалГод"_n, xml::FmtWhole(RestoredTax(b.money(col(n.taxColumn)), fb::Value(sh))));
        o.closeEmpty();
    }
    o.close();
}

// Nesting: СумУпл164 holds СумНалОб (line pairs, СумНалВосст, correction pairs), then СумНалВыч,
// then the appendix 1 objects and the appendix 2 blocks. Only the final close ends СумУпл164.
void writeSection3(Out& o, const XmlFormat& f, const ExportSnapshot& s) {
    const RowValues& r = s.row;
    const auto m = [&r](const char16_t* c) { return r.money(str(c)); };
    within(u"Раздел 3"_s, [&] {
        o.open(u"СумУпл164"_n);
        o.whole(u"НалПУ164"_n, signedPair(r, u"R030P200B"_s, u"R030P210B"_s), true);
        o.endStart();
        o.open(u"СумНалОб"_n);
        o.whole(u"НалВосстОбщ"_n, m(u"R030P110B"), true);
        o.endStart();
        // Each line a base (column …A) and its tax (…B); the 2015–2018 form has its rates 18 % and 10 % and
        // its corrections under p. 6 art. 105.3 by rate.
        static const NamedColumn before[] = {
            {u"РеалТов20", u"R030P010"},    {u"РеалТов10", u"R030P020"},      {u"РеалТов120", u"R030P030"},
            {u"РеалТов110", u"R030P040"},   {u"РеалТов18", u"R030P041"},      {u"РеалТов118", u"R030P042"},
            {u"РеалТов7.164", u"R030P043"}, {u"РеалТовРознЧек", u"R030P044"}, {u"РеалПредИК", u"R030P050"},
            {u"ВыпСМРСоб", u"R030P060"},    {u"ОплПредПост", u"R030P070"},
        };
        static const NamedColumn before2015[] = {
            {u"РеалТов18", u"R030P010"},   {u"РеалТов10", u"R030P020"},  {u"РеалТов118", u"R030P030"},
            {u"РеалТов110", u"R030P040"},  {u"РеалПредИК", u"R030P050"}, {u"ВыпСМРСоб", u"R030P060"},
            {u"ОплПредПост", u"R030P070"},
        };
        static const NamedColumn after[] = {{u"КорРеалТов", u"R030P105"}, {u"КорРеалПредИК", u"R030P109"}};
        static const NamedColumn after2015[] = {
            {u"КорРеалТов18", u"R030P105"},  {u"КорРеалТов10", u"R030P106"},  {u"КорРеалТов118", u"R030P107"},
            {u"КорРеалТов110", u"R030P108"}, {u"КорРеалПредИК", u"R030P109"},
        };
        const auto pairs = [&](std::span<const NamedColumn> lines) {
            // Each table entry names a column stem: R030P010 reads the base from R030P010A and the
            // tax from R030P010B. A line with both values zero is left out by taxPair.
            for (const NamedColumn& b : lines)
                taxPair(o, b.name, r.money(str(b.column) + u'A'), r.money(str(b.column) + u'B'));
        };
        pairs(f.form2015 ? std::span<const NamedColumn>(before2015) : std::span<const NamedColumn>(before));
        o.open(u"СумНалВосст"_n);
        o.whole(u"СумНалВс"_n, m(u"R030P080B"), true);
        o.whole(u"СумНал170.3.3"_n, m(u"R030P090B"), false);
        o.whole(u"СумНалОперСт0"_n, m(u"R030P100B"), false);
        o.closeEmpty();
        pairs(f.form2015 ? std::span<const NamedColumn>(after2015) : std::span<const NamedColumn>(after));
        // Closes СумНалОб before the deductions, which are its sibling.
        o.close();

        o.open(u"СумНалВыч"_n);
        static const NamedColumn deductions[] = {
            {u"НалПредНППриоб", u"R030P120B"}, {u"НалПредНППок", u"R030P130B"},
            {u"НалИсчРозн", u"R030P135B"},     {u"НалИсчСМР", u"R030P140B"},
            {u"НалУплТамож", u"R030P150B"},    {u"НалУплНОТовТС", u"R030P160B"},
            {u"НалИсчПрод", u"R030P170B"},     {u"НалУплПокНА", u"R030P180B"},
        };
        for (const NamedColumn& d : deductions)
            if (!f.form2015 || std::u16string_view(d.column) != u"R030P135B")
                o.whole(d.name, m(d.column), false);
        o.whole(u"НалВычОбщ"_n, m(u"R030P190B"), true);
        o.closeEmpty();
    });

    // Each object gets its own place, numbered from 1, so an error names the object.
    for (qsizetype i = 0; i < s.b.size(); ++i)
        within(u"Раздел 3.1, объект "_s + QString::number(i + 1), [&] { writeFixedAsset(o, f, s.b[i]); });

    // Appendix 2: a СумВычИн for each division, or in 5.04 one СумВычИн for all of them.
    for (qsizetype i = 0; i < s.c.size(); ++i) {
        const RowValues& c = s.c[i];
        within(u"Раздел 3.2, строка "_s + QString::number(i + 1), [&] {
            // With pairedAttributes, all rows share one СумВычИн, opened at the first row and
            // closed after the last: three rows give one wrapper holding three СведНалГодИ.
            // Otherwise each row gets its own wrapper. No rows means no wrapper at all.
            if (!f.pairedAttributes || i == 0) {
                o.open(u"СумВычИн"_n);
                o.endStart();
            }
            o.open(u"СведНалГодИ"_n);
            o.need(u"КППИнУч"_n, c.text(u"P1"_s));
            const Money calculated = c.money(u"P2"_s), deducted = c.money(u"P3"_s);
            // In the paired format, a row with nothing deducted still writes its calculated tax,
            // even a zero one, so it keeps at least one amount.
            o.whole(u"СумНалИсч"_n, calculated, f.pairedAttributes && deducted.isZero());
            o.whole(u"СумНалВыч"_n, deducted, false);
            o.closeEmpty();
            if (!f.pairedAttributes || i == s.c.size() - 1)
                o.close();
        });
    }
    // Closes СумУпл164, which the section 3 part above left open for both appendices.
    o.close();
}

bool marked(const RowValues& r, const QString& marker) {
    // Only the exact text "*" marks a section as present.
    return r.text(marker) == u"*"_s;
}

// Ends the start tag of an element that has children, or closes it empty.
void children(Out& o, bool any) {
    // Pairs with a later close that callers make only when `any` was true; the two tests must
    // agree.
    if (any)
        o.endStart();
    else
        o.closeEmpty();
}

void writeSection4(Out& o, const XmlFormat& f, const ExportSnapshot& s) {
    const RowValues& r = s.row;
    // An unmarked section 4 is left out entirely, even when its columns hold amounts.
    if (!marked(r, u"R040_Z"_s))
        return;
    within(u"Раздел 4"_s, [&] {
        // The return and price-change corrections come from the main row and are written only when
        // one of their amounts is non-zero.
        const bool returns = !r.money(u"R040P070"_s).isZero() || !r.money(u"R040P080"_s).isZero();
        const bool prices = !r.money(u"R040P100"_s).isZero() || !r.money(u"R040P110"_s).isZero();
        o.open(u"НалПодтв0"_n);
        o.whole(u"СумИсчислИтог"_n, signedPair(r, u"R040P120"_s, u"R040P130"_s), true);
        const bool any = !s.d.isEmpty() || returns || prices;
        children(o, any);
        for (qsizetype i = 0; i < s.d.size(); ++i) {
            const RowValues& d = s.d[i];
            within(u"Раздел 4, строка "_s + QString::number(i + 1), [&] {
                o.open(u"СумОпер4"_n);
                o.need(u"КодОпер"_n, d.text(u"P010"_s));
                o.whole(u"НалБаза"_n, d.money(u"P020"_s), true);
                o.whole(u"НалВычПод"_n, d.money(u"P030"_s), false);
                o.whole(u"НалНеПод"_n, d.money(u"P040"_s), false);
                o.whole(u"НалВосст"_n, d.money(u"P050"_s), false);
                o.closeEmpty();
            });
        }
        if (returns) {
            // codedCorrections selects the element names that carry an operation code instead of
            // the descriptive names.
            o.open(f.codedCorrections ? u"СумОпер1010447"_n : u"КорНБВозврТов"_n);
            o.need(u"КодОпер"_n, r.text(u"R040P060"_s));
            o.whole(u"НалБаза"_n, r.money(u"R040P070"_s), true);
            o.whole(u"НалВосст"_n, r.money(u"R040P080"_s), false);
            o.closeEmpty();
        }
        if (prices) {
            o.open(f.codedCorrections ? u"СумОпер1010448"_n : u"КорНБИзмЦен"_n);
            o.need(u"КодОпер"_n, r.text(u"R040P090"_s));
            o.whole(u"КорНалБазаУв"_n, r.money(u"R040P100"_s), false);
            o.whole(u"КорНалБазаУм"_n, r.money(u"R040P110"_s), false);
            o.closeEmpty();
        }
        // Matches children(o, any): НалПодтв0 needs a close only when its start tag was ended.
        if (any)
            o.close();
    });
}

void writeSection5(Out& o, const XmlFormat& f, const ExportSnapshot& s) {
    const RowValues& r = s.row;
    // An unmarked section 5 writes nothing.
    if (!marked(r, u"R050_Z"_s))
        return;
    o.open(u"НалВычПред0"_n);
    const Money confirmed = r.money(u"R050P080"_s), unconfirmed = r.money(u"R050P090"_s);
    // In the paired format, the confirmed amount is written even at zero when no unconfirmed
    // amount exists.
    o.whole(u"СумВозмПдтв"_n, confirmed, f.pairedAttributes && unconfirmed.isZero());
    o.whole(u"СумВозмНеПдтв"_n, unconfirmed, false);
    children(o, !s.e.isEmpty());
    for (qsizetype i = 0; i < s.e.size(); ++i) {
        const ExportSnapshot::Period& p = s.e[i];
        within(u"Раздел 5, период "_s + QString::number(i + 1), [&] {
            o.open(u"СумПер"_n);
            o.need(u"ОтчетГод"_n, p.period.text(u"P010"_s));
            o.need(u"Период"_n, p.period.text(u"P020"_s));
            // A period without operations is closed empty, and the close below is skipped to
            // match.
            children(o, !p.operations.isEmpty());
            for (qsizetype j = 0; j < p.operations.size(); ++j) {
                const RowValues& a = p.operations[j];
                within(u"Раздел 5, период "_s + QString::number(i + 1) + u", строка "_s +
                           QString::number(j + 1),
                       [&] {
                           o.open(u"СумОпер5"_n);
                           o.need(u"КодОпер"_n, a.text(u"P030"_s));
                           const Money base = a.money(u"P040"_s), deduction = a.money(u"P050"_s),
                                       baseNot = a.money(u"P060"_s), deductionNot = a.money(u"P070"_s);
                           // 5.04: a base with its deduction; the confirmed pair when neither has a value.
                           const bool notPair =
                               f.pairedAttributes && (!baseNot.isZero() || !deductionNot.isZero());
                           const bool pair =
                               f.pairedAttributes && (!base.isZero() || !deduction.isZero() || !notPair);
                           o.whole(u"НалБазаПод"_n, base, pair);
                           o.whole(u"НалВычПод"_n, deduction, pair);
                           o.whole(u"НалБазаНеПод"_n, baseNot, notPair);
                           o.whole(u"НалВычНеПод"_n, deductionNot, notPair);
                           o.closeEmpty();
                       });
            }
            if (!p.operations.isEmpty())
                o.close();
        });
    }
    if (!s.e.isEmpty())
        o.close();
}

void writeSection6(Out& o, const XmlFormat& f, const ExportSnapshot& s) {
    const RowValues& r = s.row;
    if (!marked(r, u"R060_Z"_s))
        return;
    const auto m = [&r](const char16_t* c) { return r.money(str(c)); };
    within(u"Раздел 6"_s, [&] {
        const bool returns = !m(u"R060P080").isZero() || !m(u"R060P090").isZero() || !m(u"R060P100").isZero();
        const bool prices = !m(u"R060P120").isZero() || !m(u"R060P130").isZero() ||
                            !m(u"R060P140").isZero() || !m(u"R060P150").isZero();
        o.open(u"НалНеПодтв0"_n);
        // In the paired format, the total is required once the section has lines of its own.
        o.whole(u"СумНал164Ит"_n, m(u"R060P050"), f.pairedAttributes && !s.f.isEmpty());
        o.whole(u"НалВычНеПодИт"_n, m(u"R060P060"), false);
        o.whole(u"НалИсчислИт"_n, signedPair(r, u"R060P160"_s, u"R060P170"_s), true);
        const bool any = !s.f.isEmpty() || returns || prices;
        children(o, any);
        for (qsizetype i = 0; i < s.f.size(); ++i) {
            const RowValues& b = s.f[i];
            within(u"Раздел 6, строка "_s + QString::number(i + 1), [&] {
                o.open(u"СумОпер6"_n);
                o.need(u"КодОпер"_n, b.text(u"P010"_s));
                o.whole(u"НалБаза"_n, b.money(u"P020"_s), true);
                o.whole(u"СумНал164"_n, b.money(u"P030"_s), true);
                o.whole(u"НалВычНеПод"_n, b.money(u"P040"_s), false);
                o.closeEmpty();
            });
        }
        if (returns) {
            o.open(f.codedCorrections ? u"СумОпер1010449"_n : u"КорНалВозврТов"_n);
            o.need(u"КодОпер"_n, r.text(u"R060P070"_s));
            o.whole(u"НалБаза"_n, m(u"R060P080"), true);
            o.whole(u"КорИсч.164.23"_n, m(u"R060P090"), false);
            // Unlike the other correction amounts, the restored tax of a return is written even at
            // zero.
            o.whole(u"НалВосст"_n, m(u"R060P100"), true);
            o.closeEmpty();
        }
        if (prices) {
            o.open(f.codedCorrections ? u"СумОпер1010450"_n : u"КорНалИзмЦен"_n);
            o.need(u"КодОпер"_n, r.text(u"R060P110"_s));
            o.whole(u"КорНалБазаУв"_n, m(u"R060P120"), false);
            o.whole(u"КорИсч.164.23Ув"_n, m(u"R060P130"), false);
            o.whole(u"КорНалБазаУм"_n, m(u"R060P140"), false);
            o.whole(u"КорИсч.164.23Ум"_n, m(u"R060P150"), false);
            o.closeEmpty();
        }
        // Matches children(o, any).
        if (any)
            o.close();
    });
}

void writeSection7(Out& o, const ExportSnapshot& s) {
    const RowValues& r = s.row;
    // An unmarked section 7 writes nothing.
    if (!marked(r, u"R070_Z"_s))
        return;
    o.open(u"ОперНеНал"_n);
    o.whole(u"ОплПостСв6Мес"_n, r.money(u"R070P010"_s), false);
    children(o, !s.g.isEmpty());
    for (qsizetype i = 0; i < s.g.size(); ++i) {
        const RowValues& g = s.g[i];
        within(u"Раздел 7, строка "_s + QString::number(i + 1), [&] {
            o.open(u"СумОпер7"_n);
            o.need(u"КодОпер"_n, g.text(u"P1"_s));
            // The sales value is required on each line; the purchase value and the undeducted tax
            // are dropped at zero.
            o.whole(u"СтРеалТов"_n, g.money(u"P2"_s), true);
            o.whole(u"СтПриобТов"_n, g.money(u"P3"_s), false);
            o.whole(u"НалНеВыч"_n, g.money(u"P4"_s), false);
            o.closeEmpty();
        });
    }
    if (!s.g.isEmpty())
        o.close();
}

// ----- The section files -----

// The totals of a book: attribute, column of the 2019 form, column of the 2015–2018 form (its 18 % totals
// stand where the 2019 form keeps the 20 % ones), whether the attribute belongs to the 20 % rate, and
// whether it is written when zero.
struct Total {
    // Attribute of the book element that receives the total.
    xml::Name attribute;
    const char16_t* column;
    // Null for the 20 % totals, which the 2015–2018 form lacks. It is never read in
    // FindXmlFormat's form2015 formats, because they also clear rate20 and the loop skips rate20
    // entries without that flag.
    const char16_t* column2015;
    // Marks a total written only when the format has the rate20 flag.
    bool rate20;
};

// Section codes without a book total, such as fr, fp and ff, get the empty list.
const QList<Total>& bookTotals(const QString& code) {
    static const QList<Total> kp = {{u"СумНДСВсКПк", u"R080P190", u"R080P190", false}};
    static const QList<Total> dp = {{u"СумНДСИтКПк", u"R081P005", u"R081P005", false},
                                    {u"СумНДСИтП1Р8", u"R081P190", u"R081P190", false}};
    static const QList<Total> kr = {
        {u"СтПродБезНДС20", u"R090P230", nullptr, true},
        {u"СтПродБезНДС18", u"R090P235", u"R090P230", false},
        {u"СтПродБезНДС10", u"R090P240", u"R090P240", false},
        {u"СтПродБезНДС0", u"R090P250", u"R090P250", false},
        {u"СумНДСВсКПр20", u"R090P260", nullptr, true},
        {u"СумНДСВсКПр18", u"R090P265", u"R090P260", false},
        {u"СумНДСВсКПр10", u"R090P270", u"R090P270", false},
        {u"СтПродОсвВсКПр", u"R090P280", u"R090P280", false},
    };
    static const QList<Total> dr = {
        {u"ИтСтПродКПр20", u"R091P020", nullptr, true},
        {u"ИтСтПродКПр18", u"R091P025", u"R091P020", false},
        {u"ИтСтПродКПр10", u"R091P030", u"R091P030", false},
        {u"ИтСтПродКПр0", u"R091P040", u"R091P040", false},
        {u"СумНДСИтКПр20", u"R091P050", nullptr, true},
        {u"СумНДСИтКПр18", u"R091P055", u"R091P050", false},
        {u"СумНДСИтКПр10", u"R091P060", u"R091P060", false},
        {u"ИтСтПродОсвКПр", u"R091P070", u"R091P070", false},
        {u"СтПродВсП1Р9_20", u"R091P310", nullptr, true},
        {u"СтПродВсП1Р9_18", u"R091P315", u"R091P310", false},
        {u"СтПродВсП1Р9_10", u"R091P320", u"R091P320", false},
        {u"СтПродВсП1Р9_0", u"R091P330", u"R091P330", false},
        {u"СумНДСВсП1Р9_20", u"R091P340", nullptr, true},
        {u"СумНДСВсП1Р9_18", u"R091P345", u"R091P340", false},
        {u"СумНДСВсП1Р9_10", u"R091P350", u"R091P350", false},
        {u"СтПродОсвП1Р9Вс", u"R091P360", u"R091P360", false},
    };
    static const QList<Total> none;
    return code == u"kp"_s ? kp : code == u"dp"_s ? dp : code == u"kr"_s ? kr : code == u"dr"_s ? dr : none;
}

// The invoice of a line and its corrections, as the books and the journal of section 10 write them.
void invoiceAttributes(Out& o, const LineExport& x) {
    // The seller's invoice number is required; the dates, the correction invoice and the numbers
    // and dates of fixes are optional.
    o.need(u"НомСчФПрод"_n, x.dokFK);
    o.date(u"ДатаСчФПрод"_n, x.datFK);
    o.integer(u"НомИспрСчФ"_n, x.dokFIK, false);
    o.date(u"ДатаИспрСчФ"_n, x.datFIK);
    o.opt(u"НомКСчФПрод"_n, x.dokKK);
    o.date(u"ДатаКСчФПрод"_n, x.datKK);
    o.integer(u"НомИспрКСчФ"_n, x.dokKIK, false);
    o.date(u"ДатаИспрКСчФ"_n, x.datKIK);
}

bool anyCode(const LineExport& x) {
    // The line keeps three operation code slots; any non-empty slot gives the element children.
    return !x.op[0].isEmpty() || !x.op[1].isEmpty() || !x.op[2].isEmpty();
}

void operationCodes(Out& o, const LineExport& x) {
    // Each non-empty code becomes its own КодВидОпер element, in slot order.
    for (QStringView c : x.op)
        o.textElement(u"КодВидОпер"_n, c);
}

void purchaseLine(Out& o, const XmlFormat& f, const xml::Name& element, bool sheets, qint64 n,
                  const StoredLine& l, const LineExport& x) {
    o.open(element);
    o.integer(u"НомерПор"_n, n, true);
    invoiceAttributes(o, x);
    // Formats with customsAttribute carry the customs number as the НомТД attribute; the others
    // write it as a РегНомТД child element (see gtd below).
    if (f.customsAttribute)
        o.opt(u"НомТД"_n, l.gtd);
    o.opt(u"ОКВ"_n, x.val);
    o.kopecks(u"СтоимПокупВ"_n, x.sumK, true);
    // Purchase sheets name the tax СумНДС, and the purchase book names it СумНДСВыч.
    o.kopecks(sheets ? u"СумНДС"_n : u"СумНДСВыч"_n, x.nalK, true);
    const bool gtd = !f.customsAttribute && !l.gtd.isEmpty();
    const bool any =
        anyCode(x) || l.datO.isValid() || l.datT.isValid() || hasParty(l.klic, l.kinn, l.kkpp) || gtd;
    // Children are written in the order codes, payment document, date of registration, seller,
    // customs number.
    children(o, any);
    if (!any)
        return;
    operationCodes(o, x);
    paymentDoc(o, false, l.dokO, l.datO);
    o.dateElement(u"ДатаУчТов"_n, l.datT);
    partyInfo(o, u"СвПрод"_n, l.klic, l.kinn, l.kkpp);
    if (gtd)
        o.textElement(u"РегНомТД"_n, l.gtd);
    o.close();
}

// The buyer a sales line names: the organization itself on a sale made as tax agent (SoldAsTaxAgent), the
// line's counterparty otherwise.
struct Buyer {
    // References into either the organization or the line. Both outlive the Buyer in each caller,
    // so the Buyer must not be kept beyond the line being written.
    const QString &klic, &kinn, &kkpp;
};
struct Organization {
    QString lic, inn, kpp;
};
Buyer buyerOf(const StoredLine& l, const Organization& org) {
    // On a sale made as tax agent, the organization itself is written as the buyer.
    if (SoldAsTaxAgent(l))
        return {org.lic, org.inn, org.kpp};
    return {l.klic, l.kinn, l.kkpp};
}

void salesLine(Out& o, const XmlFormat& f, const xml::Name& element, qint64 n, const StoredLine& l,
               const LineExport& x, const Organization& org) {
    const Buyer b = buyerOf(l, org);
    o.open(element);
    o.integer(u"НомерПор"_n, n, true);
    invoiceAttributes(o, x);
    o.opt(u"ОКВ"_n, x.val);
    // 5.04: the value is there when the exempt value is not, and a rate's tax goes with its value.
    const bool rules = f.pairedAttributes;
    // Both value attributes are read from the same sumK.
    o.kopecks(u"СтоимПродСФВ"_n, x.sumK, false);
    // In the paired format, the value is required when the line has no exempt value.
    o.kopecks(u"СтоимПродСФ"_n, x.sumK, rules && x.stoNeK.isZero());
    if (f.rate20)
        o.kopecks(u"СтоимПродСФ20"_n, x.sto20K, false);
    o.kopecks(u"СтоимПродСФ18"_n, x.sto18K, false);
    o.kopecks(u"СтоимПродСФ10"_n, x.sto10K, false);
    o.kopecks(u"СтоимПродСФ0"_n, x.sto00K, false);
    if (f.rate20)
        o.kopecks(u"СумНДССФ20"_n, x.nal20K, false);
    // In the paired format, an 18 % or 10 % value that is non-zero forces its tax out, even as
    // zero.
    o.kopecks(u"СумНДССФ18"_n, x.nal18K, rules && !x.sto18K.isZero());
    o.kopecks(u"СумНДССФ10"_n, x.nal10K, rules && !x.sto10K.isZero());
    o.kopecks(u"СтоимПродОсв"_n, x.stoNeK, false);
    const bool gtd = !f.customsAttribute && !l.gtd.isEmpty();
    const bool any = anyCode(x) || gtd || l.datO.isValid() || hasParty(b.klic, b.kinn, b.kkpp);
    // Unlike purchases, the customs number comes before the payment document here.
    children(o, any);
    if (!any)
        return;
    operationCodes(o, x);
    if (gtd)
        o.textElement(u"РегНомТД"_n, l.gtd);
    paymentDoc(o, true, l.dokO, l.datO);
    partyInfo(o, u"СвПокуп"_n, b.klic, b.kinn, b.kkpp);
    o.close();
}

// Section 10. The buyer is written only when the line has one, and the journal's amounts always: the
// format's types allow no empty INN or KPP.
void issuedJournalLine(Out& o, const XmlFormat& f, qint64 n, const StoredLine& l, const LineExport& x,
                       const Organization& org) {
    const Buyer b = buyerOf(l, org);
    o.open(u"ЖУчВыстСчФСтр"_n);
    o.integer(u"НомерПор"_n, n, true);
    o.date(u"ДатаВыст"_n, l.datG);
    invoiceAttributes(o, x);
    // Always has children, because СвПосрДеят is written on each line.
    o.endStart();
    operationCodes(o, x);
    // The payment document belongs to formats other than journals504.
    if (!f.journals504)
        paymentDoc(o, false, l.dokO, l.datO);
    partyInfo(o, u"СвПокуп"_n, b.klic, b.kinn, b.kkpp);
    o.open(u"СвПосрДеят"_n);
    // 5.04 asks for the invoice received from the seller, which the line does not keep apart: the invoice
    // the line records stands for it. A correction invoice carries its differences, not the invoice's totals.
    const bool correction = !x.dokKK.isEmpty() || x.datKK.isValid();
    // Both the number and the date of the seller's invoice are required here. The date is checked
    // explicitly, because o.date would otherwise drop an invalid date without an error.
    if (f.journals504) {
        o.need(u"НомСчФОтПрод"_n, x.dokFK);
        if (!x.datFK.isValid())
            throw ExportError(u"Не заполнен обязательный реквизит"_s, FieldLabel(u"ДатаСчФОтПрод"_s));
        o.date(u"ДатаСчФОтПрод"_n, x.datFK);
    }
    o.opt(u"ОКВ"_n, x.val);
    // Outside journals504, the totals are written on each line, including corrections.
    if (!f.journals504 || !correction) {
        o.kopecks(u"СтоимТовСчФВс"_n, x.sumJ, true);
        o.kopecks(u"СумНДССчФ"_n, x.nalJ, true);
    }
    o.kopecks(u"РазСтКСчФУм"_n, x.sumUmJ, true);
    o.kopecks(u"РазСтКСчФУв"_n, x.sumUvJ, true);
    o.kopecks(u"РазНДСКСчФУм"_n, x.nalUmJ, true);
    o.kopecks(u"РазНДСКСчФУв"_n, x.nalUvJ, true);
    // СвПосрДеят has no children but is ended as a start tag and closed, unlike the empty elements
    // above.
    o.endStart();
    o.close();
    // Closes ЖУчВыстСчФСтр.
    o.close();
}

// Section 11. The dates and numbers of corrections the line does not have are left out rather than written
// empty or as 0, which the format's types forbid; the date of receipt and the invoice are required.
void receivedJournalLine(Out& o, const XmlFormat& f, qint64 n, const StoredLine& l, const LineExport& x) {
    o.open(u"ЖУчПолучСчФСтр"_n);
    o.integer(u"НомерПор"_n, n, true);
    // Checked explicitly, because o.date would drop an invalid date silently.
    if (!l.datG.isValid())
        throw ExportError(u"Не заполнен обязательный реквизит"_s, FieldLabel(u"ДатаПолуч"_s));
    o.date(u"ДатаПолуч"_n, l.datG);
    o.need(u"НомСчФПрод"_n, x.dokFK);
    if (!x.datFK.isValid())
        throw ExportError(u"Не заполнен обязательный реквизит"_s, FieldLabel(u"ДатаСчФПрод"_s));
    o.date(u"ДатаСчФПрод"_n, x.datFK);
    o.integer(u"НомИспрСчФ"_n, x.dokFIK, false);
    o.date(u"ДатаИспрСчФ"_n, x.datFIK);
    o.opt(u"НомКСчФПрод"_n, x.dokKK);
    o.date(u"ДатаКСчФПрод"_n, x.datKK);
    o.integer(u"НомИспрКСчФ"_n, x.dokKIK, false);
    o.date(u"ДатаИспрКСчФ"_n, x.datKIK);
    // 5.04 requires the kind of deal, which the lines do not keep: the journals hold an intermediary's
    // invoices, written as the deal of an intermediary.
    if (f.journals504)
        o.ascii(u"КодВидСд"_n, "1");
    o.opt(u"ОКВ"_n, x.val);
    // The journal amounts are written even at zero, in the same order as in the issued journal.
    o.kopecks(u"СтоимТовСчФВс"_n, x.sumJ, true);
    o.kopecks(u"СумНДССчФ"_n, x.nalJ, true);
    o.kopecks(u"РазСтКСчФУм"_n, x.sumUmJ, true);
    o.kopecks(u"РазСтКСчФУв"_n, x.sumUvJ, true);
    o.kopecks(u"РазНДСКСчФУм"_n, x.nalUmJ, true);
    o.kopecks(u"РазНДСКСчФУв"_n, x.nalUvJ, true);
    children(o, anyCode(x));
    // The line is closed empty by children when it has no codes, so nothing is left to close.
    if (!anyCode(x))
        return;
    operationCodes(o, x);
    o.close();
}

// Section 12: the value without tax is the value with tax less the tax.
void article173Line(Out& o, const StoredLine& l, const LineExport& x) {
    o.open(u"ВыстСчФ_173.5"_n);
    // Section 12 takes the invoice number and date from the line itself, not from the exported
    // columns.
    o.need(u"НомСчФ"_n, l.dokF);
    o.date(u"ДатаСчФ"_n, l.datF);
    o.opt(u"ОКВ"_n, x.val);
    // For example, 1200.00 with tax 200.00 gives 1000.00 without tax.
    o.kopecks(u"СтоимТовБНалВс"_n, x.sumJ - x.nalJ, true);
    o.kopecks(u"СумНалПокуп"_n, x.nalJ, true);
    o.kopecks(u"СтоимТовСНалВс"_n, x.sumJ, true);
    const bool party = hasParty(l.klic, l.kinn, l.kkpp);
    // A line without a buyer is closed empty.
    children(o, party);
    if (!party)
        return;
    partyInfo(o, u"СвПокуп"_n, l.klic, l.kinn, l.kkpp);
    o.close();
}

QString linePlace(const SectionFile& sec, qint64 n, const StoredLine& l) {
    QString place = u"Раздел "_s + sec.number + u", строка "_s + QString::number(n);
    // A line marked "k" names its own document (dokI and datI) in the place outside section 12,
    // where dokF and datF are used.
    const QString number = l.skorr == u"k"_s && sec.code != u"ff"_s ? l.dokI : l.dokF;
    const QDate date = l.skorr == u"k"_s && sec.code != u"ff"_s ? l.datI : l.datF;
    // A place such as "Раздел 9, строка 5 (счет-фактура № 12 от …)" with the date in dd.MM.yyyy;
    // the parentheses are left out when the line has neither number nor date.
    if (!number.isEmpty() || date.isValid()) {
        place += u" (счет-фактура"_s;
        if (!number.isEmpty())
            place += u" № "_s + number;
        if (date.isValid())
            place += u" от "_s + date.toString(u"dd.MM.yyyy"_s);
        place += u')';
    }
    return place;
}

} // namespace

const XmlFormat* FindXmlFormat(const QString& version) {
    // Built once on first use; the returned pointers point into this static list, so they stay
    // valid for the program's lifetime.
    static const QList<XmlFormat> formats = [] {
        QList<XmlFormat> f;
        XmlFormat v504;
        v504.version = u"5.04"_s;
        v504.form2015 = v504.okved = v504.customsAttribute = true;
        v504.investmentSign = v504.rate20 = false;
        v504.realEstate = v504.codedCorrections = v504.journals504 = v504.pairedAttributes = true;
        // Schemas are indexed like SectionFiles' fileIndex: 0 is the main file, 1–7 are sections
        // 8–12. The empty eighth entry leaves the section 12 file without a schema, so it passes
        // validation.
        v504.schemas = {u"NO_NDS_1_003_00_05_04_02.xsd"_s,    u"NO_NDS.8_1_003_01_05_04_04.xsd"_s,
                        u"NO_NDS.81_1_003_02_05_04_04.xsd"_s, u"NO_NDS.9_1_003_03_05_04_03.xsd"_s,
                        u"NO_NDS.91_1_003_04_05_04_03.xsd"_s, u"NO_NDS.10_1_003_05_05_04_03.xsd"_s,
                        u"NO_NDS.11_1_003_06_05_04_03.xsd"_s, QString()};
        // 5.05 keeps the 2015–2018 form but none of 5.04's real-estate, coded-correction, journal
        // or paired rules that are set explicitly here.
        XmlFormat v505;
        v505.version = u"5.05"_s;
        v505.form2015 = v505.okved = true;
        v505.investmentSign = v505.rate20 = false;
        XmlFormat v506;
        v506.version = u"5.06"_s;
        v506.okved = true;
        v506.investmentSign = false;
        f << v504 << v505 << v506;
        // 5.07 to 5.10 keep every flag at the value a default-constructed XmlFormat has.
        for (const char16_t* v : {u"5.07", u"5.08", u"5.09", u"5.10"}) {
            XmlFormat later;
            later.version = str(v);
            f << later;
        }
        return f;
    }();
    for (const XmlFormat& f : formats)
        if (f.version == version)
            return &f;
    return nullptr;
}

const QList<SectionFile>& SectionFiles() {
    // Each entry holds the line code, section number, marker and flag columns, file index,
    // document index, main-file sign, book element, line element, reference element, reference
    // attribute and correction sign. The list order is the order of the signs and references in
    // the main file. Section 12 has no book, so its lines sit directly under Документ.
    static const QList<SectionFile> files = {
        {u"kp"_s, u"8"_s, u"R080_Z"_s, u"R080P001"_s, 1, "0000080", u"ПризнСвед8", u"КнигаПокуп", u"КнПокСтр",
         u"КнигаПокуп", u"НаимКнПок", u"ПризнНал8"},
        {u"dp"_s, u"8.1"_s, u"R081_Z"_s, u"R081P001"_s, 2, "0000081", u"ПризнСвед81", u"КнигаПокупДЛ",
         u"КнПокДЛСтр", u"КнигаПокупДЛ", u"НаимКнПокДЛ", u"ПризнНал81"},
        {u"kr"_s, u"9"_s, u"R090_Z"_s, u"R090P001"_s, 3, "0000090", u"ПризнСвед9", u"КнигаПрод", u"КнПродСтр",
         u"КнигаПрод", u"НаимКнПрод", u"ПризнНал9"},
        {u"dr"_s, u"9.1"_s, u"R091_Z"_s, u"R091P001"_s, 4, "0000091", u"ПризнСвед91", u"КнигаПродДЛ",
         u"КнПродДЛСтр", u"КнигаПродДЛ", u"НаимКнПродДЛ", u"ПризнНал91"},
        {u"fr"_s, u"10"_s, u"R100_Z"_s, u"R100P001"_s, 5, "0000100", u"ПризнСвед10", u"ЖУчВыстСчФ",
         u"ЖУчВыстСчФСтр", u"ЖУчВыстСчФ", u"НаимЖУчВыстСчФ", u"ПризнНал10"},
        {u"fp"_s, u"11"_s, u"R110_Z"_s, u"R110P001"_s, 6, "0000110", u"ПризнСвед11", u"ЖУчПолучСчФ",
         u"ЖУчПолучСчФСтр", u"ЖУчПолучСчФ", u"НаимЖУчПолучСчФ", u"ПризнНал11"},
        {u"ff"_s, u"12"_s, u"R120_Z"_s, u"R120P001"_s, 7, "0000120", u"ПризнСвед12", u"", u"ВыстСчФ_173.5",
         u"ВыстСчФ_173.5", u"НаимВыстСчФ_173.5", u"ПризнНал12"},
    };
    return files;
}

void MemoryLines::Read(const QString& section, const std::function<void(const StoredLine&)>& each) {
    // A section with no stored lines produces no calls.
    for (const StoredLine& l : lines.value(section))
        each(l);
}

void WriteMainFile(xml::Writer& w, const XmlFormat& f, const ExportSnapshot& s) {
    Out o(w);
    const RowValues& r = s.row;
    // names[0] is the main file; index k names the file of the section whose fileIndex is k.
    const QStringList names = FileNames(r);
    within(u"Титульный лист"_s, [&] {
        writeFileStart(o, f, names[0]);
        // The per-section signs are written only when the marker of sections 8–12 is set;
        // otherwise only the overall sign "0" appears.
        const bool any = marked(r, u"R08_12_Z"_s);
        o.ascii(u"ПризнНал8-12"_n, any ? "1" : "0");
        if (any)
            for (const SectionFile& sec : SectionFiles())
                o.ascii(sec.mainSign, marked(r, sec.marker) ? "1" : "0");
        o.endStart();

        o.open(u"Документ"_n);
        o.ascii(u"КНД"_n, "1151001");
        o.date(u"ДатаДок"_n, r.date(u"DAT"_s));
        // During reorganization or liquidation, the period code is swapped for its LIKV
        // counterpart from TANDS_V_PER. A period without one stops the export.
        QString period = r.text(u"PER"_s);
        if (!r.text(u"LIKV"_s).isEmpty()) {
            const auto p = TANDS_V_PER::Find(period);
            if (!p)
                throw ExportError(u"Для периода \""_s + period +
                                      u"\" нет кода периода реорганизации (ликвидации) организации"_s,
                                  FieldLabel(u"Период"_s));
            period = p->LIKV;
        }
        o.need(u"Период"_n, period);
        o.need(u"ОтчетГод"_n, r.text(u"GOD"_s));
        o.need(u"КодНО"_n, r.text(u"IFNS2"_s));
        // A missing or non-numeric correction number becomes 0 through toInt, and 0 is written.
        o.integer(u"НомКорр"_n, r.value(u"KOR"_s).toInt(), true);
        o.need(u"ПоМесту"_n, r.text(u"MESTO"_s));
        o.endStart();
        writeTaxpayer(o, f, r);
        writeSigner(o, r);
    });

    // Opened outside any `within`, so each section supplies its own place for its errors.
    o.open(u"НДС"_n);
    o.endStart();
    within(u"Раздел 1"_s, [&] { writeSection1(o, f, r); });
    writeSection2(o, s);
    writeSection3(o, f, s);
    writeSection4(o, f, s);
    writeSection5(o, f, s);
    writeSection6(o, f, s);
    writeSection7(o, s);
    // Each marked section is referenced by its file name with ".xml" appended, so the section
    // files must be written under the same FileNames.
    for (const SectionFile& sec : SectionFiles()) {
        if (!marked(r, sec.marker))
            continue;
        o.open(sec.reference);
        o.w.attr(sec.refAttribute, QString(names[sec.fileIndex] + u".xml"_s));
        o.closeEmpty();
    }
    // The three closes match НДС, Документ and Файл, which were opened above and left open by the
    // title-page part.
    o.close(); // НДС
    o.close(); // Документ
    o.close(); // Файл
}

// Returns the number of stored lines read, which is also the last line number written, starting
// from 1.
qint64 WriteSectionFile(xml::Writer& w, const XmlFormat& f, const ExportSnapshot& s, const SectionFile& sec,
                        LineSource& lines) {
    Out o(w);
    const RowValues& r = s.row;
    within(u"Раздел "_s + sec.number, [&] {
        writeFileStart(o, f, FileNames(r)[sec.fileIndex]);
        o.endStart();
        o.open(u"Документ"_n);
        o.ascii(u"Индекс"_n, sec.index);
        const qint64 kor = r.value(u"KOR"_s).toInt();
        o.integer(u"НомКорр"_n, kor, true);
        // The correction sign is required only on a correction (a non-zero number) and only in
        // formats with sectionMarks.
        if (kor != 0 && f.sectionMarks)
            o.need(sec.sign, r.text(sec.flag));
        o.endStart();
        // The book element stays open around the lines and is closed after the loop.
        if (!sec.book.empty()) {
            o.open(sec.book);
            if (f.sectionMarks)
                for (const Total& t : bookTotals(sec.code)) {
                    if (!f.rate20 && t.rate20)
                        continue;
                    const Money m = r.money(str(f.form2015 ? t.column2015 : t.column));
                    // The purchase books' totals are always written, the sales books' only when not zero.
                    o.kopecks(t.attribute, m, sec.code == u"kp"_s || sec.code == u"dp"_s);
                }
            o.endStart();
        }
    });

    qint64 n = 0;
    const xml::Name& lineElement = sec.line;
    const LineSection kind = LineSectionOf(sec.code);
    const Organization org{r.text(u"LIC"_s), r.text(u"INN"_s), r.text(u"KPP"_s)};
    lines.Read(sec.code, [&](const StoredLine& l) {
        // Incremented before the line is written, so the place of an error names the failing line.
        ++n;
        try {
            // The exported columns are computed for the section's kind; an ExportError from this
            // step also gets the line's place.
            const LineExport x = ExportColumns(l, kind);
            switch (kind) {
            case LineSection::Purchases:
            case LineSection::PurchaseSheets:
                purchaseLine(o, f, lineElement, kind == LineSection::PurchaseSheets, n, l, x);
                break;
            case LineSection::Sales:
            case LineSection::SalesSheets:
                salesLine(o, f, lineElement, n, l, x, org);
                break;
            case LineSection::IssuedJournal:
                issuedJournalLine(o, f, n, l, x, org);
                break;
            case LineSection::ReceivedJournal:
                receivedJournalLine(o, f, n, l, x);
                break;
            case LineSection::Article173:
                article173Line(o, l, x);
                break;
            }
        } catch (ExportError& e) {
            // A place set deeper (by `within` inside a writer) is kept.
            if (e.place.isEmpty())
                e.place = linePlace(sec, n, l);
            throw;
        }
    });
    if (!sec.book.empty())
        o.close();
    o.close(); // Документ
    o.close(); // Файл
    return n;
}

} // namespace decl
