// vanorctl backup, restore and check-sums: the same copies, checks and list as the program's service windows.
#include "service_commands.h"

#include "core/nkdm.h"
#include "core/presenter.h"
#include "service/backup.h"
#include "service/summ_dm.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

using namespace Qt::Literals::StringLiterals;

namespace ctl {

namespace {

// One stream over standard output, made on the first call and shared by every command; each
// message ends with Qt::endl, which flushes it.
QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}
// The same for standard error, where usage lines and failures go.
QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}

// Takes "--NAME VALUE" out of the words into `value`; false when the value is missing.
bool takeValue(QStringList& args, const QString& name, QString& value) {
    // When the option is absent, args and value stay untouched and true is returned, so a required
    // --db must also be checked for emptiness. Only the first occurrence is taken, and a second
    // "--db X" left in args fails each command's word-count check. For example,
    // {"--db","a.fdb","dir"} becomes {"dir"} with value "a.fdb", while {"dir","--db"} returns
    // false.
    const qsizetype i = args.indexOf(name);
    if (i < 0)
        return true;
    if (i + 1 >= args.size())
        return false;
    value = args[i + 1];
    args.remove(i, 2);
    return true;
}

// The database named with --db, opened by the embedded engine as the program opens a file of its own.
void useFile(TNKDm& dm, const QString& path) {
    // Both fields are overwritten, so the path given on the command line replaces whatever dm
    // held; a relative path is made absolute against the current directory.
    dm.mode = u"fbembed"_s;
    dm.path = QFileInfo(path).absoluteFilePath();
}

// Exit codes: 2 for wrong words or no database named, 1 for a missing database, an unusable
// directory, an existing copy or a failed copy, and 0 when the copy is made.
int backup(const QStringList& given, TNKDm& dm) {
    QStringList args = given;
    QString db;
    // Every "--replace" is removed, wherever it stands, before the remaining words are counted.
    const bool replace = args.removeAll(u"--replace"_s) > 0;
    // Once the options are taken, at most one word may remain, the directory, and it must not look
    // like another option.
    if (!takeValue(args, u"--db"_s, db) || args.size() > 1 ||
        (!args.isEmpty() && args[0].startsWith(u"--"_s))) {
        err() << u"Использование: vanorctl backup [--db ПУТЬ] [--replace] [КАТАЛОГ]"_s << Qt::endl;
        return 2;
    }
    // Without --db, the database comes from the ini file that dm names, so a missing ini leaves
    // nothing to back up.
    if (!db.isEmpty())
        useFile(dm, db);
    else if (!QFileInfo::exists(dm.iniPath())) {
        err() << dm.projectName << u".ini не найден: укажите базу данных (--db ПУТЬ)"_s << Qt::endl;
        return 2;
    }
    // When ServerCopies(dm) is true, the existence of DBPath is not checked here.
    if (!service::ServerCopies(dm) && !QFileInfo::exists(dm.DBPath())) {
        err() << u"База данных не найдена: "_s << dm.DBPath() << Qt::endl;
        return 1;
    }
    const QString dir = args.isEmpty() ? dm.BackupDir() : QFileInfo(args[0]).absoluteFilePath();
    // mkpath also succeeds on an existing directory and creates missing parents.
    if (!QDir().mkpath(dir)) {
        err() << u"Невозможно создать каталог '"_s << dir << u"'"_s << Qt::endl;
        return 1;
    }
    // The name comes only from dm, so a second run that gets the same name finds the file and
    // needs --replace.
    const QString target = dir + u'/' + service::DefaultBackupName(dm) + service::BackupSuffix(dm);
    if (QFileInfo::exists(target) && !replace) {
        err() << u"Резервная копия "_s << target << u" уже есть; она не изменена (--replace заменяет её)"_s
              << Qt::endl;
        return 1;
    }
    try {
        service::CreateBackup(dm, target);
    } catch (const std::exception& e) {
        err() << u"Резервная копия данных НЕ создана:\n"_s << QString::fromUtf8(e.what()) << Qt::endl;
        return 1;
    }
    out() << u"Резервная копия данных создана: "_s << target << Qt::endl;
    return 0;
}

int restore(const QStringList& given, TNKDm& dm) {
    QStringList args = given;
    QString db;
    // The target database must always be named with --db, and exactly one other word, the backup
    // file, must remain.
    if (!takeValue(args, u"--db"_s, db) || db.isEmpty() || args.size() != 1 || args[0].startsWith(u"--"_s)) {
        err() << u"Использование: vanorctl restore ФАЙЛ --db ПУТЬ"_s << Qt::endl;
        return 2;
    }
    useFile(dm, db);
    const QString file = QFileInfo(args[0]).absoluteFilePath();
    QString kept;
    try {
        // A non-empty result names where the previous database was kept; an empty one prints no
        // such line.
        kept = service::RestoreBackup(dm, file);
    } catch (const std::exception& e) {
        err() << u"База данных не восстановлена, она осталась прежней:\n"_s << QString::fromUtf8(e.what())
              << Qt::endl;
        return 1;
    }
    out() << u"База данных восстановлена из резервной копии "_s << file << Qt::endl;
    if (!kept.isEmpty())
        out() << u"Прежняя база данных сохранена: "_s << kept << Qt::endl;
    return 0;
}

// Exit codes: 0 when every sum agrees, 1 when documents are listed, 2 for wrong words, and 3 when
// the database is missing or cannot be opened or queried.
int checkSums(const QStringList& given, TNKDm& dm) {
    QStringList args = given;
    QString db;
    if (!takeValue(args, u"--db"_s, db) || db.isEmpty() || !args.isEmpty()) {
        err() << u"Использование: vanorctl check-sums --db ПУТЬ"_s << Qt::endl;
        return 2;
    }
    if (!QFileInfo::exists(db)) {
        err() << u"База данных не найдена: "_s << db << Qt::endl;
        return 3;
    }
    // Set before OpenDatabase so that its error messages reach standard error.
    core::presenter().showError = [](const QString& m) { err() << m << Qt::endl; };
    // The override is set before OpenDatabase, which then opens this file.
    dm.dbFileOverride = QFileInfo(db).absoluteFilePath();
    if (!dm.OpenDatabase()) {
        err() << u"Проверка не выполнена: база данных не открыта (vanorctl check-db --db "_s << db << u')'
              << Qt::endl;
        return 3;
    }
    Tz_Summ_dm summ(dm);
    try {
        summ.qZZ_SUMM().open();
    } catch (const std::exception& e) {
        err() << u"Проверка не выполнена:\n"_s << QString::fromUtf8(e.what()) << Qt::endl;
        return 3;
    }
    const fb::DataSet& q = summ.qZZ_SUMM();
    if (q.isEmpty()) {
        out() << u"\"Сумма\" сходится во всех документах"_s << Qt::endl;
        return 0;
    }
    out() << u"Документы, в которых не сходится \"Сумма\" ("_s << q.rowCount() << u"):"_s << Qt::endl;
    // One tab-separated line per row: DOK_G, KLIEN trimmed, OPNAM, then NMR after "NMR ".
    for (int row = 0; row < q.rowCount(); ++row)
        out() << q.value(row, u"DOK_G"_s).toString() << u'\t' << q.value(row, u"KLIEN"_s).toString().trimmed()
              << u'\t' << q.value(row, u"OPNAM"_s).toString() << u"\tNMR "_s
              << q.value(row, u"NMR"_s).toString() << Qt::endl;
    // A non-zero code whenever documents were listed, so a scheduled job can tell that without
    // reading the output.
    return 1;
}

} // namespace

// Each word maps to its function; an entry already under the same word is replaced.
void AddServiceCommands(std::map<QString, Command>& commands) {
    commands[u"backup"_s] = backup;
    commands[u"restore"_s] = restore;
    commands[u"check-sums"_s] = checkSums;
}

QString ServiceUsage() {
    return u"  backup [--db ПУТЬ] [--replace] [КАТАЛОГ]\n"
           u"                     резервная копия базы данных (по умолчанию базы и каталога из vanor.ini)\n"
           u"  restore ФАЙЛ --db ПУТЬ\n"
           u"                     восстановить базу данных из резервной копии (копия проверяется, прежняя\n"
           u"                     база данных сохраняется рядом с ней)\n"
           u"  check-sums --db ПУТЬ\n"
           u"                     документы, в которых не сходится \"Сумма\" (код 1, если они есть)\n"_s;
}

} // namespace ctl
