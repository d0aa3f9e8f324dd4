#pragma once
#include "core/ui/tbk.h"

#include <functional>

class TNKDm;
namespace core {
class TNKEditEh;
class TNKComboBoxEh;
class TNKDateTimeEditEh;
} // namespace core

// The settings card: the engine mode, the server, the database file and the folders. "Сохранить" tries the
// database first, with every check of start-up, and writes the settings file only once it was accepted;
// a refused database leaves the program with the one it had.
class Tz_Progr_bk : public Tbk {
    Q_OBJECT
public:
    Tz_Progr_bk(TNKDm& dm, QWidget* parent);

    core::TNKEditEh *eProgDir, *eDBSrvName, *eDBSrvPort, *eDBPath, *eBackDir, *eArchDir, *eBuffDir,
        *eEOtchDir;
    core::TNKComboBoxEh* cDBMode;

    void Save() override;

    // The file or folder dialog: its title, where it starts, whether it asks for a folder; the path chosen or
    // nothing. Tests answer it instead of a person.
    using Browse = std::function<QString(const QString& title, const QString& start, bool folder)>;
    static Browse& browseHook();

protected:
    void showEvent(QShowEvent* e) override;

private:
    core::TNKEditEh* edit(const QString& name, const QString& caption, int y, int width, bool editable);
    void addBrowse(core::TNKEditEh* e, bool folder);
    void modeChanged();
    bool embedded() const;

    TNKDm& m_dm;
    bool m_building = true;
};

// The work-date card: the date documents are proposed with.
class Tz_WorkDate_bk : public Tbk {
    Q_OBJECT
public:
    Tz_WorkDate_bk(const QDate& date, std::function<void(const QDate&)> apply, QWidget* parent);
    core::TNKDateTimeEditEh* dWorkDate;
    void Save() override;

private:
    std::function<void(const QDate&)> m_apply;
};
