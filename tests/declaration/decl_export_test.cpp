// The export into a folder as one set: a failure part-way leaves the folder as it was, "Очистить каталог"
// removes only the earlier regular NO_NDS*.xml files and only once the new set is in place.
#include "decl_fixture.h"
#include "declaration/decl_export.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using fixture::Declaration;

namespace {

void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Every entry of a folder (hidden ones too) with what it is and what a file holds.
QStringList contents(const QString& dir) {
    QStringList out;
    for (const QFileInfo& i : QDir(dir).entryInfoList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        QString line = i.fileName();
        if (i.isSymLink())
            line += u" -> "_s + i.symLinkTarget();
        else if (i.isDir())
            line += u"/"_s;
        else {
            QFile f(i.filePath());
            if (f.open(QIODevice::ReadOnly))
                line += u" = "_s + QString::fromLatin1(f.readAll().toHex().left(64)) + u' ' +
                        QString::number(i.size());
        }
        out.append(line);
    }
    return out;
}

// A folder that already holds another declaration's files, a file of the user's, a folder and a link named
// like the program's files, and the link's target outside.
struct Folder {
    QTemporaryDir root;
    QString dir = root.filePath(u"e-otch"_s);
    QString outside = root.filePath(u"outside.xml"_s);
    Folder() {
        QDir().mkpath(dir);
        write(QDir(dir).filePath(u"NO_NDS_7701_7701_7701234567770101001_20241020_OLD.xml"_s), "old main");
        write(QDir(dir).filePath(u"NO_NDS.9_7701_7701_7701234567770101001_20241020_OLD.xml"_s), "old 9");
        write(QDir(dir).filePath(u"notes.txt"_s), "the user's");
        write(QDir(dir).filePath(u"NO_NDS_copy.xml.bak"_s), "kept");
        QDir().mkpath(QDir(dir).filePath(u"NO_NDS_folder.xml"_s));
        write(outside, "not ours");
        QFile::link(outside, QDir(dir).filePath(u"NO_NDS_link.xml"_s));
    }
};

} // namespace

TEST(DeclExport, AFailureOnTheThirdFileLeavesTheFolderAsItWas) {
    struct Case {
        const char* what;
        std::function<void(Declaration&, decl::ExportOptions&)> fail;
    };
    const QList<Case> cases = {
        {"the file system refuses the third file",
         [](Declaration&, decl::ExportOptions& o) {
             o.beforeFile = [](int index, const QString& name) {
                 if (index == 2)
                     throw decl::ExportError(u"Ошибка записи файла"_s, QString(), name);
             };
         }},
        {"the third file holds a character Windows-1251 does not have",
         [](Declaration& d, decl::ExportOptions&) { d.lines.lines[u"kr"_s].last().dokF = u"Р-4 ✓"_s; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder folder;
        const QStringList before = contents(folder.dir);
        Declaration d = fixture::Full();
        decl::ExportOptions options;
        options.clear = true;
        c.fail(d, options);
        EXPECT_THROW(decl::ExportDeclaration(d.s, d.lines, folder.dir, options), decl::ExportError);
        EXPECT_EQ(contents(folder.dir), before);
        EXPECT_EQ(contents(folder.root.path()).filter(u"outside.xml = "_s).size(), 1);
    }
}

// A file that cannot be moved into place (a folder holds its name) puts back what was moved before it: the
// earlier version of the main file too.
TEST(DeclExport, AMoveThatFailsPutsEverythingBack) {
    Folder folder;
    Declaration d = fixture::Full();
    const QStringList names = decl::FileNames(d.s.row);
    write(QDir(folder.dir).filePath(names[0] + u".xml"_s), "the main file written before");
    QDir().mkpath(QDir(folder.dir).filePath(names[2] + u".xml"_s));
    const QStringList before = contents(folder.dir);
    decl::ExportOptions options;
    options.clear = true;
    try {
        decl::ExportDeclaration(d.s, d.lines, folder.dir, options);
        ADD_FAILURE() << "written";
    } catch (const decl::ExportError& e) {
        EXPECT_EQ(e.text, u"В каталоге уже есть "_s + names[2] + u".xml, и это не файл"_s);
    }
    EXPECT_EQ(contents(folder.dir), before);
}

TEST(DeclExport, ClearingRemovesOnlyTheEarlierRegularFilesOnceTheNewSetIsInPlace) {
    Folder folder;
    Declaration d = fixture::Full();
    decl::ExportOptions options;
    options.clear = true;
    const QStringList names = decl::ExportDeclaration(d.s, d.lines, folder.dir, options);
    ASSERT_EQ(names.size(), 8);
    QStringList expected = names;
    expected << u"NO_NDS_copy.xml.bak"_s << u"NO_NDS_folder.xml"_s << u"NO_NDS_link.xml"_s << u"notes.txt"_s;
    expected.sort();
    QStringList present =
        QDir(folder.dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    present.sort();
    EXPECT_EQ(present, expected);
    EXPECT_TRUE(QFileInfo(QDir(folder.dir).filePath(u"NO_NDS_link.xml"_s)).isSymLink());
    QFile outside(folder.outside);
    ASSERT_TRUE(outside.open(QIODevice::ReadOnly));
    EXPECT_EQ(outside.readAll(), "not ours");
}

TEST(DeclExport, WithoutClearingEarlierFilesStayAndTheSameNamesAreReplaced) {
    Folder folder;
    Declaration d = fixture::Full();
    const QStringList first = decl::ExportDeclaration(d.s, d.lines, folder.dir);
    const QStringList once = contents(folder.dir);
    EXPECT_EQ(once.size(), 8 + 6);
    // The same declaration again, its name changed in the meantime: the files are replaced, nothing added.
    d.set(u"ORG"_s, u"ООО \"Ромашка-2\""_s);
    EXPECT_EQ(decl::ExportDeclaration(d.s, d.lines, folder.dir), first);
    const QStringList twice = contents(folder.dir);
    EXPECT_EQ(twice.size(), once.size());
    EXPECT_NE(twice, once);
    QFile main(QDir(folder.dir).filePath(first[0]));
    ASSERT_TRUE(main.open(QIODevice::ReadOnly));
    EXPECT_TRUE(main.readAll().contains("-2&quot;"));
}

TEST(DeclExport, AFolderThatDoesNotExistIsRefused) {
    QTemporaryDir root;
    Declaration d = fixture::Empty();
    try {
        decl::ExportDeclaration(d.s, d.lines, root.filePath(u"none"_s));
        ADD_FAILURE() << "written";
    } catch (const decl::ExportError& e) {
        EXPECT_EQ(e.text, u"Каталог "_s + root.filePath(u"none"_s) + u" не существует"_s);
    }
}
