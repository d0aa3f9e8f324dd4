#include "presenter.h"

#include <cstdio>

namespace core {

Presenter& presenter()
{
    // Without windows nothing is asked: a question is answered "Нет".
    static Presenter p{[](const QString& m) { std::fprintf(stderr, "%s\n", qUtf8Printable(m)); }, [](bool) {},
                       [](const QStringList&) { return false; }};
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
