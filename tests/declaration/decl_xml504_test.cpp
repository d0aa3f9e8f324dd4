// The files of the 2015–2018 form: 5.04 written through the export and validated against the tax service's
// schemas (and the rules the schemas write in their appinfo), a value a schema refuses stopping the export,
// 5.05 byte for byte against golden files.
#include "decl_fixture.h"
#include "declaration/decl_export.h"
#include "declaration/decl_forms.h"
#include "declaration/decl_schema.h"
#include "xml_check.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using fixture::Declaration;
using fixture::Roubles;
using xmlcheck::Node;
using xmlcheck::ReadBack;

namespace {

const QString kSchemas = QStringLiteral(VANOR_SOURCE_DIR "/src/declaration/xsd-5.04/");

// The table of forms as it stands once the 2015–2018 form is kept: every form the program writes.
const QList<decl::FormYears>& formsAvailable() {
    static const QList<decl::FormYears> forms = [] {
        QList<decl::FormYears> f = decl::FormTable();
        for (decl::FormYears& y : f)
            if (y.form != decl::Form::None)
                y.available = true;
        return f;
    }();
    return forms;
}

QStringList exportTo(Declaration& d, const QString& dir) {
    decl::ExportOptions options;
    options.forms = &formsAvailable();
    return decl::ExportDeclaration(d.s, d.lines, dir, options);
}

// A declaration of the 2015–2018 form for the 4th quarter of `god` using every section: the declaration row
// with the columns of that form (section 3 at 18 % and 10 % with its lines 105 to 108, the books' 18 %
// totals in the columns the 2019 form keeps for 20 %), appendix 1 to section 3 with the object's address,
// the lines at 18 %. Its calculated values are put in as the data module works them out.
Declaration form2015(const QString& god) {
    Declaration d = fixture::Full();
    for (QList<decl::StoredLine>& lines : d.lines.lines)
        for (decl::StoredLine& l : lines)
            for (decl::StoredLine::Side* s : {&l.r, &l.p}) {
                s->sto18 = s->sto20;
                s->nal18 = s->nal20;
                s->sto20 = s->nal20 = core::Money();
            }
    d.Recalculate();
    decl::RowValues& r = d.s.row;
    d.set(u"GOD"_s, god);
    d.set(u"PER"_s, u"24"_s);
    d.set(u"DAT"_s, QDate(god.toInt() + 1, 1, 20));
    // The books' totals at 18 % stand where the 2019 form keeps those at 20 %.
    d.set(u"R090P230"_s, r.value(u"R090P235"_s));
    d.set(u"R090P260"_s, r.value(u"R090P265"_s));
    d.set(u"R091P310"_s, fixture::Kopecks((r.money(u"R091P310"_s) + r.money(u"R091P315"_s)).kopecks()));
    d.set(u"R091P340"_s, fixture::Kopecks((r.money(u"R091P340"_s) + r.money(u"R091P345"_s)).kopecks()));
    // Columns of the 2019 form only.
    for (const QString& c : {u"R030P041A"_s, u"R030P041B"_s, u"R030P042A"_s, u"R030P042B"_s, u"R030P043A"_s,
                             u"R030P043B"_s, u"R030P044A"_s, u"R030P044B"_s, u"R030P045A"_s, u"R030P045B"_s,
                             u"R030P046A"_s, u"R030P046B"_s, u"R030P135B"_s, u"R090P235"_s, u"R090P265"_s,
                             u"R091P025"_s, u"R091P055"_s, u"R091P315"_s, u"R091P345"_s})
        d.set(c, fb::Value());
    // Section 3: bases and their taxes at 18 %, 10 %, 18/118, 10/110; the corrections of lines 105 to 108.
    struct Line {
        const char16_t* column;
        qint64 base, tax;
    };
    const Line lines[] = {{u"R030P010", 100000, 18000}, {u"R030P020", 5000, 500}, {u"R030P030", 1180, 180},
                          {u"R030P040", 1100, 100},     {u"R030P105", 1000, 180}, {u"R030P106", 1000, 100},
                          {u"R030P107", 1180, 180},     {u"R030P108", 1100, 100}, {u"R030P109", 500, 90}};
    for (const Line& l : lines) {
        d.set(QString::fromUtf16(l.column) + u'A', Roubles(l.base));
        d.set(QString::fromUtf16(l.column) + u'B', Roubles(l.tax));
    }
    d.set(u"R030P160B"_s, Roubles(250));
    qint64 total = r.money(u"R030P070B"_s).roundedRoubles() + r.money(u"R030P080B"_s).roundedRoubles();
    for (const Line& l : lines)
        total += l.tax;
    qint64 deductions = 0;
    for (const QString& c : {u"R030P120B"_s, u"R030P130B"_s, u"R030P140B"_s, u"R030P150B"_s, u"R030P160B"_s,
                             u"R030P170B"_s, u"R030P180B"_s})
        deductions += r.money(c).roundedRoubles();
    d.set(u"R030P110B"_s, Roubles(total));
    d.set(u"R030P190B"_s, Roubles(deductions));
    d.set(u"R030P200B"_s, Roubles(std::max<qint64>(total - deductions, 0)));
    d.set(u"R030P210B"_s, Roubles(std::max<qint64>(deductions - total, 0)));
    const auto rub = [&r](const char16_t* c) { return r.money(QString::fromUtf16(c)).roundedRoubles(); };
    const qint64 payable = rub(u"R030P200B") + rub(u"R040P130") + rub(u"R060P160");
    const qint64 refundable =
        rub(u"R030P210B") + rub(u"R040P120") + rub(u"R050P080") + rub(u"R050P090") + rub(u"R060P170");
    d.set(u"R010P040"_s, Roubles(std::max<qint64>(payable - refundable, 0)));
    d.set(u"R010P050"_s, Roubles(std::max<qint64>(refundable - payable, 0)));

    // Appendix 1: a building with its address and two year rows.
    d.s.b = {decl::RowValues({{u"NMB"_s, qint64(7)},
                              {u"P010"_s, u"Склад № 2"_s},
                              {u"P020IND"_s, u"101000"_s},
                              {u"P020REG"_s, u"77"_s},
                              {u"P020RAI"_s, QString()},
                              {u"P020GOR"_s, u"Москва"_s},
                              {u"P020PUN"_s, QString()},
                              {u"P020ULI"_s, u"Мясницкая ул."_s},
                              {u"P020DOM"_s, u"10"_s},
                              {u"P020KOR"_s, u"2"_s},
                              {u"P020KVA"_s, QString()},
                              {u"P030"_s, u"1010802"_s},
                              {u"P040"_s, QDate(2014, 3, 1)},
                              {u"P050"_s, QDate(2014, 4, 1)},
                              {u"P060"_s, Roubles(1000000)},
                              {u"P070"_s, Roubles(180000)},
                              {u"P080011"_s, u"2015"_s},
                              {u"P080012"_s, QDate(2015, 1, 10)},
                              {u"P080013"_s, fb::Value(fb::Scaled{250000, 4})},
                              {u"P080021"_s, u"2016"_s},
                              {u"P080022"_s, QDate(2016, 2, 1)},
                              {u"P080023"_s, fb::Value(fb::Scaled{125000, 4})}})};
    return d;
}

// The rules the 5.04 schemas write in their appinfo, which xmllint does not check, on one file of a set:
// what is wrong, one text each.
QStringList appinfoRules(const Node& root, const QString& fileName, const QStringList& names) {
    QStringList wrong;
    const auto has = [](const Node* n, const QString& a) { return n && n->has(a); };
    if (root.attr(u"ИдФайл"_s) + u".xml"_s != fileName)
        wrong << u"ИдФайл is not the file's name"_s;
    const Node* doc = root.child(u"Документ"_s);
    if (!doc)
        return wrong << u"no Документ"_s;
    if (fileName.startsWith(u"NO_NDS_"_s)) {
        // The section flags all there when ПризнНал8-12 is 1, none otherwise; each flag 1 with its reference,
        // each reference the name of a file of the set.
        const QStringList flags = {u"ПризнНал8"_s,  u"ПризнНал81"_s, u"ПризнНал9"_s, u"ПризнНал91"_s,
                                   u"ПризнНал10"_s, u"ПризнНал11"_s, u"ПризнНал12"_s};
        const QStringList references = {u"КнигаПокуп"_s,   u"КнигаПокупДЛ"_s, u"КнигаПрод"_s,
                                        u"КнигаПродДЛ"_s,  u"ЖУчВыстСчФ"_s,   u"ЖУчПолучСчФ"_s,
                                        u"ВыстСчФ_173.5"_s};
        const bool any = root.attr(u"ПризнНал8-12"_s) == u"1"_s;
        const Node* nds = doc->child(u"НДС"_s);
        for (int i = 0; i < flags.size(); ++i) {
            if (root.has(flags[i]) != any)
                wrong << flags[i] + u" present against ПризнНал8-12"_s;
            const Node* ref = nds ? nds->child(references[i]) : nullptr;
            if (root.attr(flags[i]) == u"1"_s && !ref)
                wrong << references[i] + u" missing"_s;
            if (ref && !names.contains(ref->attributes.value(0).second))
                wrong << references[i] + u" names no file of the set"_s;
        }
        // A head of an organization signs with his name; a representative with his document.
        const Node* signer = doc->child(u"Подписант"_s);
        if (signer && doc->find(u"НПЮЛ"_s) && !signer->child(u"ФИО"_s))
            wrong << u"Подписант without ФИО"_s;
        if (signer && signer->attr(u"ПрПодп"_s) == u"2"_s && !signer->child(u"СвПред"_s))
            wrong << u"a representative without СвПред"_s;
        if (const Node* reorg = doc->find(u"СвРеоргЮЛ"_s))
            for (const QString& a : {u"ИННЮЛ"_s, u"КПП"_s})
                if (reorg->has(a) != (reorg->attr(u"ФормРеорг"_s) != u"0"_s))
                    wrong << u"СвРеоргЮЛ/"_s + a;
        const Node* s1 = doc->find(u"СумУплНП"_s);
        if (has(s1, u"ОКТМО"_s) && !has(s1, u"КБК"_s))
            wrong << u"СумУплНП: ОКТМО without КБК"_s;
        if (has(s1, u"ОКТМО"_s) && !has(s1, u"СумПУ_173.5"_s) && !has(s1, u"СумПУ_173.1"_s))
            wrong << u"СумУплНП: neither СумПУ"_s;
        // Period 24 (or 56) alone carries appendix 1 to section 3.
        if (doc->find(u"СумВосУпл"_s) && doc->attr(u"Период"_s) != u"24"_s &&
            doc->attr(u"Период"_s) != u"56"_s)
            wrong << u"СумВосУпл outside the 4th quarter"_s;
        const auto oneOf = [&](const QString& element, const QString& a, const QString& b) {
            const Node* p = doc->find(element);
            QList<const Node*> all;
            if (p && p->name == element) {
                std::function<void(const Node&)> walk = [&](const Node& n) {
                    if (n.name == element)
                        all << &n;
                    for (const Node& c : n.children)
                        walk(c);
                };
                walk(*doc);
            }
            for (const Node* n : all)
                if (!n->has(a) && !n->has(b))
                    wrong << element + u": neither "_s + a + u" nor "_s + b;
        };
        oneOf(u"СведНалГодИ"_s, u"СумНалИсч"_s, u"СумНалВыч"_s);
        oneOf(u"СумОпер1010448"_s, u"КорНалБазаУв"_s, u"КорНалБазаУм"_s);
        oneOf(u"СумОпер1010450"_s, u"КорНалБазаУв"_s, u"КорНалБазаУм"_s);
        oneOf(u"НалВычПред0"_s, u"СумВозмПдтв"_s, u"СумВозмНеПдтв"_s);
        for (const Node* p : doc->find(u"НалВычПред0"_s) ? doc->find(u"НалВычПред0"_s)->all(u"СумПер"_s)
                                                         : QList<const Node*>())
            for (const Node* o : p->all(u"СумОпер5"_s)) {
                const bool confirmed = o->has(u"НалБазаПод"_s), deducted = o->has(u"НалВычПод"_s);
                const bool notConfirmed = o->has(u"НалБазаНеПод"_s), notDeducted = o->has(u"НалВычНеПод"_s);
                if (confirmed != deducted || notConfirmed != notDeducted || (!confirmed && !notConfirmed))
                    wrong << u"СумОпер5 pairs"_s;
            }
        if (const Node* s6 = doc->find(u"НалНеПодтв0"_s);
            s6 && s6->child(u"СумОпер6"_s) && !s6->has(u"СумНал164Ит"_s))
            wrong << u"НалНеПодтв0 without СумНал164Ит"_s;
        return wrong;
    }
    // A section file: its flag with a correction only; a section with lines has its book (or lines).
    const QString number = xmlcheck::PrefixOf(fileName).mid(7);
    const QString sign = u"ПризнСвед"_s + number;
    if (doc->has(sign) != (doc->attr(u"НомКорр"_s) != u"0"_s))
        wrong << sign + u" against НомКорр"_s;
    if (doc->has(sign) && doc->attr(sign) == u"0"_s && doc->children.isEmpty())
        wrong << u"a section with lines without its book"_s;
    if (doc->has(sign) && doc->attr(sign) == u"1"_s && !doc->children.isEmpty())
        wrong << u"a section without lines with a book"_s;
    std::function<void(const Node&)> lines = [&](const Node& n) {
        // The corrections of an invoice go in pairs of number and date.
        if (n.has(u"НомСчФПрод"_s)) {
            if (n.has(u"НомИспрСчФ"_s) != n.has(u"ДатаИспрСчФ"_s))
                wrong << n.name + u": НомИспрСчФ/ДатаИспрСчФ"_s;
            if (n.has(u"НомИспрКСчФ"_s) != n.has(u"ДатаИспрКСчФ"_s))
                wrong << n.name + u": НомИспрКСчФ/ДатаИспрКСчФ"_s;
            const bool correction =
                n.has(u"НомКСчФПрод"_s) || n.has(u"ДатаКСчФПрод"_s) || n.has(u"НомИспрКСчФ"_s);
            if (correction && !(n.has(u"НомКСчФПрод"_s) && n.has(u"ДатаКСчФПрод"_s)))
                wrong << n.name + u": НомКСчФПрод/ДатаКСчФПрод"_s;
            // Section 9: a value there or an exempt value, each rate's value with its tax.
            if (n.name.startsWith(u"КнПрод"_s)) {
                if (!n.has(u"СтоимПродСФ"_s) && !n.has(u"СтоимПродОсв"_s))
                    wrong << n.name + u": neither СтоимПродСФ nor СтоимПродОсв"_s;
                for (const QString& rate : {u"18"_s, u"10"_s})
                    if (n.has(u"СтоимПродСФ"_s + rate) && !n.has(u"СумНДССФ"_s + rate))
                        wrong << n.name + u": СтоимПродСФ"_s + rate + u" without its tax"_s;
            }
            // The journals: an ordinary invoice with its totals, a correction with its differences only.
            const Node* p = n.name == u"ЖУчВыстСчФСтр"_s    ? n.child(u"СвПосрДеят"_s)
                            : n.name == u"ЖУчПолучСчФСтр"_s ? &n
                                                            : nullptr;
            if (p) {
                if (n.name == u"ЖУчВыстСчФСтр"_s && correction == p->has(u"СтоимТовСчФВс"_s))
                    wrong << n.name + u": СтоимТовСчФВс against the correction"_s;
                if (!correction && !p->has(u"СумНДССчФ"_s))
                    wrong << n.name + u": no СумНДССчФ"_s;
                if (correction && !p->has(u"РазСтКСчФУм"_s) && !p->has(u"РазСтКСчФУв"_s))
                    wrong << n.name + u": a correction without its differences"_s;
                if (p->has(u"РазСтКСчФУв"_s) && !p->has(u"РазНДСКСчФУв"_s))
                    wrong << n.name + u": РазСтКСчФУв without its tax"_s;
                if (p->has(u"РазСтКСчФУм"_s) && !p->has(u"РазНДСКСчФУм"_s))
                    wrong << n.name + u": РазСтКСчФУм without its tax"_s;
            }
        }
        for (const Node& c : n.children)
            lines(c);
    };
    lines(*doc);
    return wrong;
}

QString schemaOf(const QString& name) {
    return decl::FindXmlFormat(u"5.04"_s)->schemas.value(decl::FileIndexOf(name));
}

} // namespace

// The 2015–2018 form's years are refused while the program does not keep that form, and written in 5.04
// (before 2017) or 5.05 once it does.
TEST(DeclXml504, FormatWhenTheFormIsKept) {
    for (const QString& god : {u"2015"_s, u"2016"_s, u"2017"_s, u"2018"_s}) {
        QList<decl::FormYears> without = decl::FormTable();
        for (decl::FormYears& f : without)
            if (f.form == decl::Form::A15)
                f.available = false;
        const decl::FormatChoice refused = decl::ChooseFormat(god, u"24"_s, without);
        EXPECT_EQ(refused.format, nullptr);
        EXPECT_EQ(refused.refusal, u"Форма декларации за 2015 - 2018 годы в программе отсутствует"_s);
        const decl::FormatChoice chosen = decl::ChooseFormat(god, u"24"_s, formsAvailable());
        ASSERT_NE(chosen.format, nullptr) << god.toStdString();
        EXPECT_EQ(chosen.format->version, god < u"2017"_s ? u"5.04"_s : u"5.05"_s);
    }
}

// A 2016 declaration using every section: eight files, each but section 12's valid against its schema (the
// export checks them itself; xmllint checks them again here) and keeping the rules of the schemas' appinfo;
// section 3 by its rates with lines 105 to 108, appendix 1 with the object's address.
TEST(DeclXml504, EverySectionValidAgainstTheSchemas) {
    Declaration d = form2015(u"2016"_s);
    QTemporaryDir dir;
    const QStringList names = exportTo(d, dir.path());
    ASSERT_EQ(names.size(), 8);
    for (const QString& n : names) {
        SCOPED_TRACE(n.toStdString());
        const QString schema = schemaOf(n);
        if (n.startsWith(u"NO_NDS.12_"_s))
            EXPECT_TRUE(schema.isEmpty());
        else
            EXPECT_EQ(xmlcheck::Xmllint(dir.filePath(n), kSchemas + schema), QString());
        const Node root = ReadBack(dir.filePath(n));
        EXPECT_EQ(root.attr(u"ВерсФорм"_s), u"5.04"_s);
        EXPECT_EQ(appinfoRules(root, n, names), QStringList());
    }

    const Node main = ReadBack(dir.filePath(names[0]));
    const Node* base = main.find(u"СумНалОб"_s);
    ASSERT_NE(base, nullptr);
    QStringList order;
    for (const Node& c : base->children)
        order << c.name + u' ' + c.attr(u"НалБаза"_s) + u'/' + c.attr(u"СумНал"_s);
    EXPECT_EQ(order, (QStringList{u"РеалТов18 100000/18000"_s, u"РеалТов10 5000/500"_s,
                                  u"РеалТов118 1180/180"_s, u"РеалТов110 1100/100"_s,
                                  u"ОплПредПост 12000/2000"_s, u"СумНалВосст /"_s, u"КорРеалТов18 1000/180"_s,
                                  u"КорРеалТов10 1000/100"_s, u"КорРеалТов118 1180/180"_s,
                                  u"КорРеалТов110 1100/100"_s, u"КорРеалПредИК 500/90"_s}));
    EXPECT_EQ(base->attr(u"НалВосстОбщ"_s), u"21630"_s);
    const Node* deductions = main.find(u"СумНалВыч"_s);
    EXPECT_FALSE(deductions->has(u"НалИсчРозн"_s));
    EXPECT_EQ(deductions->attr(u"НалУплТамож"_s), u"500"_s);
    EXPECT_EQ(deductions->attr(u"НалУплНОТовТС"_s), u"250"_s);

    const Node* object = main.find(u"СумВосУпл"_s);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->attr(u"НаимНедв"_s), u"Склад № 2"_s);
    EXPECT_EQ(object->attr(u"КодОпНедв"_s), u"1010802"_s);
    EXPECT_EQ(object->attr(u"ДатаВводОН"_s), u"01.03.2014"_s);
    EXPECT_EQ(object->attr(u"СтВводОН"_s), u"1000000"_s);
    EXPECT_EQ(object->attr(u"НалВычОН"_s), u"180000"_s);
    const Node* address = object->child(u"АдрМННед"_s);
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->attributes, (QList<std::pair<QString, QString>>{{u"Индекс"_s, u"101000"_s},
                                                                       {u"КодРегион"_s, u"77"_s},
                                                                       {u"Город"_s, u"Москва"_s},
                                                                       {u"Улица"_s, u"Мясницкая ул."_s},
                                                                       {u"Дом"_s, u"10"_s},
                                                                       {u"Корпус"_s, u"2"_s}}));
    const QList<const Node*> years = object->all(u"СведНалГод"_s);
    ASSERT_EQ(years.size(), 2);
    EXPECT_EQ(years[0]->attr(u"НалГод"_s), u"4500"_s); // 180 000 ÷ 10 × 25 %
    EXPECT_EQ(years[1]->attr(u"ДоляНеОбл"_s), u"12.5"_s);
    EXPECT_NE(main.find(u"СумОпер1010447"_s), nullptr);
    EXPECT_NE(main.find(u"СумОпер1010449"_s), nullptr);
    EXPECT_EQ(main.find(u"КорНБВозврТов"_s), nullptr);
    EXPECT_EQ(main.find(u"СвНП"_s)->attr(u"ОКВЭД"_s), u"46.90"_s);
}

// What a schema refuses stops the export before anything reaches the folder, naming the file, the element
// and attribute and xmllint's reason: a KPP of eight digits, the region of an object's address left empty.
TEST(DeclXml504, AValueTheSchemaRefusesStopsTheExport) {
    struct Case {
        const char* what;
        std::function<void(Declaration&)> change;
        QString field, file;
    };
    const QList<Case> cases = {
        {"a KPP of eight digits", [](Declaration& d) { d.set(u"KPP"_s, u"77010100"_s); },
         u"атрибут КПП элемента НПЮЛ"_s, u"NO_NDS_"_s},
        {"a buyer's KPP of eight digits in section 9",
         [](Declaration& d) { d.lines.lines[u"kr"_s][0].kkpp = u"77030100"_s; },
         u"атрибут КПП элемента СведЮЛ"_s, u"NO_NDS.9_"_s},
        {"a region code of one digit in an object's address",
         [](Declaration& d) { d.s.b[0].set(u"P020REG"_s, u"7"_s); }, u"атрибут КодРегион элемента АдрМННед"_s,
         u"NO_NDS_"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Declaration d = form2015(u"2016"_s);
        c.change(d);
        QTemporaryDir dir;
        QFile earlier(dir.filePath(u"NO_NDS_earlier.xml"_s));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.close();
        try {
            exportTo(d, dir.path());
            ADD_FAILURE() << "written";
        } catch (const decl::ExportError& e) {
            EXPECT_TRUE(e.text.startsWith(u"Файл не соответствует схеме формата 5.04: "_s))
                << e.text.toStdString();
            EXPECT_GT(e.text.size(), 45) << "xmllint's reason";
            EXPECT_EQ(e.field, c.field);
            EXPECT_TRUE(e.place.startsWith(u"Файл "_s + c.file)) << e.place.toStdString();
            EXPECT_TRUE(e.place.contains(u".xml, строка "_s)) << e.place.toStdString();
            EXPECT_TRUE(e.message().contains(c.field));
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{u"NO_NDS_earlier.xml"_s});
    }
}

// Without xmllint the 5.04 files are not let through unchecked; the formats without schemas are written.
TEST(DeclXml504, NoXmllintNoExportOf504) {
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");
    Declaration d = form2015(u"2016"_s);
    QTemporaryDir dir;
    try {
        exportTo(d, dir.path());
        ADD_FAILURE() << "written";
    } catch (const decl::ExportError& e) {
        EXPECT_EQ(e.text, u"Не найдена программа xmllint (пакет libxml2-utils): файлы формата 5.04 нельзя "
                          u"проверить по схемам налоговой службы, выгрузка отменена"_s);
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    Declaration later = form2015(u"2017"_s);
    EXPECT_EQ(exportTo(later, dir.path()).size(), 8);
    qputenv("PATH", path);
}

// A full 2017 declaration and a primary one of the 3rd quarter of 2018 with sections 9 and 9.1 alone, in
// 5.05, byte for byte; each file read back by a parser.
TEST(DeclXml504, GoldenFilesOf505) {
    Declaration primary = form2015(u"2018"_s);
    primary.set(u"KOR"_s, qint64(0));
    primary.set(u"PER"_s, u"23"_s);
    primary.s.b.clear();
    for (const QString& sec : {u"kp"_s, u"dp"_s, u"fr"_s, u"fp"_s, u"ff"_s})
        primary.lines.lines.remove(sec);
    for (const QString& z : {u"R080_Z"_s, u"R081_Z"_s, u"R100_Z"_s, u"R110_Z"_s, u"R120_Z"_s})
        primary.set(z, QString());
    const std::pair<QString, Declaration> cases[] = {{u"full_5.05"_s, form2015(u"2017"_s)},
                                                     {u"primary_5.05"_s, primary}};
    for (auto [kase, d] : cases) {
        QTemporaryDir dir;
        const QStringList names = exportTo(d, dir.path());
        ASSERT_EQ(names.size(), kase == u"full_5.05"_s ? 8 : 3);
        for (const QString& n : names) {
            const QString path = dir.filePath(n);
            EXPECT_EQ(xmlcheck::Xmllint(path), QString()) << n.toStdString();
            EXPECT_EQ(ReadBack(path).attr(u"ВерсФорм"_s), u"5.05"_s);
            xmlcheck::expectGolden(kase + u'_' + xmlcheck::PrefixOf(n) + u".xml"_s, xmlcheck::bytesOf(path));
        }
    }
}
