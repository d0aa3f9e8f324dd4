/*
 * Lets the user pick a folder and write the formed declaration's files into it. The constructor
 * reads the declaration key and the file name from the row the data module has open, so that row
 * must be opened first, as InstallDeclarationExport does. Save checks the folder and, if the user
 * agrees, creates it. It then hands the writing to decl::ExportFormedDeclaration and reports any
 * error.
 */
#include "ta19nds_exp.h"

#include "ta19nds_doc.h"

#include "declaration/decl_export.h"
#include "declaration/decl_form.h"
#include "declaration/ta19nds_dm.h"

#include "core/nkdm.h"
#include "core/presenter.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkcheckboxEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/uimetrics.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

TA19NDS_exp::TA19NDS_exp(TA19NDS_dm& dm, QWidget* parent)
    : Tbk(nullptr, fSave | fCancel, parent), m_dm(dm),
      m_nmr(dm.qA19NDS().isOpen() && !dm.qA19NDS().isEmpty() ? dm.qA19NDS().value(u"NMR"_s).toInt() : 0) {
    setObjectName(dm.form().prefix + u"NDS_exp"_s);
    setWindowTitle(u"  Создание файлов электронной отчетности"_s);

    Label3 = new QLabel(u"Каталог:"_s, pBlank);
    Label3->setObjectName(u"Label3"_s);
    core::SetDesignGeometry(Label3, 8, 14, 70, 16);
    eEOtchDir = new core::TNKEditEh(pBlank);
    eEOtchDir->setObjectName(u"eEOtchDir"_s);
    core::SetDesignGeometry(eEOtchDir, 80, 10, 366, 22);
    eEOtchDir->setText(dm.nk().EOtchDir());
    AddEditButton(eEOtchDir, u"…"_s, QKeySequence(Qt::Key_Insert), u"Ins"_s, [this] { Browse(); });

    cClear = new core::TNKCheckBoxEh(pBlank);
    cClear->setObjectName(u"cClear"_s);
    cClear->setText(u"Очистить каталог"_s);
    // The box stores "1" when ticked and "0" otherwise, and it starts ticked; Save reads "1" as
    // the clear option.
    cClear->setStoredValues(u"0"_s, u"1"_s, false);
    cClear->setValue(u"1"_s);
    core::SetDesignGeometry(cClear, 80, 38, 200, 18);

    Label2 = new QLabel(u"Имя файла:"_s, pBlank);
    Label2->setObjectName(u"Label2"_s);
    core::SetDesignGeometry(Label2, 8, 64, 70, 16);
    // The long name wraps at the blank after its 50th character.
    const QString name = dm.qA19NDS().value(u"FNNDS"_s).toString();
    // A 70-character name shows as its first 50 characters, a blank, the other 20 and ".xml";
    // characters past the 100th are not shown.
    lFileName = new QLabel(name.left(50) + u' ' + name.mid(50, 50) + u".xml"_s, pBlank);
    lFileName->setObjectName(u"lFileName"_s);
    lFileName->setWordWrap(true);
    lFileName->setTextInteractionFlags(Qt::TextSelectableByMouse);
    core::SetDesignGeometry(lFileName, 80, 64, 366, 34);
    pBlank->setMinimumSize(core::PxSize(456, 104));
}

void TA19NDS_exp::showEvent(QShowEvent* e) {
    Tbk::showEvent(e);
    bCancel->setFocus();
}

void TA19NDS_exp::Browse() {
    const QString chosen = QFileDialog::getExistingDirectory(this, u"Каталог"_s, eEOtchDir->text());
    if (!chosen.isEmpty())
        eEOtchDir->setText(QDir::toNativeSeparators(chosen));
}

void TA19NDS_exp::Save() {
    const QString dir = eEOtchDir->text().trimmed();
    // A folder text shorter than four characters, such as "C:\", is refused before anything on
    // disk is checked.
    if (dir.size() < 4) {
        ShowCancel(this, QString(), u"Неправильно указан каталог"_s, QString());
        return;
    }
    if (!QFileInfo(dir).isDir()) {
        if (!AskYesNo(1, this, u"Создать"_s, u"Каталог "_s + dir + u" не существует"_s, QString(), 0))
            return;
        if (!QDir().mkpath(dir)) {
            ShowCancel(this, QString(), u"Каталог НЕ создан"_s, QString());
            return;
        }
        ShowClose(this, QString(), u"Каталог создан"_s, QString());
    }
    decl::ExportOptions options;
    options.clear = cClear->value().toString() == u"1"_s;
    try {
        core::BusyCursor busy;
        // The absolute path is passed, so a relative folder text resolves against the current
        // directory.
        decl::ExportFormedDeclaration(m_dm, m_nmr, QFileInfo(dir).absoluteFilePath(), options);
    } catch (const decl::ExportError& e) {
        // The error's place and field are joined as "place: field"; when one of them is empty, the
        // other is shown alone.
        QString where = e.place;
        if (!e.field.isEmpty())
            where += (where.isEmpty() ? QString() : u": "_s) + e.field;
        ShowCancel(this, u"Файлы не созданы"_s, e.text, where);
        return;
    } catch (const std::exception& e) {
        m_dm.nk().ShowDBError(e);
        return;
    }
    ShowClose(this, QString(), u"Файл создан"_s, QString());
    accept();
}

void InstallDeclarationExport() {
    TA19NDS_doc::RegisterExport([](TA19NDS_doc& window, TA19NDS_dm& dm, qint64 nmr) {
        dm.OpenDeclaration(nmr);
        TA19NDS_exp card(dm, &window);
        PositionAt(&card, 1, &window);
        card.exec();
    });
}
