// The list of declarations by keys from the main menu: "Декларация" opens it, Insert asks for the period
// and opens the title page, Delete refuses a formed declaration, Alt+S reaches the operation codes by group
// and comes back at the same group.
#include "core/appenv.h"
#include "core/ui/nkcheckboxEh.h"
#include "core/ui/nkdatetimeeditEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "core/ui/nknumbereditEh.h"
#include "core/ui/presskey.h"
#include "core/ui/uimetrics.h"
#include "declaration/ta19nds_dm.h"
#include "declaration/ui/a19nds_sections.h"
#include "declaration/ui/ta19nds030_bk.h"
#include "declaration/ui/ta19nds031.h"
#include "declaration/ui/ta19nds_bk.h"
#include "declaration/ui/ta19nds_doc.h"
#include "declaration/ui/ta19nds_pp.h"
#include "declaration/ui/ta19nds_v_oper_fm.h"
#include "declaration/ui/ta19ndsh_fm.h"
#include "declaration/ui/ta19ndsh_pp.h"
#include "declaration/ui/tadr_bk.h"
#include "declaration/ui/tands_fm.h"
#include "declaration/ui/tands_v_per_fm.h"
#include "mainroad.h"
#include "report/prepared.h"
#include "uitest.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>

using namespace Qt::Literals::StringLiterals;
using uitest::activate;
using uitest::typeText;
using uitest::whenModal;
using uitest::whenPopup;

// Each test opens the declaration list from the main menu and drives it by key clicks only.
// Dialogs are caught by whenModal and whenPopup handlers, which are armed before the key that
// opens them. Dialog requests are recorded in asked and checked afterwards, and database state is
// read back through road.stored.
class AndsFmTest : public QObject {
    Q_OBJECT
    uitest::MainRoad road;
    // Every dialog request the program raised, in order, appended by the hook set in initTestCase.
    // It is emptied in init and also inside tests that check one message at a time.
    QList<DialogRequest> asked;

    TANDS_fm* list() const {
        const auto subs = road.main->mdiArea()->subWindowList();
        // The first MDI sub-window's widget as a TANDS_fm. This is null when no sub-window is open
        // or when the first one holds another widget, so callers can poll it until the list
        // appears.
        return subs.isEmpty() ? nullptr : qobject_cast<TANDS_fm*>(subs.first()->widget());
    }
    // "Декларация" from the main menu: the list as the one working window, with the keyboard.
    TANDS_fm* openList() {
        road.main->menuAction(60)->trigger();
        // QTRY_VERIFY returns from the enclosing function on failure, which only compiles in a
        // void function. Wrapping it in a void lambda lets openList, which returns a pointer, wait
        // for the window. A failure then only returns from the lambda.
        [&] { QTRY_VERIFY(list()); }();
        [&] { QTRY_VERIFY(!core::KeysPending()); }();
        TANDS_fm* l = list();
        // The main window is made active and the list's g takes the focus, so the key clicks each
        // test sends land in the list.
        activate(road.main);
        l->g->setFocus();
        return l;
    }
    // The count is read back from the database, not from the list's data set, so it also proves
    // what was or was not written.
    int declarations() const { return road.stored(u"select count(*) from A19NDS"_s).toInt(); }
    QStringList messages() const {
        QStringList out;
        for (const DialogRequest& r : asked)
            out.append(r.error ? r.lines.value(0) : r.lines.value(0) + u" / "_s + r.lines.value(1));
        return out;
    }
    // A declaration stored through the list's own data module, formed when asked.
    qint64 declaration(TANDS_fm& l, const QString& god, const QString& per, bool formed) {
        // The data module for the given year is taken from the list itself, so the row is made the
        // way the program makes it, in the table that year's form uses.
        TA19NDS_dm& a19 = l.moduleOfYear(god);
        a19.InsertNew(god, per, core::workDate());
        a19.NewRowStep();
        a19.qA19NDS().post();
        // NMR is read while the posted row is still current, before Form and before the data set
        // is closed.
        const qint64 nmr = a19.qA19NDS().value(u"NMR"_s).toInt();
        if (formed)
            a19.Form();
        a19.qA19NDS().close();
        // The list re-reads its rows, so a caller can locate the new declaration by its NMR
        // straight away.
        l.g->dataSet()->refresh();
        return nmr;
    }

private Q_SLOTS:
    void initTestCase() {
        // A fixed work date of 10 December 2024 makes the period chooser open on the year 2024. It
        // also makes the title page's date equal to this date.
        road.start(QDate(2024, 12, 10));
        // These organization details feed what the tests compare. The INN appears in the stored
        // declaration and the printed page, and INN followed by KPP appears in the formed file
        // name.
        road.main->dm().ExecWrite(u"update S_OFFIC set NAMEP = 'ООО Ромашка', INN = '7701234567', "
                                  u"KPP = '770101001', LIC = 'ul'"_s);
        // Returning true answers every question in the program's favour, so Delete goes on to
        // remove a row and Alt+O goes on to form or dissolve. Each request is still kept for the
        // tests to read.
        setDialogHook([this](const DialogRequest& r) {
            asked.append(r);
            return true;
        });
    }
    void cleanupTestCase() { road.stop(); }
    void init() {
        // A formed declaration is dissolved first: it cannot be deleted.
        road.main->dm().ExecWrite(u"update A19NDS set STS = ''"_s);
        road.main->dm().ExecWrite(u"delete from A19NDS"_s);
        // The same two steps are repeated for A15NDS, the table that holds declarations of 2016.
        road.main->dm().ExecWrite(u"update A15NDS set STS = ''"_s);
        road.main->dm().ExecWrite(u"delete from A15NDS"_s);
        // Tests assert that asked is empty or holds exactly one message, so it must start empty
        // each time.
        asked.clear();
    }
    void cleanup() {
        uitest::dropPendingModals();
        // Closing the MDI children leaves the area empty. The next test's list() then finds only
        // the list it opens itself.
        road.main->CloseChildren();
    }

    // Insert: the period chooser on the work date's year, the fourth quarter, the title page filled from the
    // organization; saved, the list stands on the new row. A second one for the period is its correction.
    void createForAQuarter() {
        TANDS_fm* l = openList();
        QCOMPARE(road.main->lDV()->text(), u"Декларация"_s);
        // The first pass creates the original declaration with KOR "000". The second, for the same
        // period, must come up as correction "001".
        for (const QString& kor : {u"000"_s, u"001"_s}) {
            activate(road.main); // back from the card before
            l->g->setFocus();
            bool chose = false, saved = false;
            // The chooser is modal, so the Insert click does not return until it closes. Its
            // handler, and the nested one for the title page, must be armed before the keys that
            // open them.
            whenModal<TANDS_V_PER_fm>([&](TANDS_V_PER_fm& per) {
                QCOMPARE(per.windowTitle(), u"  Период"_s);
                QCOMPARE(per.eYear->text(), u"2024"_s);
                QTest::keyClick(per.g, Qt::Key_Down, Qt::NoModifier);
                QTest::keyClick(per.g, Qt::Key_Down, Qt::NoModifier);
                QTest::keyClick(per.g, Qt::Key_Down, Qt::NoModifier);
                // After three Down presses the chooser's current key must be "24". That key is
                // stored as PER.
                QCOMPARE(per.currentKey(), u"24"_s);
                whenModal<TA19NDS_bk>([&](TA19NDS_bk& card) {
                    QCOMPARE(card.windowTitle(), u"  Реквизиты налоговой декларации по НДС"_s);
                    QCOMPARE(card.ePER_BL->text(), u"4кв : 2024"_s);
                    QVERIFY(card.ePER_BL->isReadOnly());
                    QCOMPARE(card.eKOR->text(), kor);
                    QCOMPARE(card.dDAT->Value(), QDate(2024, 12, 10));
                    card.ePRM->setFocus();
                    typeText(card.ePRM, u"первичная"_s);
                    // Ctrl+Return saves the title page. After that the chooser's own Return
                    // completes.
                    QTest::keyClick(card.ePRM, Qt::Key_Return, Qt::ControlModifier);
                    saved = true;
                });
                QTest::keyClick(per.g, Qt::Key_Return);
                chose = true;
            });
            QTest::keyClick(l->g, Qt::Key_Insert);
            // Both flags are set inside nested modal handlers, so the test polls until both
            // dialogs have run.
            QTRY_VERIFY(chose && saved);
            QTRY_VERIFY(!QApplication::activeModalWidget());
            const fb::DataSet& ds = *l->g->dataSet();
            // The correction's period text gains " . 001" after the same " 4кв : 2024" that the
            // original shows.
            QCOMPARE(ds.value(u"PER_G"_s).toString(),
                     kor == u"000"_s ? u" 4кв : 2024"_s : u" 4кв : 2024 . 001"_s);
            QCOMPARE(ds.value(u"PRM"_s).toString(), u"первичная"_s);
        }
        QCOMPARE(l->g->dataSet()->rowCount(), 2);
        // No message at all may have been raised while the two declarations were created.
        QVERIFY(asked.isEmpty());
        // Only the original declaration, the one with KOR 0, is read back.
        const QString first = u" from A19NDS where KOR = 0"_s;
        // The year and period concatenate to "2024" + "24", giving "202424".
        QCOMPARE(road.stored(u"select GOD || PER"_s + first), u"202424"_s);
        QCOMPARE(road.stored(u"select INN || '/' || IFNS1 || '/' || MESTO || '/' || ORG"_s + first),
                 u"7701234567/7701/214/ООО Ромашка"_s);
        // Esc leaves the list for the menu.
        QTest::keyClick(l->g, Qt::Key_Escape);
        // Esc closes the list's sub-window, and the area is empty again.
        QTRY_VERIFY(road.main->mdiArea()->subWindowList().isEmpty());
        QTRY_VERIFY(!core::KeysPending());
    }

    // A year the program cannot declare is refused where it is typed, and the chooser stays open; Esc goes
    // from the year back to the periods and closes from there, creating nothing.
    void yearsRefusedKeepTheChooserOpen() {
        TANDS_fm* l = openList();
        // Each pair is a typed year and the refusal text it must produce: an empty year, one
        // before 2015, and 2025.
        const QList<std::pair<QString, QString>> years = {
            {QString(), u"Год '  ' ? "_s},
            {u"2014"_s, u"Год < 2015"_s},
            {u"2025"_s, u"Форма декларации за 2025 год и позже в программе отсутствует"_s},
        };
        bool checked = false;
        whenModal<TANDS_V_PER_fm>([&](TANDS_V_PER_fm& per) {
            for (const auto& [year, message] : years) {
                // Cleared per year, so exactly one refusal is expected for each.
                asked.clear();
                per.eYear->setFocus();
                // Ctrl+A then Backspace empties the field, so the typed year replaces the last
                // one. For the empty case the field simply stays blank.
                QTest::keyClick(per.eYear, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(per.eYear, Qt::Key_Backspace);
                typeText(per.eYear, year);
                QTest::keyClick(per.eYear, Qt::Key_Return); // on to the periods
                // Return in the year field only moves the focus to the periods. The refusal comes
                // from the Return on the periods.
                QCOMPARE(QApplication::focusWidget(), per.g);
                QTest::keyClick(per.g, Qt::Key_Return);
                QCOMPARE(messages(), QStringList{u"= Запрет = / "_s + message});
                QVERIFY(per.isVisible());
            }
            // Alt+B brings the focus back from the periods to the year field.
            QTest::keyClick(per.eYear, Qt::Key_B, Qt::AltModifier);
            QCOMPARE(QApplication::focusWidget(), per.eYear);
            // The first Esc does not close the chooser. It only moves from the year back to the
            // periods.
            QTest::keyClick(per.eYear, Qt::Key_Escape);
            QVERIFY(per.isVisible());
            QCOMPARE(QApplication::focusWidget(), per.g);
            QTest::keyClick(per.g, Qt::Key_Escape);
            checked = true;
        });
        QTest::keyClick(l->g, Qt::Key_Insert);
        QTRY_VERIFY(checked);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // Nothing reaches the database or the list after the chooser closes this way.
        QCOMPARE(declarations(), 0);
        QCOMPARE(l->g->dataSet()->rowCount(), 0);
    }

    // A cancelled title page leaves no declaration, in the list or in the database.
    void cancellingTheCardLeavesNoRow() {
        TANDS_fm* l = openList();
        // A declaration for period "21", not formed, is stored first, so the test can show that
        // the cancelled insert leaves this row as it was.
        const qint64 kept = declaration(*l, u"2024"_s, u"21"_s, false);
        QVERIFY(l->g->dataSet()->locate(u"NMR"_s, kept));
        bool cancelled = false;
        whenModal<TANDS_V_PER_fm>([&](TANDS_V_PER_fm& per) {
            whenModal<TA19NDS_bk>([&](TA19NDS_bk& card) {
                card.ePRM->setFocus();
                typeText(card.ePRM, u"лишняя"_s);
                QTest::keyClick(card.ePRM, Qt::Key_Escape);
                cancelled = true;
            });
            // No Down keys are sent, so Return takes the period the chooser opens on.
            QTest::keyClick(per.g, Qt::Key_Return);
        });
        QTest::keyClick(l->g, Qt::Key_Insert);
        QTRY_VERIFY(cancelled);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(declarations(), 1);
        QCOMPARE(l->g->dataSet()->rowCount(), 1);
        // After the cancel, the list still stands on the row that was current before the Insert.
        QCOMPARE(l->g->dataSet()->value(u"NMR"_s).toInt(), kept);
        QVERIFY(asked.isEmpty());
    }

    // Delete: a formed declaration is refused with its reason and stays; a plain one is asked about and goes.
    void deleteRefusesAFormedDeclaration() {
        TANDS_fm* l = openList();
        // Two declarations are stored for periods "22" and "23"; only the first is formed.
        const qint64 formed = declaration(*l, u"2024"_s, u"22"_s, true);
        const qint64 plain = declaration(*l, u"2024"_s, u"23"_s, false);
        fb::DataSet& ds = *l->g->dataSet();
        QVERIFY(ds.locate(u"NMR"_s, formed));
        // The formed file name holds "7701" twice, then the INN 7701234567 and the KPP 770101001
        // written in initTestCase.
        QVERIFY(ds.value(u"F3NDS_G"_s).toString().startsWith(u" _7701_7701_7701234567770101001_"_s));
        QTest::keyClick(l->g, Qt::Key_Delete);
        // The refusal is the only message, so no question is asked for a formed declaration.
        QCOMPARE(messages(), QStringList{u"= Запрет = / Сформирован отчет"_s});
        QCOMPARE(ds.rowCount(), 2);

        // Cleared so the next check sees only the question Delete asks.
        asked.clear();
        QVERIFY(ds.locate(u"NMR"_s, plain));
        QTest::keyClick(l->g, Qt::Key_Delete);
        // The question is answered by the hook's true, so the row goes. The list then has one row
        // left and stands on the formed one.
        QCOMPARE(messages(), QStringList{u" / Удалить"_s});
        QCOMPARE(ds.rowCount(), 1);
        QCOMPARE(ds.value(u"NMR"_s).toInt(), formed);
        QCOMPARE(declarations(), 1);
        // The database agrees: only the formed declaration's NMR remains.
        QCOMPARE(road.stored(u"select NMR from A19NDS"_s), QString::number(formed));
        // Every action works again after the refusal.
        QVERIFY(l->aDel->isEnabled() && l->aIns->isEnabled() && l->aSpr->isEnabled());
    }

    // Backspace opens the title page; a formed declaration's is read only but for its note and the mark of
    // acceptance, which has the focus; "Закрыть" keeps the note.
    void aFormedDeclarationKeepsOnlyItsNote() {
        TANDS_fm* l = openList();
        // The declaration is formed before the title page is opened, so the page opens locked.
        const qint64 formed = declaration(*l, u"2024"_s, u"24"_s, true);
        QVERIFY(l->g->dataSet()->locate(u"NMR"_s, formed));
        bool shown = false;
        whenModal<TA19NDS_bk>([&](TA19NDS_bk& card) {
            QVERIFY(card.locked());
            QVERIFY(card.dDAT->isReadOnly());
            QVERIFY(card.eKOR->isReadOnly());
            // A locked page has no Cancel button, and its save button reads "Закрыть".
            QVERIFY(!card.bCancel->isVisible());
            QCOMPARE(card.bSave->text(), u"Закрыть"_s);
            QCOMPARE(QApplication::focusWidget(), card.cSTR);
            card.ePRM->setFocus();
            typeText(card.ePRM, u"принята"_s);
            QTest::keyClick(card.ePRM, Qt::Key_Return, Qt::ControlModifier);
            shown = true;
        });
        // Backspace on the list opens the title page of the current row.
        QTest::keyClick(l->g, Qt::Key_Backspace);
        QTRY_VERIFY(shown);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(asked.isEmpty());
        // PRM and STS are read together: the note "принята" followed by the formed status "*"
        // gives "принята*". The note is saved and the status is kept.
        QCOMPARE(road.stored(u"select PRM || STS from A19NDS"_s), u"принята*"_s);
        QCOMPARE(l->g->dataSet()->value(u"PRM"_s).toString(), u"принята"_s);
    }

    // Enter opens the declaration's window: its sections (grey while empty), Alt+O forms the report after the
    // question, which fixes the file names in the caption and opens the prints and the export; an accepted
    // declaration cannot be dissolved; dissolved again, it is as before.
    void theDeclarationWindowFormsAndDissolves() {
        TANDS_fm* l = openList();
        declaration(*l, u"2024"_s, u"24"_s, false);
        // The list moves to its last row, which the test takes to be the declaration just stored.
        l->g->dataSet()->setPosition(l->g->dataSet()->rowCount() - 1);
        bool checked = false;
        whenModal<TA19NDS_doc>([&](TA19NDS_doc& w) {
            // The declaration window lists 16 sections.
            QCOMPARE(w.g->dataSet()->rowCount(), 16);
            QVERIFY(w.windowTitle().contains(u" 4кв : 2024"_s));
            // Before forming, the caption carries no file name.
            QVERIFY(!w.windowTitle().contains(u"NO_NDS"_s));
            // A section counts as grey when its row has a foreground colour set.
            const auto grey = [&](int row) { return w.g->dataModel()->rowForeground(row).isValid(); };
            QVERIFY(!grey(0)); // section 1 always holds data
            QVERIFY(grey(1));
            // Before forming, the export and every print item are disabled.
            QVERIFY(!w.aExp->isEnabled());
            for (QAction* a : w.pmPrint->actions())
                QVERIFY(!a->isEnabled());
            QCOMPARE(w.lSts2->text(), u"o-сформировать"_s);

            // Alt+O asks a question first. The hook's true answer lets it form the report, and the
            // window then reports formed().
            QTest::keyClick(w.g, Qt::Key_O, Qt::AltModifier);
            QTRY_VERIFY(w.formed());
            // The last message is the question Alt+O asked.
            QCOMPARE(messages().last(), u" / Сформировать отчет"_s);
            QVERIFY(w.windowTitle().contains(u"NO_NDS"_s));
            QCOMPARE(w.lSts2->text(), u"o-расформировать"_s);
            QVERIFY(w.aExp->isEnabled());
            QStringList enabled;
            for (QAction* a : w.pmPrint->actions())
                if (a->isEnabled())
                    enabled << a->text();
            // Exactly these six print items become enabled, in this order. Any other enabled item,
            // or a different order, fails the comparison.
            QCOMPARE(enabled, (QStringList{u"Раздел 1-7"_s, u"Раздел 8"_s, u"Раздел 8.1"_s, u"Раздел 9"_s,
                                           u"Раздел 9.1"_s, u"Раздел 12"_s}));
            // Ctrl+P, a section: the print menu comes back after it on the same section; Esc leaves it.
            QString reopenedOn;
            // The outer handler takes the print menu that Ctrl+P opens and chooses its first item
            // with Down and Return. The inner one catches the same menu opening again and records
            // its active item, or "-" when none is active.
            whenPopup([&](QMenu& menu) {
                whenPopup([&](QMenu& again) {
                    reopenedOn = again.activeAction() ? again.activeAction()->text() : u"-"_s;
                    QTest::keyClick(&again, Qt::Key_Escape);
                });
                QTest::keyClick(&menu, Qt::Key_Down);
                QTest::keyClick(&menu, Qt::Key_Return);
            });
            QTest::keyClick(w.g, Qt::Key_P, Qt::ControlModifier);
            QTRY_COMPARE(reopenedOn, u"Раздел 1-7"_s);
            // The first section's print refuses a declaration whose signer has no name, as the export does.
            QVERIFY2(messages().last().startsWith(u"= Запрет = / Не указаны фамилия и имя"_s),
                     qPrintable(messages().last()));
            // After the refusal and the Esc, no popup is left, and the window is active again with
            // the focus back on its g.
            QTRY_VERIFY(!QApplication::activePopupWidget());
            QVERIFY(w.aPrn->isEnabled() && w.isVisible());
            QTRY_COMPARE(QApplication::activeWindow(), &w);
            QCOMPARE(QApplication::focusWidget(), w.g);

            // The acceptance mark is set straight in the database. UpdateState makes the window
            // re-read it, so the caption gains "[Принято]".
            road.main->dm().ExecWrite(u"update A19NDS set STR = '*'"_s);
            w.UpdateState();
            QVERIFY(w.windowTitle().endsWith(u"  [Принято]"_s));
            // Alt+O is refused while the mark is set, and the report stays formed.
            QTest::keyClick(w.g, Qt::Key_O, Qt::AltModifier);
            QTRY_COMPARE(messages().last(), u"= Запрет = / Принято в ИФНС"_s);
            QVERIFY(w.formed());

            // With the mark cleared again, Alt+O asks its question and dissolves the report. The
            // export is then disabled as it was before forming.
            road.main->dm().ExecWrite(u"update A19NDS set STR = ' '"_s);
            QTest::keyClick(w.g, Qt::Key_O, Qt::AltModifier);
            QTRY_VERIFY(!w.formed());
            QCOMPARE(messages().last(), u" / Расформировать отчет"_s);
            QVERIFY(!w.aExp->isEnabled());
            checked = true;
            QTest::keyClick(w.g, Qt::Key_Escape);
        });
        QTest::keyClick(l->g, Qt::Key_Return);
        QTRY_VERIFY(checked);
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }

    // Ctrl+P › "Раздел 1-7" on a formed declaration: the form as its main file holds it; after the window the
    // print menu is open again on the same item. A declaration that is not formed offers no print.
    void theDeclarationWindowPrintsSectionsOneToSeven() {
        TANDS_fm* l = openList();
        const qint64 nmr = declaration(*l, u"2024"_s, u"24"_s, false);
        // The signer's surname and name are written straight to the row. The first section's print
        // then gets past the check that refused it in the test above.
        road.main->dm().ExecWrite(
            u"update A19NDS set OTV = '1', FMO = 'Иванов', IMO = 'Иван' where NMR = "_s +
            QString::number(nmr));
        // Refresh brings the changed row into the list, and locate makes it current for Enter.
        l->g->dataSet()->refresh();
        QVERIFY(l->g->dataSet()->locate(u"NMR"_s, nmr));
        bool printed = false, reopened = false;
        whenModal<TA19NDS_doc>([&](TA19NDS_doc& w) {
            // Before forming, the first print item is disabled.
            QVERIFY(!w.pmPrint->actions().first()->isEnabled());
            QTest::keyClick(w.g, Qt::Key_O, Qt::AltModifier);
            QTRY_VERIFY(w.formed());
            // The popup Ctrl+P opens must be the window's pmPrint menu.
            whenPopup([&](QMenu& menu) {
                QCOMPARE(&menu, w.pmPrint);
                whenModal<TA19NDS_pp>([&](TA19NDS_pp& pp) {
                    // The print window must hold a prepared report of at least three pages.
                    QVERIFY(pp.preparedReport() && pp.preparedReport()->pages.size() >= 3);
                    QStringList first, all;
                    for (const auto& item : pp.preparedReport()->pages[0].items)
                        first << item.text;
                    for (const auto& page : pp.preparedReport()->pages)
                        for (const auto& item : page.items)
                            all << item.text;
                    QVERIFY(first.contains(u"ИНН 7701234567"_s));
                    QVERIFY(first.contains(u"Стр. 001"_s));
                    // The signer's name prints as FMO then IMO: "Иванов" + " " + "Иван".
                    QVERIFY(first.contains(u"Иванов Иван"_s));
                    // Each section on pages of its own, under its title.
                    QVERIFY(std::any_of(all.cbegin(), all.cend(), [](const QString& t) {
                        return t.startsWith(u"Раздел 3. Расчет суммы налога"_s);
                    }));
                    printed = true;
                    // This handler is armed inside the print window's handler, before Esc closes
                    // that window, so it catches the menu opening again. The scope guard closes
                    // the menu even when a check inside returns early.
                    whenPopup([&](QMenu& again) {
                        const auto close = qScopeGuard([&] { again.close(); });
                        QCOMPARE(&again, w.pmPrint);
                        QVERIFY(again.activeAction());
                        QCOMPARE(again.activeAction()->text(), u"Раздел 1-7"_s);
                        reopened = true;
                    });
                    QTest::keyClick(&pp, Qt::Key_Escape);
                });
                // The first item is made active directly before Return chooses it.
                menu.setActiveAction(menu.actions().first());
                QTest::keyClick(&menu, Qt::Key_Return);
            });
            QTest::keyClick(w.g, Qt::Key_P, Qt::ControlModifier);
            QTRY_VERIFY(reopened);
            QTest::keyClick(w.g, Qt::Key_Escape);
        });
        QTest::keyClick(l->g, Qt::Key_Return);
        QTRY_VERIFY(printed && reopened);
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }

    // From the declaration's window: Enter on section 9 opens the list of its lines, and once the report is
    // formed the print menu's "Раздел 9" prints them in the section's form.
    void theDeclarationWindowOpensAndPrintsTheLinesOfSection9() {
        TANDS_fm* l = openList();
        const qint64 nmr = declaration(*l, u"2024"_s, u"24"_s, false);
        // One line for section 9 is inserted for this declaration. Its amounts agree: 1000 plus a
        // tax of 200 gives the total 1200.
        road.main->dm().ExecWrite(
            u"insert into A19NDSH (NMH, NMR, SRC, OPER, DOK_F, DAT_F, DAT_R, KNAM, KINN, STO_20_R, NAL_20_R, "
            u"NAL_R, SUM_R) values (gen_id(entity_id, 1), "_s +
            QString::number(nmr) +
            u", 'КнПродаж', 'rb', 'С-77', '2024-11-05', '2024-11-05', 'ООО Бета', '5009876543', 1000, 200, "
            u"200, 1200)"_s);
        QVERIFY(l->g->dataSet()->locate(u"NMR"_s, nmr));
        bool listed = false;
        QStringList printed;
        whenModal<TA19NDS_doc>([&](TA19NDS_doc& w) {
            // Section 9's row, RAZ "090", is made current so that Enter opens its lines.
            QVERIFY(w.g->dataSet()->locate(u"RAZ"_s, u"090"_s));
            whenModal<TA19NDSH_fm>([&](TA19NDSH_fm& lines) {
                QCOMPARE(lines.section(), u"kr"_s);
                // The lines list holds only the inserted row, with its document number "С-77".
                QCOMPARE(lines.g->dataSet()->rowCount(), 1);
                QCOMPARE(lines.g->dataSet()->value(u"DOK_F"_s).toString(), u"С-77"_s);
                listed = true;
                QTest::keyClick(lines.g, Qt::Key_Escape);
            });
            QTest::keyClick(w.g, Qt::Key_Return);
            QTRY_VERIFY(listed);
            // After the lines close, the declaration window is the active modal again.
            QTRY_COMPARE(QApplication::activeModalWidget(), &w);

            activate(&w); // back from the list
            w.g->setFocus();
            // The report is formed first, because the print items stay disabled until it is.
            QTest::keyClick(w.g, Qt::Key_O, Qt::AltModifier);
            QTRY_VERIFY(w.formed());
            // Ctrl+P, "Раздел 9": the print window; the menu comes back after it on the same item, Esc
            // leaves it.
            bool reopened = false;
            whenPopup([&](QMenu& menu) {
                whenModal<TA19NDSH_pp>([&](TA19NDSH_pp& pp) {
                    // Section 9 is printed from the report "p_a19nds090".
                    QCOMPARE(pp.reportName(), u"p_a19nds090"_s);
                    QVERIFY(pp.preparedReport() && !pp.preparedReport()->pages.empty());
                    for (const auto& item : pp.preparedReport()->pages[0].items)
                        printed << item.text;
                    whenPopup([&](QMenu& again) {
                        reopened = again.activeAction() && again.activeAction()->text() == u"Раздел 9"_s;
                        QTest::keyClick(&again, Qt::Key_Escape);
                    });
                    QTest::keyClick(&pp, Qt::Key_Escape);
                });
                // The item is chosen by its text, then made active, and Return opens it.
                for (QAction* a : menu.actions())
                    if (a->text() == u"Раздел 9"_s)
                        menu.setActiveAction(a);
                QTest::keyClick(&menu, Qt::Key_Return);
            });
            QTest::keyClick(w.g, Qt::Key_P, Qt::ControlModifier);
            QTRY_VERIFY(!printed.isEmpty());
            QTRY_VERIFY(reopened);
            QTRY_VERIFY(!QApplication::activePopupWidget());
            QTest::keyClick(w.g, Qt::Key_Escape);
        });
        QTest::keyClick(l->g, Qt::Key_Return);
        QTRY_VERIFY(!printed.isEmpty());
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // The first page's texts are joined into one string, so that each value can be searched
        // for anywhere in it.
        const QString page = printed.join(u'\n');
        QVERIFY2(page.contains(u"С-77"_s), qPrintable(page));
        QVERIFY(page.contains(u"5009876543"_s));
        QVERIFY(page.contains(u"7701234567 / 770101001"_s)); // cINN_KPP
    }

    // A declaration of 2016 prints section 9 from the print menu in the template of its form; "Раздел 1-7",
    // which has no printed form for it, is refused with the reason.
    void aDeclarationOf2016PrintsItsSectionsInTheTemplatesOfItsForm() {
        TANDS_fm* l = openList();
        // A declaration of 2016 is stored through the list's module for that year.
        const qint64 nmr = declaration(*l, u"2016"_s, u"24"_s, false);
        // The section 9 line goes into A15NDSH at 18 %: 1000 plus a tax of 180 gives 1180.
        road.main->dm().ExecWrite(
            u"insert into A15NDSH (NMH, NMR, SRC, OPER, DOK_F, DAT_F, DAT_R, KNAM, KINN, STO_18_R, NAL_18_R, "
            u"NAL_R, SUM_R) values (gen_id(entity_id, 1), "_s +
            QString::number(nmr) +
            u", 'КнПродаж', 'rb', 'С-16', '2016-11-05', '2016-11-05', 'ООО Бета', '5009876543', 1000, 180, "
            u"180, 1180)"_s);
        QVERIFY(l->g->dataSet()->locate(u"NMR"_s, nmr));
        QString report;
        QStringList printed;
        bool refused = false;
        whenModal<TA19NDS_doc>([&](TA19NDS_doc& w) {
            w.g->setFocus();
            QTest::keyClick(w.g, Qt::Key_O, Qt::AltModifier);
            QTRY_VERIFY(w.formed());
            // Makes the item with the given text active, if there is one, and chooses it with
            // Return.
            const auto choose = [](QMenu& menu, const QString& item) {
                for (QAction* a : menu.actions())
                    if (a->text() == item)
                        menu.setActiveAction(a);
                QTest::keyClick(&menu, Qt::Key_Return);
            };
            // The outer handler chooses "Раздел 9", which opens the print window. Inside that
            // window a handler is armed for the menu coming back, which chooses "Раздел 1-7". A
            // further handler, armed within that one, catches the menu opening a third time after
            // the refusal, marks it and closes it.
            whenPopup([&](QMenu& menu) {
                whenModal<TA19NDSH_pp>([&](TA19NDSH_pp& pp) {
                    report = pp.reportName();
                    QVERIFY(pp.preparedReport() && !pp.preparedReport()->pages.empty());
                    for (const auto& item : pp.preparedReport()->pages[0].items)
                        printed << item.text;
                    // The menu comes back: "Раздел 1-7" is refused, and the menu comes back once more.
                    whenPopup([&](QMenu& again) {
                        whenPopup([&](QMenu& last) {
                            refused = true;
                            QTest::keyClick(&last, Qt::Key_Escape);
                        });
                        choose(again, u"Раздел 1-7"_s);
                    });
                    QTest::keyClick(&pp, Qt::Key_Escape);
                });
                choose(menu, u"Раздел 9"_s);
            });
            QTest::keyClick(w.g, Qt::Key_P, Qt::ControlModifier);
            QTRY_VERIFY(refused);
            QTRY_VERIFY(!QApplication::activePopupWidget());
            QTest::keyClick(w.g, Qt::Key_Escape);
        });
        QTest::keyClick(l->g, Qt::Key_Return);
        QTRY_VERIFY(refused);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // Section 9 of 2016 is printed from "p_a15nds090", not from the 2019 report.
        QCOMPARE(report, u"p_a15nds090"_s);
        const QString page = printed.join(u'\n');
        QVERIFY2(page.contains(u"Декларация по НДС (форма 2015 - 2018 годов), раздел 9."_s),
                 qPrintable(page));
        QVERIFY(page.contains(u"С-16"_s));
        // The page carries no "20 %". The line inserted for it is at 18 %.
        QVERIFY(!page.contains(u"20 %"_s));
        QVERIFY2(
            messages().contains(
                u"= Запрет = / Печать разделов 1 - 7 декларации формы 2015 - 2018 годов в программе отсутствует"_s),
            qPrintable(messages().join(u'\n')));
    }

    // Enter on a section opens its editor over the declaration window (its left edge, 25 pixels lower); when
    // the editor closes, the section list shows what was saved in it.
    void aSectionEditorLeavesTheSectionListUpToDate() {
        TANDS_fm* l = openList();
        const qint64 nmr = declaration(*l, u"2024"_s, u"24"_s, false);
        l->g->dataSet()->setPosition(l->g->dataSet()->rowCount() - 1);
        bool checked = false;
        whenModal<TA19NDS_doc>([&](TA19NDS_doc& w) {
            fb::DataSet& sections = *w.g->dataSet();
            // Reads the grey state of whichever section is current.
            const auto grey = [&] { return w.g->dataModel()->rowForeground(sections.position()).isValid(); };
            QVERIFY(sections.locate(u"RAZ"_s, u"070"_s));
            // Section 070 starts grey, since it holds nothing yet.
            QVERIFY(grey());
            bool edited = false;
            whenModal<TA19NDS070_fm>([&](TA19NDS070_fm& fm) {
                QCOMPARE(fm.geometry().left(), w.geometry().left());
                // As wide as the declaration window, or as its columns need.
                QVERIFY(fm.geometry().width() >= w.geometry().width());
                QCOMPARE(fm.geometry().top(), w.geometry().top() + core::Py(25));
                // F3 starts an edit, and the "5" goes to whatever widget then has the focus. A
                // Space on bSaveSummary saves it before Esc closes the editor.
                QTest::keyClick(fm.g, Qt::Key_F3);
                typeText(QApplication::focusWidget(), u"5"_s);
                QTest::keyClick(fm.bSaveSummary, Qt::Key_Space);
                QTest::keyClick(fm.g, Qt::Key_Escape);
                edited = true;
            });
            QTest::keyClick(w.g, Qt::Key_Return);
            QTRY_VERIFY(edited);
            QTRY_COMPARE(QApplication::activeModalWidget(), &w);
            // After the editor closes, the list is still on section 070 and it is no longer grey.
            QCOMPARE(sections.value(u"RAZ"_s).toString(), u"070"_s);
            QVERIFY(!grey());
            checked = true;
            QTest::keyClick(w.g, Qt::Key_Escape);
        });
        QTest::keyClick(l->g, Qt::Key_Return);
        QTRY_VERIFY(checked);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // The typed value is stored as R070P010 of this declaration.
        QCOMPARE(road.stored(u"select R070P010 from A19NDS where NMR = "_s + QString::number(nmr)), u"5"_s);
    }

    // A declaration of 2016 is made, kept and edited in the form of 2015 to 2018 (one of 2019 stays in its
    // own): the title page on its own table, section 3 in the layout of 2015–2016 (total "110", line 106's
    // tax derived at 10 %), appendix 1 with the object's address joined in the list and edited in the address
    // card.
    void aDeclarationOf2016IsKeptAndEditedInItsForm() {
        TANDS_fm* l = openList();
        bool saved = false;
        whenModal<TANDS_V_PER_fm>([&](TANDS_V_PER_fm& per) {
            per.eYear->setFocus();
            // Ctrl+A selects the year, so typing 2016 replaces it.
            QTest::keyClick(per.eYear, Qt::Key_A, Qt::ControlModifier);
            typeText(per.eYear, u"2016"_s);
            QTest::keyClick(per.eYear, Qt::Key_Return);
            // The loop stops as soon as the key is "24", and never goes beyond 12 presses. The
            // check after it fails if the key was never reached.
            for (int i = 0; i < 12 && per.currentKey() != u"24"_s; ++i)
                QTest::keyClick(per.g, Qt::Key_Down);
            QCOMPARE(per.currentKey(), u"24"_s);
            whenModal<TA19NDS_bk>([&](TA19NDS_bk& card) {
                // The title page is a TA19NDS_bk whose object name marks it as the 2015–2018
                // form's page.
                QCOMPARE(card.objectName(), u"A15NDS_bk"_s);
                QCOMPARE(card.ePER_BL->text(), u"4кв : 2016"_s);
                // The title page is saved without any field being filled.
                QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
                saved = true;
            });
            QTest::keyClick(per.g, Qt::Key_Return);
        });
        QTest::keyClick(l->g, Qt::Key_Insert);
        QTRY_VERIFY(saved);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // Exactly one 2016 declaration is stored in A15NDS, and none in A19NDS.
        QCOMPARE(road.stored(u"select count(*) from A15NDS where GOD = '2016' and PER = '24'"_s), u"1"_s);
        QCOMPARE(road.stored(u"select count(*) from A19NDS"_s), u"0"_s);
        const QString nmr = road.stored(u"select NMR from A15NDS"_s);
        // An appendix 1 block is stored for this declaration, with the postal index "197198" and
        // the region "78". The address card must later show them.
        road.main->dm().ExecWrite(u"insert into A15NDSB (NMB, NMR, P010, P020IND, P020REG, P030) values "
                                  u"(gen_id(entity_id, 1), "_s +
                                  nmr + u", 'Склад', '197198', '78', '1010801')"_s);

        bool checked = false;
        whenModal<TA19NDS_doc>([&](TA19NDS_doc& w) {
            QCOMPARE(w.objectName(), u"A15NDS_doc"_s);
            fb::DataSet& sections = *w.g->dataSet();
            QVERIFY(sections.locate(u"RAZ"_s, u"030"_s));
            bool edited3 = false;
            whenModal<TA19NDS030_bk>([&](TA19NDS030_bk& card) {
                QCOMPARE(card.objectName(), u"A15NDS030_bk"_s);
                // This form has no field R030P041A. Line "110" is the total, and no "118" label
                // exists.
                QVERIFY(!card.fields.contains(u"R030P041A"_s));
                QStringList labels;
                for (const QLabel* label : card.findChildren<QLabel*>())
                    labels.append(label->text());
                QVERIFY(labels.contains(u"110"_s));
                QVERIFY(!labels.contains(u"118"_s));
                card.fields[u"R030P106A"_s]->setFocus();
                typeText(card.fields[u"R030P106A"_s], u"1000"_s);
                QCOMPARE(card.fields[u"R030P106B"_s]->text(), u"100"_s);
                QCOMPARE(card.fields[u"R030P110B"_s]->text(), u"100"_s);
                QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
                edited3 = true;
            });
            QTest::keyClick(w.g, Qt::Key_Return);
            QTRY_VERIFY(edited3);
            QTRY_COMPARE(QApplication::activeModalWidget(), &w);

            activate(&w);
            w.g->setFocus();
            QVERIFY(sections.locate(u"RAZ"_s, u"031"_s));
            bool edited31 = false;
            whenModal<TA19NDS031_fm>([&](TA19NDS031_fm& fm) {
                QCOMPARE(fm.objectName(), u"A15NDS031_fm"_s);
                // The block's address is listed as nine comma-separated parts: the index and the
                // region from the inserted row, followed by seven empty parts.
                QCOMPARE(fm.g->dataSet()->value(u"P020"_s).toString(), u"197198,78,,,,,,,"_s);
                whenModal<TA19NDS031_bk>([&](TA19NDS031_bk& card) {
                    QCOMPARE(card.objectName(), u"A15NDS031_bk"_s);
                    QCOMPARE(card.windowTitle(), u"  Карточка объекта недвижимости"_s);
                    QVERIFY(card.eAddress);
                    QVERIFY(card.eAddress->isReadOnly());
                    // The address card on the block's address: without a classifier it says so and checks
                    // the region only; the city typed is kept.
                    bool addressed = false;
                    QStringList seen;
                    whenModal<TADR_bk>([&](TADR_bk& adr) {
                        seen = {adr.eP020IND->text(), adr.eP020REG->text(), adr.lREG->text(),
                                adr.lKLADR->isHidden() ? u"hidden"_s : adr.lKLADR->text()};
                        adr.eP020GOR->setFocus();
                        typeText(adr.eP020GOR, u"Санкт-Петербург"_s);
                        QTest::keyClick(adr.eP020GOR, Qt::Key_Return, Qt::ControlModifier);
                        addressed = true;
                    });
                    card.eAddress->setFocus();
                    // Insert on the address field opens the address card.
                    QTest::keyClick(card.eAddress, Qt::Key_Insert);
                    QTRY_VERIFY(addressed);
                    QTRY_COMPARE(QApplication::activeModalWidget(), &card);
                    // The index and region come from the block, the region mark shows "*", and the
                    // classifier label reports that it is not loaded.
                    QCOMPARE(seen, (QStringList{u"197198"_s, u"78"_s, u"*"_s, u"КЛАДР не загружен"_s}));
                    // The typed city becomes the fourth of the nine parts:
                    // "197198,78,,Санкт-Петербург,,,,,".
                    QCOMPARE(card.eAddress->text(), u"197198,78,,Санкт-Петербург,,,,,"_s);
                    activate(&card); // the offscreen platform gives the keys back to no window
                    QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
                    edited31 = true;
                });
                QTest::keyClick(fm.g, Qt::Key_Return);
                QTRY_VERIFY(edited31);
                QTRY_COMPARE(QApplication::activeModalWidget(), &fm);
                QTest::keyClick(fm.g, Qt::Key_Escape);
            });
            QTest::keyClick(w.g, Qt::Key_Return);
            QTRY_VERIFY(edited31);
            QTRY_COMPARE(QApplication::activeModalWidget(), &w);
            checked = true;
            QTest::keyClick(w.g, Qt::Key_Escape);
        });
        // The focus goes back to the list before Enter, because the Insert flow above ended in a
        // modal card.
        activate(road.main);
        l->g->setFocus();
        QVERIFY(l->g->dataSet()->locate(u"NMR"_s, nmr.toLongLong()));
        QTest::keyClick(l->g, Qt::Key_Return);
        QTRY_VERIFY(checked);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(road.stored(u"select R030P106A from A15NDS"_s), u"1000"_s);
        QCOMPARE(road.stored(u"select P020GOR from A15NDSB"_s), u"Санкт-Петербург"_s);
    }

    // Alt+S › "Операции" › the third group opens its codes; when they close the menu is back at that group.
    void theReferenceMenuComesBackAtTheSameGroup() {
        TANDS_fm* l = openList();
        bool browsed = false, reopened = false;
        // Down then Right opens the submenu of groups, which becomes the active popup. Two more
        // Down presses and Return choose the third group.
        whenPopup([](QMenu& menu) {
            QTest::keyClick(&menu, Qt::Key_Down);
            QTest::keyClick(&menu, Qt::Key_Right);
            QWidget* groups = QApplication::activePopupWidget();
            QTest::keyClick(groups, Qt::Key_Down);
            QTest::keyClick(groups, Qt::Key_Down);
            QTest::keyClick(groups, Qt::Key_Return);
        });
        whenModal<TA19NDS_V_OPER_fm>([&](TA19NDS_V_OPER_fm& codes) {
            QCOMPARE(codes.windowTitle(), u"  Операции, облагаемые по налоговой ставке 0 процентов"_s);
            // In the codes window the aEnt action is disabled.
            QVERIFY(!codes.aEnt->isEnabled());
            whenPopup([&](QMenu&) {
                // The menus close however the checks end.
                const auto close = qScopeGuard([] {
                    while (QWidget* p = QApplication::activePopupWidget())
                        p->close();
                });
                // The popup that comes back must be the list's pmOper, and its active item must
                // carry the data "3", the group chosen above.
                QTRY_COMPARE(QApplication::activePopupWidget(), l->pmOper);
                QMenu* groups = l->pmOper;
                QVERIFY(groups->activeAction());
                QCOMPARE(groups->activeAction()->data().toString(), u"3"_s);
                reopened = true;
                // The first Esc closes the groups, and the second closes the menu they hang from.
                QTest::keyClick(groups, Qt::Key_Escape);
                QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
                QVERIFY(!QApplication::activePopupWidget());
            });
            QTest::keyClick(codes.g, Qt::Key_Escape);
            browsed = true;
        });
        QTest::keyClick(l->g, Qt::Key_S, Qt::AltModifier);
        QTRY_VERIFY(browsed);
        QTRY_VERIFY(reopened);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        // After the codes close, the reference action is still enabled on the list.
        QVERIFY(l->aSpr->isEnabled());
    }
};

// Starts the application and runs each private slot as a test, with init before and cleanup after
// each one.
QTEST_MAIN(AndsFmTest)
#include "ands_fm_test.moc"
