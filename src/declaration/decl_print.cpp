/*
 * Turns the main XML file of a VAT declaration back into printable lines and fills the report from
 * them. parse reads the whole file into a tree of Node. ReadMainFile then walks the tree in the
 * form's order, title page and sections 1 to 7, and a Printer appends one PrintedLine per form
 * line; a section whose element is absent is skipped whole. PrintFormedDeclaration writes a formed
 * declaration into a temporary folder of its own through ExportFormedDeclaration and reads back
 * the first file written. FillDeclarationReport splits the lines into three datasets around
 * section 3, and PrintRefusal turns this file's and the export's exceptions into the message
 * shown.
 */
#include "decl_print.h"

#include "decl_form.h"
#include "ta19nds_dm.h"

#include "fb/charset.h"
#include "report/dataset.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace decl {

// Keeps the text twice: what() holds it as converted by toStdString, and message holds the QString
// that PrintRefusal returns.
PrintError::PrintError(const QString& m) : std::runtime_error(m.toStdString()), message(m) {}

namespace {

// The main file as a tree: small enough to hold whole, read in the order of the form rather than the file.
struct Node {
    QString name;
    QList<QXmlStreamAttribute> attributes;
    // Each node owns its children. The raw pointers that child and all hand out stay valid as long
    // as the root lives.
    std::vector<std::unique_ptr<Node>> children;

    // Returns the first attribute of that qualified name, or empty when there is none, so a
    // missing attribute and an empty one print alike.
    QString attr(const QString& n) const {
        for (const QXmlStreamAttribute& a : attributes)
            if (a.qualifiedName() == n)
                return a.value().toString();
        return {};
    }
    // Returns the first child of that name only; repeated elements are read with all.
    const Node* child(const QString& n) const {
        for (const auto& c : children)
            if (c->name == n)
                return c.get();
        return nullptr;
    }
    // Returns every child of that name in file order, so repeated blocks print in the order they
    // were written.
    QList<const Node*> all(const QString& n) const {
        QList<const Node*> out;
        for (const auto& c : children)
            if (c->name == n)
                out.append(c.get());
        return out;
    }
};

// An attribute of an element the file may lack: empty when the element is not there.
QString attrOf(const Node* n, const QString& a) {
    return n ? n->attr(a) : QString();
}

std::unique_ptr<Node> parse(const QByteArray& content) {
    // The files are Windows-1251 whatever the reader's platform; the declaration line says so too.
    QXmlStreamReader xml(fb::fromWin1251(content));
    // open is the path from the root to the element being read. Its pointers point into nodes the
    // tree already owns, and moving a unique_ptr into children does not relocate them.
    std::unique_ptr<Node> root;
    std::vector<Node*> open;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            auto node = std::make_unique<Node>();
            node->name = xml.name().toString();
            node->attributes = xml.attributes().toList();
            Node* raw = node.get();
            // The first start element becomes the root; each later one is appended to the element
            // still open above it.
            if (open.empty())
                root = std::move(node);
            else
                open.back()->children.push_back(std::move(node));
            open.push_back(raw);
            break;
        }
        case QXmlStreamReader::EndElement:
            open.pop_back();
            break;
        // Text, comments and the XML declaration are dropped, because the declaration keeps its
        // values in attributes.
        default:
            break;
        }
    }
    // A malformed file ends the loop at the error, and the message gives the line where the reader
    // stopped.
    if (xml.hasError())
        throw PrintError(
            u"Файл декларации не читается: строка %1, %2"_s.arg(xml.lineNumber()).arg(xml.errorString()));
    // Checking the path Файл/Документ/НДС here is what lets ReadMainFile dereference those
    // children without further tests.
    if (!root || root->name != u"Файл"_s || !root->child(u"Документ"_s) ||
        !root->child(u"Документ"_s)->child(u"НДС"_s))
        throw PrintError(u"Файл не является основным файлом декларации по НДС"_s);
    return root;
}

// A signed total of the file split back into the form's pair of lines: a value below zero is the second
// line, the other is the first.
std::pair<QString, QString> splitSigned(const QString& v) {
    // "-150" gives ("", "150") and "150" gives ("150", ""). "0" goes to the first line, and an
    // empty value leaves both lines empty.
    if (v.startsWith(u'-'))
        return {QString(), v.mid(1)};
    return {v, QString()};
}

// Drops empty parts before joining with single spaces, so a missing middle part leaves no double
// space: {"A", "", "C"} gives "A C".
QString joined(const QStringList& parts) {
    QStringList kept;
    for (const QString& p : parts)
        if (!p.isEmpty())
            kept.append(p);
    return kept.join(u' ');
}

// Family name, given name and patronymic in that order; empty when the element is missing.
QString fio(const Node* n) {
    return n ? joined({n->attr(u"Фамилия"_s), n->attr(u"Имя"_s), n->attr(u"Отчество"_s)}) : QString();
}

// Stamps each appended line with the number and title of the last section() call. Lines go
// straight into the PrintedDeclaration it was given, which must outlive it.
class Printer {
public:
    explicit Printer(PrintedDeclaration& d) : m_d(d) {}

    void section(const QString& title) {
        // Numbers count the sections actually printed, from 0 for the title page. With section 2
        // absent, section 3 gets number 2, so a number is a position and not the form's section
        // number.
        ++m_section;
        m_title = title;
    }
    // A line with a single value; base and rate stay empty.
    void line(const QString& code, const QString& text, const QString& value) {
        m_d.lines.append({m_section, m_title, code, text, QString(), QString(), value});
    }
    // Section 3's lines: base and rate go to their own columns and the tax goes to the value.
    void taxLine(const QString& code, const QString& text, const QString& rate, const QString& base,
                 const QString& tax) {
        m_d.lines.append({m_section, m_title, code, text, base, rate, tax});
    }
    // A subheading over a repeated block; only its text is set.
    void heading(const QString& text) { line(QString(), text, QString()); }

private:
    PrintedDeclaration& m_d;
    int m_section = -1;
    QString m_title;
};

// Wordings shared by several lines of sections 2 to 7.
const QString kCodeText = u"Код операции"_s;
const QString kBase = u"Налоговая база"_s;
const QString kRestored = u"Сумма налога, ранее принятая к вычету и подлежащая восстановлению"_s;
const QString kPriceUp =
    u"Сумма, на которую корректируется налоговая база при увеличении цены реализованных товаров (работ, услуг)"_s;
const QString kPriceDown =
    u"Сумма, на которую корректируется налоговая база при уменьшении цены реализованных товаров (работ, услуг)"_s;
const QString kTax164 = u"Корректировка сумм налога, ранее исчисленных по налоговым ставкам, предусмотренным "
                        u"пунктами 2, 3 статьи 164 Налогового кодекса Российской Федерации"_s;

// Lines print with an empty value when their attribute or element is missing. Only the
// organisation, entrepreneur, reorganisation, ОКВЭД and representative lines depend on what the
// file holds.
void titlePage(Printer& p, const Node& file, const Node& doc) {
    p.section(u"Налоговая декларация по налогу на добавленную стоимость"_s);
    p.line(QString(), u"Форма по КНД"_s, doc.attr(u"КНД"_s));
    p.line(QString(), u"Номер корректировки"_s, doc.attr(u"НомКорр"_s));
    p.line(QString(), u"Налоговый период (код)"_s, doc.attr(u"Период"_s));
    p.line(QString(), u"Отчетный год"_s, doc.attr(u"ОтчетГод"_s));
    p.line(QString(), u"Представляется в налоговый орган (код)"_s, doc.attr(u"КодНО"_s));
    p.line(QString(), u"по месту нахождения (учета) (код)"_s, doc.attr(u"ПоМесту"_s));
    const Node* np = doc.child(u"СвНП"_s);
    // НПЮЛ and НПФЛ are looked up separately; with СвНП missing, both are null and only the common
    // lines print.
    const Node* ul = np ? np->child(u"НПЮЛ"_s) : nullptr;
    const Node* fl = np ? np->child(u"НПФЛ"_s) : nullptr;
    if (ul)
        p.line(QString(), u"Наименование организации"_s, ul->attr(u"НаимОрг"_s));
    if (fl)
        p.line(QString(), u"Фамилия, имя, отчество индивидуального предпринимателя"_s,
               fio(fl->child(u"ФИО"_s)));
    if (const Node* r = ul ? ul->child(u"СвРеоргЮЛ"_s) : nullptr) {
        p.line(QString(), u"Форма реорганизации (ликвидация) (код)"_s, r->attr(u"ФормРеорг"_s));
        // Joins the INN and "/ KPP" with a space, so 1234567890 and 123456789 give "1234567890 /
        // 123456789". A missing KPP leaves the INN alone.
        p.line(QString(), u"ИНН/КПП реорганизованной организации"_s,
               joined({r->attr(u"ИННЮЛ"_s),
                       r->attr(u"КПП"_s).isEmpty() ? QString() : u"/ "_s + r->attr(u"КПП"_s)}));
    }
    if (np && !np->attr(u"ОКВЭД"_s).isEmpty())
        p.line(QString(), u"Код вида экономической деятельности по классификатору ОКВЭД"_s,
               np->attr(u"ОКВЭД"_s));
    p.line(QString(), u"Номер контактного телефона"_s, attrOf(np, u"Тлф"_s));
    const Node* sign = doc.child(u"Подписант"_s);
    const QString who = attrOf(sign, u"ПрПодп"_s);
    // Codes 1 and 2 print with their meaning; any other value prints as it stands.
    p.line(QString(), u"Достоверность и полноту сведений, указанных в настоящей декларации, подтверждаю"_s,
           who == u"1"_s   ? u"1 - налогоплательщик"_s
           : who == u"2"_s ? u"2 - представитель налогоплательщика"_s
                           : who);
    p.line(QString(), u"Фамилия, имя, отчество полностью"_s, fio(sign ? sign->child(u"ФИО"_s) : nullptr));
    // The representative's lines appear only when the signer element has СвПред.
    if (const Node* rep = sign ? sign->child(u"СвПред"_s) : nullptr) {
        p.line(QString(), u"Наименование документа, подтверждающего полномочия представителя"_s,
               rep->attr(u"НаимДок"_s));
        if (!rep->attr(u"НаимОрг"_s).isEmpty())
            p.line(QString(), u"Наименование организации - представителя налогоплательщика"_s,
                   rep->attr(u"НаимОрг"_s));
    }
    p.line(QString(), u"Дата"_s, doc.attr(u"ДатаДок"_s));
    p.line(QString(), u"Имя файла"_s, file.attr(u"ИдФайл"_s));
}

void section1(Printer& p, const Node& nds) {
    const Node* s = nds.child(u"СумУплНП"_s);
    if (!s)
        return;
    p.section(u"Раздел 1. Сумма налога, подлежащая уплате в бюджет (возмещению из бюджета), по данным "
              u"налогоплательщика"_s);
    const auto [pay, refund] = splitSigned(s->attr(u"СумПУ_173.1"_s));
    p.line(u"010"_s, u"Код по ОКТМО"_s, s->attr(u"ОКТМО"_s));
    p.line(u"020"_s, u"Код бюджетной классификации"_s, s->attr(u"КБК"_s));
    p.line(
        u"030"_s,
        u"Сумма налога, подлежащая уплате в бюджет в соответствии с пунктом 5 статьи 173 Налогового кодекса "
        u"Российской Федерации"_s,
        s->attr(u"СумПУ_173.5"_s));
    p.line(
        u"040"_s,
        u"Сумма налога, подлежащая уплате в бюджет в соответствии с пунктом 1 статьи 173 Налогового кодекса "
        u"Российской Федерации (величина разницы суммы строк 200 раздела 3, 130 раздела 4, 160 раздела 6 и "
        u"суммы строк 210 раздела 3, 120 раздела 4, 080 раздела 5, 090 раздела 5, 170 раздела 6 >= 0)"_s,
        pay);
    p.line(
        u"050"_s,
        u"Сумма налога, исчисленная к возмещению из бюджета в соответствии с пунктом 2 статьи 173 Налогового "
        u"кодекса Российской Федерации (величина разницы суммы строк 200 раздела 3, 130 раздела 4, 160 "
        u"раздела 6 и суммы строк 210 раздела 3, 120 раздела 4, 080 раздела 5, 090 раздела 5, 170 раздела 6 "
        u"< 0)"_s,
        refund);
    p.line(u"060"_s, u"Регистрационный номер договора инвестиционного товарищества"_s,
           s->attr(u"НомДогИТ"_s));
    p.line(u"070"_s, u"Дата начала действия договора инвестиционного товарищества"_s,
           s->attr(u"ДатаНачДогИТ"_s));
    p.line(u"080"_s, u"Дата окончания действия договора инвестиционного товарищества"_s,
           s->attr(u"ДатаКонДогИТ"_s));
}

void section2(Printer& p, const Node& nds) {
    const QList<const Node*> agents = nds.all(u"СумУплНА"_s);
    if (agents.isEmpty())
        return;
    p.section(u"Раздел 2. Сумма налога, подлежащая уплате в бюджет, по данным налогового агента"_s);
    int n = 0;
    for (const Node* a : agents) {
        // Agents are numbered from 1 in file order.
        p.heading(u"Налогоплательщик - продавец %1"_s.arg(++n));
        const Node* ul = a->child(u"СведПродЮЛ"_s);
        const Node* fl = a->child(u"СведПродФЛ"_s);
        // A seller is either an organisation or a person; with neither element, the name and INN
        // print empty.
        const QString name = ul ? ul->attr(u"НаимПрод"_s) : fio(fl ? fl->child(u"ФИОПрод"_s) : nullptr);
        const QString inn = ul ? ul->attr(u"ИННЮЛПрод"_s) : fl ? fl->attr(u"ИННФЛПрод"_s) : QString();
        p.line(u"010"_s,
               u"КПП подразделения иностранной организации, состоящей на учете в налоговых органах"_s,
               a->attr(u"КППИно"_s));
        p.line(u"020"_s, u"Наименование налогоплательщика - продавца"_s, name);
        p.line(u"030"_s, u"ИНН налогоплательщика - продавца"_s, inn);
        p.line(u"040"_s, u"Код бюджетной классификации"_s, a->attr(u"КБК"_s));
        p.line(u"050"_s, u"Код по ОКТМО"_s, a->attr(u"ОКТМО"_s));
        p.line(u"060"_s, u"Сумма налога, подлежащая уплате в бюджет"_s, a->attr(u"СумИсчисл"_s));
        p.line(u"070"_s, kCodeText, a->attr(u"КодОпер"_s));
        p.line(u"080"_s,
               u"Сумма налога, исчисленная при отгрузке товаров (выполнении работ, оказании услуг, передаче "
               u"имущественных прав)"_s,
               a->attr(u"СумИсчислОтгр"_s));
        p.line(
            u"090"_s,
            u"Сумма налога, исчисленная при получении оплаты, частичной оплаты в счет предстоящей отгрузки "
            u"товаров (выполнения работ, оказания услуг, передачи имущественных прав)"_s,
            a->attr(u"СумИсчислОпл"_s));
        p.line(
            u"100"_s,
            u"Сумма налога, исчисленная налоговым агентом с оплаты, частичной оплаты при отгрузке товаров "
            u"(выполнении работ, оказании услуг, передаче имущественных прав) в счет этой оплаты, частичной "
            u"оплаты"_s,
            a->attr(u"СумИсчислНА"_s));
    }
}

// Section 3's lines with a base, by their element in СумНалОб. The lines of the rates share the wording of
// the first, as on the form.
struct TaxPairLine {
    // The child of СумНалОб whose НалБаза and СумНал attributes the line prints.
    const char16_t* element;
    const char16_t* code;
    // Printed as it stands; empty for lines with no rate.
    const char16_t* rate;
    // Null for a rate's line that shares the wording printed above it; pairLine prints it as empty
    // text.
    const char16_t* text;
};
const char16_t* const kSales =
    u"Реализация (передача на территории Российской Федерации для собственных нужд) товаров (работ, услуг), "
    u"передача имущественных прав по соответствующим ставкам налога, а также суммы, связанные с расчетами по "
    u"оплате налогооблагаемых товаров (работ, услуг), всего";
// The array order is the print order, so lines are kept in the form's order.
const TaxPairLine kSalesLines[] = {
    {u"РеалТов20", u"010", u"20", kSales},
    {u"РеалТов10", u"020", u"10", nullptr},
    {u"РеалТов120", u"030", u"20/120", nullptr},
    {u"РеалТов110", u"040", u"10/110", nullptr},
    {u"РеалТов18", u"041", u"18", nullptr},
    {u"РеалТов118", u"042", u"18/118", nullptr},
    {u"РеалТов7.164", u"043", u"",
     u"в том числе: реализация товаров (работ, услуг) в соответствии с пунктом 7 статьи 164 Налогового "
     u"кодекса Российской Федерации"},
    {u"РеалТовРознЧек", u"044", u"",
     u"реализация организацией розничной торговли товаров с оформлением документа (чека) для компенсации "
     u"суммы налога"},
    {u"РеалПредИК", u"050", u"", u"Реализация предприятия в целом как имущественного комплекса"},
    {u"ВыпСМРСоб", u"060", u"20", u"Выполнение строительно-монтажных работ для собственного потребления"},
    {u"ОплПредПост", u"070", u"",
     u"Суммы полученной оплаты, частичной оплаты в счет предстоящих поставок товаров (выполнения работ, "
     u"оказания услуг), передачи имущественных прав"},
};
const TaxPairLine kCorrectionLines[] = {
    {u"КорРеалТов", u"105", u"",
     u"Корректировка реализации товаров (работ, услуг), передачи имущественных прав на основании пункта 6 "
     u"статьи 105.3 Налогового кодекса Российской Федерации"},
    {u"КорРеалПредИК", u"109", u"",
     u"Корректировка реализации предприятия в целом как имущественного комплекса, на основании пункта 6 "
     u"статьи 105.3 Налогового кодекса Российской Федерации"},
};

// With no СумНалОб, or no such child, the line still prints its code and rate with an empty base
// and tax.
void pairLine(Printer& p, const Node* parent, const TaxPairLine& l) {
    const Node* n = parent ? parent->child(QString::fromUtf16(l.element)) : nullptr;
    p.taxLine(QString::fromUtf16(l.code), l.text ? QString::fromUtf16(l.text) : QString(),
              QString::fromUtf16(l.rate), attrOf(n, u"НалБаза"_s), attrOf(n, u"СумНал"_s));
}

void section3(Printer& p, const Node& nds) {
    const Node* s = nds.child(u"СумУпл164"_s);
    if (!s)
        return;
    p.section(
        u"Раздел 3. Расчет суммы налога, подлежащей уплате в бюджет по операциям, облагаемым по налоговым "
        u"ставкам, предусмотренным пунктами 2 - 4 статьи 164 Налогового кодекса Российской Федерации"_s);
    const Node* ob = s->child(u"СумНалОб"_s);
    for (const TaxPairLine& l : kSalesLines)
        pairLine(p, ob, l);
    const Node* rest = ob ? ob->child(u"СумНалВосст"_s) : nullptr;
    p.taxLine(u"080"_s, u"Суммы налога, подлежащие восстановлению, всего"_s, QString(), QString(),
              attrOf(rest, u"СумНалВс"_s));
    p.taxLine(u"090"_s,
              u"в том числе: суммы налога, подлежащие восстановлению в соответствии с подпунктом 3 пункта 3 "
              u"статьи 170 Налогового кодекса Российской Федерации"_s,
              QString(), QString(), attrOf(rest, u"СумНал170.3.3"_s));
    p.taxLine(
        u"100"_s,
        u"суммы налога, подлежащие восстановлению при совершении операций, облагаемых по налоговой ставке "
        u"0 процентов"_s,
        QString(), QString(), attrOf(rest, u"СумНалОперСт0"_s));
    for (const TaxPairLine& l : kCorrectionLines)
        pairLine(p, ob, l);
    p.taxLine(
        u"118"_s,
        u"Общая сумма налога, исчисленная с учетом восстановленных сумм налога (сумма величин графы 5 строк "
        u"010 - 080, 105 - 115)"_s,
        QString(), QString(), attrOf(ob, u"НалВосстОбщ"_s));
    const Node* v = s->child(u"СумНалВыч"_s);
    // deductions and attrs run in step: entry i prints the attribute attrs[i], so both arrays must
    // keep one order and one length.
    const std::pair<const char16_t*, const char16_t*> deductions[] = {
        {u"120", u"Сумма налога, предъявленная налогоплательщику при приобретении товаров (работ, услуг), "
                 u"имущественных "
                 u"прав, подлежащая вычету"},
        {u"130",
         u"Сумма налога, предъявленная налогоплательщику-покупателю при перечислении суммы оплаты, частичной "
         u"оплаты в счет предстоящих поставок товаров (выполнения работ, оказания услуг), передачи "
         u"имущественных "
         u"прав, подлежащая вычету"},
        {u"135",
         u"Сумма налога, исчисленная организацией розничной торговли по товарам, реализованным с оформлением "
         u"документа (чека) для компенсации суммы налога, подлежащая вычету"},
        {u"140", u"Сумма налога, исчисленная при выполнении строительно-монтажных работ для собственного "
                 u"потребления, "
                 u"подлежащая вычету"},
        {u"150",
         u"Сумма налога, уплаченная при ввозе товаров на территорию Российской Федерации в таможенных "
         u"процедурах "
         u"выпуска для внутреннего потребления, переработки для внутреннего потребления, временного ввоза и "
         u"переработки вне таможенной территории, подлежащая вычету"},
        {u"160",
         u"Сумма налога, уплаченная при ввозе товаров на территорию Российской Федерации с территории "
         u"государств - членов Евразийского экономического союза, подлежащая вычету"},
        {u"170",
         u"Сумма налога, исчисленная с сумм оплаты, частичной оплаты, полученных в счет предстоящих поставок "
         u"товаров (выполнения работ, оказания услуг), передачи имущественных прав, подлежащая вычету с даты "
         u"отгрузки"},
        {u"180",
         u"Сумма налога, уплаченная в бюджет налогоплательщиком в качестве покупателя - налогового агента, "
         u"подлежащая вычету"},
    };
    const QString attrs[] = {u"НалПредНППриоб"_s, u"НалПредНППок"_s,  u"НалИсчРозн"_s, u"НалИсчСМР"_s,
                             u"НалУплТамож"_s,    u"НалУплНОТовТС"_s, u"НалИсчПрод"_s, u"НалУплПокНА"_s};
    for (size_t i = 0; i < std::size(deductions); ++i)
        p.taxLine(QString::fromUtf16(deductions[i].first), QString::fromUtf16(deductions[i].second),
                  QString(), QString(), attrOf(v, attrs[i]));
    p.taxLine(u"190"_s,
              u"Общая сумма налога, подлежащая вычету (сумма величин, указанных в строках 120 - 185)"_s,
              QString(), QString(), attrOf(v, u"НалВычОбщ"_s));
    const auto [pay, refund] = splitSigned(s->attr(u"НалПУ164"_s));
    p.taxLine(
        u"200"_s,
        u"Итого сумма налога, подлежащая уплате в бюджет по разделу 3 (разность величин строк 118, 190 >= 0)"_s,
        QString(), QString(), pay);
    p.taxLine(
        u"210"_s,
        u"Итого сумма налога, исчисленная к возмещению по разделу 3 (разность величин строк 118, 190 < 0)"_s,
        QString(), QString(), refund);

    // The appendices open sections of their own, so FillDeclarationReport puts them after section
    // 3's table.
    const QList<const Node*> assets = s->all(u"СумВосУпл"_s);
    if (!assets.isEmpty()) {
        p.section(u"Приложение 1 к разделу 3. Сумма налога, подлежащая восстановлению и уплате в бюджет за "
                  u"истекший календарный год и предыдущие календарные годы"_s);
        int n = 0;
        for (const Node* a : assets) {
            p.heading(u"Объект недвижимости %1"_s.arg(++n));
            p.line(u"010"_s, u"Наименование объекта недвижимости"_s, a->attr(u"НаимООС"_s));
            p.line(u"020"_s, u"Код операции по объекту недвижимости"_s, a->attr(u"КодОпООС"_s));
            p.line(u"030"_s, u"Дата ввода объекта недвижимости в эксплуатацию для исчисления амортизации"_s,
                   a->attr(u"ДатаВводООС"_s));
            p.line(u"040"_s, u"Дата начала начисления амортизационных отчислений по объекту недвижимости"_s,
                   a->attr(u"ДатаНачАмОтч"_s));
            p.line(u"050"_s,
                   u"Стоимость объекта недвижимости на дату ввода объекта в эксплуатацию без учета налога"_s,
                   a->attr(u"СтВводООС"_s));
            p.line(u"060"_s, u"Сумма налога, принятая к вычету по объекту недвижимости"_s,
                   a->attr(u"НалВычООС"_s));
            for (const Node* y : a->all(u"СведНалГод"_s)) {
                QString text =
                    u"Сумма налога, подлежащая восстановлению и уплате в бюджет за календарный год "_s +
                    y->attr(u"ГодОтч"_s);
                // The date clause is added only when the file has a date.
                if (!y->attr(u"ДатаИсп170"_s).isEmpty())
                    text +=
                        u"; дата начала использования объекта недвижимости для операций, указанных в пункте "
                        u"2 статьи 170 Налогового кодекса Российской Федерации, "_s +
                        y->attr(u"ДатаИсп170"_s);
                text += u"; доля отгруженных товаров (работ, услуг), имущественных прав, не облагаемых "
                        u"налогом, в "
                        u"общей стоимости отгрузки "_s +
                        y->attr(u"ДоляНеОбл"_s) + u" %"_s;
                p.line(u"070"_s, text, y->attr(u"НалГод"_s));
            }
        }
    }
    const QList<const Node*> divisions = s->all(u"СумВычИн"_s);
    if (!divisions.isEmpty()) {
        p.section(u"Приложение 2 к разделу 3. Расчет суммы налога, подлежащей уплате в бюджет (возмещению из "
                  u"бюджета), иностранной организацией, осуществляющей деятельность на территории Российской "
                  u"Федерации через несколько подразделений"_s);
        for (const Node* d : divisions)
            for (const Node* y : d->all(u"СведНалГодИ"_s)) {
                p.line(u"1"_s,
                       u"КПП подразделений иностранной организации, состоящей на учете в налоговых органах "
                       u"Российской Федерации"_s,
                       y->attr(u"КППИнУч"_s));
                p.line(u"2"_s, u"Сумма налога, исчисленная по операциям, подлежащим налогообложению (руб.)"_s,
                       y->attr(u"СумНалИсч"_s));
                p.line(u"3"_s, u"Сумма налоговых вычетов (руб.)"_s, y->attr(u"СумНалВыч"_s));
            }
    }
}

void section4(Printer& p, const Node& nds) {
    const Node* s = nds.child(u"НалПодтв0"_s);
    if (!s)
        return;
    p.section(
        u"Раздел 4. Расчет суммы налога по операциям по реализации товаров (работ, услуг), обоснованность "
        u"применения налоговой ставки 0 процентов по которым документально подтверждена"_s);
    for (const Node* o : s->all(u"СумОпер4"_s)) {
        p.line(u"010"_s, kCodeText, o->attr(u"КодОпер"_s));
        p.line(u"020"_s, kBase, o->attr(u"НалБаза"_s));
        p.line(u"030"_s,
               u"Налоговые вычеты по операциям, обоснованность применения налоговой ставки 0 процентов по "
               u"которым "
               u"документально подтверждена"_s,
               o->attr(u"НалВычПод"_s));
        p.line(u"040"_s,
               u"Сумма налога, ранее исчисленная по операциям, обоснованность применения налоговой ставки 0 "
               u"процентов по которым ранее не была документально подтверждена"_s,
               o->attr(u"НалНеПод"_s));
        p.line(u"050"_s, kRestored, o->attr(u"НалВосст"_s));
    }
    const Node* ret = s->child(u"КорНБВозврТов"_s);
    const Node* price = s->child(u"КорНБИзмЦен"_s);
    p.line(u"060"_s, kCodeText, attrOf(ret, u"КодОпер"_s));
    p.line(u"070"_s, kBase, attrOf(ret, u"НалБаза"_s));
    p.line(u"080"_s, kRestored, attrOf(ret, u"НалВосст"_s));
    p.line(u"090"_s, kCodeText, attrOf(price, u"КодОпер"_s));
    p.line(u"100"_s, kPriceUp, attrOf(price, u"КорНалБазаУв"_s));
    p.line(u"110"_s, kPriceDown, attrOf(price, u"КорНалБазаУм"_s));
    const auto [refund, pay] = splitSigned(s->attr(u"СумИсчислИтог"_s));
    p.line(u"120"_s, u"Итого сумма налога, исчисленная к возмещению по разделу 4"_s, refund);
    p.line(u"130"_s, u"Итого сумма налога, исчисленная к уплате по разделу 4"_s, pay);
}

void section5(Printer& p, const Node& nds) {
    const Node* s = nds.child(u"НалВычПред0"_s);
    if (!s)
        return;
    p.section(u"Раздел 5. Расчет суммы налоговых вычетов по операциям по реализации товаров (работ, услуг), "
              u"обоснованность применения налоговой ставки 0 процентов по которым ранее документально "
              u"подтверждена (не подтверждена)"_s);
    const QString confirmed =
        u"по операциям, обоснованность применения налоговой ставки 0 процентов по которым "
        u"документально подтверждена в предыдущих налоговых периодах: "_s;
    const QString unconfirmed = u"по операциям, обоснованность применения налоговой ставки 0 процентов по "
                                u"которым документально не подтверждена в предыдущих налоговых периодах: "_s;
    for (const Node* per : s->all(u"СумПер"_s)) {
        p.line(u"010"_s, u"Отчетный год"_s, per->attr(u"ОтчетГод"_s));
        p.line(u"020"_s, u"Налоговый период (код)"_s, per->attr(u"Период"_s));
        for (const Node* o : per->all(u"СумОпер5"_s)) {
            p.line(u"030"_s, kCodeText, o->attr(u"КодОпер"_s));
            p.line(u"040"_s, confirmed + u"налоговая база"_s, o->attr(u"НалБазаПод"_s));
            p.line(u"050"_s, confirmed + u"налоговые вычеты"_s, o->attr(u"НалВычПод"_s));
            p.line(u"060"_s, unconfirmed + u"налоговая база"_s, o->attr(u"НалБазаНеПод"_s));
            p.line(u"070"_s, unconfirmed + u"налоговые вычеты"_s, o->attr(u"НалВычНеПод"_s));
        }
    }
    p.line(u"080"_s,
           u"Сумма налога, принимаемая к вычету, по операциям, обоснованность применения налоговой ставки 0 "
           u"процентов по которым документально подтверждена в предыдущих налоговых периодах, исчисленная к "
           u"возмещению по разделу 5"_s,
           s->attr(u"СумВозмПдтв"_s));
    p.line(
        u"090"_s,
        u"Сумма налога, принимаемая к вычету, по операциям, обоснованность применения налоговой ставки 0 "
        u"процентов по которым документально не подтверждена в предыдущих налоговых периодах, исчисленная к "
        u"возмещению по разделу 5"_s,
        s->attr(u"СумВозмНеПдтв"_s));
}

void section6(Printer& p, const Node& nds) {
    const Node* s = nds.child(u"НалНеПодтв0"_s);
    if (!s)
        return;
    p.section(
        u"Раздел 6. Расчет суммы налога по операциям по реализации товаров (работ, услуг), обоснованность "
        u"применения налоговой ставки 0 процентов по которым документально не подтверждена"_s);
    const QString tax =
        u"Суммы налога, исчисленные по налоговым ставкам, предусмотренным пунктами 2, 3 статьи 164 "
        u"Налогового кодекса Российской Федерации"_s;
    const QString deduction =
        u"Сумма налоговых вычетов по операциям по реализации товаров (работ, услуг), "
        u"обоснованность применения налоговой ставки 0 процентов по которым документально не "
        u"подтверждена"_s;
    for (const Node* o : s->all(u"СумОпер6"_s)) {
        p.line(u"010"_s, kCodeText, o->attr(u"КодОпер"_s));
        p.line(u"020"_s, kBase, o->attr(u"НалБаза"_s));
        p.line(u"030"_s, tax, o->attr(u"СумНал164"_s));
        p.line(u"040"_s, deduction, o->attr(u"НалВычНеПод"_s));
    }
    // tax and deduction both begin with "С"; dropping that letter after "Итого с" gives "Итого
    // суммы …" and "Итого сумма …".
    p.line(u"050"_s, u"Итого с"_s + tax.mid(1), s->attr(u"СумНал164Ит"_s));
    p.line(u"060"_s, u"Итого с"_s + deduction.mid(1), s->attr(u"НалВычНеПодИт"_s));
    const Node* ret = s->child(u"КорНалВозврТов"_s);
    const Node* price = s->child(u"КорНалИзмЦен"_s);
    p.line(u"070"_s, kCodeText, attrOf(ret, u"КодОпер"_s));
    p.line(u"080"_s, kBase, attrOf(ret, u"НалБаза"_s));
    p.line(u"090"_s, kTax164, attrOf(ret, u"КорИсч.164.23"_s));
    p.line(u"100"_s, kRestored, attrOf(ret, u"НалВосст"_s));
    p.line(u"110"_s, kCodeText, attrOf(price, u"КодОпер"_s));
    p.line(u"120"_s, kPriceUp, attrOf(price, u"КорНалБазаУв"_s));
    p.line(u"130"_s, kTax164, attrOf(price, u"КорИсч.164.23Ув"_s));
    p.line(u"140"_s, kPriceDown, attrOf(price, u"КорНалБазаУм"_s));
    p.line(u"150"_s, kTax164, attrOf(price, u"КорИсч.164.23Ум"_s));
    const auto [pay, refund] = splitSigned(s->attr(u"НалИсчислИт"_s));
    p.line(u"160"_s, u"Итого сумма налога, исчисленная к уплате в бюджет по разделу 6"_s, pay);
    p.line(u"170"_s, u"Итого сумма налога, исчисленная к возмещению по разделу 6"_s, refund);
}

void section7(Printer& p, const Node& nds) {
    const Node* s = nds.child(u"ОперНеНал"_s);
    if (!s)
        return;
    p.section(
        u"Раздел 7. Операции, не подлежащие налогообложению (освобождаемые от налогообложения); операции, "
        u"не признаваемые объектом налогообложения; операции по реализации товаров (работ, услуг), местом "
        u"реализации которых не признается территория Российской Федерации; а также суммы оплаты, "
        u"частичной оплаты в счет предстоящих поставок товаров (выполнения работ, оказания услуг), "
        u"длительность производственного цикла изготовления которых составляет свыше шести месяцев"_s);
    for (const Node* o : s->all(u"СумОпер7"_s)) {
        p.line(u"1"_s, kCodeText, o->attr(u"КодОпер"_s));
        p.line(u"2"_s, u"Стоимость реализованных (переданных) товаров (работ, услуг), без налога в рублях"_s,
               o->attr(u"СтРеалТов"_s));
        p.line(u"3"_s, u"Стоимость приобретенных товаров (работ, услуг), не облагаемых налогом, в рублях"_s,
               o->attr(u"СтПриобТов"_s));
        p.line(u"4"_s,
               u"Сумма налога по приобретенным товарам (работам, услугам), не подлежащая вычету, в рублях"_s,
               o->attr(u"НалНеВыч"_s));
    }
    p.line(
        u"010"_s,
        u"Сумма полученной оплаты, частичной оплаты в счет предстоящих поставок товаров (выполнения работ, "
        u"оказания услуг), длительность производственного цикла изготовления которых составляет свыше шести "
        u"месяцев, по перечню, определенному Правительством Российской Федерации, в рублях"_s,
        s->attr(u"ОплПостСв6Мес"_s));
}

} // namespace

// parse has already checked Документ and НДС, so they are dereferenced directly. The lines copy
// their strings, so the tree can go when the function returns.
PrintedDeclaration ReadMainFile(const QByteArray& content) {
    const std::unique_ptr<Node> file = parse(content);
    const Node& doc = *file->child(u"Документ"_s);
    const Node& nds = *doc.child(u"НДС"_s);
    PrintedDeclaration d;
    // INN and KPP come from the organisation when there is one. An entrepreneur gives an INN only,
    // and kpp stays empty.
    if (const Node* np = doc.child(u"СвНП"_s)) {
        if (const Node* ul = np->child(u"НПЮЛ"_s)) {
            d.inn = ul->attr(u"ИННЮЛ"_s);
            d.kpp = ul->attr(u"КПП"_s);
        } else if (const Node* fl = np->child(u"НПФЛ"_s)) {
            d.inn = fl->attr(u"ИННФЛ"_s);
        }
    }
    Printer p(d);
    // The call order is the print order, and each call numbers its section after those printed
    // before it.
    titlePage(p, *file, doc);
    section1(p, nds);
    section2(p, nds);
    section3(p, nds);
    section4(p, nds);
    section5(p, nds);
    section6(p, nds);
    section7(p, nds);
    return d;
}

PrintedDeclaration ReadMainFileAt(const QString& path) {
    QFile f(path);
    // A file that cannot be opened is reported with its path and the reason; otherwise it is read
    // whole.
    if (!f.open(QIODevice::ReadOnly))
        throw PrintError(u"Файл декларации %1 не открывается: %2"_s.arg(path, f.errorString()));
    return ReadMainFile(f.readAll());
}

PrintedDeclaration PrintFormedDeclaration(TA19NDS_dm& dm, qint64 nmr, const ExportOptions& files,
                                          const std::function<void(const QString&)>& folderMade) {
    // The 2015 form is refused before any folder is made or any file is written.
    if (dm.form().form == Form::A15)
        throw PrintError(
            u"Печать разделов 1 - 7 декларации формы 2015 - 2018 годов в программе отсутствует"_s);
    // A folder of this process alone, never the current folder's "temp": two users of one installation, or
    // two windows, never meet each other's files. The folder goes when this function ends, however it ends.
    QTemporaryDir folder(QDir::tempPath() + u"/vanor-print-XXXXXX"_s);
    // An invalid folder means it could not be made; nothing has been written yet.
    if (!folder.isValid())
        throw PrintError(u"Не удалось создать временную папку для печати: "_s + folder.errorString());
    // Gives the caller the folder's path before any file is written into it.
    if (folderMade)
        folderMade(folder.path());
    // Uses the same options as an ordinary export. Export failures propagate as ExportError, which
    // PrintRefusal understands.
    const QStringList names = ExportFormedDeclaration(dm, nmr, folder.path(), files);
    if (names.isEmpty())
        throw PrintError(u"Основной файл декларации не записан"_s);
    // The first name is the main file. It is read while the folder still exists; QTemporaryDir
    // removes the folder only when this function returns.
    return ReadMainFileAt(QDir(folder.path()).filePath(names.first()));
}

// Only these two exception types carry a message meant for the user. For any other exception the
// result is empty and the caller decides.
std::optional<QString> PrintRefusal(const std::exception& e) {
    if (const auto* p = dynamic_cast<const PrintError*>(&e))
        return p->message;
    if (const auto* x = dynamic_cast<const ExportError*>(&e))
        return x->message();
    return std::nullopt;
}

void FillDeclarationReport(report::ReportContext& ctx, const PrintedDeclaration& d) {
    using report::Value;
    // Three parts printed one after the other: the title page with sections 1 and 2, section 3 (the form's
    // table of base, rate and tax) and its appendices with sections 4 to 7.
    const QStringList fields = {u"SEC"_s, u"TITLE"_s, u"CODE"_s, u"TEXT"_s, u"BASE"_s, u"RATE"_s, u"VALUE"_s};
    // All three datasets have the same seven fields, filled in PrintedLine order.
    auto before = std::make_shared<report::RowsDataSet>(u"frxNDS_A"_s, fields);
    auto table = std::make_shared<report::RowsDataSet>(u"frxNDS_3"_s, fields);
    auto after = std::make_shared<report::RowsDataSet>(u"frxNDS_B"_s, fields);
    // Stays -1 until the first line of section 3. The split rests on the title's prefix rather
    // than the number, because numbers shift when sections are absent.
    int tableSection = -1;
    for (const PrintedLine& l : d.lines) {
        if (l.title.startsWith(u"Раздел 3."_s))
            tableSection = l.section;
        // The title page (0) and section 1 (1) go to before; section 3, numbered 2, goes to table;
        // appendix 1, numbered 3, and sections 4 to 7 go to after. With no section 3, every line
        // goes to before.
        report::RowsDataSet& to = tableSection < 0 ? *before : l.section == tableSection ? *table : *after;
        to.addRow({Value::integer(l.section), Value::text(l.title), Value::text(l.code), Value::text(l.text),
                   Value::text(l.base), Value::text(l.rate), Value::text(l.value)});
    }
    ctx.addDataSet(before);
    ctx.addDataSet(table);
    ctx.addDataSet(after);
    // The taxpayer's INN and KPP are set as report variables beside the datasets.
    ctx.setVariable(u"cINN"_s, Value::text(d.inn));
    ctx.setVariable(u"cKPP"_s, Value::text(d.kpp));
}

} // namespace decl
