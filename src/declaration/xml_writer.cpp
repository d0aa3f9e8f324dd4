/*
 * Writes a windows-1251 XML file from Qt strings and formats numbers and dates for it. Writer
 * fills a byte buffer in memory; flush hands a full buffer to a background thread that writes it
 * with ::write while the writer fills the other one, the two swapped under a mutex. A file that
 * fits one buffer is written by finish directly, without the thread. Text that cannot be encoded,
 * or is a control character, stops the export with an ExportError naming the field through
 * FieldLabel. finish must be called for the last bytes and any write failure to reach the file and
 * the caller; the destructor only waits for and joins the thread.
 */
#include "xml_writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include <cerrno>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace decl {

ExportError::ExportError(const QString& t, const QString& f, const QString& p)
    : std::runtime_error(QString(t + u' ' + p + u' ' + f).toStdString()), text(t), field(f), place(p) {}

QString ExportError::message() const {
    QString where = place;
    if (!field.isEmpty())
        where += (where.isEmpty() ? QString() : u": "_s) + field;
    // Example: text T, place a.xml, field F gives "T", a line break, then "a.xml: F"; with neither
    // place nor field, only T.
    return where.isEmpty() ? text : text + u'\n' + where;
}

QString FieldLabel(const QString& xmlName) {
    static const QHash<QString, QString> labels = {
        {u"ИдФайл"_s, u"имя файла"_s},
        {u"Период"_s, u"код периода"_s},
        {u"ОтчетГод"_s, u"отчетный год"_s},
        {u"КодНО"_s, u"код налогового органа"_s},
        {u"ПоМесту"_s, u"код места представления"_s},
        {u"ОКВЭД"_s, u"код ОКВЭД"_s},
        {u"Тлф"_s, u"телефон"_s},
        {u"НаимОрг"_s, u"наименование организации"_s},
        {u"ИННЮЛ"_s, u"ИНН"_s},
        {u"ИННФЛ"_s, u"ИНН"_s},
        {u"КПП"_s, u"КПП"_s},
        {u"ФормРеорг"_s, u"код формы реорганизации"_s},
        {u"Фамилия"_s, u"фамилия"_s},
        {u"Имя"_s, u"имя"_s},
        {u"Отчество"_s, u"отчество"_s},
        {u"ФИО"_s, u"фамилия, имя, отчество подписанта"_s},
        {u"ПрПодп"_s, u"признак лица, подписавшего документ"_s},
        {u"НаимДок"_s, u"документ, подтверждающий полномочия представителя"_s},
        {u"ОКТМО"_s, u"код ОКТМО"_s},
        {u"НомДогИТ"_s, u"номер договора инвестиционного товарищества"_s},
        {u"КППИно"_s, u"КПП иностранной организации"_s},
        {u"КодОпер"_s, u"код операции"_s},
        {u"НаимПрод"_s, u"наименование продавца"_s},
        {u"НаимООС"_s, u"наименование объекта недвижимости"_s},
        {u"НаимНедв"_s, u"наименование объекта недвижимости"_s},
        {u"КодОпНедв"_s, u"код операции"_s},
        {u"КодРегион"_s, u"код региона местонахождения объекта недвижимости"_s},
        {u"НомСчФОтПрод"_s, u"номер счета-фактуры"_s},
        {u"ДатаСчФОтПрод"_s, u"дата счета-фактуры"_s},
        {u"КодОпООС"_s, u"код операции"_s},
        {u"ГодОтч"_s, u"год"_s},
        {u"КППИнУч"_s, u"КПП подразделения"_s},
        {u"НомСчФПрод"_s, u"номер счета-фактуры"_s},
        {u"НомКСчФПрод"_s, u"номер корректировочного счета-фактуры"_s},
        {u"НомСчФ"_s, u"номер счета-фактуры"_s},
        {u"ДатаСчФПрод"_s, u"дата счета-фактуры"_s},
        {u"ДатаПолуч"_s, u"дата получения"_s},
        {u"НомДокПдтвУпл"_s, u"номер документа об оплате"_s},
        {u"НомДокПдтвОпл"_s, u"номер документа об оплате"_s},
        {u"РегНомТД"_s, u"номер таможенной декларации"_s},
        {u"НомТД"_s, u"номер таможенной декларации"_s},
        {u"КодВидОпер"_s, u"код вида операции"_s},
    };
    const auto it = labels.constFind(xmlName);
    // A known name comes back as its label with the XML name in parentheses, an unknown one as the
    // bare name.
    return it == labels.cend() ? xmlName : *it + u" ("_s + xmlName + u')';
}

namespace xml {

namespace {

inline int encode(char16_t c) {
    return detail::Encode(c);
}

// The character at `i` as a code point (a surrogate pair taken whole) and how many units it takes.
char32_t codePoint(QStringView s, qsizetype i, qsizetype* units) {
    const char16_t c = s[i].unicode();
    // A high surrogate without a low one after it, or a lone low one, comes back as its own unit
    // with units set to 1.
    if (QChar::isHighSurrogate(c) && i + 1 < s.size() && QChar::isLowSurrogate(s[i + 1].unicode())) {
        *units = 2;
        return QChar::surrogateToUcs4(c, s[i + 1].unicode());
    }
    *units = 1;
    return c;
}

QString describe(char32_t c) {
    // Upper-case hex padded to at least four digits: 0x41 gives «A» (U+0041).
    const QString hex = QString::number(uint(c), 16).toUpper().rightJustified(4, u'0');
    // Control characters and lone surrogate units cannot be shown, so only their code is given.
    if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF))
        return u"U+"_s + hex;
    return u'«' + QString::fromUcs4(&c, 1) + u"» (U+"_s + hex + u')';
}

// Writes value / 10^scale with `scale` decimals ("-0.50", "1235"); at most 22 bytes.
} // namespace

char* detail::PutScaled(char* p, qint64 value, int scale) {
    static constexpr char pairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    static constexpr quint64 powers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
    // Negating in unsigned arithmetic keeps the lowest qint64 in range.
    quint64 a = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    if (value < 0)
        *p++ = '-';
    quint64 fraction = 0;
    // scale indexes powers, so it must be 0 to 7.
    if (scale > 0) {
        fraction = a % powers[scale];
        a /= powers[scale];
    }
    // The whole part: its length first (from the count of its binary digits), then its digits from the end,
    // two at a time.
    static constexpr quint64 tens[] = {1ULL,
                                       10ULL,
                                       100ULL,
                                       1000ULL,
                                       10000ULL,
                                       100000ULL,
                                       1000000ULL,
                                       10000000ULL,
                                       100000000ULL,
                                       1000000000ULL,
                                       10000000000ULL,
                                       100000000000ULL,
                                       1000000000000ULL,
                                       10000000000000ULL,
                                       100000000000000ULL,
                                       1000000000000000ULL,
                                       10000000000000000ULL,
                                       100000000000000000ULL,
                                       1000000000000000000ULL,
                                       10000000000000000000ULL};
    // Example: a = 1234 has bit width 11, 11 × 1233 >> 12 = 3, and 1234 ≥ tens[3] makes n = 4; a =
    // 0 counts as one digit through the | 1.
    const int guess = (std::bit_width(a | 1) * 1233) >> 12;
    const int n = guess == 0 ? 1 : guess + (a >= tens[guess] ? 1 : 0);
    char* d = p + n;
    // Digits are written backwards from p + n, so the count above must be exact; each remainder
    // below 100 takes its two characters from pairs.
    while (a >= 100) {
        d -= 2;
        std::memcpy(d, pairs + 2 * (a % 100), 2);
        a /= 100;
    }
    // One or two digits remain: a two-digit rest fills the first two places, a single digit the
    // first.
    if (a >= 10)
        std::memcpy(d - 2, pairs + 2 * a, 2);
    else
        d[-1] = char('0' + a);
    p += n;
    // Example: value -50, scale 2 leaves a = 0 and fraction 50, giving "-0.50"; a fraction of 5
    // keeps its leading zero as "05".
    if (scale == 2) {
        *p++ = '.';
        std::memcpy(p, pairs + 2 * fraction, 2);
        p += 2;
    } else if (scale > 0) {
        *p++ = '.';
        // Other scales write the fraction's digits from the last, keeping its leading zeros.
        for (int i = scale - 1; i >= 0; --i) {
            p[i] = char('0' + fraction % 10);
            fraction /= 10;
        }
        p += scale;
    }
    return p;
}

char* detail::PutDate(char* p, const QDate& date) {
    const qint64 z = date.toJulianDay() - 1721120; // days from 1 March of year 0
    // Example: 1 March 2000 is Julian day 2451605, so z = 730485, era = 5, doe, yoe, doy and mp
    // are 0, and the result is day 1, month 3, year 2000.
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    const int day = int(doy - (153 * mp + 2) / 5 + 1);
    // Counted from March, mp 0 to 9 are March to December and 10, 11 January and February, which
    // belong to the next year.
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    const int y = int(yoe + era * 400 + (m <= 2 ? 1 : 0));
    p[0] = char('0' + day / 10);
    p[1] = char('0' + day % 10);
    p[2] = '.';
    p[3] = char('0' + m / 10);
    p[4] = char('0' + m % 10);
    p[5] = '.';
    // Each year digit is taken modulo 10, so the output is always ten bytes in the form
    // dd.mm.yyyy.
    p[6] = char('0' + y / 1000 % 10);
    p[7] = char('0' + y / 100 % 10);
    p[8] = char('0' + y / 10 % 10);
    p[9] = char('0' + y % 10);
    return p + 10;
}

namespace {

std::string scaledText(qint64 value, int scale) {
    // Larger than the 22 bytes PutScaled can write.
    char buf[32];
    return std::string(buf, detail::PutScaled(buf, value, scale));
}

// What the buffer keeps past its end for names copied whole.
constexpr size_t kSlack = 2 * Name::Capacity;

} // namespace

int Cp1251Byte(char32_t c) {
    // Characters beyond the 16-bit range never encode and give -1.
    return c > 0xFFFF ? -1 : encode(char16_t(c));
}

std::string FmtWhole(core::Money m) {
    return scaledText(m.roundedRoubles(), 0);
}

std::string FmtWhole(const fb::Scaled& v) {
    return scaledText(fb::rescale(v, 0).value, 0);
}

std::string FmtKopecks(core::Money m) {
    // Kopecks shown as roubles with two decimals: 12345 gives "123.45".
    return scaledText(m.kopecks(), 2);
}

std::string FmtTenths(const fb::Scaled& v) {
    return scaledText(fb::rescale(v, 1).value, 1);
}

std::string FmtDate(const QDate& d) {
    // An invalid date writes nothing rather than a wrong date.
    if (!d.isValid())
        return std::string();
    char buf[10];
    return std::string(buf, detail::PutDate(buf, d));
}

struct Writer::Output {
    QFile file;
    int fd = -1;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable changed;
    // Swapped with the writer's buffer on each flush; the thread reads it only while busy.
    std::vector<char> pending; // the buffer the thread writes
    size_t pendingSize = 0;
    // busy: pending holds bytes not yet written; stop: the thread should end once it is not busy.
    bool busy = false, stop = false;
    // Only the first write failure is kept; later ones are dropped.
    QString error;

    explicit Output(const QString& path) : file(path) {}

    // Writes all of it; the system's reason when it cannot.
    QString writeAll(const char* data, size_t size) {
        while (size > 0) {
            const ssize_t n = ::write(fd, data, size);
            // A write cut short by a signal is tried again.
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return QString::fromLocal8Bit(std::strerror(n < 0 ? errno : ENOSPC));
            data += n;
            size -= size_t(n);
        }
        return QString();
    }

    void run() {
        std::unique_lock lock(mutex);
        for (;;) {
            // The thread sleeps until a buffer is handed over or stop is set.
            changed.wait(lock, [this] { return busy || stop; });
            // Stop ends the thread only when no buffer is waiting, so a handed-over buffer is
            // written first.
            if (!busy)
                return;
            // The lock is dropped during the write so the writer can keep filling its own buffer,
            // waiting only in idle.
            lock.unlock();
            const QString failure = writeAll(pending.data(), pendingSize);
            lock.lock();
            if (error.isEmpty())
                error = failure;
            busy = false;
            // Wakes the writer waiting in idle.
            changed.notify_all();
        }
    }

    // Waits for the thread to be done with its buffer; the first failure of a write so far.
    QString idle(std::unique_lock<std::mutex>& lock) {
        changed.wait(lock, [this] { return !busy; });
        return error;
    }

    void finishThread() {
        if (!thread.joinable())
            return;
        {
            std::unique_lock lock(mutex);
            // Lets the last handed-over buffer finish before stop is set.
            idle(lock);
            stop = true;
        }
        changed.notify_all();
        thread.join();
    }
};

// Both buffers start at the same size, twice FlushAt.
Writer::Writer(const QString& path) : m_out(std::make_unique<Output>(path)), m_buf(2 * Writer::FlushAt) {
    // Unbuffered, because Writer does its own buffering and writes through the file descriptor.
    if (!m_out->file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw ExportError(u"Файл не создан: "_s + m_out->file.errorString(), QString(), path);
    m_out->fd = m_out->file.handle();
    m_out->pending.resize(m_buf.size());
    m_p = m_buf.data();
    // m_end lies kSlack short of the real end, so writes that pass it still fit.
    m_end = m_buf.data() + m_buf.size() - kSlack;
}

Writer::~Writer() {
    // Only waits for and joins the thread; bytes still in m_buf are not written without finish.
    m_out->finishThread();
}

void Writer::makeRoom(size_t n) {
    flush();
    // A request larger than the whole buffer grows it; what it held already went out in flush.
    if (n + kSlack > m_buf.size()) {
        m_buf.resize(n + kSlack);
        m_p = m_buf.data();
        m_end = m_buf.data() + m_buf.size() - kSlack;
    }
}

void Writer::declaration() {
    // The XML declaration names windows-1251, the encoding putText writes, and ends with CRLF.
    static constexpr std::string_view d = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n";
    char* p = room(d.size());
    std::memcpy(p, d.data(), d.size());
    m_p = p + d.size();
}

void Writer::putText(QStringView value, const Name& field, qsizetype from) {
    char* p = m_p;
    const char16_t* s = reinterpret_cast<const char16_t*>(value.data());
    const qsizetype size = value.size();
    for (qsizetype i = from; i < size; ++i) {
        const char16_t c = s[i];
        // Printable ASCII is written as itself, the five XML specials as entity references.
        if (c >= 0x20 && c < 0x80) {
            switch (c) {
            case u'&':
                std::memcpy(p, "&amp;", 5);
                p += 5;
                break;
            case u'<':
                std::memcpy(p, "&lt;", 4);
                p += 4;
                break;
            case u'>':
                std::memcpy(p, "&gt;", 4);
                p += 4;
                break;
            case u'"':
                std::memcpy(p, "&quot;", 6);
                p += 6;
                break;
            case u'\'':
                std::memcpy(p, "&apos;", 6);
                p += 6;
                break;
            default:
                *p++ = char(c);
            }
            continue;
        }
        // A tab or a line break stays what it is through the attribute normalization of a reader.
        if (c == u'\t' || c == u'\n' || c == u'\r') {
            const char* ref = c == u'\t' ? "&#9;" : c == u'\n' ? "&#10;" : "&#13;";
            const size_t len = c == u'\t' ? 4 : 5;
            std::memcpy(p, ref, len);
            p += len;
            continue;
        }
        // Other control characters are refused; everything else goes through the Windows-1251
        // encoding, where -1 means it has no byte.
        const int b = c < 0x20 ? -1 : encode(c);
        if (b < 0) {
            qsizetype units = 1;
            // The whole surrogate pair is named in the message, not its first half.
            const char32_t cp = codePoint(value, i, &units);
            const QString f = FieldLabel(field.text());
            if (c < 0x20)
                throw ExportError(u"Символ "_s + describe(cp) + u" недопустим в файле XML"_s, f);
            throw ExportError(u"Символ "_s + describe(cp) + u" нельзя записать в кодировке Windows-1251"_s,
                              f);
        }
        *p++ = char(b);
    }
    m_p = p;
}

void Writer::attrAscii(const Name& n, std::string_view value) {
    // The value is copied unescaped, one byte per char, then the closing quote.
    char* p = startAttr(n, value.size() + 1);
    std::memcpy(p, value.data(), value.size());
    p += value.size();
    *p++ = '"';
    m_p = p;
}

void Writer::close() {
    // Pops the name of the innermost open element.
    const Name& n = m_stack[--m_depth];
    char* p = room(2 * size_t(m_depth) + n.bytes().size() + 5);
    p = putIndent(p);
    *p++ = '<';
    *p++ = '/';
    p = putName(p, n);
    *p++ = '>';
    endLine(p);
}

void Writer::textElement(const Name& n, QStringView value) {
    // Six bytes per UTF-16 unit cover the longest escapes, &quot; and &apos;, so putText needs no
    // room check of its own.
    char* p = room(2 * size_t(m_depth) + 2 * n.bytes().size() + 7 + 6 * size_t(value.size()));
    p = putIndent(p);
    *p++ = '<';
    p = putName(p, n);
    *p++ = '>';
    m_p = p;
    // putText works on m_p, so p is handed over and taken back around it.
    putText(value, n, 0);
    p = m_p;
    *p++ = '<';
    *p++ = '/';
    p = putName(p, n);
    *p++ = '>';
    endLine(p);
}

void Writer::flush(bool last) {
    const size_t size = size_t(m_p - m_buf.data());
    Output& o = *m_out;
    const auto failed = [&o](const QString& why) {
        return ExportError(u"Ошибка записи файла: "_s + why, QString(), o.file.fileName());
    };
    // Only when the thread was never started can the last buffer be written here directly;
    // otherwise it must follow the earlier buffers through the thread.
    if (last && !o.thread.joinable()) {
        // A file that fits one buffer needs no thread.
        const QString why = o.writeAll(m_buf.data(), size);
        if (!why.isEmpty())
            throw failed(why);
    } else if (size > 0) {
        {
            std::unique_lock lock(o.mutex);
            // Waits for the previous buffer; a failure it met stops the export before more is
            // queued.
            const QString why = o.idle(lock);
            if (!why.isEmpty())
                throw failed(why);
            // The full buffer goes to the thread, the one it has written comes back to be filled.
            std::swap(o.pending, m_buf);
            o.pendingSize = size;
            o.busy = true;
            // The thread starts with the first full buffer.
            if (!o.thread.joinable())
                o.thread = std::thread([&o] { o.run(); });
        }
        o.changed.notify_all();
    }
    // Counts bytes handed to the thread or written here, not bytes confirmed on disk.
    m_written += qint64(size);
    m_p = m_buf.data();
    m_end = m_buf.data() + m_buf.size() - kSlack;
}

void Writer::finish() {
    // The last buffer goes out first; finishThread then waits for it so the thread's last failure
    // is seen before the file is closed.
    flush(true);
    m_out->finishThread();
    if (!m_out->error.isEmpty())
        throw ExportError(u"Ошибка записи файла: "_s + m_out->error, QString(), m_out->file.fileName());
    m_out->file.close();
}

} // namespace xml
} // namespace decl
