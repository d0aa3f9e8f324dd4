#pragma once
#include "error.h"

#include <QString>

#include <functional>
#include <memory>

namespace Firebird {
class IAttachment;
class ITransaction;
class IMaster;
class IUtil;
} // namespace Firebird

namespace fb {

// How to reach a database: the engine inside this process, or a server at host/port.
struct ConnectParams {
    bool embedded = true;
    QString host = QStringLiteral("127.0.0.1");
    int port = 3050;
    QString path;
    QString user = QStringLiteral("SYSDBA");
    QString password;
    QString charset = QStringLiteral("WIN1251");
    // The name the engine is given: the path itself, or host/port:path for a server.
    QString databaseName() const;
};

class Transaction;

// One attachment to a database with its long-lived read transaction.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Attaches; in embedded mode only the in-process engine is tried, never a server.
    void attach(const ConnectParams& params);
    // Creates a new database file and stays attached to it. Refuses an existing file.
    void create(const ConnectParams& params, int pageSize = 8192);
    void detach();
    // Deletes the attached database's file (the engine refuses while others are attached) and detaches.
    void dropDatabase();
    bool isAttached() const { return m_att != nullptr; }
    const ConnectParams& params() const { return m_params; }
    QString databaseName() const { return m_params.databaseName(); }

    // The read transaction shared by every list (read committed, read only).
    Transaction& readTransaction();

    // Runs a script of statements (SET TERM is understood), each committed at once.
    void runScript(const QString& script);
    // Runs every statement of a script in the given transaction and leaves committing to the caller.
    void runScript(const QString& script, Transaction& tr);

    Firebird::IAttachment* handle() const { return m_att; }

private:
    void executeStatement(const QString& sql, Transaction& tr);

    ConnectParams m_params;
    Firebird::IAttachment* m_att = nullptr;
    std::unique_ptr<Transaction> m_read;
};

// Splits a script into statements: SET TERM changes the terminator; comments and strings are respected.
QStringList splitScript(const QString& script);

// Writes a backup copy of a database through the engine's backup service (consistent while others work
// with it). The file is written where the engine runs: on a server, the path is the server's.
void backupDatabase(const ConnectParams& params, const QString& backupPath);
// The same backup handed to this program piece by piece as the engine writes it: the engine reads the
// database where it lies and writes nothing there.
void backupDatabase(const ConnectParams& params,
                    const std::function<void(const char* data, qsizetype size)>& sink);
// Makes the database `target` from a backup through the engine's restore service: from a backup file where
// the engine runs, or from bytes this program hands over (`source` fills up to `max` bytes and returns how
// many, 0 at the end, -1 on a failure). With `replace` an existing database of that name is replaced;
// otherwise the engine refuses to overwrite one.
void restoreDatabase(const ConnectParams& target, const QString& backupPath, bool replace);
void restoreDatabase(const ConnectParams& target,
                     const std::function<qsizetype(char* buf, qsizetype max)>& source, bool replace);

// Access to the client library's master interface (and its utilities).
Firebird::IMaster* master();
// Stops the engine's threads before the process ends; harmless when nothing was attached.
void shutdown();

} // namespace fb
