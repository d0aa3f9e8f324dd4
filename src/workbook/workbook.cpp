/*
 * Picks the reader for a spreadsheet file by its first bytes and root element, and supplies shared
 * helpers for the format readers: the damaged-file error, the blank-text test, element text
 * collection, number normalising and serial-date conversion. ReadAhead wraps any reader so that a
 * worker thread reads rows in batches while the caller takes them through the same next()
 * interface.
 */
#include "readers.h"

#include <QFile>
#include <QFileInfo>

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace workbook {

// A linear search; a column with no stored cell gives null.
const Cell* Row::at(int column) const {
    for (const Cell& c : cells)
        if (c.column == column)
            return &c;
    return nullptr;
}

namespace detail {

ReadError Damaged(const QString& path, const QString& what) {
    // Example: "C:/in/book.xlsx" with what "no sheet" gives "Файл «book.xlsx» повреждён: no
    // sheet".
    return ReadError(u"Файл «"_s + QFileInfo(path).fileName() + u"» повреждён: "_s + what);
}

bool HasText(QStringView text) {
    for (QChar c : text)
        if (!c.isSpace())
            return true;
    return false;
}

QString ElementText(QXmlStreamReader& xml, QStringView skip) {
    QString out;
    // Depth 1 is the element the reader stands on, and the loop ends on its end tag. Skipping
    // counts the open elements inside a skipped one, so its nested text is dropped too.
    int depth = 1, skipping = 0;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (skipping > 0 || (!skip.isEmpty() && xml.name() == skip))
                ++skipping;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            if (skipping > 0)
                --skipping;
            break;
        case QXmlStreamReader::Characters:
            if (skipping == 0)
                out += xml.text();
            break;
        default:
            break;
        }
    }
    return out;
}

} // namespace detail

namespace {

bool isXml2003(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The root element decides; the reader takes the encoding from the file's own declaration.
    QXmlStreamReader xml(&f);
    while (!xml.atEnd()) {
        // The first start element decides; a file without one is not this format.
        if (xml.readNext() == QXmlStreamReader::StartElement)
            return xml.name() == u"Workbook" &&
                   xml.namespaceUri() == u"urn:schemas-microsoft-com:office:spreadsheet";
    }
    return false;
}

} // namespace

Format Detect(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Format::Unknown;
    // Only the first 512 bytes are read; a file that cannot be opened is Unknown.
    const QByteArray head = f.read(512);
    f.close();
    // A zip head means Xlsx only when the archive holds a workbook; other zips are Unknown.
    if (head.startsWith("PK\x03\x04"))
        return detail::IsXlsxArchive(path) ? Format::Xlsx : Format::Unknown;
    if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return Format::Xls;
    QByteArrayView text(head);
    // A leading three-byte mark and surrounding blanks are skipped before looking for '<'.
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    text = text.trimmed();
    if (text.startsWith("<") && isXml2003(path))
        return Format::Xml2003;
    return Format::Unknown;
}

QString FormatsText() {
    return u"книги Excel (.xlsx, .xls) и таблицы XML 2003 (.xml)"_s;
}

QStringList DialogFilters() {
    return {u"Книги Excel и таблицы XML (*.xlsx *.xls *.xml *.XLSX *.XLS *.XML)"_s,
            u"Книга Excel (*.xlsx *.XLSX)"_s, u"Книга Excel 97-2003 (*.xls *.XLS)"_s,
            u"Таблица XML 2003 (*.xml *.XML)"_s, u"Все файлы (*)"_s};
}

std::unique_ptr<Reader> Open(const QString& path) {
    const QFileInfo fi(path);
    // A missing path or a folder throws before any format is tried.
    if (!fi.isFile())
        throw ReadError(u"Файл не найден: "_s + path);
    switch (Detect(path)) {
    case Format::Xlsx:
        return detail::OpenXlsx(path);
    case Format::Xls:
        return detail::OpenXls(path);
    case Format::Xml2003:
        return detail::OpenXml2003(path);
    case Format::Unknown:
        break;
    }
    // An unknown format throws an error that lists the formats accepted.
    throw ReadError(u"Файл «"_s + fi.fileName() + u"» не читается: загружаются "_s + FormatsText());
}

namespace {

class ReadAheadReader : public Reader {
public:
    explicit ReadAheadReader(std::unique_ptr<Reader> inner)
        : Reader(inner->format()), m_inner(std::move(inner)), m_worker([this] { run(); }) {}
    // Setting stop wakes a worker waiting for room in the queue; join waits for any batch being
    // read to finish.
    ~ReadAheadReader() override {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_worker.join();
    }

    bool next(Row& row) override {
        // A new batch is taken only when the current one is used up; the wait ends when a batch is
        // queued or the worker is done.
        if (m_pos == m_batch.rows.size()) {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return !m_ready.empty() || m_done; });
            // All queued batches are handed out before an error is rethrown, once; after that
            // next() returns false.
            if (m_ready.empty()) {
                if (m_error)
                    std::rethrow_exception(std::exchange(m_error, nullptr));
                return false;
            }
            m_batch = std::move(m_ready.front());
            m_ready.pop_front();
            lock.unlock();
            // Taking a batch frees a place in the queue and wakes the worker if it was waiting for
            // one.
            m_changed.notify_all();
            m_pos = 0;
            // The sheet names only grow, so a shorter list never replaces a longer one.
            if (m_batch.sheets.size() > m_sheets.size())
                m_sheets = m_batch.sheets;
        }
        row = std::move(m_batch.rows[m_pos++]);
        return true;
    }

private:
    // At most 256 rows a batch and at most 4 batches queued, so up to 1024 rows wait ready ahead
    // of the caller.
    static constexpr size_t kBatch = 256, kBatches = 4;
    struct Batch {
        std::vector<Row> rows;
        QStringList sheets; // the names of the sheets met up to the batch's last row
    };

    void run() {
        bool more = true;
        while (more) {
            Batch b;
            b.rows.reserve(kBatch);
            std::exception_ptr error;
            try {
                Row row;
                // A batch closes at 256 rows, at the inner reader's end, or on its exception,
                // which ends reading after that batch.
                while (b.rows.size() < kBatch && (more = m_inner->next(row)))
                    b.rows.push_back(std::move(row));
            } catch (...) {
                error = std::current_exception();
                more = false;
            }
            for (int i = 0; i < m_inner->sheetsMet(); ++i)
                b.sheets << m_inner->sheetName(i);
            std::unique_lock lock(m_mutex);
            // The worker waits while 4 batches are queued, unless the reader is being destroyed,
            // in which case the batch is dropped.
            m_changed.wait(lock, [this] { return m_ready.size() < kBatches || m_stop; });
            if (m_stop)
                return;
            // An empty final batch is not queued, but it still marks the end and carries any
            // error.
            if (!b.rows.empty())
                m_ready.push_back(std::move(b));
            m_error = error;
            m_done = !more;
            lock.unlock();
            m_changed.notify_all();
        }
    }

    std::unique_ptr<Reader> m_inner;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_ready;
    bool m_done = false, m_stop = false;
    std::exception_ptr m_error;
    Batch m_batch;
    size_t m_pos = 0;
    std::thread m_worker; // last: it starts once everything it uses is there
};

} // namespace

std::unique_ptr<Reader> ReadAhead(std::unique_ptr<Reader> reader) {
    return std::make_unique<ReadAheadReader>(std::move(reader));
}

QString NumberText(QStringView raw) {
    // After trimming, accepts an optional sign, ASCII digits with at most one point, and an
    // optional exponent; anything else gives an empty string.
    raw = raw.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < raw.size() && (raw[i] == u'-' || raw[i] == u'+'))
        negative = raw[i++] == u'-';
    QString digits;
    qsizetype point = -1;
    for (; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
        else if (c == u'.' && point < 0)
            point = digits.size();
        else
            break;
    }
    if (digits.isEmpty())
        return {};
    if (point < 0)
        point = digits.size();
    if (i < raw.size()) {
        if (raw[i] != u'e' && raw[i] != u'E')
            return {};
        bool ok = false;
        const int exponent = raw.sliced(i + 1).toInt(&ok);
        // The exponent is bounded to ±400, which bounds the zero padding below.
        if (!ok || exponent > 400 || exponent < -400)
            return {};
        point += exponent;
    }
    // The digits with the point at `point` (which may lie outside them): whole part and fraction.
    if (point < 0) {
        // Example: "1e-3" has digits "1" and point -2, padded to "001" with point 0, giving
        // "0.001".
        digits.prepend(QString(-point, u'0'));
        point = 0;
    }
    // Example: "-1.5e2" has digits "15" and point 3, padded to "150", giving "-150".
    if (point > digits.size())
        digits.append(QString(point - digits.size(), u'0'));
    QString whole = digits.left(point), fraction = digits.mid(point);
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = u"0"_s;
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    // Zero drops its sign: "-0.00" gives "0".
    const bool zero = whole == u"0"_s && fraction.isEmpty();
    return (negative && !zero ? u"-"_s : QString()) + whole +
           (fraction.isEmpty() ? QString() : u'.' + fraction);
}

QDate SerialDate(QStringView number, bool base1904) {
    const QString text = NumberText(number);
    // Negative and unreadable numbers give no date; any fraction is cut off.
    if (text.isEmpty() || text.startsWith(u'-'))
        return {};
    bool ok = false;
    const qint64 days =
        QStringView(text).left(text.indexOf(u'.') < 0 ? text.size() : text.indexOf(u'.')).toLongLong(&ok);
    if (!ok || days > 2958465) // 31.12.9999
        return {};
    // Example: in the 1904 system, 0 is 1.1.1904 and 1 is 2.1.1904.
    if (base1904)
        return QDate(1904, 1, 1).addDays(days);
    if (days < 1 || days == 60)
        return {};
    // Example: 1 gives 1.1.1900, 59 gives 28.2.1900 and 61 gives 1.3.1900; 60 and 0 give no date.
    return days < 60 ? QDate(1899, 12, 31).addDays(days) : QDate(1899, 12, 30).addDays(days);
}

} // namespace workbook
