/*
 * Reads a report template from XML into a ReportTemplate and splits object texts into literals and
 * bracketed expressions. TemplateParser works in one forward pass: the root <report>, then <page>,
 * <font> and <band> children in any order, where a <font> changes the default style only for the
 * bands that follow it. Every element's attributes are checked against an allowed list, and any
 * error throws ReportError naming the file and a line. After reading, check names unnamed bands,
 * rejects duplicate and repeated single bands, and validates references between bands.
 */
#include "template.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

using namespace Qt::Literals::StringLiterals;

namespace report {

namespace {

struct BandTypeName {
    BandType type;
    const char16_t* name;
};

// Serves both directions: type from name in readBand, name from type in bandTypeName and check.
const BandTypeName kBandTypes[] = {
    {BandType::ReportTitle, u"reportTitle"}, {BandType::PageHeader, u"pageHeader"},
    {BandType::MasterData, u"masterData"},   {BandType::DetailData, u"detailData"},
    {BandType::GroupHeader, u"groupHeader"}, {BandType::GroupFooter, u"groupFooter"},
    {BandType::DataHeader, u"dataHeader"},   {BandType::DataFooter, u"dataFooter"},
    {BandType::Summary, u"summary"},         {BandType::PageFooter, u"pageFooter"},
};

class TemplateParser {
public:
    TemplateParser(const QByteArray& xml, QString fileName) : xml_(xml), file_(std::move(fileName)) {}

    ReportTemplate run() {
        ReportTemplate t;
        t.fileName = file_;
        // readNextStartElement also fails on an empty or malformed document, which lands in the
        // first message.
        if (!xml_.readNextStartElement())
            fail(u"нет элемента <report>"_s);
        if (xml_.name() != u"report"_s)
            fail(u"первым должен быть элемент <report>, а не <%1>"_s.arg(xml_.name()));
        auto a = attrs({u"name"_s, u"titleBeforeHeader"_s});
        t.name = a.value(u"name"_s).toString();
        // Defaults to true when the attribute is absent.
        t.titleBeforeHeader = boolAttr(a, u"titleBeforeHeader"_s, true);
        Style defaults;
        bool pageSeen = false;
        // A repeated <page> overwrites the earlier settings; a <font> affects only the bands read
        // after it, since readBand receives `defaults` as it stands at that moment.
        while (xml_.readNextStartElement()) {
            const auto n = xml_.name();
            if (n == u"page"_s) {
                pageSeen = true;
                readPage(t.page);
            } else if (n == u"font"_s) {
                auto fa = attrs({u"name"_s, u"size"_s});
                if (fa.hasAttribute(u"name"_s))
                    defaults.family = fa.value(u"name"_s).toString();
                defaults.size = number(fa, u"size"_s, defaults.size);
                xml_.skipCurrentElement();
            } else if (n == u"band"_s) {
                t.bands.push_back(readBand(defaults));
            } else {
                fail(u"неизвестный элемент <%1>"_s.arg(n));
            }
        }
        // The loop ends at the root's end tag or on a reader error; only the latter is reported
        // here.
        if (xml_.hasError())
            fail(xml_.errorString());
        Q_UNUSED(pageSeen);
        check(t);
        return t;
    }

private:
    // Without an explicit line the reader's current line is used; errors found after reading pass
    // a band's stored line, or 1.
    [[noreturn]] void fail(const QString& what, qint64 line = -1) const {
        throw ReportError(
            u"%1, строка %2: %3"_s.arg(file_).arg(line < 0 ? xml_.lineNumber() : line).arg(what));
    }

    // Rejects any attribute outside `allowed`, so a misspelt attribute fails instead of being
    // silently ignored.
    QXmlStreamAttributes attrs(const QStringList& allowed) {
        const QXmlStreamAttributes a = xml_.attributes();
        for (const auto& at : a) {
            if (!allowed.contains(at.name().toString()))
                fail(u"у <%1> нет атрибута «%2»"_s.arg(xml_.name(), at.name()));
        }
        return a;
    }

    double number(const QXmlStreamAttributes& a, const QString& key, double def) {
        if (!a.hasAttribute(key))
            return def;
        bool ok = false;
        // A comma counts as the decimal point: "12,5" reads as 12.5. Anything unparsable or beyond
        // ±10000 fails.
        const double v = a.value(key).toString().replace(u',', u'.').toDouble(&ok);
        if (!ok || v < -10000 || v > 10000)
            fail(u"атрибут %1=\"%2\": ожидалось число миллиметров"_s.arg(key, a.value(key)));
        return v;
    }

    bool boolAttr(const QXmlStreamAttributes& a, const QString& key, bool def) {
        if (!a.hasAttribute(key))
            return def;
        const auto v = a.value(key);
        // Only the exact words true, 1, false and 0 are accepted, case-sensitively.
        if (v == u"true"_s || v == u"1"_s)
            return true;
        if (v == u"false"_s || v == u"0"_s)
            return false;
        fail(u"атрибут %1=\"%2\": ожидалось true или false"_s.arg(key, v));
    }

    void readPage(PageSettings& p) {
        auto a = attrs({u"paper"_s, u"width"_s, u"height"_s, u"orientation"_s, u"left"_s, u"top"_s,
                        u"right"_s, u"bottom"_s});
        // A4 by default; `paper` is upper-cased, so "a5" works too. Explicit width and height then
        // override the paper size.
        double w = 210, h = 297;
        const QString paper = a.value(u"paper"_s).toString().toUpper();
        if (paper == u"A3"_s) {
            w = 297;
            h = 420;
        } else if (paper == u"A5"_s) {
            w = 148;
            h = 210;
        } else if (!paper.isEmpty() && paper != u"A4"_s) {
            fail(u"неизвестный формат бумаги «%1»"_s.arg(paper));
        }
        w = number(a, u"width"_s, w);
        h = number(a, u"height"_s, h);
        // An orientation turns the paper; without one the width and height stand as written.
        const QString o = a.value(u"orientation"_s).toString();
        if (o.isEmpty()) {
            p.width = w;
            p.height = h;
        } else if (o == u"landscape"_s || o == u"portrait"_s) {
            const bool landscape = o == u"landscape"_s;
            // A4 with landscape gives 297 × 210; width 100 and height 50 with portrait give 50 ×
            // 100.
            p.width = landscape ? std::max(w, h) : std::min(w, h);
            p.height = landscape ? std::min(w, h) : std::max(w, h);
        } else {
            fail(u"ориентация должна быть portrait или landscape"_s);
        }
        // Derived from the final sizes, so a square page is not landscape.
        p.landscape = p.width > p.height;
        p.left = number(a, u"left"_s, 10);
        p.top = number(a, u"top"_s, 10);
        p.right = number(a, u"right"_s, 10);
        p.bottom = number(a, u"bottom"_s, 10);
        // Margins default to 10 mm. A5 (148 wide) with left 80 and right 70 leaves no printable
        // width and fails.
        if (p.width - p.left - p.right <= 0 || p.height - p.top - p.bottom <= 0)
            fail(u"поля страницы больше самой страницы"_s);
        // Any content of <page> is skipped.
        xml_.skipCurrentElement();
    }

    Band readBand(const Style& defaults) {
        Band b;
        // Stored so that check can report errors at the band's line after the reader has moved on.
        b.line = static_cast<int>(xml_.lineNumber());
        auto a = attrs({u"type"_s, u"name"_s, u"height"_s, u"stretch"_s, u"keepTogether"_s, u"startNewPage"_s,
                        u"printOnFirstPage"_s, u"printOnLastPage"_s, u"dataset"_s, u"master"_s,
                        u"masterKey"_s, u"detailKey"_s, u"data"_s, u"group"_s, u"condition"_s});
        const QString type = a.value(u"type"_s).toString();
        bool known = false;
        // There is no break, but the table's names are distinct, so at most one entry matches.
        for (const auto& bt : kBandTypes) {
            if (type == QStringView(bt.name)) {
                b.type = bt.type;
                known = true;
            }
        }
        if (!known)
            fail(u"неизвестный тип бэнда «%1»"_s.arg(type));
        b.name = a.value(u"name"_s).toString();
        // A missing height reads as 0 and is refused by the next check.
        b.height = number(a, u"height"_s, 0);
        if (b.height <= 0)
            fail(u"у бэнда нет высоты (height)"_s);
        b.stretch = boolAttr(a, u"stretch"_s, false);
        b.keepTogether = boolAttr(a, u"keepTogether"_s, false);
        b.startNewPage = boolAttr(a, u"startNewPage"_s, false);
        b.printOnFirstPage = boolAttr(a, u"printOnFirstPage"_s, true);
        b.printOnLastPage = boolAttr(a, u"printOnLastPage"_s, true);
        b.dataSet = a.value(u"dataset"_s).toString();
        b.master = a.value(u"master"_s).toString();
        b.masterKey = a.value(u"masterKey"_s).toString();
        b.detailKey = a.value(u"detailKey"_s).toString();
        b.data = a.value(u"data"_s).toString();
        b.group = a.value(u"group"_s).toString();
        b.conditionSource = a.value(u"condition"_s).toString();
        if (!b.conditionSource.isEmpty()) {
            try {
                // A parse error in the condition is reported at the band's opening line.
                b.condition = parseExpression(b.conditionSource);
            } catch (const ReportError& e) {
                fail(u"условие группы: %1"_s.arg(e.message()), b.line);
            }
        }
        // Every child element of a band is an object; readObject consumes each one through its end
        // tag.
        while (xml_.readNextStartElement())
            b.objects.push_back(readObject(defaults));
        return b;
    }

    TemplateObject readObject(const Style& defaults) {
        TemplateObject o;
        o.line = static_cast<int>(xml_.lineNumber());
        const auto n = xml_.name();
        if (n == u"text"_s)
            o.kind = TemplateObject::Kind::Text;
        else if (n == u"line"_s)
            o.kind = TemplateObject::Kind::Line;
        else if (n == u"rect"_s)
            o.kind = TemplateObject::Kind::Rect;
        else
            fail(u"неизвестный объект <%1> (бывают text, line, rect)"_s.arg(n));
        auto a =
            attrs({u"name"_s,    u"left"_s,   u"top"_s,       u"width"_s,      u"height"_s, u"font"_s,
                   u"size"_s,    u"bold"_s,   u"italic"_s,    u"underline"_s,  u"color"_s,  u"align"_s,
                   u"valign"_s,  u"wrap"_s,   u"frame"_s,     u"frameWidth"_s, u"fill"_s,   u"rotation"_s,
                   u"padding"_s, u"format"_s, u"hideZeros"_s, u"stretch"_s});
        o.name = a.value(u"name"_s).toString();
        o.left = number(a, u"left"_s, 0);
        o.top = number(a, u"top"_s, 0);
        o.width = number(a, u"width"_s, 0);
        o.height = number(a, u"height"_s, 0);
        // A line may have zero or negative width or height; text and rect need both positive.
        if (o.kind != TemplateObject::Kind::Line && (o.width <= 0 || o.height <= 0))
            fail(u"у объекта нет ширины или высоты"_s);
        Style& s = o.style;
        // Starts from the current defaults. Bold, italic, underline, wrap and both colours then
        // take fixed defaults whatever the defaults hold.
        s = defaults;
        if (a.hasAttribute(u"font"_s))
            s.family = a.value(u"font"_s).toString();
        s.size = number(a, u"size"_s, s.size);
        if (s.size <= 0 || s.size > 200)
            fail(u"размер шрифта вне пределов"_s);
        s.bold = boolAttr(a, u"bold"_s, false);
        s.italic = boolAttr(a, u"italic"_s, false);
        s.underline = boolAttr(a, u"underline"_s, false);
        s.wrap = boolAttr(a, u"wrap"_s, true);
        s.color = color(a, u"color"_s, Qt::black);
        s.fill = color(a, u"fill"_s, QColor());
        const QString align = a.value(u"align"_s).toString();
        if (align == u"center"_s)
            s.align = HAlign::Center;
        else if (align == u"right"_s)
            s.align = HAlign::Right;
        else if (!align.isEmpty() && align != u"left"_s)
            fail(u"align: left, center или right"_s);
        const QString valign = a.value(u"valign"_s).toString();
        // "center" is accepted as a synonym for middle.
        if (valign == u"middle"_s || valign == u"center"_s)
            s.valign = VAlign::Middle;
        else if (valign == u"bottom"_s)
            s.valign = VAlign::Bottom;
        else if (!valign.isEmpty() && valign != u"top"_s)
            fail(u"valign: top, middle или bottom"_s);
        const QString frame = a.value(u"frame"_s).toString();
        // "all" sets every side; otherwise each letter adds a side in any order, so "lb" means
        // left and bottom and repeated letters do no harm. Empty or "none" keeps the frame from
        // the defaults.
        if (frame == u"all"_s) {
            s.frame = FrameAll;
        } else if (!frame.isEmpty() && frame != u"none"_s) {
            for (QChar c : frame) {
                if (c == u'l')
                    s.frame |= FrameLeft;
                else if (c == u't')
                    s.frame |= FrameTop;
                else if (c == u'r')
                    s.frame |= FrameRight;
                else if (c == u'b')
                    s.frame |= FrameBottom;
                else
                    fail(u"frame: all, none или стороны из букв l t r b"_s);
            }
        }
        // A rect without a frame attribute is framed on all sides; frame="none" leaves it
        // unframed.
        if (o.kind == TemplateObject::Kind::Rect && !a.hasAttribute(u"frame"_s))
            s.frame = FrameAll;
        s.frameWidth = number(a, u"frameWidth"_s, 0.2);
        // Text is padded 0.5 mm by default, lines and rects 0.
        s.padding = number(a, u"padding"_s, o.kind == TemplateObject::Kind::Text ? 0.5 : 0);
        const QString rot = a.value(u"rotation"_s).toString();
        if (rot == u"90"_s)
            s.rotation = 90;
        else if (!rot.isEmpty() && rot != u"0"_s)
            fail(u"rotation: 0 или 90"_s);
        auto fmt = DisplayFormat::parse(a.value(u"format"_s).toString());
        // A format text that DisplayFormat cannot parse fails here.
        if (!fmt)
            fail(u"формат «%1» непонятен (money, money:0, number:2, date:dd.MM.yyyy)"_s.arg(
                a.value(u"format"_s)));
        o.format = *fmt;
        // Set after parsing, so hideZeros always comes from its own attribute.
        o.format.hideZeros = boolAttr(a, u"hideZeros"_s, false);
        // An absent stretch attribute leaves the object's default.
        const QString st = a.value(u"stretch"_s).toString();
        if (st == u"none"_s)
            o.stretch = TemplateObject::Stretch::None;
        else if (st == u"grow"_s)
            o.stretch = TemplateObject::Stretch::Grow;
        else if (st == u"band"_s)
            o.stretch = TemplateObject::Stretch::Band;
        else if (!st.isEmpty())
            fail(u"stretch: none, grow или band"_s);

        // A nested element inside an object is an error; the call reads up to the object's end
        // tag.
        const QString text = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (xml_.hasError())
            fail(xml_.errorString());
        if (o.kind == TemplateObject::Kind::Text) {
            try {
                // A broken expression is reported at the object's line, under its name or "text".
                o.parts = parseTextParts(text);
            } catch (const ReportError& e) {
                fail(u"объект %1: %2"_s.arg(o.name.isEmpty() ? u"text"_s : o.name, e.message()), o.line);
            }
        } else if (!text.trimmed().isEmpty()) {
            fail(u"у <%1> не бывает текста"_s.arg(o.kind == TemplateObject::Kind::Line ? u"line"_s
                                                                                       : u"rect"_s));
        }
        return o;
    }

    QColor color(const QXmlStreamAttributes& a, const QString& key, QColor def) {
        if (!a.hasAttribute(key))
            return def;
        const QString v = a.value(key).toString();
        // "none" yields an invalid QColor, which drawing and listing treat as no colour.
        if (v == u"none"_s)
            return {};
        QColor c = QColor::fromString(v);
        if (!c.isValid())
            fail(u"цвет %1=\"%2\" непонятен (например #e0e0e0)"_s.arg(key, v));
        return c;
    }

    void check(ReportTemplate& t) {
        QHash<QString, BandType> names;
        QHash<BandType, int> counts;
        for (int i = 0; i < t.bands.size(); ++i) {
            Band& b = t.bands[i];
            // An unnamed band is named after its type and 1-based position: an unnamed masterData
            // third in the list becomes "masterData3", which can still clash with an explicit
            // name.
            if (b.name.isEmpty())
                b.name = bandTypeName(b.type) + QString::number(i + 1);
            // Names are compared upper-cased, so "Data" and "DATA" collide.
            if (names.contains(b.name.toUpper()))
                fail(u"имя бэнда «%1» повторяется"_s.arg(b.name), b.line);
            names.insert(b.name.toUpper(), b.type);
            ++counts[b.type];
        }
        for (BandType single :
             {BandType::ReportTitle, BandType::PageHeader, BandType::PageFooter, BandType::Summary}) {
            if (counts.value(single) > 1)
                fail(u"бэнд %1 может быть только один"_s.arg(bandTypeName(single)), 1);
        }
        // Since every name is collected first, a reference may point at a band that comes later.
        // An empty reference and a band of the wrong type both fail.
        auto needRef = [&](const Band& b, const QString& ref, const char16_t* attr,
                           std::initializer_list<BandType> kinds) {
            if (ref.isEmpty())
                fail(u"у бэнда «%1» не задан атрибут %2"_s.arg(b.name, QStringView(attr)), b.line);
            auto it = names.constFind(ref.toUpper());
            if (it == names.constEnd() || std::find(kinds.begin(), kinds.end(), *it) == kinds.end())
                fail(
                    u"бэнд «%1»: %2=\"%3\" не называет подходящий бэнд"_s.arg(b.name, QStringView(attr), ref),
                    b.line);
        };
        for (const Band& b : t.bands) {
            switch (b.type) {
            case BandType::MasterData:
                // Each band type checks only the attributes and references that it uses.
                if (b.dataSet.isEmpty())
                    fail(u"у бэнда «%1» не задан набор данных (dataset)"_s.arg(b.name), b.line);
                break;
            case BandType::DetailData:
                if (b.dataSet.isEmpty() || b.masterKey.isEmpty() || b.detailKey.isEmpty())
                    fail(u"у бэнда «%1» нужны dataset, masterKey и detailKey"_s.arg(b.name), b.line);
                needRef(b, b.master, u"master", {BandType::MasterData, BandType::DetailData});
                break;
            case BandType::GroupHeader:
                if (!b.condition)
                    fail(u"у бэнда «%1» не задано условие группы (condition)"_s.arg(b.name), b.line);
                needRef(b, b.data, u"data", {BandType::MasterData, BandType::DetailData});
                break;
            case BandType::GroupFooter:
                needRef(b, b.group, u"group", {BandType::GroupHeader});
                break;
            case BandType::DataHeader:
            case BandType::DataFooter:
                needRef(b, b.data, u"data", {BandType::MasterData, BandType::DetailData});
                break;
            default:
                break;
            }
        }
    }

    QXmlStreamReader xml_;
    QString file_;
};

} // namespace

// A type missing from the table yields an empty name.
QString bandTypeName(BandType t) {
    for (const auto& bt : kBandTypes) {
        if (bt.type == t)
            return QString::fromUtf16(bt.name);
    }
    return {};
}

// Returns the first case-insensitive match; the pointer stays valid only while `bands` is
// unchanged.
const Band* ReportTemplate::band(const QString& name) const {
    for (const Band& b : bands) {
        if (b.name.compare(name, Qt::CaseInsensitive) == 0)
            return &b;
    }
    return nullptr;
}

// "[[" stands for a literal "[", and a lone "]" outside an expression is plain text. "Total [A] of
// [[B]" gives the literal "Total ", the expression "A" and the literal " of [B]".
QList<TextPart> parseTextParts(const QString& text) {
    QList<TextPart> parts;
    QString literal;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text[i];
        if (c != u'[') {
            literal += c;
            ++i;
            continue;
        }
        if (i + 1 < n && text[i + 1] == u'[') {
            literal += u'[';
            i += 2;
            continue;
        }
        // Find the closing bracket outside quoted strings.
        qsizetype j = i + 1;
        // A null QChar means outside a string. Either quote opens one, only the same quote closes
        // it, and a "]" inside is skipped, so [f('a]b')] stays one expression.
        QChar quote;
        for (; j < n; ++j) {
            const QChar d = text[j];
            if (!quote.isNull()) {
                if (d == quote)
                    quote = QChar();
            } else if (d == u'\'' || d == u'"') {
                quote = d;
            } else if (d == u']') {
                break;
            }
        }
        // An unclosed bracket fails, quoting up to 30 characters from the "[".
        if (j >= n)
            throw ReportError(u"выражение «%1» не закрыто скобкой «]»"_s.arg(text.mid(i, 30)));
        // The pending literal goes in before the expression, so parts keep their order in the
        // text.
        if (!literal.isEmpty()) {
            TextPart p;
            p.literal = literal;
            parts.push_back(std::move(p));
            literal.clear();
        }
        TextPart p;
        p.isExpr = true;
        // The source excludes both brackets; "[]" passes an empty source to the parser.
        p.source = text.mid(i + 1, j - i - 1);
        try {
            p.expr = parseExpression(p.source);
        } catch (const ReportError& e) {
            throw ReportError(u"выражение [%1]: %2"_s.arg(p.source, e.message()));
        }
        parts.push_back(std::move(p));
        i = j + 1;
    }
    if (!literal.isEmpty()) {
        TextPart p;
        p.literal = literal;
        parts.push_back(std::move(p));
    }
    return parts;
}

ReportTemplate parseTemplate(const QByteArray& xml, const QString& fileName) {
    return TemplateParser(xml, fileName).run();
}

// File errors throw with the full path, while parse errors name only the file. A template without
// a name attribute takes the complete base name: "a/b.c.xml" gives "b.c".
ReportTemplate loadTemplate(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(u"%1: файл шаблона не открывается (%2)"_s.arg(path, f.errorString()));
    ReportTemplate t = parseTemplate(f.readAll(), QFileInfo(path).fileName());
    if (t.name.isEmpty())
        t.name = QFileInfo(path).completeBaseName();
    return t;
}

} // namespace report
