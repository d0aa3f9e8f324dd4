/*
 * Holds the rows of a query in memory, column by column, and edits them through SQL texts the
 * caller sets. open runs selectSql in the connection's read transaction, makes a typed Column for
 * each field and copies every fetched row into storage. m_order maps visible rows to storage rows,
 * so inserting and removing rows moves only indices. Editing goes from Browse to Edit or Insert
 * and back through post or cancel: edit may lock the row with lockSql in the write transaction,
 * post runs insertSql or updateSql and commits, and cancel rolls the write transaction back.
 * Observers are told before and after every reset, and on each row insertion, removal or change.
 */
#include "dataset.h"

#include "api.h"
#include "charset.h"
#include "connection.h"
#include "statement.h"
#include "transaction.h"

#include <cmath>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace fb {

namespace {
constexpr qint64 msPerDay = 86400000;
}

namespace {

// Values of one column in blocks that are never moved: growing a list of a hundred thousand rows
// allocates block by block instead of copying ever larger arrays.
template <class T> class Chunked {
public:
    // Blocks hold 4096 elements; index i lies in block i >> 12 at slot i & 4095, so index 5000 is
    // block 1, slot 904.
    static constexpr size_t bits = 12, blockSize = size_t(1) << bits, mask = blockSize - 1;
    void push_back(const T& v)
    {
        // A block, value-initialised, is added only when the size reaches the end of the last one,
        // so references to earlier elements stay valid as the column grows.
        if ((m_size >> bits) == m_blocks.size())
            m_blocks.emplace_back(new T[blockSize]());
        (*this)[m_size++] = v;
    }
    T& operator[](size_t i) { return m_blocks[i >> bits][i & mask]; }
    const T& operator[](size_t i) const { return m_blocks[i >> bits][i & mask]; }
    // Counts whole allocated blocks, not the elements in use.
    size_t bytes() const { return m_blocks.size() * blockSize * sizeof(T); }

private:
    std::vector<std::unique_ptr<T[]>> m_blocks;
    size_t m_size = 0;
};

// The texts of a column, one after another in blocks of a megabyte; a text is found by a reference
// (block number and offset) and its length.
class TextArena {
public:
    // A reference keeps the block number above the lower 20 bits and the offset in them: block 2,
    // offset 100 gives (2 << 20) | 100.
    static constexpr quint32 offsetBits = 20, blockBytes = quint32(1) << offsetBits;
    quint32 add(const char* data, qsizetype len)
    {
        // A text that does not fit the current block starts a new one of at least a megabyte, or
        // as large as the text; texts never span blocks and the rest of the old block stays
        // unused.
        if (m_blocks.empty() || m_used + size_t(len) > m_capacity) {
            m_capacity = std::max<size_t>(blockBytes, size_t(len));
            m_blocks.emplace_back(new char[m_capacity]);
            m_used = 0;
            m_total += m_capacity;
        }
        // The reference is taken before the copy, so it points at where the text begins.
        const quint32 ref = (quint32(m_blocks.size() - 1) << offsetBits) | quint32(m_used);
        std::memcpy(m_blocks.back().get() + m_used, data, size_t(len));
        m_used += size_t(len);
        return ref;
    }
    const char* at(quint32 ref) const { return m_blocks[ref >> offsetBits].get() + (ref & (blockBytes - 1)); }
    size_t bytes() const { return m_total; }

private:
    std::vector<std::unique_ptr<char[]>> m_blocks;
    size_t m_used = 0, m_capacity = 0, m_total = 0;
};

} // namespace

// The storage of one field: only the member matching its type grows with each row, while nulls
// keeps one flag per row whatever the type.
struct DataSet::Column {
    FieldType type = FieldType::String;
    int scale = 0;
    Chunked<uint8_t> nulls;
    // For example, a DateTime at noon of Julian day 2460000 is stored as 2460000 * 86400000 +
    // 43200000.
    Chunked<qint64> ints; // Integer, Scaled, Time (ms), DateTime (julian day * ms per day + ms)
    Chunked<qint32> dates; // julian day
    Chunked<double> reals;
    Chunked<std::pair<quint32, quint32>> spans; // String: reference into the arena and length
    TextArena arena;
    Chunked<QByteArray> blobs;
    Chunked<QString> strings; // calculated texts, which need not fit the engine's code page
    bool calculated = false;

    // A new row starts as null, with a zero or empty slot in the member matching its type;
    // Integer, Boolean, Scaled, Time and DateTime all share ints.
    void grow()
    {
        nulls.push_back(1);
        switch (type) {
        case FieldType::String:
            if (calculated)
                strings.push_back(QString());
            else
                spans.push_back({0, 0});
            break;
        case FieldType::Date:
            dates.push_back(0);
            break;
        case FieldType::Float:
            reals.push_back(0);
            break;
        case FieldType::Bytes:
            blobs.push_back(QByteArray());
            break;
        default:
            ints.push_back(0);
        }
    }
    // The bytes stay in the code page and are decoded on reading; writing a text again appends a
    // new copy, and the old bytes remain in the arena.
    void setText(int r, const char* data, qsizetype len)
    {
        spans[size_t(r)] = {arena.add(data, len), quint32(len)};
        nulls[size_t(r)] = 0;
    }
    size_t bytes() const
    {
        return nulls.bytes() + ints.bytes() + dates.bytes() + reals.bytes() + spans.bytes() + arena.bytes() +
               blobs.bytes() + strings.bytes();
    }
};

// Observers are walked over a copy of the list, so one that adds or removes observers while being
// told does not disturb the loop.
template <class F> void DataSet::notify(F f)
{
    const auto observers = m_observers;
    for (Observer* o : observers)
        f(o);
}

DataSet::DataSet(Connection& conn, Transaction& write) : m_conn(conn), m_write(write) {}

DataSet::~DataSet()
{
    try {
        // A pending edit is cancelled, which rolls back the write transaction; any failure is
        // swallowed.
        if (m_state == Edit || m_state == Insert)
            cancel();
    } catch (...) {
    }
}

void DataSet::setParam(const QString& name, const Value& v)
{
    // Names compare case-insensitively: a known one has its value replaced, a new one is stored
    // upper-cased. bindParams compares these stored names exactly with the statement's parameter
    // names.
    for (auto& p : m_params)
        if (p.first.compare(name, Qt::CaseInsensitive) == 0) {
            p.second = v;
            return;
        }
    m_params.append({name.toUpper(), v});
}

Value DataSet::param(const QString& name) const
{
    for (const auto& p : m_params)
        if (p.first.compare(name, Qt::CaseInsensitive) == 0)
            return p.second;
    return {};
}

// An unknown type code adds nothing. For Scaled the size is also the number of decimals. The
// definition takes effect at the next describe, that is, the next open.
void DataSet::AddField(const QString& name, int typeCode, int size)
{
    FieldDef d;
    d.name = name.toUpper();
    d.calculated = true;
    d.size = size;
    switch (typeCode) {
    case 1:
        d.type = FieldType::String;
        break;
    case 3:
        d.type = FieldType::Integer;
        break;
    case 5:
        d.type = FieldType::Boolean;
        break;
    case 6:
        d.type = FieldType::Float;
        break;
    case 8:
        d.type = FieldType::Scaled;
        d.scale = size;
        break;
    case 9:
        d.type = FieldType::Date;
        break;
    default:
        return;
    }
    m_calcDefs.push_back(d);
}

// Query column i becomes field i, and the calculated definitions follow after all of them. Text
// columns of character set 1 are kept as Bytes; a blob of sub-type 1 is read as String and any
// other blob as Bytes, as is any type not listed.
void DataSet::describe(const Statement& st)
{
    m_fields.clear();
    m_cols.clear();
    for (int i = 0; i < st.columnCount(); ++i) {
        const fb::Column& c = st.column(i);
        FieldDef d;
        d.name = c.name.toUpper();
        switch (c.type) {
        case SQL_TEXT:
        case SQL_VARYING:
            d.type = c.charSet == 1 ? FieldType::Bytes : FieldType::String;
            d.size = int(c.length);
            break;
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
            // Any nonzero scale the engine reports makes the field Scaled with that scale.
            d.type = c.scale ? FieldType::Scaled : FieldType::Integer;
            d.scale = c.scale;
            break;
        case SQL_FLOAT:
        case SQL_DOUBLE:
            d.type = FieldType::Float;
            break;
        case SQL_BOOLEAN:
            d.type = FieldType::Boolean;
            break;
        case SQL_TYPE_DATE:
            d.type = FieldType::Date;
            break;
        case SQL_TYPE_TIME:
            d.type = FieldType::Time;
            break;
        case SQL_TIMESTAMP:
            d.type = FieldType::DateTime;
            break;
        case SQL_BLOB:
            d.type = c.subType == 1 ? FieldType::String : FieldType::Bytes;
            break;
        default:
            d.type = FieldType::Bytes;
        }
        m_fields.push_back(d);
    }
    for (const FieldDef& d : m_calcDefs)
        m_fields.push_back(d);
    // One Column per field in the same order, so m_cols[i] is the storage of field i.
    for (const FieldDef& d : m_fields) {
        auto col = std::make_unique<Column>();
        col->type = d.type;
        col->scale = d.scale;
        col->calculated = d.calculated;
        m_cols.push_back(std::move(col));
    }
}

int DataSet::appendStorageRow()
{
    for (auto& c : m_cols)
        c->grow();
    // Returns the index before it grows. Storage rows are freed only by close, even after m_order
    // has dropped them.
    return m_storageRows++;
}

// map[i] names the field that result column i fills, or is negative to skip it. The common types
// are read straight from the row buffer; the null flag is a short at nullOffset.
int DataSet::storeRow(const Statement& st, const std::vector<int>& map, int r)
{
    const unsigned char* buf = st.rowBuffer();
    for (size_t i = 0; i < map.size(); ++i) {
        if (map[i] < 0)
            continue;
        Column& col = *m_cols[size_t(map[i])];
        const fb::Column& c = st.column(int(i));
        short nullFlag;
        std::memcpy(&nullFlag, buf + c.nullOffset, sizeof nullFlag);
        if (nullFlag) {
            col.nulls[size_t(r)] = 1;
            continue;
        }
        const unsigned char* p = buf + c.offset;
        col.nulls[size_t(r)] = 0;
        switch (c.type) {
        case SQL_VARYING:
            if (col.type == FieldType::String) {
                ISC_USHORT len;
                std::memcpy(&len, p, sizeof len);
                // A VARYING value is a 2-byte length followed by its bytes.
                col.setText(r, reinterpret_cast<const char*>(p + 2), len);
                continue;
            }
            break;
        case SQL_TEXT:
            if (col.type == FieldType::String) {
                // A CHAR value is kept at its full declared length, padding included.
                col.setText(r, reinterpret_cast<const char*>(p), c.length);
                continue;
            }
            break;
        case SQL_SHORT: {
            qint16 v;
            std::memcpy(&v, p, sizeof v);
            col.ints[size_t(r)] = v;
            continue;
        }
        case SQL_LONG: {
            qint32 v;
            std::memcpy(&v, p, sizeof v);
            col.ints[size_t(r)] = v;
            continue;
        }
        case SQL_INT64:
            std::memcpy(&col.ints[size_t(r)], p, 8);
            continue;
        case SQL_TYPE_DATE: {
            ISC_DATE d;
            std::memcpy(&d, p, sizeof d);
            // The engine's day count plus 2400001 gives the Julian day number QDate uses.
            col.dates[size_t(r)] = qint32(d + 2400001);
            continue;
        }
        default:
            break;
        }
        // Everything rarer goes through the general decoder.
        writeCell(r, map[i], decodeColumn(c, buf, &st.transaction()));
    }
    return r;
}

// r is a storage row, not a visible one. A text for a column read from the engine goes through
// toWin1251, which throws fb::Error for a character the code page lacks. A double for a Scaled
// field is multiplied by 10^scale and rounded: 1.25 with scale 2 becomes 125.
void DataSet::writeCell(int r, int field, const Value& v)
{
    Column& col = *m_cols[size_t(field)];
    const size_t i = size_t(r);
    if (v.isNull()) {
        col.nulls[i] = 1;
        return;
    }
    col.nulls[i] = 0;
    switch (col.type) {
    case FieldType::String:
        if (col.calculated) {
            col.strings[i] = v.toString();
        } else {
            const QByteArray b = toWin1251(v.toString());
            col.setText(r, b.constData(), b.size());
        }
        break;
    case FieldType::Integer:
        col.ints[i] = v.toInt();
        break;
    case FieldType::Boolean:
        col.ints[i] = v.is<bool>() ? v.get<bool>() : v.toInt() != 0;
        break;
    case FieldType::Scaled:
        col.ints[i] = v.is<double>() ? qRound64(v.get<double>() * std::pow(10.0, col.scale)) : v.toScaled(col.scale).value;
        break;
    case FieldType::Float:
        col.reals[i] = v.is<double>() ? v.get<double>() : double(v.toInt());
        break;
    case FieldType::Date:
        col.dates[i] = qint32(v.toDate().toJulianDay());
        // An invalid date is stored as null.
        if (!v.toDate().isValid())
            col.nulls[i] = 1;
        break;
    case FieldType::Time:
        col.ints[i] = v.is<QTime>() ? v.get<QTime>().msecsSinceStartOfDay() : 0;
        break;
    case FieldType::DateTime: {
        const QDateTime dt = v.toDateTime();
        col.ints[i] = dt.date().toJulianDay() * msPerDay + dt.time().msecsSinceStartOfDay();
        break;
    }
    case FieldType::Bytes:
        // A value that is not a byte array is stored as its text in UTF-8.
        col.blobs[i] = v.is<QByteArray>() ? v.get<QByteArray>() : v.toString().toUtf8();
        break;
    }
}

// For each statement parameter, a value set by setParam comes first. With fromRow, a parameter not
// set that way takes the current row's field of the same name, or of the name without a trailing
// underscore when no field has the full name: ID_ takes ID. Parameters matching neither are not
// set here.
void DataSet::bindParams(Statement& st, bool fromRow) const
{
    for (const QString& name : st.paramNames()) {
        bool explicitParam = false;
        for (const auto& p : m_params)
            if (p.first == name) {
                st.set(name, p.second);
                explicitParam = true;
            }
        if (explicitParam || !fromRow)
            continue;
        QString fieldName = name;
        if (fieldIndex(fieldName) < 0 && fieldName.endsWith(u'_'))
            fieldName.chop(1);
        if (fieldIndex(fieldName) >= 0)
            st.set(name, value(fieldName));
    }
}

// close drops any earlier rows first. Observers get aboutToReset before rows are loaded and reset
// after; calculated fields are filled for every row once the state is Browse. The position becomes
// the first row, or -1 when there are none.
void DataSet::open()
{
    close();
    Statement st(m_conn.readTransaction(), selectSql);
    bindParams(st, false);
    st.open();
    describe(st);
    std::vector<int> map(size_t(st.columnCount()));
    for (size_t i = 0; i < map.size(); ++i)
        map[i] = int(i);
    notify([](Observer* o) { o->aboutToReset(); });
    while (st.fetch()) {
        const int r = appendStorageRow();
        storeRow(st, map, r);
        m_order.push_back(r);
    }
    st.close();
    m_state = Browse;
    if (onCalcFields)
        for (int row = 0; row < rowCount(); ++row)
            recalc(row);
    m_pos = m_order.empty() ? -1 : 0;
    notify([](Observer* o) { o->reset(); });
    notify([](Observer* o) { o->stateChanged(); });
}

// Storage and order are freed, while field definitions stay until the next describe.
void DataSet::close()
{
    if (m_state == Inactive)
        return;
    if (m_state == Edit || m_state == Insert)
        cancel();
    notify([](Observer* o) { o->aboutToReset(); });
    m_cols.clear();
    m_order.clear();
    m_storageRows = 0;
    m_pos = -1;
    m_state = Inactive;
    notify([](Observer* o) { o->reset(); });
    notify([](Observer* o) { o->stateChanged(); });
}

// The current row's key value is remembered and looked up again after reopening. When it is gone,
// the same index is kept within range: from row 7 with 5 rows left, the position becomes 4.
void DataSet::refresh()
{
    const int key = fieldIndex(keyField);
    const Value current = (m_pos >= 0 && key >= 0) ? value(m_pos, key) : Value();
    const int oldPos = m_pos;
    open();
    if (!current.isNull() && locate(keyField, current))
        return;
    if (oldPos >= 0 && !m_order.empty())
        setPosition(qMin(oldPos, rowCount() - 1));
}

// Rereads the current row with refreshSql and parameters from the row. When no row comes back, the
// row leaves the list; otherwise columns are matched to fields by name and written into its
// storage row.
void DataSet::refreshRow()
{
    if (m_pos < 0 || refreshSql.isEmpty())
        return;
    Statement st(m_conn.readTransaction(), refreshSql);
    bindParams(st, true);
    st.open();
    if (!st.fetch()) {
        const int row = m_pos;
        notify([row](Observer* o) { o->aboutToRemoveRow(row); });
        m_order.erase(m_order.begin() + row);
        // The position stays at the same index, which is now the next row, or moves to the last
        // row, or to -1 when none is left.
        m_pos = qMin(row, rowCount() - 1);
        notify([row](Observer* o) { o->rowRemoved(row); });
        return;
    }
    std::vector<int> map(size_t(st.columnCount()), -1);
    for (size_t i = 0; i < map.size(); ++i)
        map[i] = fieldIndex(st.column(int(i)).name);
    // Columns the list does not have are skipped.
    storeRow(st, map, m_order[size_t(m_pos)]);
    st.close();
    recalc(m_pos);
    const int row = m_pos;
    notify([row](Observer* o) { o->rowChanged(row); });
}

// -1 is allowed, for no current row. Moving away posts a pending edit; if posting throws, the
// position does not change.
void DataSet::setPosition(int row)
{
    if (row < -1 || row >= rowCount() || row == m_pos)
        return;
    if (m_state == Edit || m_state == Insert)
        post();
    m_pos = row;
    notify([row](Observer* o) { o->positionChanged(row); });
}

// The first row whose value is equal, or has the same text, is chosen, so an Integer 5 matches the
// string "5".
bool DataSet::locate(const QString& fieldName, const Value& v)
{
    const int f = fieldIndex(fieldName);
    if (f < 0)
        return false;
    for (int row = 0; row < rowCount(); ++row)
        if (value(row, f) == v || (!v.isNull() && value(row, f).toString() == v.toString())) {
            setPosition(row);
            return true;
        }
    return false;
}

// Linear and case-insensitive; -1 when no field has the name.
int DataSet::fieldIndex(const QString& name) const
{
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QStringList DataSet::fieldNames() const
{
    QStringList out;
    for (const auto& f : m_fields)
        out.append(f.name);
    return out;
}

// row is visible, mapped through m_order; the stored flag is read, not the edit buffer.
bool DataSet::isNull(int row, int field) const
{
    return m_cols[size_t(field)]->nulls[size_t(m_order[size_t(row)])] != 0;
}

// A stored engine text is decoded straight from the arena; any other case goes through value(),
// which for the row being edited reads the edit buffer.
QString DataSet::text(int row, int field) const
{
    const Column& col = *m_cols[size_t(field)];
    const size_t r = size_t(m_order[size_t(row)]);
    if (col.nulls[r] || col.type != FieldType::String || col.calculated)
        return col.nulls[r] ? QString() : value(row, field).toString();
    const auto [off, len] = col.spans[r];
    return fromWin1251(col.arena.at(off), len);
}

Value DataSet::value(int row, int field) const
{
    if (row < 0 || row >= rowCount() || field < 0 || field >= fieldCount())
        return {};
    // While a row is edited, its values come from m_buffer, so changes show before they are
    // posted.
    if ((m_state == Edit || m_state == Insert) && row == m_pos)
        return m_buffer[size_t(field)];
    const Column& col = *m_cols[size_t(field)];
    const size_t r = size_t(m_order[size_t(row)]);
    if (col.nulls[r])
        return {};
    switch (col.type) {
    case FieldType::String: {
        if (col.calculated)
            return col.strings[r];
        const auto [off, len] = col.spans[r];
        return fromWin1251(col.arena.at(off), len);
    }
    case FieldType::Integer:
        return col.ints[r];
    case FieldType::Boolean:
        return col.ints[r] != 0;
    case FieldType::Scaled:
        return Scaled{col.ints[r], col.scale};
    case FieldType::Float:
        return col.reals[r];
    case FieldType::Date:
        return QDate::fromJulianDay(col.dates[r]);
    case FieldType::Time:
        return QTime::fromMSecsSinceStartOfDay(int(col.ints[r]));
    case FieldType::DateTime:
        return QDateTime(QDate::fromJulianDay(col.ints[r] / msPerDay),
                         QTime::fromMSecsSinceStartOfDay(int(col.ints[r] % msPerDay)));
    case FieldType::Bytes:
        return col.blobs[r];
    }
    return {};
}

Value DataSet::value(int row, const QString& field) const
{
    return value(row, fieldIndex(field));
}

Value DataSet::value(const QString& field) const
{
    return value(m_pos, fieldIndex(field));
}

void DataSet::setCalc(int row, const QString& field, const Value& v)
{
    setCalc(row, fieldIndex(field), v);
}

void DataSet::setCalc(int row, int f, const Value& v)
{
    if (f < 0 || f >= fieldCount() || row < 0 || row >= rowCount())
        return;
    if ((m_state == Edit || m_state == Insert) && row == m_pos)
        m_buffer[size_t(f)] = v;
    // The stored cell is written as well, so the value stays after post or cancel.
    writeCell(m_order[size_t(row)], f, v);
}

void DataSet::recalc(int row)
{
    // onCalcFields gets a visible row index; -1 is ignored.
    if (onCalcFields && row >= 0)
        onCalcFields(*this, row);
}

void DataSet::setState(State s)
{
    m_state = s;
    notify([](Observer* o) { o->stateChanged(); });
}

// Only a Browse state with a current row can be edited. If lockSql fails, the write transaction is
// rolled back and the error rethrown, with the state unchanged. The buffer starts as a copy of
// every field of the row.
void DataSet::edit()
{
    if (m_state == Edit || m_state == Insert)
        return;
    if (m_state != Browse || m_pos < 0)
        throw Error(u"Нет записи для изменения"_s);
    if (!lockSql.isEmpty()) {
        try {
            Statement lock(m_write, lockSql);
            bindParams(lock, true);
            lock.execute();
        } catch (...) {
            m_write.rollback();
            throw;
        }
    }
    m_buffer.assign(m_fields.size(), Value());
    for (int f = 0; f < fieldCount(); ++f)
        m_buffer[size_t(f)] = value(m_pos, f);
    setState(Edit);
}

// A pending edit is posted first. The new storage row is shown just after the current one, or at 0
// when there is none, and its buffer starts all null; observers hear rowInserted before
// positionChanged.
void DataSet::insert()
{
    if (m_state == Edit || m_state == Insert)
        post();
    if (m_state != Browse)
        throw Error(u"Список не открыт"_s);
    const int storage = appendStorageRow();
    const int row = m_pos + 1;
    m_order.insert(m_order.begin() + row, storage);
    m_insertedAt = row;
    m_buffer.assign(m_fields.size(), Value());
    notify([row](Observer* o) { o->rowInserted(row); });
    m_pos = row;
    setState(Insert);
    notify([row](Observer* o) { o->positionChanged(row); });
}

// In Browse this starts an edit. After each change onCalcFields runs, and it sees the buffer
// through value().
void DataSet::setValue(const QString& field, const Value& v)
{
    const int f = fieldIndex(field);
    if (f < 0)
        throw Error(u"Поле "_s + field + u" не найдено"_s);
    if (m_state == Browse)
        edit();
    if (m_state != Edit && m_state != Insert)
        throw Error(u"Нет записи для изменения"_s);
    m_buffer[size_t(f)] = v;
    recalc(m_pos);
    const int row = m_pos;
    notify([row](Observer* o) { o->rowChanged(row); });
}

// Every statement parameter must name a field, and takes its value from the buffer. The statement
// is closed at the end of its scope, before the commit. After committing, the buffer is copied
// into storage, the state returns to Browse and refreshRow rereads the row, which removes it from
// the list if refreshSql finds nothing.
void DataSet::post()
{
    if (m_state != Edit && m_state != Insert)
        return;
    const QString& sql = m_state == Insert ? insertSql : updateSql;
    if (sql.isEmpty())
        throw Error(u"Список нельзя изменять"_s);
    {
        Statement st(m_write, sql);
        for (const QString& name : st.paramNames()) {
            const int f = fieldIndex(name);
            if (f < 0)
                throw Error(u"Поле "_s + name + u" не найдено"_s);
            st.set(name, m_buffer[size_t(f)]);
        }
        // A failed post leaves the row in edit, still locked, so the user can correct and save again.
        st.execute();
    }
    m_write.commit();
    const int storage = m_order[size_t(m_pos)];
    for (int f = 0; f < fieldCount(); ++f)
        writeCell(storage, f, m_buffer[size_t(f)]);
    m_buffer.clear();
    m_insertedAt = -1;
    setState(Browse);
    refreshRow();
    recalc(m_pos);
    const int row = m_pos;
    notify([row](Observer* o) { o->rowChanged(row); });
}

// The state is set to Browse before unlockRow rolls back the write transaction. An inserted row
// leaves m_order, while its storage stays, and the position goes to the row before it: inserted at
// 3 gives 2; inserted at 0 gives 0, or -1 when the list is then empty.
void DataSet::cancel()
{
    if (m_state != Edit && m_state != Insert)
        return;
    const bool inserted = m_state == Insert;
    m_buffer.clear();
    m_state = Browse;
    unlockRow();
    if (inserted && m_insertedAt >= 0) {
        const int row = m_insertedAt;
        notify([row](Observer* o) { o->aboutToRemoveRow(row); });
        m_order.erase(m_order.begin() + row);
        m_pos = qMin(row - 1 >= 0 ? row - 1 : 0, rowCount() - 1);
        notify([row](Observer* o) { o->rowRemoved(row); });
    } else {
        const int row = m_pos;
        notify([row](Observer* o) { o->rowChanged(row); });
    }
    m_insertedAt = -1;
    notify([](Observer* o) { o->stateChanged(); });
}

void DataSet::unlockRow()
{
    m_write.rollback();
}

// A row still being inserted is only discarded. A row in Edit is cancelled first, so the delete's
// parameters come from the stored values. If the delete fails, the write transaction is rolled
// back, the error rethrown, and the row stays in the list.
void DataSet::deleteRow()
{
    if (m_pos < 0)
        return;
    if (m_state == Insert) {
        cancel();
        return;
    }
    if (m_state == Edit)
        cancel();
    if (deleteSql.isEmpty())
        throw Error(u"Список нельзя изменять"_s);
    try {
        Statement st(m_write, deleteSql);
        bindParams(st, true);
        st.execute();
        m_write.commit();
    } catch (...) {
        m_write.rollback();
        throw;
    }
    const int row = m_pos;
    notify([row](Observer* o) { o->aboutToRemoveRow(row); });
    m_order.erase(m_order.begin() + row);
    // The position keeps its index, now the next row, or moves to the last row, or to -1 when none
    // is left.
    m_pos = qMin(row, rowCount() - 1);
    notify([row](Observer* o) { o->rowRemoved(row); });
}

void DataSet::addObserver(Observer* o)
{
    // There is no check for duplicates: an observer added twice is told twice, and removeObserver
    // drops every copy.
    m_observers.append(o);
}

void DataSet::removeObserver(Observer* o)
{
    m_observers.removeAll(o);
}

// An estimate: whole allocated blocks and the order's capacity; the contents of QString and
// QByteArray values, field definitions and the edit buffer are not counted.
size_t DataSet::memoryUsed() const
{
    size_t n = m_order.capacity() * sizeof(int);
    for (const auto& c : m_cols)
        n += c->bytes();
    return n;
}

} // namespace fb
