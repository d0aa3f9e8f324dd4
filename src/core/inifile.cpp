/*
 * Parses INI text into an ordered list of sections, each an ordered list of key and value pairs,
 * and writes it back. load reads and decodes the bytes, then hands the text to loadText. Lookups
 * ignore case and take the first match. setValue changes only the in-memory copy until save
 * rewrites the whole file.
 */
#include "inifile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

using namespace Qt::Literals::StringLiterals;

namespace core {

bool IniFile::load(const QString& path)
{
    m_sections.clear();
    QFile f(path);
    m_exists = f.open(QIODevice::ReadOnly);
    if (!m_exists)
        return false;
    const QByteArray bytes = f.readAll();
    // A file written on Windows is in the ANSI code page; one written here is UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // Bytes that are not valid UTF-8 are decoded again as Windows-1251.
    if (utf8.hasError())
        text = QStringDecoder("windows-1251").decode(bytes);
    loadText(text);
    m_exists = true;
    return true;
}

void IniFile::loadText(const QString& text)
{
    m_sections.clear();
    Section* cur = nullptr;
    const QStringList lines = text.split(u'\n');
    for (QString line : lines) {
        line = line.trimmed();
        // Trimming keeps a byte order mark, so it is dropped here; otherwise a first line such as
        // "[db]" would not be seen as a header.
        if (line.startsWith(u'\uFEFF'))
            line.remove(0, 1);
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype e = line.indexOf(u']');
            // A header without "]" leaves no current section, so the keys below it are dropped
            // until the next good header.
            if (e < 0) {
                cur = nullptr;
                continue;
            }
            const QString name = line.mid(1, e - 1).trimmed();
            cur = nullptr;
            // A repeated section name, in any case, continues the earlier section. cur stays valid
            // because m_sections grows only at a header line, where cur is set anew.
            for (auto& s : m_sections)
                if (s.first.compare(name, Qt::CaseInsensitive) == 0)
                    cur = &s.second;
            if (!cur) {
                m_sections.append({name, {}});
                cur = &m_sections.last().second;
            }
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Skipped: lines without "=", lines with an empty key, and keys before any section. A
        // repeated key is kept twice, and value() returns the first.
        if (!cur || eq <= 0)
            continue;
        cur->append({line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
    }
}

IniFile::Section IniFile::section(const QString& name) const
{
    for (const auto& s : m_sections)
        if (s.first.compare(name, Qt::CaseInsensitive) == 0)
            return s.second;
    return {};
}

QString IniFile::value(const QString& sectionName, const QString& key, const QString& def) const
{
    for (const auto& kv : section(sectionName))
        if (kv.first.compare(key, Qt::CaseInsensitive) == 0)
            return kv.second.isEmpty() ? def : kv.second;
    return def;
}

void IniFile::setValue(const QString& sectionName, const QString& key, const QString& value)
{
    for (auto& s : m_sections) {
        if (s.first.compare(sectionName, Qt::CaseInsensitive) != 0)
            continue;
        for (auto& kv : s.second)
            if (kv.first.compare(key, Qt::CaseInsensitive) == 0) {
                kv.second = value;
                return;
            }
        s.second.append({key, value});
        return;
    }
    m_sections.append({sectionName, {{key, value}}});
}

bool IniFile::save(const QString& path) const
{
    QString text;
    for (const auto& s : m_sections) {
        text += u'[' + s.first + u"]\n"_s;
        for (const auto& kv : s.second)
            text += kv.first + u'=' + kv.second + u'\n';
        text += u'\n';
    }
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Always written as UTF-8, even when the file was read as Windows-1251. QSaveFile replaces the
    // file only when commit succeeds.
    f.write(text.toUtf8());
    return f.commit();
}

} // namespace core
