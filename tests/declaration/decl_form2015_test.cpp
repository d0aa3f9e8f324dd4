// The form of 2015 to 2018 as its description drives the totals, the columns and the layouts: the examples of
// section 3 (lines 105 to 108), the totals of sections 9 and 9.1 at 18 % and 10 %, the columns the form has
// and has not, the address of a real-estate object as one text, and the two layouts of section 3.
#include "decl_fixture.h"
#include "declaration/a19nds_calc.h"
#include "declaration/a19ndsh_lines.h"
#include "declaration/a19ndsh_list.h"
#include "declaration/decl_form.h"
#include "declaration/decl_section3.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using decl::DeclSums;
using decl::KindSums;
using decl::RowValues;
using fixture::Kopecks;
using fixture::Roubles;
using fixture::Rub;

namespace {

QStringList names(const QList<decl::CalcColumn>& columns) {
    QStringList n;
    for (const decl::CalcColumn& c : columns)
        n.append(c.name);
    return n;
}

const decl::Section3Line* lineOf(const QList<decl::Section3Line>& lines, const QString& tax) {
    for (const decl::Section3Line& l : lines)
        if (l.tax == tax)
            return &l;
    return nullptr;
}

} // namespace

// The taxes of lines 010 to 108 derived at the form's rates, in whole roubles, and all of them counted in
// line 110 with the entered ones; line 105's tax is derived in this form.
TEST(Form2015, SectionThreeLines105To108AddUpToLine110) {
    const struct {
        const char16_t* base;
        qint64 amount;
        const char16_t* tax;
        qint64 expected;
    } cases[] = {
        {u"R030P010A", 1000, u"R030P010B", 180}, {u"R030P020A", 1000, u"R030P020B", 100},
        {u"R030P030A", 1180, u"R030P030B", 180}, {u"R030P040A", 1100, u"R030P040B", 100},
        {u"R030P060A", 500, u"R030P060B", 90},   {u"R030P105A", 1000, u"R030P105B", 180},
        {u"R030P106A", 1000, u"R030P106B", 100}, {u"R030P107A", 1180, u"R030P107B", 180},
        {u"R030P108A", 1100, u"R030P108B", 100},
    };
    RowValues row{{u"GOD"_s, u"2016"_s},
                  {u"PER"_s, u"24"_s},
                  {u"R030P109B"_s, Roubles(7)},
                  {u"R030P090B"_s, Roubles(3)},
                  {u"R030P120B"_s, Roubles(40)}};
    qint64 total = 7 + 3;
    for (const auto& c : cases) {
        row.set(QString::fromUtf16(c.base), Roubles(c.amount));
        total += c.expected;
    }
    const decl::Calculated calc = decl::Calculate(decl::Form2015(), row, DeclSums(), false);
    for (const auto& c : cases)
        EXPECT_EQ(calc.money(QString::fromUtf16(c.tax)), Rub(c.expected))
            << QString::fromUtf16(c.tax).toStdString();
    EXPECT_EQ(calc.money(u"R030P110B"_s), Rub(total));
    EXPECT_EQ(calc.money(u"R030P190B"_s), Rub(40));
    EXPECT_EQ(calc.money(u"R030P200B"_s), Rub(total - 40));
    EXPECT_EQ(calc.text(u"R030_Z"_s), u"*"_s);

    // A base in line 106 alone marks the section; the 2019 form's lines are none of this form's.
    const decl::Calculated only106 =
        decl::Calculate(decl::Form2015(), RowValues{{u"R030P106A"_s, Roubles(1000)}}, DeclSums(), false);
    EXPECT_EQ(only106.text(u"R030_Z"_s), u"*"_s);
    EXPECT_EQ(only106.money(u"R030P110B"_s), Rub(100));
    const QStringList calculated = names(decl::CalculatedColumns(decl::Form2015()));
    for (const QString& absent : {u"R030P041B"_s, u"R030P045B"_s, u"R090P235"_s, u"R091P315"_s})
        EXPECT_FALSE(calculated.contains(absent)) << absent.toStdString();
    for (const QString& present : {u"R030P105B"_s, u"R030P108B"_s, u"R090P230"_s, u"R091P360"_s})
        EXPECT_TRUE(calculated.contains(present)) << present.toStdString();
}

// A sales-book line at 18 % and 10 % adds to R090P230 … R090P280 in this form's order, and the additional
// sheets to the totals before them; there are no 20 % totals.
TEST(Form2015, SalesTotalsOfSectionsNineAndNinePointOne) {
    KindSums book;
    book.oper = u"rb"_s;
    book.count = 2;
    book.sto18R = Rub(1000);
    book.nal18R = Rub(180);
    book.sto10R = Rub(500);
    book.nal10R = Rub(50);
    book.sto00R = Rub(70);
    book.stoNeR = Rub(30);
    KindSums annulled = book;
    annulled.oper = u"ra"_s;
    annulled.dopl = true;
    annulled.count = 1;
    DeclSums sums;
    sums.lines = {book, annulled};
    const RowValues row{{u"R091P020"_s, Kopecks(200000)}, {u"R091P050"_s, Kopecks(36000)}};
    const decl::Calculated calc = decl::Calculate(decl::Form2015(), row, sums, false);
    const std::pair<const char16_t*, qint64> expected[] = {
        {u"R090P230", 1000}, {u"R090P240", 500}, {u"R090P250", 70},   {u"R090P260", 180},
        {u"R090P270", 50},   {u"R090P280", 30},  {u"R091P310", 1000}, {u"R091P320", -500},
        {u"R091P330", -70},  {u"R091P340", 180}, {u"R091P350", -50},  {u"R091P360", -30},
    };
    for (const auto& [column, amount] : expected)
        EXPECT_EQ(calc.money(QString::fromUtf16(column)), Rub(amount))
            << QString::fromUtf16(column).toStdString();
    EXPECT_TRUE(calc.value(u"R090P235"_s).isNull());
    EXPECT_EQ(calc.text(u"R090_Z"_s), u"*"_s);
    EXPECT_EQ(calc.text(u"R091_Z"_s), u"*"_s);
}

// The stored columns of the form's tables, the columns of its lines and their lists.
TEST(Form2015, ColumnsOfTheFormsTables) {
    const decl::FormDescription& f = decl::Form2015();
    EXPECT_EQ(f.Table(u"H"_s), u"A15NDSH"_s);
    EXPECT_EQ(f.Sql(u"select * from A19NDSB_SEL(:NMR_)"_s), u"select * from A15NDSB_SEL(:NMR_)"_s);
    EXPECT_EQ(f.Template(u"090"_s), u"p_a15nds090"_s);
    const qsizetype at105 = f.columns.indexOf(u"R030P105A"_s);
    ASSERT_GE(at105, 0);
    EXPECT_EQ(f.columns.mid(at105, 5),
              (QStringList{u"R030P105A"_s, u"R030P106A"_s, u"R030P107A"_s, u"R030P108A"_s, u"R030P109A"_s}));
    for (const QString& absent : {u"R030P041A"_s, u"R030P105B"_s, u"R030P135B"_s, u"R091P025"_s})
        EXPECT_FALSE(f.columns.contains(absent)) << absent.toStdString();
    EXPECT_FALSE(f.lineColumns.contains(u"STO_20_R"_s));
    EXPECT_TRUE(f.lineColumns.contains(u"NAL_18_P"_s));
    EXPECT_EQ(f.objectColumns.mid(3, 9),
              (QStringList{u"P020IND"_s, u"P020REG"_s, u"P020RAI"_s, u"P020GOR"_s, u"P020PUN"_s, u"P020ULI"_s,
                           u"P020DOM"_s, u"P020KOR"_s, u"P020KVA"_s}));
    EXPECT_TRUE(f.objectColumns.contains(u"P080103"_s));

    for (const QList<decl::CalcColumn>& c : {decl::LineColumns(f), decl::PrintColumns(f)}) {
        const QStringList n = names(c);
        EXPECT_FALSE(n.contains(u"STO_20_G"_s));
        EXPECT_FALSE(n.contains(u"NAL_20_K"_s));
        EXPECT_TRUE(n.contains(u"STO_18_G"_s));
    }
    QStringList listed;
    for (const core::GridColumn& c : decl::LineListColumns(u"kr"_s, f))
        listed.append(c.field);
    EXPECT_FALSE(listed.contains(u"STO_20_G"_s));
    EXPECT_TRUE(listed.contains(u"NAL_10_G"_s));
    // The 2019 form keeps every rate.
    EXPECT_EQ(decl::LineColumns(decl::Form2019()).size(), decl::LineColumns().size());
}

// The address of an object as one text: nine parts, empty ones kept.
TEST(Form2015, AddressJoinedWithItsEmptyParts) {
    const QStringList parts = {
        u""_s, u"50"_s, u"Одинцовский р-н"_s, u""_s, u"Лесной Городок"_s, u"Фасадная"_s, u"1"_s,
        u""_s, u"5"_s};
    EXPECT_EQ(kladr::JoinAddress(decl::AddressOf(parts)),
              u",50,Одинцовский р-н,,Лесной Городок,Фасадная,1,,5"_s);
    EXPECT_EQ(decl::AddressParts(decl::AddressOf(parts)), parts);
    EXPECT_EQ(decl::AddressColumns().value(3), u"P020GOR"_s);
}

// Section 3 in the layouts of its years: the same columns, the texts of 2015–2016 or 2017–2018.
TEST(Form2015, SectionThreeLayoutsOfTheirYears) {
    const QList<decl::Section3Line>& l16 = decl::Section3Lines(decl::Form2015(), u"2016"_s);
    const QList<decl::Section3Line>& l17 = decl::Section3Lines(decl::Form2015(), u"2017"_s);
    ASSERT_EQ(l16.size(), l17.size());
    for (qsizetype i = 0; i < l16.size(); ++i) {
        EXPECT_EQ(l16[i].base, l17[i].base);
        EXPECT_EQ(l16[i].tax, l17[i].tax);
    }
    EXPECT_EQ(lineOf(l16, u"R030P110B"_s)->code, u"110"_s);
    EXPECT_EQ(lineOf(l17, u"R030P110B"_s)->code, u"118"_s);
    EXPECT_TRUE(lineOf(l16, u"R030P160B"_s)->text.endsWith(u"Таможенного союза"_s));
    EXPECT_TRUE(lineOf(l17, u"R030P160B"_s)->text.endsWith(u"Евразийского экономического союза"_s));
    EXPECT_TRUE(lineOf(l16, u"R030P050B"_s)->text.startsWith(u"2. Реализация предприятия"_s));
    EXPECT_TRUE(lineOf(l17, u"R030P050B"_s)->text.startsWith(u"3. Реализация предприятия"_s));
    EXPECT_TRUE(lineOf(l17, u"R030P090B"_s)->text.startsWith(u"в том числе:\n6.1. суммы налога"_s));
    EXPECT_EQ(lineOf(l16, u"R030P107B"_s)->rate, u"18/118"_s);
    EXPECT_EQ(lineOf(l16, u"R030P041B"_s), nullptr);
    EXPECT_EQ(decl::LayoutName(decl::Form2015(), u"2016"_s, u"030"_s), u"A15NDS030_bk"_s);
    EXPECT_EQ(decl::LayoutName(decl::Form2015(), u"2018"_s, u"031"_s), u"A17NDS031_bk"_s);
    EXPECT_EQ(decl::LayoutName(decl::Form2019(), u"2019"_s, u"030"_s), u"A19NDS030_bk"_s);
}
