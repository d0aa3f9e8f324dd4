/*
 * Parses one amount from the command line and writes it in words, returning 0, 1 or 2 as the exit
 * code.
 */
#include "core/wordscommand.h"

#include "core/currtoword.h"

using namespace Qt::Literals::StringLiterals;

namespace core {

int runWordsCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    QStringList rest = args;
    // Only a first "--" is dropped, so that an amount starting with "-" is not taken for an
    // option.
    if (!rest.isEmpty() && rest.first() == u"--")
        rest.removeFirst();
    if (rest.size() != 1) {
        err << u"Использование: vanorctl words СУММА   (например: vanorctl words 1234,50)"_s << Qt::endl;
        return 2;
    }
    const std::optional<Decimal> amount = Decimal::parse(rest.first());
    if (!amount) {
        err << u"Сумма «%1» не распознана: ожидается число вида 1234,50 или -1234.50"_s.arg(rest.first())
            << Qt::endl;
        return 1;
    }
    try {
        TNKCurrToWord words;
        // The settings are set before the value, because Text reads them. A CurrToWordError gives
        // exit code 1.
        setupMainCurrToWord(words);
        words.setValue(*amount);
        out << words.Text() << Qt::endl;
    } catch (const CurrToWordError& e) {
        err << u"Сумма %1 не может быть записана прописью: %2"_s.arg(rest.first(), e.message()) << Qt::endl;
        return 1;
    }
    return 0;
}

} // namespace core
