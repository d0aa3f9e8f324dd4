// Office Open XML workbooks: the archive read with libzip, each part with Qt's XML stream reader. The sheets
// are read straight out of the archive as they inflate; the shared strings are kept in one buffer.
#include "readers.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIODevice>

#include <zip.h>

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace workbook::detail {

namespace {

// Owns a read-only libzip handle. A failed open leaves it null; isOpen reports this, and has and
// read then answer "no" and empty. Copying is deleted because the destructor frees the handle.
class Archive {
public:
    explicit Archive(const QString& path) {
        int error = 0;
        // The error code is not used; callers learn of a failure only through isOpen.
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    }
    ~Archive() {
        if (m_zip)
            zip_discard(m_zip);
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool isOpen() const { return m_zip != nullptr; }
    bool has(const QString& name) const {
        return m_zip && zip_name_locate(m_zip, name.toUtf8().constData(), 0) >= 0;
    }
    // Callers use this after has() has confirmed the part, or with parts already found in the
    // archive.
    zip_file_t* open(const QString& name) const { return zip_fopen(m_zip, name.toUtf8().constData(), 0); }
    // A small part whole (relationships, the workbook, the styles); empty when it is missing.
    QByteArray read(const QString& name) const {
        zip_file_t* f = m_zip ? open(name) : nullptr;
        if (!f)
            return {};
        QByteArray out;
        char buffer[16384];
        zip_int64_t n = 0;
        // zip_fread returns 0 at the end and -1 on an error; either ends the loop, so an error
        // keeps the bytes read so far.
        while ((n = zip_fread(f, buffer, sizeof buffer)) > 0)
            out.append(buffer, qsizetype(n));
        zip_fclose(f);
        return out;
    }

private:
    zip_t* m_zip = nullptr;
};

// One part of the archive as a device the XML reader pulls from while it inflates.
class EntryDevice : public QIODevice {
public:
    // Unbuffered: the XML reader keeps its own buffer.
    explicit EntryDevice(zip_file_t* f) : m_file(f) {
        QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    ~EntryDevice() override {
        QIODevice::close();
        if (m_file)
            zip_fclose(m_file);
    }
    bool isSequential() const override { return true; }
    // The device is at its end only once zip reported the end and Qt holds no unread bytes.
    bool atEnd() const override { return m_end && QIODevice::bytesAvailable() == 0; }
    bool failed() const { return m_failed; }

protected:
    qint64 readData(char* data, qint64 size) override {
        if (m_end || size <= 0)
            return 0;
        const zip_int64_t n = zip_fread(m_file, data, zip_uint64_t(size));
        if (n < 0) {
            // An error sets both flags, so atEnd turns true and the XML reader stops. failed()
            // lets callers tell this from a real end.
            m_failed = m_end = true;
            return -1;
        }
        if (n == 0)
            m_end = true;
        return qint64(n);
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    zip_file_t* m_file;
    bool m_end = false, m_failed = false;
};

// The part a relationship's target names, from the folder of the part that holds the relationship.
QString resolve(const QString& folder, QStringView target) {
    // A target starting with '/' is taken from the archive root; any other target is taken from
    // the holding folder. For example, folder "xl/worksheets" with target "../media/a.png" gives
    // "xl/media/a.png". A ".." at the root is dropped.
    QStringList parts = target.startsWith(u'/') ? QStringList() : folder.split(u'/', Qt::SkipEmptyParts);
    for (const QString& p : target.toString().split(u'/', Qt::SkipEmptyParts)) {
        if (p == u".."_s) {
            if (!parts.isEmpty())
                parts.removeLast();
        } else if (p != u"."_s) {
            parts.append(p);
        }
    }
    return parts.join(u'/');
}

QString folderOf(const QString& part) {
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash);
}

// The relationships of a part (its _rels/NAME.rels): id → (type, target part).
struct Relation {
    QString type, target;
};
QHash<QString, Relation> relations(const Archive& zip, const QString& part) {
    const QString folder = folderOf(part);
    // Example: "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", and the empty part (the
    // package itself) gives "_rels/.rels".
    const QString name = (folder.isEmpty() ? QString() : folder + u'/') + u"_rels/"_s +
                         part.mid(folder.isEmpty() ? 0 : folder.size() + 1) + u".rels"_s;
    QHash<QString, Relation> out;
    // A missing .rels file reads as empty bytes, so the result is an empty hash rather than an
    // error.
    QXmlStreamReader xml(zip.read(name));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"Relationship")
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        // External targets point outside the archive and are not parts.
        if (a.value(u"TargetMode"_s) == u"External")
            continue;
        out.insert(a.value(u"Id"_s).toString(),
                   {a.value(u"Type"_s).toString(), resolve(folder, a.value(u"Target"_s))});
    }
    return out;
}

QString mainPart(const Archive& zip) {
    for (const Relation& r : relations(zip, QString()))
        if (r.type.endsWith(u"/officeDocument"))
            return r.target;
    return {};
}

QString partOfType(const QHash<QString, Relation>& rels, QStringView type) {
    // Returns the first relation whose type ends with the text. QHash order is unspecified, so
    // among several of one type, any one may come back.
    for (const Relation& r : rels)
        if (r.type.endsWith(type))
            return r.target;
    return {};
}

// "_x000D_" and the like: characters the format writes as their code.
void unescapeCodes(QString& s) {
    qsizetype at = 0;
    // Each "_x" followed by four hex digits and '_' becomes one character; for example,
    // "a_x000D_b" gives "a", a carriage return, then "b". Stepping past the inserted character
    // keeps it from being read as the start of a new code. If there is no full code, the scan
    // moves on two characters.
    while ((at = s.indexOf(u"_x"_s, at)) >= 0) {
        bool ok = false;
        const ushort code =
            at + 7 <= s.size() && s[at + 6] == u'_' ? QStringView(s).sliced(at + 2, 4).toUShort(&ok, 16) : 0;
        if (ok) {
            s.replace(at, 7, QChar(code));
            ++at;
        } else {
            at += 2;
        }
    }
}

// Whether a number format shows a date: the built-in date formats, or a format of its own with day or year
// letters outside its quoted texts, brackets and escaped characters.
bool isDateFormat(int id, QStringView code) {
    // Built-in number format ids taken as dates without looking at any code.
    if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 31) || (id >= 50 && id <= 58))
        return true;
    // Quoted text and bracketed sections are ignored, and '\\', '_' and '*' make the next
    // character literal. For example, "dd.mm.yyyy" is a date, while "0\" days\"" and "[Red]0" are
    // not. Month or hour letters alone, as in "h:mm", never make a date.
    bool quoted = false, bracket = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == u'[')
            bracket = true;
        else if (c == u']')
            bracket = false;
        else if (bracket)
            continue;
        else if (c == u'\\' || c == u'_' || c == u'*')
            ++i;
        else if (c == u'd' || c == u'D' || c == u'y' || c == u'Y')
            return true;
    }
    return false;
}

// The cell formats that show dates, by their index (the "s" of a cell).
std::vector<bool> dateStyles(const Archive& zip, const QString& part) {
    std::vector<bool> out;
    // With no styles part, the vector is empty, so no cell is read as a date.
    if (part.isEmpty())
        return out;
    QHash<int, QString> codes;
    QXmlStreamReader xml(zip.read(part));
    // xf elements also appear outside cellXfs; only those inside count, because a cell's "s" is
    // its position among them. The codes must already be known, and the schema places numFmts
    // before cellXfs.
    int inCellXfs = 0;
    while (!xml.atEnd()) {
        const auto t = xml.readNext();
        if (t == QXmlStreamReader::StartElement) {
            const QXmlStreamAttributes a = xml.attributes();
            if (xml.name() == u"numFmt")
                codes.insert(a.value(u"numFmtId"_s).toInt(), a.value(u"formatCode"_s).toString());
            else if (xml.name() == u"cellXfs")
                inCellXfs = 1;
            else if (inCellXfs && xml.name() == u"xf") {
                const int id = a.value(u"numFmtId"_s).toInt();
                // A built-in id has no code of its own, so only the id ranges decide it.
                out.push_back(isDateFormat(id, codes.value(id)));
            }
        } else if (t == QXmlStreamReader::EndElement && xml.name() == u"cellXfs") {
            inCellXfs = 0;
        }
    }
    return out;
}

// "AB12" → 28.
int columnOf(QStringView ref) {
    // Letters are read as base 26 with A = 1, up to the first non-letter. For "AB12": A gives 1,
    // then B gives 1*26+2 = 28, and '1' stops the loop. A value above 2^20 returns 0, so the
    // caller falls back to the next column.
    int col = 0;
    for (QChar c : ref) {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            col = col * 26 + (u - u'A' + 1);
        else if (u >= u'a' && u <= u'z')
            col = col * 26 + (u - u'a' + 1);
        else
            break;
        if (col > 1 << 20)
            return 0;
    }
    return col;
}

// The constructor reads the sheet list, the date styles and the shared strings whole. next() then
// streams one sheet at a time through m_device and m_xml: openSheet creates them, and they are
// reset when the sheet ends.
class XlsxReader : public Reader {
public:
    XlsxReader(const QString& path) : Reader(Format::Xlsx), m_path(path), m_zip(path) {
        const QString main = mainPart(m_zip);
        if (!m_zip.isOpen() || main.isEmpty() || !m_zip.has(main))
            throw Damaged(path, u"в архиве нет книги"_s);
        const QHash<QString, Relation> rels = relations(m_zip, main);
        QXmlStreamReader xml(m_zip.read(main));
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QXmlStreamAttributes a = xml.attributes();
            if (xml.name() == u"workbookPr") {
                const QStringView v = a.value(u"date1904"_s);
                // This flag sets the serial-date base for every date cell of the workbook.
                m_base1904 = v == u"1" || v == u"true";
            } else if (xml.name() == u"sheet") {
                QString id;
                // The sheet's relationship id is matched by its local name "id", whatever its
                // namespace prefix.
                for (const QXmlStreamAttribute& at : a)
                    if (at.name() == u"id")
                        id = at.value().toString();
                const Relation r = rels.value(id);
                // Skipped sheets are left out of both m_sheets and m_parts, so the two lists stay
                // parallel and the sheet numbers count worksheets only.
                if (r.target.isEmpty() || !m_zip.has(r.target))
                    continue; // a chart sheet or a dialog has no cells
                if (!r.type.endsWith(u"/worksheet"))
                    continue;
                m_sheets.append(a.value(u"name"_s).toString());
                m_parts.append(r.target);
            }
        }
        // Only the workbook part's errors show here; a sheet's errors surface while it is read.
        if (xml.hasError())
            throw Damaged(path, xml.errorString());
        // Both must be loaded before any cell is read, since readCell uses them.
        m_dates = dateStyles(m_zip, partOfType(rels, u"/styles"));
        readStrings(partOfType(rels, u"/sharedStrings"));
    }

    bool next(Row& row) override {
        for (;;) {
            if (!m_xml) {
                if (m_sheet + 1 >= m_parts.size())
                    return false;
                openSheet(++m_sheet);
            }
            if (readRow(row))
                return true;
            // The XML reader is released before the device it reads from.
            m_xml.reset();
            m_device.reset();
        }
    }

private:
    void readStrings(const QString& part) {
        if (part.isEmpty() || !m_zip.has(part))
            return;
        EntryDevice device(m_zip.open(part));
        QXmlStreamReader xml(&device);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"si")
                continue;
            // Each si item, in order, is one entry; its position is the index that "s" cells use.
            QString s = ElementText(xml, u"rPh");
            unescapeCodes(s);
            // All the strings share one QString, and each one's start offset is pushed. The final
            // push after the loop marks the end of the last, so string i runs from start[i] to
            // start[i+1]. For example, "ab", "" and "c" give "abc" with starts 0, 2, 2, 3.
            m_stringStart.push_back(m_strings.size());
            m_strings += s;
        }
        if (xml.hasError() || device.failed())
            throw Damaged(m_path, xml.hasError() ? xml.errorString() : u"общие строки не читаются"_s);
        m_stringStart.push_back(m_strings.size());
    }
    QString sharedString(QStringView index) const {
        bool ok = false;
        const qsizetype i = index.trimmed().toLongLong(&ok);
        // With 3 strings there are 4 starts: index 2 passes (3 < 4), while index 3, a negative
        // index or a non-number gives empty text.
        if (!ok || i < 0 || size_t(i) + 1 >= m_stringStart.size())
            return {};
        return m_strings.mid(m_stringStart[size_t(i)],
                             m_stringStart[size_t(i) + 1] - m_stringStart[size_t(i)]);
    }

    void openSheet(int sheet) {
        zip_file_t* f = m_zip.open(m_parts[sheet]);
        if (!f)
            throw Damaged(m_path, u"лист «"_s + m_sheets[sheet] + u"» не открывается"_s);
        m_device = std::make_unique<EntryDevice>(f);
        m_xml = std::make_unique<QXmlStreamReader>(m_device.get());
        // Row numbers restart with each sheet.
        m_row = 0;
    }

    void fail() const {
        throw Damaged(m_path, u"лист «"_s + m_sheets[m_sheet] + u"», строка "_s + QString::number(m_row) +
                                  u": "_s +
                                  (m_xml->hasError() ? m_xml->errorString() : u"архив не читается"_s));
    }

    // Reads on to the next row that has cells; false at the end of the sheet.
    bool readRow(Row& row) {
        QXmlStreamReader& xml = *m_xml;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"row")
                continue;
            // A missing or non-positive r gives 0 from toInt, so the row follows the previous one.
            const int r = xml.attributes().value(u"r"_s).toInt();
            m_row = r > 0 ? r : m_row + 1;
            row.sheet = m_sheet;
            row.number = m_row;
            row.cells.clear();
            int column = 0;
            while (!xml.atEnd()) {
                const auto t = xml.readNext();
                if (t == QXmlStreamReader::EndElement && xml.name() == u"row")
                    break;
                if (t == QXmlStreamReader::StartElement && xml.name() == u"c")
                    readCell(row, column);
            }
            // Checked after each row, so a failure names the row it happened in.
            if (xml.hasError() || m_device->failed())
                fail();
            if (!row.cells.isEmpty())
                return true;
        }
        if (xml.hasError() || m_device->failed())
            fail();
        return false;
    }

    void readCell(Row& row, int& column) {
        QXmlStreamReader& xml = *m_xml;
        QString type;
        int style = 0;
        int col = 0;
        for (const QXmlStreamAttribute& a : xml.attributes()) {
            if (a.name() == u"r")
                col = columnOf(a.value());
            else if (a.name() == u"t")
                type = a.value().toString();
            else if (a.name() == u"s")
                style = a.value().toInt();
        }
        // For example, a cell with r="B3" followed by one with no r gives columns 2 and 3.
        column = col > 0 ? col : column + 1;
        QString value;
        bool inlineText = false;
        while (!xml.atEnd()) {
            const auto t = xml.readNext();
            if (t == QXmlStreamReader::EndElement && xml.name() == u"c")
                break;
            if (t != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"v") {
                value = ElementText(xml);
            } else if (xml.name() == u"is") {
                value = ElementText(xml, u"rPh");
                inlineText = true;
            } else {
                // Other children are read through, so their text never reaches value; if several v
                // elements appear, the last one wins.
                ElementText(xml); // a formula and anything else: passed over
            }
        }
        Cell cell;
        cell.column = column;
        if (type == u"s") {
            cell.text = sharedString(value);
        } else if (type == u"inlineStr" || inlineText) {
            // Inline text did not pass through readStrings, so its codes are decoded here.
            unescapeCodes(value);
            cell.text = value;
        } else if (type == u"str" || type == u"e" || type == u"b") {
            // Formula strings, errors and booleans keep their written text.
            cell.text = value;
        } else if (type == u"d") {
            cell.kind = Cell::Date;
            cell.text = value.left(10);
        } else {
            // Cells with no type or another type are read as numbers; a value that is not a number
            // stays text.
            const QString number = NumberText(value);
            if (number.isEmpty()) {
                cell.text = value;
            } else if (style >= 0 && size_t(style) < m_dates.size() && m_dates[size_t(style)] &&
                       SerialDate(number, m_base1904).isValid()) {
                cell.kind = Cell::Date;
                cell.text = SerialDate(number, m_base1904).toString(u"yyyy-MM-dd"_s);
            } else {
                cell.kind = Cell::Number;
                cell.text = number;
            }
        }
        if (HasText(cell.text))
            row.cells.append(std::move(cell));
    }

    QString m_path;
    Archive m_zip;
    QStringList m_parts;
    bool m_base1904 = false;
    std::vector<bool> m_dates;
    QString m_strings;
    std::vector<qsizetype> m_stringStart;
    // The index into m_parts of the open sheet; -1 before the first.
    int m_sheet = -1;
    // The number of the last row element read, used for rows without r and in fail() messages.
    int m_row = 0;
    std::unique_ptr<EntryDevice> m_device;
    std::unique_ptr<QXmlStreamReader> m_xml;
};

} // namespace

bool IsXlsxArchive(const QString& path) {
    const Archive zip(path);
    const QString main = mainPart(zip);
    // The main document must be named workbook.xml, so an archive whose main part has another name
    // is not taken as a workbook.
    return zip.isOpen() && main.endsWith(u"workbook.xml") && zip.has(main);
}

// The constructor throws Damaged when the archive or its workbook part cannot be read.
std::unique_ptr<Reader> OpenXlsx(const QString& path) {
    return std::make_unique<XlsxReader>(path);
}

} // namespace workbook::detail
