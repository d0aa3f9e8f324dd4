#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace fb {

// Engine status codes the program reacts to.
namespace code {
constexpr long bugCheck = 335544333;
constexpr long badDb = 335544335;
constexpr long deadlock = 335544336;
constexpr long funNotFound = 335544343;
constexpr long ioError = 335544344;
constexpr long lockConflict = 335544345;
constexpr long noDup = 335544349;
constexpr long unavailable = 335544375;
constexpr long updateConflict = 335544451;
constexpr long foreignKey = 335544466;
constexpr long login = 335544472;
constexpr long shutdown = 335544528;
constexpr long checkConstraint = 335544558;
constexpr long sing_select = 335544652;
constexpr long psw_attach = 335544653;
constexpr long uniqueKey = 335544665;
constexpr long networkError = 335544721;
constexpr long concurrentTransaction = 335544878;
constexpr long tableUnknown = 335544580;
constexpr long dsqlRelationErr = 335544569;
constexpr long alreadyOpened = 335545107;
} // namespace code

// A failed engine call. Keeps every code of the status vector and the engine's text, one entry a line.
class Error : public std::runtime_error {
public:
    Error(QList<long> codes, QStringList lines);
    // An error raised by this layer itself (bad parameter name, unrepresentable text...).
    explicit Error(const QString& message);

    const QList<long>& codes() const { return m_codes; }
    // The first engine code, 0 for an error of this layer.
    long primaryCode() const { return m_codes.isEmpty() ? 0 : m_codes.first(); }
    bool hasCode(long c) const { return m_codes.contains(c); }
    // A write met a row that another transaction holds.
    bool isLockConflict() const { return hasCode(code::lockConflict) || hasCode(code::concurrentTransaction); }
    const QStringList& lines() const { return m_lines; }
    QString text() const { return m_lines.join(u'\n'); }

private:
    QList<long> m_codes;
    QStringList m_lines;
};

} // namespace fb
