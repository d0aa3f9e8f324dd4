/*
 * Carries out the "declaration" subcommands and the loading of operation codes from the command
 * line. Each command opens the database named by --db (or the default one), works through data
 * modules, writes results to out and reasons to err, and returns an exit code: 2 for wrong use, 1
 * for a refusal or failure, 0 when done.
 */
#include "declaration_command.h"

#include "declaration_import_command.h"
#include "declaration_lines_command.h"

#include "core/appenv.h"
#include "core/declcodes.h"
#include "core/nkdm.h"
#include "core/presenter.h"
#include "declaration/a19nds_columns.h"
#include "declaration/ands_per.h"
#include "declaration/decl_form.h"
#include "declaration/decl_forms.h"
#include "declaration/decl_show.h"
#include "declaration/ta19nds_dm.h"
#include "declaration/tands_dm.h"
#include "declaration_fill3.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Takes "--NAME VALUE" out of the words. False when the option is there without its value.
bool takeOption(QStringList& args, const QString& name, std::optional<QString>& value) {
    // Only the first occurrence is taken. For example, {"--period", "21", "x"} sets the value to
    // "21" and leaves {"x"}. An absent option leaves the value untouched and returns true.
    const qsizetype i = args.indexOf(name);
    if (i < 0)
        return true;
    if (i + 1 >= args.size())
        return false;
    value = args[i + 1];
    args.remove(i, 2);
    return true;
}

// Opens the database named by --db (or that of vanor.ini); says why not.
bool openDatabase(QStringList& args, TNKDm& dm, QTextStream& err) {
    std::optional<QString> db;
    // --db is taken out of args here, so the subcommand parses only what is left.
    if (!takeOption(args, u"--db"_s, db)) {
        err << u"не задано значение для --db"_s << Qt::endl;
        return false;
    }
    if (db) {
        if (!QFileInfo::exists(*db)) {
            err << u"База данных не найдена: "_s << *db << Qt::endl;
            return false;
        }
        dm.dbFileOverride = QFileInfo(*db).absoluteFilePath();
    }
    // Errors reported through the presenter while the database opens are written to err.
    core::presenter().showError = [&err](const QString& m) { err << m << Qt::endl; };
    return dm.OpenDatabase();
}

std::optional<qint64> keyArgument(const QStringList& args, QTextStream& err) {
    bool ok = false;
    const qint64 nmr = args.value(0).toLongLong(&ok);
    // Exactly one positive integer is accepted; "abc", "0" or two words are refused.
    if (args.size() != 1 || !ok || nmr <= 0) {
        err << u"Ожидался ключ декларации (NMR)"_s << Qt::endl;
        return std::nullopt;
    }
    return nmr;
}

int newDeclaration(QStringList args, TNKDm& dm, QTextStream& out, QTextStream& err) {
    std::optional<QString> year, period, correction;
    // --period is required at parsing. An absent --year is passed on as an empty string and left
    // to YearRefusal.
    if (!takeOption(args, u"--year"_s, year) || !takeOption(args, u"--period"_s, period) ||
        !takeOption(args, u"--correction"_s, correction) || !args.isEmpty() || !period) {
        err << u"Использование: vanorctl declaration new --year ГГГГ --period КОД [--correction N] --db ПУТЬ"_s
            << Qt::endl;
        return 2;
    }
    if (const auto refusal = decl::YearRefusal(year.value_or(QString()))) {
        err << *refusal << Qt::endl;
        return 1;
    }
    if (!TANDS_V_PER::Find(*period)) {
        err << u"Код периода "_s << *period << u" не найден в таблице периодов"_s << Qt::endl;
        return 1;
    }
    std::optional<int> kor;
    if (correction) {
        bool ok = false;
        kor = correction->toInt(&ok);
        // A correction out of 0..999 counts as wrong use (2), while an unknown period is a refusal
        // (1).
        if (!ok || *kor < 0 || *kor > 999) {
            err << u"Номер корректировки: число от 0 до 999"_s << Qt::endl;
            return 2;
        }
    }
    // This runs only after YearRefusal has accepted the year.
    const std::unique_ptr<TA19NDS_dm> module = MakeDeclarationModule(dm, *decl::DescriptionOfYear(*year));
    TA19NDS_dm& a19 = *module;
    a19.InsertNew(*year, *period, core::workDate());
    a19.NewRowStep();
    if (kor)
        a19.qA19NDS().setValue(u"KOR"_s, *kor);
    // The key is read before post and printed for the caller.
    const qint64 nmr = a19.qA19NDS().value(u"NMR"_s).toInt();
    a19.qA19NDS().post();
    out << nmr << Qt::endl;
    return 0;
}

int listDeclarations(TNKDm& dm, QTextStream& out) {
    TANDS_dm list(dm);
    list.qANDS().open();
    // The output is tab-separated under a header line; the period and acceptance columns are
    // trimmed of padding.
    out << u"NMR\tДата\tПериод\tСформирован\tПринято\tПримечание"_s << Qt::endl;
    for (int r = 0; r < list.qANDS().rowCount(); ++r) {
        const fb::DataSet& d = list.qANDS();
        out << d.value(r, u"NMR"_s).toString() << u'\t' << d.value(r, u"DAT_G"_s).toString() << u'\t'
            << d.value(r, u"PER_G"_s).toString().trimmed() << u'\t' << d.value(r, u"STS"_s).toString()
            << u'\t' << d.value(r, u"STR"_s).toString().trimmed() << u'\t' << d.value(r, u"PRM"_s).toString()
            << Qt::endl;
    }
    return 0;
}

int showDeclaration(TA19NDS_dm& a19, QTextStream& out) {
    const fb::DataSet& d = a19.qA19NDS();
    // The form's own columns come first, then its calculated ones, each written as NAME=text.
    QStringList names = a19.form().columns;
    for (const decl::CalcColumn& c : decl::CalculatedColumns(a19.form()))
        names.append(c.name);
    for (const QString& n : names)
        out << n << u'=' << decl::ShowText(d.value(n)) << Qt::endl;
    return 0;
}

} // namespace

int declarationCommand(const QStringList& given, TNKDm& dm, QTextStream& out, QTextStream& err) {
    QStringList args = given;
    const QString sub = args.isEmpty() ? QString() : args.takeFirst();
    static const QStringList known = {u"new"_s,           u"list"_s,   u"show"_s,   u"form"_s,
                                      u"dissolve"_s,      u"delete"_s, u"export"_s, u"load"_s,
                                      u"print-section"_s, u"fill-3"_s, u"print"_s,  u"import"_s};
    // The subcommand is checked before the database is opened, so a usage error never touches the
    // database.
    if (!known.contains(sub)) {
        err << u"Использование: vanorctl declaration "
               u"new|list|show|form|dissolve|delete|export|load|print-section|print|import|fill-3 … --db ПУТЬ"_s
            << Qt::endl;
        return 2;
    }
    if (!openDatabase(args, dm, err))
        return 1;
    try {
        // These subcommands parse their own arguments. The ones after them need exactly one
        // declaration key.
        if (sub == u"new"_s)
            return newDeclaration(args, dm, out, err);
        if (sub == u"list"_s)
            return listDeclarations(dm, out);
        if (sub == u"load"_s)
            return loadLinesCommand(args, dm, out, err);
        if (sub == u"print-section"_s)
            return printSectionCommand(args, dm, out, err);
        if (sub == u"print"_s)
            return printDeclarationCommand(args, dm, out, err);
        if (sub == u"import"_s)
            return importBookCommand(args, dm, out, err);
        if (sub == u"export"_s)
            return exportDeclarationCommand(args, dm, out, err);
        // --replace is removed only for fill-3, so that keyArgument then sees a single word.
        const bool replace = sub == u"fill-3"_s && args.removeAll(u"--replace"_s) > 0;
        const auto nmr = keyArgument(args, err);
        if (!nmr)
            return 2;
        const std::unique_ptr<TA19NDS_dm> module = OpenDeclarationModule(dm, *nmr);
        TA19NDS_dm& a19 = *module;
        // An empty data set means that no declaration has this key.
        if (a19.qA19NDS().isEmpty()) {
            err << u"Декларация "_s << *nmr << u" не найдена"_s << Qt::endl;
            return 1;
        }
        if (sub == u"show"_s)
            return showDeclaration(a19, out);
        if (sub == u"fill-3"_s)
            return fillSection3Command(a19, replace, out, err);
        std::optional<QString> refusal;
        if (sub == u"form"_s)
            refusal = a19.Form();
        else if (sub == u"dissolve"_s)
            refusal = a19.Dissolve();
        else {
            // The only subcommand left is delete. It goes through the list module located on the
            // key, so the list's DeleteRefusal rule applies.
            TANDS_dm list(dm);
            list.qANDS().open();
            list.qANDS().locate(u"NMR"_s, *nmr);
            refusal = list.DeleteRefusal();
            if (!refusal)
                list.qANDS().deleteRow();
        }
        if (refusal) {
            err << *refusal << Qt::endl;
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        // The program's refusal text is used when RefusalMessage gives one, and the exception's
        // own text otherwise.
        err << decl::RefusalMessage(e).value_or(QString::fromUtf8(e.what())) << Qt::endl;
        return 1;
    }
}

int loadOperationCodesCommand(const QStringList& given, TNKDm& dm, QTextStream& out, QTextStream& err) {
    QStringList args = given;
    // The database is opened first, so --db is removed before the file argument is counted.
    if (!openDatabase(args, dm, err))
        return 1;
    if (args.size() != 1) {
        err << u"Использование: vanorctl load-operation-codes ФАЙЛ --db ПУТЬ"_s << Qt::endl;
        return 2;
    }
    QFile f(args[0]);
    if (!f.open(QIODevice::ReadOnly)) {
        err << u"Файл не открыт: "_s << args[0] << Qt::endl;
        return 1;
    }
    try {
        const QList<core::DeclarationCode> codes =
            core::ParseDeclarationCodes(QString::fromUtf8(f.readAll()), args[0]);
        // All codes are loaded in one write transaction, which is committed only after
        // LoadDeclarationCodes returns. The lines it returns are printed only after the commit.
        fb::Transaction tr(dm.db(), fb::Transaction::Write);
        const QStringList done = core::LoadDeclarationCodes(tr, codes, true);
        tr.commit();
        for (const QString& line : done)
            out << line << Qt::endl;
    } catch (const std::exception& e) {
        err << u"Коды операций не загружены: "_s << QString::fromUtf8(e.what()) << Qt::endl;
        return 1;
    }
    return 0;
}
