/*
 * Hosts a print-preview dialog for one named report, built in two stages. The constructor makes
 * only the toolbar, the preview and the page label. construct, run once after the derived class
 * exists, adds the actions, finds and loads the template, prepares the context and calls the
 * virtual FillReport. The first show builds the report through rebuild, which runs the template
 * against the context and hands the shared prepared report to the preview; printing and export
 * work from that prepared report.
 */
#include "tpp.h"

#include "preview_widget.h"
#include "report/layout.h"
#include "report/render.h"
#include "report/report_paths.h"
#include "template_editor.h"
#include "tpp_host.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

Tpp::Tpp(QWidget* owner, const QString& reportName) : QDialog(owner), reportName_(reportName) {
    setObjectName(u"pp"_s);
    setWindowTitle(u" Предварительный просмотр"_s);
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    setWindowState(Qt::WindowMaximized);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(u"tbPreview"_s);
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(toolBar_);
    preview_ = new report::PreviewWidget(this);
    preview_->setObjectName(u"frxPreview"_s);
    layout->addWidget(preview_, 1);
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(u"lPage"_s);
    // Pages show 1-based: page 0 of 3 reads "Стр. 1 из 3"; with no pages the label is emptied.
    connect(preview_, &report::PreviewWidget::pageChanged, this, [this](int page, int count) {
        pageLabel_->setText(count ? u"  Стр. %1 из %2  "_s.arg(page + 1).arg(count) : QString());
    });
}

Tpp::~Tpp() = default;

// Each action is added to the dialog with a window-wide shortcut, so its key works with or without
// a toolbar button; a null button name gives no button, otherwise the button made for it gets that
// object name.
QAction* Tpp::bindAction(const QKeySequence& key, const char* name, const QString& caption,
                         const char* button) {
    auto* a = new QAction(caption, this);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    a->setToolTip(caption);
    addAction(a);
    if (button) {
        toolBar_->addAction(a);
        if (QWidget* w = toolBar_->widgetForAction(a))
            w->setObjectName(QString::fromLatin1(button));
    }
    return a;
}

void Tpp::construct() {
    // The flag makes repeated calls no-ops, so showEvent can call this when ShowReportWindow did
    // not.
    if (constructed_)
        return;
    constructed_ = true;

    aEsc = bindAction(QKeySequence(Qt::Key_Escape), "aEsc", QString(), nullptr);
    connect(aEsc, &QAction::triggered, this, &QDialog::reject);
    aPrn = bindAction(QKeySequence(Qt::CTRL | Qt::Key_P), "aPrn", u"Печать"_s, "tbPrn");
    connect(aPrn, &QAction::triggered, this, &Tpp::print);
    aZoomDefault = bindAction({}, "aZoomDefault", u"Реальный размер"_s, "tbZoomDefault");
    connect(aZoomDefault, &QAction::triggered, this, [this] { preview_->setZoom(1.0); });
    aZoomPageWidth = bindAction({}, "aZoomPageWidth", u"По ширине"_s, "tbZoomPageWidth");
    connect(aZoomPageWidth, &QAction::triggered, preview_, &report::PreviewWidget::fitPageWidth);
    aZoomPageWhole = bindAction({}, "aZoomPageWhole", u"По высоте"_s, "tbZoomPageWhole");
    connect(aZoomPageWhole, &QAction::triggered, preview_, &report::PreviewWidget::fitWholePage);
    // Only the keypad plus and minus are bound, not the main keyboard keys.
    aZoomPlus = bindAction(QKeySequence(Qt::KeypadModifier | Qt::Key_Plus), "aZoomPlus", u"Увеличить"_s,
                           "tbZoomPlus");
    connect(aZoomPlus, &QAction::triggered, this, [this] { preview_->zoomBy(0.2); });
    aZoomMinus = bindAction(QKeySequence(Qt::KeypadModifier | Qt::Key_Minus), "aZoomMinus", u"Уменьшить"_s,
                            "tbZoomMinus");
    connect(aZoomMinus, &QAction::triggered, this, [this] { preview_->zoomBy(-0.2); });
    aWord = bindAction(QKeySequence(Qt::ALT | Qt::Key_W), "aWord", u"Экспорт в Word"_s, "tbWord");
    connect(aWord, &QAction::triggered, this, [this] { exportTo(report::ExportFormat::Rtf); });
    aExcel = bindAction(QKeySequence(Qt::ALT | Qt::Key_X), "aExcel", u"Экспорт в Excel"_s, "tbExcel");
    connect(aExcel, &QAction::triggered, this, [this] { exportTo(report::ExportFormat::Xlsx); });
    aPDF = bindAction(QKeySequence(Qt::ALT | Qt::Key_P), "aPDF", u"Экспорт в PDF"_s, "tbPDF");
    connect(aPDF, &QAction::triggered, this, [this] { exportTo(report::ExportFormat::Pdf); });
    // HTML export is never offered: the action exists, but the window hides and disables it on showing.
    aHTML = bindAction(QKeySequence(Qt::ALT | Qt::Key_H), "aHTML", u"Экспорт в HTML"_s, "tbHTML");
    aDesign = bindAction(QKeySequence(Qt::SHIFT | Qt::ALT | Qt::CTRL | Qt::Key_Return), "aDesign",
                         u"Редактор"_s, nullptr);
    // This replaces the single shortcut given above with two: main Return and keypad Enter, both
    // with Shift, Alt and Ctrl.
    aDesign->setShortcuts(
        {QKeySequence(Qt::SHIFT | Qt::ALT | Qt::CTRL | Qt::Key_Return),
         QKeySequence(Qt::SHIFT | Qt::ALT | Qt::CTRL | Qt::KeypadModifier | Qt::Key_Enter)});
    connect(aDesign, &QAction::triggered, this, &Tpp::design);
    toolBar_->addWidget(pageLabel_);

    templatePath_ = report::reportTemplatePath(report::tppHost().programFolder(), reportName_);
    // A missing template is only reported; construction goes on, loadTemplate then leaves no
    // template and rebuild gives the preview no report.
    if (!QFileInfo::exists(templatePath_))
        report::tppHost().showClose(parentWidget(), u"Файл отчета не найден."_s, reportName_);

    preview_->hide();
    preview_->setZoom(1.0);
    loadTemplate();

    // FillReport runs last, after the host's context values and the cleared variables, so the
    // descendant's data is what the template sees; calling it here rather than in the constructor
    // lets the derived override run.
    report::tppHost().prepareContext(context_);
    context_.clearVariables();
    FillReport();
}

void Tpp::loadTemplate() {
    // Reset first so a file that vanished or fails to parse leaves no stale template; parse errors
    // are reported, not thrown.
    template_.reset();
    if (!QFileInfo::exists(templatePath_))
        return;
    try {
        template_ = report::loadTemplate(templatePath_);
    } catch (const report::ReportError& e) {
        report::tppHost().reportError(this, e.message());
    }
}

void Tpp::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Only the first show does this work, so the report is built here once and afterwards only by
    // explicit rebuild calls.
    if (shownOnce_)
        return;
    shownOnce_ = true;
    if (!constructed_)
        construct();
    aHTML->setVisible(false);
    aHTML->setEnabled(false);
    preview_->show();
    preview_->setFocus();
    rebuild();
}

// When building fails, prepared_ is reset before the preview gets it, so print and export, which
// check prepared_, do nothing until a later rebuild succeeds.
void Tpp::rebuild() {
    if (!template_) {
        prepared_.reset();
        preview_->setReport(nullptr);
        return;
    }
    try {
        prepared_ = std::make_shared<report::PreparedReport>(report::buildReport(*template_, context_));
    } catch (const report::ReportError& e) {
        prepared_.reset();
        report::tppHost().reportError(this, e.message());
    }
    preview_->setReport(prepared_);
}

QString Tpp::exportTo(report::ExportFormat format) {
    if (!prepared_)
        return {};
    report::TppHost& host = report::tppHost();
    // Where to write it: the folder last used, the report's name proposed.
    const QString folder =
        host.lastExportFolder.isEmpty() ? report::exportFolder(host.programFolder()) : host.lastExportFolder;
    // The folder is created first so the proposed path points into an existing folder.
    QDir().mkpath(folder);
    const QString suffix = report::exportSuffix(format);
    const QString caption = format == report::ExportFormat::Pdf    ? u"Экспорт в PDF"_s
                            : format == report::ExportFormat::Xlsx ? u"Экспорт в Excel"_s
                                                                   : u"Экспорт в Word"_s;
    const QString filter = format == report::ExportFormat::Pdf    ? u"PDF (*.pdf)"_s
                           : format == report::ExportFormat::Xlsx ? u"Excel (*.xlsx)"_s
                                                                  : u"Word (*.rtf)"_s;
    QString path =
        host.saveFileName(this, caption, QDir(folder).filePath(reportName_ + u'.' + suffix), filter);
    if (path.isEmpty())
        return {};
    // The suffix is added when the chosen name lacks it, compared without case: "otchet" becomes
    // "otchet.pdf", while "A.PDF" is kept.
    if (QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) != 0)
        path += u'.' + suffix;
    QString error;
    if (!report::exportReport(*prepared_, format, path, &error)) {
        host.reportError(this, error);
        return {};
    }
    // The folder is remembered only after a successful write, so a failed export leaves the next
    // proposal unchanged.
    host.lastExportFolder = QFileInfo(path).absolutePath();
    host.openFile(path);
    host.showClose(this, u"Отчет записан в файл"_s, QDir::toNativeSeparators(path));
    return path;
}

void Tpp::print() {
    if (!prepared_ || prepared_->pages.empty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(reportName_);
    printer.setCreator(report::exportCreator());
    printer.setFullPage(true);
    // A from-page of 0 marks no range; after the dialog a positive from-page means a range was
    // chosen.
    printer.setFromTo(0, 0);
    auto setPage = [&printer](const report::Page& p) {
        // The size is given short side first and the orientation set apart: a 297 by 210 mm page
        // becomes 210 by 297, landscape.
        const QSizeF upright(std::min(p.width, p.height), std::max(p.width, p.height));
        printer.setPageSize(QPageSize(upright, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch));
        printer.setPageOrientation(p.width > p.height ? QPageLayout::Landscape : QPageLayout::Portrait);
    };
    setPage(prepared_->pages[static_cast<size_t>(preview_->currentPage())]);
    if (!report::tppHost().printDialog(&printer, this))
        return;
    // With 5 pages and a range of 2 to 9, pages 2 to 5 print; a to-page below the from-page prints
    // only the from-page.
    int from = 1, to = static_cast<int>(prepared_->pages.size());
    if (printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(to, std::max(from, printer.toPage()));
    }
    // The first page's size is set before begin, which opens that page; each later page gets its
    // size before newPage.
    setPage(prepared_->pages[static_cast<size_t>(from - 1)]);
    QPainter painter;
    if (!painter.begin(&printer)) {
        report::tppHost().reportError(
            this, u"Не удалось начать печать на принтере %1"_s.arg(printer.printerName()));
        return;
    }
    for (int i = from; i <= to; ++i) {
        if (i > from) {
            setPage(prepared_->pages[static_cast<size_t>(i - 1)]);
            printer.newPage();
        }
        // Device pixels per millimetre: at 1200 dpi, 1200 / 25.4 is about 47.24.
        report::drawPage(painter, *prepared_, static_cast<size_t>(i - 1), printer.resolution() / 25.4);
    }
    painter.end();
}

void Tpp::design() {
    if (!QFileInfo::exists(templatePath_))
        return;
    report::TemplateEditor editor(templatePath_, this);
    // The check builds the edited template against the live context and drops the result, so
    // errors surface before the file is written.
    editor.setCheck([this](const report::ReportTemplate& t) { report::buildReport(t, context_); });
    editor.exec();
    // The template is reloaded from disk and rebuilt however the editor closed, so the preview
    // matches the file.
    loadTemplate();
    rebuild();
}
