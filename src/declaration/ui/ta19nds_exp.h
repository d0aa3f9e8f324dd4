#pragma once
#include "core/ui/tbk.h"

class QLabel;
class TA19NDS_dm;
namespace core {
class TNKCheckBoxEh;
class TNKEditEh;
} // namespace core

// The export window of a formed declaration of the 2019 form: the folder of the electronic reports (the
// ellipsis opens the folder browser), "Очистить каталог" and the main file's name. "Сохранить" writes the
// files: a folder that does not exist is made when the user agrees, and the files go into it as one set.
class TA19NDS_exp : public Tbk {
    Q_OBJECT
public:
    // On the declaration the data module has open.
    TA19NDS_exp(TA19NDS_dm& dm, QWidget* parent);

    QLabel *Label2, *Label3, *lFileName;
    core::TNKEditEh* eEOtchDir;
    core::TNKCheckBoxEh* cClear;

    void Save() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Browse();

    TA19NDS_dm& m_dm;
    qint64 m_nmr;
};

// Makes the declaration window's "Выгрузить" open the export window. Called once at start-up.
void InstallDeclarationExport();
