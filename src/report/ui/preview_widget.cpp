/*
 * Shows one page of a prepared report in a scroll area with zoom modes. applyMode derives the zoom
 * for fit-width and whole-page modes from the viewport and the current page's size;
 * updateScrollBars then sizes the ranges to the zoomed page plus a grey margin, so every change
 * calls them in that order before repainting. paintEvent centres the page horizontally when it is
 * narrower than the viewport and hands drawing to drawPage. Keys turn pages or scroll, and the
 * wheel scrolls.
 */
#include "preview_widget.h"

#include "report/render.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace report {

namespace {
constexpr int kMargin = 10; // pixels of grey around the page
constexpr double kMinZoom = 0.2;
constexpr double kMaxZoom = 5.0;
} // namespace

PreviewWidget::PreviewWidget(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
}

void PreviewWidget::setReport(std::shared_ptr<const PreparedReport> report) {
    report_ = std::move(report);
    // A new report may have fewer pages; the page is clamped, becoming 0 for an empty report, and
    // pageChanged is sent even when it stays the same.
    page_ = std::clamp(page_, 0, std::max(0, pageCount() - 1));
    applyMode();
    updateScrollBars();
    viewport()->update();
    Q_EMIT pageChanged(page_, pageCount());
}

int PreviewWidget::pageCount() const {
    return report_ ? static_cast<int>(report_->pages.size()) : 0;
}

void PreviewWidget::setCurrentPage(int page) {
    page = std::clamp(page, 0, std::max(0, pageCount() - 1));
    // An unchanged page returns without a signal; a new page starts at its top, and its zoom is
    // recomputed because pages may differ in size.
    if (page == page_)
        return;
    page_ = page;
    verticalScrollBar()->setValue(0);
    applyMode();
    updateScrollBars();
    viewport()->update();
    Q_EMIT pageChanged(page_, pageCount());
}

void PreviewWidget::setZoom(double zoom) {
    // Switching to Custom stops later resizes from overriding the chosen zoom.
    mode_ = ZoomMode::Custom;
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    updateScrollBars();
    viewport()->update();
}

void PreviewWidget::zoomBy(double delta) {
    setZoom(zoom_ + delta);
}

void PreviewWidget::fitPageWidth() {
    mode_ = ZoomMode::PageWidth;
    applyMode();
    updateScrollBars();
    viewport()->update();
}

void PreviewWidget::fitWholePage() {
    mode_ = ZoomMode::WholePage;
    applyMode();
    updateScrollBars();
    viewport()->update();
}

QSizeF PreviewWidget::pageSizeMm() const {
    if (!report_ || report_->pages.empty())
        return {210, 297};
    const Page& p = report_->pages[static_cast<size_t>(page_)];
    return {p.width, p.height};
}

double PreviewWidget::pxPerMm() const {
    // At zoom 1 and 96 dpi this is about 3.78 px/mm, so a 210 mm page is about 794 px wide.
    return zoom_ * logicalDpiX() / 25.4;
}

void PreviewWidget::applyMode() {
    if (mode_ == ZoomMode::Custom)
        return;
    const QSizeF mm = pageSizeMm();
    const double base = logicalDpiX() / 25.4;
    // Example: a viewport 814 px wide at 96 dpi gives (814 − 20) / (210 × 3.78) ≈ 1.0 for an A4
    // page; whole-page mode takes the smaller of the width and height fits.
    const double byWidth = (viewport()->width() - 2 * kMargin) / (mm.width() * base);
    const double byHeight = (viewport()->height() - 2 * kMargin) / (mm.height() * base);
    const double z = mode_ == ZoomMode::PageWidth ? byWidth : std::min(byWidth, byHeight);
    zoom_ = std::clamp(z, kMinZoom, kMaxZoom);
}

void PreviewWidget::updateScrollBars() {
    const QSizeF mm = pageSizeMm();
    const int w = static_cast<int>(mm.width() * pxPerMm()) + 2 * kMargin;
    const int h = static_cast<int>(mm.height() * pxPerMm()) + 2 * kMargin;
    horizontalScrollBar()->setRange(0, std::max(0, w - viewport()->width()));
    verticalScrollBar()->setRange(0, std::max(0, h - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setPageStep(viewport()->height());
    horizontalScrollBar()->setSingleStep(kScrollStep);
    verticalScrollBar()->setSingleStep(kScrollStep);
}

void PreviewWidget::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    if (!report_ || report_->pages.empty())
        return;
    const QSizeF mm = pageSizeMm();
    const double px = pxPerMm();
    const double w = mm.width() * px;
    // A page wider than the viewport starts at the margin and moves with the horizontal scroll
    // bar.
    const double x0 =
        std::max<double>(kMargin, (viewport()->width() - w) / 2) - horizontalScrollBar()->value();
    const double y0 = kMargin - verticalScrollBar()->value();
    p.fillRect(QRectF(x0, y0, w, mm.height() * px), Qt::white);
    drawPage(p, *report_, static_cast<size_t>(page_), px, QPointF(x0, y0));
}

void PreviewWidget::keyPressEvent(QKeyEvent* e) {
    // Keys with any modifier other than the keypad go to the base class unhandled.
    if (e->modifiers() & ~(Qt::KeypadModifier)) {
        QAbstractScrollArea::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_PageUp:
        setCurrentPage(page_ - 1);
        break;
    case Qt::Key_PageDown:
        setCurrentPage(page_ + 1);
        break;
    case Qt::Key_Home:
        setCurrentPage(0);
        break;
    case Qt::Key_End:
        setCurrentPage(pageCount() - 1);
        break;
    case Qt::Key_Left:
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - kScrollStep);
        break;
    case Qt::Key_Right:
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + kScrollStep);
        break;
    case Qt::Key_Up:
        verticalScrollBar()->setValue(verticalScrollBar()->value() - kScrollStep);
        break;
    case Qt::Key_Down:
        verticalScrollBar()->setValue(verticalScrollBar()->value() + kScrollStep);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(e);
        return;
    }
    e->accept();
}

void PreviewWidget::wheelEvent(QWheelEvent* e) {
    const QPoint d = e->angleDelta();
    // The angle delta is used directly as pixels, so a usual notch of 120 scrolls 120 px; setValue
    // keeps the value within the range.
    verticalScrollBar()->setValue(verticalScrollBar()->value() - d.y());
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - d.x());
    e->accept();
}

void PreviewWidget::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    // In fit modes the zoom follows the new viewport size, and the ranges follow the zoom.
    applyMode();
    updateScrollBars();
}

} // namespace report
