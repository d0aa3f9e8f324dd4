/*
 * Manages one attachment to a Firebird database through the engine's object interface. The master
 * interface and the dispatcher are obtained once per process, connection parameters are turned
 * into a parameter block, and engine failures become fb::Error. Connection attaches to a database
 * or creates one, owns the read transaction it hands out, and detaches in its destructor without
 * letting an error out. Scripts are cut into statements by splitScript, which follows SET TERM,
 * comments and quoted strings; each statement then runs either in a transaction of its own that is
 * committed at once, or in the caller's.
 */
#include "connection.h"

#include "api.h"
#include "charset.h"
#include "transaction.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

using namespace Firebird;
using namespace Qt::Literals::StringLiterals;

namespace fb {

namespace detail {

// Collects the error codes of the status vector up to the first warning, then the engine's
// interpreted message lines for the whole vector; both go into one Error.
Error toError(const ISC_STATUS* vector)
{
    QList<long> codes;
    for (const ISC_STATUS* p = vector; p && *p != isc_arg_end;) {
        const ISC_STATUS kind = *p++;
        if (kind == isc_arg_gds)
            codes.append(long(*p++));
        else if (kind == isc_arg_cstring)
            p += 2;
        else if (kind == isc_arg_warning)
            break;
        else
            ++p;
    }
    QStringList lines;
    char buf[1024];
    const ISC_STATUS* pv = vector;
    // fb_interpret moves pv past each message it renders and returns 0 when none is left; the text
    // comes in the connection's code page.
    while (pv && fb_interpret(buf, sizeof buf, &pv) > 0)
        lines.append(fromWin1251(QByteArray(buf)));
    return Error(codes, lines);
}

void raise(const FbException& e)
{
    throw toError(e.getStatus()->getErrors());
}

Status::Status() : m_wrap(master()->getStatus()) {}
Status::~Status()
{
    m_wrap.dispose();
}

} // namespace detail

using detail::guarded;
using detail::Status;

namespace {

IProvider* provider()
{
    static IProvider* p = master()->getDispatcher();
    return p;
}

std::string utf8ToEngine(const QString& s)
{
    // Paths and names go to the engine in the connection's character set.
    return toWin1251(s).toStdString();
}

// The user name and password are passed as UTF-8, the character set as Latin-1, with SQL dialect
// 3; creating a database also sets its page size and default character set. The builder is
// disposed only after its buffer has been copied into the returned vector.
std::vector<unsigned char> makeDpb(const ConnectParams& p, bool create, int pageSize)
{
    Status st;
    return guarded([&] {
        IXpbBuilder* dpb = master()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st, isc_dpb_user_name, p.user.toUtf8().constData());
        dpb->insertString(&st, isc_dpb_password, p.password.toUtf8().constData());
        dpb->insertString(&st, isc_dpb_lc_ctype, p.charset.toLatin1().constData());
        dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
        // Only the provider of the chosen mode is tried: embedded never falls back to a server.
        dpb->insertString(&st, isc_dpb_config, p.embedded ? "Providers=Engine12" : "Providers=Remote");
        if (create) {
            dpb->insertInt(&st, isc_dpb_page_size, pageSize);
            dpb->insertString(&st, isc_dpb_set_db_charset, p.charset.toLatin1().constData());
        }
        const unsigned char* b = dpb->getBuffer(&st);
        std::vector<unsigned char> out(b, b + dpb->getBufferLength(&st));
        dpb->dispose();
        return out;
    });
}

} // namespace

IMaster* master()
{
    // The lambda runs once, on the first call, so the lock folder is chosen before the master
    // interface is first obtained. When FIREBIRD_LOCK is not already set, a folder under the temp
    // path, ending in the user id, is created and used.
    static IMaster* m = [] {
        // The embedded engine keeps its lock files here; the default folder may belong to a server's user.
        if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) {
            const QString dir = QDir::tempPath() + u"/vanor-firebird-"_s + QString::number(getuid());
            QDir().mkpath(dir);
            qputenv("FIREBIRD_LOCK", QFile::encodeName(dir));
        }
        return fb_get_master_interface();
    }();
    return m;
}

void shutdown()
{
    Status st;
    // An engine failure during shutdown is dropped, so this never throws.
    try {
        provider()->shutdown(&st, 0, fb_shutrsn_app_stopped);
    } catch (const FbException&) {
    }
}

QString ConnectParams::databaseName() const
{
    if (embedded)
        return path;
    return host + u'/' + QString::number(port) + u':' + path;
}

Connection::Connection() = default;

Connection::~Connection()
{
    // An Error from detaching is swallowed so that nothing leaves the destructor.
    try {
        detach();
    } catch (const Error&) {
    }
}

void Connection::attach(const ConnectParams& params)
{
    // Any earlier attachment and its read transaction are dropped first. m_params is set before
    // attaching, so after a failed attach params() holds the new values while isAttached() is
    // false.
    detach();
    m_params = params;
    const auto dpb = makeDpb(params, false, 0);
    // The name is converted to WIN1251; a character outside it throws fb::Error before the engine
    // is called.
    const std::string name = utf8ToEngine(params.databaseName());
    Status st;
    m_att = guarded([&] { return provider()->attachDatabase(&st, name.c_str(), unsigned(dpb.size()), dpb.data()); });
}

void Connection::create(const ConnectParams& params, int pageSize)
{
    detach();
    if (params.embedded) {
        // Only embedded mode checks for the file and makes its folder here, because a server's
        // path lies on the server.
        if (QFileInfo::exists(params.path))
            throw Error(u"Файл "_s + params.path + u" уже существует"_s);
        QDir().mkpath(QFileInfo(params.path).absolutePath());
    }
    m_params = params;
    const auto dpb = makeDpb(params, true, pageSize);
    const std::string name = utf8ToEngine(params.databaseName());
    Status st;
    m_att = guarded([&] { return provider()->createDatabase(&st, name.c_str(), unsigned(dpb.size()), dpb.data()); });
}

void Connection::detach()
{
    // The read transaction is destroyed before the attachment it belongs to.
    m_read.reset();
    if (!m_att)
        return;
    IAttachment* att = m_att;
    // m_att is cleared before detaching, so even a failed detach leaves the Connection detached;
    // the handle is then released and the failure rethrown as fb::Error.
    m_att = nullptr;
    Status st;
    try {
        att->detach(&st);
    } catch (const FbException& e) {
        att->release();
        detail::raise(e);
    }
}

void Connection::dropDatabase()
{
    m_read.reset();
    if (!m_att)
        return;
    Status st;
    // If dropping throws, m_att stays set and the connection stays attached.
    guarded([&] { m_att->dropDatabase(&st); });
    m_att = nullptr;
}

Transaction& Connection::readTransaction()
{
    // Created on first use and reused until detach or dropDatabase resets it.
    if (!m_read)
        m_read = std::make_unique<Transaction>(*this, Transaction::Read);
    return *m_read;
}

namespace {
bool skippedInScript(const QString& sql)
{
    const QString upper = sql.trimmed().toUpper();
    // COMMIT and any statement starting with SET are skipped: committing is done by runScript
    // itself or left to the caller.
    return upper == u"COMMIT"_s || upper.startsWith(u"SET "_s);
}
} // namespace

void Connection::runScript(const QString& script)
{
    for (const QString& sql : splitScript(script)) {
        if (skippedInScript(sql))
            continue;
        // Each statement gets its own write transaction, so when one fails, the statements before
        // it stay committed.
        Transaction tr(*this, Transaction::Write);
        executeStatement(sql, tr);
        tr.commit();
    }
}

void Connection::runScript(const QString& script, Transaction& tr)
{
    for (const QString& sql : splitScript(script))
        if (!skippedInScript(sql))
            executeStatement(sql, tr);
}

void Connection::executeStatement(const QString& sql, Transaction& tr)
{
    const QByteArray text = toWin1251(sql);
    Status st;
    try {
        // Runs in dialect 3 with no parameters and no output.
        m_att->execute(&st, tr.handle(), 0, text.constData(), 3, nullptr, nullptr, nullptr, nullptr);
    } catch (const FbException& e) {
        Error err = detail::toError(e.getStatus()->getErrors());
        QStringList lines = err.lines();
        // The error keeps its codes and gains one more line: the first 200 characters of the
        // statement.
        lines.append(u"В операторе: "_s + sql.left(200));
        throw Error(err.codes(), lines);
    }
}

QStringList splitScript(const QString& script)
{
    QStringList out;
    QString term = u";"_s;
    QString cur;
    const qsizetype n = script.size();
    // Pieces that are only whitespace are dropped, so empty statements between terminators are
    // never returned.
    auto flush = [&] {
        const QString s = cur.trimmed();
        if (!s.isEmpty())
            out.append(s);
        cur.clear();
    };
    for (qsizetype i = 0; i < n;) {
        const QChar c = script.at(i);
        // A -- comment is skipped up to, but not including, its newline; that newline is then
        // added to the current statement.
        if (c == u'-' && i + 1 < n && script.at(i + 1) == u'-') {
            const qsizetype e = script.indexOf(u'\n', i);
            i = e < 0 ? n : e;
            continue;
        }
        if (c == u'/' && i + 1 < n && script.at(i + 1) == u'*') {
            const qsizetype e = script.indexOf(u"*/"_s, i + 2);
            const qsizetype end = e < 0 ? n : e + 2;
            // A comment before a statement is not part of it, so that a SET TERM after it is still seen.
            if (!cur.trimmed().isEmpty())
                cur += script.mid(i, end - i);
            i = end;
            continue;
        }
        // Quoted text is copied whole, doubled quotes included, so a terminator inside quotes
        // never ends a statement; an unclosed quote runs to the end of the script.
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < n) {
                if (script.at(j) == c) {
                    if (j + 1 < n && script.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            cur += script.mid(i, j + 1 - i);
            i = j + 1;
            continue;
        }
        // SET TERM is recognised only at the start of a statement. With term ";", "SET TERM ^ ;"
        // makes the terminator "^"; a later "SET TERM ; ^" is cut at "^" and makes it ";" again.
        if (cur.trimmed().isEmpty() && script.mid(i, 8).compare(u"SET TERM"_s, Qt::CaseInsensitive) == 0) {
            // "SET TERM <new><old>": the command itself ends with the old terminator.
            const qsizetype e = script.indexOf(term, i + 8);
            const QString next = script.mid(i + 8, (e < 0 ? n : e) - i - 8).trimmed();
            i = e < 0 ? n : e + term.size();
            // An empty new terminator keeps the old one.
            if (!next.isEmpty())
                term = next;
            cur.clear();
            continue;
        }
        // Terminators are matched at each position, so one of several characters works as well.
        if (script.mid(i, term.size()) == term) {
            flush();
            i += term.size();
            continue;
        }
        cur += c;
        ++i;
    }
    // A last statement with no terminator after it is still returned.
    flush();
    return out;
}

} // namespace fb
