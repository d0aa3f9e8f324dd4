#pragma once

#include "report/prepared.h"

#include <QAbstractScrollArea>

#include <memory>

namespace report {

// Shows one page of a prepared report at a zoom: Page Up/Down turn the page, Home/End go to the
// first and last, the arrows scroll by 100 pixels, the wheel by its delta.
class PreviewWidget : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class ZoomMode { Custom, PageWidth, WholePage };

    explicit PreviewWidget(QWidget* parent = nullptr);

    void setReport(std::shared_ptr<const PreparedReport> report);
    const PreparedReport* report() const { return report_.get(); }

    int pageCount() const;
    int currentPage() const { return page_; } // 0-based
    void setCurrentPage(int page);

    double zoom() const { return zoom_; }
    ZoomMode zoomMode() const { return mode_; }
    void setZoom(double zoom); // 1.0 is the real size
    void zoomBy(double delta);
    void fitPageWidth();
    void fitWholePage();

    static constexpr int kScrollStep = 100;

Q_SIGNALS:
    void pageChanged(int page, int count);

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    double pxPerMm() const;
    QSizeF pageSizeMm() const;
    void applyMode();
    void updateScrollBars();

    std::shared_ptr<const PreparedReport> report_;
    int page_ = 0;
    double zoom_ = 1.0;
    ZoomMode mode_ = ZoomMode::Custom;
};

} // namespace report
