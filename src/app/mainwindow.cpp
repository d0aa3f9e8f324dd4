/*
 * The program's main window: a menu bar whose actions carry an integer tag, a central stack
 * holding an MDI area for one working window over an empty panel shown when none is open, and a
 * status line naming the open window. Every top item starts wired to a "not available" message,
 * and BuildMenu rewires the items that work, locating them by their tags. The database is opened
 * only after the window first shows, by Startup on a zero timer. Opening a working window closes
 * the previous one, and leaving one closes it and steers the keyboard back to its menu item with
 * simulated Alt, Right and Down presses. The report and service hosts get hooks that capture this
 * window, and the destructor clears them.
 */
#include "mainwindow.h"

#include "keyshelp.h"

#include "core/appenv.h"
#include "core/nkdm.h"
#include "core/presenter.h"
#include "core/ui/dialogs.h"
#include "core/ui/menukeys.h"
#include "core/ui/presskey.h"
#include "core/ui/uimetrics.h"
#include "declaration/ui/a19nds_install.h"
#include "refbooks/s_offic_dm.h"
#include "refbooks/ui/s_klien_fm.h"
#include "refbooks/ui/s_offic_bk.h"
#include "refbooks/ui/s_tovar_fm.h"
#include "refbooks/ui/v_opera_fm.h"
#include "core/ui/nkgrid.h"
#include "declaration/ui/ta19nds_pp.h"
#include "declaration/ui/ta19ndsh_imp.h"
#include "declaration/ui/ta19ndsh_pp.h"
#include "declaration/ui/ta19nds_exp.h"
#include "declaration/ui/tands_fm.h"
#include "register/ui/toglav_dop_fm.h"
#include "register/ui/toglav_dop_pp.h"
#include "register/ui/invoice_editors.h"
#include "register/ui/toglav_fm.h"
#include "register/ui/toglav_pp.h"
#include "report/program_bindings.h"
#include "report/ui/tpp_host.h"
#include "service/clearing.h"
#include "service/files.h"
#include "service/offline.h"
#include "service/ui/tz_archive_fm.h"
#include "service/ui/tz_backup_fm.h"
#include "service/ui/tz_clear_fm.h"
#include "service/ui/tz_progr_bk.h"
#include "service/ui/tz_summ_fm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStackedLayout>
#include <QStatusBar>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {
// Top items use tags 10..100 in steps of ten; submenu items reuse small tags such as 10..60 or 51,
// 52, 91, 92, so an item is only found through its top tag first.
constexpr const char* tagProperty = "tag";
} // namespace

TMain_fm::TMain_fm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(u"Main_fm"_s);
    // The memory of the run starts afresh with each main window.
    core::clearLastChoices();
    core::setLastChoice(u"NMR"_s, u"0"_s);

    auto* central = new QWidget(this);
    m_stack = new QStackedLayout(central);
    // StackAll keeps every page visible with the current one on top, so the code also hides and
    // shows m_p1 explicitly wherever it switches pages.
    m_stack->setStackingMode(QStackedLayout::StackAll);
    m_mdi = new QMdiArea(central);
    m_mdi->setObjectName(u"mdi"_s);
    m_p1 = new QWidget(central);
    m_p1->setObjectName(u"p1"_s);
    // The panel paints its background so that it fully covers the MDI area beneath it.
    m_p1->setAutoFillBackground(true);
    m_stack->addWidget(m_mdi);
    m_stack->addWidget(m_p1);
    m_stack->setCurrentWidget(m_p1);
    setCentralWidget(central);

    auto* p2 = new QWidget(this);
    p2->setObjectName(u"p2"_s);
    p2->setFixedHeight(core::Py(24));
    auto* h = new QHBoxLayout(p2);
    h->setContentsMargins(6, 0, 6, 0);
    m_lDV = new QLabel(p2);
    m_lDV->setObjectName(u"lDV"_s);
    m_lDV->setStyleSheet(u"color: blue"_s);
    h->addWidget(m_lDV);
    h->addStretch();
    // Stretch 1 lets the status panel take the whole width of the bar.
    statusBar()->addWidget(p2, 1);
    statusBar()->setSizeGripEnabled(false);

    BuildMenu();
    new core::MenuLayoutKeys(menuBar());
    // Esc closes the main window, and closeEvent then asks for confirmation; OpenWorkingWindow
    // disables this action while a working window is open.
    m_aEsc = new QAction(this);
    m_aEsc->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(m_aEsc, &QAction::triggered, this, &QWidget::close);
    addAction(m_aEsc);
    // F10 puts the keyboard on the menu bar, as Alt does.
    auto* f10 = new QAction(this);
    f10->setObjectName(u"aMenu"_s);
    f10->setShortcut(QKeySequence(Qt::Key_F10));
    f10->setShortcutContext(Qt::WindowShortcut);
    connect(f10, &QAction::triggered, this, &TMain_fm::FocusMenu);
    addAction(f10);

    SetCaption(QString());
    // 808 × 600 at the design font, and never so narrow that a menu item hides behind the bar's edge.
    const QSize size(std::max(core::Px(808), menuBar()->sizeHint().width() + core::Px(8)), core::Py(600));
    // The window is centred in the screen's available area and maximised when the full screen is
    // no wider than the window.
    resize(size);
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect work = s->availableGeometry();
        move(work.left() + (work.width() - size.width()) / 2,
             work.top() + (work.height() - size.height()) / 2);
        if (s->geometry().width() <= size.width())
            setWindowState(Qt::WindowMaximized);
    }
    // m_offic holds a reference to *m_dm, so it is created after it, and the destructor resets the
    // two in reverse order.
    m_dm = std::make_unique<TNKDm>();
    m_offic = std::make_unique<TS_OFFIC_dm>(*m_dm);
    // The report host's hooks use m_dm and m_offic, so they are installed only after both exist.
    installReportHost();
    InstallSheetEditor();
    InstallRegisterPrinting(*m_dm);
    InstallSheetPrinting(*m_dm);
    InstallInvoiceEditors();
    InstallDeclarationPrint();
    decl::ui::InstallDeclarationSections();
    InstallDeclarationExport();
    InstallDeclarationLines();
    InstallBookImport();
    installServiceHost();
}

void TMain_fm::installServiceHost()
{
    service::Host& host = service::host();
    host.closeWorkingWindows = [this] { CloseChildren(); };
    // After a copy the connection is new: the organization is read again, or the menu says there is none.
    host.reconnected = [this](bool connected) {
        // Without a connection the working items are disabled and the caption keeps the old name.
        if (!connected) {
            EnableMenu(false);
            return;
        }
        try {
            m_offic->Open();
            SetCaption(m_offic->NAMEP());
        } catch (const std::exception& e) {
            m_dm->ShowDBError(e);
        }
    };
}

void TMain_fm::installReportHost()
{
    report::registerProgramFunctions(*m_dm);
    report::TppHost& host = report::tppHost();
    host.programFolder = [] { return core::programDir(); };
    // The widget passed in is ignored; every such message is anchored on the empty panel.
    host.showClose = [this](QWidget*, const QString& l2, const QString& l3) { ShowClose(m_p1, QString(), l2, l3); };
    host.reportError = [](QWidget*, const QString& message) { ShowError(message); };
    // Every report gets the organization and the server's time, read anew for each preview.
    host.prepareContext = [this](report::ReportContext& ctx) {
        // Without a connection a report gets the local time and no organization row.
        if (m_dm->connected) {
            ctx.setCurrentTime(report::serverTime(*m_dm));
            // The organization query is opened lazily the first time a report needs it.
            if (!m_offic->q().isOpen())
                m_offic->Open();
            ctx.setOrganization(report::snapshotCurrentRow(u"frxS_OFFIC"_s, m_offic->q()));
        } else {
            ctx.setCurrentTime(core::now());
        }
    };
}

TMain_fm::~TMain_fm()
{
    // The hooks capture this, so they are cleared before anything else is torn down; working
    // windows go next, because they use *m_dm.
    service::host() = {};
    CloseChildren();
    m_offic.reset();
    m_dm.reset();
}

void TMain_fm::SetCaption(const QString& name)
{
    const QString caption = u"  NK · Vanor    "_s + name;
    setWindowTitle(caption);
    core::setAppTitle(caption);
}

QAction* TMain_fm::addTop(int tag, const QString& caption)
{
    // Every top item starts on notAvailable; BuildMenu disconnects that slot for each item it
    // gives real work.
    QAction* a = menuBar()->addAction(caption);
    a->setProperty(tagProperty, tag);
    connect(a, &QAction::triggered, this, &TMain_fm::notAvailable);
    return a;
}

QAction* TMain_fm::addItem(QMenu* menu, int tag, const QString& caption)
{
    QAction* a = menu->addAction(caption);
    a->setProperty(tagProperty, tag);
    return a;
}

void TMain_fm::BuildMenu()
{
    // Clearing first makes a later call, from Startup or after the program card, rebuild the menu
    // from scratch. Freshly created actions are enabled, so this also undoes EnableMenu(false).
    menuBar()->clear();
    addTop(10, u"СФ выданный"_s);
    addTop(20, u"СФ полученный"_s);
    addTop(30, u"КнПродаж"_s);
    addTop(40, u"КнПокупок"_s);
    QMenu* dop = menuBar()->addMenu(u"ДопЛисты"_s);
    dop->menuAction()->setProperty(tagProperty, 50);
    addItem(dop, 51, u"Книга продаж"_s);
    addItem(dop, 52, u"Книга покупок"_s);
    addTop(60, u"Декларация"_s);
    QMenu* ref = menuBar()->addMenu(u"Справочники"_s);
    ref->menuAction()->setProperty(tagProperty, 70);
    addItem(ref, 10, u"Товар,услуги"_s);
    addItem(ref, 20, u"Клиенты"_s);
    ref->addSeparator();
    addItem(ref, 30, u"Виды операций СФ"_s);
    ref->addSeparator();
    addItem(ref, 40, u"Организация"_s);
    QMenu* svc = menuBar()->addMenu(u"Сервис"_s);
    svc->menuAction()->setProperty(tagProperty, 80);
    addItem(svc, 10, u"Резерв"_s);
    addItem(svc, 20, u"Архивы"_s);
    svc->addSeparator();
    addItem(svc, 30, u"Сброс меток документов"_s);
    addItem(svc, 40, u"\"Сумма\" по документам"_s);
    svc->addSeparator();
    addItem(svc, 50, u"Удалить данные"_s);
    svc->addSeparator();
    addItem(svc, 60, u"Программа"_s);
    QMenu* help = menuBar()->addMenu(u"Справка"_s);
    help->menuAction()->setProperty(tagProperty, 90);
    QAction* aboutItem = addItem(help, 91, u"О программе"_s);
    connect(aboutItem, &QAction::triggered, this, &TMain_fm::about);
    QAction* keysItem = addItem(help, 92, u"Клавиши"_s);
    connect(keysItem, &QAction::triggered, this, [this] {
        std::unique_ptr<QDialog> box = app::KeysBox(this);
        PositionAt(box.get(), 1, this);
        box->exec();
        // 92 steers back as Alt, then 8 Right presses to the help menu, then 2 Down presses to
        // this item.
        ReturnToMenu(92);
    });
    // The last top item has no text of its own; SetWorkDate writes the date into it.
    addTop(100, QString());
    // The two sheet items get notAvailable here, and the registers loop below then swaps it for
    // openRegister.
    for (QAction* a : dop->actions())
        if (!a->isSeparator())
            connect(a, &QAction::triggered, this, &TMain_fm::notAvailable);
    for (int tag : {10, 20, 30, 40, 50, 60})
        connect(menuAction(80, tag), &QAction::triggered, this, [this, tag] { serviceItem(tag); });
    QAction* date = menuAction(100);
    disconnect(date, &QAction::triggered, this, &TMain_fm::notAvailable);
    connect(date, &QAction::triggered, this, &TMain_fm::workDateCard);
    for (int tag : {10, 20, 30})
        connect(menuAction(70, tag), &QAction::triggered, this, [this, tag] { referenceBook(tag); });
    // The register in its modes: the journals, the books and the additional sheets of each book.
    const QList<std::tuple<int, int, oglav::Mode>> registers = {{10, 0, oglav::Mode::fr}, {20, 0, oglav::Mode::fp},
                                                               {30, 0, oglav::Mode::kr}, {40, 0, oglav::Mode::kp},
                                                               {50, 51, oglav::Mode::dr}, {50, 52, oglav::Mode::dp}};
    // With a sub tag of 0 menuAction returns the top item itself. The return tag is the sub tag
    // when there is one, so 51 steers back as Right 4, Down 1.
    for (const auto& [top, sub, mode] : registers) {
        QAction* a = menuAction(top, sub);
        disconnect(a, &QAction::triggered, this, &TMain_fm::notAvailable);
        connect(a, &QAction::triggered, this, [this, mode, tag = sub ? sub : top] { openRegister(mode, tag); });
    }
    QAction* declarations = menuAction(60);
    disconnect(declarations, &QAction::triggered, this, &TMain_fm::notAvailable);
    connect(declarations, &QAction::triggered, this, &TMain_fm::openDeclarations);
    connect(menuAction(70, 40), &QAction::triggered, this, &TMain_fm::organization);
    for (QMenu* m : {dop, ref, svc, help})
        AssignAccelerators(m->actions());
    // The date item is left out because SetWorkDate rewrites its text.
    AssignAccelerators(menuBar()->actions().mid(0, menuBar()->actions().size() - 1));
    // Every rebuild resets the work date to today.
    SetWorkDate(core::today());
}

// Strips any existing & markers, then marks the first letter or digit whose upper case is not yet
// taken within this list. "Книга продаж" takes К, so "Книга покупок" becomes "К&нига покупок". An
// item with no free character gets no marker.
void TMain_fm::AssignAccelerators(const QList<QAction*>& actions)
{
    QSet<QChar> used;
    for (QAction* a : actions) {
        if (a->isSeparator())
            continue;
        QString text = a->text();
        text.replace(u"&"_s, QString());
        qsizetype pos = -1;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i).toUpper();
            if (text.at(i).isLetterOrNumber() && !used.contains(c)) {
                pos = i;
                used.insert(c);
                break;
            }
        }
        if (pos >= 0)
            text.insert(pos, u'&');
        a->setText(text);
    }
}

// Goes through the top items in bar order. When a top item matches but has no such sub item, the
// search carries on to any later top item with the same tag. Returns nullptr when nothing matches.
QAction* TMain_fm::menuAction(int topTag, int subTag) const
{
    for (QAction* a : menuBar()->actions()) {
        if (a->property(tagProperty).toInt() != topTag)
            continue;
        if (subTag == 0)
            return a;
        if (QMenu* m = a->menu())
            for (QAction* s : m->actions())
                if (s->property(tagProperty).toInt() == subTag)
                    return s;
    }
    return nullptr;
}

void TMain_fm::EnableMenu(bool enable)
{
    const QList<QAction*> top = menuBar()->actions();
    // The first seven top items are tags 10 through 70; the service menu, help and the date stay
    // enabled.
    for (int i = 0; i < top.size() && i < 7; ++i)
        top[i]->setEnabled(enable);
    if (QAction* svc = menuAction(80)) {
        int n = 0;
        for (QAction* a : svc->menu()->actions()) {
            if (a->isSeparator())
                continue;
            // The sixth item, "Программа", stays enabled even without a connection.
            if (n++ < 5) // everything up to and including "Удалить данные"
                a->setEnabled(enable);
        }
    }
}

void TMain_fm::SetWorkDate(const QDate& date)
{
    m_workDate = date;
    // The date is kept here for the date card and also stored through core::setWorkDate.
    core::setWorkDate(date);
    if (QAction* a = menuAction(100))
        a->setText(date.isValid() ? date.toString(u"dd.MM.yyyy"_s) : u"    .   .    "_s);
}

void TMain_fm::CloseChildren()
{
    // A working window that is closed here tells the main window so; it must not close the others again.
    if (m_closingChildren)
        return;
    m_closingChildren = true;
    // The flag guards against re-entry from handlers that run while the windows are being closed.
    for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
        // Closed from here, a working window does not run its "left" handler, which would close it again.
        if (sub->widget())
            sub->widget()->disconnect(this);
        sub->close();
        // Deleted immediately, so the subwindow list is already empty when this method returns.
        delete sub;
    }
    m_closingChildren = false;
    // Restores the same state as the destroyed handler in OpenWorkingWindow, which does nothing
    // here because the list is not yet empty when it runs.
    m_aEsc->setEnabled(true);
    m_stack->setCurrentWidget(m_p1);
    m_p1->show();
    m_lDV->clear();
}

void TMain_fm::FocusMenu()
{
    // The key goes to the focused widget: after a window closed there may be none.
    if (!QApplication::focusWidget())
        setFocus();
    core::PressKey(Qt::Key_Alt);
}

void TMain_fm::ReturnToMenu(int tag)
{
    // Alt, Right to the item's top-level menu, Down to the item itself.
    FocusMenu();
    // Tag 10 needs no Right press and tag 30 needs two; a tag ending in 0 presses no Down.
    if (tag / 10 - 1 > 0)
        core::PressKey(Qt::Key_Right, tag / 10 - 1);
    if (tag % 10 != 0)
        core::PressKey(Qt::Key_Down, tag % 10);
}

void TMain_fm::OpenWorkingWindow(QWidget* window, int tag, const QString& name)
{
    // One working window at a time: the one open before goes first, without the empty panel flashing.
    LockRedraw();
    // LockRedraw keeps a counter, so nested lock and unlock pairs repaint only at the outermost
    // unlock.
    CloseChildren();
    // Without a frame the maximised window puts no buttons of its own into the menu bar.
    QMdiSubWindow* sub = m_mdi->addSubWindow(window, Qt::FramelessWindowHint);
    // Closing the subwindow deletes it; its destroyed signal restores the empty panel.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // The keyboard the working area gives its window (on activating it, on the menu letting go) is the
    // window's.
    sub->setFocusProxy(window);
    // Esc belongs to the working window now: it leaves the window, not the program.
    m_aEsc->setEnabled(false);
    sub->setProperty(tagProperty, tag);
    m_stack->setCurrentWidget(m_mdi);
    m_p1->hide();
    sub->showMaximized();
    m_lDV->setText(name);
    // Only the last subwindow to go brings the empty panel back.
    connect(sub, &QObject::destroyed, this, [this] {
        if (m_mdi->subWindowList().isEmpty()) {
            m_aEsc->setEnabled(true);
            m_stack->setCurrentWidget(m_p1);
            m_p1->show();
            m_lDV->clear();
        }
    });
    UnlockRedraw();
}

void TMain_fm::openRegister(oglav::Mode mode, int tag)
{
    openWorking(tag, RegisterCaption(mode), [this, mode] { return new TOGLAV_fm(*m_dm, mode); });
}

void TMain_fm::openDeclarations()
{
    openWorking(60, u"Декларация"_s, [this] { return new TANDS_fm(*m_dm); });
}

void TMain_fm::openWorking(int tag, const QString& name, const std::function<TfmQ*()>& make)
{
    // make may throw, for instance on a database error; the error is shown and nothing opens.
    TfmQ* fm = nullptr;
    try {
        fm = make();
    } catch (const std::exception& e) {
        m_dm->ShowDBError(e);
        return;
    }
    fm->setAttribute(Qt::WA_DeleteOnClose);
    OpenWorkingWindow(fm, tag, name);
    // Leaving the window puts the keyboard back on its menu item.
    connect(fm, &QDialog::finished, this, [this, tag] {
        if (m_closingChildren)
            return; // another working window takes its place
        CloseChildren();
        ReturnToMenu(tag);
    });
    fm->g->setFocus();
}

void TMain_fm::LockRedraw()
{
    // Only the 0 → 1 step turns painting off.
    if (m_redrawLock++ == 0)
        m_mdi->setUpdatesEnabled(false);
}

void TMain_fm::UnlockRedraw()
{
    // An unlock without a matching lock leaves the counter at 0 and does nothing.
    if (m_redrawLock > 0 && --m_redrawLock == 0) {
        m_mdi->setUpdatesEnabled(true);
        m_mdi->update();
    }
}

void TMain_fm::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!m_activated) {
        m_activated = true;
        // Runs only on the first show. The zero timer lets the window appear before the database
        // is opened.
        QTimer::singleShot(0, this, &TMain_fm::Startup);
    }
}

void TMain_fm::Startup()
{
    // Pending events, including the first paint, are handled before a possibly slow connection.
    QApplication::processEvents();
    if (m_dm->OpenDatabase()) {
        try {
            m_offic->Open();
            SetCaption(m_offic->NAMEP());
        } catch (const std::exception& e) {
            m_dm->ShowDBError(e);
        }
        BuildMenu();
    } else {
        // When the database fails to open the menu stays built from the constructor, but its
        // working items are disabled.
        EnableMenu(false);
    }
    FocusMenu();
}

void TMain_fm::closeEvent(QCloseEvent* e)
{
    // Both Esc and the title bar's close button come through here; a "no" keeps the program
    // running and puts the keyboard back on the menu.
    if (AskYesNo(1, m_p1, QString(), u"Завершить работу"_s, QString(), 1)) {
        e->accept();
        return;
    }
    e->ignore();
    FocusMenu();
}

void TMain_fm::organization()
{
    if (!m_offic->q().isOpen())
        m_offic->Open();
    ShowOrganizationCard(m_offic->q(), m_p1);
    SetCaption(m_offic->NAMEP());
    // Steers back to 74: Right 6 to "Справочники", then Down 4, the item's position counting only
    // non-separator items.
    ReopenMenu(70, 4);
}

void TMain_fm::referenceBook(int tag)
{
    // Browse mode, modal over the main window; the keyboard goes back to the item afterwards.
    if (tag == 10) {
        TS_TOVAR_fm fm(*m_dm, this, fb::Value(), fb::Value(), 0);
        fm.exec();
    } else if (tag == 20) {
        TS_KLIEN_fm fm(*m_dm, this, fb::Value(), fb::Value(), 0);
        fm.exec();
    } else if (tag == 30) {
        TV_OPERA_fm fm(*m_dm, this, fb::Value(), fb::Value(), 0);
        fm.exec();
    }
    // tag / 10 is the item's position in the menu, 1 to 3.
    ReopenMenu(70, tag / 10);
}

bool TMain_fm::ServiceDirReady(const QString& dir)
{
    if (!service::IsUsableDir(dir)) {
        ShowCancel(m_p1, QString(), u"Неправильно указан каталог"_s, dir);
        return false;
    }
    // An existing directory is accepted straight away; otherwise it is created only if the user
    // agrees, and the outcome is reported.
    if (QFileInfo(dir).isDir())
        return true;
    if (!AskYesNo(1, m_p1, QString(), u"Каталог "_s + dir + u" не существует"_s, u"Создать"_s, 0))
        return false;
    if (!service::EnsureDir(dir)) {
        ShowCancel(m_p1, QString(), u"Каталог НЕ создан"_s, QString());
        return false;
    }
    ShowClose(m_p1, QString(), u"Каталог создан"_s, QString());
    return true;
}

void TMain_fm::serviceItem(int tag)
{
    switch (tag) {
    case 10:
        if (ServiceDirReady(m_dm->BackupDir())) {
            Tz_Backup_fm fm(*m_dm, this);
            PositionAt(&fm, 1, m_p1);
            fm.exec();
        }
        break;
    case 20:
        if (ServiceDirReady(m_dm->ArchiveDir())) {
            Tz_Archive_fm fm(*m_dm, this);
            PositionAt(&fm, 1, m_p1);
            fm.exec();
        }
        break;
    case 30:
        if (AskYesNo(1, m_p1, QString(), u"Сбросить метки документов"_s, QString(), 1)) {
            try {
                // The busy cursor lasts for the reset only; the beep sounds whether or not it
                // failed.
                core::BusyCursor busy;
                service::ResetMarks(*m_dm);
            } catch (const std::exception& e) {
                m_dm->ShowDBError(e);
            }
            QApplication::beep();
        }
        break;
    case 40:
        if (AskYesNo(1, m_p1, QString(), u"Проверить \"Сумму\" по документам"_s, QString(), 1))
            sumCheck();
        break;
    case 50: {
        Tz_Clear_fm fm(*m_dm, this);
        PositionAt(&fm, 1, m_p1);
        fm.exec();
        break;
    }
    case 60: {
        Tz_Progr_bk card(*m_dm, this);
        card.adjustSize();
        PositionAt(&card, 1, m_p1);
        if (card.exec() == QDialog::Accepted) {
            // The accepted database is connected: its organization, the whole menu, today's date.
            try {
                m_offic->Open();
                SetCaption(m_offic->NAMEP());
            } catch (const std::exception& e) {
                m_dm->ShowDBError(e);
            }
            // Rebuilding re-enables a menu that a failed connection had disabled and resets the
            // date.
            BuildMenu();
        }
        break;
    }
    }
    // tag / 10 gives Down presses 1 to 6, one for each service item in order, separators not
    // counted.
    ReopenMenu(80, tag / 10);
}

void TMain_fm::sumCheck()
{
    {
        // The scope destroys the check's dialog before the database is closed.
        std::unique_ptr<Tz_Summ_fm> fm;
        try {
            fm = std::make_unique<Tz_Summ_fm>(*m_dm, this);
        } catch (const std::exception& e) {
            m_dm->ShowDBError(e);
            return;
        }
        fm->PlaceBeside(this);
        fm->exec();
    }
    // Left, the check's connection is made anew, as after every service function.
    m_dm->CloseDatabase();
    bool ok = false;
    try {
        ok = m_dm->Connect();
    } catch (const std::exception& e) {
        m_dm->ShowDBError(e);
    }
    // The hook is empty once the destructor has cleared the host.
    if (service::host().reconnected)
        service::host().reconnected(ok);
}

void TMain_fm::workDateCard()
{
    Tz_WorkDate_bk card(m_workDate, [this](const QDate& d) { SetWorkDate(d); }, this);
    card.adjustSize();
    PositionAt(&card, 1, this);
    card.exec();
    ReturnToMenu(100);
}

void TMain_fm::ReopenMenu(int topTag, int downs)
{
    ReturnToMenu(topTag + downs);
}

void TMain_fm::notAvailable()
{
    ShowClose(m_p1, QString(), u"Эта функция пока недоступна"_s, QString());
}

std::unique_ptr<QDialog> TMain_fm::AboutBox()
{
    auto box = std::make_unique<QDialog>(this);
    box->setObjectName(u"about"_s);
    box->setWindowTitle(u"  О программе"_s);
    auto* v = new QVBoxLayout(box.get());
    auto* l = new QLabel(u"NK · Vanor\nверсия от "_s + m_dm->version, box.get());
    l->setObjectName(u"lText"_s);
    l->setAlignment(Qt::AlignCenter);
    v->addWidget(l);
    auto* b = new QPushButton(u"Закрыть"_s, box.get());
    b->setObjectName(u"bClose"_s);
    connect(b, &QPushButton::clicked, box.get(), &QDialog::accept);
    v->addWidget(b, 0, Qt::AlignCenter);
    // Wide enough for its caption in the title bar, with room around the text.
    box->setMinimumWidth(std::max(core::TitleWidth(box->windowTitle()), core::Px(240)));
    l->setMinimumHeight(l->sizeHint().height() + core::Py(16));
    box->adjustSize();
    return box;
}

void TMain_fm::about()
{
    std::unique_ptr<QDialog> box = AboutBox();
    PositionAt(box.get(), 1, this);
    box->exec();
    // 91 steers back as Right 8, Down 1.
    ReturnToMenu(91);
}
