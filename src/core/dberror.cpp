/*
 * Turns Firebird engine errors into the program's Russian messages. dbErrorMessage handles a busy
 * database file and network errors first. It then looks the error's codes up in a fixed table and
 * returns nothing when none of them is known. engineText tidies the engine's own lines for showing
 * to the user.
 */
#include "dberror.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace core {

std::optional<QString> dbErrorMessage(const fb::Error& e, const QString& databaseName)
{
    // Built once, on the first call; keys are the engine's numeric error codes.
    static const QHash<long, QString> messages = {
        {335544333, u"Невозможно продолжать работу, так как обнаружена ошибка в структуре базы данных"_s},
        {335544335, u"Невозможно продолжать работу, так как обнаружена ошибка в структуре базы данных"_s},
        {335544343, u"Обращение к несуществующей функции базы данных"_s},
        {335544344, u"Неправильно указан путь к базе данных"_s},
        {335544345, u"Редактируемая запись заблокирована другим пользователем"_s},
        {335544349, u"Ошибка уникальности"_s},
        {335544375, u"Сервер базы данных недоступен"_s},
        {335544466, u"Нельзя удалить запись, т.к. на нее ссылаются другие записи"_s},
        {335544472, u"Неправильное имя пользователя или пароль сервера баз данных"_s},
        {335544528, u"Другой пользователь перевёл базу данных в однопользовательский режим работы"_s},
        {335544558, u"Наименование не может быть пустым"_s},
        {335544652, u"Запрос,расчитаннный на возврат одной строки, вернул несколько строк"_s},
        {335544653, u"Невозможно подключиться к базе данных паролей"_s},
        {335544665, u"Нарушение уникального индекса таблицы базы данных"_s},
    };
    // The embedded engine of another process holds the file: the path is right, the file is busy.
    if (e.hasCode(fb::code::alreadyOpened) ||
        (e.hasCode(fb::code::ioError) && e.text().contains(u"\"lock\" operation"_s)))
        return SecondCopyMessage();
    // Codes are tried in status-vector order, and the first known one wins. A network error
    // returns a text that names the database instead of a table entry.
    for (long c : e.codes()) {
        if (c == fb::code::networkError)
            return u"Недоступен сервер Firebird ("_s + databaseName + u')';
        if (c == fb::code::concurrentTransaction)
            c = fb::code::lockConflict;
        const auto it = messages.constFind(c);
        if (it != messages.constEnd())
            return *it;
    }
    return std::nullopt;
}

QString SecondCopyMessage()
{
    return u"База данных уже открыта другой копией программы (или другой программой).\n"
           u"Чтобы работать с ней вдвоём, откройте её через сервер Firebird: в vanor.ini уберите mode=fbembed "
           u"и укажите server и path (см. README)."_s;
}

QString engineText(const fb::Error& e)
{
    QStringList out;
    // Each line is trimmed, a leading dash is removed and blank lines are dropped: "- lock
    // conflict" becomes "Lock conflict.".
    for (QString line : e.lines()) {
        line = line.trimmed();
        if (line.startsWith(u'-'))
            line = line.mid(1).trimmed();
        if (line.isEmpty())
            continue;
        line[0] = line[0].toUpper();
        if (!line.endsWith(u'.'))
            line += u'.';
        out.append(line);
    }
    return out.join(u'\n');
}

} // namespace core
