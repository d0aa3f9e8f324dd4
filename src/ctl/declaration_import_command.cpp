/*
 * Parses the import command's words into the import options and hands the book file to the import
 * module for section 8 or 9. The module's report is printed through runLineLoad, which turns a
 * failure into a message with exit code 1. Options that take a value are removed in pairs, then
 * the two flags, so exactly the key and the file must remain.
 */
#include "declaration_import_command.h"

#include "declaration_lines_command.h"

#include "core/nkdm.h"
#include "declaration/a19ndsh_import.h"

#include <optional>

using namespace Qt::Literals::StringLiterals;

int importBookCommand(QStringList args, TNKDm& dm, QTextStream& out, QTextStream& err) {
    const QString usage =
        u"Использование: vanorctl declaration import NMR ФАЙЛ --section 8|9 [--src ТЕКСТ] "
        u"[--delimiter С] [--date-format ФОРМАТ] [--date-separator С] [--decimal-separator С] "
        u"[--thousands-separator С] [--add|--replace] --db ПУТЬ"_s;
    decl::ImportOptions o = decl::DefaultImportOptions(dm.BufferDir());
    std::optional<QString> section;
    const std::pair<QString, QString*> options[] = {
        {u"--src"_s, &o.source},
        {u"--delimiter"_s, &o.numberDelimiter},
        {u"--date-format"_s, &o.dateFormat},
        {u"--date-separator"_s, &o.dateSeparator},
        {u"--decimal-separator"_s, &o.decimalSeparator},
        {u"--thousands-separator"_s, &o.thousandsSeparator},
    };
    QString sectionText;
    // i advances only past words that are not a value option; a matched option and its value are
    // removed, so the same index is tested again. For example, "7 --src X f.xlsx" leaves "7
    // f.xlsx".
    for (qsizetype i = 0; i < args.size();) {
        QString* target = args[i] == u"--section"_s ? &sectionText : nullptr;
        for (const auto& [name, field] : options)
            if (args[i] == name)
                target = field;
        if (!target) {
            ++i;
            continue;
        }
        if (i + 1 >= args.size()) {
            err << u"не задано значение для "_s << args[i] << Qt::endl;
            return 2;
        }
        *target = args[i + 1];
        // section records that --section was given at all, apart from the text it holds; without
        // it the code stays empty and fails the check below.
        if (target == &sectionText)
            section = sectionText;
        args.remove(i, 2);
    }
    const bool add = args.removeAll(u"--add"_s) > 0;
    const bool replace = args.removeAll(u"--replace"_s) > 0;
    bool ok = false;
    const qint64 nmr = args.value(0).toLongLong(&ok);
    const QString code = section ? decl::SectionCode(*section) : QString();
    // Only the section codes kp and kr are accepted; --add together with --replace is a usage
    // error.
    if (args.size() != 2 || !ok || nmr <= 0 || (code != u"kp"_s && code != u"kr"_s) || (add && replace)) {
        err << usage << Qt::endl;
        return 2;
    }
    o.file = args[1];
    // With neither flag, lines already in the section make the import refuse.
    const decl::ExistingLines existing = add       ? decl::ExistingLines::Add
                                         : replace ? decl::ExistingLines::Replace
                                                   : decl::ExistingLines::Refuse;
    return runLineLoad(err, [&] {
        const decl::ImportResult r = decl::ImportBook(dm.db(), nmr, code, o, existing);
        for (const QString& line : decl::ImportReport(r))
            out << line << Qt::endl;
    });
}
