/*
 * Writes a formed declaration as XML files into a folder. ChooseFormat picks the XML format for
 * the declaration's year and period, or the reason there is none. WriteFiles writes the main file
 * and every marked section file into a temporary folder inside the target, ValidateFiles checks
 * them, and moveIntoPlace renames them into the folder with a rollback. ReadSnapshot and
 * DatabaseLines give the data from the open declaration: the header row, its blocks, and the
 * section lines read one at a time.
 */
#include "decl_export.h"

#include "a19nds_columns.h"
#include "decl_forms.h"
#include "decl_schema.h"
#include "ta19nds_dm.h"

#include "core/moneyvalue.h"
#include "core/nkdm.h"
#include "fb/statement.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <filesystem>
#include <system_error>

using namespace Qt::Literals::StringLiterals;
namespace fs = std::filesystem;

namespace decl {

// Three checks in order: a year/period with no format version, then a form whose years cover the
// year but is not available, then a version with no XML format. A choice with a null format
// carries the refusal text. For example, year 2019 inside an unavailable form covering 2019–2024
// returns that form's refusal.
FormatChoice ChooseFormat(const QString& god, const QString& per, const QList<FormYears>& forms) {
    FormatChoice c;
    const QString version = FormatVersion(god, per);
    if (version.isEmpty()) {
        c.refusal = YearRefusal(god).value_or(u"Формат выгрузки декларации за "_s + god +
                                              u" год в программе отсутствует"_s);
        return c;
    }
    const int year = god.toInt();
    for (const FormYears& form : forms)
        if (year >= form.firstYear && year <= form.lastYear && !form.available) {
            c.refusal = form.refusal;
            return c;
        }
    const XmlFormat* f = FindXmlFormat(version);
    if (!f) {
        c.refusal = u"Выгрузка декларации за "_s + god + u" год в формате "_s + version +
                    u" в программе отсутствует"_s;
        return c;
    }
    c.format = f;
    return c;
}

// beforeFile hears how many files are already written (0 for the main file) and the next file's
// name. A section file is written only when the row's marker column holds "*". The returned names
// follow the order of writing.
QStringList WriteFiles(const XmlFormat& format, const ExportSnapshot& s, LineSource& lines,
                       const QString& dir, const std::function<void(int, const QString&)>& beforeFile) {
    const QStringList names = FileNames(s.row);
    QStringList written;
    const auto file = [&](int index, const auto& write) {
        const QString name = names[index] + u".xml"_s;
        if (beforeFile)
            beforeFile(int(written.size()), name);
        xml::Writer w(QDir(dir).filePath(name));
        write(w);
        w.finish();
        written.append(name);
    };
    file(0, [&](xml::Writer& w) { WriteMainFile(w, format, s); });
    for (const SectionFile& sec : SectionFiles())
        if (s.row.text(sec.marker) == u"*"_s)
            file(sec.fileIndex, [&](xml::Writer& w) { WriteSectionFile(w, format, s, sec, lines); });
    return written;
}

namespace {

// Goes through UTF-16 so folder and file names outside ASCII reach the file system unchanged.
fs::path pathOf(const QString& p) {
    return fs::path(p.toStdU16String());
}

QString systemText(const std::error_code& e) {
    return QString::fromLocal8Bit(e.message());
}

// Moves the new files into the folder; a file of the same name there is set aside first. When a move fails,
// everything is put back as it was before the error is raised.
void moveIntoPlace(const QStringList& names, const QString& from, const QString& aside, const QString& dir) {
    QStringList moved, setAside;
    // Moved files go back to the temporary folder before the set-aside ones return, since a
    // set-aside file takes the same name in the folder. Errors while undoing are ignored so the
    // original error is the one raised.
    const auto undo = [&] {
        std::error_code ignored;
        for (const QString& n : moved)
            fs::rename(pathOf(QDir(dir).filePath(n)), pathOf(QDir(from).filePath(n)), ignored);
        for (const QString& n : setAside)
            fs::rename(pathOf(QDir(aside).filePath(n)), pathOf(QDir(dir).filePath(n)), ignored);
    };
    for (const QString& n : names) {
        const fs::path target = pathOf(QDir(dir).filePath(n));
        std::error_code e;
        // symlink_status does not follow links, so a link or directory bearing a file's name
        // counts as "not a file" and stops the export.
        const fs::file_status st = fs::symlink_status(target, e);
        if (fs::exists(st)) {
            if (!fs::is_regular_file(st)) {
                undo();
                throw ExportError(u"В каталоге уже есть "_s + n + u", и это не файл"_s, QString(), dir);
            }
            fs::rename(target, pathOf(QDir(aside).filePath(n)), e);
            if (e) {
                undo();
                throw ExportError(u"Файл "_s + n + u" не заменен: "_s + systemText(e), QString(), dir);
            }
            // A name is recorded only after its rename succeeded, so undo touches only files that
            // were really moved.
            setAside.append(n);
        }
        fs::rename(pathOf(QDir(from).filePath(n)), target, e);
        if (e) {
            undo();
            throw ExportError(u"Файл "_s + n + u" не перенесен в каталог: "_s + systemText(e), QString(),
                              dir);
        }
        moved.append(n);
    }
}

// Removes the folder's regular files named NO_NDS*.xml other than those just written; one that cannot be
// removed is passed over.
void removeEarlier(const QString& dir, const QStringList& keep) {
    std::error_code e;
    // The scan stops at the first error while listing the folder. A symlink is never a regular
    // file by symlink_status, so links are left alone.
    for (fs::directory_iterator it(pathOf(dir), e), end; !e && it != end; it.increment(e)) {
        std::error_code se;
        if (!fs::is_regular_file(it->symlink_status(se)))
            continue;
        const QString name = QString::fromStdU16String(it->path().filename().u16string());
        if (!name.startsWith(u"NO_NDS"_s) || !name.endsWith(u".xml"_s) || keep.contains(name))
            continue;
        std::error_code ignored;
        fs::remove(it->path(), ignored);
    }
}

} // namespace

QStringList ExportDeclaration(const ExportSnapshot& s, LineSource& lines, const QString& dir,
                              const ExportOptions& options) {
    // options.forms replaces the program's form table when set.
    const FormatChoice choice = ChooseFormat(s.row.text(u"GOD"_s), s.row.text(u"PER"_s),
                                             options.forms ? *options.forms : FormTable());
    if (!choice.format)
        throw ExportError(choice.refusal);
    if (!QFileInfo(dir).isDir())
        throw ExportError(u"Каталог "_s + dir + u" не существует"_s);
    // The temporary folder lies in the target folder itself: the same file system, so each file is moved
    // into place by a rename; its name is not one the clearing removes.
    QTemporaryDir temp(QDir(dir).filePath(u".vanor-xml-XXXXXX"_s));
    if (!temp.isValid())
        throw ExportError(u"Не создан временный каталог: "_s + temp.errorString(), QString(), dir);
    const QString fresh = temp.filePath(u"new"_s), aside = temp.filePath(u"old"_s);
    if (!QDir().mkpath(fresh) || !QDir().mkpath(aside))
        throw ExportError(u"Не создан временный каталог"_s, QString(), temp.path());
    // Validation runs on the temporary copies, so a file that fails it never reaches the target
    // folder.
    const QStringList names = WriteFiles(*choice.format, s, lines, fresh, options.beforeFile);
    ValidateFiles(*choice.format, fresh, names);
    moveIntoPlace(names, fresh, aside, dir);
    // Earlier files are cleared only after every new file is in place. When QTemporaryDir goes out
    // of scope it removes the temporary folder, including the replaced files set aside in it.
    if (options.clear)
        removeEarlier(dir, names);
    return names;
}

namespace {

// Each fetched row is kept as a map from column name to value, for every column the statement
// returns.
QList<RowValues> readRows(fb::Transaction& tr, const QString& sql, const QString& param, const fb::Value& v) {
    fb::Statement st(tr, sql);
    st.set(param, v);
    st.open();
    QList<RowValues> rows;
    while (st.fetch()) {
        RowValues r;
        for (int i = 0; i < st.columnCount(); ++i)
            r.set(st.column(i).name, st.value(i));
        rows.append(r);
    }
    return rows;
}

} // namespace

// Reads from the declaration row already open in the data module: its stored and calculated
// columns, then each block's rows through its procedure in the data module's read transaction.
// Every E row is paired with its own sub-rows, looked up by that row's NME.
ExportSnapshot ReadSnapshot(TA19NDS_dm& dm) {
    ExportSnapshot s;
    const fb::DataSet& d = dm.qA19NDS();
    for (const QString& c : A19NDSColumns())
        s.row.set(c, d.value(c));
    for (const CalcColumn& c : CalculatedColumns())
        s.row.set(c.name, d.value(c.name));
    const fb::Value nmr = d.value(u"NMR"_s);
    fb::Transaction& tr = dm.nk().trRead();
    const auto blocks = [&](const char16_t* procedure) {
        return readRows(tr, u"select * from "_s + QString::fromUtf16(procedure) + u"(:NMR_)"_s, u"NMR_"_s,
                        nmr);
    };
    s.a = blocks(u"A19NDSA_SEL");
    s.b = blocks(u"A19NDSB_SEL");
    s.c = blocks(u"A19NDSC_SEL");
    s.d = blocks(u"A19NDSD_SEL");
    s.f = blocks(u"A19NDSF_SEL");
    s.g = blocks(u"A19NDSG_SEL");
    for (const RowValues& e : blocks(u"A19NDSE_SEL"))
        s.e.append(
            {e, readRows(tr, u"select * from A19NDSEA_SEL(:MAS_NME)"_s, u"MAS_NME"_s, e.value(u"NME"_s))});
    return s;
}

// Column positions are resolved by name once. A column the procedure does not return gives an
// empty text, a null date, 0 or a zero amount on every line.
void DatabaseLines::Read(const QString& section, const std::function<void(const StoredLine&)>& each) {
    fb::Statement st(m_tr, u"select * from A19NDSH_SEL(:NMR_, :OPER_, :SRC_)"_s);
    st.set(u"NMR_"_s, m_nmr);
    st.set(u"OPER_"_s, section);
    st.set(u"SRC_"_s, fb::Value());
    st.open();
    const auto at = [&st](const char16_t* name) { return st.columnIndex(QString::fromUtf16(name)); };
    struct Text {
        int column;
        QString StoredLine::*field;
    };
    const Text texts[] = {{at(u"OPER"), &StoredLine::oper},   {at(u"DOPL"), &StoredLine::dopl},
                          {at(u"SKORR"), &StoredLine::skorr}, {at(u"DOK_F"), &StoredLine::dokF},
                          {at(u"DOK_I"), &StoredLine::dokI},  {at(u"KLIC"), &StoredLine::klic},
                          {at(u"KINN"), &StoredLine::kinn},   {at(u"KKPP"), &StoredLine::kkpp},
                          {at(u"KNAM"), &StoredLine::knam},   {at(u"NAGEN"), &StoredLine::nagen},
                          {at(u"METKA"), &StoredLine::metka}, {at(u"DOK_O"), &StoredLine::dokO},
                          {at(u"OPERA"), &StoredLine::opera}, {at(u"GTD"), &StoredLine::gtd}};
    struct Date {
        int column;
        QDate StoredLine::*field;
    };
    const Date dates[] = {{at(u"DAT_F"), &StoredLine::datF}, {at(u"DAT_FI"), &StoredLine::datFI},
                          {at(u"DAT_I"), &StoredLine::datI}, {at(u"DAT_II"), &StoredLine::datII},
                          {at(u"DAT_O"), &StoredLine::datO}, {at(u"DAT_T"), &StoredLine::datT},
                          {at(u"DAT_G"), &StoredLine::datG}};
    struct Amount {
        int column;
        core::Money StoredLine::Side::*field;
    };
    // The same ten amount columns are read for both sides, told apart by the R (sales) or P
    // (purchases) suffix.
    const auto amounts = [&](const QString& suffix) {
        const std::pair<const char16_t*, core::Money StoredLine::Side::*> names[] = {
            {u"STO_20_", &StoredLine::Side::sto20}, {u"NAL_20_", &StoredLine::Side::nal20},
            {u"STO_18_", &StoredLine::Side::sto18}, {u"NAL_18_", &StoredLine::Side::nal18},
            {u"STO_10_", &StoredLine::Side::sto10}, {u"NAL_10_", &StoredLine::Side::nal10},
            {u"STO_00_", &StoredLine::Side::sto00}, {u"STO_NE_", &StoredLine::Side::stoNe},
            {u"NAL_", &StoredLine::Side::nal},      {u"SUM_", &StoredLine::Side::sum}};
        std::vector<Amount> a;
        for (const auto& [n, f] : names)
            a.push_back({st.columnIndex(QString::fromUtf16(n) + suffix), f});
        return a;
    };
    const std::vector<Amount> sales = amounts(u"R"_s), purchases = amounts(u"P"_s);
    const int dokFI = at(u"DOK_FI"), dokII = at(u"DOK_II");
    // One StoredLine is reused for every row, and each is passes a reference to it, so a callback
    // that keeps a line must copy it before the next row overwrites it.
    StoredLine l;
    while (st.fetch()) {
        for (const Text& t : texts)
            l.*t.field = t.column < 0 ? QString() : st.value(t.column).toString();
        for (const Date& d : dates)
            l.*d.field = d.column < 0 ? QDate() : st.value(d.column).toDate();
        l.dokFI = dokFI < 0 ? 0 : int(st.value(dokFI).toInt());
        l.dokII = dokII < 0 ? 0 : int(st.value(dokII).toInt());
        for (const Amount& a : sales)
            l.r.*a.field = a.column < 0 ? core::Money() : core::MoneyOf(st.value(a.column));
        for (const Amount& a : purchases)
            l.p.*a.field = a.column < 0 ? core::Money() : core::MoneyOf(st.value(a.column));
        each(l);
    }
}

// Export requires STS "*", the formed state that the register load refuses to write into. The
// snapshot and the lines are read from the declaration opened here.
QStringList ExportFormedDeclaration(TA19NDS_dm& dm, qint64 nmr, const QString& dir,
                                    const ExportOptions& options) {
    dm.OpenDeclaration(nmr);
    if (dm.qA19NDS().isEmpty())
        throw ExportError(u"Декларация "_s + QString::number(nmr) + u" не найдена"_s);
    if (dm.qA19NDS().value(u"STS"_s).toString() != u"*"_s)
        throw ExportError(u"Отчет не сформирован"_s);
    const ExportSnapshot s = ReadSnapshot(dm);
    DatabaseLines lines(dm.nk().trRead(), nmr);
    return ExportDeclaration(s, lines, dir, options);
}

} // namespace decl
