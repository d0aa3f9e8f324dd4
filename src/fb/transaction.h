#pragma once
namespace Firebird {
class ITransaction;
}

namespace fb {
class Connection;

// A transaction of one of the two kinds the program uses. Both are read committed and do not wait:
// a write that meets a row locked by another user fails at once.
class Transaction {
public:
    enum Kind { Read, Write };
    Transaction(Connection& conn, Kind kind);
    ~Transaction(); // rolls back what was not committed
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void start();
    void commit();
    void rollback();
    bool isActive() const { return m_tra != nullptr; }
    Kind kind() const { return m_kind; }
    Connection& connection() const { return m_conn; }
    // Starts the transaction when it is not active.
    Firebird::ITransaction* handle();

private:
    Connection& m_conn;
    Kind m_kind;
    Firebird::ITransaction* m_tra = nullptr;
};

} // namespace fb
