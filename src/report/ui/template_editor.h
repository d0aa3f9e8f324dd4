#pragma once

#include "report/template.h"

#include <QDialog>

#include <functional>

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace report {

// The template editor of the preview window: the template file as text, and "Сохранить и
// пересобрать", which checks the text (reading it and running it against the report's data) and writes
// it only when it is sound; otherwise the errors are listed with their line numbers and a click on one
// puts the cursor on its line.
class TemplateEditor : public QDialog {
    Q_OBJECT
public:
    explicit TemplateEditor(const QString& path, QWidget* parent = nullptr);

    // A trial run of a read template; throws ReportError on a name that does not resolve.
    void setCheck(std::function<void(const ReportTemplate&)> check) { check_ = std::move(check); }

    QPlainTextEdit* editor() const { return text_; }
    QListWidget* errors() const { return errors_; }

    // Checks and saves; true when the template was written.
    bool saveAndRebuild();

protected:
    void reject() override;

private:
    void goToError();

    QString path_;
    std::function<void(const ReportTemplate&)> check_;
    QPlainTextEdit* text_ = nullptr;
    QListWidget* errors_ = nullptr;
    QPushButton* save_ = nullptr;
};

} // namespace report
