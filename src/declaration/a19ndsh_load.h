#pragma once
#include "fb/statement.h"
#include "register/oglav_entry.h"
#include "register/oglav_pp_rows.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace fb {
class Connection;
class Transaction;
} // namespace fb

// Loading the lines of sections 8 to 12 from the register: sections 8 and 9 from the purchase and sales
// books of the declaration's period, 8.1 and 9.1 from the additional sheets drawn up for that period, 10, 11
// and 12 from the journal. Each book is read through the register's own selection (OGLAV_SEL as the printed
// book reads it), so a loaded section holds exactly the rows of the book printed for the same period.
namespace decl {

struct FormDescription;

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

// The lines a section of a declaration holds of the source its load writes; of any one source.
int LinesOfLoadSource(fb::Connection& conn, qint64 nmr, const QString& section);
int LinesOfSource(fb::Connection& conn, qint64 nmr, const QString& section, const QString& source);

// The year and period code of a declaration that may take lines; LoadRefused when there is no such
// declaration or it is formed.
std::pair<QString, QString> WritableDeclaration(fb::Transaction& tr, qint64 nmr);
// Makes room for the lines of a source in a section: refuses when it holds some and nothing says what to do
// with them, or removes them. Returns the lines removed.
int ClearForSource(fb::Transaction& tr, qint64 nmr, const QString& section, const QString& source,
                   ExistingLines existing);

// The insert of a line (every stored column a parameter, the key from the generator), run once a line.
class LineInsert {
public:
    LineInsert(fb::Transaction& tr, const FormDescription& form);
    fb::Statement& statement() { return m_insert; }
    int index(const QString& column) const { return m_insert.paramIndex(column); }
    // The amounts of a side ('R' the sales side, 'P' the purchase side) in the rate columns of the form: an
    // amount at a rate of 2025 and later, which the form has no column for, goes where the sales book of
    // these years prints it.
    void setSide(QChar side, const oglav::Side& amounts);
    void execute() { m_insert.execute(); }

private:
    fb::Statement m_insert;
    QList<oglav::Rate> m_rates;
    oglav::pp::BookEdition m_edition;
    std::array<QList<int>, 2> m_sto, m_nal;
    std::array<int, 2> m_nalTotal{}, m_sum{};
};

// Loads the sections (codes) of a declaration from the register in one transaction of its own: when
// anything fails nothing is written and the error goes on. `progress` hears the number of lines written so
// far, every thousand lines.
QList<SectionLoad> LoadFromRegister(fb::Connection& conn, qint64 nmr, const QStringList& sections,
                                    ExistingLines existing, const std::function<void(int)>& progress = {});

// "Загружено строк: 120", or one line per section ("раздел 9: 120") when there are several.
QStringList LoadReport(const QList<SectionLoad>& loads);

} // namespace decl
