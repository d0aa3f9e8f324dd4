/*
 * Prepares an SQL text with :NAME placeholders in a transaction, binds values to it by name and
 * moves values to and from the engine's message buffers. The constructor rewrites the placeholders
 * to ?, encodes the text with toWin1251, prepares it, and records the type and buffer offsets of
 * the output columns in m_columns. m_out is the single row buffer that execute() and fetch() fill
 * and that value() and isNull() decode. Before a run, inputMetadata() works out a message
 * description from the current values, reusing it while their shape stays the same, and
 * fillInput() packs the values into m_in. Blob parameters and columns are written and read through
 * the statement's transaction.
 */
#include "statement.h"

#include "api.h"
#include "charset.h"
#include "connection.h"
#include "transaction.h"

#include <cstring>

using namespace Firebird;
using namespace Qt::Literals::StringLiterals;

namespace fb {

using detail::guarded;
using detail::Status;

namespace {
// Character set numbers compared with Column::charSet and passed as ParamShape::charSet; octets
// select raw QByteArray handling, while Win1251 text goes through toWin1251/fromWin1251.
constexpr unsigned csOctets = 1;
constexpr unsigned csWin1251 = 52;
constexpr int julianOfFirebirdZero = 2400001; // ISC_DATE counts days from 17.11.1858

bool isExact(unsigned t) {
    return t == SQL_SHORT || t == SQL_LONG || t == SQL_INT64;
}

// Copies bytes instead of casting, so a value can be read at any offset the metadata gives,
// whatever its alignment.
template <class T> T load(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class T> void store(unsigned char* p, T v) {
    std::memcpy(p, &v, sizeof v);
}

// Reads the blob in 16 KiB pieces. RESULT_SEGMENT means only part of a segment fitted into buf, so
// that piece is kept and reading goes on. Any other result, such as the end of the data, ends the
// loop.
QByteArray readBlob(Transaction& tr, ISC_QUAD id) {
    Status st;
    return guarded([&] {
        IBlob* blob = tr.connection().handle()->openBlob(&st, tr.handle(), &id, 0, nullptr);
        QByteArray out;
        char buf[16384];
        for (;;) {
            unsigned got = 0;
            const int r = blob->getSegment(&st, sizeof buf, buf, &got);
            if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT)
                out.append(buf, got);
            else
                break;
        }
        blob->close(&st);
        return out;
    });
}

// Creates a new blob in the transaction and returns its id, which is what the parameter message
// carries in place of the bytes.
ISC_QUAD writeBlob(Transaction& tr, const QByteArray& data) {
    Status st;
    return guarded([&] {
        ISC_QUAD id;
        IBlob* blob = tr.connection().handle()->createBlob(&st, tr.handle(), &id, 0, nullptr);
        // Writes at most 32768 bytes per putSegment. An empty array writes no segment and still
        // yields a blob id.
        for (qsizetype pos = 0; pos < data.size(); pos += 32768) {
            const qsizetype len = qMin<qsizetype>(32768, data.size() - pos);
            blob->putSegment(&st, unsigned(len), data.constData() + pos);
        }
        blob->close(&st);
        return id;
    });
}

} // namespace

// Copies the SQL through unchanged except for placeholders. For example, "a = :x and b = ':y' --
// :z" becomes "a = ? and b = ':y' -- :z" and appends only "X" to names.
QString parseNamedParams(const QString& sql, QStringList* names) {
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            // Stops at a closing quote that is not doubled; a doubled quote such as 'it''s' is
            // skipped two characters at a time. An unterminated quote runs to the end of the text.
            while (j < n && !(sql.at(j) == c && !(j + 1 < n && sql.at(j + 1) == c)))
                j += (sql.at(j) == c) ? 2 : 1;
            out += sql.mid(i, j + 1 - i);
            i = j + 1;
            continue;
        }
        // A line comment is copied up to, but not including, the newline; the newline is copied on
        // the next pass.
        if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            qsizetype e = sql.indexOf(u'\n', i);
            e = e < 0 ? n : e;
            out += sql.mid(i, e - i);
            i = e;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            qsizetype e = sql.indexOf(u"*/"_s, i + 2);
            e = e < 0 ? n : e + 2;
            out += sql.mid(i, e - i);
            i = e;
            continue;
        }
        // A colon counts only when a letter or underscore follows, so "::" and ":1" are copied as
        // they are.
        if (c == u':' && i + 1 < n && (sql.at(i + 1).isLetter() || sql.at(i + 1) == u'_')) {
            qsizetype j = i + 1;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == u'_' || sql.at(j) == u'$'))
                ++j;
            // Names are stored upper case, so :id and :ID are the same parameter.
            names->append(sql.mid(i + 1, j - i - 1).toUpper());
            out += u'?';
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

// Maps each placeholder to its distinct name. For ":A + :B + :A", m_paramNames is [A, B, A],
// m_distinct is [A, B], m_slotOf is [0, 1, 0] and m_values holds two values.
Statement::Statement(Transaction& tr, const QString& sql) : m_tr(tr) {
    const QString text = parseNamedParams(sql, &m_paramNames);
    for (const QString& p : std::as_const(m_paramNames)) {
        if (!m_distinct.contains(p))
            m_distinct.append(p);
        m_slotOf.push_back(int(m_distinct.indexOf(p)));
    }
    m_values.resize(m_distinct.size());
    // The statement text is sent in Win1251, the same encoding used for text parameters and
    // columns.
    const QByteArray bytes = toWin1251(text);
    Status st;
    guarded([&] {
        m_stmt = tr.connection().handle()->prepare(&st, tr.handle(), 0, bytes.constData(), 3,
                                                   IStatement::PREPARE_PREFETCH_METADATA);
        m_type = m_stmt->getType(&st);
        m_inMeta = m_stmt->getInputMetadata(&st);
        m_outMeta = m_stmt->getOutputMetadata(&st);
        const unsigned count = m_outMeta->getCount(&st);
        m_columns.resize(count);
        for (unsigned i = 0; i < count; ++i) {
            Column& c = m_columns[i];
            c.name = fromWin1251(QByteArray(m_outMeta->getAlias(&st, i)));
            // Clears the nullable bit, so that the switch in decodeColumn compares plain SQL_*
            // types.
            c.type = m_outMeta->getType(&st, i) & ~1u;
            c.subType = m_outMeta->getSubType(&st, i);
            // The engine reports scale as a negative power of ten; it is negated so Column::scale
            // counts digits after the point, e.g. -2 becomes 2.
            c.scale = -m_outMeta->getScale(&st, i);
            c.length = m_outMeta->getLength(&st, i);
            c.offset = m_outMeta->getOffset(&st, i);
            c.nullOffset = m_outMeta->getNullOffset(&st, i);
            c.charSet = m_outMeta->getCharSet(&st, i);
        }
        // The row buffer is zero-filled and sized once here; every execute with outputs and every
        // fetch overwrites it in place.
        m_out.assign(m_outMeta->getMessageLength(&st), 0);
    });
}

// Errors from closing the cursor are swallowed, so destruction does not throw. The metadata
// objects are released before the statement is freed.
Statement::~Statement() {
    Status st;
    try {
        close();
    } catch (...) {
    }
    if (m_builtMeta)
        m_builtMeta->release();
    if (m_inMeta)
        m_inMeta->release();
    if (m_outMeta)
        m_outMeta->release();
    // When free() fails, the interface is only released, so the reference is still dropped.
    if (m_stmt) {
        try {
            m_stmt->free(&st);
        } catch (const FbException&) {
            m_stmt->release();
        }
    }
}

bool Statement::hasParam(const QString& name) const {
    return m_distinct.contains(name.toUpper());
}

// Sets the value shared by every placeholder with this name; the name is matched
// case-insensitively.
void Statement::set(const QString& name, const Value& v) {
    const qsizetype i = m_distinct.indexOf(name.toUpper());
    if (i < 0)
        throw Error(u"Параметр "_s + name + u" не найден в запросе"_s);
    m_values[i] = v;
}

int Statement::paramIndex(const QString& name) const {
    return int(m_distinct.indexOf(name.toUpper()));
}

void Statement::clearParams() {
    for (Value& v : m_values)
        v = Value();
}

bool Statement::isSelect() const {
    return m_type == isc_info_sql_stmt_select || m_type == isc_info_sql_stmt_select_for_upd;
}

// The caller receives an extra reference and must release it, as withInput does. Returns null when
// the text has no placeholders.
IMessageMetadata* Statement::inputMetadata() {
    if (m_paramNames.isEmpty())
        return nullptr;
    Status st;
    return guarded([&] {
        // The message each value is sent in. A text is declared as long as its column (or longer when it is),
        // so that a statement run row after row sends the same message and its description is made once.
        std::vector<ParamShape> shape(size_t(m_paramNames.size()));
        for (int i = 0; i < m_paramNames.size(); ++i) {
            const Value& v = m_values[m_slotOf[size_t(i)]];
            const unsigned idx = unsigned(i);
            // Each placeholder is described by its own position idx, even when several positions
            // share one value.
            const unsigned target = m_inMeta->getType(&st, idx) & ~1u;
            const auto& d = v.data();
            ParamShape& p = shape[size_t(i)];
            p.type = target;
            // Text goes into a blob as its id, or otherwise as VARCHAR at least as long as the
            // column. A 10-character value for a 40-byte column is declared 40, so later values up
            // to that size keep the same shape; a 60-character value raises it to 60 and forces a
            // rebuild.
            const auto text = [&](qsizetype size, unsigned charSet) {
                if (target == SQL_BLOB) {
                    p = {SQL_BLOB, sizeof(ISC_QUAD), 0, 0, ParamShape::Length};
                    return;
                }
                const bool textColumn = target == SQL_VARYING || target == SQL_TEXT;
                const unsigned column = textColumn ? m_inMeta->getLength(&st, idx) : 0u;
                p = {SQL_VARYING, std::max(column, unsigned(qMax<qsizetype>(1, size))), 0, charSet,
                     ParamShape::Length | ParamShape::CharSet};
            };
            // A null keeps the statement's own type for the slot; only its null indicator is set
            // later.
            if (v.isNull()) {
                p.set = ParamShape::TypeOnly;
            } else if (auto s = std::get_if<QString>(&d)) {
                text(s->size(), csWin1251);
            } else if (auto bytes = std::get_if<QByteArray>(&d)) {
                text(bytes->size(), csOctets);
            } else if (std::holds_alternative<qint64>(d)) {
                // Integers are declared with scale 0 and sent as they are.
                p = {SQL_INT64, sizeof(qint64), 0, 0, ParamShape::Length | ParamShape::Scale};
            } else if (auto sc = std::get_if<Scaled>(&d)) {
                // For an exact column the column's scale wins. For NUMERIC(15,2), getScale is -2
                // and scale becomes 2; fillInput then rescales Scaled{12345,3} to 1235, i.e.
                // 12.345 is sent as 12.35.
                const int scale = isExact(target) ? -m_inMeta->getScale(&st, idx) : sc->scale;
                p = {SQL_INT64, sizeof(qint64), -scale, 0, ParamShape::Length | ParamShape::Scale};
            } else if (std::holds_alternative<double>(d)) {
                p = {SQL_DOUBLE, sizeof(double), 0, 0, ParamShape::Length};
            } else if (std::holds_alternative<bool>(d)) {
                p = {SQL_BOOLEAN, sizeof(FB_BOOLEAN), 0, 0, ParamShape::Length};
            } else if (std::holds_alternative<QDate>(d)) {
                p = {SQL_TYPE_DATE, sizeof(ISC_DATE), 0, 0, ParamShape::Length};
            } else if (std::holds_alternative<QTime>(d)) {
                p = {SQL_TYPE_TIME, sizeof(ISC_TIME), 0, 0, ParamShape::Length};
            } else if (std::holds_alternative<QDateTime>(d)) {
                p = {SQL_TIMESTAMP, sizeof(ISC_TIMESTAMP), 0, 0, ParamShape::Length};
            } else {
                // Types not listed here leave the statement's own description of the slot
                // untouched.
                p.set = ParamShape::None;
            }
        }
        // Rebuilds only when this run's shapes differ from those of the last description, so
        // repeated runs with values of the same kinds reuse m_builtMeta.
        if (!m_builtMeta || shape != m_shape) {
            IMetadataBuilder* b = m_inMeta->getBuilder(&st);
            for (size_t i = 0; i < shape.size(); ++i) {
                const ParamShape& p = shape[i];
                const unsigned idx = unsigned(i);
                if (p.set == ParamShape::None)
                    continue;
                // Sets the nullable bit on every described slot, so a null indicator can be sent.
                b->setType(&st, idx, p.type | 1);
                if (p.set & ParamShape::CharSet)
                    b->setCharSet(&st, idx, p.charSet);
                if (p.set & ParamShape::Length)
                    b->setLength(&st, idx, p.length);
                if (p.set & ParamShape::Scale)
                    b->setScale(&st, idx, p.scale);
            }
            IMessageMetadata* meta = b->getMetadata(&st);
            b->release();
            if (m_builtMeta)
                m_builtMeta->release();
            m_builtMeta = meta;
            m_shape = std::move(shape);
        }
        // m_builtMeta keeps its own reference; this one belongs to the caller.
        m_builtMeta->addRef();
        return m_builtMeta;
    });
}

void Statement::fillInput(IMessageMetadata* meta) {
    Status st;
    guarded([&] {
        // Sized and zeroed anew for each run, since the message length depends on the description
        // just built.
        m_in.assign(meta->getMessageLength(&st), 0);
        for (int i = 0; i < m_paramNames.size(); ++i) {
            const unsigned idx = unsigned(i);
            const Value& v = m_values[m_slotOf[size_t(i)]];
            unsigned char* p = m_in.data() + meta->getOffset(&st, idx);
            // The null indicator is -1 for null and 0 otherwise. It is written before the type
            // check, so a null slot carries no data.
            store<short>(m_in.data() + meta->getNullOffset(&st, idx), v.isNull() ? -1 : 0);
            if (v.isNull())
                continue;
            const unsigned type = meta->getType(&st, idx) & ~1u;
            const auto& d = v.data();
            // Text and bytes bound to a blob slot are first written as a new blob, and its id is
            // stored in the slot.
            if (type == SQL_BLOB) {
                const QByteArray bytes = v.is<QString>() ? toWin1251(v.get<QString>()) : v.get<QByteArray>();
                store<ISC_QUAD>(p, writeBlob(m_tr, bytes));
            } else if (auto s = std::get_if<QString>(&d)) {
                const QByteArray bytes = toWin1251(*s);
                // VARCHAR layout: a 2-byte length, then the bytes.
                store<ISC_USHORT>(p, ISC_USHORT(bytes.size()));
                std::memcpy(p + 2, bytes.constData(), size_t(bytes.size()));
            } else if (auto b = std::get_if<QByteArray>(&d)) {
                store<ISC_USHORT>(p, ISC_USHORT(b->size()));
                std::memcpy(p + 2, b->constData(), size_t(b->size()));
            } else if (auto n = std::get_if<qint64>(&d)) {
                store<qint64>(p, *n);
            } else if (auto sc = std::get_if<Scaled>(&d)) {
                // Converts to the scale the message declares; getScale is negative, hence the
                // minus sign.
                store<qint64>(p, rescale(*sc, -meta->getScale(&st, idx)).value);
            } else if (auto f = std::get_if<double>(&d)) {
                store<double>(p, *f);
            } else if (auto bo = std::get_if<bool>(&d)) {
                store<FB_BOOLEAN>(p, *bo ? FB_TRUE : FB_FALSE);
            } else if (auto dt = std::get_if<QDate>(&d)) {
                store<ISC_DATE>(p, ISC_DATE(dt->toJulianDay() - julianOfFirebirdZero));
            } else if (auto tm = std::get_if<QTime>(&d)) {
                // Firebird time counts tenths of a millisecond, so milliseconds are multiplied by
                // 10.
                store<ISC_TIME>(p, ISC_TIME(tm->msecsSinceStartOfDay()) * 10);
            } else if (auto ts = std::get_if<QDateTime>(&d)) {
                ISC_TIMESTAMP t;
                t.timestamp_date = ISC_DATE(ts->date().toJulianDay() - julianOfFirebirdZero);
                t.timestamp_time = ISC_TIME(ts->time().msecsSinceStartOfDay()) * 10;
                store<ISC_TIMESTAMP>(p, t);
            }
        }
    });
}

// Runs f with the input message built from the bound values (no message when there are no parameters).
template <class F> auto Statement::withInput(F&& f) {
    // The Release guard drops the caller's reference to meta on both normal return and exception.
    IMessageMetadata* meta = inputMetadata();
    struct Release {
        IMessageMetadata* m;
        ~Release() {
            if (m)
                m->release();
        }
    } release{meta};
    if (meta)
        fillInput(meta);
    return f(meta, meta ? m_in.data() : nullptr);
}

void Statement::execute() {
    // Closes any open cursor first, so execute and open can be called again on the same statement.
    close();
    // Outputs are taken only by a statement that has columns but is not a select; they land in
    // m_out as the current row.
    const bool hasOut = !m_columns.empty() && !isSelect();
    Status st;
    withInput([&](IMessageMetadata* meta, unsigned char* in) {
        guarded([&] {
            m_stmt->execute(&st, m_tr.handle(), meta, in, hasOut ? m_outMeta : nullptr,
                            hasOut ? m_out.data() : nullptr);
        });
    });
}

void Statement::open() {
    close();
    Status st;
    // The cursor reads rows into m_out through fetch(); open() replaces any cursor the statement
    // already had.
    m_cursor = withInput([&](IMessageMetadata* meta, unsigned char* in) {
        return guarded([&] { return m_stmt->openCursor(&st, m_tr.handle(), meta, in, m_outMeta, 0); });
    });
}

bool Statement::fetch() {
    if (!m_cursor)
        return false;
    Status st;
    // False both without a cursor and once fetchNext reports anything but RESULT_OK, such as the
    // end of the rows.
    return guarded([&] { return m_cursor->fetchNext(&st, m_out.data()) == IStatus::RESULT_OK; });
}

void Statement::close() {
    if (!m_cursor)
        return;
    IResultSet* c = m_cursor;
    // Cleared before closing, so after a failure the statement no longer counts as open. On
    // failure the interface is released and the error raised again.
    m_cursor = nullptr;
    Status st;
    try {
        c->close(&st);
    } catch (const FbException& e) {
        c->release();
        detail::raise(e);
    }
}

int Statement::columnIndex(const QString& name) const {
    // Case-insensitive linear search; with duplicate aliases the first column wins.
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

bool Statement::isNull(int i) const {
    return load<short>(m_out.data() + m_columns[size_t(i)].nullOffset) != 0;
}

Value Statement::value(int i) const {
    return decodeColumn(m_columns[size_t(i)], m_out.data(), &m_tr);
}

Value Statement::value(const QString& name) const {
    const int i = columnIndex(name);
    if (i < 0)
        throw Error(u"Поле "_s + name + u" не найдено"_s);
    return value(i);
}

// Returns a null Value when the column's null indicator is nonzero; otherwise the value is decoded
// from the column's offset in row.
Value decodeColumn(const Column& c, const unsigned char* row, Transaction* tr) {
    if (load<short>(row + c.nullOffset) != 0)
        return {};
    const unsigned char* p = row + c.offset;
    switch (c.type) {
    // Fixed-length text is decoded over its full declared length, padding included.
    case SQL_TEXT:
        if (c.charSet == csOctets)
            return QByteArray(reinterpret_cast<const char*>(p), c.length);
        return fromWin1251(reinterpret_cast<const char*>(p), c.length);
    case SQL_VARYING: {
        // VARYING carries its own 2-byte length, which is the number of bytes decoded.
        const auto len = load<ISC_USHORT>(p);
        if (c.charSet == csOctets)
            return QByteArray(reinterpret_cast<const char*>(p + 2), len);
        return fromWin1251(reinterpret_cast<const char*>(p + 2), len);
    }
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        const qint64 v = c.type == SQL_SHORT  ? load<qint16>(p)
                         : c.type == SQL_LONG ? load<qint32>(p)
                                              : load<qint64>(p);
        // Scale 0 gives a plain integer; otherwise Scaled, e.g. a stored 12345 with scale 2 is
        // 123.45.
        if (c.scale == 0)
            return v;
        return Scaled{v, c.scale};
    }
    case SQL_FLOAT:
        return double(load<float>(p));
    case SQL_DOUBLE:
        return load<double>(p);
    case SQL_BOOLEAN:
        return load<FB_BOOLEAN>(p) != 0;
    case SQL_TYPE_DATE:
        return QDate::fromJulianDay(load<ISC_DATE>(p) + julianOfFirebirdZero);
    case SQL_TYPE_TIME:
        // Divides by 10 to turn tenths of a millisecond into milliseconds.
        return QTime::fromMSecsSinceStartOfDay(int(load<ISC_TIME>(p) / 10));
    case SQL_TIMESTAMP: {
        const auto t = load<ISC_TIMESTAMP>(p);
        return QDateTime(QDate::fromJulianDay(t.timestamp_date + julianOfFirebirdZero),
                         QTime::fromMSecsSinceStartOfDay(int(t.timestamp_time / 10)));
    }
    case SQL_BLOB: {
        // Without a transaction the blob cannot be opened, so the value is null.
        if (!tr)
            return {};
        const QByteArray data = readBlob(*tr, load<ISC_QUAD>(p));
        // Subtype 1 is decoded as Win1251 text; any other subtype is returned as raw bytes.
        if (c.subType == 1)
            return fromWin1251(data);
        return data;
    }
    default:
        return {};
    }
}

} // namespace fb
