#include "presenter.h"

#include <cstdio>

namespace core {

Presenter& presenter()
{
    static Presenter p{[](const QString& m) { std::fprintf(stderr, "%s\n", qUtf8Printable(m)); }, [](bool) {}};
    return p;
}

BusyCursor::BusyCursor()
{
    if (presenter().busy)
        presenter().busy(true);
}

BusyCursor::~BusyCursor()
{
    restore();
}

void BusyCursor::restore()
{
    if (m_on && presenter().busy)
        presenter().busy(false);
    m_on = false;
}

} // namespace core
