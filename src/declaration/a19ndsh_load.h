#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace fb {
class Connection;
}

// Loading the lines of sections 8 to 12 from the register: sections 8 and 9 from the purchase and sales
// books of the declaration's period, 8.1 and 9.1 from the additional sheets drawn up for that period, 10, 11
// and 12 from the journal. Each book is read through the register's own selection (OGLAV_SEL as the printed
// book reads it), so a loaded section holds exactly the rows of the book printed for the same period.
namespace decl {

// The section code of a section's number: "8" kp, "8.1" dp, "9" kr, "9.1" dr, "10" fr, "11" fp, "12" ff;
// empty for any other.
QString SectionCode(const QString& number);
// "8", "8.1" … for a section code.
QString SectionNumber(const QString& code);

// The source a load gives its lines: "КнПокупок" (8, 8.1), "КнПродаж" (9, 9.1), none for 10 to 12.
QString LoadSource(const QString& section);

// What a load does with the lines a section already holds of its source.
enum class ExistingLines { Refuse, Add, Replace };

// A load that cannot be done, with the program's message: a formed declaration, a period not in the
// table, a section that already holds lines of the source when nothing says what to do with them.
class LoadRefused : public std::runtime_error {
public:
    LoadRefused(const QString& message, const QString& section = QString())
        : std::runtime_error(message.toStdString()), m_message(message), m_section(section) {}
    const QString& message() const { return m_message; }
    const QString& section() const { return m_section; }

private:
    QString m_message, m_section;
};

// What one section received: the lines added and those of the same source removed before.
struct SectionLoad {
    QString section;
    int lines = 0;
    int replaced = 0;
};

// The lines a section of a declaration holds of the source its load writes.
int LinesOfLoadSource(fb::Connection& conn, qint64 nmr, const QString& section);

// Loads the sections (codes) of a declaration from the register in one transaction of its own: when
// anything fails nothing is written and the error goes on. `progress` hears the number of lines written so
// far, every thousand lines.
QList<SectionLoad> LoadFromRegister(fb::Connection& conn, qint64 nmr, const QStringList& sections,
                                    ExistingLines existing, const std::function<void(int)>& progress = {});

// "Загружено строк: 120", or one line per section ("раздел 9: 120") when there are several.
QStringList LoadReport(const QList<SectionLoad>& loads);

} // namespace decl
