#pragma once
#include "register/oglav_list_rules.h"

#include <QDialog>
#include <QString>

class QListWidget;

// The chooser of the kind of a new entry (and of the clearing of data): a one-column list of captions;
// Enter or a double click returns the code of the current row, Esc nothing.
class TOper_fm : public QDialog {
    Q_OBJECT
public:
    TOper_fm(const QString& askedWith, QWidget* parent = nullptr);
    // A chooser of other rows (the kinds of a declaration's line) under its own caption.
    TOper_fm(const QList<oglav::ChooserRow>& rows, const QString& caption, QWidget* parent = nullptr);
    QString code() const { return m_code; }
    QListWidget* list() const { return m_list; }

private:
    void choose();

    QListWidget* m_list;
    QString m_code;
};

// Shows the chooser over the main window; an empty code when it was cancelled.
QString ChooseOper(const QString& askedWith, QWidget* parent);
// Shows a chooser over the main window, centred on it; an empty code when it was cancelled.
QString ChooseCode(TOper_fm& chooser, QWidget* parent);
