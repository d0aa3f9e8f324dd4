/*
 * Implements the helpers declared in testenv.h: a temporary program folder with files and an
 * embedded database in it, the private server found through an environment variable, fixture
 * texts, outside programs run to their end, and PDF text. SuiteDatabase::open must come before
 * tests use its static members, and close after them.
 */
#include "testenv.h"

#include "core/appenv.h"
#include "core/dbcreate.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace testenv {

ProgramFolder::ProgramFolder() {
    // The program's folder setting points at the temporary folder while this object lives, so the
    // program's own paths land inside it; the destructor clears the setting.
    core::setProgramDir(m_dir.path());
}

ProgramFolder::~ProgramFolder() {
    core::setProgramDir({});
}

QString ProgramFolder::createDatabase(const QString& rel) {
    core::createDatabase(embedded(rel));
    return file(rel);
}

void ProgramFolder::writeIni(const QString& text) const {
    writeFile(QStringLiteral("vanor.ini"), text.toUtf8());
}

void ProgramFolder::writeFile(const QString& rel, const QByteArray& bytes) const {
    // Creates any missing parent folders first, so a path such as "data/x" can be written into a
    // fresh folder; if the file cannot be opened, nothing is written and nothing is reported.
    QDir().mkpath(QFileInfo(file(rel)).absolutePath());
    QFile f(file(rel));
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

fb::ConnectParams ProgramFolder::embedded(const QString& rel) const {
    fb::ConnectParams p;
    p.embedded = true;
    p.path = file(rel);
    p.password = QStringLiteral("kolbaxemp");
    return p;
}

Server server() {
    Server s;
    const QString dir = qEnvironmentVariable("VANOR_TEST_FBSERVER_DIR");
    if (dir.isEmpty()) {
        s.skipReason = QStringLiteral("VANOR_TEST_FBSERVER_DIR is not set");
        return s;
    }
    QFile f(dir + QStringLiteral("/port"));
    if (!f.open(QIODevice::ReadOnly)) {
        s.skipReason = QStringLiteral("the test server did not start");
        return s;
    }
    // The port file's text, trimmed; text that is not a number gives 0, which leaves the server
    // unavailable with an empty skipReason.
    s.port = QString::fromLatin1(f.readAll()).trimmed().toInt();
    s.dataDir = dir + QStringLiteral("/data");
    s.available = s.port > 0;
    return s;
}

QString dataText(const QString& name) {
    QFile f(QStringLiteral(VANOR_TEST_DATA "/") + name);
    // A missing fixture ends the whole test program, not just one test.
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return QString::fromUtf8(f.readAll());
}

Outcome run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    // Waits at most 120000 ms (two minutes); on timeout the code is -1 and err carries the process
    // error text.
    if (!p.waitForFinished(120000))
        return {-1, {}, p.errorString()};
    // A crash gives -1 whatever exit code was set.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QString pdfText(const QString& pdf, const QStringList& options) {
    const Outcome r = run(QStringLiteral("pdftotext"),
                          options + QStringList{QStringLiteral("-raw"), QStringLiteral("-enc"),
                                                QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (r.code != 0)
        qWarning("pdftotext %s: %s", qPrintable(pdf), qPrintable(r.err));
    return r.out;
}

void SuiteDatabase::open(const QString& fixture) {
    folder = new ProgramFolder;
    folder->createDatabase();
    conn = new fb::Connection;
    conn->attach(folder->embedded());
    conn->runScript(dataText(fixture));
}

void SuiteDatabase::close() {
    // The connection goes before the folder that holds its database file, and fb::shutdown comes
    // last.
    delete conn;
    delete folder;
    conn = nullptr;
    folder = nullptr;
    fb::shutdown();
}

} // namespace testenv
