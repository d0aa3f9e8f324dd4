#pragma once
#include "core/money.h"
#include "fb/value.h"

namespace core {

// An amount read from the engine (NUMERIC of any scale), rounded to kopecks; null gives 0.
inline Money MoneyOf(const fb::Value& v) {
    if (v.isNull())
        return Money();
    const fb::Scaled s = v.toScaled(Money::Scale);
    return Money::fromScaled(s.value, s.scale);
}

// An amount as the engine takes it: kopecks with two decimals.
inline fb::Value ValueOf(Money m) {
    return fb::Value(fb::Scaled{m.kopecks(), Money::Scale});
}

} // namespace core
