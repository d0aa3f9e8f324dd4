/*
 * Holds the card that names a new copy, the backup card built on it, and the list of backup
 * copies. Tz_Name_bk lays out the text, the name editor and the suffix. On Save it checks the name
 * and closes only when the supplied create function returns true. Tz_Backup_bk's Create asks
 * before replacing an existing file and writes the copy under a progress dialog. Tz_Backup_fm
 * lists the backups and opens the card, restores the current copy or deletes it. When opened from
 * the menu it offers the card once, right after it is first shown.
 */
#include "tz_backup_fm.h"

#include "copyprogress.h"

#include "core/nkdm.h"
#include "core/presenter.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/toolicons.h"
#include "core/ui/uimetrics.h"
#include "service/backup.h"
#include "service/offline.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

Tz_Name_bk::Tz_Name_bk(const QString& text, const QString& editorName, const QString& name,
                       const QString& suffix, std::function<bool(const QString&)> create, QWidget* parent)
    : Tbk(nullptr, fCreate | fCancel, parent), m_create(std::move(create)) {
    setWindowTitle(QString());
    lText = new QLabel(text, pBlank);
    lText->setObjectName(u"lText"_s);
    core::SetDesignGeometry(lText, 16, 10, 300, 18);
    eName = new core::TNKEditEh(pBlank);
    eName->setObjectName(editorName);
    core::SetDesignGeometry(eName, 16, 32, 260, 22);
    placeEditor(eName, true);
    eName->setText(name);
    lSuffix = new QLabel(suffix, pBlank);
    lSuffix->setObjectName(u"lSuffix"_s);
    core::SetDesignGeometry(lSuffix, 280, 34, 40, 18);
    // An empty suffix, as the archive card passes, hides its label.
    if (suffix.isEmpty())
        lSuffix->hide();
    // The text and the name stay whole at any font: the card grows with them.
    const int textWidth = lText->fontMetrics().horizontalAdvance(text) + core::Px(8);
    if (textWidth > lText->width())
        lText->resize(textWidth, lText->height());
    pBlank->setMinimumSize(std::max(core::Px(330), lText->geometry().right() + core::Px(16)), core::Py(64));
}

void Tz_Name_bk::showEvent(QShowEvent* e) {
    Tbk::showEvent(e);
    (m_focusCreate ? bSave : bCancel)->setFocus();
}

void Tz_Name_bk::Save() {
    const QString name = eName->text().trimmed();
    // The check runs on the trimmed name, and the trimmed name is what create receives.
    if (!service::IsPlainName(name)) {
        ShowCancel(this, QString(), u"Недопустимое имя"_s,
                   u"Имя не может быть пустым и содержать / или \\"_s);
        eName->setFocus();
        return;
    }
    // Only a true result closes the card; false leaves it open, as a refused name does.
    if (m_create(name))
        accept();
}

Tz_Backup_bk::Tz_Backup_bk(TNKDm& dm, QWidget* parent)
    : Tz_Name_bk(
          u"Создать резервную копию данных"_s, u"eBackName"_s, service::DefaultBackupName(dm),
          service::BackupSuffix(dm), [this](const QString& name) { return Create(name); }, parent),
      m_dm(dm) {
    setObjectName(u"z_Backup_bk"_s);
    // Every window has its caption: the window system would put the program's file name there.
    setWindowTitle(u" Резервная копия данных"_s);
}

bool Tz_Backup_bk::Create(const QString& name) {
    if (service::host().closeWorkingWindows)
        service::host().closeWorkingWindows();
    const QString target = service::BackupFile(m_dm, name);
    // An existing file is replaced only when the user agrees. Answering no returns false and keeps
    // the card open.
    if (QFileInfo::exists(target) &&
        !AskYesNo(1, this, QString(), u"Заменить резервную копию данных"_s, QString(), 1))
        return false;
    // Any std::exception ends in an error message and leaves made false.
    bool made = false;
    try {
        core::BusyCursor busy;
        CopyProgress progress(this, u"Резервная копия данных: "_s + QFileInfo(target).fileName());
        service::CreateBackup(m_dm, target, progress.callback());
        made = true;
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()), &e);
    }
    if (made)
        ShowClose(this, u"Резервная копия данных создана"_s, QFileInfo(target).fileName(), QString());
    else
        ShowCancel(this, QString(), u"Резервная копия данных НЕ создана"_s, QString());
    // Returns true even after a failure: once a copy was attempted the card closes, and the
    // message tells the outcome.
    return true;
}

Tz_Backup_fm::Tz_Backup_fm(TNKDm& dm, QWidget* parent) : Tz_List_fm(parent), m_dm(dm) {
    setObjectName(u"z_Backup_fm"_s);
    setWindowTitle(u" Резервные копии данных"_s);
    using core::ToolIcon;
    aIns = AddListAction(QKeySequence(Qt::Key_Insert), u"Создать"_s, u"tbIns"_s, int(ToolIcon::Create),
                         u"lIns"_s, u" Ins"_s, [this] {
                             // The list is read again only when the card closed with a copy made.
                             if (Card(false))
                                 Refresh();
                         });
    aOpe = AddListAction(QKeySequence(Qt::Key_Backspace), u"Восстановить"_s, u"tbOpe"_s, int(ToolIcon::Open),
                         u"lBs"_s, u" Bs"_s, [this] { Restore(); });
    aDel = AddListAction(QKeySequence(Qt::Key_Delete), u"Удалить"_s, u"tbDel"_s, int(ToolIcon::Delete),
                         u"lDel"_s, u" Del"_s, [this] { Delete(); });
    lPlace->setText(service::BackupPlace(dm));
    lPlace->show();
    resize(core::PxSize(340, 360));
    Refresh();
}

void Tz_Backup_fm::Refresh(const QString& current) {
    const QStringList names = service::ListBackups(m_dm);
    SetRows(names, int(names.indexOf(current)));
}

bool Tz_Backup_fm::Card(bool focusOnCreate) {
    Tz_Backup_bk card(m_dm, this);
    card.FocusOnCreate(focusOnCreate);
    card.adjustSize();
    PositionAt(&card, 1, g);
    return card.exec() == QDialog::Accepted;
}

void Tz_Backup_fm::showEvent(QShowEvent* e) {
    Tz_List_fm::showEvent(e);
    // A spontaneous show, which comes from the window system, and every show after the first offer
    // no card. With offerCardAtOnce false no card is offered at all.
    if (e->spontaneous() || m_offered || !offerCardAtOnce)
        return;
    m_offered = true;
    // Opened from the menu, the window offers a new copy at once; one made, its work is done.
    QTimer::singleShot(0, this, [this] {
        bool made = false;
        Run([this, &made] { made = Card(true); });
        if (made)
            close();
        else
            Refresh();
    });
}

void Tz_Backup_fm::Restore() {
    const QString file = CurrentName();
    if (file.isEmpty())
        return;
    if (!AskYesNo(1, g, u"Внимание!!!"_s, u"Текущие данные будут удалены."_s,
                  u"Восстановить данные из резервной копии"_s, 1))
        return;
    // The failure is kept as text and shown after the try, once the busy cursor and the progress
    // dialog are gone.
    QString kept, failure;
    try {
        core::BusyCursor busy;
        CopyProgress progress(this, u"Восстановление из резервной копии: "_s + file);
        // The backup's path is the backup folder plus the listed name. What RestoreBackup returns
        // is shown by its file name as the former database, and nothing is shown when it is empty.
        kept = service::RestoreBackup(m_dm, m_dm.BackupDir() + u'/' + file, progress.callback());
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!failure.isEmpty())
        ShowError(failure);
    else
        ShowClose(g, u"База данных восстановлена из резервной копии"_s, file,
                  kept.isEmpty() ? QString() : u"прежняя база: "_s + QFileInfo(kept).fileName());
    // Refreshed with the restored file as the current row, whatever the outcome.
    Refresh(file);
}

void Tz_Backup_fm::Delete() {
    const QString file = CurrentName();
    if (file.isEmpty())
        return;
    if (!AskYesNo(1, g, QString(), u"Удалить резервную копию данных"_s, QString(), 1))
        return;
    if (!service::DeleteBackup(m_dm, file))
        ShowCancel(g, QString(), u"Не удалось удалить"_s, QString());
    // Refreshed without a name, since the deleted copy can no longer be current.
    Refresh();
}
