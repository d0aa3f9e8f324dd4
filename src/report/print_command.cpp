/*
 * Runs the command-line print: the arguments become variables and a page offset on a
 * ReportContext, plus exactly two positional words, the template and the output file. Then it
 * resolves the output format and the template path, checks that a GUI application exists, lets the
 * optional filler add data, loads the template, warns about unsupplied data sets, builds the
 * report and exports it. Each step that fails returns at once, with 2 for bad arguments or an
 * unknown format and 1 for failures after that.
 */
#include "print_command.h"

#include "context.h"
#include "export.h"
#include "layout.h"
#include "report_paths.h"
#include "template.h"

#include <QFileInfo>
#include <QGuiApplication>

using namespace Qt::Literals::StringLiterals;

namespace report {

namespace {

// Printed after a missing option value, an unknown option or a wrong count of positional words.
const char16_t kUsage[] =
    u"использование: vanorctl print ШАБЛОН ФАЙЛ.pdf|.xlsx|.rtf [--var ИМЯ=ЗНАЧЕНИЕ] "
    u"[--var ИМЯ:date=ДД.ММ.ГГГГ] [--var ИМЯ:number=ЧИСЛО] [--var ИМЯ:integer=ЧИСЛО] [--page-offset N]";

// An empty type or "text" keeps the text unchanged. A date must match day.month.year with
// two-digit day and month. "integer" also demands that the trimmed text parse as an Integer value,
// so 12.5 passes as number but not as integer. Any other type yields nothing, which the caller
// reports as exit 2.
std::optional<Value> typedValue(const QString& type, const QString& text) {
    if (type.isEmpty() || type == u"text"_s)
        return Value::text(text);
    if (type == u"date"_s) {
        const QDate d = QDate::fromString(text, u"dd.MM.yyyy"_s);
        if (!d.isValid())
            return std::nullopt;
        return Value::date(d);
    }
    if (type == u"number"_s || type == u"integer"_s) {
        auto n = Value::parseNumber(text.trimmed());
        if (!n || (type == u"integer"_s && n->type() != Value::Type::Integer))
            return std::nullopt;
        return n;
    }
    return std::nullopt;
}

} // namespace

int runPrintCommand(const QStringList& args, DataSetPtr organization, const QString& programFolder,
                    QTextStream& out, QTextStream& err, const DataFiller& fillData) {
    QStringList positional;
    ReportContext ctx;
    // Bands that name a data set nobody registered then print empty instead of failing; the loop
    // after loadTemplate reports them.
    ctx.setAllowMissingDataSets(true);
    if (organization)
        ctx.setOrganization(std::move(organization));
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Both options take the following word as their value, so a missing value ends the command
        // with 2.
        if (a == u"--var"_s || a == u"--page-offset"_s) {
            if (i + 1 >= args.size()) {
                err << u"не задано значение для %1\n"_s.arg(a) << QStringView(kUsage) << u'\n';
                return 2;
            }
            // The pre-increment consumes the value, so it is never also taken as a positional
            // word.
            const QString v = args[++i];
            if (a == u"--page-offset"_s) {
                bool ok = false;
                const int offset = v.toInt(&ok);
                // Rejects text that is not an integer as well as negative numbers.
                if (!ok || offset < 0) {
                    err << u"--page-offset: ожидалось целое число не меньше 0, дано «%1»\n"_s.arg(v);
                    return 2;
                }
                ctx.setPageOffset(offset);
                continue;
            }
            const qsizetype eq = v.indexOf(u'=');
            // -1 (no '=') and 0 (empty name) are both rejected; an empty value after '=' is
            // allowed and gives empty text.
            if (eq <= 0) {
                err << u"--var: ожидалось ИМЯ=ЗНАЧЕНИЕ, дано «%1»\n"_s.arg(v);
                return 2;
            }
            QString name = v.left(eq);
            QString type;
            // "sum:number=1234.50" splits into name "sum", type "number" and text "1234.50". A
            // colon in first place stays part of the name and leaves the type empty.
            if (const qsizetype colon = name.indexOf(u':'); colon > 0) {
                type = name.mid(colon + 1);
                name = name.left(colon);
            }
            const auto value = typedValue(type, v.mid(eq + 1));
            if (!value) {
                err << u"--var %1: значение «%2» не подходит к типу %3\n"_s.arg(name, v.mid(eq + 1), type);
                return 2;
            }
            ctx.setVariable(name, *value);
        } else if (a.startsWith(u"--"_s)) {
            err << u"неизвестный параметр %1\n"_s.arg(a) << QStringView(kUsage) << u'\n';
            return 2;
        } else {
            positional << a;
        }
    }
    // Exactly two positional words are required: template, then output.
    if (positional.size() != 2) {
        err << QStringView(kUsage) << u'\n';
        return 2;
    }
    const QString output = positional[1];
    // The extension decides the format, checked before any file is looked at.
    const auto format = exportFormatOf(output);
    if (!format) {
        err << u"формат файла %1 не известен: нужен .pdf, .xlsx или .rtf\n"_s.arg(output);
        return 2;
    }
    QString templatePath = positional[0];
    // By default the report is named after the template file: "reports/a.b.xml" gives "a.b".
    QString reportName = QFileInfo(templatePath).completeBaseName();
    // The word counts as a report name only when no file by that path exists, it has no '/' and
    // does not end in ".xml". The report keeps the given name even when reportTemplatePath maps it
    // to another template.
    if (!QFileInfo::exists(templatePath) && !templatePath.contains(u'/') &&
        !templatePath.endsWith(u".xml"_s)) {
        // A report name: p_sf10 prints with the template of p_sf09 but stays p_sf10.
        reportName = templatePath;
        templatePath = reportTemplatePath(programFolder, templatePath);
    }
    if (!QFileInfo::exists(templatePath)) {
        err << u"Файл отчета не найден: %1\n"_s.arg(templatePath);
        return 1;
    }
    // Checked before the filler and the template run, so no data is read for a run that could not
    // draw.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        err << u"для печати нужен QGuiApplication (шрифты)\n"_s;
        return 1;
    }
    if (fillData) {
        // Only std::exception is caught, giving exit 1; anything else thrown by the filler
        // propagates out.
        try {
            fillData(ctx, reportName);
        } catch (const std::exception& e) {
            err << QString::fromUtf8(e.what()) << u'\n';
            return 1;
        }
    }
    try {
        const ReportTemplate t = loadTemplate(templatePath);
        // A data set the template's bands print that nobody gave prints empty: said, so that a template
        // and the program's data sets do not drift apart unseen.
        QStringList unsupplied;
        // Runs after the filler so that data sets it registered count as supplied. `unsupplied`
        // keeps one entry per name, so several bands on one data set warn once.
        for (const Band& b : t.bands)
            if (!b.dataSet.isEmpty() && !ctx.dataSet(b.dataSet) && !unsupplied.contains(b.dataSet))
                unsupplied << b.dataSet;
        for (const QString& name : unsupplied)
            err << u"набор данных %1 не задан: напечатан пустым\n"_s.arg(name);
        // ReportError from building lands in the handler below with exit 1; an export failure
        // prints the message exportReport filled in.
        const PreparedReport r = buildReport(t, ctx);
        QString error;
        if (!exportReport(r, *format, output, &error)) {
            err << error << u'\n';
            return 1;
        }
        // Success line with the output path and the page count.
        out << u"Записан %1: страниц %2\n"_s.arg(output).arg(r.pages.size());
        return 0;
    } catch (const ReportError& e) {
        err << e.message() << u'\n';
        return 1;
    }
}

} // namespace report
