#include "kladr_load.h"

#include "address.h"

#include "dbschema.h"
#include "fb/connection.h"
#include "fb/statement.h"
#include "fb/transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <shapefil.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iconv.h>
#include <memory>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace kladr {
namespace {

// shapelib tells its errors through a hook without a context: the last one is kept here.
thread_local std::string t_dbfError;
void keepDbfError(const char* message) {
    t_dbfError = message ? message : "";
}

// Text of the published files, code page 866, to Unicode.
class Cp866 {
public:
    Cp866() : m_cd(iconv_open("UTF-8", "CP866")) {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw LoadError(u"Нет преобразования из кодовой страницы 866 (iconv)"_s);
    }
    ~Cp866() { iconv_close(m_cd); }
    Cp866(const Cp866&) = delete;
    Cp866& operator=(const Cp866&) = delete;

    QString operator()(const char* text) {
        const size_t length = std::strlen(text);
        // Every byte of code page 866 becomes at most three bytes of UTF-8.
        m_buf.resize(length * 3 + 1);
        char* in = const_cast<char*>(text);
        size_t inLeft = length;
        char* out = m_buf.data();
        size_t outLeft = m_buf.size();
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(m_cd, &in, &inLeft, &out, &outLeft) == size_t(-1))
            return QString();
        return QString::fromUtf8(m_buf.data(), qsizetype(m_buf.size() - outLeft));
    }

private:
    iconv_t m_cd;
    std::string m_buf;
};

// One published file, opened for reading.
class DbfFile {
public:
    DbfFile(const QString& dir, const QString& name) : m_name(name) {
        m_path = find(dir, name);
        if (m_path.isEmpty())
            throw LoadError(u"Не найден файл "_s + name + u" в каталоге "_s + QDir::toNativeSeparators(dir));
        SAHooks hooks;
        SASetupDefaultHooks(&hooks);
        hooks.Error = keepDbfError;
        t_dbfError.clear();
        m_h = DBFOpenLL(QFile::encodeName(m_path).constData(), "rb", &hooks);
        if (!m_h)
            throw LoadError(u"Файл "_s + name + u" поврежден или не является файлом dBase"_s + detail());
    }
    ~DbfFile() {
        if (m_h)
            DBFClose(m_h);
    }
    DbfFile(const DbfFile&) = delete;
    DbfFile& operator=(const DbfFile&) = delete;

    int field(const char* name) const {
        const int i = DBFGetFieldIndex(m_h, name);
        if (i < 0)
            throw LoadError(u"В файле "_s + m_name + u" нет поля "_s + QString::fromLatin1(name) +
                            u": это не файл классификатора адресов"_s);
        return i;
    }
    int rows() const { return DBFGetRecordCount(m_h); }
    bool deleted(int row) const { return DBFIsRecordDeleted(m_h, row); }
    // The field's text with the blanks around it dropped; a row that cannot be read stops the load.
    QByteArray text(int row, int field) const {
        const char* v = DBFReadStringAttribute(m_h, row, field);
        if (!v)
            throw LoadError(u"Файл "_s + m_name + u" поврежден: не читается строка "_s +
                            QString::number(row + 1) + detail());
        return QByteArray(v).trimmed();
    }

private:
    static QString find(const QString& dir, const QString& name) {
        // The files are published in capitals; a copy may have put them in small letters.
        const QStringList names = QDir(dir).entryList(QDir::Files);
        for (const QString& n : names)
            if (n.compare(name, Qt::CaseInsensitive) == 0)
                return QDir(dir).filePath(n);
        return QString();
    }
    static QString detail() {
        return t_dbfError.empty() ? QString()
                                  : u" ("_s + QString::fromLocal8Bit(t_dbfError.c_str()).trimmed() + u')';
    }

    QString m_name, m_path;
    DBFHandle m_h = nullptr;
};

bool digits(const QByteArray& s) {
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Reads one file into one table: the rows whose code is `codeLength` digits ending in "00", the code cut by
// those two.
qint64 loadTable(const DbfFile& file, int codeLength, fb::Transaction& tr, const QString& table, Cp866& cp866,
                 LoadSummary& summary, qint64& read, const std::function<void(qint64)>& rowsRead) {
    const int fName = file.field("NAME"), fSocr = file.field("SOCR"), fCode = file.field("CODE"),
              fIndex = file.field("INDEX");
    fb::Statement ins(tr, u"insert into "_s + table +
                              u" (COD, NAM, SOC, IND, NAMU) values (:COD, :NAM, :SOC, :IND, :NAMU)"_s);
    const int pCod = ins.paramIndex(u"COD"_s), pNam = ins.paramIndex(u"NAM"_s),
              pSoc = ins.paramIndex(u"SOC"_s), pInd = ins.paramIndex(u"IND"_s),
              pNamu = ins.paramIndex(u"NAMU"_s);
    qint64 loaded = 0;
    const int rows = file.rows();
    for (int r = 0; r < rows; ++r) {
        if (++read % 10000 == 0)
            rowsRead(read);
        if (file.deleted(r))
            continue;
        const QByteArray code = file.text(r, fCode);
        if (code.size() != codeLength || !digits(code)) {
            ++summary.malformed;
            continue;
        }
        // The last two digits tell the row's actuality: "00" is the place as it is now.
        if (!code.endsWith("00")) {
            ++summary.outdated;
            continue;
        }
        const QString name = cp866(file.text(r, fName).constData());
        ins.set(pCod, QString::fromLatin1(code.left(codeLength - 2)));
        ins.set(pNam, name.left(51));
        ins.set(pSoc, cp866(file.text(r, fSocr).constData()).left(10));
        ins.set(pInd, QString::fromLatin1(file.text(r, fIndex).left(6)));
        ins.set(pNamu, NameKey(name).left(51));
        try {
            ins.execute();
        } catch (const fb::Error& e) {
            throw LoadError(u"Строка "_s + QString::number(r + 1) + u" файла "_s + table +
                            u".DBF не записана: "_s + e.text());
        }
        ++loaded;
    }
    return loaded;
}

// The indexes the classifier's script made.
QStringList userIndexes(fb::Connection& conn) {
    QStringList out;
    fb::Statement st(conn.readTransaction(),
                     u"select trim(RDB$INDEX_NAME) from RDB$INDICES "
                     u"where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$FOREIGN_KEY is null "
                     u"and RDB$INDEX_NAME not starting with 'RDB$'"_s);
    st.open();
    while (st.fetch())
        out << st.value(0).toString();
    st.close();
    return out;
}

} // namespace

LoadSummary LoadClassifier(const QString& dir, const QString& out,
                           const std::function<void(const QString&)>& progress) {
    const auto tell = [&progress](const QString& stage) {
        if (progress)
            progress(stage);
    };
    const auto rowsRead = [&tell](qint64 read) { tell(u"Прочитано строк: "_s + QString::number(read)); };
    if (!QFileInfo(dir).isDir())
        throw LoadError(u"Каталог не найден: "_s + QDir::toNativeSeparators(dir));
    // Both files are opened and their fields checked before anything is written.
    const DbfFile places(dir, u"KLADR.DBF"_s);
    const DbfFile streets(dir, u"STREET.DBF"_s);
    for (const DbfFile* f : {&places, &streets})
        for (const char* name : {"NAME", "SOCR", "CODE", "INDEX"})
            f->field(name);
    Cp866 cp866;

    const QString target = QFileInfo(out).absoluteFilePath();
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        throw LoadError(u"Не удалось создать каталог "_s +
                        QDir::toNativeSeparators(QFileInfo(target).absolutePath()));
    // Built under a name of its own beside the classifier, then put in its place whole.
    const QString building = target + u'.' + QString::number(QCoreApplication::applicationPid()) + u".tmp"_s;
    QFile::remove(building);
    fb::ConnectParams params;
    params.embedded = true;
    params.path = building;
    LoadSummary summary;
    fb::Connection conn;
    // A failed build leaves nothing behind.
    const auto abandon = [&conn, &building] {
        try {
            conn.detach();
        } catch (const fb::Error&) {
        }
        QFile::remove(building);
    };
    try {
        conn.create(params);
        conn.runScript(dbschema::classifierScript());
        // The indexes are built once, after the rows, rather than kept up to date with each of them.
        const QStringList indexes = userIndexes(conn);
        for (const QString& index : indexes)
            conn.runScript(u"ALTER INDEX "_s + index + u" INACTIVE"_s);
        fb::Transaction tr(conn, fb::Transaction::Write);
        qint64 read = 0;
        summary.places = loadTable(places, 13, tr, u"KLADR"_s, cp866, summary, read, rowsRead);
        summary.streets = loadTable(streets, 17, tr, u"STREET"_s, cp866, summary, read, rowsRead);
        tr.commit();
        rowsRead(read);
        tell(u"Строятся индексы"_s);
        for (const QString& index : indexes)
            conn.runScript(u"ALTER INDEX "_s + index + u" ACTIVE"_s);
        conn.detach();
    } catch (const fb::Error& e) {
        abandon();
        throw LoadError(u"Не удалось построить классификатор "_s + QDir::toNativeSeparators(target) +
                        u": "_s + e.text());
    } catch (...) {
        abandon();
        throw;
    }
    // rename() puts the new file in the place of the old one in one step.
    if (std::rename(QFile::encodeName(building).constData(), QFile::encodeName(target).constData()) != 0) {
        const int err = errno;
        QFile::remove(building);
        throw LoadError(u"Не удалось записать классификатор "_s + QDir::toNativeSeparators(target) + u": "_s +
                        QString::fromLocal8Bit(std::strerror(err)));
    }
    return summary;
}

} // namespace kladr
