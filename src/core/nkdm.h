#pragma once
#include "fb/connection.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "currtoword.h"
#include "nklog.h"

#include <QString>

#include <exception>
#include <memory>

// The main data module: configuration, the connection with its two transactions, the key generator,
// the log and the handling of errors nobody else caught. One instance for the whole run.
class TNKDm {
public:
    TNKDm();
    ~TNKDm();
    TNKDm(const TNKDm&) = delete;
    TNKDm& operator=(const TNKDm&) = delete;

    // The global instance (the last one created and not yet destroyed).
    static TNKDm* instance();

    QString projectName = QStringLiteral("vanor");
    QString version = QStringLiteral("21.04.2023");
    QString mode;
    QString server = QStringLiteral("127.0.0.1");
    QString port = QStringLiteral("3050");
    QString path;
    QString backupDir, backupName, archiveDir, archiveName, bufferDir, eotchDir, spravDir;
    // The server's login; kept in the settings file, never written to the log or shown.
    QString user = QStringLiteral("SYSDBA");
    QString password = QStringLiteral("kolbaxemp");
    bool connected = false;
    // A database file named on the command line: opened by the embedded engine, vanor.ini not needed.
    QString dbFileOverride;

    TNKLog NKLog;
    // Amounts in words, roubles and kopecks, as every printed form writes them.
    core::TNKCurrToWord NKCurrToWord;

    QString DBPath() const;
    QString BackupDir() const;
    QString ArchiveDir() const;
    QString BufferDir() const;
    QString EOtchDir() const;
    QString SpravDir() const;
    QString iniPath() const;

    bool IsLocalServer() const;
    // Reads vanor.ini into the fields; a missing file leaves the defaults. Returns whether it exists.
    bool ReadConfig();
    // Reads the configuration, connects and identifies the database; sets `connected`.
    bool OpenDatabase();
    // Connects with the settings in the fields and checks the database as start-up does (found, this
    // program's, this version, brought up to date when the user agrees); sets `connected`.
    bool Connect();
    void CloseDatabase();
    // PROGR lower-cased and VER as "dd.mm.yyyy" of the database's S_OFFIC row; throws when there is none.
    static std::pair<QString, QString> ReadIdentification(fb::Connection& conn);
    fb::ConnectParams connectParams() const;
    // The same mode, server and login for another database of the program (the address classifier).
    fb::ConnectParams connectParams(const QString& databasePath) const;

    // A new row key from the generator shared by every table.
    qint64 NewNMR();

    fb::Connection& db() { return m_db; }
    fb::Transaction& trRead() { return m_db.readTransaction(); }
    fb::Transaction& trWrite() { return *m_trWrite; }
    // Runs one write statement or procedure with named parameters and commits at once.
    void ExecWrite(const QString& sql, const QList<std::pair<QString, fb::Value>>& params = {});

    void ShowDBError(const std::exception& e);
    void aeMainException(const std::exception& e);
    // The seven-line block of an exception in the log.
    void LogException(const QString& message);
    // A block of the log with a title line and the lines below it.
    void LogBlock(const QString& title, const QStringList& lines);

private:
    // Refuses a newer program's database and offers to bring an older one up to date.
    bool CheckUpgrade();

    fb::Connection m_db;
    std::unique_ptr<fb::Transaction> m_trWrite;
};

// Logs the exception when one is given, then shows the error dialog with the message.
void ShowError(const QString& message, const std::exception* e = nullptr);
