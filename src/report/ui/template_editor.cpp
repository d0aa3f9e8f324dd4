/*
 * Edits one template file as plain text in a dialog. The constructor reads the file as UTF-8 and
 * marks the document unmodified. saveAndRebuild parses the text and runs the optional check from
 * setCheck, and writes the same bytes back only when both pass; otherwise it lists the error.
 * goToError reads a line number out of a listed message and moves the cursor there, and reject
 * asks before discarding unsaved edits.
 */
#include "template_editor.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QShortcut>
#include <QTextBlock>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace report {

TemplateEditor::TemplateEditor(const QString& path, QWidget* parent) : QDialog(parent), path_(path) {
    setObjectName(u"TemplateEditor"_s);
    setWindowTitle(u" Редактор шаблона: "_s + QFileInfo(path).fileName());
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    resize(1000, 700);

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(u"eText"_s);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    errors_ = new QListWidget(this);
    errors_->setObjectName(u"lErrors"_s);
    errors_->setMaximumHeight(120);
    save_ = new QPushButton(u"Сохранить и пересобрать"_s, this);
    save_->setObjectName(u"bSave"_s);
    save_->setToolTip(u"Ctrl+S"_s);
    auto* close = new QPushButton(u"Закрыть"_s, this);
    close->setObjectName(u"bClose"_s);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_, 1);
    layout->addWidget(errors_);
    layout->addLayout(buttons);

    QFile f(path);
    // A file that cannot be opened leaves the editor empty, and no error is shown here.
    if (f.open(QIODevice::ReadOnly))
        text_->setPlainText(QString::fromUtf8(f.readAll()));
    // Loading the text counts as a change to the document, so the flag is cleared; otherwise
    // closing an untouched editor would ask about discarding.
    text_->document()->setModified(false);

    // The dialog closes only after a successful write; on failure it stays open with the error
    // listed.
    connect(save_, &QPushButton::clicked, this, [this] {
        if (saveAndRebuild())
            accept();
    });
    connect(close, &QPushButton::clicked, this, &TemplateEditor::reject);
    connect(errors_, &QListWidget::itemActivated, this, &TemplateEditor::goToError);
    connect(errors_, &QListWidget::itemClicked, this, &TemplateEditor::goToError);
    // Ctrl+S clicks the button, so it takes the same save-and-close path.
    auto* saveKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connect(saveKey, &QShortcut::activated, save_, &QPushButton::click);
}

bool TemplateEditor::saveAndRebuild() {
    errors_->clear();
    const QByteArray bytes = text_->toPlainText().toUtf8();
    try {
        ReportTemplate t = parseTemplate(bytes, QFileInfo(path_).fileName());
        if (check_)
            check_(t);
    } catch (const ReportError& e) {
        errors_->addItem(e.message());
        errors_->setCurrentRow(0);
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the template only on commit, so a failed
    // write leaves the old file in place.
    QSaveFile f(path_);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        errors_->addItem(u"Не удалось записать файл %1: %2"_s.arg(path_, f.errorString()));
        return false;
    }
    text_->document()->setModified(false);
    return true;
}

void TemplateEditor::goToError() {
    const auto* item = errors_->currentItem();
    if (!item)
        return;
    // A message naming "строка 12" moves the cursor to block 11, since blocks count from 0; a
    // message without that phrase, or a line past the end, leaves the cursor where it is.
    static const QRegularExpression line(u"строка (\\d+)"_s);
    const auto m = line.match(item->text());
    if (!m.hasMatch())
        return;
    const QTextBlock block = text_->document()->findBlockByNumber(m.captured(1).toInt() - 1);
    if (!block.isValid())
        return;
    QTextCursor c(block);
    text_->setTextCursor(c);
    text_->setFocus();
}

// The Close button and Esc both end here, so leaving with unsaved edits asks first, and No keeps
// the editor open.
void TemplateEditor::reject() {
    if (text_->document()->isModified()) {
        const auto answer = QMessageBox::question(this, u" Редактор шаблона"_s,
                                                  u"Шаблон изменён и не сохранён.\nЗакрыть без сохранения?"_s,
                                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
    }
    QDialog::reject();
}

} // namespace report
