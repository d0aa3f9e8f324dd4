/*
 * Checks a typed text against an edit mask position by position. It returns either the text with
 * Latin letters in capitals or a message about the first refused character.
 */
#include "maskinput.h"

using namespace Qt::Literals::StringLiterals;

namespace core {

namespace {
bool latin(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}
} // namespace

MaskInputCheck checkMaskInput(const QString& text, const QString& mask) {
    MaskInputCheck out;
    if (text.size() > mask.size()) {
        out.reason = u"Не более "_s + QString::number(mask.size()) + u" знаков"_s;
        return out;
    }
    out.text = text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const QChar m = mask.at(i);
        // Every mask character other than "A" is a digit position. Example: text "12ab" under mask
        // "99AA" gives "12AB", while text "1a" under "99" is refused.
        if (m == u'A' && (c.isDigit() && c.unicode() < 128)) {
            continue;
        } else if (m == u'A' && latin(c)) {
            out.text[i] = c.toUpper();
        } else if (m == u'A') {
            out.reason = u"Здесь только цифры и латинские буквы A–Z"_s;
            return out;
        } else if (!(c >= u'0' && c <= u'9')) {
            out.reason = u"Здесь только цифры"_s;
            return out;
        }
    }
    out.accepted = true;
    return out;
}

} // namespace core
