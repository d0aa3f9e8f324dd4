/*
 * Tests shared core helpers on inputs built in memory or in a temporary directory. ClearFields
 * resets a fake row of typed fields. GridColumns moves the shown group across column groups.
 * SplitXmlLines rewrites an XML file with one tag or text per line. The words command turns
 * amounts given as arguments into Russian words with an exit code. Each test calls its helper in a
 * fixed order and checks every result field by field or as a whole text.
 */
#include "core/clearfields.h"
#include "core/decimal.h"
#include "core/gridcolumns.h"
#include "core/money.h"
#include "core/nkfuncs.h"
#include "core/wordscommand.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace core;

namespace {

class FakeRow : public FieldRow {
public:
    struct Field {
        FieldType type;
        FieldKind kind;
        int scale;
        QVariant value;
    };
    // The overrides index this list directly, so fieldCount and every valid index come from its
    // size.
    QList<Field> fields;
    int fieldCount() const override { return static_cast<int>(fields.size()); }
    FieldType fieldType(int i) const override { return fields[i].type; }
    FieldKind fieldKind(int i) const override { return fields[i].kind; }
    int fieldScale(int i) const override { return fields[i].scale; }
    void setFieldValue(int i, const QVariant& v) override { fields[i].value = v; }
};

// Runs the words command on in-memory streams instead of the console. It stores the return code in
// *code and, when error is given, the error text, then returns what was written to the output
// stream.
QString runWords(const QStringList& args, int* code, QString* error = nullptr) {
    QString out, err;
    QTextStream o(&out), e(&err);
    *code = runWordsCommand(args, o, e);
    if (error)
        *error = err;
    return out;
}

} // namespace

// The first nine fields are data fields of each type and must be cleared. The last two are a
// calculated and a lookup field holding a marker value that must survive.
TEST(ClearFields, ClearsTextsAndNumbersOfDataFieldsOnly) {
    FakeRow row;
    const QVariant untouched(u"x"_s);
    row.fields = {
        {FieldType::String, FieldKind::Data, 0, QVariant()},
        {FieldType::Integer, FieldKind::Data, 0, QVariant()},
        {FieldType::SmallInt, FieldKind::Data, 0, QVariant()},
        {FieldType::BigInt, FieldKind::Data, 0, QVariant()},
        {FieldType::Float, FieldKind::Data, 0, QVariant()},
        {FieldType::Decimal, FieldKind::Data, 4, QVariant()},
        {FieldType::Money, FieldKind::Data, 2, QVariant()},
        {FieldType::Date, FieldKind::Data, 0, QVariant()},
        {FieldType::Boolean, FieldKind::Data, 0, QVariant()},
        {FieldType::String, FieldKind::Calculated, 0, untouched},
        {FieldType::Integer, FieldKind::Lookup, 0, untouched},
    };
    ClearFields(row);
    const auto& f = row.fields;
    // A string field gets an empty but non-null string, not a null variant.
    EXPECT_FALSE(f[0].value.isNull());
    EXPECT_FALSE(f[0].value.toString().isNull());
    EXPECT_TRUE(f[0].value.toString().isEmpty());
    // Indexes 1 to 4 are the Integer, SmallInt, BigInt and Float fields, and each must hold a
    // non-null zero.
    for (int i : {1, 2, 3, 4}) {
        EXPECT_FALSE(f[i].value.isNull()) << i;
        EXPECT_EQ(f[i].value.toLongLong(), 0) << i;
    }
    // The decimal field gets zero at the scale the row declares, 4 here, while the money field
    // gets a default Money.
    EXPECT_EQ(f[5].value.value<Decimal>(), Decimal());
    EXPECT_EQ(f[5].value.value<Decimal>().scale(), 4);
    EXPECT_EQ(f[6].value.value<Money>(), Money());
    // Date and boolean fields are left null rather than given a default.
    EXPECT_TRUE(f[7].value.isNull());
    EXPECT_TRUE(f[8].value.isNull());
    // Fields of a kind other than Data keep their marker value.
    EXPECT_EQ(f[9].value, untouched);
    EXPECT_EQ(f[10].value, untouched);
}

// Columns in group 0 stay visible whatever group is shown, and one of the other groups is shown at
// a time. With columns in groups 0, 1, 1, 3, 0, 3 the shown group starts at 1, so indexes 0, 1, 2
// and 4 are visible.
TEST(GridColumns, ShiftsBetweenGroupsThatHaveColumns) {
    GridColumns cols;
    for (int group : {0, 1, 1, 3, 0, 3})
        cols.add({group, u"F"_s + QString::number(group), {}, {}, 0, 50});
    auto visible = [&cols] {
        QList<int> v;
        for (int i = 0; i < cols.count(); ++i)
            if (cols.isVisible(i))
                v << i;
        return v;
    };
    EXPECT_EQ(cols.shownGroup(), 1);
    EXPECT_EQ(visible(), (QList<int>{0, 1, 2, 4}));
    // Group 1 is the lowest shown group, so a shift left fails. A shift right skips the empty
    // group 2 and lands on 3.
    EXPECT_FALSE(cols.shiftLeft());
    EXPECT_TRUE(cols.shiftRight());
    EXPECT_EQ(cols.shownGroup(), 3);
    EXPECT_EQ(visible(), (QList<int>{0, 3, 4, 5}));
    // Group 3 is the highest with columns, so a further shift right fails and the group stays.
    EXPECT_FALSE(cols.shiftRight());
    EXPECT_TRUE(cols.shiftLeft());
    EXPECT_EQ(cols.shownGroup(), 1);

    // Without a group 1 a shift to the left stops at 1 and never hides group 0.
    GridColumns gap;
    for (int group : {0, 2, 3})
        gap.add({group, {}, {}, {}, 0, 10});
    gap.setShownGroup(3);
    EXPECT_TRUE(gap.shiftLeft());
    EXPECT_EQ(gap.shownGroup(), 2);
    // This step lands on group 1 although it has no column, unlike shiftRight in the first part,
    // which skipped the empty group 2.
    EXPECT_TRUE(gap.shiftLeft());
    EXPECT_EQ(gap.shownGroup(), 1);
    EXPECT_TRUE(gap.isVisible(0));
    EXPECT_FALSE(gap.shiftLeft());
}

// The source mixes CRLF and LF line ends, a tag split over lines, several tags on one line and
// text after the root element.
TEST(SplitXmlLines, PutsEveryTagAndTextOnItsOwnLine) {
    QTemporaryDir dir;
    const QString src = dir.filePath(u"in.xml"_s), dst = dir.filePath(u"out.xml"_s);
    QFile f(src);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\"?>\r\n<Workbook><Row>\n  <Cell ss:Index=\"2\"\n   "
            "ss:StyleID=\"s1\"><Data>\xd0\x9e\xd0\x9e\xd0\x9e\n"
            "  \xd0\xa0\xd0\xbe\xd0\xbc\xd0\xb0\xd1\x88\xd0\xba\xd0\xb0</Data></Cell>\n</Row></Workbook>  "
            "tail text\n");
    f.close();
    // The output has LF line ends and a split tag's attributes joined by single spaces. Each tag
    // and text run sits on its own line without leading spaces, a break inside text becomes one
    // space, and text after the root's closing tag is dropped.
    ASSERT_TRUE(SplitXmlLines(src, dst));
    QFile out(dst);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    // The output is read as UTF-8, so the multibyte text inside Data must come through unchanged
    // apart from the joined line.
    const QString text = QString::fromUtf8(out.readAll());
    EXPECT_EQ(text,
              u"<?xml version=\"1.0\"?>\n<Workbook>\n<Row>\n<Cell ss:Index=\"2\" ss:StyleID=\"s1\">\n<Data>\n"
              u"ООО Ромашка\n</Data>\n</Cell>\n</Row>\n</Workbook>\n"_s);
    // SplitXmlLines returns false both when the source cannot be opened and when the destination's
    // directory does not exist.
    EXPECT_FALSE(SplitXmlLines(dir.filePath(u"missing.xml"_s), dst));
    EXPECT_FALSE(SplitXmlLines(src, dir.filePath(u"no/such/dir/out.xml"_s)));
}

// Comma and point both work as separators. A leading "--" lets a negative amount through as an
// argument, and 0,995 rounds up into a whole rouble.
TEST(WordsCommand, WritesTheAmountInWords) {
    const std::pair<QStringList, QString> cases[] = {
        {{u"1234,50"_s}, u"Одна тысяча двести тридцать четыре рубля 50 копеек\n"_s},
        {{u"1234.50"_s}, u"Одна тысяча двести тридцать четыре рубля 50 копеек\n"_s},
        {{u"-5,01"_s}, u"Минус пять рублей 01 копейка\n"_s},
        {{u"--"_s, u"-5.01"_s}, u"Минус пять рублей 01 копейка\n"_s},
        {{u"0,995"_s}, u"Один рубль 00 копеек\n"_s},
    };
    for (const auto& [args, text] : cases) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        int code = -1;
        EXPECT_EQ(runWords(args, &code), text);
        EXPECT_EQ(code, 0);
    }
}

// With no arguments the command prints usage and returns 2. Text that does not parse and amounts
// of 10^15 or more return 1 with a message, and nothing goes to the output in either case.
TEST(WordsCommand, FailsClearly) {
    int code = 0;
    QString err;
    EXPECT_TRUE(runWords({}, &code, &err).isEmpty());
    EXPECT_EQ(code, 2);
    EXPECT_TRUE(err.startsWith(u"Использование: vanorctl words"_s));

    EXPECT_TRUE(runWords({u"12,3,4"_s}, &code, &err).isEmpty());
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(err.contains(u"«12,3,4» не распознана"_s));

    EXPECT_TRUE(runWords({u"1000000000000000"_s}, &code, &err).isEmpty());
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(err.contains(u"значение больше 999 триллионов"_s));
}
