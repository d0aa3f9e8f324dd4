/*
 * Keeps one process-wide Host. An Offline closes the working windows and the connection for its
 * lifetime, and its destructor reconnects only when the connection was open before.
 */
#include "offline.h"

#include "core/nkdm.h"

#include <exception>

namespace service {

Host& host() {
    static Host h;
    return h;
}

Offline::Offline(TNKDm& dm) : m_dm(dm), m_wasConnected(dm.connected) {
    if (host().closeWorkingWindows)
        host().closeWorkingWindows();
    m_dm.CloseDatabase();
}

Offline::~Offline() {
    if (!m_wasConnected)
        return;
    bool ok = false;
    try {
        ok = m_dm.Connect();
    } catch (const std::exception& e) {
        m_dm.ShowDBError(e);
    }
    if (host().reconnected)
        host().reconnected(ok);
}

} // namespace service
