/*
 * Keeps process-wide settings in function-local statics, each reached through its own accessor in
 * an anonymous namespace and created on first use. The public getters fall back to the
 * executable's folder, the system clock or today whenever their slot is empty or invalid. So a
 * setter given an empty or invalid value restores the default.
 */
#include "appenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QMap>

namespace core {
namespace {
QString& dirOverride()
{
    static QString d;
    return d;
}
std::function<QDateTime()>& clock()
{
    static std::function<QDateTime()> c;
    return c;
}
QString& title()
{
    static QString t;
    return t;
}
} // namespace

QString programDir()
{
    if (!dirOverride().isEmpty())
        return dirOverride();
    return QCoreApplication::applicationDirPath();
}

void setProgramDir(const QString& dir)
{
    // One trailing slash is dropped so that programDir() plus a relative part in resolvePath does
    // not double the separator. For example, "/opt/vanor/" is stored as "/opt/vanor", while "/"
    // alone is kept.
    dirOverride() = dir.endsWith(u'/') && dir.size() > 1 ? dir.chopped(1) : dir;
}

QDateTime now()
{
    // An empty std::function is false, so the system time is used.
    return clock() ? clock()() : QDateTime::currentDateTime();
}

QDate today()
{
    return now().date();
}

void setClock(std::function<QDateTime()> c)
{
    clock() = std::move(c);
}

QString appTitle()
{
    return title();
}

void setAppTitle(const QString& t)
{
    title() = t;
}

QString resolvePath(const QString& value, bool keepUnc)
{
    // For example, "\data\x.fdb" becomes programDir() + "/data/x.fdb" and is then cleaned. With
    // keepUnc true, "\\srv\x" is returned unchanged.
    if (value.startsWith(u'\\') && !(keepUnc && value.startsWith(QStringLiteral("\\\\")))) {
        QString rel = value;
        rel.replace(u'\\', u'/');
        return QDir::cleanPath(programDir() + rel);
    }
    return value;
}

namespace {
QDate& workDateSlot()
{
    static QDate d;
    return d;
}
} // namespace

QDate workDate()
{
    // A default-constructed QDate is invalid, so until a date is set this follows today(), and
    // through it any clock given to setClock.
    return workDateSlot().isValid() ? workDateSlot() : today();
}

void setWorkDate(const QDate& date)
{
    workDateSlot() = date;
}

namespace {
QMap<QString, QString>& lastChoices()
{
    static QMap<QString, QString> m;
    return m;
}
} // namespace

QString lastChoice(const QString& name)
{
    // An unknown name gives a default-constructed, empty QString. setLastChoice overwrites any
    // earlier value of the same name.
    return lastChoices().value(name);
}

void setLastChoice(const QString& name, const QString& value)
{
    lastChoices().insert(name, value);
}

void clearLastChoices()
{
    lastChoices().clear();
}

} // namespace core
