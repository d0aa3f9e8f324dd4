// The service windows opened from the main window's menu and driven by keys: the settings card after a failed
// start-up and with a foreign database, backup copies, restore, archive copies, clearing, the mark reset, the
// sum check with its list, the work date.
#include "app/mainwindow.h"
#include "core/appenv.h"
#include "core/inifile.h"
#include "core/nkdm.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkcaption.h"
#include "core/ui/nkcomboboxEh.h"
#include "core/ui/nkdatetimeeditEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "core/ui/presskey.h"
#include "fb/statement.h"
#include "report/prepared.h"
#include "service/summ_dm.h"
#include "service/ui/tz_archive_fm.h"
#include "service/ui/tz_backup_fm.h"
#include "service/ui/tz_clear_fm.h"
#include "service/ui/tz_progr_bk.h"
#include "service/ui/tz_summ_fm.h"
#include "testenv.h"
#include "uitest.h"

#include <QAbstractItemView>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using uitest::activate;
using uitest::typeText;
using uitest::whenModal;

// Each test starts the main window on a fresh program folder and drives the service windows with
// keys. The dialog hook records every message or question in asked and answers it through answer,
// which defaults to yes.
class ServiceFmTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testenv::ProgramFolder> folder;
    std::unique_ptr<TMain_fm> main;
    QList<DialogRequest> asked;
    // Tests replace this to answer no, or to answer selectively; init resets it.
    std::function<bool(const DialogRequest&)> answer = [](const DialogRequest&) { return true; };

    // What the user was told or asked: the error's message, or the dialog's lines joined.
    QStringList said() const {
        QStringList out;
        for (const DialogRequest& r : asked)
            out.append(r.error ? r.lines.value(0) : r.lines.join(u'|'));
        return out;
    }
    // Matches a substring of any request's lines joined by '|', errors included.
    bool wasSaid(const QString& part) const {
        return std::any_of(asked.begin(), asked.end(),
                           [&](const DialogRequest& r) { return r.lines.join(u'|').contains(part); });
    }
    // Start-up is finished when the program is connected or has reported a problem through the
    // hook. The keys it queued must also be processed before a test goes on.
    void startMain() {
        main = std::make_unique<TMain_fm>();
        main->show();
        // Start-up has run when the program is connected or has said why not.
        QTRY_VERIFY(main->dm().connected || !asked.isEmpty());
        QTRY_VERIFY(!core::KeysPending());
    }
    // Runs a menu item; the keyboard's way back to the menu leaves a menu open, which is closed here.
    void trigger(int top, int sub = 0) {
        main->menuAction(top, sub)->trigger();
        QTRY_VERIFY(!core::KeysPending());
        while (QWidget* p = QApplication::activePopupWidget())
            p->close();
    }
    QString value(const QString& sql) {
        fb::Statement q(main->dm().db().readTransaction(), sql);
        q.open();
        const QString v = q.fetch() ? q.value(0).toString() : u"<none>"_s;
        q.close();
        main->dm().db().readTransaction().commit();
        return v;
    }
    // Insert opens the combo box's list and the arrow key moves the selection. The waits make sure
    // the list really opened and closed.
    static void chooseItem(QComboBox* box, Qt::Key arrow) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Insert);
        QTRY_VERIFY(box->view()->isVisible());
        QTest::keyClick(box->view(), arrow);
        QTest::keyClick(box->view(), Qt::Key_Return);
        QTRY_VERIFY(!box->view()->isVisible());
    }

private Q_SLOTS:
    // The widget presenter and the dialog hook are installed once for all tests; the hook appends
    // to this object's asked list.
    void initTestCase() {
        installWidgetPresenter();
        setDialogHook([this](const DialogRequest& r) {
            asked.append(r);
            return answer(r);
        });
    }
    // Fresh folder, empty record of dialogs and yes-to-everything for each test.
    void init() {
        folder = std::make_unique<testenv::ProgramFolder>();
        asked.clear();
        answer = [](const DialogRequest&) { return true; };
    }
    // Handlers still waiting for a modal window are dropped first, so none fires in the next test.
    // The main window goes before its folder, and the global clock and browse hook are reset.
    void cleanup() {
        uitest::dropPendingModals();
        main.reset();
        folder.reset();
        core::setClock(nullptr);
        Tz_Progr_bk::browseHook() = nullptr;
    }
    // The engine is shut down last, after every window and connection is gone.
    void cleanupTestCase() {
        setDialogHook(nullptr);
        fb::shutdown();
    }

    // The database is missing at start-up: only the settings, the help and the work date respond; choosing
    // the database in the settings card enables the whole menu at once and writes the choice, relative.
    void settingsRecoverAFailedStartup() {
        // A missing database in the ini makes start-up fail with "База данных не найдена".
        folder->writeIni(u"[db]\nmode=fbembed\npath=\\data\\missing.fdb\n"_s);
        startMain();
        QCOMPARE(said(), QStringList{u"База данных не найдена"_s});
        QVERIFY(!main->dm().connected);
        // The menu items that need a database are disabled; those for the settings, help and work
        // date stay enabled.
        for (auto [top, sub] : {std::pair{10, 0}, {60, 0}, {80, 10}, {80, 50}})
            QVERIFY2(!main->menuAction(top, sub)->isEnabled(),
                     qPrintable(main->menuAction(top, sub)->text()));
        for (auto [top, sub] : {std::pair{80, 60}, {90, 91}, {100, 0}})
            QVERIFY(main->menuAction(top, sub)->isEnabled());

        const QString chosen = folder->createDatabase(u"data/vanor.fdb"_s);
        QString title;
        // Replaces the file dialog: it records the title and returns the new database, or nothing
        // when a folder is asked for.
        Tz_Progr_bk::browseHook() = [&](const QString& t, const QString&, bool folderWanted) {
            title = t;
            return folderWanted ? QString() : chosen;
        };
        bool ran = false;
        // The handler runs when the settings card becomes modal, which the menu item below
        // triggers.
        whenModal<Tz_Progr_bk>([&](Tz_Progr_bk& card) {
            QCOMPARE(card.windowTitle(), u"  Программа"_s);
            QCOMPARE(card.focusWidget(), static_cast<QWidget*>(card.bCancel));
            QCOMPARE(card.eDBPath->text(), u"\\data\\missing.fdb"_s);
            QVERIFY(card.eDBSrvName->isHidden());
            card.eDBPath->setFocus();
            // Insert in the path field opens the browse hook. The chosen absolute file is shown
            // relative to the program folder.
            QTest::keyClick(card.eDBPath, Qt::Key_Insert);
            QCOMPARE(title, u"Файл базы данных:"_s);
            QCOMPARE(card.eDBPath->text(), u"\\data\\vanor.fdb"_s);
            // Ctrl+Return accepts the card.
            QTest::keyClick(card.eDBPath, Qt::Key_Return, Qt::ControlModifier);
            QTRY_VERIFY(!card.isVisible());
            ran = true;
        });
        trigger(80, 60);
        QVERIFY(ran);
        QVERIFY(main->dm().connected);
        for (auto [top, sub] : {std::pair{10, 0}, {60, 0}, {80, 10}, {80, 50}})
            QVERIFY(main->menuAction(top, sub)->isEnabled());
        // Menu item 100 shows the work date, which is today until it is set.
        QCOMPARE(main->menuAction(100)->text(), core::today().toString(u"dd.MM.yyyy"_s));
        core::IniFile ini;
        QVERIFY(ini.load(folder->file(u"vanor.ini"_s)));
        QCOMPARE(ini.value(u"db"_s, u"path"_s), u"\\data\\vanor.fdb"_s);
    }

    // The server fields follow the mode; a database of another program is refused and the program keeps
    // the one it had.
    void anotherProgramsDatabaseKeepsTheOldOne() {
        folder->createDatabase();
        folder->writeIni(u"[db]\nmode=fbembed\n"_s);
        startMain();
        QVERIFY(main->dm().connected);
        main->dm().ExecWrite(u"insert into S_KLIEN (NMR, KLIEN) values (1, 'Своя база')"_s);
        folder->createDatabase(u"data/other.fdb"_s);
        {
            fb::Connection c;
            c.attach(folder->embedded(u"data/other.fdb"_s));
            c.runScript(u"update S_OFFIC set PROGR = 'other'; commit;"_s);
        }
        // The ini bytes are captured so the refused choice can be shown to leave the file
        // untouched.
        const QByteArray ini = [&] {
            QFile f(folder->file(u"vanor.ini"_s));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        bool ran = false;
        whenModal<Tz_Progr_bk>([&](Tz_Progr_bk& card) {
            // Moving down switches the mode to server: the server fields appear, the path caption
            // changes, and the path field's last action is hidden. Moving back up restores the
            // embedded look.
            chooseItem(card.cDBMode, Qt::Key_Down);
            QVERIFY(card.eDBSrvName->isVisible() && card.eDBSrvPort->isVisible());
            QCOMPARE(card.eDBPath->Caption()->text(), u"Файл базы данных сервера Firebird:"_s);
            QVERIFY(!card.eDBPath->actions().last()->isVisible());
            chooseItem(card.cDBMode, Qt::Key_Up);
            QVERIFY(card.eDBSrvName->isHidden());
            QCOMPARE(card.eDBPath->Caption()->text(), u"Файл базы данных:"_s);
            card.eDBPath->setFocus();
            card.eDBPath->selectAll();
            // selectAll first, so typing replaces the old path.
            typeText(card.eDBPath, u"\\data\\other.fdb"_s);
            QTest::keyClick(card.eDBPath, Qt::Key_Return, Qt::ControlModifier);
            // A refused database leaves the card open; Esc closes it without changes.
            QVERIFY(card.isVisible()); // nothing accepted, the card stays
            QTest::keyClick(card.eDBPath, Qt::Key_Escape);
            QTRY_VERIFY(!card.isVisible());
            ran = true;
        });
        trigger(80, 60);
        QVERIFY(ran);
        QCOMPARE(said(), QStringList{u"База данных другой программы"_s});
        QVERIFY(main->dm().connected);
        QCOMPARE(value(u"select KLIEN from S_KLIEN where NMR = 1"_s), u"Своя база"_s);
        QFile f(folder->file(u"vanor.ini"_s));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), ini);
    }

    // "Резерв" makes the missing folder when asked, offers a copy at once and closes once it is made; a
    // second copy within the hour asks to replace it, and "Нет" keeps the first one.
    void backupTwiceInAnHourAsksToReplace() {
        folder->createDatabase();
        folder->writeIni(u"[db]\nmode=fbembed\n"_s);
        // The clock at 2023-04-21 14:05 gives the default name vanor2023042114: year, month, day
        // and hour.
        core::setClock([] { return QDateTime(QDate(2023, 4, 21), QTime(14, 5)); });
        startMain();
        const QString file = folder->file(u"backup/vanor2023042114.fdb"_s);
        whenModal<Tz_Backup_bk>([&](Tz_Backup_bk& card) {
            QCOMPARE(card.eName->text(), u"vanor2023042114"_s);
            QCOMPARE(card.lSuffix->text(), u".fdb"_s);
            QCOMPARE(card.focusWidget(), static_cast<QWidget*>(card.bSave));
            // The card has focus on Save, so Ctrl+Return saves the copy at once.
            QTest::keyClick(card.focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        });
        trigger(80, 10);
        // The backup folder is missing, so the program asks to create it, the hook answers yes,
        // and then it confirms both the folder and the copy.
        QVERIFY(wasSaid(u"Каталог "_s + folder->file(u"backup"_s) + u" не существует|Создать"_s));
        QVERIFY(wasSaid(u"Каталог создан"_s));
        QVERIFY(wasSaid(u"Резервная копия данных создана|vanor2023042114.fdb"_s));
        QVERIFY(QFile::exists(file));
        QVERIFY(main->dm().connected);
        const QDateTime made = QFileInfo(file).lastModified();
        const qint64 size = QFileInfo(file).size();

        asked.clear();
        // Only the replace question gets "no"; every other question is answered yes.
        answer = [](const DialogRequest& r) { return !r.lines.join(u'|').contains(u"Заменить"_s); };
        bool ran = false;
        whenModal<Tz_Backup_bk>([&](Tz_Backup_bk& card) {
            QTest::keyClick(card.focusWidget(), Qt::Key_Return, Qt::ControlModifier);
            QVERIFY(card.isVisible()); // "Нет": the card stays, nothing written
            QTest::keyClick(card.eName, Qt::Key_Escape);
            QTRY_VERIFY(!card.isVisible());
            ran = true;
            // The window stays open with its list; Esc closes it.
            QTimer::singleShot(0, [] {
                if (auto* fm = qobject_cast<Tz_Backup_fm*>(QApplication::activeModalWidget())) {
                    QCOMPARE(fm->rows(), QStringList{u"vanor2023042114.fdb"_s});
                    QTest::keyClick(fm->g, Qt::Key_Escape);
                }
            });
        });
        trigger(80, 10);
        QVERIFY(ran);
        // Only the replace question was asked. The first copy's time and size are unchanged, so
        // nothing was written.
        QCOMPARE(said(), QStringList{u"|Заменить резервную копию данных|"_s});
        QCOMPARE(QFileInfo(file).lastModified(), made);
        QCOMPARE(QFileInfo(file).size(), size);
    }

    // Backspace restores the current copy after the question; a file that is not this program's database is
    // refused and the working database stays as it was, connected.
    void restoreAsksAndRefusesAForeignFile() {
        folder->createDatabase();
        folder->writeIni(u"[db]\nmode=fbembed\n"_s);
        folder->writeFile(u"backup/garbage.fdb"_s, "not a database");
        startMain();
        main->dm().ExecWrite(u"insert into S_KLIEN (NMR, KLIEN) values (1, 'Рабочая')"_s);
        // The list window is built directly. offerCardAtOnce is off so activating it does not open
        // the backup card.
        Tz_Backup_fm fm(main->dm(), main.get());
        fm.offerCardAtOnce = false;
        activate(&fm);
        QCOMPARE(fm.rows(), QStringList{u"garbage.fdb"_s});
        answer = [](const DialogRequest&) { return false; };
        // Backspace asks before restoring; with "no" nothing happens. The question's default
        // answer index is 1.
        QTest::keyClick(fm.g, Qt::Key_Backspace);
        QCOMPARE(said(),
                 QStringList{
                     u"Внимание!!!|Текущие данные будут удалены.|Восстановить данные из резервной копии"_s});
        QCOMPARE(asked.first().defaultAnswer, 1);
        answer = [](const DialogRequest&) { return true; };
        asked.clear();
        QTest::keyClick(fm.g, Qt::Key_Backspace);
        // With "yes" the restore runs and refuses the garbage file. The working database stays
        // connected with its row.
        QCOMPARE(said().last(), u"База данных другой программы"_s);
        QVERIFY(main->dm().connected);
        QCOMPARE(value(u"select KLIEN from S_KLIEN where NMR = 1"_s), u"Рабочая"_s);
        // Delete asks, then deletes the copy.
        QTest::keyClick(fm.g, Qt::Key_Delete);
        QVERIFY(wasSaid(u"Удалить резервную копию данных"_s));
        QVERIFY(fm.rows().isEmpty());
    }

    // An archive copy named like an existing one is refused with "Повтор"; a new name makes one.
    void archiveRefusesAnExistingName() {
        folder->createDatabase();
        folder->writeIni(u"[db]\nmode=fbembed\n"_s);
        // An existing archive folder makes vanor_old show in the list from the start.
        QDir().mkpath(folder->file(u"archive/vanor_old"_s));
        startMain();
        Tz_Archive_fm fm(main->dm(), main.get());
        activate(&fm);
        QCOMPARE(fm.rows(), QStringList{u"vanor_old"_s});
        bool ran = false;
        whenModal<Tz_Archive_bk>([&](Tz_Archive_bk& card) {
            QCOMPARE(card.focusWidget(), static_cast<QWidget*>(card.bCancel));
            card.eName->setFocus();
            card.eName->selectAll();
            // Typing an existing name and accepting shows "Повтор" and keeps the card open.
            typeText(card.eName, u"vanor_old"_s);
            QTest::keyClick(card.eName, Qt::Key_Return, Qt::ControlModifier);
            QVERIFY(card.isVisible());
            QCOMPARE(said().last(), u"|Повтор|"_s);
            card.eName->selectAll();
            typeText(card.eName, u"vanor_new"_s);
            QTest::keyClick(card.eName, Qt::Key_Return, Qt::ControlModifier);
            QTRY_VERIFY(!card.isVisible());
            ran = true;
        });
        // Insert in the list opens the new-archive card handled above.
        QTest::keyClick(fm.g, Qt::Key_Insert);
        QVERIFY(ran);
        QVERIFY(wasSaid(u"Архивная копия программы создана|vanor_new"_s));
        // The new archive is listed and becomes the current row, and its data copy exists.
        QCOMPARE(fm.rows(), (QStringList{u"vanor_new"_s, u"vanor_old"_s}));
        QCOMPARE(fm.CurrentName(), u"vanor_new"_s);
        QVERIFY(QFile::exists(folder->file(u"archive/vanor_new/data/vanor.fdb"_s)));
        QVERIFY(main->dm().connected);
    }

    // "Нет" changes nothing; "Полностью" empties the reference books and keeps the organization, after a
    // copy.
    void clearingAsksAndKeepsACopy() {
        folder->createDatabase();
        folder->writeIni(u"[db]\nmode=fbembed\n"_s);
        startMain();
        main->dm().ExecWrite(u"insert into S_KLIEN (NMR, KLIEN) values (1, 'Альфа')"_s);
        bool ran = false;
        whenModal<Tz_Clear_fm>([&](Tz_Clear_fm& fm) {
            // Moving down selects the full clearing.
            QCOMPARE(fm.rows(), (QStringList{u"   Документы"_s, u"   Полностью"_s}));
            QTest::keyClick(fm.g, Qt::Key_Down);
            // Answering no to the full-clearing question changes nothing. The backup folder is not
            // even created, so the copy is made only after the answer.
            answer = [](const DialogRequest&) { return false; };
            QTest::keyClick(fm.g, Qt::Key_Return);
            QCOMPARE(said().last(),
                     u"Внимание!!!|Все документы и справочники будут удалены.|Удалить полностью"_s);
            QCOMPARE(value(u"select count(*) from S_KLIEN"_s), u"1"_s);
            QVERIFY(!QDir(folder->file(u"backup"_s)).exists());
            answer = [](const DialogRequest&) { return true; };
            // With yes the clearing runs; Esc then closes the window.
            QTest::keyClick(fm.g, Qt::Key_Return);
            QTest::keyClick(fm.g, Qt::Key_Escape);
            QTRY_VERIFY(!fm.isVisible());
            ran = true;
        });
        trigger(80, 50);
        QVERIFY(ran);
        QVERIFY(wasSaid(u"Все документы и справочники удалены"_s));
        QVERIFY(main->dm().connected);
        QCOMPARE(value(u"select count(*) from S_KLIEN"_s), u"0"_s);
        QCOMPARE(value(u"select count(*) from V_OPERA"_s), u"0"_s);
        // Reference books and operations are empty, while the organization row still names the
        // program. Exactly one backup file was made.
        QCOMPARE(value(u"select PROGR from S_OFFIC"_s), u"vanor"_s);
        QCOMPARE(QDir(folder->file(u"backup"_s)).entryList(QDir::Files).size(), 1);
    }

    // The mark reset and the sum check ask first; the check lists the entries that do not add up and prints
    // them.
    void marksAndTheSumCheck() {
        folder->createDatabase();
        folder->writeIni(u"[db]\nmode=fbembed\n"_s);
        QDir().mkpath(folder->file(u"reports"_s));
        // The report template is copied from the source tree so printing the sum check has a
        // layout.
        QVERIFY(QFile::copy(QStringLiteral(VANOR_SOURCE_DIR "/reports/zz_summ.xml"),
                            folder->file(u"reports/zz_summ.xml"_s)));
        startMain();
        main->dm().db().runScript(testenv::dataText(u"service_sums.sql"_s));

        // The mark reset asks first: "no" keeps the three marked documents, "yes" clears them.
        answer = [](const DialogRequest&) { return false; };
        trigger(80, 30);
        QCOMPARE(said().last(), u"|Сбросить метки документов|"_s);
        QCOMPARE(value(u"select count(*) from OGLAV where STS = 1"_s), u"3"_s);
        answer = [](const DialogRequest&) { return true; };
        trigger(80, 30);
        QCOMPARE(value(u"select count(*) from OGLAV where STS = 1"_s), u"0"_s);

        bool ran = false;
        whenModal<Tz_Summ_fm>([&](Tz_Summ_fm& fm) {
            QCOMPARE(fm.windowTitle(), u" \"Сумма\" по документам"_s);
            QCOMPARE(fm.summ().qZZ_SUMM().rowCount(), 5);
            QCOMPARE(fm.g->model()->index(0, 0).data().toString(), u"01.03.26,         П-7"_s);
            QCOMPARE(fm.g->model()->index(0, 2).data().toString(), u"СФ полученный"_s);
            // Ctrl+P, the list's item; the print menu comes back afterwards with its item highlighted.
            bool menuBack = false;
            // Handlers are registered before the key that triggers them: the popup handler before
            // Ctrl+P, the preview handler before Return in the menu, and the inner popup handler
            // before the preview closes.
            uitest::whenPopup([&](QMenu& menu) {
                whenModal<Tz_Summ_pp>([&](Tz_Summ_pp& pp) {
                    QTRY_VERIFY(pp.preparedReport());
                    const QString text = pp.preparedReport()->dump();
                    QVERIFY2(text.contains(u"Документы, в которых не сходится «Сумма»"_s),
                             qPrintable(text.left(400)));
                    for (const QString& n : {u"П-7"_s, u"С-8"_s, u"С-9"_s, u"К-10"_s, u"С-11"_s})
                        QVERIFY2(text.contains(n), qPrintable(n));
                    uitest::whenPopup([&](QMenu& m) {
                        // Checks that the print menu comes back with its first action highlighted.
                        menuBack = &m == fm.pmPrint && m.activeAction() == fm.pmPrint->actions().first();
                        QTest::keyClick(&m, Qt::Key_Escape);
                    });
                    pp.close();
                });
                QTest::keyClick(&menu, Qt::Key_Down);
                QTest::keyClick(&menu, Qt::Key_Return);
            });
            QTest::keyClick(fm.g, Qt::Key_P, Qt::ControlModifier);
            // Waits until the print menu has come back and been closed.
            QTRY_VERIFY(menuBack);
            QTest::keyClick(fm.g, Qt::Key_Escape);
            QTRY_VERIFY(!fm.isVisible());
            ran = true;
        });
        trigger(80, 40);
        QVERIFY(ran);
        // The sum check asked its question before opening the list.
        QVERIFY(wasSaid(u"Проверить \"Сумму\" по документам"_s));
        QVERIFY(main->dm().connected);
    }

    // An empty work date is refused; a date set becomes the menu's last item and the date of new documents.
    void workDate() {
        folder->createDatabase();
        folder->writeIni(u"[db]\nmode=fbembed\n"_s);
        startMain();
        bool ran = false;
        whenModal<Tz_WorkDate_bk>([&](Tz_WorkDate_bk& card) {
            QCOMPARE(card.dWorkDate->Value(), core::today());
            // An empty date is refused with a message and the card stays open.
            card.dWorkDate->clearValue();
            QTest::keyClick(card.dWorkDate, Qt::Key_Return, Qt::ControlModifier);
            QCOMPARE(said().last(), u"\"  .  .  \" ?"_s);
            QVERIFY(card.isVisible());
            card.dWorkDate->setValue(QDate(2026, 2, 1));
            QTest::keyClick(card.dWorkDate, Qt::Key_Return, Qt::ControlModifier);
            QTRY_VERIFY(!card.isVisible());
            ran = true;
        });
        trigger(100);
        QVERIFY(ran);
        // The date set becomes the text of menu item 100 and the program's work date.
        QCOMPARE(main->menuAction(100)->text(), u"01.02.2026"_s);
        QCOMPARE(core::workDate(), QDate(2026, 2, 1));
    }
};

// Creates the application and runs each private slot as a test. The moc include is needed because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(ServiceFmTest)
#include "service_fm_test.moc"
