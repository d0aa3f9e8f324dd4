#pragma once
#include "tz_list_fm.h"

#include "core/ui/tbk.h"

class TNKDm;
class QLabel;
namespace core {
class TNKEditEh;
}

// The card that names a new copy (a backup copy or an archive copy): a line of text above the name editor,
// the name's suffix beside it, "Создать" and "Отмена". Save checks the name and runs `create`, which says
// whether the card closes.
class Tz_Name_bk : public Tbk {
    Q_OBJECT
public:
    Tz_Name_bk(const QString& text, const QString& editorName, const QString& name, const QString& suffix,
               std::function<bool(const QString& name)> create, QWidget* parent);
    core::TNKEditEh* eName;
    QLabel *lText, *lSuffix;
    // The button that has the focus when the card is shown: "Создать" or "Отмена".
    void FocusOnCreate(bool create) { m_focusCreate = create; }
    void Save() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::function<bool(const QString&)> m_create;
    bool m_focusCreate = false;
};

// The backup card: the copy's name, "Создать" writes the copy into the backup folder.
class Tz_Backup_bk : public Tz_Name_bk {
    Q_OBJECT
public:
    Tz_Backup_bk(TNKDm& dm, QWidget* parent);

private:
    bool Create(const QString& name);
    TNKDm& m_dm;
};

// The backup copies in the backup folder: Insert makes one, Backspace restores the current one over the
// working database, Delete deletes it. Opened from the menu, it offers a new copy at once and closes once one
// is made.
class Tz_Backup_fm : public Tz_List_fm {
    Q_OBJECT
public:
    Tz_Backup_fm(TNKDm& dm, QWidget* parent);
    QAction *aIns, *aOpe, *aDel;
    // Whether the window offers the card as soon as it is shown (the menu's way of opening it).
    bool offerCardAtOnce = true;
    void Refresh(const QString& current = {});

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The card; returns whether it closed with OK.
    bool Card(bool focusOnCreate);
    void Restore();
    void Delete();

    TNKDm& m_dm;
    bool m_offered = false;
};
