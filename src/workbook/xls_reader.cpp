// The binary workbooks of Excel 97-2003 (and the older BIFF versions) through FreeXL, which reads the whole
// compound file itself (such a workbook holds at most 65,536 rows a sheet).
#include "readers.h"

#include <QFile>

#include <freexl.h>

#include <charconv>

using namespace Qt::Literals::StringLiterals;

namespace workbook::detail {

namespace {

// Reads the workbook through one FreeXL handle. The constructor opens the file and learns the
// sheet count. Each next() call walks the selected sheet's rows by 0-based index and asks for
// every column up to the sheet's width. When a sheet runs out, selectSheet moves on to the next
// one. m_sheet starts at -1 and m_rows at 0, so the first call selects sheet 0.
class XlsReader : public Reader {
public:
    explicit XlsReader(const QString& path) : Reader(Format::Xls), m_path(path) {
        const int rc = freexl_open(QFile::encodeName(path).constData(), &m_handle);
        if (rc != FREEXL_OK) {
            m_handle = nullptr;
            // The two codes that mean no workbook stream or no compound file get a plain message;
            // any other failure is reported by its FreeXL code.
            throw Damaged(path, rc == FREEXL_BIFF_WORKBOOK_NOT_FOUND || rc == FREEXL_INVALID_CFBF_HEADER
                                    ? u"в файле нет книги Excel"_s
                                    : u"FreeXL не читает файл (код "_s + QString::number(rc) + u')');
        }
        unsigned int value = 0;
        if (freexl_get_info(m_handle, FREEXL_BIFF_PASSWORD, &value) == FREEXL_OK &&
            value == FREEXL_BIFF_OBFUSCATED)
            throw ReadError(u"Книга защищена паролем: снимите защиту и сохраните книгу заново"_s);
        // If the count cannot be read, m_count stays 0 and next() returns false at once.
        if (freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &value) == FREEXL_OK)
            m_count = value;
    }
    ~XlsReader() override {
        if (m_handle)
            freexl_close(m_handle);
    }

    bool next(Row& row) override {
        for (;;) {
            if (m_row >= m_rows) {
                // Example: with 3 sheets, m_sheet goes 0, 1, 2; at 2, 2 + 1 >= 3 ends the
                // workbook.
                if (m_sheet + 1 >= int(m_count))
                    return false;
                selectSheet(++m_sheet);
                continue;
            }
            row.sheet = m_sheet;
            // FreeXL counts rows from 0, while Row::number counts from 1.
            row.number = int(m_row) + 1;
            row.cells.clear();
            for (unsigned short c = 0; c < m_columns; ++c) {
                FreeXL_CellValue v;
                // Any cell FreeXL cannot give stops the whole read, naming it as 1-based
                // row:column.
                if (freexl_get_cell_value(m_handle, m_row, c, &v) != FREEXL_OK)
                    throw Damaged(m_path,
                                  u"ячейка "_s + QString::number(m_row + 1) + u':' + QString::number(c + 1));
                Cell cell;
                cell.column = c + 1;
                switch (v.type) {
                case FREEXL_CELL_INT:
                    cell.kind = Cell::Number;
                    cell.text = QString::number(v.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE: {
                    char buffer[64];
                    // to_chars without a format gives the shortest text that reads back to the
                    // same double, which may use an exponent; NumberText rewrites it as a plain
                    // decimal.
                    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v.value.double_value).ptr;
                    cell.kind = Cell::Number;
                    cell.text = NumberText(QString::fromLatin1(buffer, end - buffer));
                    break;
                }
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                    cell.kind = Cell::Date;
                    // Only the first ten characters are kept (the yyyy-MM-dd part), so the time of
                    // a date-time is dropped.
                    cell.text = QString::fromUtf8(v.value.text_value).left(10);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                // Times stay text cells, not dates.
                case FREEXL_CELL_TIME:
                    cell.text = QString::fromUtf8(v.value.text_value);
                    break;
                default:
                    // Any other cell type is passed over: continue moves to the next column
                    // without appending.
                    continue;
                }
                if (HasText(cell.text))
                    row.cells.append(std::move(cell));
            }
            // The row counter moves on before the emptiness check, so an empty row is skipped and
            // the loop reads the one after it.
            ++m_row;
            if (!row.cells.isEmpty())
                return true;
        }
    }

private:
    void selectSheet(int sheet) {
        const char* name = nullptr;
        if (freexl_select_active_worksheet(m_handle, static_cast<unsigned short>(sheet)) != FREEXL_OK ||
            freexl_worksheet_dimensions(m_handle, &m_rows, &m_columns) != FREEXL_OK)
            throw Damaged(m_path, u"лист "_s + QString::number(sheet + 1) + u" не читается"_s);
        freexl_get_worksheet_name(m_handle, static_cast<unsigned short>(sheet), &name);
        // A sheet without a name is called by its 1-based number, so m_sheets stays indexed like
        // m_sheet.
        m_sheets.append(name ? QString::fromUtf8(name) : QString::number(sheet + 1));
        m_row = 0;
    }

    QString m_path;
    const void* m_handle = nullptr;
    unsigned int m_count = 0;
    int m_sheet = -1;
    // m_rows is the selected sheet's height; m_row is the next 0-based row to read.
    unsigned int m_rows = 0, m_row = 0;
    unsigned short m_columns = 0;
};

} // namespace

std::unique_ptr<Reader> OpenXls(const QString& path) {
    return std::make_unique<XlsReader>(path);
}

} // namespace workbook::detail
