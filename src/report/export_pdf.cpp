#include "export.h"
#include "render.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace report {

bool exportPdf(const PreparedReport& r, const QString& path, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = u"Не удалось записать файл %1: %2"_s.arg(path, file.errorString());
        return false;
    }
    {
        QPdfWriter writer(&file);
        constexpr int dpi = 600;
        writer.setResolution(dpi);
        writer.setCreator(exportCreator());
        writer.setTitle(r.name);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        // A page size is given upright; a landscape page turns it.
        auto setPage = [&writer](const Page& p) {
            const QSizeF upright(std::min(p.width, p.height), std::max(p.width, p.height));
            writer.setPageSize(QPageSize(upright, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
            writer.setPageOrientation(p.width > p.height ? QPageLayout::Landscape : QPageLayout::Portrait);
        };
        if (!r.pages.empty())
            setPage(r.pages.front());
        QPainter painter;
        if (!painter.begin(&writer)) {
            if (error)
                *error = u"Не удалось начать PDF-файл %1"_s.arg(path);
            file.cancelWriting();
            return false;
        }
        for (size_t i = 0; i < r.pages.size(); ++i) {
            if (i > 0) {
                setPage(r.pages[i]);
                writer.newPage();
            }
            drawPage(painter, r, i, dpi / 25.4);
        }
        painter.end();
    }
    if (!file.commit()) {
        if (error)
            *error = u"Не удалось записать файл %1: %2"_s.arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace report
