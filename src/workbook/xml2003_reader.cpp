// The XML spreadsheet of 2003 (what Excel saves as "XML Spreadsheet 2003"): Worksheet, Row, Cell and Data
// elements read as a stream. A row or a cell with its own index (ss:Index) stands where the index puts it,
// and a cell merged across (ss:MergeAcross) takes the columns it covers, so cells left out do not shift the
// others.
#include "readers.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace workbook::detail {

namespace {

class Xml2003Reader : public Reader {
public:
    explicit Xml2003Reader(const QString& path) : Reader(Format::Xml2003), m_path(path), m_file(path) {
        if (!m_file.open(QIODevice::ReadOnly))
            throw ReadError(u"Файл не открывается: "_s + path);
        m_xml.setDevice(&m_file);
    }

    bool next(Row& row) override {
        while (!m_xml.atEnd()) {
            if (m_xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QStringView name = m_xml.name();
            if (name == u"Worksheet") {
                m_sheets.append(attribute(u"Name"));
                m_row = 0;
            } else if (name == u"Row" && !m_sheets.isEmpty()) {
                const int index = attribute(u"Index").toInt();
                m_row = index > 0 ? index : m_row + 1;
                row.sheet = int(m_sheets.size()) - 1;
                row.number = m_row;
                row.cells.clear();
                readCells(row);
                if (!row.cells.isEmpty())
                    return true;
            }
        }
        if (m_xml.hasError())
            throw Damaged(m_path, u"строка файла "_s + QString::number(m_xml.lineNumber()) + u": "_s +
                                      m_xml.errorString());
        return false;
    }

private:
    QString attribute(QStringView name) const {
        for (const QXmlStreamAttribute& a : m_xml.attributes())
            if (a.name() == name)
                return a.value().toString();
        return {};
    }

    void readCells(Row& row) {
        int column = 0;
        while (!m_xml.atEnd()) {
            const auto t = m_xml.readNext();
            if (t == QXmlStreamReader::EndElement && m_xml.name() == u"Row")
                return;
            if (t != QXmlStreamReader::StartElement || m_xml.name() != u"Cell")
                continue;
            const int index = attribute(u"Index").toInt();
            column = index > 0 ? index : column + 1;
            const int across = std::max(0, attribute(u"MergeAcross").toInt());
            Cell cell;
            cell.column = column;
            column += across;
            // The cell's Data (a comment's text is no value); rich text inside it is read as its plain text.
            while (!m_xml.atEnd()) {
                const auto u = m_xml.readNext();
                if (u == QXmlStreamReader::EndElement && m_xml.name() == u"Cell")
                    break;
                if (u != QXmlStreamReader::StartElement)
                    continue;
                if (m_xml.name() != u"Data") {
                    ElementText(m_xml);
                    continue;
                }
                const QString type = attribute(u"Type");
                const QString text = ElementText(m_xml);
                if (type == u"Number" && !NumberText(text).isEmpty()) {
                    cell.kind = Cell::Number;
                    cell.text = NumberText(text);
                } else if (type == u"DateTime" &&
                           QDate::fromString(text.left(10), u"yyyy-MM-dd"_s).isValid()) {
                    cell.kind = Cell::Date;
                    cell.text = text.left(10);
                } else {
                    cell.text = text;
                }
            }
            if (HasText(cell.text))
                row.cells.append(std::move(cell));
        }
    }

    QString m_path;
    QFile m_file;
    QXmlStreamReader m_xml;
    int m_row = 0;
};

} // namespace

std::unique_ptr<Reader> OpenXml2003(const QString& path) {
    return std::make_unique<Xml2003Reader>(path);
}

} // namespace workbook::detail
