/*
 * Builds the program's small modal dialogs and the helpers that place and run them. AskYesNo,
 * ShowCancel, ShowClose and ShowErrorDialog each either hand the request to a hook set by a test
 * or build a Tdlg kind. Through run, they size it, place it with PositionAt and execute it. Each
 * button triggers an action, and the action ends the dialog with that button's result, so clicks,
 * Enter and Escape all take the same path. installWidgetPresenter wires these dialogs and the wait
 * cursor into core::presenter().
 */
#include "dialogs.h"

#include "core/presenter.h"
#include "core/ui/placement.h"
#include "core/ui/uimetrics.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
std::function<bool(const DialogRequest&)>& hook()
{
    // Empty until setDialogHook is called; while set, no real dialog is shown.
    static std::function<bool(const DialogRequest&)> h;
    return h;
}

QFont dialogFont()
{
    return core::ProgramFont();
}
} // namespace

Tdlg::Tdlg(Kind kind, const QString& line1, const QString& line2, const QString& line3, QWidget* parent)
    : QDialog(parent), m_kind(kind)
{
    // The window system would show the executable's name in an empty title bar.
    setWindowTitle(ProgramName);
    setFont(dialogFont());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
    auto* v = new QVBoxLayout(this);
    auto makeLabel = [&](const QString& name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        // The width is given in design pixels and scaled to the program font by core::Px.
        l->setMinimumWidth(core::Px(320));
        v->addWidget(l);
        return l;
    };
    lText1 = makeLabel(u"lText1"_s, line1);
    lText2 = makeLabel(u"lText2"_s, line2);
    lText3 = makeLabel(u"lText3"_s, line3);
    // A message on line 1 alone takes the whole text area.
    if (line2.isEmpty() && line3.isEmpty()) {
        lText2->hide();
        lText3->hide();
        lText1->setMinimumHeight(core::Py(48));
    }
    auto* h = new QHBoxLayout;
    h->addStretch();
    auto makeButton = [&](const QString& name, const QString& caption, int result, QAction*& action) {
        action = new QAction(caption, this);
        action->setToolTip(caption);
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setFont(dialogFont());
        b->setToolTip(caption);
        connect(b, &QPushButton::clicked, action, &QAction::trigger);
        // Every way of answering ends here, so the dialog's result always comes from the button's
        // fixed value.
        connect(action, &QAction::triggered, this, [this, result] { done(result); });
        h->addWidget(b);
        return b;
    };
    // Yes returns Accepted + 10 so it differs from Close, which returns Accepted; AskYesNo
    // compares against this value.
    bYes = makeButton(u"bYes"_s, u"Да"_s, QDialog::Accepted + 10, aYes);
    bNo = makeButton(u"bNo"_s, u"Нет"_s, QDialog::Rejected, aNo);
    bClose = makeButton(u"bClose"_s, u"Закрыть"_s, QDialog::Accepted, aClose);
    h->addStretch();
    v->addLayout(h);
}

void Tdlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    for (QPushButton* b : {bYes, bNo, bClose}) {
        // Default flags are cleared on every button so that only the chosen focus button below is
        // the default.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    QPushButton* focus = bClose;
    switch (m_kind) {
    case Question:
        bYes->show();
        bNo->show();
        bClose->hide();
        // A defaultAnswer of 0 focuses Yes, and any other value focuses No.
        focus = defaultAnswer == 0 ? bYes : bNo;
        break;
    case CloseMessage:
        bYes->hide();
        bNo->hide();
        bClose->show();
        break;
    case CancelMessage:
        bYes->hide();
        bNo->hide();
        // The Cancel kind reuses the Close button under a new label, so it still ends with
        // Accepted.
        bClose->setText(u"Отмена"_s);
        bClose->setToolTip(u"Отмена"_s);
        aClose->setText(u"Отмена"_s);
        bClose->show();
        break;
    }
    focus->setDefault(true);
    focus->setFocus();
}

void Tdlg::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        (m_kind == Question ? aNo : aClose)->trigger();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter clicks whichever button has focus, which may not be the default one.
        if (auto* b = qobject_cast<QPushButton*>(focusWidget())) {
            b->click();
            return;
        }
    }
    QDialog::keyPressEvent(e);
}

TdlgYesNo::TdlgYesNo(const QString& l1, const QString& l2, const QString& l3, int def, QWidget* parent)
    : Tdlg(Question, l1, l2, l3, parent)
{
    defaultAnswer = def;
}
TdlgClose::TdlgClose(const QString& l1, const QString& l2, const QString& l3, QWidget* parent)
    : Tdlg(CloseMessage, l1, l2, l3, parent)
{
}
TdlgCancel::TdlgCancel(const QString& l1, const QString& l2, const QString& l3, QWidget* parent)
    : Tdlg(CancelMessage, l1, l2, l3, parent)
{
}
TdlgError::TdlgError(const QString& message, QWidget* parent, const QString& detail)
    : Tdlg(CancelMessage, message, detail, {}, parent)
{
}

void PositionAt(QWidget* window, int mode, QWidget* anchor)
{
    QRect a;
    if (anchor)
        a = QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    else if (QScreen* s = QGuiApplication::primaryScreen())
        a = s->geometry();
    const QSize w = window->frameGeometry().size();
    // Vertically centred: for an anchor at top 100 and height 600 and a window 200 high, top is
    // 100 + 200 = 300.
    const int top = a.top() + (a.height() - w.height()) / 2;
    // Any mode other than 0, 1 or 2 keeps the window's current left edge.
    int left = window->frameGeometry().left();
    if (mode == 0)
        left = a.left();
    else if (mode == 1)
        left = a.left() + (a.width() - w.width()) / 2;
    else if (mode == 2)
        left = a.left() + a.width() - w.width() - 11;
    window->move(left, top);
    core::KeepClearOfMenu(window, anchor ? anchor : window->parentWidget());
}

static int run(Tdlg& d, int mode, QWidget* anchor)
{
    // The dialog is sized first so PositionAt centres it by its laid-out frame size.
    d.adjustSize();
    PositionAt(&d, mode, anchor);
    return d.exec();
}

bool AskYesNo(int mode, QWidget* anchor, const QString& l1, const QString& l2, const QString& l3, int def)
{
    if (hook())
        return hook()({Tdlg::Question, false, {l1, l2, l3}, def});
    // The dialog's parent is the anchor's top-level window, or none without an anchor.
    TdlgYesNo d(l1, l2, l3, def, anchor ? anchor->window() : nullptr);
    return run(d, mode, anchor) == QDialog::Accepted + 10;
}

void ShowCancel(QWidget* anchor, const QString& l1, const QString& l2, const QString& l3)
{
    if (hook()) {
        hook()({Tdlg::CancelMessage, false, {l1, l2, l3}, 0});
        return;
    }
    TdlgCancel d(l1, l2, l3, anchor ? anchor->window() : nullptr);
    run(d, 1, anchor);
}

void ShowClose(QWidget* anchor, const QString& l1, const QString& l2, const QString& l3)
{
    if (hook()) {
        hook()({Tdlg::CloseMessage, false, {l1, l2, l3}, 0});
        return;
    }
    TdlgClose d(l1, l2, l3, anchor ? anchor->window() : nullptr);
    run(d, 1, anchor);
}

void ShowErrorDialog(const QString& message, const QString& detail)
{
    if (hook()) {
        // The error flag set to true lets a hook tell an error from a plain Cancel message.
        hook()({Tdlg::CancelMessage, true, {message, detail, {}}, 0});
        return;
    }
    // With no anchor, the dialog is centred on the primary screen.
    TdlgError d(message, QApplication::activeWindow(), detail);
    run(d, 1, nullptr);
}

void setDialogHook(std::function<bool(const DialogRequest&)> h)
{
    hook() = std::move(h);
}

namespace {
std::function<QString(const FileDialogRequest&)>& fileHook()
{
    static std::function<QString(const FileDialogRequest&)> h;
    return h;
}
} // namespace

QString AskOpenFile(QWidget* parent, const FileDialogRequest& request)
{
    if (fileHook())
        return fileHook()(request);
    // QFileDialog takes its filters as one string separated by ";;".
    return QFileDialog::getOpenFileName(parent, request.title, request.start, request.filters.join(u";;"));
}

void setFileDialogHook(std::function<QString(const FileDialogRequest&)> h)
{
    fileHook() = std::move(h);
}

void installWidgetPresenter()
{
    core::presenter().showError = [](const QString& m) { ShowErrorDialog(m); };
    core::presenter().ask = [](const QStringList& l) {
        // Questions asked through the presenter are centred on the screen, with Yes as the
        // default.
        return AskYesNo(1, nullptr, l.value(0), l.value(1), l.value(2), 0);
    };
    core::presenter().busy = [](bool on) {
        // The cursor is restored only when an override is active, so a busy(false) with no
        // matching busy(true) has no effect.
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else if (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    };
}
