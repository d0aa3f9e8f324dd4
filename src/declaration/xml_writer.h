#pragma once
#include "core/money.h"
#include "fb/value.h"

#include <QDate>
#include <QFile>
#include <QString>

#include <array>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstring>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace decl {

// Why the declaration's files were not written, in the program's words: what is wrong (`text`) and where in
// the declaration (`place`: the section and its line), naming the field (`field`).
class ExportError : public std::runtime_error {
public:
    ExportError(const QString& text, const QString& field = QString(), const QString& place = QString());
    QString text;
    QString field;
    QString place;
    // "text" and, on the next line, "place: field".
    QString message() const;
};

// The name of a field in the program's words with its name in the file: "номер счета-фактуры (НомСчФПрод)".
QString FieldLabel(const QString& xmlName);

namespace xml {

namespace detail {
// The characters of Windows-1251 outside ASCII and the letters А…я, by code point, with their bytes.
struct Special {
    char16_t c;
    unsigned char b;
};
inline constexpr Special kSpecials[] = {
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
};

// The byte of a UTF-16 unit in Windows-1251, or -1.
constexpr int Encode(char16_t c) {
    if (c < 0x80)
        return c;
    if (c >= 0x0410 && c <= 0x044F)
        return c - 0x0350;
    size_t lo = 0, hi = std::size(kSpecials);
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (kSpecials[mid].c < c)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo < std::size(kSpecials) && kSpecials[lo].c == c ? kSpecials[lo].b : -1;
}
// The ASCII characters a text carries as they are: not a control character, nor one XML escapes.
inline constexpr auto kPlain = [] {
    std::array<bool, 128> plain{};
    for (int c = 0x20; c < 0x80; ++c)
        plain[size_t(c)] = c != '&' && c != '<' && c != '>' && c != '"' && c != '\'';
    return plain;
}();
// Encodes the leading characters of a text that need no escaping (plain ASCII and the letters А…я) eight at
// a time; returns how many it encoded (a multiple of eight: what is left goes one by one).
inline qsizetype EncodeBlocks(const char16_t* s, qsizetype size, char* out) {
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi16(0x20), del = _mm_set1_epi16(0x7F);
    const __m128i firstLetter = _mm_set1_epi16(0x0410 - 1), lastLetter = _mm_set1_epi16(0x044F + 1);
    const __m128i letterShift = _mm_set1_epi16(0x0350);
    for (; i + 8 <= size; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        // Units from 0x8000 up are negative to these signed comparisons: neither plain nor a letter.
        __m128i ascii = _mm_and_si128(_mm_cmpgt_epi16(v, _mm_sub_epi16(space, _mm_set1_epi16(1))),
                                      _mm_cmplt_epi16(v, del));
        for (const short c : {short('&'), short('<'), short('>'), short('"'), short('\'')})
            ascii = _mm_andnot_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16(c)), ascii);
        const __m128i letter = _mm_and_si128(_mm_cmpgt_epi16(v, firstLetter), _mm_cmplt_epi16(v, lastLetter));
        if (_mm_movemask_epi8(_mm_or_si128(ascii, letter)) != 0xFFFF)
            break;
        const __m128i bytes = _mm_sub_epi16(v, _mm_and_si128(letter, letterShift));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(bytes, bytes));
    }
#else
    (void)s;
    (void)size;
    (void)out;
#endif
    return i;
}

// Writes value / 10^scale with `scale` decimals ("-0.50", "1235"); at most 22 bytes.
char* PutScaled(char* p, qint64 value, int scale);
// Writes a date as dd.mm.yyyy: 10 bytes.
char* PutDate(char* p, const QDate& date);
} // namespace detail

// The byte of Windows-1251 that holds a character, or -1 when the code page has none for it.
int Cp1251Byte(char32_t c);

// An element or attribute name of the files, encoded in Windows-1251 once: a name written in the program
// as a literal is encoded when the program is compiled.
class Name {
public:
    template <size_t N> consteval Name(const char16_t (&s)[N]) : m_source(s), m_size(N - 1) {
        static_assert(N - 1 <= sizeof m_bytes, "a name of the files is short");
        for (size_t i = 0; i + 1 < N; ++i) {
            const int b = detail::Encode(s[i]);
            if (b < 0)
                throw "a name of the files is in Windows-1251";
            m_bytes[i] = char(b);
        }
    }
    static constexpr size_t Capacity = 24;
    std::string_view bytes() const { return {m_bytes, m_size}; }
    const char* rawBytes() const { return m_bytes; }
    QString text() const { return QString::fromUtf16(m_source, qsizetype(m_size)); }
    bool empty() const { return m_size == 0; }

    constexpr Name() = default;

private:
    const char16_t* m_source = nullptr;
    size_t m_size = 0;
    char m_bytes[Capacity] = {};
};

// A name of the files as a literal of its own, u"КнПродСтр"_n: one constant of the program that calls pass
// by reference, never a copy built on the stack for each call.
template <size_t N> struct NameLiteral {
    char16_t s[N];
    consteval NameLiteral(const char16_t (&a)[N]) {
        for (size_t i = 0; i < N; ++i)
            s[i] = a[i];
    }
};
template <NameLiteral L> inline constexpr Name kName{L.s};
namespace literals {
template <NameLiteral L> consteval const Name& operator""_n() {
    return kName<L>;
}
} // namespace literals

// The fixed formats of the files: whole roubles rounded half away from zero ("-1500", "0"), kopecks
// ("1234.50"), tenths ("25.0") and dates ("dd.mm.yyyy"; empty for no date).
std::string FmtWhole(core::Money m);
std::string FmtWhole(const fb::Scaled& v);
std::string FmtKopecks(core::Money m);
std::string FmtTenths(const fb::Scaled& v);
std::string FmtDate(const QDate& d);

// A streamed XML file in Windows-1251 with CR LF line ends: each element on a line of its own, indented by
// two blanks for each enclosing element, its attributes on the same line. Texts are escaped as XML
// requires, and a character the code page cannot hold stops the writing (ExportError naming the field)
// instead of reaching the file in another shape. Two buffers of 128 KB are all it holds: while one is
// filled, a thread of its own writes the other to the file.
class Writer {
public:
    // The buffer is written out when it holds this much.
    static constexpr size_t FlushAt = 1 << 16;

    // Creates (or overwrites) the file; a file that cannot be created is an ExportError.
    explicit Writer(const QString& path);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // The first line: <?xml version="1.0" encoding="windows-1251"?>
    void declaration();
    // A new line, its indentation, "<" and the name; the start tag stays open for attributes.
    void open(const Name& name);
    // An attribute with a text value, escaped; written as given, even empty.
    void attr(const Name& name, QStringView value);
    // An attribute whose value is plain ASCII already formatted (codes, constants).
    void attrAscii(const Name& name, std::string_view value);
    // Attributes of numbers and dates in the files' formats.
    void attrInteger(const Name& name, qint64 value);
    void attrKopecks(const Name& name, core::Money value);
    void attrDate(const Name& name, const QDate& date);
    // ">" and the line end.
    void endStart();
    // "/>" and the line end; the element is closed.
    void closeEmpty();
    // The end tag on a line of its own.
    void close();
    // A whole line: <name>text</name>.
    void textElement(const Name& name, QStringView value);

    // Writes what is buffered and closes the file; a write that fails is an ExportError.
    void finish();
    qint64 bytesWritten() const { return m_written + (m_p - m_buf.data()); }
    int depth() const { return m_depth; }

private:
    // Room for n more bytes at the write position.
    char* room(size_t n) {
        if (size_t(m_end - m_p) < n) [[unlikely]]
            makeRoom(n);
        return m_p;
    }
    void makeRoom(size_t n);
    // Names and indentation are copied whole, past their end, into the slack the buffer keeps at its end:
    // a copy of a fixed size costs a few instructions.
    char* putName(char* p, const Name& name) {
        std::memcpy(p, name.rawBytes(), Name::Capacity);
        return p + name.bytes().size();
    }
    char* putIndent(char* p) {
        static constexpr char blanks[Name::Capacity + 1] = "                        ";
        const size_t n = 2 * size_t(m_depth);
        if (n <= Name::Capacity) [[likely]]
            std::memcpy(p, blanks, Name::Capacity);
        else
            std::memset(p, ' ', n);
        return p + n;
    }
    // The start of an attribute: a blank, the name, "=" and the opening quotation mark.
    char* startAttr(const Name& name, size_t valueRoom);
    // The text from its character `from` on, escaped and encoded.
    void putText(QStringView value, const Name& field, qsizetype from);
    void endLine(char* p);
    // Hands the buffer over to be written; the last one of a file is written at once.
    void flush(bool last = false);

    // The file and the thread that writes the full buffers while the next one is filled.
    struct Output;
    std::unique_ptr<Output> m_out;
    std::vector<char> m_buf;
    char* m_p = nullptr;
    char* m_end = nullptr;
    qint64 m_written = 0;
    // The open elements, for their end tags.
    static constexpr int MaxDepth = 16;
    Name m_stack[MaxDepth];
    int m_depth = 0;
    // The texts of the dates written lately, by day number: the lines of a book keep to a few months.
    struct DateText {
        qint64 day = 0;
        char text[10] = {};
    };
    DateText m_dates[128];
};

inline void Writer::open(const Name& n) {
    if (m_depth == MaxDepth) [[unlikely]]
        throw std::logic_error("XML elements nested too deep");
    char* p = room(2 * size_t(m_depth) + 1 + n.bytes().size());
    p = putIndent(p);
    *p++ = '<';
    m_p = putName(p, n);
    m_stack[m_depth++] = n;
}
inline void Writer::attr(const Name& n, QStringView value) {
    // The longest a character becomes is "&quot;".
    char* p = startAttr(n, 6 * size_t(value.size()) + 1);
    // What needs no escaping goes straight; anything else from there on takes the long way.
    const char16_t* s = reinterpret_cast<const char16_t*>(value.data());
    const qsizetype size = value.size();
    qsizetype i = detail::EncodeBlocks(s, size, p);
    for (; i < size; ++i) {
        const char16_t c = s[i];
        if (c < 0x80 && detail::kPlain[c])
            p[i] = char(c);
        else if (c >= 0x0410 && c <= 0x044F)
            p[i] = char(c - 0x0350);
        else
            break;
    }
    m_p = p + i;
    if (i < size)
        putText(value, n, i);
    *m_p++ = '"';
}

inline char* Writer::startAttr(const Name& n, size_t valueRoom) {
    char* p = room(n.bytes().size() + 4 + valueRoom);
    *p++ = ' ';
    p = putName(p, n);
    *p++ = '=';
    *p++ = '"';
    return p;
}
inline void Writer::attrKopecks(const Name& n, core::Money value) {
    char* p = detail::PutScaled(startAttr(n, 24), value.kopecks(), 2);
    *p++ = '"';
    m_p = p;
}
inline void Writer::attrInteger(const Name& n, qint64 value) {
    char* p = detail::PutScaled(startAttr(n, 24), value, 0);
    *p++ = '"';
    m_p = p;
}
inline void Writer::attrDate(const Name& n, const QDate& date) {
    char* p = startAttr(n, 11);
    const qint64 day = date.toJulianDay();
    DateText& d = m_dates[size_t(day) % std::size(m_dates)];
    if (d.day != day) [[unlikely]] {
        detail::PutDate(d.text, date);
        d.day = day;
    }
    std::memcpy(p, d.text, 10);
    p[10] = '"';
    m_p = p + 11;
}
inline void Writer::endLine(char* p) {
    *p++ = '\r';
    *p++ = '\n';
    m_p = p;
    if (size_t(m_p - m_buf.data()) >= FlushAt)
        flush();
}
inline void Writer::endStart() {
    char* p = room(3);
    *p++ = '>';
    endLine(p);
}
inline void Writer::closeEmpty() {
    char* p = room(4);
    *p++ = '/';
    *p++ = '>';
    --m_depth;
    endLine(p);
}

} // namespace xml
} // namespace decl
