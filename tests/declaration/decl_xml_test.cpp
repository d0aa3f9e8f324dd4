// The declaration's XML files written from small declarations built in memory: the choice of format, the
// files byte for byte against golden files, read back by a parser and by xmllint, the types of the tax
// service's schemas, the control ratios the totals imply, escaping and what stops the export.
#include "decl_fixture.h"
#include "declaration/decl_export.h"
#include "declaration/decl_forms.h"
#include "testenv.h"
#include "xml_check.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using fixture::Declaration;
using xmlcheck::Node;
using xmlcheck::ReadBack;

namespace {

// The folder of the 5.04 schema files. It ends with a slash so that schemaOf can append a file
// name to it as it stands.
const QString kSchemas = QStringLiteral(VANOR_SOURCE_DIR "/src/declaration/xsd-5.04/");

using xmlcheck::bytesOf;
using xmlcheck::expectGolden;

// The prefix of a file's name: NO_NDS, NO_NDS.8 …
QString prefixOf(const QString& file) {
    // The prefix is the key in two places: schemaOf's table, and GoldenFiles, where it pairs a
    // section file with its counterpart from the full 5.10 case.
    return xmlcheck::PrefixOf(file);
}

// The golden file's name for a written file: the case, then the file's prefix.
QString goldenName(const QString& kase, const QString& file) {
    // For example, case "full_5.10" and a file whose prefix is NO_NDS.8 give
    // "full_5.10_NO_NDS.8.xml".
    return kase + u'_' + prefixOf(file) + u".xml"_s;
}

// Exports the fixture's title page and fields (d.s) with its book lines (d.lines) into dir and
// returns the names of the files written. The tests rely on their order: names[0] is the main
// file, names[1] is section 8 and names[3] is section 9.
QStringList exportTo(Declaration& d, const QString& dir) {
    return decl::ExportDeclaration(d.s, d.lines, dir);
}

// Maps a written file to its 5.04 schema through the file's prefix. For example, a file with
// prefix NO_NDS.9 gives kSchemas + "NO_NDS.9_1_003_03_05_04_03.xsd". A prefix missing from the
// table gives an empty string, which callers read as "no schema".
QString schemaOf(const QString& file) {
    // The table is static, so it is built once and shared by every call.
    static const QHash<QString, QString> schemas = {
        {u"NO_NDS"_s, u"NO_NDS_1_003_00_05_04_02.xsd"_s},
        {u"NO_NDS.8"_s, u"NO_NDS.8_1_003_01_05_04_04.xsd"_s},
        {u"NO_NDS.81"_s, u"NO_NDS.81_1_003_02_05_04_04.xsd"_s},
        {u"NO_NDS.9"_s, u"NO_NDS.9_1_003_03_05_04_03.xsd"_s},
        {u"NO_NDS.91"_s, u"NO_NDS.91_1_003_04_05_04_03.xsd"_s},
        {u"NO_NDS.10"_s, u"NO_NDS.10_1_003_05_05_04_03.xsd"_s},
        {u"NO_NDS.11"_s, u"NO_NDS.11_1_003_06_05_04_03.xsd"_s},
    };
    // QHash::value returns an empty QString for a key that is not in the table.
    const QString s = schemas.value(prefixOf(file));
    // Without this check, an unknown prefix would return the bare folder path instead of nothing.
    return s.isEmpty() ? QString() : kSchemas + s;
}

// A reorganized organization of the 3rd quarter, its declaration signed by a representative.
Declaration reorganizedOrganization() {
    // Only title-page fields change; the full fixture's lines stay. TitlePageAndSectionCases shows
    // that period 23 with LIKV 5 is written as Период 55.
    Declaration d = fixture::Full();
    d.set(u"PER"_s, u"23"_s);
    d.set(u"LIKV"_s, u"5"_s);
    d.set(u"INNL"_s, u"7707654321"_s);
    d.set(u"KPPL"_s, u"770701001"_s);
    d.set(u"OTV"_s, u"2"_s);
    d.set(u"DOKO"_s, u"Доверенность № 12 от 01.12.2024"_s);
    d.set(u"ORGO"_s, u"ООО \"Консультант\""_s);
    return d;
}

// A null node counts as 0 kopecks, so a ratio still adds up when an element is absent from the
// file.
qint64 k(const Node* n, const QString& attribute) {
    return n ? xmlcheck::Kopecks(n->attr(attribute)) : 0;
}

} // namespace

// The format by year and period, at every edge of the table; a year the program has no format for is never
// written in an older one.
TEST(DeclXml, FormatByYearAndPeriod) {
    // god is the year and per the period code. version is the format expected; an empty version
    // means no format exists for that pair.
    struct Case {
        const char16_t *god, *per, *version;
    };
    // The switch is by period within a year as well as by year. For example, 2020 with 12 or 23
    // gives 5.06, but 2020 with 24 gives 5.07. Years 2025 and later, and an empty year, get no
    // format.
    const Case cases[] = {
        {u"2014", u"24", u""},     {u"2016", u"24", u"5.04"}, {u"2017", u"21", u"5.05"},
        {u"2018", u"24", u"5.05"}, {u"2019", u"21", u"5.06"}, {u"2020", u"23", u"5.06"},
        {u"2020", u"12", u"5.06"}, {u"2020", u"24", u"5.07"}, {u"2021", u"21", u"5.07"},
        {u"2021", u"22", u"5.07"}, {u"2021", u"06", u"5.07"}, {u"2021", u"23", u"5.08"},
        {u"2021", u"24", u"5.08"}, {u"2022", u"21", u"5.09"}, {u"2022", u"24", u"5.09"},
        {u"2023", u"21", u"5.10"}, {u"2024", u"24", u"5.10"}, {u"2025", u"21", u""},
        {u"2031", u"24", u""},     {u"", u"21", u""},
    };
    for (const Case& c : cases) {
        // The char16_t literals of the table become QStrings for both calls below.
        const QString god = QString::fromUtf16(c.god), per = QString::fromUtf16(c.per);
        // The year and period are streamed with the failure so the failing row of the table can be
        // found.
        EXPECT_EQ(decl::FormatVersion(god, per), QString::fromUtf16(c.version))
            << god.toStdString() << "/" << per.toStdString();
        const decl::FormatChoice choice = decl::ChooseFormat(god, per);
        const QString version = QString::fromUtf16(c.version);
        // Where no format exists, the choice must carry no format and some refusal text, and
        // nothing is exported.
        if (version.isEmpty()) {
            EXPECT_EQ(choice.format, nullptr) << god.toStdString();
            EXPECT_FALSE(choice.refusal.isEmpty());
            continue;
        }
        // The 2015–2018 form's formats: their files are another test's.
        if (version == u"5.04"_s || version == u"5.05"_s) {
            // For 5.04 and 5.05 only the chosen version is checked; no files are written for them
            // here.
            ASSERT_NE(choice.format, nullptr) << god.toStdString();
            EXPECT_EQ(choice.format->version, version);
            continue;
        }
        // ASSERT stops this case before choice.format is dereferenced.
        ASSERT_NE(choice.format, nullptr) << god.toStdString();
        EXPECT_EQ(choice.format->version, version);

        // The export writes that version, with ОКВЭД only in 5.06 and ПризнСЗПК from 5.07.
        Declaration d = fixture::Full();
        d.set(u"GOD"_s, god);
        d.set(u"PER"_s, per);
        QTemporaryDir dir;
        const QStringList names = exportTo(d, dir.path());
        const Node main = ReadBack(dir.filePath(names[0]));
        EXPECT_EQ(main.attr(u"ВерсФорм"_s), version);
        // ОКВЭД must appear in СвНП exactly when the version is 5.06, and ПризнСЗПК in every
        // version but 5.06.
        EXPECT_EQ(main.find(u"СвНП"_s)->has(u"ОКВЭД"_s), version == u"5.06"_s);
        EXPECT_EQ(main.find(u"СумУплНП"_s)->has(u"ПризнСЗПК"_s), version != u"5.06"_s);
        // names[3] is a section file, and it must carry the same ВерсФорм as the main file.
        EXPECT_EQ(ReadBack(dir.filePath(names[3])).attr(u"ВерсФорм"_s), version);
    }
    // The exact refusal text for the first year that has no form.
    EXPECT_EQ(decl::ChooseFormat(u"2025"_s, u"21"_s).refusal,
              u"Форма декларации за 2025 год и позже в программе отсутствует"_s);
}

// Windows-1251 as the system's converter knows it, every byte both ways.
TEST(DeclXml, Cp1251AgreesWithTheSystemConverter) {
    // Every byte from 0x20 to 0xFF except the two skipped ones goes through the system decoder and
    // back through Cp1251Byte.
    for (int b = 0x20; b <= 0xFF; ++b) {
        if (b == 0x7F || b == 0x98)
            continue;
        // A new decoder for each byte, because a QStringDecoder keeps state between calls.
        QStringDecoder d("windows-1251");
        const QString c = d.decode(QByteArray(1, char(b)));
        // Each byte must decode to exactly one UTF-16 unit; otherwise c[0] would not be the
        // character of that byte.
        ASSERT_EQ(c.size(), 1) << b;
        EXPECT_EQ(decl::xml::Cp1251Byte(c[0].unicode()), b) << b;
    }
    // Characters outside the code page give -1, including U+1F600. That shows Cp1251Byte takes a
    // full code point, not only a UTF-16 unit.
    EXPECT_EQ(decl::xml::Cp1251Byte(U'☺'), -1);
    EXPECT_EQ(decl::xml::Cp1251Byte(U'中'), -1);
    EXPECT_EQ(decl::xml::Cp1251Byte(0x1F600), -1);
}

// The formats of amounts and dates, at every length of a number and on every day of two centuries.
TEST(DeclXml, NumberAndDateFormats) {
    using decl::xml::FmtKopecks;
    using decl::xml::FmtWhole;
    // Whole roubles are rounded half away from zero. 123450 kopecks is 1234.50 and gives 1235,
    // -1234.50 gives -1235, and 49 kopecks gives 0.
    EXPECT_EQ(FmtWhole(core::Money::fromKopecks(123450)), "1235");
    EXPECT_EQ(FmtKopecks(core::Money::fromKopecks(123450)), "1234.50");
    EXPECT_EQ(FmtWhole(core::Money::fromKopecks(-123450)), "-1235");
    EXPECT_EQ(FmtWhole(core::Money::fromKopecks(49)), "0");
    // A default Money is zero and is written with two decimals.
    EXPECT_EQ(FmtKopecks(core::Money()), "0.00");
    // The sign is kept even when the rouble part is 0, so -50 kopecks gives "-0.50".
    EXPECT_EQ(FmtKopecks(core::Money::fromKopecks(-50)), "-0.50");
    // The expectations fit a value read as value / 10^4, rounded to tenths. 250000 is 25.0, 125000
    // is 12.5, and 500 is 0.05, which rounds up to 0.1.
    EXPECT_EQ(decl::xml::FmtTenths(fb::Scaled{250000, 4}), "25.0");
    EXPECT_EQ(decl::xml::FmtTenths(fb::Scaled{125000, 4}), "12.5");
    EXPECT_EQ(decl::xml::FmtTenths(fb::Scaled{500, 4}), "0.1");
    // For each power of ten from 10^0 to 10^17, the values just below, at, just above, nine times
    // it and the negatives are tried. 9 × 10^17 still fits in qint64.
    qint64 power = 1;
    for (int digits = 1; digits <= 18; ++digits, power *= 10)
        for (const qint64 v : {power - 1, power, power + 1, 9 * power, -power, -(power - 1)}) {
            // The expected text is built independently, from the absolute value split into roubles
            // and two padded kopeck digits. For example, v = -9 (digits 2, -(10-1)) gives "-0.09".
            const qint64 a = v < 0 ? -v : v;
            const QString expected = (v < 0 ? u"-"_s : QString()) + QString::number(a / 100) + u'.' +
                                     QString::number(a % 100).rightJustified(2, u'0');
            EXPECT_EQ(QString::fromStdString(FmtKopecks(core::Money::fromKopecks(v))), expected) << v;
        }
    // Every day from 1 January 1900 to 31 December 2100. This covers 1900 and 2100, which are not
    // leap years, and 2000, which is. ASSERT stops at the first wrong day instead of reporting
    // thousands.
    for (QDate d(1900, 1, 1); d.year() < 2101; d = d.addDays(1))
        ASSERT_EQ(QString::fromStdString(decl::xml::FmtDate(d)), d.toString(u"dd.MM.yyyy"_s));
    // An invalid date is written as an empty string.
    EXPECT_EQ(decl::xml::FmtDate(QDate()), "");
}

// The files of a full correction declaration in 5.10 and 5.06, of a reorganized organization and of an empty
// one, byte for byte; each read back by a parser and by xmllint. The older formats that differ from 5.10 in
// ВерсФорм alone are that.
TEST(DeclXml, GoldenFiles) {
    // name is both the label and the golden files' prefix. files is the number of files the export
    // must write.
    struct Case {
        QString name;
        Declaration d;
        int files;
    };
    // Year 2020 with period 23 selects 5.06 in the format table above.
    Declaration full2020 = fixture::Full();
    full2020.set(u"GOD"_s, u"2020"_s);
    full2020.set(u"PER"_s, u"23"_s);
    const Declaration reorganized = reorganizedOrganization();
    QList<Case> cases;
    // The full 5.10 case comes first, because the later cases compare their section files with its
    // bytes stored in full510.
    cases.append({u"full_5.10"_s, fixture::Full(), 8});
    cases.append({u"full_5.06"_s, full2020, 8});
    cases.append({u"reorganized_5.10"_s, reorganized, 8});
    // An empty declaration writes only the main file.
    cases.append({u"empty_5.10"_s, fixture::Empty(), 1});
    QHash<QString, QByteArray> full510;
    for (Case& c : cases) {
        QTemporaryDir dir;
        const QStringList names = exportTo(c.d, dir.path());
        ASSERT_EQ(names.size(), c.files) << c.name.toStdString();
        for (const QString& n : names) {
            const QString path = dir.filePath(n);
            const QByteArray written = bytesOf(path);
            // Every file opens with the XML declaration naming windows-1251, followed by CR LF.
            EXPECT_TRUE(written.startsWith("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"));
            // Counting LF and CR LF alike proves that no line ends with a bare LF.
            EXPECT_EQ(written.count('\n'), written.count("\r\n"))
                << n.toStdString() << ": lines end with CR LF";
            // The file must be well formed to xmllint: an empty result is expected.
            EXPECT_EQ(xmlcheck::Xmllint(path), QString()) << n.toStdString();
            const Node root = ReadBack(path);
            // The file's ИдФайл attribute plus ".xml" must be its own name.
            EXPECT_EQ(root.attr(u"ИдФайл"_s) + u".xml"_s, n);
            const QString golden = goldenName(c.name, n);
            if (c.name == u"full_5.10"_s)
                full510.insert(prefixOf(n), bytesOf(path));
            // 5.06 and the reorganized organization differ from the full 5.10 in their main files; their
            // section files are those of 5.10 in their own ВерсФорм.
            if (c.name != u"full_5.10"_s && c.name != u"empty_5.10"_s && !n.startsWith(u"NO_NDS_"_s)) {
                QByteArray expected = full510.value(prefixOf(n));
                // The version is quoted so that only a quoted "5.10" value is replaced. In the
                // 5.06 case, "5.10" becomes "5.06" in the stored 5.10 bytes.
                const QByteArray version = '"' + root.attr(u"ВерсФорм"_s).toLatin1() + '"';
                expected.replace("\"5.10\"", version);
                EXPECT_TRUE(bytesOf(path) == expected) << n.toStdString();
                continue;
            }
            // The main files, and every file of the full 5.10 and empty cases, are compared with
            // stored golden files.
            expectGolden(golden, bytesOf(path));
        }
    }

    // 5.07, 5.08 and 5.09 are 5.10 with another ВерсФорм.
    for (const QString& v : {u"5.07"_s, u"5.08"_s, u"5.09"_s}) {
        Declaration d = fixture::Full();
        QTemporaryDir dir;
        // WriteFiles with an explicit format skips the choice by year and period. This lets the
        // same full fixture be written in formats its year would not select.
        const QStringList names = decl::WriteFiles(*decl::FindXmlFormat(v), d.s, d.lines, dir.path());
        ASSERT_EQ(names.size(), 8);
        for (const QString& n : names) {
            QByteArray expected = full510.value(prefixOf(n));
            // The match includes a fixed byte prefix before =\"5.10\", as it stands in the
            // windows-1251 file. Only that occurrence is replaced, not every "5.10".
            expected.replace(
                QByteArray("\xC2\xE5\xF0\xF1\xD4\xEE\xF0\xEC=\"5.10\""),
                QByteArray(QByteArray("\xC2\xE5\xF0\xF1\xD4\xEE\xF0\xEC=\"") + v.toLatin1() + '"'));
            EXPECT_TRUE(bytesOf(dir.filePath(n)) == expected) << v.toStdString() << " " << n.toStdString();
        }
    }
}

// Every attribute and text the files share with the 5.04 schemas has the type those schemas give it.
TEST(DeclXml, TypesOfTheTaxServiceSchemas) {
    // Year 2020 with period 21 lies between the table's 5.06 rows 2019/21 and 2020/23.
    Declaration full2020 = fixture::Full();
    full2020.set(u"GOD"_s, u"2020"_s);
    full2020.set(u"PER"_s, u"21"_s);
    const Declaration reorganized = reorganizedOrganization();
    // Each declaration is copied into d, so the export works on its own copy.
    for (Declaration d : {fixture::Full(), fixture::Empty(), full2020, reorganized}) {
        QTemporaryDir dir;
        for (const QString& n : exportTo(d, dir.path())) {
            const QString schema = schemaOf(n);
            if (schema.isEmpty())
                continue; // section 12 has no schema at hand
            // The schema is loaded for its types only; the order of elements and required parts
            // are left to the 5.04 test below.
            const xmlcheck::SchemaTypes types(schema);
            ASSERT_TRUE(types.loaded()) << schema.toStdString();
            // checked counts the values compared. Requiring more than 5 keeps the test from
            // passing when almost nothing matched the schema.
            int checked = 0;
            const QStringList wrong = types.Check(ReadBack(dir.filePath(n)), &checked);
            EXPECT_TRUE(wrong.isEmpty()) << n.toStdString() << ":\n" << wrong.join(u'\n').toStdString();
            EXPECT_GT(checked, 5) << n.toStdString();
        }
    }
}

// Section files written the 2015–2018 form's way (5.04) are valid against the schemas as a whole: the
// order of the elements, what is required and every type.
TEST(DeclXml, SectionFilesOf504AreValidAgainstTheirSchemas) {
    // The full fixture is turned into 2015–2018 lines before the four book sections are written in
    // 5.04.
    Declaration d = fixture::Full();
    // The 2015–2018 form has no 20 % rate: its lines carry 18 %.
    for (QList<decl::StoredLine>& lines : d.lines.lines)
        for (decl::StoredLine& l : lines)
            for (decl::StoredLine::Side* s : {&l.r, &l.p}) {
                // On both sides of every line, r and p, the 20 % cost and tax move to the 18 %
                // fields and the 20 % fields become zero.
                s->sto18 = s->sto20;
                s->nal18 = s->nal20;
                s->sto20 = s->nal20 = core::Money();
            }
    // The declaration is recalculated after its lines change and before any file is written.
    d.Recalculate();
    QTemporaryDir dir;
    const decl::XmlFormat& f = *decl::FindXmlFormat(u"5.04"_s);
    // The base names of all files for this row, indexed by each section's fileIndex.
    const QStringList names = decl::FileNames(d.s.row);
    // Only the four books (kp, dp, kr, dr) are written, each alone, through WriteSectionFile.
    for (const decl::SectionFile& sec : decl::SectionFiles()) {
        if (sec.code != u"kp"_s && sec.code != u"dp"_s && sec.code != u"kr"_s && sec.code != u"dr"_s)
            continue;
        const QString path = dir.filePath(names[sec.fileIndex] + u".xml"_s);
        {
            decl::xml::Writer w(path);
            decl::WriteSectionFile(w, f, d.s, sec, d.lines);
            w.finish();
        }
        // With a schema argument, xmllint validates the whole file against it. The section number
        // labels a failure.
        EXPECT_EQ(xmlcheck::Xmllint(path, schemaOf(names[sec.fileIndex])), QString())
            << sec.number.toStdString();
    }
}

// The tax service's control ratios on the written files: line 118 of section 3 is the sum of its lines,
// section 1 the difference of sections 3 to 6, each book's totals the sum of its lines.
TEST(DeclXml, ControlRatiosHoldOnTheWrittenFiles) {
    Declaration d = fixture::Full();
    QTemporaryDir dir;
    const QStringList names = exportTo(d, dir.path());
    const Node main = ReadBack(dir.filePath(names[0]));

    // Section 3 must exist, because every ratio below reads from it.
    const Node* s3 = main.find(u"СумУпл164"_s);
    ASSERT_NE(s3, nullptr);
    const Node* base = s3->child(u"СумНалОб"_s);
    qint64 lines118 = 0;
    // Each child of СумНалОб adds its СумНал, except СумНалВосст, which adds СумНалВс. Two sale
    // elements are skipped as the comment says.
    for (const Node& c : base->children) {
        if (c.name == u"РеалТов7.164"_s || c.name == u"РеалТовРознЧек"_s)
            continue; // included in the lines above, not in the total
        lines118 += c.name == u"СумНалВосст"_s ? k(&c, u"СумНалВс"_s) : k(&c, u"СумНал"_s);
    }
    // The nonzero check makes sure the fixture actually puts amounts on these lines.
    EXPECT_EQ(k(base, u"НалВосстОбщ"_s), lines118);
    EXPECT_NE(lines118, 0);
    const Node* deductions = s3->child(u"СумНалВыч"_s);
    qint64 ded = 0;
    // Every attribute of СумНалВыч except the total counts as a deduction.
    for (const auto& [n, v] : deductions->attributes)
        if (n != u"НалВычОбщ"_s)
            ded += xmlcheck::Kopecks(v);
    EXPECT_EQ(k(deductions, u"НалВычОбщ"_s), ded);
    // Section 3's result is the total tax less the deductions. It goes negative when deductions
    // exceed the tax.
    EXPECT_EQ(k(s3, u"НалПУ164"_s), k(base, u"НалВосстОбщ"_s) - k(deductions, u"НалВычОбщ"_s));
    const Node* restored = base->child(u"СумНалВосст"_s);
    // The restored tax is the sum of its two parts.
    EXPECT_EQ(k(restored, u"СумНалВс"_s), k(restored, u"СумНал170.3.3"_s) + k(restored, u"СумНалОперСт0"_s));

    // Section 1: section 3, less what section 4 refunds, less section 5, plus section 6.
    const Node* s5 = main.find(u"НалВычПред0"_s);
    // k turns an absent section into 0, so the formula holds even when section 4, 5 or 6 is
    // missing.
    const qint64 s1 = k(s3, u"НалПУ164"_s) - k(main.find(u"НалПодтв0"_s), u"СумИсчислИтог"_s) -
                      k(s5, u"СумВозмПдтв"_s) - k(s5, u"СумВозмНеПдтв"_s) +
                      k(main.find(u"НалНеПодтв0"_s), u"НалИсчислИт"_s);
    EXPECT_EQ(k(main.find(u"СумУплНП"_s), u"СумПУ_173.1"_s), s1);
    // Section 5's totals are the sums of its operations, section 6's of its blocks.
    qint64 confirmed = 0, unconfirmed = 0;
    // Section 5 sums over each period's СумПер and each operation СумОпер5 in it.
    for (const Node* p : s5->all(u"СумПер"_s))
        for (const Node* o : p->all(u"СумОпер5"_s)) {
            confirmed += k(o, u"НалВычПод"_s);
            unconfirmed += k(o, u"НалВычНеПод"_s);
        }
    EXPECT_EQ(k(s5, u"СумВозмПдтв"_s), confirmed);
    EXPECT_EQ(k(s5, u"СумВозмНеПдтв"_s), unconfirmed);

    // The books.
    const auto section = [&](int index) {
        for (const QString& n : names)
            if (n.startsWith(decl::FilePrefixes[index] + u'_'))
                return ReadBack(dir.filePath(n));
        ADD_FAILURE() << "no file " << decl::FilePrefixes[index].toStdString();
        return Node();
    };
    // Sums one attribute over the direct children of a book element.
    const auto sum = [](const Node* book, const QString& attribute) {
        qint64 s = 0;
        for (const Node& l : book->children)
            s += k(&l, attribute);
        return s;
    };
    // FilePrefixes index 1 is section 8; indexes 2, 3 and 4 below are 8.1, 9 and 9.1.
    const Node s8 = section(1);
    const Node* kp = s8.find(u"КнигаПокуп"_s);
    EXPECT_EQ(k(kp, u"СумНДСВсКПк"_s), sum(kp, u"СумНДСВыч"_s));
    const Node s81 = section(2);
    const Node* dp = s81.find(u"КнигаПокупДЛ"_s);
    // The addendum's total is the total carried over from the book plus the sum of the addendum's
    // lines.
    EXPECT_EQ(k(dp, u"СумНДСИтП1Р8"_s), k(dp, u"СумНДСИтКПк"_s) + sum(dp, u"СумНДС"_s));
    const Node s9 = section(3);
    const Node* kr = s9.find(u"КнигаПрод"_s);
    // Each sales book total must equal the sum of its column. Each column must also be nonzero, so
    // the ratio is not trivially 0 = 0.
    for (const auto& [total, line] : {std::pair{u"СтПродБезНДС20"_s, u"СтоимПродСФ20"_s},
                                      {u"СтПродБезНДС10"_s, u"СтоимПродСФ10"_s},
                                      {u"СтПродБезНДС0"_s, u"СтоимПродСФ0"_s},
                                      {u"СумНДСВсКПр20"_s, u"СумНДССФ20"_s},
                                      {u"СумНДСВсКПр10"_s, u"СумНДССФ10"_s},
                                      {u"СтПродОсвВсКПр"_s, u"СтоимПродОсв"_s}}) {
        EXPECT_EQ(k(kr, total), sum(kr, line)) << total.toStdString();
        EXPECT_NE(sum(kr, line), 0) << line.toStdString();
    }
    const Node s91 = section(4);
    const Node* dr = s91.find(u"КнигаПродДЛ"_s);
    // In 9.1, each total is the book's earlier total plus the addendum lines.
    for (const auto& [total, before, line] :
         {std::tuple{u"СтПродВсП1Р9_20"_s, u"ИтСтПродКПр20"_s, u"СтоимПродСФ20"_s},
          {u"СумНДСВсП1Р9_20"_s, u"СумНДСИтКПр20"_s, u"СумНДССФ20"_s}})
        EXPECT_EQ(k(dr, total), k(dr, before) + sum(dr, line)) << total.toStdString();

    // The annulment counts negatively in the total as on its line.
    EXPECT_EQ(kp->children[1].attr(u"СумНДСВыч"_s), u"-100.00"_s);
    EXPECT_EQ(kr->children[1].attr(u"СтоимПродСФ20"_s), u"-1000.00"_s);
}

// What the title page and the sections write in the cases that matter, each on a variant of the fixtures.
TEST(DeclXml, TitlePageAndSectionCases) {
    struct Case {
        const char* what;
        std::function<void(Declaration&)> change;
        std::function<void(const Node& main)> check;
    };
    // A missing element gives "<нет>", so a check fails with a readable mismatch instead of
    // dereferencing null.
    const auto attr = [](const Node& m, const QString& element, const QString& a) {
        const Node* n = m.find(element);
        return n ? n->attr(a) : u"<нет>"_s;
    };
    const QList<Case> cases = {
        {"reorganized organization: the period's reorganization code and СвРеоргЮЛ",
         [](Declaration& d) {
             d.set(u"PER"_s, u"23"_s);
             d.set(u"LIKV"_s, u"5"_s);
             d.set(u"INNL"_s, u"7707654321"_s);
         },
         [&](const Node& m) {
             // Period 23 with LIKV 5 is written as Период 55. Only INNL is set here, so СвРеоргЮЛ
             // carries no КПП.
             EXPECT_EQ(attr(m, u"Документ"_s, u"Период"_s), u"55"_s);
             EXPECT_EQ(attr(m, u"СвРеоргЮЛ"_s, u"ФормРеорг"_s), u"5"_s);
             EXPECT_EQ(attr(m, u"СвРеоргЮЛ"_s, u"ИННЮЛ"_s), u"7707654321"_s);
             EXPECT_FALSE(m.find(u"СвРеоргЮЛ"_s)->has(u"КПП"_s));
         }},
        {"liquidation of the 1st quarter",
         [](Declaration& d) {
             // Period 21 with LIKV 0 is written as Период 51.
             d.set(u"PER"_s, u"21"_s);
             d.set(u"LIKV"_s, u"0"_s);
         },
         [&](const Node& m) { EXPECT_EQ(attr(m, u"Документ"_s, u"Период"_s), u"51"_s); }},
        {"section 1: tax to be refunded is written negative",
         [](Declaration& d) {
             // With 040 at zero and 050 at 1500, section 1 is written as -1500.
             d.set(u"R010P040"_s, fixture::Roubles(0));
             d.set(u"R010P050"_s, fixture::Roubles(1500));
         },
         [&](const Node& m) { EXPECT_EQ(attr(m, u"СумУплНП"_s, u"СумПУ_173.1"_s), u"-1500"_s); }},
        {"section 1: neither payable nor refundable writes 0",
         [](Declaration& d) {
             d.set(u"R010P040"_s, fixture::Roubles(0));
             d.set(u"R010P050"_s, fixture::Roubles(0));
         },
         [&](const Node& m) { EXPECT_EQ(attr(m, u"СумУплНП"_s, u"СумПУ_173.1"_s), u"0"_s); }},
        {"section 3: refundable is written negative",
         [](Declaration& d) {
             d.set(u"R030P200B"_s, fixture::Roubles(0));
             d.set(u"R030P210B"_s, fixture::Roubles(4321));
         },
         [&](const Node& m) { EXPECT_EQ(attr(m, u"СумУпл164"_s, u"НалПУ164"_s), u"-4321"_s); }},
        {"sections 4 and 6: payable and refundable turn the other way",
         [](Declaration& d) {
             // In sections 4 and 6, the second line (130 and 170) is the one written negative.
             d.set(u"R040P120"_s, fixture::Roubles(0));
             d.set(u"R040P130"_s, fixture::Roubles(77));
             d.set(u"R060P160"_s, fixture::Roubles(0));
             d.set(u"R060P170"_s, fixture::Roubles(88));
         },
         [&](const Node& m) {
             EXPECT_EQ(attr(m, u"НалПодтв0"_s, u"СумИсчислИтог"_s), u"-77"_s);
             EXPECT_EQ(attr(m, u"НалНеПодтв0"_s, u"НалИсчислИт"_s), u"-88"_s);
         }},
        {"a representative signs with the document of his powers",
         [](Declaration& d) {
             // OTV 2 makes the signer a representative. ORGO is left unset here, so СвПред has no
             // НаимОрг.
             d.set(u"OTV"_s, u"2"_s);
             d.set(u"DOKO"_s, u"Доверенность № 12"_s);
         },
         [&](const Node& m) {
             EXPECT_EQ(attr(m, u"Подписант"_s, u"ПрПодп"_s), u"2"_s);
             EXPECT_EQ(attr(m, u"СвПред"_s, u"НаимДок"_s), u"Доверенность № 12"_s);
             EXPECT_FALSE(m.find(u"СвПред"_s)->has(u"НаимОрг"_s));
         }},
        {"sections 4 to 7 are absent without their markers, even with blocks",
         [](Declaration& d) {
             // Clearing the markers must drop the sections even though the fixture still holds
             // their blocks.
             for (const QString& z : {u"R040_Z"_s, u"R050_Z"_s, u"R060_Z"_s, u"R070_Z"_s})
                 d.set(z, QString());
         },
         [&](const Node& m) {
             for (const QString& e : {u"НалПодтв0"_s, u"НалВычПред0"_s, u"НалНеПодтв0"_s, u"ОперНеНал"_s})
                 EXPECT_EQ(m.find(e), nullptr) << e.toStdString();
         }},
        {"3.1: two of ten year groups, the share in tenths, the restored tax in roubles", [](Declaration&) {},
         [&](const Node& m) {
             // The full fixture unchanged. Only the first year group has ДатаИсп170.
             const QList<const Node*> years = m.find(u"СумВосУпл"_s)->all(u"СведНалГод"_s);
             ASSERT_EQ(years.size(), 2);
             EXPECT_EQ(years[0]->attr(u"ДоляНеОбл"_s), u"25.0"_s);
             EXPECT_EQ(years[0]->attr(u"НалГод"_s), u"5000"_s);
             EXPECT_EQ(years[0]->attr(u"ДатаИсп170"_s), u"10.01.2022"_s);
             EXPECT_EQ(years[1]->attr(u"ГодОтч"_s), u"2024"_s);
             EXPECT_EQ(years[1]->attr(u"ДоляНеОбл"_s), u"12.5"_s);
             EXPECT_EQ(years[1]->attr(u"НалГод"_s), u"2500"_s);
             EXPECT_FALSE(years[1]->has(u"ДатаИсп170"_s));
         }},
    };
    // Each case starts from a fresh full fixture, applies its change and checks only the main
    // file. SCOPED_TRACE labels any failure with the case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Declaration d = fixture::Full();
        c.change(d);
        QTemporaryDir dir;
        const QStringList names = exportTo(d, dir.path());
        c.check(ReadBack(dir.filePath(names[0])));
    }

    // An empty declaration: one file, no section flags but ПризнНал8-12 = 0, an entrepreneur signing
    // without his name, sections 1 and 3 only.
    Declaration e = fixture::Empty();
    QTemporaryDir dir;
    const QStringList names = exportTo(e, dir.path());
    ASSERT_EQ(names.size(), 1);
    // The exact name: prefix, codes, INN, date and identifier, as the empty fixture yields them.
    EXPECT_EQ(names[0], u"NO_NDS_5001_5001_500100732259_20240422_B0000000-0000-0000-0000-000000000001.xml"_s);
    const Node m = ReadBack(dir.filePath(names[0]));
    EXPECT_EQ(m.attr(u"ПризнНал8-12"_s), u"0"_s);
    EXPECT_FALSE(m.has(u"ПризнНал8"_s));
    EXPECT_EQ(m.find(u"КнигаПокуп"_s), nullptr);
    // The entrepreneur signs without a name, so Подписант has no child elements.
    EXPECT_EQ(m.find(u"Подписант"_s)->children.size(), 0);
}

// Texts reach the files whole, escaped as XML requires; read back they are what was typed.
TEST(DeclXml, TextsAreEscapedNeverStripped) {
    // The names cover quotes, guillemets, ampersand, angle brackets, apostrophe, tab and newline.
    for (const QString& name : {u"ООО \"Ромашка\""_s, u"ООО «Ромашка»"_s, u"A & B <C>"_s,
                                u"Д'Артаньян & сыновья"_s, u"Два\tслова\nи строка"_s}) {
        Declaration d = fixture::Full();
        d.set(u"ORG"_s, name);
        // The first sales line gets the first 20 characters of the name as its invoice number, and
        // operation code 01.
        d.lines.lines[u"kr"_s][0].dokF = name.left(20);
        d.lines.lines[u"kr"_s][0].opera = u"01"_s;
        QTemporaryDir dir;
        const QStringList names = exportTo(d, dir.path());
        EXPECT_EQ(xmlcheck::Xmllint(dir.filePath(names[0])), QString());
        // A parser that normalizes attribute values as XML specifies turns a literal tab or
        // newline into a space. So this equality holds only if the writer encodes them as
        // character references.
        EXPECT_EQ(ReadBack(dir.filePath(names[0])).find(u"НПЮЛ"_s)->attr(u"НаимОрг"_s), name);
        // names[3] is section 9, whose first line carries the shortened name.
        EXPECT_EQ(ReadBack(dir.filePath(names[3])).find(u"КнПродСтр"_s)->attr(u"НомСчФПрод"_s),
                  name.left(20));
    }
    Declaration d = fixture::Full();
    // All five characters that XML escapes, in one name.
    d.set(u"ORG"_s, u"A & B <C> \"D\" 'E'"_s);
    QTemporaryDir dir;
    const QByteArray main = bytesOf(dir.filePath(exportTo(d, dir.path())[0]));
    // Each of the five must appear in its entity form. Only the first 600 bytes are printed on
    // failure.
    EXPECT_TRUE(main.contains("=\"A &amp; B &lt;C&gt; &quot;D&quot; &apos;E&apos;\""))
        << main.left(600).toStdString();
}

// A sale made as tax agent names the organization itself as the buyer (sections 9, 9.1 and 10), as its sales
// book and the printed section do; a purchase of the same party keeps its seller.
TEST(DeclXml, ATaxAgentsSaleNamesTheOrganizationAsTheBuyer) {
    Declaration d = fixture::Full();
    // The first lines of dr, fr and kp are marked with nagen "n".
    d.lines.lines[u"dr"_s][0].nagen = u"n"_s;
    d.lines.lines[u"fr"_s][0].nagen = u"n"_s;
    d.lines.lines[u"kp"_s][0].nagen = u"n"_s;
    QTemporaryDir dir;
    const QStringList names = exportTo(d, dir.path());
    ASSERT_EQ(names.size(), 8);
    // Gives the СведЮЛ pair as "INN/KPP", or "<нет>" when the line or its СведЮЛ is missing.
    const auto buyer = [](const Node* line) {
        const Node* p = line ? line->find(u"СведЮЛ"_s) : nullptr;
        return p ? p->attr(u"ИННЮЛ"_s) + u'/' + p->attr(u"КПП"_s) : u"<нет>"_s;
    };
    // The files read back stay alive while their elements are looked at.
    const Node section9 = ReadBack(dir.filePath(names[3])), sheets9 = ReadBack(dir.filePath(names[4])),
               journal10 = ReadBack(dir.filePath(names[5])), section8 = ReadBack(dir.filePath(names[1]));
    const QList<const Node*> sales = section9.find(u"КнигаПрод"_s)->all(u"КнПродСтр"_s);
    ASSERT_EQ(sales.size(), 6);
    EXPECT_EQ(buyer(sales[0]), u"7703456789/770301001"_s);
    EXPECT_EQ(sales[2]->attr(u"НомСчФПрод"_s), u"А-3"_s);
    EXPECT_EQ(buyer(sales[2]), u"7701234567/770101001"_s);
    EXPECT_EQ(buyer(sheets9.find(u"КнПродДЛСтр"_s)), u"7701234567/770101001"_s);
    EXPECT_EQ(buyer(journal10.find(u"ЖУчВыстСчФСтр"_s)), u"7701234567/770101001"_s);
    // The marked purchase in section 8 must not take the organization's pair as its seller.
    const Node* seller = section8.find(u"СвПрод"_s);
    ASSERT_NE(seller, nullptr);
    EXPECT_NE(buyer(seller), u"7701234567/770101001"_s);
}

// What stops the export names the field and the place, and leaves the folder as it was.
TEST(DeclXml, RefusalsNameTheFieldAndThePlace) {
    // text, field and place are the ExportError's three parts. An empty field and place mean the
    // refusal belongs to no field.
    struct Case {
        const char* what;
        std::function<void(Declaration&)> change;
        QString text, field, place;
    };
    const QList<Case> cases = {
        {"a character Windows-1251 does not have, in a line of section 9",
         [](Declaration& d) { d.lines.lines[u"kr"_s][1].dokF = u"Р-0☺"_s; },
         u"Символ «☺» (U+263A) нельзя записать в кодировке Windows-1251"_s,
         u"номер счета-фактуры (НомСчФПрод)"_s, u"Раздел 9, строка 2 (счет-фактура № Р-0☺ от 28.09.2024)"_s},
        {"a character Windows-1251 does not have, in the organization's name",
         [](Declaration& d) { d.set(u"ORG"_s, u"ООО 中"_s); },
         u"Символ «中» (U+4E2D) нельзя записать в кодировке Windows-1251"_s,
         u"наименование организации (НаимОрг)"_s, u"Титульный лист"_s},
        {"a character outside the basic plane",
         [](Declaration& d) { d.lines.lines[u"kp"_s][0].gtd = u"ТД 😀"_s; },
         u"Символ «😀» (U+1F600) нельзя записать в кодировке Windows-1251"_s,
         u"номер таможенной декларации (РегНомТД)"_s,
         u"Раздел 8, строка 1 (счет-фактура № П-101 от 05.10.2024)"_s},
        {"a control character XML cannot hold", [](Declaration& d) { d.set(u"TLF"_s, u"123\x01"_s); },
         u"Символ U+0001 недопустим в файле XML"_s, u"телефон (Тлф)"_s, u"Титульный лист"_s},
        {"the period of a reorganized organization outside the period table",
         [](Declaration& d) {
             // LIKV 5 needs a reorganization code for the period, and 99 has none.
             d.set(u"LIKV"_s, u"5"_s);
             d.set(u"PER"_s, u"99"_s);
         },
         u"Для периода \"99\" нет кода периода реорганизации (ликвидации) организации"_s,
         u"код периода (Период)"_s, u"Титульный лист"_s},
        {"the head of an organization without his name",
         [](Declaration& d) {
             // With all three name parts empty, the refusal is about the whole name. With only the
             // first name empty, the next case gets the generic required-field text.
             d.set(u"FMO"_s, QString());
             d.set(u"IMO"_s, QString());
             d.set(u"OTO"_s, QString());
         },
         u"Не указаны фамилия и имя лица, подписывающего декларацию"_s,
         u"фамилия, имя, отчество подписанта (ФИО)"_s, u"Титульный лист"_s},
        {"a signer's name without the first name", [](Declaration& d) { d.set(u"IMO"_s, QString()); },
         u"Не заполнен обязательный реквизит"_s, u"имя (Имя)"_s, u"Титульный лист"_s},
        {"an organization without KPP", [](Declaration& d) { d.set(u"KPP"_s, QString()); },
         u"Не заполнен обязательный реквизит"_s, u"КПП (КПП)"_s, u"Титульный лист"_s},
        {"a seller organization with INN and without KPP",
         [](Declaration& d) { d.lines.lines[u"kp"_s][0].kkpp.clear(); },
         u"Не заполнен обязательный реквизит"_s, u"КПП (КПП)"_s,
         u"Раздел 8, строка 1 (счет-фактура № П-101 от 05.10.2024)"_s},
        {"a received invoice without the date it was received",
         [](Declaration& d) { d.lines.lines[u"fp"_s][1].datG = QDate(); },
         u"Не заполнен обязательный реквизит"_s, u"дата получения (ДатаПолуч)"_s,
         u"Раздел 11, строка 2 (счет-фактура № В-5 от 07.10.2024)"_s},
        {"an operation of section 5 without its code",
         [](Declaration& d) { d.s.e[0].operations[1].set(u"P030"_s, QString()); },
         u"Не заполнен обязательный реквизит"_s, u"код операции (КодОпер)"_s,
         u"Раздел 5, период 1, строка 2"_s},
        {"a year the program has no form for", [](Declaration& d) { d.set(u"GOD"_s, u"2025"_s); },
         u"Форма декларации за 2025 год и позже в программе отсутствует"_s, QString(), QString()},
    };
    // Each case must throw ExportError with exactly the expected parts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Declaration d = fixture::Full();
        c.change(d);
        QTemporaryDir dir;
        try {
            exportTo(d, dir.path());
            // Reached only if the export returned without throwing.
            ADD_FAILURE() << "written";
        } catch (const decl::ExportError& e) {
            EXPECT_EQ(e.text, c.text);
            EXPECT_EQ(e.field, c.field);
            EXPECT_EQ(e.place, c.place);
        }
        // Even hidden entries must be absent, so a refused export leaves no partial or temporary
        // file behind.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList());
    }
}
