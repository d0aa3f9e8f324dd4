// The kinds of operation: the list, its status switch and its read-only card, driven by keys over a real
// embedded database.
#include "uitest.h"

#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "core/ui/nkmemo.h"
#include "refbooks/ui/v_opera_fm.h"

#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QToolTip>

using namespace Qt::Literals::StringLiterals;
using uitest::activate;
using uitest::whenModal;

class OperaTest : public QObject {
    Q_OBJECT
    uitest::Fixture f;

    // Reads one column of the kind of operation with the given code straight from V_OPERA. The
    // code is pasted into the SQL text.
    QString opera(const QString& col, const QString& code) {
        return f.stored(u"select "_s + col + u" from V_OPERA where OPERA = '"_s + code + u"'"_s);
    }

private Q_SLOTS:
    void initTestCase() { f.start(); }
    void cleanupTestCase() { f.stop(); }
    void cleanup() { uitest::dropPendingModals(); }
    // Every test starts with every kind of operation switched on, and with no recorded questions.
    void init() {
        f.exec(u"update V_OPERA set STS = ''"_s);
        f.asked.clear();
    }

    void tabSwitchesACodeOffAndOnAndChangesNothingElse() {
        // The wording is read before any key press, so the test can show it is unchanged at the
        // end.
        const QString wording = opera(u"NAM"_s, u"02"_s);
        TV_OPERA_fm fm(*f.nk, nullptr, fb::Value(), fb::Value(u"02"_s), 0);
        activate(&fm);
        QCOMPARE(fm.windowTitle(), u"  Виды операций для журнала учета счетов-фактур"_s);
        // The first Tab switches code 02 off ('#'), and the grid's column 2 shows '#' at once. The
        // second Tab switches it back to the empty string.
        QTest::keyClick(fm.g, Qt::Key_Tab);
        QCOMPARE(opera(u"STS"_s, u"02"_s), u"#"_s);
        QCOMPARE(fm.g->dataModel()->displayText(fm.g->dataSet()->position(), 2), u"#"_s);
        QTest::keyClick(fm.g, Qt::Key_Tab);
        QCOMPARE(opera(u"STS"_s, u"02"_s), QString(u""_s));
        QCOMPARE(opera(u"NAM"_s, u"02"_s), wording);
        // No code is left switched off, so the two presses touched only code 02.
        QCOMPARE(f.stored(u"select count(*) from V_OPERA where STS <> ''"_s), u"0"_s);
    }

    void noInsertNoDeleteNoShift() {
        TV_OPERA_fm fm(*f.nk, nullptr, fb::Value(), fb::Value(), 0);
        activate(&fm);
        // The row count is taken first, so the test can show that Insert and Delete change
        // nothing.
        const int rows = fm.g->dataSet()->rowCount();
        QTest::keyClick(fm.g, Qt::Key_Insert);
        QTest::keyClick(fm.g, Qt::Key_Delete);
        // No question was asked, so Delete did not even offer to delete.
        QVERIFY(f.asked.isEmpty());
        QCOMPARE(fm.g->dataSet()->rowCount(), rows);
        // Only the actions that are visible count. The expected menu holds exactly choosing,
        // opening and the status switch.
        QStringList menu;
        for (QAction* a : fm.pmGrid->actions())
            if (a->isVisible())
                menu.append(a->text());
        QCOMPARE(menu, (QStringList{u"Выбрать"_s, u"Открыть"_s, u"Статус"_s}));
        // The Ins hint label is hidden while the Tab hint is shown.
        QVERIFY(!fm.lIns->isVisibleTo(&fm));
        QVERIFY(fm.lTab->isVisibleTo(&fm));
    }

    void theCardOnlyShowsTheCode() {
        // Code 18 is switched off, so the card must show "отключен".
        f.exec(u"update V_OPERA set STS = '#' where OPERA = '18'"_s);
        TV_OPERA_fm fm(*f.nk, nullptr, fb::Value(), fb::Value(u"18"_s), 0);
        activate(&fm);
        bool checked = false;
        whenModal<TV_OPERA_bk>([&checked](TV_OPERA_bk& card) {
            QCOMPARE(card.windowTitle(), u"  \"Код\", \"Вид операции\""_s);
            QCOMPARE(card.eOPERA->text(), u"18"_s);
            QVERIFY(card.eOPERA->isReadOnly());
            QVERIFY(card.mNAM->isReadOnly());
            QCOMPARE(card.lSTS->text(), u"отключен"_s);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
            // The card stays open and its data set stays in Browse, so no edit was started and
            // nothing can be saved.
            QVERIFY(card.isVisible()); // Ctrl+Enter does nothing
            QCOMPARE(card.dataSet()->state(), fb::DataSet::Browse);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            checked = true;
        });
        QTest::keyClick(fm.g, Qt::Key_Backspace);
        QVERIFY(checked);
        // Opening and closing the card left the status as it was.
        QCOMPARE(opera(u"STS"_s, u"18"_s), u"#"_s);
    }

    // A wording longer than its column is at hand whole: in a tooltip over the list, and in the card, which
    // the keyboard scrolls to its end.
    void theWholeWordingIsAtHand() {
        const QString wording = opera(u"NAM"_s, u"01"_s);
        TV_OPERA_fm fm(*f.nk, nullptr, fb::Value(), fb::Value(u"01"_s), 0);
        activate(&fm);
        // The cell of column 1 in the current row, the row of code 01. The help event is built at
        // its centre, with the matching global position, and sent straight to the viewport as a
        // hover would.
        const QRect cell = fm.g->visualRect(fm.g->model()->index(fm.g->dataSet()->position(), 1));
        QHelpEvent help(QEvent::ToolTip, cell.center(), fm.g->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(fm.g->viewport(), &help);
        // QTRY_VERIFY polls until the tooltip shows. Its text is compared with the wording
        // HTML-escaped, because the tooltip text is escaped.
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY(QToolTip::text().contains(wording.toHtmlEscaped()));
        QToolTip::hideText();

        bool scrolled = false;
        whenModal<TV_OPERA_bk>([&scrolled](TV_OPERA_bk& card) {
            // The card opens with the focus in the wording, so the keys go to it without a click.
            QCOMPARE(QApplication::focusWidget(), card.mNAM);
            QScrollBar* bar = card.mNAM->verticalScrollBar();
            // A maximum above zero means the wording does not fit, so there is something to
            // scroll.
            QVERIFY(bar->maximum() > 0);
            QCOMPARE(bar->value(), 0);
            // Page after page down to the end of the longest wording.
            for (int page = 0; page < 30 && bar->value() < bar->maximum(); ++page)
                QTest::keyClick(card.mNAM, Qt::Key_PageDown);
            QTRY_COMPARE(bar->value(), bar->maximum());
            scrolled = true;
            QTest::keyClick(card.mNAM, Qt::Key_Escape);
        });
        QTest::keyClick(fm.g, Qt::Key_Backspace);
        QVERIFY(scrolled);
        // Scrolling through the read-only card left the wording unchanged.
        QCOMPARE(opera(u"NAM"_s, u"01"_s), wording);
    }

    void choosingOffersTheCodesInUseAndLocksTab() {
        // Code 06 is switched off, so the choice must not offer it.
        f.exec(u"update V_OPERA set STS = '#' where OPERA = '06'"_s);
        // With these arguments only the codes in use are listed: 06 cannot be found, while 02, the
        // starting row, can.
        TV_OPERA_fm fm(*f.nk, nullptr, fb::Value(QString(u""_s)), fb::Value(u"02"_s), 2);
        activate(&fm);
        QVERIFY(!fm.g->dataSet()->locate(u"OPERA"_s, u"06"_s));
        QVERIFY(fm.g->dataSet()->locate(u"OPERA"_s, u"02"_s));
        // Tab is locked while choosing, so code 02 keeps its empty status.
        QTest::keyClick(fm.g, Qt::Key_Tab);
        QCOMPARE(opera(u"STS"_s, u"02"_s), QString(u""_s));
        // Return hands back the current row, code 02.
        QTest::keyClick(fm.g, Qt::Key_Return);
        auto rec = uitest::TakeRecordOf(fm);
        QVERIFY(rec);
        QCOMPARE((*rec)[u"OPERA"_s].toString(), u"02"_s);
    }
};

QTEST_MAIN(OperaTest)
#include "opera_fm_test.moc"
