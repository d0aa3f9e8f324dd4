// One million amounts written out in words and as printed amounts with the main data module's settings.
#include "core/currtoword.h"
#include "core/nkfuncs.h"

#include <QElapsedTimer>

#include <cstdio>

int main() {
    constexpr int kCount = 1000000;
    core::TNKCurrToWord words;
    core::setupMainCurrToWord(words);

    // Amounts spread from kopecks to billions, made up once so that only the writing is timed.
    std::vector<core::Decimal> amounts;
    amounts.reserve(kCount);
    quint64 seed = 88172645463325252ULL;
    for (int i = 0; i < kCount; ++i) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        const qint64 kopecks =
            static_cast<qint64>(seed % 100000000000ULL) / (1 + static_cast<qint64>(seed >> 60));
        amounts.push_back(core::Decimal::fromScaled(i % 7 == 0 ? -kopecks : kopecks, 2));
    }

    qint64 totalLength = 0;
    QElapsedTimer timer;
    timer.start();
    for (const core::Decimal& amount : amounts) {
        words.setValue(amount);
        totalLength += words.Text().size();
    }
    const double wordsSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;

    timer.restart();
    for (const core::Decimal& amount : amounts)
        totalLength += core::MoneyText(core::Money::fromDecimal(amount), 2, u" ").size();
    const double moneySeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;

    std::printf("amounts: %d\n", kCount);
    std::printf("characters_written: %lld\n", static_cast<long long>(totalLength));
    std::printf("money_text_seconds_per_million: %.3f\n", moneySeconds * 1e6 / kCount);
    std::printf("seconds_per_million: %.3f\n", wordsSeconds * 1e6 / kCount);
    return 0;
}
