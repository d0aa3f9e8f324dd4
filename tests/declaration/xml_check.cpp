/*
 * Test helpers that read written XML back into a tree of Node values, compare files with golden
 * copies, run xmllint, and check values against the simple types of an XSD schema. Read drives a
 * QXmlStreamReader and keeps a stack of open elements, each attached to its parent when it closes;
 * ReadFile and ReadBack wrap it for files. SchemaTypes reads the schema itself with ReadFile,
 * indexes its named types, then walks its element declarations once to map each element path to
 * attribute and text types. Check later walks a read-back tree by the same paths and runs
 * violation on each value that has a type.
 */
#include "xml_check.h"

#include "testenv.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace xmlcheck {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    // A file that cannot be opened yields an empty array, which then compares unequal to any
    // non-empty output.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString PrefixOf(const QString& file) {
    // Searches for '_' from index 6 on, so the underscore inside "NO_" is skipped: "NO_NDS_x"
    // gives "NO_NDS" and "NO_NDS.8_x" gives "NO_NDS.8"; with no later underscore, left(-1) returns
    // the whole name.
    return file.left(file.indexOf(u'_', 6));
}

void expectGolden(const QString& golden, const QByteArray& written) {
    const QString dir = QStringLiteral(VANOR_TEST_DATA "/declaration_xml/");
    // With the variable set, the written bytes become the golden file and nothing is compared;
    // ASSERT_TRUE ends the function if the file cannot be opened.
    if (qEnvironmentVariableIsSet("VANOR_UPDATE_GOLDEN")) {
        QFile f(dir + golden);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(written);
        return;
    }
    const QByteArray expected = bytesOf(dir + golden);
    if (expected == written)
        return;
    // Files are decoded as windows-1251 only to print readable lines; the equality test above is
    // on raw bytes.
    const auto cp1251 = [](const QByteArray& b) {
        QStringDecoder d("windows-1251");
        return QString(d.decode(b));
    };
    // Split on CRLF; value(i) gives an empty string past the end, so when one file is longer the
    // first extra line that is not empty is reported.
    const QStringList a = cp1251(expected).split(u"\r\n"_s), b = cp1251(written).split(u"\r\n"_s);
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
        if (a.value(i) != b.value(i)) {
            ADD_FAILURE() << golden.toStdString() << " differs at line " << i + 1
                          << "\n expected: " << a.value(i).toStdString()
                          << "\n written:  " << b.value(i).toStdString();
            return;
        }
    // Reached when the bytes differ but no decoded line does.
    ADD_FAILURE() << golden.toStdString() << " differs";
}

bool Node::has(const QString& a) const {
    // Linear scan in file order; with a repeated attribute name the first one decides.
    for (const auto& [n, v] : attributes)
        if (n == a)
            return true;
    return false;
}

// An absent attribute and an empty one both read as an empty string; has() tells them apart.
QString Node::attr(const QString& a) const {
    for (const auto& [n, v] : attributes)
        if (n == a)
            return v;
    return QString();
}

// The returned pointer points into children, so it stays valid only while this node is neither
// changed nor destroyed.
const Node* Node::child(const QString& n) const {
    for (const Node& c : children)
        if (c.name == n)
            return &c;
    return nullptr;
}

// Direct children only, in document order; empty when none match.
QList<const Node*> Node::all(const QString& n) const {
    QList<const Node*> out;
    for (const Node& c : children)
        if (c.name == n)
            out.append(&c);
    return out;
}

// Pre-order: a child is tested before its own subtree, and a whole earlier subtree before the next
// sibling; this node's own name is never matched.
const Node* Node::find(const QString& n) const {
    for (const Node& c : children) {
        if (c.name == n)
            return &c;
        if (const Node* d = c.find(n))
            return d;
    }
    return nullptr;
}

std::optional<Node> Read(const QByteArray& bytes, QString* error) {
    // A start element pushes a node with its qualified name and attributes, text goes to the
    // innermost open node, and an end element pops the node and attaches it to the new top, or
    // makes it the root when the stack is empty. A child is copied into its parent only once it is
    // complete.
    QXmlStreamReader r(bytes);
    QList<Node> stack;
    std::optional<Node> root;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            Node n;
            n.name = r.qualifiedName().toString();
            for (const QXmlStreamAttribute& a : r.attributes())
                n.attributes.append({a.qualifiedName().toString(), a.value().toString()});
            stack.append(n);
        } else if (r.isCharacters() && !r.isWhitespace() && !stack.isEmpty()) {
            stack.last().text += r.text().toString();
        } else if (r.isEndElement()) {
            Node n = stack.takeLast();
            if (stack.isEmpty())
                root = n;
            else
                stack.last().children.append(n);
        }
    }
    // Any parse error discards the partial tree; the message carries the reader's line number.
    if (r.hasError()) {
        if (error)
            *error = r.errorString() + u" (строка "_s + QString::number(r.lineNumber()) + u')';
        return std::nullopt;
    }
    return root;
}

std::optional<Node> ReadFile(const QString& path, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return std::nullopt;
    }
    // Open failures and parse failures both come back through error, so callers see one message
    // either way.
    return Read(f.readAll(), error);
}

Node ReadBack(const QString& path) {
    QString error;
    const auto n = ReadFile(path, &error);
    // EXPECT rather than ASSERT: the test goes on, and the caller gets an empty Node whose lookups
    // find nothing.
    EXPECT_TRUE(n.has_value()) << path.toStdString() << ": " << error.toStdString();
    return n.value_or(Node());
}

QString Xmllint(const QString& file, const QString& schema) {
    // --noout keeps xmllint from printing the document, so its stderr holds only diagnostics.
    QStringList args = {u"--noout"_s};
    if (!schema.isEmpty())
        args << u"--schema"_s << schema;
    args << file;
    const testenv::Outcome o = testenv::run(u"xmllint"_s, args);
    if (o.code == 0)
        return QString();
    // A failure with nothing on stderr still yields a non-empty message naming the exit code, so
    // an empty result means exit code 0.
    return o.err.isEmpty() ? u"xmllint: "_s + QString::number(o.code) : o.err;
}

// Whole part times 100 plus the first two fraction digits, padded or cut: "1234.5" gives 123400 +
// 50 = 123450, "1.239" gives 100 + 23 = 123 with no rounding, "-1500" gives -150000. The sign is
// removed first and put back on the total, so the fraction adds to the magnitude.
qint64 Kopecks(const QString& text) {
    const bool negative = text.startsWith(u'-');
    const QString t = negative ? text.mid(1) : text;
    const qsizetype dot = t.indexOf(u'.');
    qint64 v = (dot < 0 ? t : t.left(dot)).toLongLong() * 100;
    if (dot >= 0)
        v += t.mid(dot + 1).leftJustified(2, u'0').left(2).toLongLong();
    return negative ? -v : v;
}

// ----- Schema types -----

namespace {

// Drops the namespace prefix, so "xs:element" and an unprefixed "element" compare alike.
QString local(const QString& qualified) {
    const qsizetype colon = qualified.indexOf(u':');
    return colon < 0 ? qualified : qualified.mid(colon + 1);
}

// The element children of a node's sequences, choices and groups, however deep.
void elementsOf(const Node& n, QList<const Node*>& out) {
    // Only compositors are descended into, never an element's own content, so each element returns
    // to walk, which builds its own path.
    for (const Node& c : n.children) {
        const QString l = local(c.name);
        if (l == u"element"_s)
            out.append(&c);
        else if (l == u"sequence"_s || l == u"choice"_s || l == u"all"_s)
            elementsOf(c, out);
    }
}

} // namespace

// When the schema cannot be read the maps stay empty, loaded() reports false, and every Check
// returns nothing.
SchemaTypes::SchemaTypes(const QString& xsdPath) {
    QString error;
    const auto schema = ReadFile(xsdPath, &error);
    if (!schema)
        return;
    m_schema = *schema;
    // Only top-level named types are indexed. The stored pointers point into m_schema's own
    // children, so m_schema must not change after this loop.
    for (const Node& c : m_schema.children) {
        if (local(c.name) == u"simpleType"_s)
            m_simple.insert(c.attr(u"name"_s), &c);
        else if (local(c.name) == u"complexType"_s)
            m_complex.insert(c.attr(u"name"_s), &c);
    }
    // Runs after indexing, so walk can resolve a type attribute that names a type declared later
    // in the file.
    for (const Node& c : m_schema.children)
        if (local(c.name) == u"element"_s)
            walk(c, QString(), 0);
}

SchemaTypes::Type SchemaTypes::namedType(const QString& name) const {
    // A built-in type gives a single step holding just its base, which violation checks lexically
    // only for xs:integer and xs:decimal; an unknown name gives an empty Type, which nothing
    // checks.
    if (name.startsWith(u"xs:"_s)) {
        Facets f;
        f.base = name;
        return {f};
    }
    const auto it = m_simple.constFind(name);
    return it == m_simple.cend() ? Type() : simpleType(**it);
}

// The type of an attribute or element: its type="…", or its inline simpleType, or the node being a
// simpleType itself.
SchemaTypes::Type SchemaTypes::simpleType(const Node& holder) const {
    // A type attribute wins over an inline simpleType.
    if (holder.has(u"type"_s))
        return namedType(holder.attr(u"type"_s));
    const Node* st = local(holder.name) == u"simpleType"_s ? &holder : nullptr;
    for (const Node& c : holder.children)
        if (!st && local(c.name) == u"simpleType"_s)
            st = &c;
    if (!st)
        return {};
    // Only the first restriction is read; a simpleType without one yields an empty Type.
    for (const Node& r : st->children) {
        if (local(r.name) != u"restriction"_s)
            continue;
        Facets f;
        f.base = r.attr(u"base"_s);
        for (const Node& x : r.children) {
            const QString l = local(x.name), v = x.attr(u"value"_s);
            if (l == u"pattern"_s)
                f.patterns.append(v);
            else if (l == u"enumeration"_s)
                f.enumeration.append(v);
            else if (l == u"length"_s)
                f.length = v.toInt();
            else if (l == u"minLength"_s)
                f.minLength = v.toInt();
            else if (l == u"maxLength"_s)
                f.maxLength = v.toInt();
            else if (l == u"totalDigits"_s)
                f.totalDigits = v.toInt();
            else if (l == u"fractionDigits"_s)
                f.fractionDigits = v.toInt();
            else if (l == u"minInclusive"_s)
                f.minInclusive = v.toLongLong();
            else if (l == u"maxInclusive"_s)
                f.maxInclusive = v.toLongLong();
        }
        // Steps are ordered base first: for a type B with a pattern, restricting A (maxLength 10
        // on xs:string), the result is [A's facets, B's facets], and violation requires both. A
        // built-in base adds no extra step, since this step already names it.
        Type t = f.base.startsWith(u"xs:"_s) ? Type() : namedType(f.base);
        t.append(f);
        return t;
    }
    return {};
}

void SchemaTypes::walk(const Node& element, const QString& parent, int depth) {
    // Stops at depth 20, so a complex type that contains itself cannot recurse without end.
    if (depth > 20)
        return;
    // Paths join the schema's name attributes with '/': "Файл", then "Файл/Документ", the same
    // form check builds from element names in the tree.
    const QString path = parent.isEmpty() ? element.attr(u"name"_s) : parent + u'/' + element.attr(u"name"_s);
    const Node* complex = nullptr;
    // An inline complexType is used before any type attribute.
    for (const Node& c : element.children)
        if (local(c.name) == u"complexType"_s)
            complex = &c;
    // A type attribute that names no indexed complex type is taken as simple and recorded as this
    // element's text type.
    if (!complex && element.has(u"type"_s)) {
        const auto it = m_complex.constFind(element.attr(u"type"_s));
        if (it != m_complex.cend())
            complex = *it;
        else
            m_texts.insert(path, namedType(element.attr(u"type"_s)));
    }
    if (!complex) {
        const Type t = simpleType(element);
        if (!t.isEmpty())
            m_texts.insert(path, t);
        return;
    }
    // Creating the entry makes the path known even when it has no attributes, and loaded() counts
    // these entries.
    QHash<QString, Type>& attributes = m_attributes[path];
    // Only attribute declarations directly under the complexType are recorded.
    for (const Node& a : complex->children)
        if (local(a.name) == u"attribute"_s)
            attributes.insert(a.attr(u"name"_s), simpleType(a));
    QList<const Node*> elements;
    elementsOf(*complex, elements);
    for (const Node* e : elements)
        walk(*e, path, depth + 1);
}

// Every step of the derivation is checked in turn, and the first broken facet ends the check with
// its reason; an empty string means the value passed.
QString SchemaTypes::violation(const Type& t, const QString& value) {
    for (const Facets& f : t) {
        const QString base = f.base;
        const bool numeric = base == u"xs:integer"_s || base == u"xs:decimal"_s;
        if (base == u"xs:integer"_s && !QRegularExpression(u"^[+-]?[0-9]+$"_s).match(value).hasMatch())
            return u"не целое число"_s;
        if (base == u"xs:decimal"_s &&
            !QRegularExpression(u"^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"_s).match(value).hasMatch())
            return u"не число"_s;
        // Digits are counted without sign, trailing fraction zeros or leading whole zeros:
        // "-007.500" leaves whole "7" and fraction "5", so one fraction digit and two in total.
        if (numeric) {
            QString digits = value;
            digits.remove(u'+').remove(u'-');
            QString whole = digits.section(u'.', 0, 0), fraction = digits.section(u'.', 1);
            while (fraction.endsWith(u'0'))
                fraction.chop(1);
            while (whole.startsWith(u'0'))
                whole.remove(0, 1);
            if (f.fractionDigits >= 0 && fraction.size() > f.fractionDigits)
                return u"больше "_s + QString::number(f.fractionDigits) + u" знаков после точки"_s;
            if (f.totalDigits >= 0 && whole.size() + fraction.size() > f.totalDigits)
                return u"больше "_s + QString::number(f.totalDigits) + u" цифр"_s;
            // The bounds compare only the whole part, so "12.9" is tested as 12.
            const qint64 v = value.section(u'.', 0, 0).toLongLong();
            if (f.minInclusive && v < *f.minInclusive)
                return u"меньше "_s + QString::number(*f.minInclusive);
            if (f.maxInclusive && v > *f.maxInclusive)
                return u"больше "_s + QString::number(*f.maxInclusive);
        }
        // Lengths count code points, so a character outside the BMP counts once.
        const qsizetype n = value.toUcs4().size();
        if (f.length >= 0 && n != f.length)
            return u"длина не "_s + QString::number(f.length);
        if (f.minLength >= 0 && n < f.minLength)
            return u"длина меньше "_s + QString::number(f.minLength);
        if (f.maxLength >= 0 && n > f.maxLength)
            return u"длина больше "_s + QString::number(f.maxLength);
        if (!f.enumeration.isEmpty() && !f.enumeration.contains(value))
            return u"нет в перечне"_s;
        // Each pattern is anchored to the whole value, and one matching pattern in a step is
        // enough.
        if (!f.patterns.isEmpty()) {
            bool any = false;
            for (const QString& p : f.patterns)
                any = any || QRegularExpression(u"^(?:"_s + p + u")$"_s).match(value).hasMatch();
            if (!any)
                return u"не по образцу"_s;
        }
    }
    return QString();
}

void SchemaTypes::check(const Node& n, const QString& parent, QStringList& out, int* checked) const {
    // Built from element names in the tree; a path the schema never produced just finds no type.
    const QString path = parent.isEmpty() ? n.name : parent + u'/' + n.name;
    const auto attrs = m_attributes.constFind(path);
    for (const auto& [name, value] : n.attributes) {
        // When the schema has no entry for this element, none of its attributes is checked.
        if (attrs == m_attributes.cend())
            break;
        const auto t = attrs->constFind(name);
        // The version is the one thing the formats are sure to differ in.
        if (t == attrs->cend() || t->isEmpty() || name == u"ВерсФорм"_s)
            continue;
        // checked counts only values that were actually tested, so a caller can tell no violations
        // apart from nothing checked.
        if (checked)
            ++*checked;
        const QString why = violation(*t, value);
        if (!why.isEmpty())
            out.append(path + u"/@"_s + name + u" = '"_s + value + u"': "_s + why);
    }
    const auto text = m_texts.constFind(path);
    // Text is checked even when empty, so an element with no text still has to satisfy length and
    // pattern facets.
    if (text != m_texts.cend() && !text->isEmpty()) {
        if (checked)
            ++*checked;
        const QString why = violation(*text, n.text);
        if (!why.isEmpty())
            out.append(path + u" = '"_s + n.text + u"': "_s + why);
    }
    // Attributes come before text and text before children, so reports follow document order.
    for (const Node& c : n.children)
        check(c, path, out, checked);
}

// Starting from an empty parent makes the root's path its own name.
QStringList SchemaTypes::Check(const Node& root, int* checked) const {
    QStringList out;
    check(root, QString(), out, checked);
    return out;
}

} // namespace xmlcheck
