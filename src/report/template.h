#pragma once

#include "expression.h"
#include "format.h"

#include <QColor>
#include <QList>

namespace report {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// Frame sides of an object.
enum FrameSide : quint8 { FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

// How an object's look is drawn: shared by template objects and page primitives.
struct Style {
    QString family = QStringLiteral("Arial");
    double size = 8; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    bool wrap = true;
    quint8 frame = 0;
    double frameWidth = 0.2; // mm
    QColor fill;             // invalid: no fill
    int rotation = 0;        // 0 or 90 (reads bottom to top)
    double padding = 0.5;    // mm, inside the frame on every side

    bool operator==(const Style& o) const = default;
};

// A piece of a text object: literal text, or an expression in square brackets.
struct TextPart {
    QString literal;
    bool isExpr = false;
    SyntaxNode expr;
    QString source; // the expression as written
};

struct TemplateObject {
    enum class Kind { Text, Line, Rect };
    enum class Stretch { Default, None, Grow, Band };
    Kind kind = Kind::Text;
    QString name;
    double left = 0, top = 0, width = 0, height = 0; // mm inside the band
    Style style;
    Stretch stretch = Stretch::Default;
    DisplayFormat format;
    QList<TextPart> parts;
    int line = 0; // line of the template file
};

enum class BandType {
    ReportTitle,
    PageHeader,
    MasterData,
    DetailData,
    GroupHeader,
    GroupFooter,
    DataHeader,
    DataFooter,
    Summary,
    PageFooter
};

struct Band {
    BandType type = BandType::MasterData;
    QString name;
    double height = 0;
    bool stretch = false;
    bool keepTogether = false;
    bool startNewPage = false;
    bool printOnFirstPage = true;
    bool printOnLastPage = true;
    QString dataSet;   // master and detail data
    QString master;    // detail data: the name of its master band
    QString masterKey; // field of the master's row ...
    QString detailKey; // ... equal to this field of the detail rows
    QString data;      // group header and data footer: the data band they belong to
    QString group;     // group footer: its group header
    QString conditionSource;
    std::optional<SyntaxNode> condition; // group header
    QList<TemplateObject> objects;
    int line = 0;
};

struct PageSettings {
    double width = 210; // mm, as the page lies (landscape already turned)
    double height = 297;
    bool landscape = false;
    double left = 10, top = 10, right = 10, bottom = 10;
};

struct ReportTemplate {
    QString name;     // report name
    QString fileName; // for messages
    PageSettings page;
    bool titleBeforeHeader = true;
    QList<Band> bands;

    const Band* band(const QString& name) const;
};

// Reads a template; a malformed file raises ReportError "файл, строка N: ...".
ReportTemplate parseTemplate(const QByteArray& xml, const QString& fileName);
ReportTemplate loadTemplate(const QString& path);

// Splits the text of a text object into literal pieces and [expressions]; "[[" is a literal "[".
QList<TextPart> parseTextParts(const QString& text);

QString bandTypeName(BandType t);

} // namespace report
