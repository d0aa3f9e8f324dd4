#pragma once

#include "report/context.h"
#include "report/export.h"
#include "report/prepared.h"
#include "report/template.h"

#include <QDialog>

#include <memory>
#include <optional>

class QAction;
class QLabel;
class QToolBar;

namespace report {
class PreviewWidget;
}

// The print-preview window every report goes through: it loads the report's template, lets the
// descendant fill data sets and variables (FillReport), and previews, prints, exports or edits it.
// Create it with ShowReportWindow, which finishes the construction once the descendant exists.
class Tpp : public QDialog {
    Q_OBJECT
public:
    Tpp(QWidget* owner, const QString& reportName);
    ~Tpp() override;

    // Construction steps after the window itself: actions, template path and load, current time,
    // cleared variables, then FillReport. Called once, by ShowReportWindow (or a test).
    void construct();

    const QString& reportName() const { return reportName_; }
    const QString& templatePath() const { return templatePath_; }
    bool templateLoaded() const { return template_.has_value(); }
    // The report data sets, variables and functions the template runs against.
    report::ReportContext& context() { return context_; }
    const report::PreparedReport* preparedReport() const { return prepared_.get(); }
    report::PreviewWidget* preview() const { return preview_; }

    // Runs the template again against the present data and shows it; engine errors go to the host.
    void rebuild();
    // Asks where to write the prepared report (the folder last used, the report's name proposed), writes it,
    // opens it with the desktop's viewer and says where it is; returns the file, empty when nothing was
    // written.
    QString exportTo(report::ExportFormat format);
    void print();
    void design();

protected:
    // The descendant's hook: open data sets, register report data sets, set report variables.
    virtual void FillReport() {}
    void showEvent(QShowEvent* e) override;

private:
    QAction* bindAction(const QKeySequence& key, const char* name, const QString& caption,
                        const char* button);
    void loadTemplate();

    QString reportName_;
    QString templatePath_;
    report::ReportContext context_;
    std::optional<report::ReportTemplate> template_;
    std::shared_ptr<const report::PreparedReport> prepared_;
    QToolBar* toolBar_ = nullptr;
    report::PreviewWidget* preview_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    bool constructed_ = false;
    bool shownOnce_ = false;

public:
    QAction* aEsc = nullptr;
    QAction* aPrn = nullptr;
    QAction* aZoomDefault = nullptr;
    QAction* aZoomPageWidth = nullptr;
    QAction* aZoomPageWhole = nullptr;
    QAction* aZoomPlus = nullptr;
    QAction* aZoomMinus = nullptr;
    QAction* aWord = nullptr;
    QAction* aExcel = nullptr;
    QAction* aPDF = nullptr;
    QAction* aHTML = nullptr;
    QAction* aDesign = nullptr;
};

// Creates the window of class T (a Tpp) with the owner, the report name and any further arguments of
// its constructor, finishes its construction, shows it modally and releases it; returns the result.
template <class T, class... Args>
int ShowReportWindow(QWidget* owner, const QString& reportName, Args&&... args) {
    T window(owner, reportName, std::forward<Args>(args)...);
    window.construct();
    return window.exec();
}
