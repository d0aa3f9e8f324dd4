/*
 * Wraps one engine transaction that starts lazily, on the first handle() or start(). It uses read
 * or write access by Kind, read committed with record versions, and no waiting. commit() and
 * rollback() end it, after which the next handle() starts a new one.
 */
#include "transaction.h"

#include "api.h"
#include "connection.h"

using namespace Firebird;

namespace fb {

using detail::guarded;
using detail::Status;

Transaction::Transaction(Connection& conn, Kind kind) : m_conn(conn), m_kind(kind) {}

Transaction::~Transaction()
{
    try {
        rollback();
    } catch (const Error&) {
    }
}

void Transaction::start()
{
    // Calling start on an active transaction does nothing.
    if (m_tra)
        return;
    if (!m_conn.handle())
        throw Error(QStringLiteral("Нет подключения к базе данных"));
    Status st;
    m_tra = guarded([&] {
        IXpbBuilder* tpb = master()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0);
        tpb->insertTag(&st, m_kind == Read ? isc_tpb_read : isc_tpb_write);
        tpb->insertTag(&st, isc_tpb_read_committed);
        tpb->insertTag(&st, isc_tpb_rec_version);
        tpb->insertTag(&st, isc_tpb_nowait);
        ITransaction* t =
            m_conn.handle()->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
        tpb->dispose();
        return t;
    });
}

void Transaction::commit()
{
    if (!m_tra)
        return;
    Status st;
    guarded([&] { m_tra->commit(&st); });
    // Cleared only after a successful commit, so a failed commit leaves the transaction active for
    // rollback.
    m_tra = nullptr;
}

void Transaction::rollback()
{
    if (!m_tra)
        return;
    ITransaction* t = m_tra;
    // Cleared before rolling back, so the object is inactive whether or not rollback succeeds. On
    // failure the interface is released and the error raised again.
    m_tra = nullptr;
    Status st;
    try {
        t->rollback(&st);
    } catch (const FbException& e) {
        t->release();
        detail::raise(e);
    }
}

ITransaction* Transaction::handle()
{
    start();
    return m_tra;
}

} // namespace fb
