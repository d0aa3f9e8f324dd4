// The XML files of a declaration kept in a real database: the full fixture stored through the data module,
// formed, and written from the database (by the program and by vanorctl) gives the same bytes as written
// from memory; a declaration that is not formed is refused.
#include "core/nkdm.h"
#include "decl_fixture.h"
#include "declaration/decl_export.h"
#include "declaration/ta19nds_dm.h"
#include "programdb.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using fixture::Declaration;

namespace {

const auto* const database = ::testing::AddGlobalTestEnvironment(new testenv::ProgramDatabase());
testenv::ProgramFolder*& folder = testenv::ProgramDatabase::folder;
TNKDm*& nk = testenv::ProgramDatabase::nk;

QHash<QString, QByteArray> files(const QString& dir) {
    QHash<QString, QByteArray> out;
    for (const QString& n : QDir(dir).entryList(QDir::Files)) {
        QFile f(QDir(dir).filePath(n));
        if (f.open(QIODevice::ReadOnly))
            out.insert(n, f.readAll());
    }
    return out;
}

} // namespace

TEST(DeclExportDb, TheFilesFromTheDatabaseAreThoseFromMemory) {
    Declaration d = fixture::Full();
    auto dm = std::make_unique<TA19NDS_dm>(*nk);
    const qint64 nmr = fixture::Store(*dm, d);
    QTemporaryDir fromDb, fromMemory, fromTool;

    // Not formed yet: refused, nothing written.
    try {
        decl::ExportFormedDeclaration(*dm, nmr, fromDb.path(), {});
        ADD_FAILURE() << "written";
    } catch (const decl::ExportError& e) {
        EXPECT_EQ(e.text, u"Отчет не сформирован"_s);
    }
    EXPECT_TRUE(files(fromDb.path()).isEmpty());

    dm->OpenDeclaration(nmr);
    ASSERT_EQ(dm->Form(), std::nullopt);
    const QStringList names = decl::ExportFormedDeclaration(*dm, nmr, fromDb.path(), {});
    ASSERT_EQ(names.size(), 8);

    // The same declaration in memory, with the identifiers the forming gave it.
    for (const QString& c : decl::IdColumns)
        d.set(c, dm->qA19NDS().value(c));
    d.Recalculate();
    EXPECT_EQ(decl::ExportDeclaration(d.s, d.lines, fromMemory.path()), names);
    const QHash<QString, QByteArray> db = files(fromDb.path()), memory = files(fromMemory.path());
    EXPECT_EQ(db.size(), 8);
    for (const QString& n : names)
        EXPECT_TRUE(db.value(n) == memory.value(n)) << n.toStdString();

    // vanorctl writes the same files and prints their names; the embedded engine lets one process hold
    // the database at a time, so the test lets it go meanwhile.
    dm.reset();
    nk->CloseDatabase();
    const QString tool = QFileInfo(u"/proc/self/exe"_s).canonicalPath() + u"/vanorctl"_s;
    const QString path = folder->file(u"data/vanor.fdb"_s);
    const auto run = testenv::run(tool, {u"declaration"_s, u"export"_s, QString::number(nmr), fromTool.path(),
                                         u"--clear"_s, u"--db"_s, path});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.split(u'\n', Qt::SkipEmptyParts), names);
    EXPECT_EQ(files(fromTool.path()), db);
    const auto missing = testenv::run(tool, {u"declaration"_s, u"export"_s, QString::number(nmr),
                                             fromTool.filePath(u"none"_s), u"--db"_s, path});
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.err.contains(u"не существует"_s)) << missing.err.toStdString();
    ASSERT_TRUE(nk->OpenDatabase());

    // Dissolved, it is refused by vanorctl too.
    dm = std::make_unique<TA19NDS_dm>(*nk);
    dm->OpenDeclaration(nmr);
    ASSERT_EQ(dm->Dissolve(), std::nullopt);
    dm.reset();
    nk->CloseDatabase();
    QTemporaryDir refused;
    const auto notFormed = testenv::run(
        tool, {u"declaration"_s, u"export"_s, QString::number(nmr), refused.path(), u"--db"_s, path});
    EXPECT_EQ(notFormed.code, 1);
    EXPECT_TRUE(notFormed.err.contains(u"Отчет не сформирован"_s)) << notFormed.err.toStdString();
    EXPECT_TRUE(files(refused.path()).isEmpty());
    ASSERT_TRUE(nk->OpenDatabase());
}
