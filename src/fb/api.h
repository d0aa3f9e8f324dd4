#pragma once
// Internal to the Firebird layer: engine headers and the conversion of engine failures into fb::Error.
#include "error.h"

#include <firebird/Interface.h>

namespace fb::detail {

[[noreturn]] void raise(const Firebird::FbException& e);
Error toError(const ISC_STATUS* vector);

// A status wrapper that lives for one call sequence.
class Status {
public:
    Status();
    ~Status();
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    Firebird::ThrowStatusWrapper* operator&() { return &m_wrap; }

private:
    Firebird::ThrowStatusWrapper m_wrap;
};

// Runs f; an engine failure becomes fb::Error.
template <class F> auto guarded(F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (const Firebird::FbException& e) {
        raise(e);
    }
}

} // namespace fb::detail
