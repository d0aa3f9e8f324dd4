#pragma once
#include "tz_backup_fm.h"

// The archive card: the copy's name, "Создать" makes the archive copy of the program.
class Tz_Archive_bk : public Tz_Name_bk {
    Q_OBJECT
public:
    Tz_Archive_bk(TNKDm& dm, QWidget* parent);

private:
    bool Create(const QString& name);
    TNKDm& m_dm;
};

// The archive copies of the program: Insert makes one, Enter (or a double click) starts the archived program,
// Delete deletes the copy with everything in it.
class Tz_Archive_fm : public Tz_List_fm {
    Q_OBJECT
public:
    Tz_Archive_fm(TNKDm& dm, QWidget* parent);
    QAction *aIns, *aEnt, *aDel;
    void Refresh(const QString& current = {});

private:
    void Open();
    void Delete();
    TNKDm& m_dm;
};
