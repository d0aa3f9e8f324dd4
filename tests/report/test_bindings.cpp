// The report engine as the program feeds it: the organization record with its calculated signatures,
// the three report functions on the program's own texts, a framework data set as a report data set.
#include "core/nkdm.h"
#include "fb/statement.h"
#include "refbooks/s_offic_dm.h"
#include "report/layout.h"
#include "report/program_bindings.h"
#include "report/template.h"
#include "testenv.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// One program folder and database are made for the whole suite; each test changes the organization
// row and prints expressions against it.
class ReportBindings : public ::testing::Test {
protected:
    // The program's report functions are registered once, after the database opens, so every
    // context made by print sees them.
    static void SetUpTestSuite()
    {
        folder = new testenv::ProgramFolder;
        folder->createDatabase();
        folder->writeIni(u"[db]\nmode=fbembed\n"_s);
        nk = new TNKDm;
        ASSERT_TRUE(nk->OpenDatabase());
        report::registerProgramFunctions(*nk);
    }
    // Objects are deleted in the reverse of their creation, and fb::shutdown runs last.
    static void TearDownTestSuite()
    {
        delete nk;
        delete folder;
        fb::shutdown();
    }
    // Prints one expression with the organization record as it is in the database now.
    static QString print(const QString& expression)
    {
        TS_OFFIC_dm offic(*nk);
        offic.Open();
        report::ReportContext ctx;
        ctx.setOrganization(report::snapshotCurrentRow(u"frxS_OFFIC"_s, offic.q()));
        ctx.setVariable(u"DAY"_s, report::Value::date(QDate(2023, 3, 5)));
        // The expression is escaped for XML and placed in a single text item of a one-band
        // template.
        const QByteArray xml = (u"<report name=\"t\">\n<band type=\"reportTitle\" height=\"5\">\n<text left=\"0\" "
                                u"top=\"0\" width=\"190\" height=\"5\" wrap=\"false\">"_s +
                                expression.toHtmlEscaped() + u"</text>\n</band>\n</report>\n"_s)
                                   .toUtf8();
        const auto r = report::buildReport(report::parseTemplate(xml, u"t.xml"_s), ctx);
        // The printed text is the first item of the first page.
        return r.pages.at(0).items.at(0).text;
    }
    static inline testenv::ProgramFolder* folder = nullptr;
    static inline TNKDm* nk = nullptr;
};

TEST_F(ReportBindings, SignaturesFollowTheKindOfOrganization)
{
    // For LIC 'ul' the head and accountant signatures are filled and the entrepreneur and
    // certificate fields are empty.
    nk->ExecWrite(u"update S_OFFIC set LIC = 'ul', RUK_FIO = 'Иванов И.И.', GLB_FIO = 'Петрова П.П.', "
                  u"SVIDE = 'Свид. 77 №1'"_s);
    EXPECT_EQ(print(u"[frxS_OFFIC.\"RFIO_G\"]/[frxS_OFFIC.\"GFIO_G\"]/[frxS_OFFIC.\"IPFIO_G\"]/"
                    u"[frxS_OFFIC.\"SVIDE_G\"]"_s),
              u"Иванов И.И./Петрова П.П.//"_s);
    // For LIC 'ip' the head's name moves to the entrepreneur field and the certificate appears.
    nk->ExecWrite(u"update S_OFFIC set LIC = 'ip'"_s);
    EXPECT_EQ(print(u"[frxS_OFFIC.\"RFIO_G\"]/[frxS_OFFIC.\"GFIO_G\"]/[frxS_OFFIC.\"IPFIO_G\"]/"
                    u"[frxS_OFFIC.\"SVIDE_G\"]"_s),
              u"//Иванов И.И./Свид. 77 №1"_s);
}

TEST_F(ReportBindings, ReportFunctionsWriteTheProgramsTexts)
{
    EXPECT_EQ(print(u"[NKSummaString(1234.50)]"_s), u"Одна тысяча двести тридцать четыре рубля 50 копеек"_s);
    // Function names match regardless of case; 0.995 is expected to print as one ruble 00 kopecks.
    EXPECT_EQ(print(u"[nksummastring(0.995)]"_s), u"Один рубль 00 копеек"_s);
    EXPECT_EQ(print(u"[NKDateToStr(DAY)]"_s), u"05 марта 2023 г."_s);
    // The "|" after the call shows the trailing space of the number text.
    EXPECT_EQ(print(u"[NKNumbToStr(21)]|"_s), u"двадцать один |"_s);
}

TEST_F(ReportBindings, FrameworkDataSetReadsRowsAsTheyAre)
{
    TS_OFFIC_dm offic(*nk);
    offic.Open();
    // The data set is built straight from the framework's query, with no copy through a snapshot.
    report::FrameworkDataSet ds(u"frxS_OFFIC"_s, offic.q());
    ASSERT_EQ(ds.rowCount(), 1);
    EXPECT_EQ(ds.value(0, ds.fieldIndex(u"progr"_s)).toText(), u"vanor"_s);
    // The VER field is read back as a date.
    EXPECT_EQ(ds.value(0, ds.fieldIndex(u"VER"_s)).dateValue(), QDate(2023, 4, 21));
}

} // namespace
