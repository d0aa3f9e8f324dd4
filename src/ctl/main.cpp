// vanorctl: what an administrator or a script does without a window.
#include "core/appenv.h"
#include "ctl/declaration_command.h"
#include "core/dbcreate.h"
#include "core/dbupgrade.h"
#include "core/nkdm.h"
#include "core/wordscommand.h"
#include "ctl/kladr_command.h"
#include "service_commands.h"
#include "core/presenter.h"
#include "refbooks/s_offic_dm.h"
#include "register/correction_rules.h"
#include "register/invoice_print.h"
#include "register/oglav_list_print.h"
#include "register/oglav_sheet_print.h"
#include "report/print_command.h"
#include "report/program_bindings.h"
#include "service/summ_dm.h"
#include "register/oglav_pp.h"
#include "register/oglav_pp_command.h"
#include "fb/connection.h"

#include <QGuiApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <functional>
#include <map>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Standard output stream, created on first use so every command writes through one buffer.
QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}
// Standard error counterpart; usage flushes it explicitly.
QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

// Connection parameters for an embedded attach at the absolute path, with the user and password
// taken from the configuration in dm.
fb::ConnectParams embeddedAt(const QString& path, const TNKDm& dm)
{
    fb::ConnectParams p;
    p.embedded = true;
    p.path = QFileInfo(path).absoluteFilePath();
    p.user = dm.user;
    p.password = dm.password;
    return p;
}

// Creates a database at a path that must not exist yet; an existing file is left untouched with
// exit code 1, and a failure of createDatabase prints its text.
int createDb(const QStringList& args, TNKDm& dm)
{
    if (args.size() != 1) {
        err() << u"Использование: vanorctl create-db ПУТЬ"_s << Qt::endl;
        return 2;
    }
    const QString path = QFileInfo(args[0]).absoluteFilePath();
    if (QFileInfo::exists(path)) {
        err() << u"Файл "_s << path << u" уже существует; он не изменён"_s << Qt::endl;
        return 1;
    }
    try {
        core::createDatabase(embeddedAt(path, dm));
    } catch (const std::exception& e) {
        err() << u"Не удалось создать базу данных "_s << path << u":\n"_s << QString::fromUtf8(e.what()) << Qt::endl;
        return 1;
    }
    out() << u"База данных создана: "_s << path << Qt::endl;
    return 0;
}

// Attaches to the database at the path and checks that it is this program's; says why not.
bool attachOwnDatabase(fb::Connection& conn, const QString& path, TNKDm& dm, bool printIdentification)
{
    // A missing file is reported before any attach, so the message names the path rather than a
    // driver error.
    if (!QFileInfo::exists(path)) {
        err() << u"База данных не найдена: "_s << path << Qt::endl;
        return false;
    }
    QString progr, ver;
    try {
        conn.attach(embeddedAt(path, dm));
        // Identification is read in the same try as the attach, so failing to read it is reported
        // like a failed attach.
        std::tie(progr, ver) = TNKDm::ReadIdentification(conn);
    } catch (const std::exception& e) {
        err() << u"База данных не соответствует: "_s << path << u"\n"_s << QString::fromUtf8(e.what()) << Qt::endl;
        return false;
    }
    // check-db prints PROGR and VER before comparing them, so a mismatch still shows what the file
    // holds.
    if (printIdentification)
        out() << u"PROGR: "_s << progr << u"\nVER: "_s << ver << Qt::endl;
    // The program name is checked before the version; either mismatch refuses.
    if (progr != dm.projectName) {
        err() << u"База данных другой программы"_s << Qt::endl;
        return false;
    }
    if (ver != dm.version) {
        err() << u"База данных другой версии программы (ожидается "_s << dm.version << u')' << Qt::endl;
        return false;
    }
    return true;
}

// Inspects what the database has had; false (with the reason said) for a newer program's database.
bool inspect(core::DbUpgrade& upgrade)
{
    try {
        upgrade.inspect();
    } catch (const std::exception& e) {
        err() << u"База данных не соответствует:\n"_s << QString::fromUtf8(e.what()) << Qt::endl;
        return false;
    }
    // Names that upgrade reports as unknown are taken as the work of a newer program, and the
    // database is refused.
    if (!upgrade.unknown().isEmpty()) {
        err() << u"База данных обновлена более новой версией программы ("_s << upgrade.unknown().join(u", "_s)
              << u"); эта версия с ней не работает"_s << Qt::endl;
        return false;
    }
    return true;
}

// check-db and upgrade-db name their database as the argument, or with --db as every command that reads one.
QStringList dbArgument(const QStringList& args)
{
    // Only the exact pair "--db PATH" is unwrapped; any other words pass through unchanged for the
    // caller's count check.
    return args.size() == 2 && args[0] == u"--db"_s ? QStringList{args[1]} : args;
}

int checkDb(const QStringList& given, TNKDm& dm)
{
    const QStringList args = dbArgument(given);
    if (args.size() != 1) {
        err() << u"Использование: vanorctl check-db ПУТЬ"_s << Qt::endl;
        return 2;
    }
    fb::Connection conn;
    if (!attachOwnDatabase(conn, QFileInfo(args[0]).absoluteFilePath(), dm, true))
        return 1;
    core::DbUpgrade upgrade(conn);
    if (!inspect(upgrade))
        return 1;
    // check-db never changes the database: pending upgrades are listed and exit code 1 tells a
    // script to run upgrade-db.
    if (!upgrade.pending().isEmpty()) {
        err() << u"База данных требует обновления (vanorctl upgrade-db): "_s << upgrade.pending().join(u", "_s)
              << Qt::endl;
        return 1;
    }
    out() << u"База данных соответствует программе"_s << Qt::endl;
    return 0;
}

int upgradeDb(const QStringList& given, TNKDm& dm)
{
    const QStringList args = dbArgument(given);
    if (args.size() != 1) {
        err() << u"Использование: vanorctl upgrade-db ПУТЬ"_s << Qt::endl;
        return 2;
    }
    fb::Connection conn;
    if (!attachOwnDatabase(conn, QFileInfo(args[0]).absoluteFilePath(), dm, false))
        return 1;
    core::DbUpgrade upgrade(conn);
    if (!inspect(upgrade))
        return 1;
    // Nothing pending counts as success with the file left as it was.
    if (upgrade.pending().isEmpty()) {
        out() << u"База данных уже соответствует программе; она не изменена"_s << Qt::endl;
        return 0;
    }
    try {
        // Each progress line of the upgrade is printed as it arrives.
        core::upgradeDatabase(conn, upgrade, [](const QString& line) { out() << line << Qt::endl; });
    } catch (const core::UpgradeError& e) {
        err() << e.message() << Qt::endl;
        return 1;
    }
    out() << u"База данных обновлена"_s << Qt::endl;
    return 0;
}

// For a book, journal or invoice-list template its print data module reads the register and fills the report;
// null for another report. Sets `rc` and says why when the data cannot be read.
// The report name of the template the words of `print` name (a path or a name).
QString templateNameOf(const QStringList& args)
{
    // The first word not starting with -- names the template, without its directory and last
    // suffix. For example, "books/kp.fr3" gives "kp" and "a/kp.v2.fr3" gives "kp.v2". The result
    // is empty when every word is an option.
    for (const QString& a : args)
        if (!a.startsWith(u"--"_s))
            return QFileInfo(a).completeBaseName();
    return {};
}

std::unique_ptr<TOGLAV_pp_Print> registerPrintData(const QStringList& args, const oglav::pp::CommandOptions& options,
                                                   TNKDm& dm, int& rc)
{
    // Only templates FindPrintTemplate knows get this module; a null result with rc still 0 lets
    // the caller try other data.
    const QString name = templateNameOf(args);
    const oglav::pp::PrintTemplate* t = oglav::pp::FindPrintTemplate(name);
    if (!t)
        return nullptr;
    // A journal without --from is a usage error (2); a closed database or a read failure gives 1.
    if (t->kind == oglav::pp::PrintKind::Journal && !options.periodGiven()) {
        err() << u"Журнал печатается за квартал: укажите --from ДД.ММ.ГГГГ"_s << Qt::endl;
        rc = 2;
        return nullptr;
    }
    if (!dm.connected) {
        err() << u"Для печати "_s << name << u" нужна база данных (--db ПУТЬ или vanor.ini)"_s << Qt::endl;
        rc = 1;
        return nullptr;
    }
    try {
        return std::make_unique<TOGLAV_pp_Print>(dm, *t, oglav::pp::ParamsFromOptions(*t, options));
    } catch (const std::exception& e) {
        err() << u"Не удалось прочитать данные отчета: "_s << QString::fromUtf8(e.what()) << Qt::endl;
        rc = 1;
        return nullptr;
    }
}

// Takes "--NAME VALUE" out of the words; the value, or nothing when the option is absent. False when the
// option is there without its value.
bool takeOption(QStringList& args, const QString& name, std::optional<QString>& value)
{
    // Only the first occurrence is taken; a repeated option stays among the words for later
    // checks.
    const qsizetype i = args.indexOf(name);
    if (i < 0)
        return true;
    if (i + 1 >= args.size()) {
        err() << u"не задано значение для "_s << name << Qt::endl;
        return false;
    }
    value = args[i + 1];
    args.remove(i, 2);
    return true;
}

// --entry NMR: one invoice of the register printed with the form's data and variables, as the invoice window
// prints it.
bool printEntryOption(QStringList& args, std::optional<qint64>& entry)
{
    std::optional<QString> text;
    if (!takeOption(args, u"--entry"_s, text))
        return false;
    if (!text)
        return true;
    bool ok = false;
    entry = text->toLongLong(&ok);
    // A zero, negative or non-numeric key such as "abc" is rejected with the given text quoted.
    if (!ok || *entry <= 0) {
        err() << u"--entry: ожидался номер записи реестра (NMR), дано «"_s << *text << u"»"_s << Qt::endl;
        return false;
    }
    return true;
}

int print(const QStringList& args, TNKDm& dm)
{
    QStringList rest = args;
    oglav::pp::CommandOptions options;
    QString error;
    // The common options are taken out first, so that what remains is passed on to
    // runPrintCommand.
    if (!oglav::pp::TakeCommandOptions(rest, options, &error)) {
        err() << error << Qt::endl;
        return 2;
    }
    std::optional<qint64> entry;
    if (!printEntryOption(rest, entry))
        return 2;
    if (!options.db.isEmpty()) {
        if (!QFileInfo::exists(options.db)) {
            err() << u"База данных не найдена: "_s << options.db << Qt::endl;
            return 1;
        }
        // --db overrides the configured database file before any open is tried.
        dm.dbFileOverride = QFileInfo(options.db).absoluteFilePath();
    }
    // The organization record comes from the program's database when it can be opened.
    report::registerProgramFunctions(dm);
    // A failing open reports through the presenter; here it becomes a warning, and the print goes
    // on without organization data.
    core::presenter().showError = [](const QString& m) {
        err() << u"База данных недоступна ("_s << m << u"): печать без реквизитов организации"_s << Qt::endl;
    };
    report::DataSetPtr organization;
    TS_OFFIC_dm offic(dm);
    // The database is opened only when --db was given or the configuration file exists; otherwise
    // organization stays null.
    if ((!dm.dbFileOverride.isEmpty() || QFileInfo::exists(dm.iniPath())) && dm.OpenDatabase()) {
        offic.Open();
        organization = report::snapshotCurrentRow(u"frxS_OFFIC"_s, offic.q());
    }
    report::DataFiller fill;
    std::unique_ptr<invoice::PrintData> invoice;
    std::unique_ptr<TOGLAV_Dop_pp_Print> sheet;
    std::unique_ptr<TOGLAV_pp_Print> book;
    std::unique_ptr<TOGLAV_list_Print> list;
    std::unique_ptr<Tz_Summ_dm> summ;
    // --entry and the period-based data are exclusive branches: with --entry only the invoice or
    // sheet filler runs.
    if (entry) {
        if (!dm.connected) {
            err() << u"--entry: база данных не открыта"_s << Qt::endl;
            return 1;
        }
        // The filler decides by the report name it receives at fill time. The data modules are
        // created only then and held in variables outside the lambda, so they outlive it.
        fill = [&dm, &invoice, &sheet, entry](report::ReportContext& ctx, const QString& reportName) {
            // A sheet template prints the additional sheet whose header has that key.
            if (const auto* t = oglav::pp::FindSheetTemplate(reportName)) {
                sheet = std::make_unique<TOGLAV_Dop_pp_Print>(dm, *t, *entry, 1);
                sheet->Fill(ctx);
                return;
            }
            if (!invoice::FormOf(reportName))
                throw std::runtime_error(
                    u"--entry: шаблон %1 не печатает ни счет-фактуру, ни допЛист"_s.arg(reportName).toStdString());
            invoice = std::make_unique<invoice::PrintData>(dm, *entry);
            // FormRefusal checks the entry's OPER against the chosen form; a non-empty text stops
            // the print with that text.
            const QString refusal = correction::FormRefusal(
                reportName, invoice->source().entry.value(u"OPER"_s).toString(), *entry);
            if (!refusal.isEmpty())
                throw std::runtime_error(refusal.toStdString());
            invoice->fill(ctx, reportName);
        };
    } else {
        int rc = 0;
        // A non-zero rc means a refusal was already printed; a null book with rc 0 only means the
        // template is neither a book nor a journal.
        book = registerPrintData(rest, options, dm, rc);
        if (rc != 0)
            return rc;
        // Any other template (pr_example, one of one's own) with a database and a period gets the issued
        // invoices of the period and their lines, and the period as DT1_ and DT2_ unless --var gives them.
        const QString name = templateNameOf(rest);
        // zz_summ gets the sum-check data module instead of register data, and only with a
        // database.
        if (name == u"zz_summ"_s && dm.connected) {
            // The list of the sum check: the entries whose "Сумма" does not add up.
            try {
                summ = std::make_unique<Tz_Summ_dm>(dm);
                summ->qZZ_SUMM().open();
            } catch (const std::exception& e) {
                err() << u"Не удалось прочитать данные отчета: "_s << QString::fromUtf8(e.what()) << Qt::endl;
                return 1;
            }
        } else if (!book && dm.connected && options.periodGiven() && !invoice::FormOf(name) &&
                   !oglav::pp::FindSheetTemplate(name)) {
            // A failure to read the list returns before runPrintCommand, so no output file is
            // written.
            try {
                list = std::make_unique<TOGLAV_list_Print>(dm, options.from, options.to, options.counterparty);
            } catch (const std::exception& e) {
                err() << u"Не удалось прочитать данные отчета: "_s << QString::fromUtf8(e.what()) << Qt::endl;
                return 1;
            }
        }
        // book and summ fill independently. The list also sets DT1_ and DT2_ only when the report
        // has no such variable and the date is valid, so values from --var win.
        fill = [&book, &list, &summ, &options](report::ReportContext& ctx, const QString&) {
            if (book)
                book->Fill(ctx);
            if (summ)
                summ->FillReport(ctx);
            if (!list)
                return;
            list->Fill(ctx);
            for (const auto& [variable, date] : {std::pair{u"DT1_"_s, options.from}, {u"DT2_"_s, options.to}})
                if (!ctx.variable(variable) && date.isValid())
                    ctx.setVariable(variable, report::Value::date(date));
        };
    }
    // runPrintCommand gets the remaining words, the organization (null when no database opened)
    // and the filler.
    return report::runPrintCommand(rest, organization, core::programDir(), out(), err(), fill);
}

void usage()
{
    err() << u"Использование: vanorctl КОМАНДА [АРГУМЕНТЫ]\n"
             u"  create-db ПУТЬ     создать новую базу данных (существующий файл не изменяется)\n"
             u"  check-db ПУТЬ      проверить, что база данных принадлежит этой версии программы\n"
             u"  upgrade-db ПУТЬ    обновить базу данных прежней версии (сначала сохраняется копия)\n"
             u"  words СУММА        сумма прописью (1234,50 или 1234.50; отрицательная: words -- -5,01)\n"
             u"  print ШАБЛОН ФАЙЛ  отчёт в файл .pdf, .xlsx или .rtf без окна; --var ИМЯ=ЗНАЧЕНИЕ,\n"
             u"                     --var ИМЯ:date=ДД.ММ.ГГГГ, --var ИМЯ:number=1234.50, --page-offset N;\n"
             u"                     книги, журналы, pr_sf_lst: --db ПУТЬ --from ДД.ММ.ГГГГ --to ДД.ММ.ГГГГ\n"
             u"                     [--counterparty КОД]; счет-фактура, корректировочный счет-фактура и\n"
             u"                     другие формы записи реестра, допЛист по ключу его шапки:\n"
             u"                     --db ПУТЬ --entry NMR\n"
             u"  declaration new --year ГГГГ --period КОД [--correction N]   новая декларация (печатает ключ)\n"
             u"  declaration list | show NMR | form NMR | dissolve NMR | delete NMR   декларации по НДС\n"
             u"  declaration load NMR [--sections 8,8.1,9,9.1,10,11,12] [--add|--replace]   разделы 8-12 из реестра\n"
             u"  declaration print-section NMR РАЗДЕЛ ФАЙЛ.pdf   печать раздела 8, 8.1, 9, 9.1 или 12\n"
             u"  declaration print NMR ФАЙЛ.pdf [--all]   печать декларации: разделы 1-7 (с --all и 8-12)\n"
             u"  declaration import NMR ФАЙЛ --section 8|9 [--src ТЕКСТ] [--delimiter С] [--date-format Ф]\n"
             u"      [--date-separator С] [--decimal-separator С] [--thousands-separator С] [--add|--replace]\n"
             u"                             книга покупок или продаж из .xlsx, .xls или .xml в раздел 8 или 9\n"
             u"  declaration export NMR КАТАЛОГ [--clear]   файлы XML сформированной декларации\n"
             u"  declaration fill-3 NMR [--replace]   раздел 3 из книг продаж и покупок периода декларации\n"
             u"  load-operation-codes ФАЙЛ   загрузить полный перечень кодов операций декларации\n"
             u"  load-kladr КАТАЛОГ [--out ПУТЬ]   классификатор адресов (kladr.fdb) из KLADR.DBF и STREET.DBF\n"
             u"  --db ПУТЬ          у каждой команды, читающей базу данных: база данных вместо vanor.ini\n"_s
          << ctl::ServiceUsage();
    // The text is flushed here so it reaches standard error before the caller returns code 2.
    err().flush();
}

} // namespace

int main(int argc, char** argv)
{
    // Reports need fonts, that is a GUI application; without a display it works off screen.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The environment must be set before QGuiApplication is constructed, since the platform is
    // chosen then; an explicit QT_QPA_PLATFORM is never overridden.
    QGuiApplication app(argc, argv);
    // The program name is dropped; the first remaining word is the command and the rest are its
    // arguments.
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        usage();
        return 2;
    }
    const QString cmd = args.takeFirst();
    // rc stays 2 for an unknown command, after usage has been printed.
    int rc = 2;
    {
        // dm lives in an inner block so it is destroyed before fb::shutdown runs.
        TNKDm dm;
        dm.ReadConfig();
        std::map<QString, ctl::Command> commands = {
            {u"create-db"_s, createDb},
            {u"check-db"_s, checkDb},
            {u"upgrade-db"_s, upgradeDb},
            {u"print"_s, print},
            {u"words"_s, [](const QStringList& a, TNKDm&) { return core::runWordsCommand(a, out(), err()); }},
            {u"declaration"_s,
             [](const QStringList& a, TNKDm& d) { return declarationCommand(a, d, out(), err()); }},
            {u"load-operation-codes"_s,
             [](const QStringList& a, TNKDm& d) { return loadOperationCodesCommand(a, d, out(), err()); }},
            {u"load-kladr"_s, [](const QStringList& a, TNKDm& d) { return loadKladrCommand(a, d, out(), err()); }},
        };
        // Lookup is by the exact command word, so the service commands share one set of names with
        // these.
        ctl::AddServiceCommands(commands);
        const auto it = commands.find(cmd);
        if (it == commands.end())
            usage();
        else
            rc = it->second(args, dm);
    }
    fb::shutdown();
    return rc;
}
