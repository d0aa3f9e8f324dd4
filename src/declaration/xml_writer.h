#pragma once
#include "core/money.h"
#include "fb/value.h"

#include <QDate>
#include <QFile>
#include <QString>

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

// The byte of Windows-1251 that holds a character, or -1 when the code page has none for it.
int Cp1251Byte(char32_t c);

// The fixed formats of the files: whole roubles rounded half away from zero ("-1500", "0"), kopecks
// ("1234.50"), tenths ("25.0") and dates ("dd.mm.yyyy"; empty for no date).
std::string FmtWhole(core::Money m);
std::string FmtWhole(const fb::Scaled& v);
std::string FmtKopecks(core::Money m);
std::string FmtTenths(const fb::Scaled& v);
std::string FmtDate(const QDate& d);

// A streamed XML file in Windows-1251 with CR LF line ends: each element on a line of its own, indented by
// two blanks for each enclosing element, its attributes on the same line. Element and attribute names and
// texts are encoded as they come; texts are escaped as XML requires, and a character the code page cannot
// hold stops the writing (ExportError naming the field) instead of reaching the file in another shape.
// Nothing but a small buffer is held in memory.
class Writer {
public:
    // Creates (or overwrites) the file; a file that cannot be created is an ExportError.
    explicit Writer(const QString& path);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // The first line: <?xml version="1.0" encoding="windows-1251"?>
    void declaration();
    // A new line, its indentation, "<" and the name; the start tag stays open for attributes.
    void open(std::u16string_view name);
    // An attribute with a text value, escaped; written as given, even empty.
    void attr(std::u16string_view name, QStringView value);
    // An attribute whose value is plain ASCII already formatted (numbers, dates, codes).
    void attrAscii(std::u16string_view name, std::string_view value);
    // ">" and the line end.
    void endStart();
    // "/>" and the line end; the element is closed.
    void closeEmpty();
    // The end tag on a line of its own.
    void close();
    // A whole line: <name>text</name>.
    void textElement(std::u16string_view name, QStringView value);

    // Writes what is buffered and closes the file; a write that fails is an ExportError.
    void finish();
    qint64 bytesWritten() const { return m_written + qint64(m_buf.size()); }
    int depth() const { return int(m_stack.size()); }

private:
    void name(std::u16string_view n);
    void text(QStringView value, std::u16string_view field);
    void indent();
    void flushIfFull();
    void flush();

    QFile m_file;
    std::string m_buf;
    std::vector<std::string> m_stack;
    qint64 m_written = 0;
};

} // namespace xml
} // namespace decl
