/*
 * Holds two cards built on Tbk. The settings card lays out one captioned editor per row, fills
 * them from service::CurrentSettings, and shows or hides the server fields and the database path's
 * browse buttons by the engine mode. Its Save checks the fields and hands them to
 * service::ApplySettings, closing only when that succeeds. Browse buttons go through a replaceable
 * hook, so the file dialogs can be answered without a person. The work-date card edits one date
 * and passes it to the callback it was given.
 */
#include "tz_progr_bk.h"

#include "core/appenv.h"
#include "core/nkdm.h"
#include "core/presenter.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkcaption.h"
#include "core/ui/nkcomboboxEh.h"
#include "core/ui/nkdatetimeeditEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/toolicons.h"
#include "core/ui/uimetrics.h"
#include "service/settings.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>

using namespace Qt::Literals::StringLiterals;

namespace {
// Design units: every editor's left edge, the step between rows, and the width kept for captions
// to the left of the editors.
constexpr int left = 270;
constexpr int rowH = 26;
constexpr int captionWidth = 262;

// A folder request opens a folder dialog; otherwise the file dialog starts on the file when it
// exists, else in its folder, and lists .fdb files.
QString defaultBrowse(const QString& title, const QString& start, bool folder) {
    if (folder)
        return QFileDialog::getExistingDirectory(QApplication::activeModalWidget(), title, start);
    const QFileInfo fi(start);
    return QFileDialog::getOpenFileName(QApplication::activeModalWidget(), title,
                                        fi.exists() ? fi.absoluteFilePath() : fi.absolutePath(),
                                        u"FB Database (*.fdb)"_s);
}

// The Delete key does not clear the engine mode: there is always one.
class NoDelete : public QObject {
public:
    using QObject::QObject;
    // Swallows each Delete key press on the combo box so the mode cannot be blanked; every other
    // event passes on.
    bool eventFilter(QObject*, QEvent* e) override {
        return e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete;
    }
};
} // namespace

// A single function object for the whole program, starting as defaultBrowse; assigning through the
// returned reference changes every later browse.
Tz_Progr_bk::Browse& Tz_Progr_bk::browseHook() {
    static Browse b = defaultBrowse;
    return b;
}

Tz_Progr_bk::Tz_Progr_bk(TNKDm& dm, QWidget* parent) : Tbk(nullptr, fSave | fCancel, parent), m_dm(dm) {
    setObjectName(u"z_Progr_bk"_s);
    setWindowTitle(u"  Программа"_s);
    int y = 10;
    eProgDir = edit(u"eProgDir"_s, u"Каталог программы:"_s, y, 360, false);
    // The program folder is only shown; its editor is made not editable.
    eProgDir->setText(core::programDir());
    y += rowH;
    cDBMode = new core::TNKComboBoxEh(pBlank);
    cDBMode->setObjectName(u"cDBMode"_s);
    // The embedded mode's key is "fbembed" and the client-server mode's key is empty; embedded()
    // and Save compare against the same key.
    cDBMode->setKeyItems({u"Встроена в программу"_s, u"Клиент-серверный вариант"_s},
                         {u"fbembed"_s, QString()});
    cDBMode->Caption()->setText(u"СУБД Firebird:"_s);
    cDBMode->Caption()->setCaptionWidth(captionWidth);
    core::SetDesignGeometry(cDBMode, left, y, 220, 22);
    placeEditor(cDBMode, true);
    OpenListOnInsert(cDBMode);
    cDBMode->installEventFilter(new NoDelete(cDBMode));
    y += rowH;
    eDBSrvName = edit(u"eDBSrvName"_s, u"Имя или IP адрес сервера Firebird:"_s, y, 200, true);
    eDBSrvPort = edit(u"eDBSrvPort"_s, u"порт:"_s, y, 60, true);
    eDBSrvPort->Caption()->setCaptionWidth(45);
    // The port shares the server's row, 300 units to the right, with its own narrower caption
    // placed again.
    core::SetDesignGeometry(eDBSrvPort, left + 300, y, 60, 22);
    eDBSrvPort->Caption()->place();
    y += rowH;
    eDBPath = edit(u"eDBPath"_s, u"Файл базы данных:"_s, y, 360, true);
    addBrowse(eDBPath, false);
    y += rowH;
    eBackDir = edit(u"eBackDir"_s, u"Каталог резервных копий данных:"_s, y, 360, true);
    addBrowse(eBackDir, true);
    y += rowH;
    eArchDir = edit(u"eArchDir"_s, u"Каталог архивных копий программы:"_s, y, 360, true);
    addBrowse(eArchDir, true);
    y += rowH;
    eBuffDir = edit(u"eBuffDir"_s, u"Каталог импорта данных:"_s, y, 360, true);
    addBrowse(eBuffDir, true);
    y += rowH;
    eEOtchDir = edit(u"eEOtchDir"_s, u"Каталог файлов электронной отчетности:"_s, y, 360, true);
    addBrowse(eEOtchDir, true);
    y += rowH;
    pBlank->setMinimumSize(core::PxSize(left + 380, y + 6));

    // Filled from the settings in force, as configured.
    const service::ProgramSettings s = service::CurrentSettings(dm);
    cDBMode->setKeyValue(s.embedded() ? u"fbembed"_s : QString());
    eDBSrvName->setText(s.server);
    eDBSrvPort->setText(s.port);
    eDBPath->setText(s.path);
    eBackDir->setText(s.backupDir);
    eArchDir->setText(s.archiveDir);
    eBuffDir->setText(s.bufferDir);
    eEOtchDir->setText(s.eotchDir);
    // Changes made while the card is built call nothing; modeChanged runs once by hand after all
    // the fields are filled.
    connect(cDBMode, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_building)
            modeChanged();
    });
    m_building = false;
    modeChanged();
}

core::TNKEditEh* Tz_Progr_bk::edit(const QString& name, const QString& caption, int y, int width,
                                   bool editable) {
    auto* e = new core::TNKEditEh(pBlank);
    e->setObjectName(name);
    e->Caption()->setText(caption);
    e->Caption()->setCaptionWidth(captionWidth);
    core::SetDesignGeometry(e, left, y, width, 22);
    placeEditor(e, editable);
    return e;
}

void Tz_Progr_bk::addBrowse(core::TNKEditEh* e, bool folder) {
    Tfm::AddEditButton(e, u"…"_s, QKeySequence(Qt::Key_Insert), u"Ins"_s, [this, e, folder] {
        // The dialog starts where the value points, a relative value taken from the program folder.
        const QString start = service::BrowseStart(e->text(), !folder);
        const QString title = e->Caption()->text();
        const QString chosen = browseHook()(title, start, folder);
        // An empty answer means the dialog was cancelled, and the value stays as it was.
        if (!chosen.isEmpty())
            e->setText(service::StoredPath(chosen));
        e->setFocus();
    });
    // A button the mouse finds, beside the Insert key.
    e->actions().last()->setIcon(core::MakeToolIcon(core::ToolIcon::Open));
}

bool Tz_Progr_bk::embedded() const {
    return cDBMode->keyValue().toString() == u"fbembed"_s;
}

// Embedded: the file can be browsed and the server fields are hidden. Client-server: the browse
// buttons go, server and port show, and the caption names the server's file.
void Tz_Progr_bk::modeChanged() {
    const bool local = embedded();
    for (QAction* a : eDBPath->actions())
        a->setVisible(local);
    eDBSrvName->setVisible(!local);
    eDBSrvPort->setVisible(!local);
    eDBPath->Caption()->setText(local ? u"Файл базы данных:"_s : u"Файл базы данных сервера Firebird:"_s);
}

void Tz_Progr_bk::showEvent(QShowEvent* e) {
    Tbk::showEvent(e);
    // The mode is applied again on each show, and focus starts on Cancel.
    modeChanged();
    bCancel->setFocus();
}

void Tz_Progr_bk::Save() {
    service::ProgramSettings s;
    s.mode = embedded() ? u"fbembed"_s : QString();
    s.server = eDBSrvName->text().trimmed();
    s.port = eDBSrvPort->text().trimmed();
    s.path = eDBPath->text().trimmed();
    s.backupDir = eBackDir->text().trimmed();
    s.archiveDir = eArchDir->text().trimmed();
    s.bufferDir = eBuffDir->text().trimmed();
    s.eotchDir = eEOtchDir->text().trimmed();
    // Server and port are checked only in client-server mode, server first; each failure names the
    // field and puts focus on it.
    if (!s.embedded()) {
        bool ok = false;
        const int port = s.port.toInt(&ok);
        if (s.server.isEmpty()) {
            ShowCancel(this, QString(), u"Укажите имя или IP адрес сервера Firebird"_s, QString());
            eDBSrvName->setFocus();
            return;
        }
        // Example: "0", "70000" or "12a" are refused; "100" passes.
        if (!ok || port <= 0 || port > 65535) {
            ShowCancel(this, QString(), u"Порт сервера: число от 1 до 65535"_s, QString());
            eDBSrvPort->setFocus();
            return;
        }
    }
    // The database file is required in both modes.
    if (s.path.isEmpty()) {
        ShowCancel(this, QString(), u"Укажите файл базы данных"_s, QString());
        eDBPath->setFocus();
        return;
    }
    if (!service::ApplySettings(m_dm, s))
        return; // the card stays open; the program works with the database it had
    accept();
}

Tz_WorkDate_bk::Tz_WorkDate_bk(const QDate& date, std::function<void(const QDate&)> apply, QWidget* parent)
    : Tbk(nullptr, fSave, parent), m_apply(std::move(apply)) {
    setObjectName(u"z_WorkDate_bk"_s);
    setWindowTitle(u" Рабочая дата"_s);
    dWorkDate = new core::TNKDateTimeEditEh(pBlank);
    dWorkDate->setObjectName(u"dWorkDate"_s);
    dWorkDate->Caption()->setText(QString());
    core::SetDesignGeometry(dWorkDate, 20, 12, 110, 22);
    placeEditor(dWorkDate, true);
    dWorkDate->setValue(date);
    pBlank->setMinimumSize(core::PxSize(150, 46));
}

void Tz_WorkDate_bk::Save() {
    if (dWorkDate->isNull()) {
        ShowError(u"\"  .  .  \" ?"_s);
        dWorkDate->setFocus();
        return;
    }
    // The date goes to the callback before the card closes; an empty date never reaches it.
    m_apply(dWorkDate->Value());
    accept();
}
