// The register window and the entry card driven by keys over a real embedded database.
#include "uitest.h"

#include "core/appenv.h"
#include "core/ui/nkcaption.h"
#include "core/ui/nkdatetimeeditEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "core/ui/nknumbereditEh.h"
#include "refbooks/ui/s_klien_fm.h"
#include "register/ui/toglav_bk.h"
#include "register/ui/toglav_bk_opera.h"
#include "register/ui/toglav_flt.h"
#include "register/ui/toglav_fm.h"
#include "register/ui/toglav_sum.h"
#include "register/ui/toper_fm.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;
using oglav::Mode;
using uitest::activate;
using uitest::typeText;
using uitest::whenModal;

class OglavFmTest : public QObject {
    Q_OBJECT
    uitest::Fixture f;

    // Builds one insert into OGLAV: DOK_F is the number as text, DAT_F is always 2026-02-01, KLIEN
    // is always 'Альфа', and an empty DAT_G or DAT_R becomes SQL null. `more` adds column names
    // and `values` adds their values, each starting with a comma, so they must match in count. For
    // example, entry(9001, "rf", "2026-02-01", "", ", SKORR", ", 'k'") gives values (9001, 'rf',
    // '2026-02-01', '9001', '2026-02-01', null, 'Альфа', 'k').
    void entry(int nmr, const QString& oper, const QString& datG, const QString& datR,
               const QString& more = {}, const QString& values = {}) {
        f.exec(u"insert into OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_G, DAT_R, KLIEN"_s + more + u") values ("_s +
               QString::number(nmr) + u", '"_s + oper + u"', '2026-02-01', '"_s + QString::number(nmr) +
               u"', "_s + (datG.isEmpty() ? u"null"_s : u"'"_s + datG + u"'"_s) + u", "_s +
               (datR.isEmpty() ? u"null"_s : u"'"_s + datR + u"'"_s) + u", 'Альфа'"_s + values + u")"_s);
    }
    // Counts every OGLAV row in the database, not only the rows the open window lists.
    int rows() { return f.stored(u"select count(*) from OGLAV"_s).toInt(); }
    // Looks up a hint label by its object name and gives null when there is none. The shown list
    // checks for null before using it.
    static QLabel* hint(TOGLAV_fm& fm, const QString& name) { return fm.findChild<QLabel*>(name); }

private Q_SLOTS:
    // The clock is fixed at 10 February 2026, so the cards' default dates and the rate columns
    // offered are those of 2026. Both counterparties stay for the whole run, because init only
    // empties OGLAV.
    void initTestCase() {
        f.start();
        core::setClock([] { return QDateTime(QDate(2026, 2, 10), QTime(10, 0)); });
        f.exec(u"insert into S_KLIEN (NMR, KLIEN, NAMEP, STS, L_NDS, VIDAN, OPERA) "
               u"values (8001, 'Альфа', 'ООО Альфа', '', '', '1', '01')"_s);
        // Бета has VIDAN '2', which the received-invoice test expects the card to take from here.
        f.exec(u"insert into S_KLIEN (NMR, KLIEN, NAMEP, STS, L_NDS, VIDAN, OPERA) "
               u"values (8002, 'Бета', 'ООО Бета', '-', '', '2', '02')"_s);
    }
    void cleanupTestCase() {
        core::setClock({});
        f.stop();
    }
    void cleanup() { uitest::dropPendingModals(); }
    // Runs before each test: OGLAV is emptied, the record of questions is cleared and every
    // confirmation is answered yes unless a test sets f.answer itself.
    void init() {
        f.exec(u"delete from OGLAV"_s);
        f.asked.clear();
        f.answer = true;
    }

    // For each register mode, the hint labels that must be visible with a tooltip and those that
    // must be hidden. The dp row shows only lTab and lIns.
    void eachModeOffersItsActions_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        QTest::newRow("fr") << int(Mode::fr) << QStringList{u"lCopy"_s, u"lPrn"_s, u"lFlt"_s, u"lDel"_s}
                            << QStringList{u"lSum"_s};
        QTest::newRow("fp") << int(Mode::fp) << QStringList{u"lPrn"_s, u"lFlt"_s, u"lDel"_s}
                            << QStringList{u"lSum"_s, u"lCopy"_s};
        QTest::newRow("kr") << int(Mode::kr) << QStringList{u"lSum"_s, u"lPrn"_s, u"lFlt"_s}
                            << QStringList{u"lCopy"_s};
        QTest::newRow("dp") << int(Mode::dp) << QStringList{u"lTab"_s, u"lIns"_s}
                            << QStringList{u"lSum"_s, u"lCopy"_s, u"lPrn"_s, u"lFlt"_s, u"lDel"_s};
    }
    void eachModeOffersItsActions() {
        QFETCH(int, mode);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        TOGLAV_fm fm(*f.nk, Mode(mode));
        activate(&fm);
        for (const QString& h : shown) {
            QVERIFY2(hint(fm, h) && hint(fm, h)->isVisible(), qPrintable(h));
            QVERIFY(!hint(fm, h)->toolTip().isEmpty());
        }
        for (const QString& h : hidden)
            QVERIFY2(!hint(fm, h)->isVisible(), qPrintable(h));
        // Copy is enabled only in fr, and the totals action only in kr and kp, whatever the hints
        // show.
        QCOMPARE(fm.aCopy->isEnabled(), Mode(mode) == Mode::fr);
        QCOMPARE(fm.aSum->isEnabled(), Mode(mode) == Mode::kr || Mode(mode) == Mode::kp);
    }

    // In a book window the columns come in groups, one for each rate in force on the fixed date.
    void theBooksHaveColumnGroupsForTodaysRates() {
        TOGLAV_fm fm(*f.nk, Mode::kr);
        activate(&fm);
        QStringList titles;
        for (int i = 0; i < fm.g->model()->columnCount(); ++i)
            titles << fm.g->model()->headerData(i, Qt::Horizontal).toString();
        for (const QString& t :
             {u"Стоим [22%]"_s, u"НДС [22%]"_s, u"Стоим [5%]"_s, u"НДС [7%]"_s, u"Стоим [20%]"_s})
            QVERIFY2(titles.contains(t), qPrintable(t));
        // Group 1 is shown first; Right moves on to the next group.
        const int book = titles.indexOf(u"Оплата"_s);
        QVERIFY(!fm.g->isColumnHidden(book));
        QTest::keyClick(fm.g, Qt::Key_Right);
        QVERIFY(fm.g->isColumnHidden(book));
    }

    // The road of a received invoice: the journal, then the purchase book once it has a book date.
    void aReceivedInvoiceReachesTheJournalAndThenTheBook() {
        {
            // Each window lives only inside its block, so it is destroyed before the next window
            // over the same rows is opened.
            TOGLAV_fm fm(*f.nk, Mode::fp);
            activate(&fm);
            // The counterparty list comes up at once over the new card; choosing the seller fills its
            // defaults. Each step waits for its window in turn: a step never waits inside another.
            whenModal<TS_KLIEN_fm>([this](TS_KLIEN_fm& list) {
                // locate makes Бета the current row; the Return at the end of this handler picks
                // it.
                QVERIFY(list.g->dataSet()->locate(u"KLIEN"_s, u"Бета"_s));
                whenModal<TOGLAV_bk>([](TOGLAV_bk& card) {
                    QCOMPARE(card.windowTitle(), u"  запись в журнал [Плательщик НДС]"_s);
                    QCOMPARE(card.eKLIEN->text(), u"Бета"_s);
                    QCOMPARE(card.dataSet()->value(u"VIDAN"_s).toString(), u"2"_s);
                    // The journal date defaults to today of the fixed clock.
                    QCOMPARE(card.eDAT_G->Value(), QDate(2026, 2, 10));
                    typeText(card.eDOK_F, u"П-15"_s);
                    // In 2026 the general rate is 22 %.
                    auto* sto22 = card.panel[0].sto[oglav::R22];
                    QVERIFY(sto22->isVisible());
                    QVERIFY(!card.panel[0].sto[oglav::R20]->isVisible());
                    sto22->setFocus();
                    typeText(sto22, u"1000"_s);
                    QTest::keyClick(sto22, Qt::Key_Tab);
                    // 1000 at 22 % gives 220 of tax and 1220 in all; fromScaled(122000, 2) is
                    // 122000 hundredths. Spaces are removed because the shown text groups digits,
                    // and the decimal sign is a comma.
                    QCOMPARE(card.panel[0].nal[oglav::R22]->text().remove(u' '), u"220,00"_s);
                    QCOMPARE(*card.panel[0].totalSum->Value(), core::Decimal::fromScaled(122000, 2));
                    QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
                });
                QTest::keyClick(list.g, Qt::Key_Return);
            });
            // Insert starts the whole chain. Each handler is registered before the key that opens
            // its window.
            QTest::keyClick(fm.g, Qt::Key_Insert);
            // QTRY waits because the chain runs in nested modal loops after the key returns.
            QTRY_COMPARE(rows(), 1);
            QTRY_VERIFY(!QApplication::activeModalWidget());
            QCOMPARE(fm.g->dataSet()->rowCount(), 1);
        }
        QCOMPARE(
            f.stored(
                u"select OPER || ' ' || KLIEN || ' ' || SUM_P || ' ' || NAL_22_P || ' ' || NAL_P from OGLAV"_s),
            u"pf Бета 1220.00 220.00 220.00"_s);
        // The row has no DAT_R yet, so the purchase book opened next lists nothing.
        QCOMPARE(f.stored(u"select count(*) from OGLAV where DAT_R is not null"_s), u"0"_s);
        {
            TOGLAV_fm book(*f.nk, Mode::kp);
            activate(&book);
            QCOMPARE(book.g->dataSet()->rowCount(), 0);
        }
        {
            TOGLAV_fm fm(*f.nk, Mode::fp);
            activate(&fm);
            // Backspace on the journal row opens its card. Giving it a book date is what moves the
            // row into the kp list.
            whenModal<TOGLAV_bk>([](TOGLAV_bk& card) {
                card.eDAT_R->setFocus();
                card.eDAT_R->setValue(QDate(2026, 2, 12));
                QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
            });
            QTest::keyClick(fm.g, Qt::Key_Backspace);
            QTRY_VERIFY(!QApplication::activeModalWidget());
        }
        TOGLAV_fm book(*f.nk, Mode::kp);
        activate(&book);
        QCOMPARE(book.g->dataSet()->rowCount(), 1);
        const int sto22 = book.g->dataSet()->fieldIndex(u"STO_22_G"_s);
        QCOMPARE(book.g->dataSet()->value(0, sto22).toString(), u"1000-00 "_s);
        QVERIFY(
            book.g->dataModel()->data(book.g->model()->index(0, 0), Qt::BackgroundRole).isValid()); // grey
        // A journal row is opened in its journal only.
        QTest::keyClick(book.g, Qt::Key_Return);
        QVERIFY(!QApplication::activeModalWidget());
        // Alt+S opens the totals of the book's single row: 1000 of value, 220 of tax, 1220 in all.
        whenModal<TOGLAV_sum>([](TOGLAV_sum& sum) {
            QCOMPARE(sum.field(u"STO_22"_s)->text().remove(u' '), u"1000,00"_s);
            QCOMPARE(sum.field(u"NAL_ALL"_s)->text().remove(u' '), u"220,00"_s);
            QCOMPARE(sum.field(u"SUM_ALL"_s)->text().remove(u' '), u"1220,00"_s);
            sum.accept();
        });
        QTest::keyClick(book.g, Qt::Key_S, Qt::AltModifier);
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }

    // Chooser row 1 leads to a book entry. Saving with DAT_R emptied keeps the card open with a
    // message; once a date is given the card saves a 'pb' row with that date.
    void theCardRefusesABookEntryWithoutItsBookDate() {
        TOGLAV_fm fm(*f.nk, Mode::kp);
        activate(&fm);
        whenModal<TOper_fm>([this](TOper_fm& chooser) {
            chooser.list()->setCurrentRow(1); // "запись в книгу"
            whenModal<TS_KLIEN_fm>([this](TS_KLIEN_fm& list) {
                list.g->dataSet()->locate(u"KLIEN"_s, u"Бета"_s);
                whenModal<TOGLAV_bk>([this](TOGLAV_bk& card) {
                    QCOMPARE(card.eKLIEN->text(), u"Бета"_s);
                    card.eDOK_F->setFocus();
                    typeText(card.eDOK_F, u"7"_s);
                    // An invalid QDate empties the book date.
                    card.eDAT_R->setValue(QDate());
                    QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
                    QVERIFY(card.isVisible());
                    QVERIFY(f.messages().last().contains(u"в Книге от"_s));
                    card.eDAT_R->setValue(QDate(2026, 2, 11));
                    QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
                });
                QTest::keyClick(list.g, Qt::Key_Return);
            });
            QTest::keyClick(chooser.list(), Qt::Key_Return);
        });
        QTest::keyClick(fm.g, Qt::Key_Insert);
        QTRY_COMPARE(rows(), 1);
        QCOMPARE(f.stored(u"select OPER || ' ' || DAT_R from OGLAV"_s), u"pb 2026-02-11"_s);
    }

    // Esc in the chooser ends the chain at once. After Return in the chooser, Esc in the
    // counterparty list ends it too. Neither path adds a row to the database or to the list.
    void cancellingTheChooserOrTheCounterpartyCreatesNothing() {
        TOGLAV_fm fm(*f.nk, Mode::kr);
        activate(&fm);
        whenModal<TOper_fm>([](TOper_fm& chooser) { QTest::keyClick(chooser.list(), Qt::Key_Escape); });
        QTest::keyClick(fm.g, Qt::Key_Insert);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        whenModal<TOper_fm>([](TOper_fm& chooser) {
            whenModal<TS_KLIEN_fm>([](TS_KLIEN_fm& list) { QTest::keyClick(list.g, Qt::Key_Escape); });
            QTest::keyClick(chooser.list(), Qt::Key_Return);
        });
        QTest::keyClick(fm.g, Qt::Key_Insert);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(rows(), 0);
        QCOMPARE(fm.g->dataSet()->rowCount(), 0);
    }

    void containedTaxSplitsWhatIsTypedOnBothPanels() {
        // A journal row with SKORR 'k'. Its card shows the second panel, panel[1], which this test
        // fills.
        entry(9001, u"rf"_s, u"2026-02-01"_s, QString(), u", SKORR"_s, u", 'k'"_s);
        TOGLAV_fm fm(*f.nk, Mode::fr);
        activate(&fm);
        whenModal<TOGLAV_bk>([](TOGLAV_bk& card) {
            QVERIFY(card.panel[1].box->isVisible());
            card.cNDS->setFocus();
            // Space switches cNDS to contained tax, so a typed sum is split into value and tax.
            // For 122 at 22 %: 122 / 1.22 = 100 of value and 22 of tax. For 61 on the second
            // panel: 50 and 11.
            QTest::keyClick(card.cNDS, Qt::Key_Space); // "выделен"
            QCOMPARE(card.taxMode(), oglav::TaxMode::Contained);
            for (int k = 0; k < 2; ++k) {
                auto* sum = card.panel[size_t(k)].sum[oglav::R22];
                sum->setFocus();
                typeText(sum, k == 0 ? u"122"_s : u"61"_s);
                QTest::keyClick(sum, Qt::Key_Tab);
            }
            QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
        });
        QTest::keyClick(fm.g, Qt::Key_Backspace);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(f.stored(u"select STO_22_R || ' ' || NAL_22_R || ' ' || SUM_R || ' ' || STO_22_P || ' ' || "
                          u"NAL_22_P || ' ' || SUM_P from OGLAV"_s),
                 u"100.00 22.00 122.00 50.00 11.00 61.00"_s);
    }

    // The editor starts with "01" in its first field. An unknown code ("99") keeps it open with a
    // message quoting the code and puts focus back on that field. After the code is cleared, "13"
    // in the third field is accepted. opera() joins the filled fields with ';' and skips the empty
    // one, giving "01;13".
    void theKindsOfOperationAreChosenFromTheirList() {
        TOGLAV_bk_Opera ed(*f.nk, u"01"_s);
        activate(&ed);
        QCOMPARE(ed.windowTitle(), u"  Вид операции"_s);
        QCOMPARE(ed.eCode[0]->text(), u"01"_s);
        typeText(ed.eCode[1], u"99"_s);
        auto* ok = ed.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        ok->click();
        QVERIFY(ed.isVisible()); // 99 is no kind of operation
        QVERIFY(f.messages().last().contains(u"\"99\""_s));
        QCOMPARE(QApplication::focusWidget(), ed.eCode[1]);
        ed.eCode[1]->clear();
        typeText(ed.eCode[2], u"13"_s);
        ok->click();
        QVERIFY(!ed.isVisible());
        QCOMPARE(ed.result(), int(QDialog::Accepted));
        QCOMPARE(ed.opera(), u"01;13"_s);
    }

    // A print item whose form is not available answers with a message instead of printing.
    void printItemsWithoutTheirFormSaySo() {
        TOGLAV_fm fm(*f.nk, Mode::kr);
        activate(&fm);
        QCOMPARE(fm.pmPrint->actions().first()->text(), u"Книга продаж"_s);
        fm.pmPrint->actions().first()->trigger();
        QCOMPARE(f.messages().last(), u"Эта функция пока недоступна"_s);
    }

    void tabWritesOnlyTheMark() {
        entry(9001, u"rf"_s, u"2026-02-01"_s, QString());
        TOGLAV_fm fm(*f.nk, Mode::fr);
        activate(&fm);
        // Another user changes the note of the same entry after the list was read.
        fb::Connection other;
        other.attach(f.folder->embedded());
        {
            fb::Transaction tr(other, fb::Transaction::Write);
            fb::Statement(tr, u"update OGLAV set PRM = 'чужая правка' where NMR = 9001"_s).execute();
            tr.commit();
        }
        // The first Tab sets STS to 1 and leaves the other connection's PRM in place, so only the
        // mark is written. The window then shows that PRM too. The second Tab turns the mark back
        // to 0.
        QTest::keyClick(fm.g, Qt::Key_Tab);
        QCOMPARE(f.stored(u"select STS || ' ' || PRM from OGLAV"_s), u"1 чужая правка"_s);
        QCOMPARE(fm.g->dataSet()->value(u"PRM"_s).toString(), u"чужая правка"_s);
        QTest::keyClick(fm.g, Qt::Key_Tab);
        QCOMPARE(f.stored(u"select STS from OGLAV"_s), u"0"_s);
    }

    void rowsMoveOnlyWithinOneDate_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("journal") << int(Mode::fr);
        QTest::newRow("sheets") << int(Mode::dr);
    }
    // Ctrl+Up and Ctrl+Down swap the contents of the current row with its neighbour, but only when
    // both rows share a date. A journal uses DAT_G for this and a sheet uses DAT_F. NMR stays with
    // its place, so the PRM values are what change hands.
    void rowsMoveOnlyWithinOneDate() {
        QFETCH(int, mode);
        const bool sheets = Mode(mode) == Mode::dr;
        const QString oper = sheets ? u"dr"_s : u"rf"_s;
        // Two rows of one date and a third of the next day (the sheet date is DAT_F, the journal's DAT_G).
        for (int i = 0; i < 3; ++i) {
            const QString day = i < 2 ? u"2026-02-01"_s : u"2026-02-02"_s;
            // %1 appears twice, for NMR and DOK_F. The chained arg calls fill %1, then %2–%4, then
            // %5. For i = 2: NMR 9003, a date of 2026-02-02 and 'строка 3'.
            f.exec(u"insert into OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_G, KLIEN, PRM) values (%1, '%2', '%3', "
                   u"'%1', %4, "
                   u"'Альфа', 'строка %5')"_s.arg(9001 + i)
                       .arg(oper, day, sheets ? u"null"_s : u"'"_s + day + u"'"_s)
                       .arg(i + 1));
        }
        TOGLAV_fm fm(*f.nk, Mode(mode));
        activate(&fm);
        fb::DataSet& ds = *fm.g->dataSet();
        QCOMPARE(ds.rowCount(), 3);
        ds.setPosition(0);
        // Row 0 has no row above it, so Ctrl+Up changes nothing.
        QTest::keyClick(fm.g, Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(f.stored(u"select PRM from OGLAV where NMR = 9001"_s), u"строка 1"_s);
        ds.setPosition(1);
        QTest::keyClick(fm.g, Qt::Key_Down, Qt::ControlModifier); // the next row has another date
        QCOMPARE(f.stored(u"select PRM from OGLAV where NMR = 9002"_s), u"строка 2"_s);
        // Rows 0 and 1 share a date, so they swap, and the cursor follows the moved row to
        // position 0.
        QTest::keyClick(fm.g, Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(f.stored(u"select PRM from OGLAV where NMR = 9001"_s), u"строка 2"_s);
        QCOMPARE(f.stored(u"select PRM from OGLAV where NMR = 9002"_s), u"строка 1"_s);
        QCOMPARE(ds.position(), 0);
        QCOMPARE(ds.value(u"PRM"_s).toString(), u"строка 2"_s);
        QCOMPARE(ds.value(1, u"PRM"_s).toString(), u"строка 1"_s);
    }

    // The sales book lists the two book rows (rb, ra) and the journal row 9002, which appears
    // because it has a DAT_R. Delete on 9002 alone is refused with "Запрет". After Ctrl+A,
    // deleting removes only the book rows and leaves 9002.
    void deletingFromABookSkipsTheJournalRows() {
        entry(9001, u"rb"_s, QString(), u"2026-02-01"_s);
        entry(9002, u"rf"_s, u"2026-02-01"_s, u"2026-02-01"_s, u", STO_20_R, SUM_R"_s, u", 10, 10"_s);
        entry(9003, u"ra"_s, QString(), u"2026-02-01"_s);
        TOGLAV_fm fm(*f.nk, Mode::kr);
        activate(&fm);
        QCOMPARE(fm.g->dataSet()->rowCount(), 3);
        fm.g->dataSet()->locate(u"NMR"_s, 9002);
        QTest::keyClick(fm.g, Qt::Key_Delete);
        QCOMPARE(f.messages().last(), u"Запрет"_s);
        QCOMPARE(rows(), 3);
        QTest::keyClick(fm.g, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(fm.g, Qt::Key_Delete);
        QCOMPARE(f.stored(u"select list(NMR) from OGLAV"_s), u"9002"_s);
        QCOMPARE(fm.g->dataSet()->rowCount(), 1);
    }

    void theFilterRereadsTheListAndSaysWhatItHolds() {
        entry(9001, u"pf"_s, u"2026-01-15"_s, QString());
        // Only 9001 exists at this point, so only it gets Бета and the mark.
        f.exec(u"update OGLAV set KLIEN = 'Бета', STS = 1"_s);
        // 9002 falls after the filter's end date and has no mark, so the filter leaves only 9001.
        entry(9002, u"pf"_s, u"2026-04-15"_s, QString());
        TOGLAV_fm fm(*f.nk, Mode::fp);
        activate(&fm);
        QCOMPARE(fm.g->dataSet()->rowCount(), 2);
        QVERIFY(fm.lFilter->text().isEmpty());
        whenModal<TOGLAV_flt>([](TOGLAV_flt& flt) {
            QCOMPARE(flt.eDT1->Caption()->text(), u"Журнал с"_s);
            flt.eDT1->setValue(QDate(2026, 1, 1));
            flt.eDT2->setValue(QDate(2026, 3, 31));
            flt.cSTS->setCurrentIndex(1);
            flt.accept();
        });
        // Alt+F opens the filter. Accepting it rereads the list and writes the chosen range and
        // mark into lFilter.
        QTest::keyClick(fm.g, Qt::Key_F, Qt::AltModifier);
        QTRY_COMPARE(fm.g->dataSet()->rowCount(), 1);
        QCOMPARE(fm.lFilter->text(), u" [ 01.01.26-31.03.26,,с меткой ]"_s);
        QCOMPARE(fm.g->dataSet()->value(u"KLIEN"_s).toString(), u"Бета"_s);
    }
};

// QTEST_MAIN supplies main. Because the test class with Q_OBJECT is declared in this .cpp, its moc
// output is included on the next line.
QTEST_MAIN(OglavFmTest)
#include "oglav_fm_test.moc"
