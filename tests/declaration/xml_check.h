#pragma once
// What the declaration's XML tests check written files with: a real XML parser reading a file back into a
// small tree, xmllint for well-formedness and full schema validation, and the simple types of the tax
// service's schemas applied to every attribute and text a file has in common with a schema.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace xmlcheck {

// One element as read back: its attributes in file order, its children, its text.
struct Node {
    QString name;
    QList<std::pair<QString, QString>> attributes;
    QList<Node> children;
    QString text;

    bool has(const QString& attribute) const;
    QString attr(const QString& attribute) const;
    // The first child of that name, or null.
    const Node* child(const QString& name) const;
    QList<const Node*> all(const QString& name) const;
    // The first descendant of that name, searched depth first, or null.
    const Node* find(const QString& name) const;
};

// Reads a file with QXmlStreamReader (the encoding its declaration names); the error when it is not
// well-formed.
std::optional<Node> Read(const QByteArray& bytes, QString* error);
std::optional<Node> ReadFile(const QString& path, QString* error);
// A written file read back; a file that is not well-formed fails the test and reads as an empty tree.
Node ReadBack(const QString& path);

// xmllint's verdict: empty when the file is well-formed (and valid against the schema, when one is given),
// else what it said.
QString Xmllint(const QString& file, const QString& schema = QString());

// The bytes of a file; empty when it cannot be read.
QByteArray bytesOf(const QString& path);
// The prefix of a written file's name: NO_NDS, NO_NDS.8 …
QString PrefixOf(const QString& file);
// Compares a written file with its golden file in tests/data/declaration_xml byte for byte, naming the first
// line that differs; VANOR_UPDATE_GOLDEN=1 writes the golden file instead (to be read through before it is
// committed).
void expectGolden(const QString& golden, const QByteArray& written);

// An amount of a file ("1234.50", "-1500") in kopecks.
qint64 Kopecks(const QString& text);

// The simple types of one schema of the tax service by the path of each element ("Файл/Документ/СвНП") and
// attribute. Elements and attributes the schema does not know are not checked.
class SchemaTypes {
public:
    explicit SchemaTypes(const QString& xsdPath);
    // Every attribute and text of the tree whose value breaks its type: "path/@name = 'value': reason".
    QStringList Check(const Node& root, int* checked = nullptr) const;
    bool loaded() const { return !m_attributes.isEmpty(); }

    struct Facets {
        QString base;
        QStringList patterns, enumeration;
        int length = -1, minLength = -1, maxLength = -1, totalDigits = -1, fractionDigits = -1;
        std::optional<qint64> minInclusive, maxInclusive;
    };
    using Type = QList<Facets>; // every step of the derivation must hold

private:
    void walk(const Node& element, const QString& path, int depth);
    Type simpleType(const Node& holder) const;
    Type namedType(const QString& name) const;
    static QString violation(const Type& t, const QString& value);
    void check(const Node& n, const QString& path, QStringList& out, int* checked) const;

    QHash<QString, const Node*> m_simple, m_complex;
    QHash<QString, QHash<QString, Type>> m_attributes; // element path → attribute → type
    QHash<QString, Type> m_texts;                      // element path → type of its text
    Node m_schema;
};

} // namespace xmlcheck
