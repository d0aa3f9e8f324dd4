// The form of 2015 to 2018 against a real database and vanorctl: a declaration of 2016 and one of 2017 made,
// listed and shown in their form; the lines of sections 8 and 9 loaded from the register of their quarter at
// 18 % and 10 %; section 3's lines 105 to 108 and appendix 1 with the object's address through the data
// module; the report formed and written in 5.04 (checked against the schemas by the export) and in 5.05; the
// proposal of section 3 from the books refused for this form; the common delete.
#include "core/clearfields.h"
#include "core/dbrows.h"
#include "core/nkdm.h"
#include "declaration/decl_form.h"
#include "declaration/ta19nds_dm.h"
#include "fb/transaction.h"
#include "programdb.h"
#include "testenv.h"
#include "xml_check.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const auto* const database = ::testing::AddGlobalTestEnvironment(new testenv::ProgramDatabase());
testenv::ProgramFolder*& folder = testenv::ProgramDatabase::folder;
TNKDm*& nk = testenv::ProgramDatabase::nk;

QString tool() {
    return QFileInfo(u"/proc/self/exe"_s).canonicalPath() + u"/vanorctl"_s;
}

void exec(const QString& sql) {
    fb::Connection c;
    c.attach(folder->embedded());
    c.runScript(sql + u"\nCOMMIT;"_s);
}

QString valueOf(const QString& shown, const QString& column) {
    for (const QString& line : shown.split(u'\n'))
        if (line.startsWith(column + u'='))
            return line.mid(column.size() + 1);
    return u"<none>"_s;
}

// The organization, its counterparties and a register of the fourth quarter of 2016 and of the first of 2017.
const QString kRegister = uR"(
UPDATE S_OFFIC SET LIC = 'ul', NAMEP = 'ООО «Своя фирма»', NAMEV = 'Своя', INN = '7702000002', KPP = '770201001',
  OKTMO = '45382000', OKVED = '46.90', TLF = '84951234567', OTV = '1', FMO = 'Иванов', IMO = 'Иван', OTO = 'Иванович';
INSERT INTO S_KLIEN (NMR, KLIEN, LIC, NAMEP, INN, KPP)
  VALUES (8101, 'Альфа', 'ul', 'ООО «Альфа»', '7701000001', '770101001');
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, KLIEN, OPERA, STO_18_R, NAL_18_R, STO_10_R, NAL_10_R, NAL_R, SUM_R)
  VALUES (9301, 'rb', '2016-10-05', 'С-1', '2016-10-05', 'Альфа', '01', 1000, 180, 500, 50, 230, 1730);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, KLIEN, OPERA, STO_18_R, NAL_18_R, NAL_R, SUM_R)
  VALUES (9302, 'ra', '2016-11-10', 'С-2', '2016-11-10', 'Альфа', '01', 100, 18, 18, 118);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, DAT_T, KLIEN, OPERA, STO_18_P, NAL_18_P, NAL_P, SUM_P)
  VALUES (9303, 'pb', '2016-12-01', 'П-3', '2016-12-02', '2016-12-01', 'Альфа', '01', 2000, 360, 360, 2360);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, KLIEN, OPERA, STO_18_R, NAL_18_R, NAL_R, SUM_R)
  VALUES (9304, 'rb', '2017-02-01', 'С-4', '2017-02-01', 'Альфа', '01', 300, 54, 54, 354);
)"_s;

} // namespace

TEST(Declaration2015Command, MadeLoadedFormedAndWrittenInItsFormats) {
    // The program's database, closed while vanorctl works on it and opened by the program between.
    const QString db = nk->DBPath();
    nk->CloseDatabase();
    exec(kRegister);
    const auto ctl = [&](QStringList args) {
        args << u"--db"_s << db;
        return testenv::run(tool(), args);
    };

    auto made = ctl({u"declaration"_s, u"new"_s, u"--year"_s, u"2016"_s, u"--period"_s, u"24"_s});
    ASSERT_EQ(made.code, 0) << made.err.toStdString();
    const QString nmr16 = made.out.trimmed();
    made = ctl({u"declaration"_s, u"new"_s, u"--year"_s, u"2017"_s, u"--period"_s, u"21"_s});
    ASSERT_EQ(made.code, 0) << made.err.toStdString();
    const QString nmr17 = made.out.trimmed();
    made = ctl({u"declaration"_s, u"new"_s, u"--year"_s, u"2024"_s, u"--period"_s, u"21"_s});
    ASSERT_EQ(made.code, 0) << made.err.toStdString();

    // Both forms in one list; each shown with its own columns.
    const auto list = ctl({u"declaration"_s, u"list"_s});
    EXPECT_TRUE(list.out.contains(nmr16 + u'\t') && list.out.contains(nmr17 + u'\t'))
        << list.out.toStdString();
    EXPECT_TRUE(list.out.contains(u"4кв : 2016"_s)) << list.out.toStdString();
    auto show = ctl({u"declaration"_s, u"show"_s, nmr16});
    ASSERT_EQ(show.code, 0) << show.err.toStdString();
    EXPECT_EQ(valueOf(show.out, u"R030P106A"_s), u"0"_s);
    EXPECT_EQ(valueOf(show.out, u"R030P041A"_s), u"<none>"_s);
    EXPECT_EQ(valueOf(show.out, u"INN"_s), u"7702000002"_s);

    // Sections 8 and 9 from the register of the quarter: at 18 % and 10 %, the annulment subtracted.
    const auto load = ctl({u"declaration"_s, u"load"_s, nmr16, u"--sections"_s, u"8,9"_s});
    ASSERT_EQ(load.code, 0) << load.err.toStdString();
    show = ctl({u"declaration"_s, u"show"_s, nmr16});
    EXPECT_EQ(valueOf(show.out, u"R090P230"_s), u"900.00"_s);
    EXPECT_EQ(valueOf(show.out, u"R090P240"_s), u"500.00"_s);
    EXPECT_EQ(valueOf(show.out, u"R090P260"_s), u"162.00"_s);
    EXPECT_EQ(valueOf(show.out, u"R090P270"_s), u"50.00"_s);
    EXPECT_EQ(valueOf(show.out, u"R080P190"_s), u"360.00"_s);
    EXPECT_EQ(valueOf(show.out, u"R090P235"_s), u"<none>"_s);
    {
        fb::Connection c;
        c.attach(folder->embedded());
        fb::Transaction tr(c, fb::Transaction::Read);
        EXPECT_EQ(core::dbrows::rows(tr, u"select count(*) from A15NDSH where NMR = "_s + nmr16),
                  (QList<QStringList>{{u"3"_s}}));
        EXPECT_EQ(core::dbrows::rows(tr, u"select count(*) from A19NDSH"_s), (QList<QStringList>{{u"0"_s}}));
    }

    // Section 3 and appendix 1 through the data module of the form.
    {
        ASSERT_TRUE(nk->OpenDatabase());
        const std::unique_ptr<TA19NDS_dm> dm = OpenDeclarationModule(*nk, nmr16.toLongLong());
        ASSERT_EQ(dm->form().form, decl::Form::A15);
        fb::DataSet& d = dm->qA19NDS();
        d.edit();
        d.setValue(u"R030P106A"_s, fb::Value(fb::Scaled{1000, 0}));
        d.setValue(u"R030P107A"_s, fb::Value(fb::Scaled{1180, 0}));
        d.setValue(u"R030P108A"_s, fb::Value(fb::Scaled{1100, 0}));
        d.post();
        fb::DataSet& b = dm->qA19NDSB();
        b.setParam(u"NMR_"_s, nmr16.toLongLong());
        b.open();
        b.insert();
        core::ClearFields(b);
        b.setValue(u"NMB"_s, nk->NewNMR());
        b.setValue(u"NMR"_s, nmr16.toLongLong());
        b.setValue(u"P010"_s, u"Склад"_s);
        b.setValue(u"P020IND"_s, u"197198"_s);
        b.setValue(u"P020REG"_s, u"78"_s);
        b.setValue(u"P030"_s, u"1010801"_s);
        b.setValue(u"P040"_s, QDate(2014, 3, 1));
        b.setValue(u"P050"_s, QDate(2014, 4, 1));
        b.setValue(u"P060"_s, fb::Value(fb::Scaled{5000, 0}));
        b.setValue(u"P070"_s, fb::Value(fb::Scaled{900, 0}));
        b.setValue(u"P080011"_s, u"2016"_s);
        b.setValue(u"P080012"_s, QDate(2016, 1, 1));
        b.setValue(u"P080013"_s, fb::Value(fb::Scaled{250000, 4}));
        b.post();
        b.refreshRow();
        EXPECT_EQ(b.value(u"P020"_s).toString(), u"197198,78,,,,,,,"_s);
        EXPECT_EQ(b.value(u"P070_G"_s).toString(), u"900 "_s);
        // The tax restored for the year: P070 / 10 × 25 % / 100.
        EXPECT_EQ(b.value(u"P080014"_s).toString(), u"22.5000000"_s);
        b.close();
        d.refreshRow();
        EXPECT_EQ(d.value(u"R030P106B"_s).toString(), u"100.00"_s);
        EXPECT_EQ(d.value(u"R030P107B"_s).toString(), u"180.00"_s);
        EXPECT_EQ(d.value(u"R030P108B"_s).toString(), u"100.00"_s);
        EXPECT_EQ(d.value(u"R030P110B"_s).toString(), u"380.00"_s);
        EXPECT_EQ(d.value(u"R031_Z"_s).toString(), u"*"_s);
    }
    nk->CloseDatabase();

    // The proposal of section 3 from the books is the 2019 form's.
    const auto fill = ctl({u"declaration"_s, u"fill-3"_s, nmr16});
    EXPECT_EQ(fill.code, 1);
    EXPECT_TRUE(fill.err.contains(u"2015 - 2018"_s)) << fill.err.toStdString();

    // Formed and written: 2016 in 5.04, checked against the schemas before it is reported; 2017 in 5.05.
    QTemporaryDir out16, out17;
    ASSERT_EQ(ctl({u"declaration"_s, u"form"_s, nmr16}).code, 0);
    auto exported = ctl({u"declaration"_s, u"export"_s, nmr16, out16.path()});
    ASSERT_EQ(exported.code, 0) << exported.err.toStdString();
    QStringList names = exported.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(names.size(), 3) << exported.out.toStdString(); // the main file, sections 8 and 9
    QString error;
    const std::optional<xmlcheck::Node> main =
        xmlcheck::ReadFile(QDir(out16.path()).filePath(names[0]), &error);
    ASSERT_TRUE(main) << error.toStdString();
    EXPECT_EQ(main->attr(u"ВерсФорм"_s), u"5.04"_s);
    const xmlcheck::Node* corrections = main->find(u"КорРеалТов10"_s);
    ASSERT_TRUE(corrections);
    EXPECT_EQ(corrections->attr(u"СумНал"_s), u"100"_s);
    const xmlcheck::Node* address = main->find(u"АдрМННед"_s);
    ASSERT_TRUE(address);
    EXPECT_EQ(address->attr(u"Индекс"_s), u"197198"_s);
    EXPECT_EQ(address->attr(u"КодРегион"_s), u"78"_s);

    ASSERT_EQ(ctl({u"declaration"_s, u"load"_s, nmr17, u"--sections"_s, u"9"_s}).code, 0);
    ASSERT_EQ(ctl({u"declaration"_s, u"form"_s, nmr17}).code, 0);
    exported = ctl({u"declaration"_s, u"export"_s, nmr17, out17.path()});
    ASSERT_EQ(exported.code, 0) << exported.err.toStdString();
    names = exported.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(names.size(), 2) << exported.out.toStdString();

    // The common delete: refused while formed, done once dissolved.
    EXPECT_EQ(ctl({u"declaration"_s, u"delete"_s, nmr17}).code, 1);
    ASSERT_EQ(ctl({u"declaration"_s, u"dissolve"_s, nmr17}).code, 0);
    ASSERT_EQ(ctl({u"declaration"_s, u"delete"_s, nmr17}).code, 0);
    EXPECT_EQ(ctl({u"declaration"_s, u"show"_s, nmr17}).code, 1);
}
