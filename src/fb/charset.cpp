/*
 * Converts texts between QString and the WIN1251 code page through two tables built once, on first
 * use, from Qt's windows-1251 decoder: an array of 256 characters for decoding and a hash from
 * character to byte for encoding. Decoding never fails, while encoding reports a character without
 * a byte, by throwing or by returning false.
 */
#include "charset.h"

#include "error.h"

#include <QHash>
#include <QStringDecoder>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace fb {
namespace {

struct Tables {
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, uchar> fromUnicode;
    Tables()
    {
        QStringDecoder dec("windows-1251");
        for (int i = 0; i < 256; ++i) {
            const char c = char(i);
            const QString s = dec.decode(QByteArrayView(&c, 1));
            // A byte the decoder yields nothing for reads back as U+FFFD.
            toUnicode[i] = s.isEmpty() ? u'\uFFFD' : s.at(0).unicode();
            // Only bytes from 0x80 up go into the hash, since ASCII is encoded directly, and
            // U+FFFD entries stay out, so that character is never encoded.
            if (i >= 0x80 && toUnicode[i] != u'\uFFFD')
                fromUnicode.insert(toUnicode[i], uchar(i));
        }
    }
};

const Tables& tables()
{
    static const Tables t;
    return t;
}

} // namespace

QString fromWin1251(const char* data, qsizetype size)
{
    const auto& t = tables().toUnicode;
    QString out(size, Qt::Uninitialized);
    QChar* p = out.data();
    for (qsizetype i = 0; i < size; ++i)
        p[i] = QChar(t[uchar(data[i])]);
    return out;
}

static int encodeChar(char16_t c)
{
    if (c < 0x80)
        return c;
    // A character missing from the hash gives -1.
    return tables().fromUnicode.value(c, 0) ? tables().fromUnicode.value(c) : -1;
}

QByteArray toWin1251(const QString& text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = encodeChar(text.at(i).unicode());
        if (b < 0)
            throw Error(u"Символ «"_s + text.at(i) + u"» нельзя сохранить в базе данных (кодировка WIN1251)"_s);
        out[i] = char(b);
    }
    return out;
}

bool fitsWin1251(const QString& text)
{
    for (QChar c : text)
        if (encodeChar(c.unicode()) < 0)
            return false;
    return true;
}

} // namespace fb
