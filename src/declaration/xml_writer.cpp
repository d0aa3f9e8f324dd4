#include "xml_writer.h"

#include <algorithm>
#include <array>
#include <charconv>

using namespace Qt::Literals::StringLiterals;

namespace decl {

ExportError::ExportError(const QString& t, const QString& f, const QString& p)
    : std::runtime_error(QString(t + u' ' + p + u' ' + f).toStdString()), text(t), field(f), place(p) {}

QString ExportError::message() const {
    QString where = place;
    if (!field.isEmpty())
        where += (where.isEmpty() ? QString() : u": "_s) + field;
    return where.isEmpty() ? text : text + u'\n' + where;
}

QString FieldLabel(const QString& xmlName) {
    static const QHash<QString, QString> labels = {
        {u"ИдФайл"_s, u"имя файла"_s},
        {u"Период"_s, u"код периода"_s},
        {u"ОтчетГод"_s, u"отчетный год"_s},
        {u"КодНО"_s, u"код налогового органа"_s},
        {u"ПоМесту"_s, u"код места представления"_s},
        {u"ОКВЭД"_s, u"код ОКВЭД"_s},
        {u"Тлф"_s, u"телефон"_s},
        {u"НаимОрг"_s, u"наименование организации"_s},
        {u"ИННЮЛ"_s, u"ИНН"_s},
        {u"ИННФЛ"_s, u"ИНН"_s},
        {u"КПП"_s, u"КПП"_s},
        {u"ФормРеорг"_s, u"код формы реорганизации"_s},
        {u"Фамилия"_s, u"фамилия"_s},
        {u"Имя"_s, u"имя"_s},
        {u"Отчество"_s, u"отчество"_s},
        {u"ФИО"_s, u"фамилия, имя, отчество подписанта"_s},
        {u"ПрПодп"_s, u"признак лица, подписавшего документ"_s},
        {u"НаимДок"_s, u"документ, подтверждающий полномочия представителя"_s},
        {u"ОКТМО"_s, u"код ОКТМО"_s},
        {u"НомДогИТ"_s, u"номер договора инвестиционного товарищества"_s},
        {u"КППИно"_s, u"КПП иностранной организации"_s},
        {u"КодОпер"_s, u"код операции"_s},
        {u"НаимПрод"_s, u"наименование продавца"_s},
        {u"НаимООС"_s, u"наименование объекта недвижимости"_s},
        {u"КодОпООС"_s, u"код операции"_s},
        {u"ГодОтч"_s, u"год"_s},
        {u"КППИнУч"_s, u"КПП подразделения"_s},
        {u"НомСчФПрод"_s, u"номер счета-фактуры"_s},
        {u"НомКСчФПрод"_s, u"номер корректировочного счета-фактуры"_s},
        {u"НомСчФ"_s, u"номер счета-фактуры"_s},
        {u"ДатаСчФПрод"_s, u"дата счета-фактуры"_s},
        {u"ДатаПолуч"_s, u"дата получения"_s},
        {u"НомДокПдтвУпл"_s, u"номер документа об оплате"_s},
        {u"НомДокПдтвОпл"_s, u"номер документа об оплате"_s},
        {u"РегНомТД"_s, u"номер таможенной декларации"_s},
        {u"НомТД"_s, u"номер таможенной декларации"_s},
        {u"КодВидОпер"_s, u"код вида операции"_s},
    };
    const auto it = labels.constFind(xmlName);
    return it == labels.cend() ? xmlName : *it + u" ("_s + xmlName + u')';
}

namespace xml {

namespace {

// The characters of Windows-1251 outside ASCII and the letters А…я, by code point, with their bytes.
struct Special {
    char16_t c;
    unsigned char b;
};
constexpr std::array<Special, 63> kSpecials = [] {
    std::array<Special, 63> s = {{
        {0x00A0, 0xA0}, {0x00A4, 0xA4}, {0x00A6, 0xA6}, {0x00A7, 0xA7}, {0x00A9, 0xA9}, {0x00AB, 0xAB},
        {0x00AC, 0xAC}, {0x00AD, 0xAD}, {0x00AE, 0xAE}, {0x00B0, 0xB0}, {0x00B1, 0xB1}, {0x00B5, 0xB5},
        {0x00B6, 0xB6}, {0x00B7, 0xB7}, {0x00BB, 0xBB}, {0x0401, 0xA8}, {0x0402, 0x80}, {0x0403, 0x81},
        {0x0404, 0xAA}, {0x0405, 0xBD}, {0x0406, 0xB2}, {0x0407, 0xAF}, {0x0408, 0xA3}, {0x0409, 0x8A},
        {0x040A, 0x8C}, {0x040B, 0x8E}, {0x040C, 0x8D}, {0x040E, 0xA1}, {0x040F, 0x8F}, {0x0451, 0xB8},
        {0x0452, 0x90}, {0x0453, 0x83}, {0x0454, 0xBA}, {0x0455, 0xBE}, {0x0456, 0xB3}, {0x0457, 0xBF},
        {0x0458, 0xBC}, {0x0459, 0x9A}, {0x045A, 0x9C}, {0x045B, 0x9E}, {0x045C, 0x9D}, {0x045E, 0xA2},
        {0x045F, 0x9F}, {0x0490, 0xA5}, {0x0491, 0xB4}, {0x2013, 0x96}, {0x2014, 0x97}, {0x2018, 0x91},
        {0x2019, 0x92}, {0x201A, 0x82}, {0x201C, 0x93}, {0x201D, 0x94}, {0x201E, 0x84}, {0x2020, 0x86},
        {0x2021, 0x87}, {0x2022, 0x95}, {0x2026, 0x85}, {0x2030, 0x89}, {0x2039, 0x8B}, {0x203A, 0x9B},
        {0x20AC, 0x88}, {0x2116, 0xB9}, {0x2122, 0x99},
    }};
    return s;
}();

inline int encode(char16_t c) {
    if (c < 0x80)
        return c;
    if (c >= 0x0410 && c <= 0x044F)
        return c - 0x0350;
    const auto* it = std::lower_bound(kSpecials.begin(), kSpecials.end(), c,
                                      [](const Special& s, char16_t v) { return s.c < v; });
    return it != kSpecials.end() && it->c == c ? it->b : -1;
}

// The character at `i` as a code point (a surrogate pair taken whole) and how many units it takes.
char32_t codePoint(QStringView s, qsizetype i, qsizetype* units) {
    const char16_t c = s[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < s.size() && QChar::isLowSurrogate(s[i + 1].unicode())) {
        *units = 2;
        return QChar::surrogateToUcs4(c, s[i + 1].unicode());
    }
    *units = 1;
    return c;
}

QString describe(char32_t c) {
    const QString hex = QString::number(uint(c), 16).toUpper().rightJustified(4, u'0');
    if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF))
        return u"U+"_s + hex;
    return u'«' + QString::fromUcs4(&c, 1) + u"» (U+"_s + hex + u')';
}

// Rounds a scaled number to `digits` decimals, halves away from zero.
qint64 roundTo(const fb::Scaled& v, int digits) {
    return fb::rescale(v, digits).value;
}

std::string scaledText(qint64 value, int scale) {
    const bool negative = value < 0;
    const quint64 a = negative ? quint64(0) - quint64(value) : quint64(value);
    quint64 div = 1;
    for (int i = 0; i < scale; ++i)
        div *= 10;
    char buf[32];
    char* p = buf;
    if (negative)
        *p++ = '-';
    p = std::to_chars(p, buf + sizeof buf, a / div).ptr;
    if (scale > 0) {
        *p++ = '.';
        quint64 frac = a % div;
        for (int i = scale - 1; i >= 0; --i) {
            p[i] = char('0' + frac % 10);
            frac /= 10;
        }
        p += scale;
    }
    return std::string(buf, p);
}

constexpr qsizetype kFlushAt = 1 << 16;

} // namespace

int Cp1251Byte(char32_t c) {
    return c > 0xFFFF ? -1 : encode(char16_t(c));
}

std::string FmtWhole(core::Money m) {
    return scaledText(m.roundedRoubles(), 0);
}

std::string FmtWhole(const fb::Scaled& v) {
    return scaledText(roundTo(v, 0), 0);
}

std::string FmtKopecks(core::Money m) {
    return scaledText(m.kopecks(), 2);
}

std::string FmtTenths(const fb::Scaled& v) {
    return scaledText(roundTo(v, 1), 1);
}

std::string FmtDate(const QDate& d) {
    if (!d.isValid())
        return std::string();
    char buf[10] = {char('0' + d.day() / 10),   char('0' + d.day() % 10),   '.',
                    char('0' + d.month() / 10), char('0' + d.month() % 10), '.'};
    const int y = d.year();
    buf[6] = char('0' + y / 1000 % 10);
    buf[7] = char('0' + y / 100 % 10);
    buf[8] = char('0' + y / 10 % 10);
    buf[9] = char('0' + y % 10);
    return std::string(buf, 10);
}

Writer::Writer(const QString& path) : m_file(path) {
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw ExportError(u"Файл не создан: "_s + m_file.errorString(), QString(), path);
    m_buf.reserve(kFlushAt + 4096);
    m_stack.reserve(8);
}

Writer::~Writer() = default;

void Writer::declaration() {
    m_buf += "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n";
}

void Writer::indent() {
    m_buf.append(2 * m_stack.size(), ' ');
}

void Writer::name(std::u16string_view n) {
    for (char16_t c : n)
        m_buf += char(encode(c));
}

void Writer::open(std::u16string_view n) {
    indent();
    m_buf += '<';
    const size_t at = m_buf.size();
    name(n);
    m_stack.emplace_back(m_buf, at, m_buf.size() - at);
}

void Writer::text(QStringView value, std::u16string_view field) {
    for (qsizetype i = 0; i < value.size();) {
        const char16_t c = value[i].unicode();
        if (c >= 0x20 && c < 0x80) {
            switch (c) {
            case u'&':
                m_buf += "&amp;";
                break;
            case u'<':
                m_buf += "&lt;";
                break;
            case u'>':
                m_buf += "&gt;";
                break;
            case u'"':
                m_buf += "&quot;";
                break;
            case u'\'':
                m_buf += "&apos;";
                break;
            default:
                m_buf += char(c);
            }
            ++i;
            continue;
        }
        // A tab or a line break stays what it is through the attribute normalization of a reader.
        if (c == u'\t' || c == u'\n' || c == u'\r') {
            m_buf += c == u'\t' ? "&#9;" : c == u'\n' ? "&#10;" : "&#13;";
            ++i;
            continue;
        }
        qsizetype units = 1;
        const char32_t cp = codePoint(value, i, &units);
        const int b = c < 0x20 ? -1 : Cp1251Byte(cp);
        if (b < 0) {
            const QString f = FieldLabel(QString::fromUtf16(field.data(), qsizetype(field.size())));
            if (c < 0x20)
                throw ExportError(u"Символ "_s + describe(cp) + u" недопустим в файле XML"_s, f);
            throw ExportError(u"Символ "_s + describe(cp) + u" нельзя записать в кодировке Windows-1251"_s,
                              f);
        }
        m_buf += char(b);
        i += units;
    }
}

void Writer::attr(std::u16string_view n, QStringView value) {
    m_buf += ' ';
    name(n);
    m_buf += "=\"";
    text(value, n);
    m_buf += '"';
}

void Writer::attrAscii(std::u16string_view n, std::string_view value) {
    m_buf += ' ';
    name(n);
    m_buf += "=\"";
    m_buf += value;
    m_buf += '"';
}

void Writer::endStart() {
    m_buf += ">\r\n";
    flushIfFull();
}

void Writer::closeEmpty() {
    m_buf += "/>\r\n";
    m_stack.pop_back();
    flushIfFull();
}

void Writer::close() {
    const std::string n = std::move(m_stack.back());
    m_stack.pop_back();
    indent();
    m_buf += "</";
    m_buf += n;
    m_buf += ">\r\n";
    flushIfFull();
}

void Writer::textElement(std::u16string_view n, QStringView value) {
    indent();
    m_buf += '<';
    const size_t at = m_buf.size();
    name(n);
    const std::string encoded = m_buf.substr(at);
    m_buf += '>';
    text(value, n);
    m_buf += "</";
    m_buf += encoded;
    m_buf += ">\r\n";
    flushIfFull();
}

void Writer::flushIfFull() {
    if (qsizetype(m_buf.size()) >= kFlushAt)
        flush();
}

void Writer::flush() {
    if (m_buf.empty())
        return;
    if (m_file.write(m_buf.data(), qint64(m_buf.size())) != qint64(m_buf.size()))
        throw ExportError(u"Ошибка записи файла: "_s + m_file.errorString(), QString(), m_file.fileName());
    m_written += qint64(m_buf.size());
    m_buf.clear();
}

void Writer::finish() {
    flush();
    if (!m_file.flush())
        throw ExportError(u"Ошибка записи файла: "_s + m_file.errorString(), QString(), m_file.fileName());
    m_file.close();
}

} // namespace xml
} // namespace decl
