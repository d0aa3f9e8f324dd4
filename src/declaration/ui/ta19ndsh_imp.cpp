/*
 * Imports a spreadsheet into a section's lines. The fields start from DefaultImportOptions for the
 * buffer directory, and options() collects them back. Save checks that the file exists and asks
 * what to do with lines of the same source. It then runs ImportBook through RunLineLoad, shows the
 * report in TA19NDSH_imp_log, and only then calls Tbk::Save. InstallBookImport registers this
 * dialog as the list's file import, placed at the list's load button.
 */
#include "ta19ndsh_imp.h"

#include "ta19ndsh_fm.h"

#include "core/nkdm.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkcaption.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/tfm.h"
#include "core/ui/uimetrics.h"
#include "declaration/ta19nds_dm.h"
#include "workbook/workbook.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TA19NDSH_imp::TA19NDSH_imp(TNKDm& nk, qint64 nmr, const QString& section, QWidget* parent)
    : Tbk(nullptr, fSave | fCancel, parent), m_nk(nk), m_nmr(nmr), m_section(section) {
    setObjectName(u"A19NDSH_imp"_s);
    setWindowTitle(u"  Загрузка"_s);
    const decl::ImportOptions start = decl::DefaultImportOptions(nk.BufferDir());

    lXLSFile = new QLabel(u"Файл MS Excel:"_s, pBlank);
    lXLSFile->setObjectName(u"lXLSFile"_s);
    core::SetDesignGeometry(lXLSFile, 10, 6, 300, 18);
    eXLSFile = new core::TNKEditEh(pBlank);
    eXLSFile->setObjectName(u"eXLSFile"_s);
    core::SetDesignGeometry(eXLSFile, 10, 24, 470, 22);
    eXLSFile->setText(start.file);
    eXLSFile->setToolTip(u"Insert — выбрать файл"_s);
    Tfm::AddEditButton(eXLSFile, u"…"_s, QKeySequence(Qt::Key_Insert), u"Ins"_s, [this] { ChooseFile(); });
    placeEditor(eXLSFile, true);

    // The fields run down from y = 56 in steps of 26: after six fields y is 212, the progress
    // label sits at 216 and the panel is at least 238 design units high.
    int y = 56;
    auto field = [this, &y](const QString& name, const QString& caption, const QString& value, int width,
                            int length) {
        auto* e = new core::TNKEditEh(pBlank);
        e->setObjectName(name);
        core::SetDesignGeometry(e, 220, y, width, 22);
        e->Caption()->setText(caption);
        e->Caption()->setCaptionWidth(200);
        // A length of 1 keeps each separator to one character.
        e->setMaxLength(length);
        e->setText(value);
        placeEditor(e, true);
        y += 26;
        return e;
    };
    eSRC = field(u"eSRC"_s, u"Источник"_s, start.source, 260, 30);
    eDokDelimeter = field(u"eDokDelimeter"_s, u"Разделитель номера и даты"_s, start.numberDelimiter, 30, 1);
    eDatFormat = field(u"eDatFormat"_s, u"Формат даты"_s, start.dateFormat, 90, 10);
    eDateSeparator = field(u"eDateSeparator"_s, u"Разделитель даты"_s, start.dateSeparator, 30, 1);
    eDecimalSeparator =
        field(u"eDecimalSeparator"_s, u"Десятичный разделитель"_s, start.decimalSeparator, 30, 1);
    eThousandSeparator =
        field(u"eThousandSeparator"_s, u"Разделитель разрядов"_s, start.thousandsSeparator, 30, 1);
    eThousandSeparator->setToolTip(u"Пусто — разряды разделены пробелами"_s);
    lProgress = new QLabel(pBlank);
    lProgress->setObjectName(u"lProgress"_s);
    core::SetDesignGeometry(lProgress, 10, y + 4, 470, 18);
    pBlank->setMinimumSize(core::PxSize(490, y + 26));
    eXLSFile->setFocus();
}

decl::ImportOptions TA19NDSH_imp::options() const {
    decl::ImportOptions o;
    // Only the file and the date format are trimmed; the source and the separators are taken as
    // typed, so a space stays a space.
    o.file = eXLSFile->text().trimmed();
    o.source = eSRC->text();
    o.numberDelimiter = eDokDelimeter->text();
    o.dateFormat = eDatFormat->text().trimmed();
    o.dateSeparator = eDateSeparator->text();
    o.decimalSeparator = eDecimalSeparator->text();
    o.thousandsSeparator = eThousandSeparator->text();
    return o;
}

void TA19NDSH_imp::ChooseFile() {
    const QString current = eXLSFile->text().trimmed();
    const QFileInfo fi(current);
    // A path ending in '/' or naming a folder is used as it is; otherwise its folder is used, so
    // "/data/book.xlsx" opens in "/data".
    const QString folder = current.endsWith(u'/') || fi.isDir() ? current : fi.absolutePath();
    const QString chosen = AskOpenFile(this, {u"Файл MS Excel"_s, folder, workbook::DialogFilters()});
    // A cancelled dialog, or a choice that is no file, leaves both fields unchanged.
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
        return;
    eXLSFile->setText(chosen);
    // The source defaults to the chosen file's name.
    eSRC->setText(QFileInfo(chosen).fileName());
}

void TA19NDSH_imp::Save() {
    const decl::ImportOptions o = options();
    // A missing file is refused and the dialog stays open on the file field.
    if (!QFileInfo(o.file).isFile()) {
        ShowClose(this, u"Запрет"_s, u"отсутствует файл"_s, QString());
        eXLSFile->setFocus();
        return;
    }
    // The source is derived from the options; only lines of that source are counted and may be
    // replaced.
    const QString source = decl::ImportSource(o);
    const int before = decl::LinesOfSource(m_nk.db(), m_nmr, m_section, source);
    const std::optional<decl::ExistingLines> existing =
        before > 0 ? AskExistingLines(this, source, before) : decl::ExistingLines::Add;
    if (!existing)
        return;
    // The dialog is disabled while the load runs; the progress callback processes events without
    // user input.
    setEnabled(false);
    lProgress->setText(u"Загрузка…"_s);
    const LineLoadOutcome outcome = RunLineLoad(m_nk, [&] {
        m_result = decl::ImportBook(m_nk.db(), m_nmr, m_section, o, *existing, [this](int written) {
            lProgress->setText(u"Загружено строк: "_s + QString::number(written));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    });
    lProgress->clear();
    setEnabled(true);
    // On a refusal or failure the dialog stays open, focused on the file, and Tbk::Save is not
    // reached.
    if (!outcome.refusal.isEmpty() || !outcome.reason.isEmpty()) {
        if (!outcome.refusal.isEmpty())
            ShowCancel(this, u"= Запрет ="_s, outcome.refusal, QString());
        else
            ShowCancel(this, QString(), u"Строки не загружены: раздел остался прежним"_s, outcome.reason);
        eXLSFile->setFocus();
        return;
    }
    // The report is shown before the base Save ends the dialog.
    TA19NDSH_imp_log log(decl::ImportReport(m_result), this);
    log.exec();
    Tbk::Save();
}

TA19NDSH_imp_log::TA19NDSH_imp_log(const QStringList& lines, QWidget* parent) : QDialog(parent) {
    setObjectName(u"A19NDSH_imp_log"_s);
    setWindowTitle(u"  Загрузка"_s);
    auto* v = new QVBoxLayout(this);
    mLog = new QPlainTextEdit(this);
    mLog->setObjectName(u"mLog"_s);
    mLog->setReadOnly(true);
    mLog->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    mLog->setPlainText(lines.join(u'\n'));
    v->addWidget(mLog);
    auto* close = new QPushButton(u"Закрыть"_s, this);
    close->setObjectName(u"bClose"_s);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    v->addWidget(close, 0, Qt::AlignRight);
    resize(core::PxSize(620, 320));
    close->setFocus();
}

void InstallBookImport() {
    // The registered import opens this dialog modally for the list's declaration and section,
    // placed at the list's load button.
    TA19NDSH_fm::RegisterFileImport([](TA19NDSH_fm& list) {
        TA19NDSH_imp window(list.declaration().nk(), list.declarationKey(), list.section(), &list);
        PositionAt(&window, 0, list.tbImp);
        window.exec();
    });
}
