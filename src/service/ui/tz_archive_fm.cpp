/*
 * Holds the archive card and the list of archive copies. Tz_Archive_bk passes its Create to
 * Tz_Name_bk, which calls it with a name it has checked. Create closes the working windows,
 * refuses a name whose folder exists, and runs CreateArchive under a progress dialog.
 * Tz_Archive_fm lists the copies from ListArchives and opens the card, starts the current copy or
 * deletes it. The list is read again after each of these.
 */
#include "tz_archive_fm.h"

#include "copyprogress.h"

#include "core/nkdm.h"
#include "core/presenter.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/toolicons.h"
#include "core/ui/uimetrics.h"
#include "service/archive.h"
#include "service/offline.h"

#include <QFileInfo>
#include <QLabel>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

Tz_Archive_bk::Tz_Archive_bk(TNKDm& dm, QWidget* parent)
    : Tz_Name_bk(
          u"Создать архивную копию программы"_s, u"eArchDir"_s, service::DefaultArchiveName(dm), QString(),
          [this](const QString& name) { return Create(name); }, parent),
      m_dm(dm) {
    setObjectName(u"z_Archive_bk"_s);
    // Every window has its caption: the window system would put the program's file name there.
    setWindowTitle(u" Архивная копия программы"_s);
}

bool Tz_Archive_bk::Create(const QString& name) {
    if (service::host().closeWorkingWindows)
        service::host().closeWorkingWindows();
    // An existing folder is refused rather than replaced. Returning false keeps the card open so
    // the name can be edited.
    if (QFileInfo::exists(service::ArchiveFolder(m_dm, name))) {
        ShowCancel(this, QString(), u"Повтор"_s, QString());
        eName->setFocus();
        return false;
    }
    bool made = false;
    try {
        // The busy cursor and the progress dialog live only inside the try, so both are gone
        // before the result message is shown.
        core::BusyCursor busy;
        CopyProgress progress(this, u"Архивная копия программы: "_s + name);
        service::CreateArchive(m_dm, name, progress.callback());
        made = true;
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()), &e);
    }
    if (made)
        ShowClose(this, u"Архивная копия программы создана"_s, name, QString());
    else
        ShowCancel(this, QString(), u"Архивная копия программы НЕ создана"_s, QString());
    // Returns true even after a failure: once a copy was attempted the card closes, and the
    // message tells the outcome.
    return true;
}

Tz_Archive_fm::Tz_Archive_fm(TNKDm& dm, QWidget* parent) : Tz_List_fm(parent), m_dm(dm) {
    setObjectName(u"z_Archive_fm"_s);
    setWindowTitle(u" Архивные копии программы"_s);
    using core::ToolIcon;
    aIns = AddListAction(QKeySequence(Qt::Key_Insert), u"Создать"_s, u"tbIns"_s, int(ToolIcon::Create),
                         u"lIns"_s, u" Ins"_s, [this] {
                             // The card is modal. On OK the list is read again with the new name
                             // as the current row.
                             Tz_Archive_bk card(m_dm, this);
                             card.adjustSize();
                             PositionAt(&card, 1, g);
                             if (card.exec() == QDialog::Accepted)
                                 Refresh(card.eName->text().trimmed());
                         });
    aEnt = AddListAction(QKeySequence(Qt::Key_Return), u"Открыть"_s, u"tbEnt"_s, int(ToolIcon::Open),
                         u"lEnt"_s, u" Ent"_s, [this] { Open(); });
    aEnt->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    aDel = AddListAction(QKeySequence(Qt::Key_Delete), u"Удалить"_s, u"tbDel"_s, int(ToolIcon::Delete),
                         u"lDel"_s, u" Del"_s, [this] { Delete(); });
    SetActivateAction(aEnt);
    lPlace->setText(u"Каталог: "_s + dm.ArchiveDir());
    lPlace->show();
    resize(core::PxSize(340, 360));
    Refresh();
}

void Tz_Archive_fm::Refresh(const QString& current) {
    const QStringList names = service::ListArchives(m_dm);
    // A name that is empty or no longer listed gives -1 as the row.
    SetRows(names, int(names.indexOf(current)));
}

void Tz_Archive_fm::Open() {
    const QString name = CurrentName();
    if (name.isEmpty())
        return;
    if (!AskYesNo(1, g, QString(), u"Открыть архивную копию программы"_s, QString(), 1))
        return;
    if (!service::OpenArchive(m_dm, name))
        ShowCancel(g, QString(), u"Не удалось запустить архивную копию программы"_s, name);
    // Refreshed whatever the outcome, keeping the opened copy as the current row.
    Refresh(name);
}

void Tz_Archive_fm::Delete() {
    const QString name = CurrentName();
    if (name.isEmpty())
        return;
    if (!AskYesNo(1, g, QString(), u"Удалить архивную копию программы"_s, QString(), 1))
        return;
    if (!service::DeleteArchive(m_dm, name))
        ShowCancel(g, QString(), u"Не удалось удалить"_s, QString());
    // Refreshed without a name, since the deleted copy can no longer be current.
    Refresh();
}
