// The printed declaration, sections 1 to 7, read back from the main file the export writes.
#include "declaration/decl_print.h"

#include "core/nkdm.h"
#include "decl_fixture.h"
#include "declaration/ta19nds_dm.h"
#include "fb/charset.h"
#include "programdb.h"
#include "report/print_command.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using decl::PrintedLine;

namespace {

const auto* const database = ::testing::AddGlobalTestEnvironment(new testenv::ProgramDatabase());
testenv::ProgramFolder*& folder = testenv::ProgramDatabase::folder;
TNKDm*& nk = testenv::ProgramDatabase::nk;

QByteArray mainFile(const QString& name) {
    QFile f(QStringLiteral(VANOR_TEST_DATA "/declaration_xml/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

// The printed lines of a section by the start of its title, as "code=value" (section 3: code=base|rate|tax).
QStringList section(const decl::PrintedDeclaration& d, const QString& title) {
    QStringList out;
    for (const PrintedLine& l : d.lines)
        if (l.title.startsWith(title))
            out.append(l.title.startsWith(u"Раздел 3."_s)
                           ? QString(l.code + u'=' + l.base + u'|' + l.rate + u'|' + l.value)
                           : QString(l.code + u'=' + l.value));
    return out;
}

QString valueOf(const decl::PrintedDeclaration& d, const QString& title, const QString& code) {
    for (const PrintedLine& l : d.lines)
        if (l.title.startsWith(title) && l.code == code)
            return l.value;
    return u"(нет строки)"_s;
}

} // namespace

TEST(PrintedDeclaration, EverySectionOfTheFileInTheFormsOrderWithSignedTotalsSplitIntoTheirLines) {
    const decl::PrintedDeclaration d = decl::ReadMainFile(mainFile(u"full_5.10_NO_NDS.xml"_s));
    EXPECT_EQ(d.inn, u"7701234567"_s);
    EXPECT_EQ(d.kpp, u"770101001"_s);
    EXPECT_EQ(section(d, u"Раздел 1."_s),
              (QStringList{u"010=45382000"_s, u"020=18210301000011000110"_s, u"030=3000"_s, u"040=4850"_s,
                           u"050="_s, u"060="_s, u"070="_s, u"080="_s}));
    const QStringList s3 = section(d, u"Раздел 3."_s);
    for (const QString& line :
         {u"010=100000|20|20000"_s, u"020=5000|10|500"_s, u"030=1201|20/120|200"_s, u"044=600||100"_s,
          u"070=12000||2000"_s, u"080=||200"_s, u"090=||150"_s, u"105=1000||200"_s, u"118=||23100"_s,
          u"120=||15000"_s, u"150=||500"_s, u"190=||16800"_s, u"200=||6300"_s, u"210=||"_s})
        EXPECT_TRUE(s3.contains(line)) << line.toStdString() << " in " << s3.join(u' ').toStdString();
    EXPECT_EQ(s3.first(), u"010=100000|20|20000"_s);
    EXPECT_EQ(s3.last(), u"210=||"_s);
    // Two tax agents, each a block of lines 010 to 100 after its heading.
    const QStringList s2 = section(d, u"Раздел 2."_s);
    EXPECT_EQ(s2.count(u"070=1011703"_s) + s2.count(u"070=1011711"_s), 2);
    EXPECT_TRUE(s2.contains(u"020=Global Trade Ltd"_s));
    EXPECT_TRUE(s2.contains(u"020=Петров Пётр"_s));
    // The signed totals: section 4 and 6 are positive in the file, so lines 120 and 160 hold them.
    EXPECT_EQ(valueOf(d, u"Раздел 4."_s, u"120"_s), u"2100"_s);
    EXPECT_EQ(valueOf(d, u"Раздел 4."_s, u"130"_s), QString());
    EXPECT_EQ(valueOf(d, u"Раздел 6."_s, u"160"_s), u"1450"_s);
    EXPECT_EQ(valueOf(d, u"Раздел 5."_s, u"080"_s), u"600"_s);
    EXPECT_EQ(valueOf(d, u"Раздел 7."_s, u"010"_s), QString());
    EXPECT_TRUE(section(d, u"Приложение 1 к разделу 3"_s).contains(u"070=5000"_s));
    EXPECT_TRUE(section(d, u"Приложение 2 к разделу 3"_s).contains(u"1=770143001"_s));
}

TEST(PrintedDeclaration, AnEmptyDeclarationPrintsItsTitleAndSectionsOneAndThreeOnly) {
    const decl::PrintedDeclaration d = decl::ReadMainFile(mainFile(u"empty_5.10_NO_NDS.xml"_s));
    EXPECT_EQ(d.inn, u"500100732259"_s);
    EXPECT_TRUE(d.kpp.isEmpty());
    QStringList titles;
    for (const PrintedLine& l : d.lines)
        if (titles.isEmpty() || titles.last() != l.title.section(u'.', 0, 0))
            titles.append(l.title.section(u'.', 0, 0));
    EXPECT_EQ(titles, (QStringList{u"Налоговая декларация по налогу на добавленную стоимость"_s,
                                   u"Раздел 1"_s, u"Раздел 3"_s}));
    EXPECT_EQ(valueOf(d, u"Налоговая декларация"_s, QString()),
              u"1151001"_s); // the first line: the form's KND
}

TEST(PrintedDeclaration, AFileThatIsNotAMainFileIsRefusedWithItsReason) {
    const struct {
        QByteArray content;
        const char16_t* says;
    } cases[] = {
        {"<?xml version=\"1.0\"?><Файл><Документ>", u"не читается"},
        {fb::toWin1251(u"<?xml version=\"1.0\" encoding=\"windows-1251\"?><Файл><Документ/></Файл>"_s),
         u"не является основным файлом"},
        {"", u"не читается"},
    };
    for (const auto& c : cases) {
        try {
            decl::ReadMainFile(c.content);
            ADD_FAILURE() << "accepted: " << c.content.toStdString();
        } catch (const decl::PrintError& e) {
            EXPECT_TRUE(e.message.contains(QString::fromUtf16(c.says))) << e.message.toStdString();
        }
    }
}

// The printed pages: the title page first, each section on pages of its own under the INN/KPP line and the
// page number, each line with its code and value.
TEST(PrintedDeclaration, PagesOfTheTemplateCarryEveryLineUnderTheTaxpayersLine) {
    const decl::PrintedDeclaration d = decl::ReadMainFile(mainFile(u"full_5.10_NO_NDS.xml"_s));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"decl.pdf"_s);
    QString o, e;
    QTextStream os(&o), es(&e);
    const int rc = report::runPrintCommand(
        {decl::kDeclarationReport, pdf}, nullptr, QStringLiteral(VANOR_TEST_DATA "/../.."), os, es,
        [&d](report::ReportContext& ctx, const QString&) { decl::FillDeclarationReport(ctx, d); });
    es.flush();
    ASSERT_EQ(rc, 0) << e.toStdString();
    const QString first = testenv::pdfText(pdf, {u"-f"_s, u"1"_s, u"-l"_s, u"1"_s});
    EXPECT_TRUE(first.contains(u"ИНН 7701234567"_s) && first.contains(u"КПП 770101001"_s))
        << first.toStdString();
    EXPECT_TRUE(first.contains(u"Стр. 001"_s));
    EXPECT_TRUE(first.contains(u"1151001"_s));
    EXPECT_FALSE(first.contains(u"Раздел 1."_s)); // the title page stands alone
    // Each section begins its own page; find them in turn and check some of their lines.
    const QString all = testenv::pdfText(pdf);
    const QStringList pages = all.split(u'\f');
    auto pageOf = [&pages](const QString& title) {
        for (int i = 0; i < pages.size(); ++i)
            if (pages[i].contains(title))
                return i;
        return -1;
    };
    const int p1 = pageOf(u"Раздел 1. Сумма налога"_s), p3 = pageOf(u"Раздел 3. Расчет"_s),
              p4 = pageOf(u"Раздел 4. Расчет"_s), p7 = pageOf(u"Раздел 7. Операции"_s);
    ASSERT_TRUE(p1 > 0 && p3 > p1 && p4 > p3 && p7 > p4) << p1 << ' ' << p3 << ' ' << p4 << ' ' << p7;
    EXPECT_TRUE(pages[p1].contains(u"4850"_s));
    EXPECT_TRUE(pages[p3].contains(u"23100"_s) && pages[p3].contains(u"100000"_s)) << pages[p3].toStdString();
    EXPECT_TRUE(pages[p4].contains(u"2100"_s));
    for (int i = 0; i + 1 < pages.size(); ++i)
        EXPECT_TRUE(pages[i].contains(u"Стр. %1"_s.arg(i + 1, 3, 10, QChar(u'0')))) << i;
}

// From the database: the files are written as the export writes them into a folder of this process alone,
// read back, and the folder is gone afterwards, whether the print succeeded or failed; a declaration that is
// not formed is refused as the export refuses it.
TEST(PrintedDeclaration, FromTheDatabaseThroughAPrivateFolderThatIsGoneAfterwards) {
    TA19NDS_dm dm(*nk);
    const qint64 nmr = fixture::Store(dm, fixture::Full());
    QString seen;
    const auto watch = [&seen](const QString& f) {
        seen = f;
        EXPECT_TRUE(QFileInfo(f).isDir());
        EXPECT_NE(QFileInfo(f).absolutePath(), QDir::current().absolutePath());
    };
    try {
        decl::PrintFormedDeclaration(dm, nmr, {}, watch);
        ADD_FAILURE() << "a declaration not formed was printed";
    } catch (const std::exception& e) {
        EXPECT_EQ(decl::PrintRefusal(e), u"Отчет не сформирован"_s);
    }
    EXPECT_FALSE(seen.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(seen));

    dm.OpenDeclaration(nmr);
    ASSERT_EQ(dm.Form(), std::nullopt);
    seen.clear();
    const decl::PrintedDeclaration d = decl::PrintFormedDeclaration(dm, nmr, {}, watch);
    EXPECT_FALSE(QFileInfo::exists(seen));
    EXPECT_EQ(d.inn, dm.qA19NDS().value(u"INN"_s).toString());
    EXPECT_EQ(valueOf(d, u"Раздел 3."_s, u"118"_s), u"23100"_s);
    EXPECT_EQ(valueOf(d, u"Раздел 3."_s, u"190"_s), u"16800"_s);
    EXPECT_EQ(valueOf(d, u"Налоговая декларация"_s, QString()), u"1151001"_s);

    // A file that cannot be written part-way: the failure reaches the caller and the folder goes all the
    // same.
    decl::ExportOptions failing;
    failing.beforeFile = [](int index, const QString&) {
        if (index == 2)
            throw decl::ExportError(u"Диск заполнен"_s);
    };
    seen.clear();
    try {
        decl::PrintFormedDeclaration(dm, nmr, failing, watch);
        ADD_FAILURE() << "printed although a file failed";
    } catch (const std::exception& e) {
        EXPECT_TRUE(decl::PrintRefusal(e).value_or(QString()).contains(u"Диск заполнен"_s));
    }
    EXPECT_FALSE(seen.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(seen));
}

// vanorctl prints the formed declaration, with --all the sections 8 to 12 after it, and refuses one that is
// not formed; the embedded engine lets one process hold the database at a time, so the test lets it go
// meanwhile.
TEST(PrintedDeclaration, VanorctlPrintsTheFormedDeclarationAndRefusesOneNotFormed) {
    auto dm = std::make_unique<TA19NDS_dm>(*nk);
    const qint64 formed = fixture::Store(*dm, fixture::Full());
    dm->OpenDeclaration(formed);
    ASSERT_EQ(dm->Form(), std::nullopt);
    const qint64 plain = fixture::Store(*dm, fixture::Full());
    dm.reset();
    nk->CloseDatabase();
    QTemporaryDir dir;
    const QString tool = QFileInfo(u"/proc/self/exe"_s).canonicalPath() + u"/vanorctl"_s;
    const QString db = folder->file(u"data/vanor.fdb"_s);
    const QString pdf = dir.filePath(u"all.pdf"_s);
    const auto all = testenv::run(
        tool, {u"declaration"_s, u"print"_s, QString::number(formed), pdf, u"--all"_s, u"--db"_s, db});
    EXPECT_EQ(all.code, 0) << all.err.toStdString();
    const QString text = testenv::pdfText(pdf).simplified();
    for (const QString& part : {u"Стр. 001"_s, u"Раздел 1. Сумма налога"_s,
                                u"Раздел 3. Расчет суммы налога"_s, u"Раздел 9. Сведения из книги продаж"_s})
        EXPECT_TRUE(text.contains(part)) << part.toStdString();
    EXPECT_LT(text.indexOf(u"Раздел 7."_s), text.indexOf(u"Раздел 9. Сведения из книги продаж"_s));
    const auto refused = testenv::run(tool, {u"declaration"_s, u"print"_s, QString::number(plain),
                                             dir.filePath(u"no.pdf"_s), u"--db"_s, db});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains(u"Отчет не сформирован"_s)) << refused.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"no.pdf"_s)));
    ASSERT_TRUE(nk->OpenDatabase());
}
