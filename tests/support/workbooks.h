/*
 * Builds small spreadsheet files for the tests. writeZip packs named byte parts, in the given
 * order, into a new zip archive through libzip. writeXlsx assembles the parts of an .xlsx (content
 * types, relationships, workbook, one worksheet per sheet, and optional shared strings and styles)
 * and hands them to writeZip. xml2003 wraps worksheet tables in the 2003 XML spreadsheet envelope.
 * writeRows sits on top of both and turns rows of plain texts into one sheet of either kind,
 * chosen by the path's ending. Callers pass finished XML fragments, and only escaped and writeRows
 * escape text themselves.
 */
#pragma once
// Small workbooks made by the tests themselves: an .xlsx put together part by part in a zip archive (libzip),
// and the XML spreadsheet of 2003 as text. The targets that use this link libzip.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <zip.h>

#include <utility>

namespace testwb {

// A zip archive of the given parts, in order. False when it cannot be written.
inline bool writeZip(const QString& path, const QList<std::pair<QString, QByteArray>>& parts) {
    // Any old file is removed first because ZIP_EXCL makes zip_open fail on a path that already
    // exists; a failed remove, when there is no file, is ignored.
    QFile::remove(path);
    int error = 0;
    // ZIP_CREATE together with ZIP_EXCL creates a new archive and refuses an existing one; error
    // receives libzip's code but is not reported further.
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!z)
        return false;
    for (const auto& [name, data] : parts) {
        // zip_source_buffer is called with freep 1, so the source takes over the buffer and frees
        // it; that is why the copy comes from malloc. The extra byte keeps the allocation above
        // zero bytes for an empty part.
        void* copy = malloc(size_t(data.size()) + 1);
        memcpy(copy, data.constData(), size_t(data.size()));
        zip_source_t* src = zip_source_buffer(z, copy, zip_uint64_t(data.size()), 1);
        // Part names are stored as UTF-8 and flagged so with ZIP_FL_ENC_UTF_8.
        if (!src || zip_file_add(z, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8) < 0) {
            // When zip_file_add fails, the source is still the caller's to free, and zip_discard
            // drops the archive without writing anything to disk.
            zip_source_free(src);
            zip_discard(z);
            return false;
        }
    }
    // Nothing reaches disk before zip_close, so its result decides whether the archive was
    // written.
    return zip_close(z) == 0;
}

// One worksheet: its tab name and the row markup, which is placed verbatim inside <sheetData>.
struct Sheet {
    QString name;
    QString rows; // the content of <sheetData>
};

// An .xlsx workbook: its sheets, the shared strings (each an <si> body, or plain text), the styles' number
// formats and cell formats (the content of <styleSheet>), and the date base.
inline bool writeXlsx(const QString& path, const QList<Sheet>& sheets, const QStringList& shared = {},
                      const QString& styles = {}, bool date1904 = false) {
    // The content types declare only the defaults for .rels and .xml and an override for the
    // workbook part; worksheets, shared strings and styles fall under the generic xml default.
    QString types =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
                       "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                       "<Default Extension=\"rels\" "
                       "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                       "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                       "<Override PartName=\"/xl/workbook.xml\" "
                       "ContentType=\"application/"
                       "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/></Types>");
    // The package relationship that points a reader at xl/workbook.xml.
    const QString rels = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"xl/workbook.xml\"/></Relationships>");
    QString workbook =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook "
                       "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">");
    // With date1904 set, serial days count from the 1904 base, which is 1462 days after the 1900
    // one, so serial 42074 here names the day that 43536 names under 1900.
    if (date1904)
        workbook += QStringLiteral("<workbookPr date1904=\"1\"/>");
    workbook += QStringLiteral("<sheets>");
    QString wbRels =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                       "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
    const QString ns = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
    QList<std::pair<QString, QByteArray>> parts;
    // Sheet i gets relationship id rId(i+1), sheetId i+1 and part sheet(i+1).xml, so the workbook
    // entry, its relationship and the part stay tied by one number; for example, the second sheet
    // is rId2, sheetId 2, worksheets/sheet2.xml.
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        const QString id = QStringLiteral("rId%1").arg(i + 1);
        workbook += QStringLiteral("<sheet name=\"%1\" sheetId=\"%2\" r:id=\"%3\"/>")
                        .arg(sheets[i].name)
                        .arg(i + 1)
                        .arg(id);
        // Targets are relative to xl/, the folder that holds workbook.xml.
        wbRels +=
            QStringLiteral("<Relationship Id=\"%1\" Type=\"%2worksheet\" Target=\"worksheets/sheet%3.xml\"/>")
                .arg(id, ns)
                .arg(i + 1);
        parts.append(
            {QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1),
             (QStringLiteral(
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
                  "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>") +
              sheets[i].rows + QStringLiteral("</sheetData></worksheet>"))
                 .toUtf8()});
    }
    workbook += QStringLiteral("</sheets></workbook>");
    if (!shared.isEmpty()) {
        // The shared strings and styles relationships use the ids rIdS and rIdT, which cannot
        // clash with the numbered rIdN of the sheets.
        wbRels += QStringLiteral(
                      "<Relationship Id=\"rIdS\" Type=\"%1sharedStrings\" Target=\"sharedStrings.xml\"/>")
                      .arg(ns);
        QString sst = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst "
                                     "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">");
        // An entry that starts with '<' is taken as a finished <si> body, such as rich runs.
        // Anything else is wrapped in <t> as it stands, without escaping, so callers escape plain
        // text themselves.
        for (const QString& s : shared)
            sst += QStringLiteral("<si>") +
                   (s.startsWith(u'<') ? s : QStringLiteral("<t>") + s + QStringLiteral("</t>")) +
                   QStringLiteral("</si>");
        parts.append({QStringLiteral("xl/sharedStrings.xml"), (sst + QStringLiteral("</sst>")).toUtf8()});
    }
    // styles is the markup inside <styleSheet>, such as numFmts and cellXfs; a cell's s attribute
    // picks an xf from cellXfs, counting from 0.
    if (!styles.isEmpty()) {
        wbRels +=
            QStringLiteral("<Relationship Id=\"rIdT\" Type=\"%1styles\" Target=\"styles.xml\"/>").arg(ns);
        parts.append(
            {QStringLiteral("xl/styles.xml"),
             (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><styleSheet "
                             "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">") +
              styles + QStringLiteral("</styleSheet>"))
                 .toUtf8()});
    }
    wbRels += QStringLiteral("</Relationships>");
    // The four fixed parts are prepended in reverse order, so the archive begins with
    // [Content_Types].xml, _rels/.rels, xl/workbook.xml and its rels, followed by the sheets,
    // shared strings and styles.
    parts.prepend({QStringLiteral("xl/_rels/workbook.xml.rels"), wbRels.toUtf8()});
    parts.prepend({QStringLiteral("xl/workbook.xml"), workbook.toUtf8()});
    parts.prepend({QStringLiteral("_rels/.rels"), rels.toUtf8()});
    parts.prepend({QStringLiteral("[Content_Types].xml"), types.toUtf8()});
    return writeZip(path, parts);
}

// Text escaped for XML.
inline QString escaped(const QString& s) {
    // toHtmlEscaped replaces <, >, & and the double quote, which covers element text and the
    // double-quoted attributes used here.
    return s.toHtmlEscaped();
}

// An XML spreadsheet of 2003 with the given worksheets (name, the content of their <Table>).
inline QByteArray xml2003(const QList<std::pair<QString, QString>>& sheets) {
    // The spreadsheet namespace is bound both as the default and as ss, so elements stay
    // unprefixed while attributes carry ss:.
    QString out = QStringLiteral("<?xml version=\"1.0\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n"
                                 "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
                                 "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\" "
                                 "xmlns:html=\"http://www.w3.org/TR/REC-html40\">\n");
    for (const auto& [name, table] : sheets)
        out += QStringLiteral("<Worksheet ss:Name=\"%1\"><Table>\n%2</Table></Worksheet>\n").arg(name, table);
    return (out + QStringLiteral("</Workbook>\n")).toUtf8();
}

// Rows of cell texts (an empty text: no cell) as a workbook: .xlsx with inline strings, or the XML
// spreadsheet of 2003 (by the path's ending). Each row goes below the one before, from row 1.
inline bool writeRows(const QString& path, const QList<QStringList>& rows) {
    // A path ending in .xml selects the 2003 format, and any other ending gets an .xlsx.
    if (path.endsWith(QStringLiteral(".xml"))) {
        QString table;
        for (const QStringList& r : rows) {
            table += QStringLiteral("<Row>");
            // gap records that an empty text was skipped, so the next cell must state its 1-based
            // column with ss:Index. For example, {"a", "", "c"} writes <Cell> and then <Cell
            // ss:Index="3">.
            bool gap = false;
            for (qsizetype c = 0; c < r.size(); ++c) {
                if (r[c].isEmpty()) {
                    gap = true;
                    continue;
                }
                table += gap ? QStringLiteral("<Cell ss:Index=\"%1\">").arg(c + 1) : QStringLiteral("<Cell>");
                table += QStringLiteral("<Data ss:Type=\"String\">") +
                         escaped(r[c]).replace(u'\n', QStringLiteral("&#10;")) +
                         QStringLiteral("</Data></Cell>");
                gap = false;
            }
            table += QStringLiteral("</Row>\n");
        }
        QFile f(path);
        // The table becomes one sheet named Лист1; the result is true only when the file opens and
        // the write returns more than zero bytes.
        return f.open(QIODevice::WriteOnly) && f.write(xml2003({{QStringLiteral("Лист1"), table}})) > 0;
    }
    QString data;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        // Every row carries an explicit r number, even one with no cells, so later rows keep their
        // place.
        data += QStringLiteral("<row r=\"%1\">").arg(r + 1);
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            // An empty text writes no <c> at all, but later cells still take their letters from
            // their own index, so the gap remains.
            if (rows[r][c].isEmpty())
                continue;
            QString ref;
            // Builds bijective base-26 letters from the 1-based index. For n = 28, (27 % 26) = 1
            // gives 'B', then n = 1 gives 'A', which makes "AB"; n = 26 gives 'Z' alone.
            for (qsizetype n = c + 1; n > 0; n = (n - 1) / 26)
                ref.prepend(QChar(char16_t(u'A' + (n - 1) % 26)));
            // Inline strings need no shared strings part, and xml:space="preserve" keeps leading
            // and trailing spaces.
            data +=
                QStringLiteral("<c r=\"%1%2\" t=\"inlineStr\"><is><t xml:space=\"preserve\">%3</t></is></c>")
                    .arg(ref)
                    .arg(r + 1)
                    .arg(escaped(rows[r][c]));
        }
        data += QStringLiteral("</row>");
    }
    // With no shared strings or styles, only the four fixed parts and sheet1.xml are written.
    return writeXlsx(path, {{QStringLiteral("Лист1"), data}});
}

} // namespace testwb
