#include "report_fixtures.h"

#include "report/format.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;
using report::RowsDataSet;
using report::Value;

namespace testdata {

// VANOR_SOURCE_DIR must be defined at build time; every path below is built from it.
QString sourceDir() {
    return QStringLiteral(VANOR_SOURCE_DIR);
}
QString dataPath(const QString& name) {
    return sourceDir() + u"/tests/data/report/"_s + name;
}
QString reportPath(const QString& name) {
    return sourceDir() + u"/reports/"_s + name;
}

namespace {

// Binds three functions by their report names; bind receives each name and callable, so callers
// decide where they go.
template <typename Bind> void standIns(Bind bind) {
    bind(QString::fromUtf16(report::kNKSummaString), [](const QList<Value>& a) {
        // a.value(0) gives a default Value when no argument is passed; the amount is written with
        // two decimals inside angle brackets.
        return Value::text(u"<прописью "_s + report::moneyText(a.value(0), 2) + u'>');
    });
    bind(QString::fromUtf16(report::kNKDateToStr), [](const QList<Value>& a) {
        // The date as dd.MM.yyyy followed by " г."; an invalid date gives only the suffix.
        return Value::text(a.value(0).dateValue().toString(u"dd.MM.yyyy"_s) + u" г."_s);
    });
    // The number is wrapped in angle brackets and followed by a space.
    bind(QString::fromUtf16(report::kNKNumbToStr),
         [](const QList<Value>& a) { return Value::text(u"<число "_s + a.value(0).toText() + u"> "_s); });
}

} // namespace

void bindStandInFunctions(report::ReportContext& ctx) {
    // Each function is moved into the given context, which must outlive this call only as long as
    // the caller uses it.
    standIns([&ctx](const QString& name, report::UserFunction f) { ctx.setFunction(name, std::move(f)); });
}

void registerStandInFunctions() {
    standIns([](const QString& name, report::UserFunction f) {
        report::ReportContext::registerGlobalFunction(name, std::move(f));
    });
}

// One row of organization name, INN, KPP and head; the current time is fixed so dumps that print
// it stay the same.
void setOrganization(report::ReportContext& ctx) {
    auto org = std::make_shared<RowsDataSet>(u"S_OFFIC"_s,
                                             QStringList{u"NAMEP"_s, u"INN"_s, u"KPP"_s, u"RUK_FIO"_s});
    org->addRow({Value::text(u"ООО \"Ромашка\""_s), Value::text(u"7701234567"_s), Value::text(u"770101001"_s),
                 Value::text(u"Иванов И.И."_s)});
    ctx.setOrganization(org);
    ctx.setCurrentTime(QDateTime(QDate(2023, 4, 21), QTime(14, 30)));
}

void addInvoices(report::ReportContext& ctx) {
    // Invoices are keyed by NMR 10, 11 and 12; the lines below refer to them by the same key.
    auto inv = std::make_shared<RowsDataSet>(
        u"frxOGLAV"_s, QStringList{u"NMR"_s, u"DOK_F"_s, u"DAT_F"_s, u"KNAM"_s, u"SUM_R"_s});
    inv->addRow({Value::integer(10), Value::text(u"101"_s), Value::date(QDate(2023, 1, 10)),
                 Value::text(u"АО \"Береза\""_s), Value::decimal(1200000, 2)});
    inv->addRow({Value::integer(11), Value::text(u"102"_s), Value::date(QDate(2023, 1, 15)),
                 Value::text(u"АО \"Береза\""_s), Value::decimal(35050, 2)});
    // Invoice 12 has a negative amount and a buyer name longer than one line of its column.
    inv->addRow(
        {Value::integer(12), Value::text(u"103"_s), Value::date(QDate(2023, 2, 1)),
         Value::text(u"Общество с ограниченной ответственностью \"Очень длинное наименование покупателя, "
                     u"которое не помещается в одну строку колонки\""_s),
         Value::decimal(-50000, 2)});
    ctx.addDataSet(inv);
    // Invoice 10 gets two lines, 12 gets a negative and a zero line, and 11 has none.
    auto lines =
        std::make_shared<RowsDataSet>(u"frxDOKUM"_s, QStringList{u"NMR"_s, u"TOVAR"_s, u"KLV1"_s, u"STO1"_s});
    lines->addRow(
        {Value::integer(10), Value::text(u"Стол"_s), Value::integer(2), Value::decimal(1000000, 2)});
    lines->addRow({Value::integer(10), Value::text(u"Стул"_s), Value::integer(4), Value::decimal(200000, 2)});
    lines->addRow(
        {Value::integer(12), Value::text(u"Возврат"_s), Value::integer(1), Value::decimal(-50000, 2)});
    lines->addRow({Value::integer(12), Value::text(u"Доставка"_s), Value::integer(1), Value::decimal(0, 2)});
    ctx.addDataSet(lines);
    // The report period is given as text variables.
    ctx.setVariable(u"DT1_"_s, Value::text(u"01.01.2023"_s));
    ctx.setVariable(u"DT2_"_s, Value::text(u"31.03.2023"_s));
}

QString compareDump(const QString& dump, const QString& expectedFile) {
    const QString path = dataPath(expectedFile);
    // In update mode the dump overwrites the stored file and the comparison always succeeds, even
    // when the file cannot be opened.
    if (qEnvironmentVariableIntValue("VANOR_UPDATE_DUMPS") == 1) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(dump.toUtf8());
        return {};
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return u"нет файла "_s + path;
    // Both texts are split on newlines; a trailing newline leaves an empty last element.
    const QStringList want = QString::fromUtf8(f.readAll()).split(u'\n');
    const QStringList got = dump.split(u'\n');
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
        // Past the end of the shorter list value(i) gives an empty text, so a missing last line
        // equals an empty one.
        const QString w = want.value(i), g = got.value(i);
        if (w != g)
            return u"строка %1\nожидалось: %2\nполучено:  %3"_s.arg(i + 1).arg(w, g);
    }
    return {};
}

} // namespace testdata
