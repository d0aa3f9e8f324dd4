#pragma once
#include <QDialog>

class TA19NDS_dm;
namespace core {
class TNKEditEh;
}
class QPushButton;

// The filter of a section's lines by their source: the field "Источник" filled from the sources window (Ins)
// or cleared (Del); "Применить" applies it, an empty source showing every line.
class TA19NDSH_flt : public QDialog {
    Q_OBJECT
public:
    TA19NDSH_flt(TA19NDS_dm& dm, qint64 nmr, const QString& section, const QString& current,
                 QWidget* parent = nullptr);
    QString source() const;

    core::TNKEditEh* eSRC;
    QPushButton* bApply;
};
