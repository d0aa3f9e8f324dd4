// The lists of sections 8 to 12 driven by keys over a real embedded database: the load with its question of
// adding or replacing, the filter by source, the totals, the status mark, a new line through its card, the
// sheets' header, sections shown only, the indicator of a correction, and a formed declaration read-only.
#include "uitest.h"

#include "core/appenv.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "core/ui/nknumbereditEh.h"
#include "declaration/a19ndsh_load.h"
#include "declaration/ta19nds_dm.h"
#include "declaration/ui/ta19nds_oper.h"
#include "declaration/ui/ta19ndsh1_fm.h"
#include "declaration/ui/ta19ndsh_bk.h"
#include "declaration/ui/ta19ndsh_flt.h"
#include "declaration/ui/ta19ndsh_klien_bk.h"
#include "declaration/ui/ta19ndsh_src_fm.h"
#include "declaration/ui/ta19ndsh_sum.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;
using uitest::activate;
using uitest::typeText;
using uitest::whenModal;
using uitest::whenPopup;

// Every test gets a fresh declaration from init. Questions go through the dialog hook, which
// records each request in f.asked and answers it from answers.
class TA19NDSHTest : public QObject {
    Q_OBJECT
    uitest::Fixture f;
    std::unique_ptr<TA19NDS_dm> dm;
    // Key of the declaration made in init. One test replaces it with a correction.
    qint64 nmr = 0;
    // The answer to each question by its second line; a question not listed is answered "Да".
    QHash<QString, bool> answers;

    // Creates a declaration for 2024, period 23, dated 20.10.2024, with KOR set from the argument,
    // and posts it. Only journalSectionsAreShownOnlyAndACorrectionShowsItsIndicator passes a
    // non-zero value.
    qint64 newDeclaration(int kor = 0) {
        dm->InsertNew(u"2024"_s, u"23"_s, QDate(2024, 10, 20));
        dm->NewRowStep();
        dm->qA19NDS().setValue(u"KOR"_s, kor);
        const qint64 key = dm->qA19NDS().value(u"NMR"_s).toInt();
        dm->qA19NDS().post();
        return key;
    }
    // Counts the rows that A19NDSH_SEL returns for the current declaration and a section, with
    // null as the third argument. For example, "kr" gives 8 after one load from the register.
    int stored(const QString& section) {
        return f
            .stored(u"select count(*) from A19NDSH_SEL("_s + QString::number(nmr) + u", '"_s + section +
                    u"', null)"_s)
            .toInt();
    }
    // Alt+Z and the load menu's first item, as a user loads a book.
    void loadBook(TA19NDSH_fm& fm) {
        // The popup handler must be registered before Alt+Z opens the menu. It picks the first
        // item and confirms it with Return.
        whenPopup([](QMenu& menu) {
            menu.setActiveAction(menu.actions().first());
            QTest::keyClick(&menu, Qt::Key_Return);
        });
        activate(&fm); // back from the windows of the load before
        fm.g->setFocus();
        QTest::keyClick(fm.g, Qt::Key_Z, Qt::AltModifier);
        // Waits until no popup is left, so the menu has been answered before the caller checks
        // anything.
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }

private Q_SLOTS:
    void initTestCase() {
        f.start();
        // A fixed clock, 10:00 on 20.10.2024, makes a new line's DAT_R come out as 2024-10-20 in
        // the card test.
        core::setClock([] { return QDateTime(QDate(2024, 10, 20), QTime(10, 0)); });
        // Fills the register that the loads read from.
        f.nk->db().runScript(testenv::dataText(u"declaration_register.sql"_s));
        setDialogHook([this](const DialogRequest& r) {
            f.asked.append(r);
            // Unlisted second lines are answered yes. For example, mapping "Заменить их" to false
            // makes only that question a no.
            return answers.value(r.lines.value(1), true);
        });
        dm = std::make_unique<TA19NDS_dm>(*f.nk);
    }
    void cleanupTestCase() {
        dm.reset();
        core::setClock({});
        f.stop();
    }
    void init() {
        // STS is emptied before the delete, and each test then starts with a single fresh
        // declaration.
        f.exec(u"update A19NDS set STS = ''"_s);
        f.exec(u"delete from A19NDS"_s);
        f.asked.clear();
        answers.clear();
        nmr = newDeclaration();
    }
    void cleanup() { uitest::dropPendingModals(); }

    void aLoadAsksWhatBecomesOfTheLinesThereAreAndSaysHowMany() {
        TA19NDSH_fm fm(*dm, nmr, u"kr"_s);
        activate(&fm);
        QCOMPARE(fm.windowTitle(),
                 u"  9.    Сведения из книги продаж об операциях, отражаемых за истекший налоговый период"_s);
        loadBook(fm);
        // One load from the register gives 8 lines.
        QTRY_COMPARE(fm.g->dataSet()->rowCount(), 8);
        QCOMPARE(f.messages(), (QStringList{u"Загрузить"_s, u"Загружено строк: 8"_s}));
        // An annulment is drawn in fuchsia.
        const int annulment = 2;
        QCOMPARE(fm.g->dataSet()->value(annulment, u"OPER"_s).toString(), u"ra"_s);
        QCOMPARE(
            fm.g->dataModel()->data(fm.g->model()->index(annulment, 0), Qt::ForegroundRole).value<QColor>(),
            QColor(Qt::magenta));

        // Loading again replaces what the book gave before …
        f.asked.clear();
        loadBook(fm);
        QTRY_COMPARE(f.messages().size(), 3);
        // On the second load, the question's first line counts the lines already there from the
        // source "КнПродаж".
        QCOMPARE(f.asked[1].lines.value(0), u"В разделе строк из «КнПродаж»: 8"_s);
        QCOMPARE(f.messages().mid(1),
                 (QStringList{u"Заменить их"_s, u"Загружено строк: 8, прежних удалено: 8"_s}));
        QCOMPARE(stored(u"kr"_s), 8);
        // … or adds to it when the user says so …
        f.asked.clear();
        // Refusing to replace brings a follow-up question, "Добавить к ним", which defaults to
        // yes. So 8 new lines join the 8 old ones, giving 16.
        answers = {{u"Заменить их"_s, false}};
        loadBook(fm);
        QTRY_COMPARE(stored(u"kr"_s), 16);
        QCOMPARE(fm.g->dataSet()->rowCount(), 16);
        QCOMPARE(f.messages().mid(1, 2), (QStringList{u"Заменить их"_s, u"Добавить к ним"_s}));
        // … and does nothing when neither.
        f.asked.clear();
        // Both questions refused: nothing is loaded and the section keeps its 16 lines.
        answers = {{u"Заменить их"_s, false}, {u"Добавить к ним"_s, false}};
        loadBook(fm);
        QTRY_COMPARE(f.messages().size(), 3);
        QCOMPARE(stored(u"kr"_s), 16);
    }

    void theFilterBySourceKeepsTheLinesOfOneSourceToDelete() {
        // Loads directly rather than through the window, refusing if lines exist. One
        // hand-inserted line from another source makes 9 rows and 2 sources.
        decl::LoadFromRegister(f.nk->db(), nmr, {u"kr"_s}, decl::ExistingLines::Refuse);
        f.exec(u"insert into A19NDSH (NMH, NMR, SRC, OPER, DOK_F) values (gen_id(entity_id, 1), "_s +
               QString::number(nmr) + u", 'Файл.xlsx', 'rb', 'X-1')"_s);
        TA19NDSH_fm fm(*dm, nmr, u"kr"_s);
        activate(&fm);
        QCOMPARE(fm.g->dataSet()->rowCount(), 9);
        // Handlers nest: the sources list opens from inside the filter window, so its handler is
        // registered before Insert is pressed there.
        whenModal<TA19NDSH_flt>([](TA19NDSH_flt& flt) {
            whenModal<TA19NDSH_SRC_fm>([](TA19NDSH_SRC_fm& sources) {
                QCOMPARE(sources.windowTitle(), u"  Источники"_s);
                QCOMPARE(sources.g->dataSet()->rowCount(), 2);
                sources.g->dataSet()->locate(u"SRC"_s, u"КнПродаж"_s);
                QTest::keyClick(sources.g, Qt::Key_Return);
            });
            flt.eSRC->setFocus();
            QTest::keyClick(flt.eSRC, Qt::Key_Insert);
            QTRY_COMPARE(flt.eSRC->text(), u"КнПродаж"_s);
            QTest::keyClick(&flt, Qt::Key_Return);
        });
        QTest::keyClick(fm.g, Qt::Key_F, Qt::AltModifier);
        // The filter keeps the 8 lines from "КнПродаж" and hides the hand-inserted one.
        QTRY_COMPARE(fm.g->dataSet()->rowCount(), 8);
        QCOMPARE(fm.lSource->text(), u" [ КнПродаж ]"_s);
        activate(&fm);
        // Ctrl+A selects only the filtered lines, so Delete removes those 8. The line with DOK_F
        // "X-1" survives in the table.
        QTest::keyClick(fm.g, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(fm.g, Qt::Key_Delete);
        QTRY_COMPARE(fm.g->dataSet()->rowCount(), 0);
        QCOMPARE(f.messages().last(), u"Удалить \"выделенные\""_s);
        QCOMPARE(f.stored(u"select DOK_F from A19NDSH"_s), u"X-1"_s);
    }

    void theTotalsSubtractAnnulmentsAndTabMarksALine() {
        decl::LoadFromRegister(f.nk->db(), nmr, {u"kr"_s}, decl::ExistingLines::Refuse);
        TA19NDSH_fm fm(*dm, nmr, u"kr"_s);
        activate(&fm);
        // The cursor is placed on row 3 to show that the totals window leaves it there.
        fm.g->dataSet()->setPosition(3);
        bool shown = false;
        whenModal<TA19NDSH_sum>([&shown](TA19NDSH_sum& sum) {
            QCOMPARE(sum.windowTitle(), u" Сумма"_s);
            QCOMPARE(sum.field(u"STO_20"_s)->text().remove(u' '), u"1630,00"_s);
            QCOMPARE(sum.field(u"NAL_20"_s)->text().remove(u' '), u"359,33"_s);
            QCOMPARE(sum.field(u"STO_NE"_s)->text().remove(u' '), u"40,00"_s);
            QCOMPARE(sum.field(u"NAL_ALL"_s)->text().remove(u' '), u"421,93"_s);
            QCOMPARE(sum.field(u"SUM_ALL"_s)->text().remove(u' '), u"2928,60"_s);
            QVERIFY(!sum.field(u"STO_22"_s)); // the 2019 form has no 22 %
            shown = true;
            sum.accept();
        });
        QTest::keyClick(fm.g, Qt::Key_S, Qt::AltModifier);
        QTRY_VERIFY(shown);
        QCOMPARE(fm.g->dataSet()->position(), 3);
        const QString line = fm.g->dataSet()->value(u"NMH"_s).toString();
        // Tab toggles STS on the current line, 0 to 1 and back to 0. Each toggle is written to the
        // table at once.
        QTest::keyClick(fm.g, Qt::Key_Tab);
        QCOMPARE(f.stored(u"select STS from A19NDSH where NMH = "_s + line), u"1"_s);
        QCOMPARE(fm.g->dataSet()->value(u"STS"_s).toInt(), 1);
        QTest::keyClick(fm.g, Qt::Key_Tab);
        QCOMPARE(f.stored(u"select STS from A19NDSH where NMH = "_s + line), u"0"_s);
    }

    void aNewLineIsMadeThroughTheKindChooserAndItsCards() {
        TA19NDSH_fm fm(*dm, nmr, u"kr"_s);
        activate(&fm);
        // Three nested windows: the kind chooser, then the client card, then the line card. Each
        // handler is registered before the key that opens its window.
        whenModal<TA19NDS_oper>([](TA19NDS_oper& chooser) {
            QCOMPARE(chooser.list()->count(), 2);
            QCOMPARE(chooser.list()->item(0)->text(), u"    аннулирование"_s);
            // Row 0 is the annulment, so row 1 is chosen, and it is stored as OPER "rb".
            chooser.list()->setCurrentRow(1);
            whenModal<TA19NDSH_KLIEN_bk>([](TA19NDSH_KLIEN_bk& who) {
                who.eKNAM->setFocus();
                typeText(who.eKNAM, u"ООО «Дельта»"_s);
                who.eKINN->setFocus();
                typeText(who.eKINN, u"7703000003"_s);
                whenModal<TA19NDSH_bk>([](TA19NDSH_bk& card) {
                    QCOMPARE(card.windowTitle(), u"  запись в книгу"_s);
                    QCOMPARE(card.eKLIEN->text(), u"ООО «Дельта»"_s);
                    // The rates of the 2019 form only.
                    QVERIFY(!card.panel[0].sto[oglav::R22]);
                    card.eDOK_F->setFocus();
                    typeText(card.eDOK_F, u"С-100"_s);
                    auto* sto = card.panel[0].sto[oglav::R20];
                    QVERIFY(sto->isVisible());
                    sto->setFocus();
                    // Worked values: a base of 500 at the 20 % rate is stored with tax 100.00 and
                    // total 600.00.
                    typeText(sto, u"500"_s);
                    // Tab leaves the amount field before Ctrl+Return saves the card.
                    QTest::keyClick(sto, Qt::Key_Tab);
                    QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
                });
                QTest::keyClick(&who, Qt::Key_Return, Qt::ControlModifier);
            });
            QTest::keyClick(chooser.list(), Qt::Key_Return);
        });
        QTest::keyClick(fm.g, Qt::Key_Insert);
        QTRY_COMPARE(fm.g->dataSet()->rowCount(), 1);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(
            f.stored(
                u"select OPER || '|' || DOK_F || '|' || KNAM || '|' || KINN || '|' || KLIC || '|' || DAT_R "
                u"|| '|' || "
                u"STO_20_R || '|' || NAL_20_R || '|' || SUM_R || '|' || DOPL || '|' || SRC from A19NDSH"_s),
            u"rb|С-100|ООО «Дельта»|7703000003|ul|2024-10-20|500.00|100.00|600.00||"_s);
        // The total is shown as "600-00 ", with a dash before the kopecks and a trailing space.
        QCOMPARE(fm.g->dataSet()->value(u"SUM_G"_s).toString(), u"600-00 "_s);
    }

    void aSheetListKeepsItsHeaderAndLoadsWithoutAMenu() {
        TA19NDSH1_fm fm(*dm, nmr, u"dr"_s);
        activate(&fm);
        // The sheet list for "dr" has 8 header fields above its grid.
        QCOMPARE(fm.header.size(), 8);
        // Alt+B moves to the first header field and Escape returns to the grid. The typed 5000 is
        // stored in R091P020 of the declaration.
        QTest::keyClick(fm.g, Qt::Key_B, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), fm.header.first());
        typeText(fm.header.first(), u"5000"_s);
        QTest::keyClick(fm.header.first(), Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), fm.g);
        QCOMPARE(f.stored(u"select R091P020 from A19NDS"_s), u"5000.00"_s);
        fm.g->setFocus();
        // This list loads on Alt+Z at once, with no menu, giving 2 lines.
        QTest::keyClick(fm.g, Qt::Key_Z, Qt::AltModifier);
        QTRY_COMPARE(fm.g->dataSet()->rowCount(), 2);
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(fm.g->dataSet()->value(0, u"DOPL"_s).toString(), u"*"_s);
        // The declaration is reopened to read R091P310, which is 4100.00 after the load.
        dm->OpenDeclaration(nmr);
        QCOMPARE(dm->qA19NDS().value(u"R091P310"_s).toString(), u"4100.00"_s);
    }

    void journalSectionsAreShownOnlyAndACorrectionShowsItsIndicator() {
        // The declaration from init is deleted so the correction made next is the only one.
        f.exec(u"delete from A19NDS"_s);
        nmr = newDeclaration(1);
        TA19NDSH_fm journal(*dm, nmr, u"fp"_s);
        activate(&journal);
        // Journal section "fp" is shown only: insert, delete and marking are disabled, filter and
        // totals hidden, and Insert opens no window.
        QVERIFY(!journal.aIns->isEnabled());
        QVERIFY(!journal.aDel->isEnabled());
        QVERIFY(!journal.aTab->isEnabled());
        QVERIFY(!journal.aFlt->isVisible());
        QVERIFY(!journal.aSum->isVisible());
        QTest::keyClick(journal.g, Qt::Key_Insert);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(journal.cPrev->isVisible());
        // With no lines the indicator reads "актуальны"; with the book loaded for the same
        // correction it reads "неактуальны".
        QCOMPARE(journal.cPrev->currentText(), u"актуальны"_s);
        journal.close();

        decl::LoadFromRegister(f.nk->db(), nmr, {u"kr"_s}, decl::ExistingLines::Refuse);
        TA19NDSH_fm book(*dm, nmr, u"kr"_s);
        activate(&book);
        QCOMPARE(book.cPrev->currentText(), u"неактуальны"_s);
    }

    void aFormedDeclarationsLinesAreReadOnly() {
        decl::LoadFromRegister(f.nk->db(), nmr, {u"kr"_s}, decl::ExistingLines::Refuse);
        dm->OpenDeclaration(nmr);
        // An empty result from Form() means the declaration was formed.
        QVERIFY(!dm->Form().has_value());
        TA19NDSH_fm fm(*dm, nmr, u"kr"_s);
        activate(&fm);
        QVERIFY(!fm.cPrev->isVisible());
        for (QAction* a : {fm.aIns, fm.aDel, fm.aTab, fm.aFlt, fm.aImp})
            QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
        // After forming, only the totals action stays enabled among those checked.
        QVERIFY(fm.aSum->isEnabled());
        bool opened = false;
        whenModal<TA19NDSH_bk>([&opened](TA19NDSH_bk& card) {
            QVERIFY(!card.bSave->isVisible());
            QCOMPARE(card.bCancel->text(), u"Закрыть"_s);
            QVERIFY(card.eDOK_F->isReadOnly());
            opened = true;
            QTest::keyClick(&card, Qt::Key_Escape);
        });
        // Backspace opens the line card read-only: no save button, and Cancel reads "Закрыть".
        QTest::keyClick(fm.g, Qt::Key_Backspace);
        QTRY_VERIFY(opened);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // Tab no longer marks a line, so every STS stays 0.
        QTest::keyClick(fm.g, Qt::Key_Tab);
        QCOMPARE(f.stored(u"select max(STS) from A19NDSH"_s), u"0"_s);
        f.exec(u"update A19NDS set STS = ''"_s);
    }
};

QTEST_MAIN(TA19NDSHTest)
#include "ta19ndsh_fm_test.moc"
