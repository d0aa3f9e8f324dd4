#pragma once
#include <QDialog>

#include <functional>

class QAction;
class QLabel;
class QPushButton;

// The program's name in the title bar of its messages.
inline const QString ProgramName = QStringLiteral("NK · Vanor");

// The small modal dialogs every question and short message goes through: up to three centred lines of
// text and fixed Russian buttons.
class Tdlg : public QDialog {
    Q_OBJECT
public:
    enum Kind { Question = 0, CloseMessage = 1, CancelMessage = 2 };
    Tdlg(Kind kind, const QString& line1, const QString& line2, const QString& line3, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    int defaultAnswer = 0; // questions: 0 yes, 1 no

    QLabel *lText1, *lText2, *lText3;
    QAction *aYes, *aNo, *aClose;
    QPushButton *bYes, *bNo, *bClose;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    Kind m_kind;
};

class TdlgYesNo : public Tdlg {
    Q_OBJECT
public:
    TdlgYesNo(const QString& l1, const QString& l2, const QString& l3, int defaultAnswer, QWidget* parent = nullptr);
};
class TdlgClose : public Tdlg {
    Q_OBJECT
public:
    TdlgClose(const QString& l1, const QString& l2, const QString& l3, QWidget* parent = nullptr);
};
class TdlgCancel : public Tdlg {
    Q_OBJECT
public:
    TdlgCancel(const QString& l1, const QString& l2, const QString& l3, QWidget* parent = nullptr);
};
class TdlgError : public Tdlg {
    Q_OBJECT
public:
    explicit TdlgError(const QString& message, QWidget* parent = nullptr, const QString& detail = QString());
};

// Places a window over an anchor (the screen when there is none): vertically centred on it; mode 0 at
// its left edge, 1 centred, 2 ending 11 pixels left of its right edge; any other mode keeps the left.
void PositionAt(QWidget* window, int mode, QWidget* anchor);

bool AskYesNo(int mode, QWidget* anchor, const QString& line1, const QString& line2, const QString& line3,
              int defaultAnswer);
void ShowCancel(QWidget* anchor, const QString& line1, const QString& line2, const QString& line3);
void ShowClose(QWidget* anchor, const QString& line1, const QString& line2, const QString& line3);
// The error dialog of ShowError: the message, centred on the screen; what the program knows of the reason
// stands under it.
void ShowErrorDialog(const QString& message, const QString& detail = QString());

// A test answers a dialog instead of a person: the hook gets the dialog's kind and lines and returns
// true for "Да" (ignored for messages). Without a hook the real dialog is shown.
struct DialogRequest {
    Tdlg::Kind kind;
    bool error = false;
    QStringList lines;
    int defaultAnswer = 0;
};
void setDialogHook(std::function<bool(const DialogRequest&)> hook);

// The dialog that picks a file to open: its title, the folder (or file) it starts at and its filters ("Книга Excel
// (*.xlsx)"); the path of an existing file chosen, or an empty text. A test answers it through the hook instead
// of a person.
struct FileDialogRequest {
    QString title, start;
    QStringList filters;
};
QString AskOpenFile(QWidget* parent, const FileDialogRequest& request);
void setFileDialogHook(std::function<QString(const FileDialogRequest&)> hook);

// Installs the dialogs and the busy cursor as the program's presenter of errors.
void installWidgetPresenter();
