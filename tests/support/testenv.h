#pragma once
#include "fb/connection.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <ostream>

// GoogleTest shows texts as text, not as arrays of UTF-16 units.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace testenv {

// A temporary program folder for one test suite; the program's folder points at it while it lives.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString& rel) const { return m_dir.filePath(rel); }
    // data/vanor.fdb created from the project's SQL.
    QString createDatabase(const QString& rel = QStringLiteral("data/vanor.fdb"));
    void writeIni(const QString& text) const;
    void writeFile(const QString& rel, const QByteArray& bytes) const;
    fb::ConnectParams embedded(const QString& rel = QStringLiteral("data/vanor.fdb")) const;

private:
    QTemporaryDir m_dir;
};

// The private server the test run started (tests/fbserver.sh), if any.
struct Server {
    bool available = false;
    int port = 0;
    QString dataDir; // a folder the server can write database files into
    QString skipReason;
};
Server server();

// The text of a fixture file in tests/data.
QString dataText(const QString& name);

// What an outside program printed and how it ended (code -1: it did not start or did not finish).
struct Outcome {
    int code = -1;
    QString out, err;
};
Outcome run(const QString& program, const QStringList& args);

// The text of a PDF as `pdftotext -raw` reads it, in the order it was written; `options` go before the file
// (pages: -f N -l N). A failure of pdftotext is logged and gives no text.
QString pdfText(const QString& pdf, const QStringList& options = {});

// One database for a whole test suite: made from the project's SQL plus a fixture script of
// tests/data, with a connection to it. Tests reach both through the static members.
struct SuiteDatabase {
    static inline ProgramFolder* folder = nullptr;
    static inline fb::Connection* conn = nullptr;
    static void open(const QString& fixture);
    static void close();
};

} // namespace testenv
