/*
 * Checks exported declaration files against the tax service's XSD schemas by running the external
 * xmllint program, and turns its first complaint into an ExportError in the program's words.
 * FileIndexOf maps a file name to its place in FilePrefixes, and ValidateFiles uses that place to
 * choose the schema. The schemas are copied from the program's resources into a temporary folder,
 * xmllint runs once for each file, and the first file it refuses stops the check, with its message
 * parsed by firstComplaint.
 */
#include "decl_schema.h"

#include "a19nds_calc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace decl {

// Only a prefix followed by an underscore counts; when several match, the longest wins, and -1
// means none matched.
int FileIndexOf(const QString& name) {
    int found = -1;
    for (int i = 0; i < FilePrefixes.size(); ++i)
        if (name.startsWith(FilePrefixes[i] + u'_') &&
            (found < 0 || FilePrefixes[i].size() > FilePrefixes[found].size()))
            found = i;
    return found;
}

namespace {

// What xmllint said first about a file, in the program's words.
struct Complaint {
    // Each part stays empty when xmllint's line did not carry it.
    QString line, element, attribute, reason;
};

// xmllint writes "file:12: element НПЮЛ: Schemas validity error : Element 'НПЮЛ', attribute 'КПП': reason"
// for a file its schema refuses and "file:3: parser error : reason" for one that is not XML at all.
Complaint firstComplaint(const QString& report, const QString& path) {
    static const QRegularExpression validity(
        u"^(.*):(\\d+): element ([^:]+): Schemas validity error : (?:Element '([^']*)'(?:, attribute '([^']*)')?: )?(.*)$"_s);
    static const QRegularExpression parser(u"^(.*):(\\d+): (?:parser error|namespace error) : (.*)$"_s);
    const QStringList lines = report.split(u'\n', Qt::SkipEmptyParts);
    for (const QString& l : lines) {
        if (const QRegularExpressionMatch m = validity.match(l); m.hasMatch())
            return {m.captured(2), m.captured(4).isEmpty() ? m.captured(3) : m.captured(4), m.captured(5),
                    m.captured(6).trimmed()};
        if (const QRegularExpressionMatch m = parser.match(l); m.hasMatch())
            return {m.captured(2), QString(), QString(), m.captured(3).trimmed()};
    }
    // Anything else (the schema itself refused, a crash): xmllint's own words, without the folder.
    QString reason = lines.value(0).trimmed();
    // Keeps the temporary folder out of the message by leaving only the file's name.
    reason.replace(path, QFileInfo(path).fileName());
    return {QString(), QString(), QString(), reason.isEmpty() ? u"xmllint завершилась с ошибкой"_s : reason};
}

} // namespace

void ValidateFiles(const XmlFormat& format, const QString& dir, const QStringList& names) {
    QList<std::pair<QString, QString>> checks; // file, schema
    for (const QString& n : names) {
        // A name with no prefix gives -1, and value() then yields an empty string, so that file
        // goes unchecked.
        const QString schema = format.schemas.value(FileIndexOf(n));
        if (!schema.isEmpty())
            checks.append({n, schema});
    }
    if (checks.isEmpty())
        return;
    const QString xmllint = QStandardPaths::findExecutable(u"xmllint"_s);
    if (xmllint.isEmpty())
        throw ExportError(u"Не найдена программа xmllint (пакет libxml2-utils): файлы формата "_s +
                          format.version +
                          u" нельзя проверить по схемам налоговой службы, выгрузка отменена"_s);
    // The schemas travel inside the program; xmllint reads them from a folder of this process's own.
    QTemporaryDir schemas;
    if (!schemas.isValid())
        throw ExportError(u"Не создан временный каталог для схем: "_s + schemas.errorString());
    const QString resources = u":/declaration/xsd-"_s + format.version + u'/';
    for (const auto& [file, schema] : checks) {
        const QString copy = schemas.filePath(schema);
        // A schema shared by several files is copied only once.
        if (!QFile::exists(copy) && !QFile::copy(resources + schema, copy))
            throw ExportError(u"Нет схемы "_s + schema + u" формата "_s + format.version);
    }
    for (const auto& [file, schema] : checks) {
        const QString path = QDir(dir).filePath(file);
        QProcess p;
        p.setProgram(xmllint);
        p.setArguments({u"--noout"_s, u"--schema"_s, schemas.filePath(schema), path});
        p.start();
        if (!p.waitForStarted())
            throw ExportError(u"Программа xmllint не запустилась: "_s + p.errorString());
        // Waits with no time limit; a hanging xmllint blocks the export.
        p.waitForFinished(-1);
        // A crash or any non-zero exit code counts as a refusal of the file.
        if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            continue;
        const Complaint c = firstComplaint(QString::fromUtf8(p.readAllStandardError()), path);
        QString field;
        if (!c.attribute.isEmpty())
            field = u"атрибут "_s + c.attribute + u" элемента "_s + c.element;
        else if (!c.element.isEmpty())
            field = u"элемент "_s + c.element;
        QString place = u"Файл "_s + file;
        if (!c.line.isEmpty())
            place += u", строка "_s + c.line;
        throw ExportError(u"Файл не соответствует схеме формата "_s + format.version + u": "_s + c.reason,
                          field, place);
    }
}

} // namespace decl
