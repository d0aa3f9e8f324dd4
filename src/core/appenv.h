#pragma once
#include <QDateTime>
#include <QString>

#include <functional>

// Process-wide facts the program reads everywhere, each with a seam for tests.
namespace core {

// The folder of the executable; data/, temp/, reports/ and vanor.ini live there.
QString programDir();
void setProgramDir(const QString& dir); // empty restores the executable's folder

// "Now" and "today"; tests fix them.
QDateTime now();
QDate today();
void setClock(std::function<QDateTime()> clock); // empty restores the system clock
// The work date documents are dated with: today unless the user set another (the main window keeps it).
QDate workDate();
void setWorkDate(const QDate& date); // an invalid date goes back to today

// The main window's memory of the run for the lists that open on the previous choice (name=value: the goods
// last chosen, the parts of the address last chosen); an unknown name reads empty.
QString lastChoice(const QString& name);
void setLastChoice(const QString& name, const QString& value);
void clearLastChoices();

// The application title (the main window's caption), written into log blocks.
QString appTitle();
void setAppTitle(const QString& title);

// Resolves a configured path: one leading backslash makes it relative to the program folder and its
// backslashes become slashes; "/..." and "\\server\..." stand as they are. With keepUnc false a leading
// double backslash is also taken as relative (the rule for the database path).
QString resolvePath(const QString& value, bool keepUnc = true);

} // namespace core
