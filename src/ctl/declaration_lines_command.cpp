/*
 * Loads declaration sections from the register and prints one section's pages from the command
 * line. loadLinesCommand parses the flags and the section list and runs the load through
 * runLineLoad. runLineLoad is shared with the import command and maps load failures to messages
 * with exit code 1. printSectionCommand opens the declaration and picks the section template for
 * its form. It then hands the print data and the organization row to the common print command.
 */
#include "declaration_lines_command.h"

#include "core/appenv.h"
#include "core/nkdm.h"
#include "declaration/a19ndsh_load.h"
#include "declaration/a19ndsh_print.h"
#include "declaration/ta19nds_dm.h"
#include "refbooks/s_offic_dm.h"
#include "report/print_command.h"
#include "report/program_bindings.h"

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// A declaration key must be a positive integer; "0", "-3" or "abc" give nullopt, which callers
// turn into a usage error.
std::optional<qint64> declarationKey(const QString& text) {
    bool ok = false;
    const qint64 nmr = text.toLongLong(&ok);
    return ok && nmr > 0 ? std::optional<qint64>(nmr) : std::nullopt;
}

} // namespace

int loadLinesCommand(QStringList args, TNKDm& dm, QTextStream& out, QTextStream& err) {
    const QString usage =
        u"Использование: vanorctl declaration load NMR [--sections 8,8.1,9,9.1,12] [--add|--replace] --db ПУТЬ"_s;
    decl::ExistingLines existing = decl::ExistingLines::Refuse;
    const bool add = args.removeAll(u"--add"_s) > 0;
    const bool replace = args.removeAll(u"--replace"_s) > 0;
    if (add && replace) {
        err << u"Укажите что-то одно: --add или --replace"_s << Qt::endl;
        return 2;
    }
    if (add)
        existing = decl::ExistingLines::Add;
    if (replace)
        existing = decl::ExistingLines::Replace;
    // Without --sections every section that loads from the register: the books, their sheets and section 12.
    QStringList sections = {u"kp"_s, u"dp"_s, u"kr"_s, u"dr"_s, u"ff"_s};
    if (const qsizetype i = args.indexOf(u"--sections"_s); i >= 0) {
        if (i + 1 >= args.size()) {
            err << u"не задано значение для --sections"_s << Qt::endl;
            return 2;
        }
        sections.clear();
        // Each comma-separated name is mapped to its section code. An unknown name stops with exit
        // code 2, a duplicate such as "8,8" is loaded once, and the empty pieces of "8,,9" are
        // skipped.
        for (const QString& n : args[i + 1].split(u',', Qt::SkipEmptyParts)) {
            const QString code = decl::SectionCode(n);
            if (code.isEmpty()) {
                err << u"Раздел "_s << n << u" не загружается из реестра: 8, 8.1, 9, 9.1, 10, 11, 12"_s
                    << Qt::endl;
                return 2;
            }
            if (!sections.contains(code))
                sections.append(code);
        }
        args.remove(i, 2);
    }
    // After the flags and --sections are removed, exactly one word, the key, must remain.
    const auto nmr = args.size() == 1 ? declarationKey(args[0]) : std::nullopt;
    if (!nmr || sections.isEmpty()) {
        err << usage << Qt::endl;
        return 2;
    }
    return runLineLoad(err, [&] {
        const QList<decl::SectionLoad> loads = decl::LoadFromRegister(dm.db(), *nmr, sections, existing);
        // Each load is reported alone by passing a one-element list to LoadReport, which gives one
        // output line per section.
        QList<decl::SectionLoad> each;
        for (const decl::SectionLoad& l : loads) {
            each = {l};
            out << u"Раздел "_s << decl::SectionNumber(l.section) << u": "_s
                << decl::LoadReport(each).join(u"; "_s).toLower() << Qt::endl;
        }
    });
}

int runLineLoad(QTextStream& err, const std::function<void()>& load) {
    try {
        load();
    } catch (const decl::LoadRefused& e) {
        // A refusal that names a section is followed by the hint to repeat with --add or
        // --replace.
        err << e.message() << Qt::endl;
        if (!e.section().isEmpty())
            err << u"Ничего не загружено: укажите --add, чтобы добавить к ним, или --replace, чтобы заменить их"_s
                << Qt::endl;
        return 1;
    } catch (const std::exception& e) {
        // Other exceptions print the text RefusalMessage finds for them, or else the exception's
        // own text.
        err << u"Ничего не загружено: "_s << decl::RefusalMessage(e).value_or(QString::fromUtf8(e.what()))
            << Qt::endl;
        return 1;
    }
    return 0;
}

int printSectionCommand(QStringList args, TNKDm& dm, QTextStream& out, QTextStream& err) {
    // Exactly three words are expected: the key, the section name and the output file. Otherwise
    // the key or the print stays empty and usage is printed.
    const auto nmr = args.size() == 3 ? declarationKey(args[0]) : std::nullopt;
    const decl::SectionPrint* print =
        args.size() == 3 ? decl::FindSectionPrint(decl::SectionCode(args[1])) : nullptr;
    if (!nmr || !print) {
        err << u"Использование: vanorctl declaration print-section NMR РАЗДЕЛ ФАЙЛ.pdf --db ПУТЬ "
               u"(раздел 8, 8.1, 9, 9.1 или 12)"_s
            << Qt::endl;
        return 2;
    }
    const std::unique_ptr<TA19NDS_dm> module = OpenDeclarationModule(dm, *nmr);
    TA19NDS_dm& a19 = *module;
    if (a19.qA19NDS().isEmpty()) {
        err << u"Декларация "_s << *nmr << u" не найдена"_s << Qt::endl;
        return 1;
    }
    // The section's template in the declaration's form.
    print = decl::FindSectionPrint(a19.form(), print->section);
    report::registerProgramFunctions(dm);
    TS_OFFIC_dm offic(dm);
    offic.Open();
    std::unique_ptr<decl::A19NDSH_Print> data;
    // The print data is built inside the filler, when the report asks for it, and held in data so
    // it outlives the fill call.
    const report::DataFiller fill = [&](report::ReportContext& ctx, const QString&) {
        data = std::make_unique<decl::A19NDSH_Print>(a19, *nmr, *print);
        data->Fill(ctx);
    };
    return report::runPrintCommand({print->templateName, args[2]},
                                   report::snapshotCurrentRow(u"frxS_OFFIC"_s, offic.q()), core::programDir(),
                                   out, err, fill);
}
