#pragma once
#include "tz_list_fm.h"

class TNKDm;

// The deletion of data: "Документы" deletes every document, "Полностью" the documents and the reference
// books; each asks first, and a backup copy of the whole database is written before anything is deleted.
class Tz_Clear_fm : public Tz_List_fm {
    Q_OBJECT
public:
    Tz_Clear_fm(TNKDm& dm, QWidget* parent);
    QAction* aEnt;

private:
    void Choose();
    TNKDm& m_dm;
};
