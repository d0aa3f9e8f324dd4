/*
 * Exports a formed declaration's files into an existing directory from the command line. It parses
 * the key and the directory, opens the declaration module, and asks the export module for the
 * files, printing each file name. Wrong words give exit code 2. A missing directory or an
 * ExportError prints its message with exit code 1.
 */
#include "declaration_command.h"

#include "declaration/decl_export.h"
#include "declaration/ta19nds_dm.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

int exportDeclarationCommand(const QStringList& given, TNKDm& dm, QTextStream& out, QTextStream& err) {
    QStringList args = given;
    decl::ExportOptions options;
    // --clear is removed first, so it may stand anywhere among the words and the two that remain
    // are the key and the directory.
    options.clear = args.removeAll(u"--clear"_s) > 0;
    bool ok = false;
    const qint64 nmr = args.value(0).toLongLong(&ok);
    if (args.size() != 2 || !ok || nmr <= 0) {
        err << u"Использование: vanorctl declaration export NMR КАТАЛОГ [--clear] --db ПУТЬ"_s << Qt::endl;
        return 2;
    }
    const QString dir = QFileInfo(args[1]).absoluteFilePath();
    if (!QFileInfo(dir).isDir()) {
        err << u"Каталог "_s << dir << u" не существует"_s << Qt::endl;
        return 1;
    }
    try {
        const std::unique_ptr<TA19NDS_dm> a19 = OpenDeclarationModule(dm, nmr);
        for (const QString& name : decl::ExportFormedDeclaration(*a19, nmr, dir, options))
            out << name << Qt::endl;
    } catch (const decl::ExportError& e) {
        err << e.message() << Qt::endl;
        return 1;
    }
    return 0;
}
