#pragma once
#include <QDialog>
#include <QString>

class QListWidget;

// The chooser of the kind of a new entry (and of the clearing of data): a one-column list of captions;
// Enter or a double click returns the code of the current row, Esc nothing.
class TOper_fm : public QDialog {
    Q_OBJECT
public:
    TOper_fm(const QString& askedWith, QWidget* parent = nullptr);
    QString code() const { return m_code; }
    QListWidget* list() const { return m_list; }

private:
    void choose();

    QListWidget* m_list;
    QString m_code;
};

// Shows the chooser over the main window; an empty code when it was cancelled.
QString ChooseOper(const QString& askedWith, QWidget* parent);
