// The declaration of a large organization: each part (loading a section from the register, writing its XML
// file, importing a book from a spreadsheet) lives in a file bench/declaration_<part>.cpp that registers itself
// here, and runs in the order of its rank. Arguments: [--rows N] [--only PART] [a folder to keep the output in].
#include "bench_declaration.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>

namespace bench {

QList<DeclarationPart>& declarationParts() {
    static QList<DeclarationPart> parts;
    return parts;
}

} // namespace bench

int main(int argc, char** argv) {
    // Reports need fonts, that is a GUI application; without a display it works off screen.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString only;
    const qsizetype at = args.indexOf(QStringLiteral("--only"));
    if (at >= 0 && at + 1 < args.size()) {
        only = args[at + 1];
        args.remove(at, 2);
    }
    QList<bench::DeclarationPart> parts = bench::declarationParts();
    std::sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) { return a.rank < b.rank; });
    int rc = 0;
    for (const bench::DeclarationPart& p : parts) {
        if (!only.isEmpty() && p.name != only)
            continue;
        std::printf("part: %s\n", qPrintable(p.name));
        std::fflush(stdout);
        rc = std::max(rc, p.run(args));
    }
    if (parts.isEmpty())
        std::printf("no parts\n");
    return rc;
}
