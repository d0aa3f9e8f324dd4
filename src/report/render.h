#pragma once

#include "prepared.h"

#include <QPointF>

class QPainter;

namespace report {

// Draws one page of a prepared report. `pxPerMm` maps millimetres onto the painter's device pixels and
// `origin` is where the page's top-left corner lands; preview, printer and PDF all come through here.
void drawPage(QPainter& painter, const PreparedReport& report, size_t pageIndex, double pxPerMm,
              QPointF origin = {});

} // namespace report
