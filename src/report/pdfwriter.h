#pragma once

#include "prepared.h"

#include <memory>

class QIODevice;

namespace report {

// Writes the pages of a prepared report to a PDF file, each page straight to the device as it is added:
// texts as PDF text in embedded TrueType fonts (selectable, extractable), frames, lines and fills as
// paths, all where drawPage() puts them on a painter. What it keeps between pages is the offset of
// every object written and the glyphs used so far.
class PdfWriter {
public:
    PdfWriter(QIODevice& out, const std::vector<Style>& styles, const QString& title);
    ~PdfWriter();
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    void addPage(const Page& page);
    // Writes the fonts, the page tree and the cross-reference table; false when the device failed.
    bool finish();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace report
