/*
 * Builds engine errors whose exception message joins every engine line with newlines, or carries
 * one own message.
 */
#include "error.h"

namespace fb {

Error::Error(QList<long> codes, QStringList lines)
    : std::runtime_error(lines.join(u'\n').toStdString()), m_codes(std::move(codes)), m_lines(std::move(lines))
{
}

Error::Error(const QString& message) : std::runtime_error(message.toStdString()), m_lines{message} {}

} // namespace fb
