// The address classifier over a real kladr.fdb that `vanorctl load-kladr` (and the loader it calls) makes
// from the tests' own dBase files: what is loaded and what is refused, the lists' selections, and the check
// of an address part by part.
#include "kladr_fixture.h"
#include "programdb.h"

#include "declaration/ta15nds_v_reg_dm.h"
#include "fb/statement.h"
#include "kladr/address.h"
#include "kladr/kladr_load.h"
#include "kladr/tsp_dm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <shapefil.h>

using namespace Qt::Literals::StringLiterals;
using testenv::ProgramDatabase;

namespace {

using Rows = QList<QStringList>;

// Attaches an embedded connection to the given database and returns every row of the query, each
// column converted to text. The statement lives in its own block so that it is destroyed before
// the connection detaches.
Rows query(const QString& fdb, const QString& sql) {
    fb::ConnectParams p;
    p.embedded = true;
    p.path = fdb;
    p.password = u"kolbaxemp"_s;
    fb::Connection c;
    c.attach(p);
    Rows out;
    {
        fb::Statement st(c.readTransaction(), sql);
        st.open();
        while (st.fetch()) {
            QStringList row;
            for (int i = 0; i < st.columnCount(); ++i)
                row << st.value(i).toString();
            out << row;
        }
    }
    c.detach();
    return out;
}

QString vanorctl() {
    // vanorctl is taken from the folder of the running test binary, resolved through
    // /proc/self/exe.
    return QFileInfo(u"/proc/self/exe"_s).canonicalPath() + u"/vanorctl"_s;
}

// The sample's files in a folder of the program folder.
QString sampleDir(const QString& name) {
    // Each call writes a fresh copy of the sample, so a test may spoil its copy without touching
    // the others.
    const QString dir = ProgramDatabase::folder->file(name);
    kladrtest::WriteSample(dir);
    return dir;
}

// The classifier where the configuration looks for it, built once.
void loadSampleClassifier() {
    // The flag is set only after LoadClassifier returns, so later tests in the process reuse the
    // database built by the first.
    static bool done = false;
    if (done)
        return;
    kladr::LoadClassifier(sampleDir(u"published"_s), Tsp_dm::ClassifierPath(*ProgramDatabase::nk));
    done = true;
}

} // namespace

TEST(LoadKladr, KeepsTheCurrentRowsWithTheirTextAndCutCodes) {
    // Thirteen-digit place codes lose their two actuality digits: 7800100100000 becomes
    // 78001001000. Seventeen-digit street codes become fifteen digits. Counts: of 11 place rows, 9
    // are current, Ленинград is outdated and one code is malformed. Of 5 streets, 4 are current
    // and one is outdated, making 2 outdated in all. NAMU is the upper-cased name, and an empty
    // postcode reads back as an empty string.
    const QString out = ProgramDatabase::folder->file(u"load/kladr.fdb"_s);
    const kladr::LoadSummary s = kladr::LoadClassifier(sampleDir(u"published-1"_s), out);
    EXPECT_EQ(s.places, 9);
    EXPECT_EQ(s.streets, 4);
    EXPECT_EQ(s.outdated, 2);
    EXPECT_EQ(s.malformed, 1);
    EXPECT_EQ(query(out, u"select COD, NAM, SOC, IND, NAMU from KLADR order by COD"_s),
              (Rows{{u"50000000000"_s, u"Московская"_s, u"обл"_s, QString(), u"МОСКОВСКАЯ"_s},
                    {u"78000000000"_s, u"Санкт-Петербург"_s, u"г"_s, u"190000"_s, u"САНКТ-ПЕТЕРБУРГ"_s},
                    {u"78000002000"_s, u"Зеленогорск"_s, u"г"_s, u"197720"_s, u"ЗЕЛЕНОГОРСК"_s},
                    {u"78000003000"_s, u"Дер'ябино"_s, u"д"_s, u"197721"_s, u"ДЕР'ЯБИНО"_s},
                    {u"78001000000"_s, u"Курортный"_s, u"р-н"_s, QString(), u"КУРОРТНЫЙ"_s},
                    {u"78001000002"_s, u"Сестрорецк"_s, u"п"_s, u"197709"_s, u"СЕСТРОРЕЦК"_s},
                    {u"78001001000"_s, u"Сестрорецк"_s, u"г"_s, u"197701"_s, u"СЕСТРОРЕЦК"_s},
                    {u"78001001001"_s, u"Тарховка"_s, u"п"_s, u"197706"_s, u"ТАРХОВКА"_s},
                    {u"78002000000"_s, u"Адмиралтейский"_s, u"р-н"_s, QString(), u"АДМИРАЛТЕЙСКИЙ"_s}}));
    EXPECT_EQ(query(out, u"select COD, NAM, SOC, IND, NAMU from STREET order by COD"_s),
              (Rows{{u"780000000000001"_s, u"Невский"_s, u"пр-кт"_s, u"191025"_s, u"НЕВСКИЙ"_s},
                    {u"780000020000001"_s, u"Ёлочная"_s, u"ул"_s, u"197720"_s, u"ЁЛОЧНАЯ"_s},
                    {u"780010010000001"_s, u"Ленина"_s, u"ул"_s, u"197701"_s, u"ЛЕНИНА"_s},
                    {u"780010010000002"_s, u"Приморское"_s, u"ш"_s, u"197706"_s, u"ПРИМОРСКОЕ"_s}}));
}

// vanorctl load-kladr: a load that cannot be done says why in Russian, ends with a non-zero code and leaves
// the classifier it would have replaced as it was, with nothing half-built beside it; a good load replaces
// it.
TEST(LoadKladr, CommandRefusesBadFilesAndKeepsThePreviousClassifier) {
    const QString target = ProgramDatabase::folder->file(u"cmd/sprav/kladr.fdb"_s);
    {
        // A first, good load of one place and an empty streets table gives the classifier that
        // every refused load below must leave untouched.
        const QString first = ProgramDatabase::folder->file(u"cmd/first"_s);
        kladrtest::WriteDbf(first + u"/KLADR.DBF"_s, false,
                            {{u"Москва"_s, u"г"_s, u"7700000000000"_s, u"101000"_s}});
        kladrtest::WriteDbf(first + u"/STREET.DBF"_s, true, {});
        const testenv::Outcome r = testenv::run(vanorctl(), {u"load-kladr"_s, first, u"--out"_s, target});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(u"Населенных пунктов: 1, улиц: 0"_s)) << r.out.toStdString();
    }
    const Rows previous{{u"77000000000"_s, u"Москва"_s}};
    // ASSERT rather than EXPECT: the later comparisons against previous mean nothing if this first
    // load did not happen.
    ASSERT_EQ(query(target, u"select COD, NAM from KLADR"_s), previous);

    struct Case {
        QString name;
        std::function<void(const QString& dir)> spoil;
        QString message;
    };
    const QList<Case> cases = {
        {u"no-streets"_s, [](const QString& dir) { QFile::remove(dir + u"/STREET.DBF"_s); },
         u"Не найден файл STREET.DBF в каталоге"_s},
        {u"not-dbase"_s,
         [](const QString& dir) {
             QFile f(dir + u"/KLADR.DBF"_s);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write("<html>not a table</html>");
         },
         u"Файл KLADR.DBF поврежден или не является файлом dBase"_s},
        {u"cut-short"_s,
         [](const QString& dir) {
             // The header promises more rows than the file holds: the load fails at the first missing one.
             QFile f(dir + u"/STREET.DBF"_s);
             // A street record is 93 bytes: a deletion flag plus 40+10+17+6+4+4+11 bytes of
             // fields. Cutting 200 bytes therefore leaves at least the last row incomplete, while
             // the header's row count is unchanged.
             ASSERT_TRUE(f.resize(f.size() - 200));
         },
         u"Файл STREET.DBF поврежден: не читается строка"_s},
        {u"other-table"_s,
         [](const QString& dir) {
             QFile::remove(dir + u"/KLADR.DBF"_s);
             // A table with NAME only, created without a code page, under the lower-case name
             // shapelib gives. The expected message shows the loader reads it as KLADR.DBF.
             DBFHandle h = DBFCreate(QFile::encodeName(dir + u"/kladr.dbf"_s).constData());
             DBFAddField(h, "NAME", FTString, 40, 0);
             DBFClose(h);
         },
         u"В файле KLADR.DBF нет поля SOCR"_s},
        {u"no-folder"_s, [](const QString& dir) { QDir(dir).removeRecursively(); }, u"Каталог не найден"_s},
    };
    // Every spoiled sample must end with code 1, print the prefixed Russian reason and keep the
    // previous rows. It must also leave kladr.fdb as the only file in the target folder, so no
    // partial database is left beside it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString dir = sampleDir(u"cmd/"_s + c.name);
        c.spoil(dir);
        const testenv::Outcome r = testenv::run(vanorctl(), {u"load-kladr"_s, dir, u"--out"_s, target});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(u"Классификатор не загружен: "_s + c.message)) << r.err.toStdString();
        EXPECT_EQ(query(target, u"select COD, NAM from KLADR"_s), previous);
        EXPECT_EQ(QDir(QFileInfo(target).path()).entryList(QDir::Files), QStringList{u"kladr.fdb"_s});
    }

    const testenv::Outcome r =
        testenv::run(vanorctl(), {u"load-kladr"_s, sampleDir(u"cmd/good"_s), u"--out"_s, target});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // 16 rows read is 11 places plus 5 streets; the malformed place code is the one skipped.
    EXPECT_TRUE(r.err.contains(u"Прочитано строк: 16"_s)) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(u"Пропущено строк с неправильным кодом: 1"_s)) << r.err.toStdString();
    EXPECT_EQ(query(target, u"select count(*) from KLADR"_s), (Rows{{u"9"_s}}));
}

// The lists' selections: the places of one level under their parent, never the parent itself nor a place of
// another level, by name; a place's own postcode; the streets of a place.
TEST(Classifier, ListsThePlacesOfALevelAndTheStreetsOfAPlace) {
    loadSampleClassifier();
    Tsp_dm sp(*ProgramDatabase::nk);
    ASSERT_TRUE(sp.OpenClassifier());
    // Reads NAM and IND of every row and closes the data set, so the same set can be opened again
    // for the next selection. Districts have no postcode, hence the trailing space in their
    // entries.
    const auto names = [](fb::DataSet& ds) {
        ds.open();
        QStringList out;
        for (int r = 0; r < ds.rowCount(); ++r)
            out << ds.value(r, u"NAM"_s).toString() + u' ' + ds.value(r, u"IND"_s).toString();
        ds.close();
        return out;
    };
    // Each entry is a level, a parent code prefix and the expected names in name order. Under
    // 78001000, the district without a city, only the settlement is listed, not the city of the
    // same name. Level 6 with a full 11-digit code gives the place itself. Region 50 has no
    // districts in the sample.
    const QList<std::tuple<int, QString, QStringList>> levels = {
        {2, u"78"_s, {u"Адмиралтейский "_s, u"Курортный "_s}},
        {3, u"78000"_s, {u"Дер'ябино 197721"_s, u"Зеленогорск 197720"_s}},
        {3, u"78001"_s, {u"Сестрорецк 197701"_s}},
        {4, u"78001000"_s, {u"Сестрорецк 197709"_s}},
        {4, u"78001001"_s, {u"Тарховка 197706"_s}},
        {6, u"78001001000"_s, {u"Сестрорецк 197701"_s}},
        {2, u"50"_s, {}},
    };
    for (const auto& [level, parent, expected] : levels) {
        sp.SetKladrLevel(level, parent);
        EXPECT_EQ(names(sp.qKLADR()), expected) << level << ' ' << parent.toStdString();
    }
    // An 11-digit place code lists the place's streets; a 15-digit street code lists only that
    // street.
    sp.SetStreetPlace(u"78001001000"_s);
    EXPECT_EQ(names(sp.qSTREET()), (QStringList{u"Ленина 197701"_s, u"Приморское 197706"_s}));
    sp.SetStreetPlace(u"780010010000002"_s);
    EXPECT_EQ(names(sp.qSTREET()), (QStringList{u"Приморское 197706"_s}));
}

// Without its file, or with another database in its place, the classifier is not loaded, and nothing is said.
TEST(Classifier, IsNotLoadedWithoutItsFile) {
    TNKDm& nk = *ProgramDatabase::nk;
    const QString saved = nk.spravDir;
    // spravDir is restored at the end, because nk is shared by all tests in the process.
    nk.spravDir = u"\\nowhere"_s;
    Tsp_dm missing(nk);
    EXPECT_FALSE(missing.OpenClassifier());
    EXPECT_FALSE(missing.FindKladr(u"78000000000"_s));

    {
        fb::Connection c;
        // An empty database with none of the classifier's tables, placed where spravDir "\\other"
        // points.
        c.create(nk.connectParams(ProgramDatabase::folder->file(u"other/kladr.fdb"_s)));
    }
    nk.spravDir = u"\\other"_s;
    Tsp_dm other(nk);
    EXPECT_FALSE(other.OpenClassifier());
    nk.spravDir = saved;
}

// In server mode the classifier is asked of the working database's server, with its login.
TEST(Classifier, OpensThroughTheServerOfTheWorkingDatabase) {
    const testenv::Server srv = testenv::server();
    if (!srv.available)
        GTEST_SKIP() << srv.skipReason.toStdString();
    // The folder name includes the process id, so concurrent runs against the same server do not
    // share a classifier.
    const QString dir = srv.dataDir + u"/sprav-"_s + QString::number(QCoreApplication::applicationPid());
    kladr::LoadClassifier(sampleDir(u"published-server"_s), dir + u"/kladr.fdb"_s);
    TNKDm& nk = *ProgramDatabase::nk;
    // The connection settings of the shared nk are saved here and restored after the block.
    // Clearing mode is what selects the server connection.
    const auto [mode, server, port, spravDir] = std::tuple(nk.mode, nk.server, nk.port, nk.spravDir);
    nk.mode.clear();
    nk.server = u"127.0.0.1"_s;
    nk.port = QString::number(srv.port);
    nk.spravDir = dir;
    {
        Tsp_dm sp(nk);
        EXPECT_TRUE(sp.OpenClassifier());
        EXPECT_FALSE(sp.dbSpr().params().embedded);
        // The lower-case name under 78001 finds the city 78001001000, not the settlement of the
        // same name, 78001000002.
        const auto place = sp.FindKladrByName(u"78001"_s, u"сестрорецк"_s);
        ASSERT_TRUE(place);
        EXPECT_EQ(place->cod, u"78001001000"_s);
    }
    std::tie(nk.mode, nk.server, nk.port, nk.spravDir) = std::tuple(mode, server, port, spravDir);
    QDir(dir).removeRecursively();
}

namespace {
// One address and what CheckAddress must return for it: marks in the order reg, rai, gor, pun,
// uli, ind, the 15-digit code built from what was found, and the region's name.
struct CheckCase {
    const char* what;
    kladr::Address a;
    QStringList marks; // reg, rai, gor, pun, uli, ind
    QString code;
    QString regionName;
};
} // namespace

// The chain of marks: each part is looked for under the parts found before it, while they are found; the
// postcode against the street's, or the place's.
TEST(CheckAddress, MarksEachPartUnderThePartsFoundBeforeIt) {
    loadSampleClassifier();
    TNKDm& nk = *ProgramDatabase::nk;
    Tsp_dm sp(nk);
    ASSERT_TRUE(sp.OpenClassifier());
    TA15NDS_V_REG_dm regions(nk);
    // Maps a region code to the NAM of its row in the regions table, or nullopt when there is no
    // row.
    const kladr::RegionFinder findRegion = [&regions](const QString& code) -> std::optional<QString> {
        const auto r = regions.Find(code);
        return r ? std::optional<QString>((*r)[u"NAM"_s].toString()) : std::nullopt;
    };
    const QString spb = findRegion(u"78"_s).value_or(QString());
    ASSERT_FALSE(spb.isEmpty());
    // "*" marks a part found, "#" a part not found or not matching, and an empty mark a part that
    // was not looked for.
    const QString s = u"*"_s, h = u"#"_s, e;
    // Codes are 2 region, 3 district, 3 city, 3 settlement and 4 street digits. For example,
    // 780010010010000 is 78, 001, 001, 001, 0000: Тарховка with no street.
    const QList<CheckCase> cases = {
        {"city in other letters, no district: found, the code goes on from it",
         {u"197720"_s, u"78"_s, e, u"зеленогорск"_s, e, u"ЁЛОЧНАЯ"_s},
         {s, s, s, s, s, s},
         u"780000020000001"_s,
         spb},
        {"the whole chain, settlement and street trimmed",
         {u"197706"_s, u"78"_s, u"курортный"_s, u"Сестрорецк"_s, u" Тарховка "_s},
         {s, s, s, s, s, s},
         u"780010010010000"_s,
         spb},
        {"a city is not a settlement of the same name listed before it",
         {u"197701"_s, u"78"_s, u"Курортный"_s, u"Сестрорецк"_s, e, u"Ленина"_s},
         {s, s, s, s, s, s},
         u"780010010000001"_s,
         spb},
        {"a postcode other than the street's",
         {u"197706"_s, u"78"_s, u"Курортный"_s, u"Сестрорецк"_s, e, u"Ленина"_s},
         {s, s, s, s, s, h},
         u"780010010000001"_s,
         spb},
        {"a misspelt district stops the chain",
         {u"197701"_s, u"78"_s, u"Курортнй"_s, u"Сестрорецк"_s, u"Тарховка"_s, u"Ленина"_s},
         {s, h, e, e, e, h},
         u"780000000000000"_s,
         spb},
        {"the region is no district of its own",
         {u"190000"_s, u"78"_s, u"Санкт-Петербург"_s},
         {s, h, e, e, e, s},
         u"780000000000000"_s,
         spb},
        {"a name with an apostrophe",
         {u"197721"_s, u"78"_s, e, u"Дер'ябино"_s},
         {s, s, s, s, s, s},
         u"780000030000000"_s,
         spb},
        {"an unknown street; the postcode then is the place's",
         {u"197701"_s, u"78"_s, u"Курортный"_s, u"Сестрорецк"_s, e, u"Невский"_s},
         {s, s, s, s, h, s},
         u"780010010000000"_s,
         spb},
        {"an unknown region: nothing under it is looked for",
         {u"190000"_s, u"00"_s, u"Курортный"_s},
         {h, e, e, e, e, h},
         u"000000000000000"_s,
         QString()},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        const kladr::AddressMarks m = kladr::CheckAddress(c.a, findRegion, sp);
        EXPECT_EQ((QStringList{m.reg, m.rai, m.gor, m.pun, m.uli, m.ind}), c.marks);
        EXPECT_EQ(m.code, c.code);
        EXPECT_EQ(m.regionName, c.regionName);
    }

    // Without the classifier only the region is checked.
    Tsp_dm none(nk);
    const kladr::AddressMarks m =
        kladr::CheckAddress({u"197701"_s, u"78"_s, u"Курортнй"_s, u"Сестрорецк"_s}, findRegion, none);
    EXPECT_EQ((QStringList{m.reg, m.rai, m.gor, m.pun, m.uli, m.ind}), (QStringList{s, e, e, e, e, e}));
    EXPECT_EQ(m.regionName, spb);
}

TEST(Address, JoinsItsNinePartsKeepingTheEmptyOnes) {
    // The address always joins to nine comma-separated fields; missing trailing parts become empty
    // fields.
    EXPECT_EQ(kladr::JoinAddress({u"190000"_s, u"78"_s}), u"190000,78,,,,,,,"_s);
    EXPECT_EQ(kladr::JoinAddress({u"197701"_s, u"78"_s, u"Курортный"_s, u"Сестрорецк"_s, QString(),
                                  u"Ленина"_s, u"1"_s, u"2"_s, u"3"_s}),
              u"197701,78,Курортный,Сестрорецк,,Ленина,1,2,3"_s);
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new ProgramDatabase);
    return RUN_ALL_TESTS();
}
