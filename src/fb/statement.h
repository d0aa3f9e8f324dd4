#pragma once
#include "value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace Firebird {
class IStatement;
class IResultSet;
class IMessageMetadata;
} // namespace Firebird

namespace fb {

class Connection;
class Transaction;

// A column of a result row as the engine delivers it.
struct Column {
    QString name;      // alias as the statement names it, upper case for unquoted names
    unsigned type = 0; // SQL_* without the nullable bit
    int subType = 0;
    int scale = 0; // digits after the point (positive), for exact numbers
    unsigned length = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
    unsigned charSet = 0;
};

// Replaces :NAME parameters by ? and returns the names in order (upper case). Strings, quoted names and
// comments are left alone.
QString parseNamedParams(const QString& sql, QStringList* names);

// A prepared statement with named parameters, run in the given transaction.
// A select is opened and fetched row by row; any other statement is executed.
class Statement {
public:
    Statement(Transaction& tr, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool hasParam(const QString& name) const;
    // Throws fb::Error for a name the statement does not have.
    void set(const QString& name, const Value& v);
    // A parameter's place, for a statement run many times: set(index, …) looks nothing up. -1 when absent.
    int paramIndex(const QString& name) const;
    void set(int index, const Value& v) { m_values[index] = v; }
    void clearParams();
    QStringList paramNames() const { return m_paramNames; }

    bool isSelect() const;
    // Executes a statement that returns no cursor; an EXECUTE PROCEDURE's outputs become the current row.
    void execute();
    void open();
    bool fetch();
    void close();
    bool isOpen() const { return m_cursor != nullptr; }

    int columnCount() const { return int(m_columns.size()); }
    const Column& column(int i) const { return m_columns[size_t(i)]; }
    int columnIndex(const QString& name) const; // -1 when absent
    Value value(int i) const;
    Value value(const QString& name) const;
    bool isNull(int i) const;

    // The current row's buffer, for readers that decode columns themselves.
    const unsigned char* rowBuffer() const { return m_out.data(); }
    Transaction& transaction() const { return m_tr; }

private:
    Firebird::IMessageMetadata* inputMetadata();
    void fillInput(Firebird::IMessageMetadata* meta);
    template <class F> auto withInput(F&& f);

    Transaction& m_tr;
    Firebird::IStatement* m_stmt = nullptr;
    Firebird::IResultSet* m_cursor = nullptr;
    Firebird::IMessageMetadata* m_outMeta = nullptr;
    Firebird::IMessageMetadata* m_inMeta = nullptr; // the statement's own input description
    std::vector<Column> m_columns;
    std::vector<unsigned char> m_out;
    std::vector<unsigned char> m_in;
    QStringList m_paramNames; // one per placeholder, in order
    QList<Value> m_values;    // one per distinct name
    QStringList m_distinct;
    std::vector<int> m_slotOf; // the distinct name of each placeholder
    // How each placeholder's value is sent, and the message description made for it: made again only when a
    // value asks for another.
    struct ParamShape {
        enum Set { None = 0, TypeOnly = 1, Length = 2, Scale = 4, CharSet = 8 };
        unsigned type = 0;
        unsigned length = 0;
        int scale = 0;
        unsigned charSet = 0;
        int set = TypeOnly;
        bool operator==(const ParamShape&) const = default;
    };
    std::vector<ParamShape> m_shape;
    Firebird::IMessageMetadata* m_builtMeta = nullptr;
    unsigned m_type = 0;
};

// Decodes one column of a row buffer. Text blobs are read through the transaction.
Value decodeColumn(const Column& c, const unsigned char* row, Transaction* tr);

} // namespace fb
