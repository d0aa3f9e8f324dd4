#pragma once
#include <QList>
#include <QPair>
#include <QString>

namespace core {

// A Windows INI file read the way the program's settings need: section and key names without regard to
// case, values kept exactly as written (backslashes, commas, quotes), garbage lines ignored.
// A missing file reads as empty sections.
class IniFile {
public:
    using Section = QList<QPair<QString, QString>>;

    bool load(const QString& path);
    void loadText(const QString& text);
    bool exists() const { return m_exists; }

    // name=value pairs of a section in file order; empty when the section is absent.
    Section section(const QString& name) const;
    // The value of a key, or the default when the key is missing or its value is empty.
    QString value(const QString& section, const QString& key, const QString& def = {}) const;

    void setValue(const QString& section, const QString& key, const QString& value);
    // Writes every section back; the text of lines that are not settings is not kept.
    bool save(const QString& path) const;

private:
    QList<QPair<QString, Section>> m_sections;
    bool m_exists = false;
};

} // namespace core
