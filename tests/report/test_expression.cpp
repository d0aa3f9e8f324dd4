// The expression engine through the whole template path: literals, arithmetic, fields, variables,
// functions, display formats, and the messages for names that do not resolve.
#include "report/layout.h"
#include "report_fixtures.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using report::Value;

namespace {

QByteArray oneText(const QString& body, const QString& attrs = {}) {
    return (u"<report name=\"t\">\n<band type=\"reportTitle\" height=\"5\">\n<text left=\"0\" top=\"0\" "
            u"width=\"180\" height=\"5\" wrap=\"false\" "_s +
            attrs + u">"_s + body.toHtmlEscaped() + u"</text>\n</band>\n</report>\n"_s)
        .toUtf8();
}

// Every case uses this context: the fixtures plus text, date and decimal variables. HOSTILE holds
// brackets, quotes and function syntax to show that a variable's value is printed as it is and
// never parsed. QUOTED is set with surrounding single quotes, which the [QUOTED] case shows are
// stripped.
report::ReportContext context() {
    report::ReportContext ctx;
    testdata::setOrganization(ctx);
    testdata::addInvoices(ctx);
    testdata::bindStandInFunctions(ctx);
    ctx.setVariable(u"HOSTILE"_s, Value::text(u"O'Brien [Page] <frxS_OFFIC.\"NAME\"> IIF(1,2,3) '); --"_s));
    ctx.setVariable(u"КВАРТАЛ"_s, Value::text(u"1"_s));
    ctx.setVariable(u"DAY"_s, Value::date(QDate(2023, 3, 5)));
    // AMOUNT is 1234.56 (units 123456, scale 2); for example, AMOUNT * 3 = 3703.68 and AMOUNT / 3
    // = 411.52.
    ctx.setVariable(u"AMOUNT"_s, Value::decimal(123456, 2));
    ctx.setQuotedVariable(u"QUOTED"_s, u"'/ 12 /'"_s);
    return ctx;
}

// Builds with a fresh context on every call and returns the first item of the first page, which is
// the template's only text.
QString render(const QString& text, const QString& attrs = {}) {
    const report::ReportContext ctx = context();
    const report::ReportTemplate t = report::parseTemplate(oneText(text, attrs), u"t.xml"_s);
    const report::PreparedReport r = report::buildReport(t, ctx);
    return r.pages.at(0).items.at(0).text;
}

// Returns the ReportError message. When nothing is thrown it returns a fixed marker, so the check
// prints that marker instead of passing.
QString errorOf(const QString& text) {
    try {
        render(text);
    } catch (const report::ReportError& e) {
        return e.message();
    }
    return u"(нет ошибки)"_s;
}

// text is the template body, attrs are raw extra attributes for <text>, and expected is the exact
// UTF-8 output.
struct Case {
    const char* text;
    const char* attrs;
    const char* expected;
};

class ExpressionCases : public ::testing::TestWithParam<Case> {};

TEST_P(ExpressionCases, PrintsExpectedText) {
    const Case& c = GetParam();
    EXPECT_EQ(render(QString::fromUtf8(c.text), QString::fromUtf8(c.attrs)).toStdString(),
              std::string(c.expected))
        << c.text;
}

// Decimals print with a comma. Arithmetic is exact, so 0.1 + 0.2 = 0.3 holds, and the scale is
// kept: 7 / 2 * 2 prints "7,0" and 1.10 + 2.205 keeps three places. Rounding goes half away from
// zero: FormatMoney(0.005) gives 0-01, Round(-2.5) gives -3, and FormatNumber(-0.125, 2) gives
// -0,13. Money prints two places after a dash.
INSTANTIATE_TEST_SUITE_P(
    Table, ExpressionCases,
    ::testing::Values(
        // literals, text and brackets
        Case{"просто текст", "", "просто текст"}, Case{"[[скобка] и ]", "", "[скобка] и ]"},
        Case{"['it''s']", "", "it's"}, Case{"['a]b']", "", "a]b"},
        // exact arithmetic
        Case{"[1 + 2 * 3]", "", "7"}, Case{"[(1 + 2) * 3]", "", "9"}, Case{"[10 / 4]", "", "2,5"},
        Case{"[7 / 2 * 2]", "", "7,0"}, Case{"[1.10 + 2.205]", "", "3,305"}, Case{"[-5 + 2]", "", "-3"},
        Case{"[IIF(0.1 + 0.2 = 0.3, 'точно', 'неточно')]", "", "точно"}, Case{"[AMOUNT * 3]", "", "3703,68"},
        Case{"[AMOUNT / 3]", "", "411,52"},
        // joining and comparison
        Case{"['a' + 'b' + 1]", "", "ab1"}, Case{"[IIF(2 > 1, 'да', 'нет')]", "", "да"},
        Case{"[IIF('a' = 'a' and not (1 = 2), 'y', 'n')]", "", "y"},
        Case{"[IIF(1 <> 1 or 2 >= 2, 'y', 'n')]", "", "y"}, Case{"[IIF(DAY < DAY, 'y', 'n')]", "", "n"},
        // fields, any spelling of names
        Case{"[frxOGLAV.\"DOK_F\"]/[frxOGLAV.DOK_F]/[FRXoglav.\"dok_f\"]", "", "101/101/101"},
        Case{"[frxS_OFFIC.\"NAMEP\"]", "", "ООО \"Ромашка\""}, Case{"[frxOGLAV.\"DAT_F\"]", "", "10.01.2023"},
        Case{"[frxCurrentTime.\"CURRENTTIME\"]", "format=\"date:dd.MM.yyyy hh:mm\"", "21.04.2023 14:30"},
        // variables are values, never code
        Case{"[HOSTILE]", "", "O'Brien [Page] <frxS_OFFIC.\"NAME\"> IIF(1,2,3) '); --"},
        Case{"[hostile]!", "", "O'Brien [Page] <frxS_OFFIC.\"NAME\"> IIF(1,2,3) '); --!"},
        Case{"[QUOTED]", "", "/ 12 /"}, Case{"[КВАРТАЛ] квартал", "", "1 квартал"},
        // formatting functions
        Case{"[FormatMoney(1234.5)]", "", "1234-50"}, Case{"[FormatMoney(-3.2)]", "", "-3-20"},
        Case{"[FormatMoney(0.005)]", "", "0-01"}, Case{"[FormatMoney(1234.5, 0)]", "", "1235"},
        Case{"[FormatNumber(2.5, 0)]", "", "3"}, Case{"[FormatNumber(-0.125, 2)]", "", "-0,13"},
        Case{"[FormatDateTime('dd.MM.yy', frxOGLAV.\"DAT_F\")]", "", "10.01.23"},
        Case{"[DateToStr(DAY)]", "", "05.03.2023"}, Case{"[Copy('абвгд', 2, 3)]", "", "бвг"},
        Case{"[Trim('  x ')]|", "", "x|"}, Case{"[UpperCase('абв')]", "", "АБВ"},
        Case{"[Length('абв')]", "", "3"}, Case{"[Round(2.345, 2)]", "", "2,35"},
        Case{"[Round(-2.5)]", "", "-3"}, Case{"[Abs(-7)]", "", "7"},
        Case{"[Str(12) + Str(AMOUNT)]", "", "121234,56"},
        // the program's report functions, names in any case
        Case{"[NKSummaString(1234.56)]", "", "<прописью 1234-56>"},
        Case{"[nksummastring(AMOUNT)]", "", "<прописью 1234-56>"},
        Case{"[NKDateToStr(frxOGLAV.\"DAT_F\")]", "", "10.01.2023 г."},
        Case{"[NKNUMBTOSTR(21)]", "", "<число 21> "},
        // display formats and hidden zeros
        Case{"[AMOUNT]", "format=\"money\"", "1234-56"}, Case{"[AMOUNT]", "format=\"money:0\"", "1235"},
        Case{"[0]", "format=\"money\" hideZeros=\"true\"", ""}, Case{"[0]", "format=\"money\"", "0-00"},
        Case{"[0.001]", "format=\"money\" hideZeros=\"true\"", ""},
        Case{"[AMOUNT]", "format=\"number:3\"", "1234,560"},
        Case{"[DAY]", "format=\"date:dd.MM.yy\"", "05.03.23"},
        Case{"Стр. [Page] из [TotalPages]", "", "Стр. 1 из 1"}));

struct ErrorCase {
    const char* text;
    const char* fragment;
};

class ExpressionErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ExpressionErrors, NamesThePlace) {
    const ErrorCase& c = GetParam();
    const QString msg = errorOf(QString::fromUtf8(c.text));
    EXPECT_TRUE(msg.contains(QString::fromUtf8(c.fragment))) << msg.toStdString();
    EXPECT_TRUE(msg.contains(u"t.xml, строка 3"_s)) << msg.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExpressionErrors,
    ::testing::Values(ErrorCase{"[Foo(1)]", "неизвестная функция «Foo»"},
                      ErrorCase{"[frxOGLAV.\"NOPE\"]", "неизвестное поле frxOGLAV.\"NOPE\""},
                      ErrorCase{"[frxNOSUCH.\"A\"]", "неизвестный набор данных «frxNOSUCH»"},
                      ErrorCase{"[DT3_]", "неизвестная переменная «DT3_»"},
                      ErrorCase{"[1 / (2 - 2)]", "деление на ноль"}, ErrorCase{"['текст' * 2]", "не число"},
                      ErrorCase{"[IIF(1, 2)]", "функции IIF нужно аргументов: 3"},
                      ErrorCase{"[1 +]", "выражение [1 +]: позиция 4: выражение оборвано"},
                      ErrorCase{"['abc]", "не закрыто скобкой"},
                      ErrorCase{"[frxOGLAV.]", "после точки ожидалось имя поля"}));

// The template calls PROBE in upper case, yet it reaches the function registered as Probe, so
// function names match in any case.
TEST(ExpressionEngine, UserFunctionGetsTypedArguments) {
    report::ReportContext ctx = context();
    QList<Value> seen;
    ctx.setFunction(u"Probe"_s, [&seen](const QList<Value>& a) {
        seen = a;
        return Value::text(u"ok"_s);
    });
    const auto t =
        report::parseTemplate(oneText(u"[PROBE(AMOUNT, DAY, 'x', frxOGLAV.\"NMR\")]"_s), u"t.xml"_s);
    EXPECT_EQ(report::buildReport(t, ctx).pages[0].items[0].text, u"ok"_s);
    ASSERT_EQ(seen.size(), 4);
    // AMOUNT arrives as the same decimal (units and scale), not converted to another type.
    EXPECT_EQ(seen[0].type(), Value::Type::Decimal);
    EXPECT_EQ(seen[0].units(), 123456);
    EXPECT_EQ(seen[0].scale(), 2);
    EXPECT_EQ(seen[1].dateValue(), QDate(2023, 3, 5));
    EXPECT_EQ(seen[2].textValue(), u"x"_s);
    // The field from the first invoice row is expected to hold 10 units.
    EXPECT_EQ(seen[3].units(), 10);
}

TEST(ExpressionEngine, NumbersParseExactly) {
    // A comma is accepted as the decimal separator, and "-1234,50" keeps both places: units
    // -123450, scale 2.
    auto v = Value::parseNumber(u"-1234,50");
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->units(), -123450);
    EXPECT_EQ(v->scale(), 2);
    EXPECT_FALSE(Value::parseNumber(u"12a").has_value());
    // A number this large is refused: parseNumber returns no value.
    EXPECT_FALSE(Value::parseNumber(u"99999999999999999999").has_value());
    // 0.01 plus the integer 1 gives 1.01, keeping the decimal's scale of 2.
    EXPECT_EQ(report::arith::add(Value::decimal(1, 2), Value::integer(1)).toText(), u"1,01"_s);
}

} // namespace
