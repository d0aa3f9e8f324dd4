#pragma once

#include "template.h"

#include <vector>

namespace report {

// One drawn thing on a page, in millimetres from the page's top-left corner. A text keeps its lines as
// laid out, joined by "\n"; a line runs from (x, y) to (x + w, y + h).
struct Primitive {
    enum class Kind : quint8 { Text, Line, Rect };
    Kind kind = Kind::Text;
    int style = 0;
    double x = 0, y = 0, w = 0, h = 0;
    QString text;
    // The text as written, where laying it out broke it into lines (empty otherwise): a spreadsheet's cell holds
    // it whole and wraps it itself, so that a word cut at the column's edge stays one word.
    QString unwrapped;
};

struct Page {
    double width = 210;
    double height = 297;
    std::vector<Primitive> items;
};

// A laid-out report: what preview, printing and every export draw.
struct PreparedReport {
    QString name;
    PageSettings settings;
    std::vector<Style> styles;
    std::vector<Page> pages;

    // A text listing of every page and primitive, stable enough to compare with a stored copy.
    QString dump() const;
    // The pages of another report after these, each drawn with its own styles: several forms in one file.
    void append(const PreparedReport& more);
};

} // namespace report
