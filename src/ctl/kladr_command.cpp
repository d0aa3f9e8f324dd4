/*
 * Loads the address classifier from a directory into a database file, by default the classifier
 * path of the configuration. Stage progress goes to standard error and the counts go to standard
 * output.
 */
#include "kladr_command.h"

#include "core/nkdm.h"
#include "kladr/kladr_load.h"
#include "kladr/tsp_dm.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

int loadKladrCommand(const QStringList& args, TNKDm& dm, QTextStream& out, QTextStream& err) {
    QStringList rest = args;
    QString target;
    const qsizetype at = rest.indexOf(u"--out"_s);
    // An --out with no value is left among the words and then fails the one-word check.
    if (at >= 0 && at + 1 < rest.size()) {
        target = rest[at + 1];
        rest.remove(at, 2);
    }
    if (rest.size() != 1 || rest[0].startsWith(u"--"_s) || (at >= 0 && target.isEmpty())) {
        err << u"Использование: vanorctl load-kladr КАТАЛОГ [--out ПУТЬ]"_s << Qt::endl;
        return 2;
    }
    const QString dir = rest[0];
    if (target.isEmpty())
        target = Tsp_dm::ClassifierPath(dm);
    try {
        // Each stage over the one before it on the same line.
        int width = 0;
        // Each stage is written after a carriage return and padded to the previous stage's width,
        // so a shorter text fully covers a longer one. For example, after a 12-character stage a
        // 5-character stage is padded to 12.
        const kladr::LoadSummary s = kladr::LoadClassifier(dir, target, [&err, &width](const QString& stage) {
            err << u'\r' << stage.leftJustified(width);
            width = int(stage.size());
            err.flush();
        });
        err << Qt::endl;
        if (s.malformed)
            err << u"Пропущено строк с неправильным кодом: "_s << s.malformed << Qt::endl;
        out << u"Классификатор записан: "_s << QDir::toNativeSeparators(target) << Qt::endl
            << u"Населенных пунктов: "_s << s.places << u", улиц: "_s << s.streets
            << u" (недействующих строк пропущено: "_s << s.outdated << u')' << Qt::endl;
    } catch (const kladr::LoadError& e) {
        err << Qt::endl << u"Классификатор не загружен: "_s << e.message() << Qt::endl;
        return 1;
    }
    return 0;
}
