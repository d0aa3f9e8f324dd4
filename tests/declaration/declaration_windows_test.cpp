// The title page and the editors of sections 1 to 7 driven by keys over a real embedded database: the new-row
// step, the fields the title page writes and refuses, section 3's taxes and totals while typing and its
// proposal from the books, section 2 from the register, the examples of sections 4 to 7 with the saving of
// their lines, a formed declaration read-only everywhere, and a new block left in its chooser.
#include "layoutcheck.h"
#include "uitest.h"

#include "core/ui/nkcheckboxEh.h"
#include "core/ui/nkcomboboxEh.h"
#include "core/ui/nkdatetimeeditEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "core/ui/nknumbereditEh.h"
#include "declaration/ta19nds_dm.h"
#include "declaration/ui/a19nds_install.h"
#include "declaration/ui/a19nds_sections.h"
#include "declaration/ui/ta19nds010_bk.h"
#include "declaration/ui/ta19nds020.h"
#include "declaration/ui/ta19nds030_bk.h"
#include "declaration/ui/ta19nds031.h"
#include "declaration/ui/ta19nds032.h"
#include "declaration/ui/ta19nds_bk.h"
#include "declaration/ui/ta19nds_v_oper_fm.h"
#include "refbooks/ui/s_klien_fm.h"

#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;
using uitest::activate;

namespace {

// Looks up a line edit by object name. A missing field yields a text such as "<no eR040P080>", so
// a comparison fails and names the field instead of dereferencing null.
QString textOf(QWidget* w, const QString& name) {
    auto* e = w->findChild<QLineEdit*>(name);
    return e ? e->text() : u"<no "_s + name + u'>';
}

// Types a value into a field of the window as a user does: the field takes the focus, the keys replace its
// text.
void typeInto(QWidget* w, const QString& name, const QString& text) {
    auto* e = w->findChild<QLineEdit*>(name);
    // A missing field fails the check with its name as the message.
    QVERIFY2(e, qPrintable(name));
    e->setFocus();
    // Selecting all first makes the typed keys replace the old text instead of being inserted into
    // it.
    e->selectAll();
    uitest::typeText(e, text);
}

// Runs `act` on the next modal window that is not a block card (the chooser a new block opens).
void whenChooser(std::function<void(QWidget&)> act) {
    // Polls every 5 ms for a modal window. The timer is parented to the application and deletes
    // itself once it has fired.
    auto* t = new QTimer(qApp);
    t->setObjectName(u"whenModal"_s);
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, act] {
        QWidget* w = QApplication::activeModalWidget();
        // Skips ticks while no modal is visible or while the modal is a block card, so the action
        // reaches the chooser and not the card it may open.
        if (!w || !w->isVisible() || qobject_cast<TA19NDSBlock_bk*>(w))
            return;
        // The timer stops before `act` runs, so the action runs at most once even if `act` spins
        // the event loop or opens another modal.
        t->stop();
        t->deleteLater();
        act(*w);
    });
    t->start();
}

} // namespace

// Each test gets a new data module in init. The tables the tests fill are emptied in cleanup, so
// no test depends on another's rows.
class DeclarationWindowsTest : public QObject {
    Q_OBJECT
    uitest::Fixture f;
    std::unique_ptr<TA19NDS_dm> dm;

    // Reads one column of the A19NDS row with the given NMR. The SELECT is built by concatenation
    // from the column name and number the tests pass.
    QString stored(const QString& column, qint64 nmr) {
        return f.stored(u"select "_s + column + u" from A19NDS where NMR = "_s + QString::number(nmr));
    }
    // A stored declaration of the second quarter of 2023, open in the data module.
    qint64 declaration() {
        dm->InsertNew(u"2023"_s, u"22"_s, QDate(2023, 7, 20));
        // NMR is read after NewRowStep and before post. OpenDeclaration then opens the row again
        // by that number, so every editor a test builds afterwards works on a stored declaration.
        dm->NewRowStep();
        const qint64 nmr = dm->qA19NDS().value(u"NMR"_s).toInt();
        dm->qA19NDS().post();
        dm->OpenDeclaration(nmr);
        return nmr;
    }
    // Rewrites every S_OFFIC row with the given LIC and INN and a fixed name, KPP, OKTMO and head.
    // The title-page tests expect MESTO and the tax office codes to follow LIC and INN.
    void organization(const QString& lic, const QString& inn) {
        f.exec(u"update S_OFFIC set LIC = '"_s + lic + u"', NAMEP = 'ООО Ромашка', INN = '"_s + inn +
               u"', KPP = '770101001', OKTMO = '45382000', FMO = 'Иванов'"_s);
    }

private Q_SLOTS:
    void initTestCase() {
        f.start();
        // Counterparty 8101, 'Гамма', is shared by the section 2 tests. They load it from the
        // books and choose it by its KLIEN name.
        f.exec(
            u"insert into S_KLIEN (NMR, KLIEN, NAMEP, INN) values (8101, 'Гамма', 'Gamma GmbH', '9909000003')"_s);
    }
    void cleanupTestCase() {
        // The module is dropped before the fixture stops.
        dm.reset();
        f.stop();
    }
    void init() {
        // Every test starts as an organization ("ul") with INN 7701234567, a new module, no
        // recorded questions and the answer yes.
        organization(u"ul"_s, u"7701234567"_s);
        dm = std::make_unique<TA19NDS_dm>(*f.nk);
        f.asked.clear();
        f.answer = true;
    }
    void cleanup() {
        // Modals left open by a failed step are dropped first. The '*' marks in STR and STS, which
        // the formed-declaration test sets through the title page, are reset before A19NDS and
        // OGLAV are emptied.
        uitest::dropPendingModals();
        dm.reset();
        f.exec(u"update A19NDS set STR = ' ' where STR = '*'"_s);
        f.exec(u"update A19NDS set STS = '' where STS = '*'"_s);
        f.exec(u"delete from A19NDS"_s);
        f.exec(u"delete from OGLAV"_s);
    }

    // Three cases of the values the title page proposes. MESTO follows LIC (214 for "ul", 116 for
    // "ip"). KOR counts earlier declarations of the same year and period, shown as three digits:
    // none gives 000, one 001, two 002.
    void newRowStepOfTheTitlePage_data() {
        QTest::addColumn<QString>("lic");
        QTest::addColumn<QString>("inn");
        QTest::addColumn<QList<int>>("earlier");
        QTest::addColumn<QString>("mesto");
        QTest::addColumn<QString>("kor");
        QTest::newRow("organization, none earlier")
            << u"ul"_s << u"7701234567"_s << QList<int>() << u"214"_s << u"000"_s;
        QTest::newRow("entrepreneur, one earlier")
            << u"ip"_s << u"500100732259"_s << QList<int>{0} << u"116"_s << u"001"_s;
        QTest::newRow("organization, two earlier")
            << u"ul"_s << u"7801234567"_s << QList<int>{0, 1} << u"214"_s << u"002"_s;
    }
    void newRowStepOfTheTitlePage() {
        QFETCH(QString, lic);
        QFETCH(QString, inn);
        QFETCH(QList<int>, earlier);
        QFETCH(QString, mesto);
        QFETCH(QString, kor);
        organization(lic, inn);
        // Earlier rows of 2024 period 24 get NMR 7000 + k and KOR k. With KOR 0 and 1 stored, the
        // new row's expected KOR is 002.
        for (int k : earlier)
            f.exec(u"insert into A19NDS (NMR, GOD, PER, KOR) values ("_s + QString::number(7000 + k) +
                   u", '2024', '24', "_s + QString::number(k) + u")"_s);
        // The card opens on a row that is only inserted, not stored. The values checked below are
        // the ones it shows once activated.
        dm->InsertNew(u"2024"_s, u"24"_s, QDate(2024, 12, 20));
        const qint64 nmr = dm->qA19NDS().value(u"NMR"_s).toInt();
        TA19NDS_bk card(*dm, nullptr);
        activate(&card);
        QCOMPARE(card.eMESTO->text(), mesto);
        // Both tax office codes are the first four digits of the INN, e.g. 7701 for 7701234567.
        QCOMPARE(card.eIFNS1->text(), inn.left(4));
        QCOMPARE(card.eIFNS2->text(), inn.left(4));
        QCOMPARE(card.eKOR->text(), kor);
        QCOMPARE(card.eORG->text(), u"ООО Ромашка"_s);
        QCOMPARE(card.cLIC->keyValue().toString(), lic);
        QVERIFY(card.dDAT->hasFocus());
        // The mark of acceptance waits for the report to be formed.
        QVERIFY(!card.cSTR->isEnabled());
        // Ctrl+Return saves and closes the card. QTRY waits for the card to be hidden, since
        // closing may go through the event loop.
        QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
        QTRY_VERIFY(!card.isVisible());
        QCOMPARE(stored(u"MESTO"_s, nmr), mesto);
        QCOMPARE(stored(u"IFNS2"_s, nmr), inn.left(4));
        // KOR is shown with leading zeros but stored as a number, so "001" is expected as 1 and
        // "000" as 0.
        QCOMPARE(stored(u"KOR"_s, nmr), QString::number(kor.toInt()));
        QCOMPARE(stored(u"INN"_s, nmr), inn);
    }

    // The second count writes ST2; a tax office code with letters or cut short is refused in its field.
    void titlePageWritesItsSheetsAndRefusesAPartialCode() {
        dm->InsertNew(u"2024"_s, u"24"_s, QDate(2024, 12, 20));
        const qint64 nmr = dm->qA19NDS().value(u"NMR"_s).toInt();
        TA19NDS_bk card(*dm, nullptr);
        activate(&card);
        typeInto(&card, u"eST2"_s, u"3"_s);
        // The letter is not accepted, so the field keeps "77": a code cut short that the save must
        // refuse.
        typeInto(&card, u"eIFNS1"_s, u"77ф"_s);
        QCOMPARE(card.eIFNS1->text(), u"77"_s);
        // Saving with the short code leaves the card open and shows the message. The focus returns
        // to the field, and no row with this NMR exists yet.
        QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(card.isVisible());
        QCOMPARE(f.messages().value(0), u"Код ИФНС: четыре цифры"_s);
        QVERIFY(card.eIFNS1->hasFocus());
        QCOMPARE(stored(u"NMR"_s, nmr), u"<none>"_s);
        // The keys go after the "77" still in the focused field, making 7703.
        QTest::keyClicks(card.eIFNS1, u"03"_s);
        QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
        QTRY_VERIFY(!card.isVisible());
        QCOMPARE(stored(u"IFNS1"_s, nmr), u"7703"_s);
        QCOMPARE(stored(u"ST2"_s, nmr), u"3"_s);
        // ST1, never typed, is stored as 0.
        QCOMPARE(stored(u"ST1"_s, nmr), u"0"_s);
    }

    // A year of section 5's period card cut short is refused where it is typed.
    void aPartialYearIsRefused() {
        const qint64 nmr = declaration();
        f.exec(u"insert into A19NDSE (NME, NMR, P010, P020) values (9301, "_s + QString::number(nmr) +
               u", '2022', '21')"_s);
        // The period dataset is reopened on this declaration and put into edit before the card is
        // built, so the card opens on period 9301.
        fb::DataSet& e = dm->qA19NDSE();
        e.close();
        e.setParam(u"NMR_"_s, nmr);
        e.open();
        e.edit();
        TA19NDS050_bk card(*dm, nullptr);
        activate(&card);
        typeInto(&card, u"eP010"_s, u"202"_s);
        // The three-digit year is refused on save and the card stays open with the message.
        QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(card.isVisible());
        QCOMPARE(f.messages().value(0), u"Отчетный год: четыре цифры"_s);
        // Escape on the field abandons the edit: the stored year is still 2022.
        QTest::keyClick(card.eP010, Qt::Key_Escape);
        QTRY_VERIFY(!card.isVisible());
        QCOMPARE(f.stored(u"select P010 from A19NDSE where NME = 9301"_s), u"2022"_s);
    }

    // The tax of a base typed in line 010 and line 118 follow at once, in whole roubles.
    void section3ShowsItsTaxesWhileTyping() {
        const qint64 nmr = declaration();
        TA19NDS030_bk card(*dm, nullptr);
        activate(&card);
        // The caption is the title as the section list shows it; the heading has it whole.
        QCOMPARE(card.windowTitle(),
                 u"    3.    Расчет суммы налога, подлежащей уплате в бюджет по операциям, "
                 u"облагаемым по налоговым ставкам, предусмотренным пунктами 2 - 4 статьи 164 "
                 u"Налог"_s);
        QVERIFY(card.lHeading->text().endsWith(u"статьи 164 Налогового кодекса Российской Федерации"_s));
        QVERIFY(card.fields[u"R030P010A"_s]->hasFocus());
        QTest::keyClicks(card.fields[u"R030P010A"_s], u"1000"_s);
        QCOMPARE(card.fields[u"R030P010B"_s]->text(), u"200"_s);
        QCOMPARE(card.fields[u"R030P110B"_s]->text(), u"200"_s);
        // 1000 at 20/120 is 166.67: the line shows whole roubles and line 118 adds them as shown.
        typeInto(&card, u"eR030P030A"_s, u"1000"_s);
        QCOMPARE(card.fields[u"R030P030B"_s]->text(), u"167"_s);
        QCOMPARE(card.fields[u"R030P110B"_s]->text(), u"367"_s);
        QTest::keyClick(&card, Qt::Key_F3);
        QCOMPARE(card.pc->currentIndex(), 1);
        QVERIFY(card.fields[u"R030P120B"_s]->hasFocus());
        QTest::keyClicks(card.fields[u"R030P120B"_s], u"67"_s);
        QCOMPARE(card.fields[u"R030P190B"_s]->text(), u"67"_s);
        QCOMPARE(card.fields[u"R030P200B"_s]->text(), u"300"_s);
        QVERIFY(card.fields[u"R030P200B"_s]->isReadOnly());
        QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
        QTRY_VERIFY(!card.isVisible());
        QCOMPARE(stored(u"R030P010A"_s, nmr), u"1000"_s);
        QCOMPARE(stored(u"R030P030A"_s, nmr), u"1000"_s);
        QCOMPARE(stored(u"R030P120B"_s, nmr), u"67"_s);
        // Reopening the declaration shows the card's result stored in R010P040 with two decimals,
        // 300.00.
        dm->OpenDeclaration(nmr);
        QCOMPARE(dm->qA19NDS().value(u"R010P040"_s).toString(), u"300.00"_s);
    }

    // Every editor, the section 3 card the densest window of the program, stays on the screen at a large
    // font.
    void everyEditorFitsTheScreenAtALargeFont() {
        declaration();
        const QFont was = QApplication::font();
        // The check runs at 8 and 13 points. The application font is restored after both passes.
        for (int points : {8, 13}) {
            QApplication::setFont(QFont(u"Verdana"_s, points));
            const auto fits = [&](QWidget* w, const QString& name) {
                activate(w);
                const QSize screen = w->screen()->availableGeometry().size();
                // frameGeometry includes the window frame, so the whole window, title bar and all,
                // must fit the screen's available area.
                const QSize size = w->frameGeometry().size();
                QVERIFY2(size.width() <= screen.width() && size.height() <= screen.height(),
                         qPrintable(name + u' ' + QString::number(points)));
                // Every page whole: the pages after the first are seen only here.
                QStringList faults;
                // Each tab of each tab widget is made current and events are processed, so the
                // page is laid out before layoutcheck inspects it. A fault seen on several pages
                // is reported once.
                for (QTabWidget* tabs : w->findChildren<QTabWidget*>())
                    for (int i = 0; i < tabs->count(); ++i) {
                        tabs->setCurrentIndex(i);
                        QApplication::processEvents();
                        faults += layoutcheck::cardFaults(w);
                    }
                faults.removeDuplicates();
                QVERIFY2(faults.isEmpty(),
                         qPrintable(name + u' ' + QString::number(points) + u": "_s + faults.join(u"; "_s)));
                w->hide();
            };
            // Every window SectionWindows lists is built by name and checked, then the title page
            // as well.
            for (const auto& [name, what] : decl::ui::SectionWindows()) {
                auto w = decl::ui::MakeSectionWindow(*f.nk, nullptr, name);
                QVERIFY(w);
                fits(w->window.get(), name);
            }
            TA19NDS_bk title(*dm, nullptr);
            fits(&title, u"A19NDS_bk"_s);
        }
        QApplication::setFont(was);
    }

    // "Заполнить из книг" replaces a typed value only after "Да"; Esc leaves the declaration as it was.
    void section3FromTheBooksAsksBeforeReplacing() {
        const qint64 nmr = declaration();
        f.exec(u"insert into OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, OPERA, STO_20_R, NAL_20_R, NAL_R, SUM_R) "
               u"values (9401, 'rb', '2023-05-10', '1', '2023-05-10', '01', 500, 100, 100, 600)"_s);
        f.exec(u"insert into OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, OPERA, STO_20_P, NAL_20_P, NAL_P, SUM_P) "
               u"values (9402, 'pb', '2023-05-11', '2', '2023-05-11', '01', 200, 40, 40, 240)"_s);
        TA19NDS030_bk card(*dm, nullptr);
        activate(&card);
        // The typed 7 differs from the 500 the books give, so Alt+Z must ask before replacing it.
        QTest::keyClicks(card.fields[u"R030P010A"_s], u"7"_s);
        // Answered no: the question is recorded and the typed 7 stays.
        f.answer = false;
        QTest::keyClick(&card, Qt::Key_Z, Qt::AltModifier);
        QCOMPARE(f.messages().value(0), u"Заполнить раздел 3 из книг"_s);
        QCOMPARE(card.fields[u"R030P010A"_s]->text(), u"7"_s);
        f.answer = true;
        QTest::keyClick(&card, Qt::Key_Z, Qt::AltModifier);
        // Two questions so far: the one answered no and this one answered yes.
        QCOMPARE(f.asked.size(), 2);
        QCOMPARE(card.fields[u"R030P010A"_s]->text(), u"500"_s);
        QCOMPARE(card.fields[u"R030P010B"_s]->text(), u"100"_s);
        QCOMPARE(card.fields[u"R030P120B"_s]->text(), u"40"_s);
        QCOMPARE(card.fields[u"R030P200B"_s]->text(), u"60"_s);
        // Nothing typed differs now: no question.
        QTest::keyClick(&card, Qt::Key_Z, Qt::AltModifier);
        QCOMPARE(f.asked.size(), 2);
        QTest::keyClick(&card, Qt::Key_Escape);
        QTRY_VERIFY(!card.isVisible());
        QCOMPARE(stored(u"R030P010A"_s, nmr), u"0"_s);
    }

    // "Загрузить" says the blocks will be replaced and replaces them only after "Да".
    void section2LoadAsksBeforeReplacing() {
        const qint64 nmr = declaration();
        // An existing block 9501 with P080 999 shows whether the load replaced it.
        f.exec(u"insert into A19NDSA (NMA, NMR, KLIEN, P080) values (9501, "_s + QString::number(nmr) +
               u", 'Гамма', 999)"_s);
        // One book entry of 'Гамма' with tax 50 and total 300 is what the load should turn into a
        // block.
        f.exec(
            u"insert into OGLAV (NMR, OPER, NAGEN, METKA, DAT_F, DOK_F, DAT_G, KLIEN, OPERA, NAL_20_R, "
            u"NAL_R, "
            u"SUM_R) values (9502, 'rf', 'n', 'a', '2023-04-20', 'Н-1', '2023-04-20', 'Гамма', '06', 50, 50, "
            u"300)"_s);
        TA19NDS020_fm fm(*dm, nmr, nullptr);
        activate(&fm);
        QCOMPARE(fm.g->dataSet()->rowCount(), 1);
        f.answer = false;
        QTest::keyClick(fm.g, Qt::Key_Z, Qt::AltModifier);
        // The question's lines are an empty first line, the action and the warning. Answering no
        // keeps block 9501 and its 999.
        QCOMPARE(f.asked.value(0).lines,
                 (QStringList{QString(), u"Загрузить"_s, u"имеющиеся блоки раздела 2 будут заменены"_s}));
        QCOMPARE(f.stored(u"select P080 from A19NDSA where NMA = 9501"_s), u"999"_s);
        f.answer = true;
        QTest::keyClick(fm.g, Qt::Key_Z, Qt::AltModifier);
        // After yes the list still has one row, but it is the new block: 9501 is gone, and the row
        // has 50 in P090 and 50.00 in P060.
        QCOMPARE(fm.g->dataSet()->rowCount(), 1);
        QCOMPARE(f.stored(u"select count(*) from A19NDSA where NMA = 9501"_s), u"0"_s);
        QCOMPARE(fm.g->dataSet()->value(u"P090"_s).toString(), u"50"_s);
        QCOMPARE(fm.g->dataSet()->value(u"P060"_s).toString(), u"50.00"_s);
    }

    // Section 4: a block with deductions 100 and restored tax 30 and line 080 = 10 gives 60 in line 120. The
    // lines are written when saved: leaving them asks, Esc takes them back, "Сохранить" writes.
    void section4ExampleAndItsLinesWrittenWhenSaved() {
        const qint64 nmr = declaration();
        f.exec(u"insert into A19NDSD (NMD, NMR, P010, P030, P040, P050) values (9601, "_s +
               QString::number(nmr) + u", '1010401', 100, 0, 30)"_s);
        TA19NDS040_fm fm(*dm, nmr, nullptr);
        activate(&fm);
        // Block creation is on while the list page is shown.
        QTRY_VERIFY(fm.aIns->isEnabled());
        QTest::keyClick(fm.g, Qt::Key_F3);
        QCOMPARE(fm.pc->currentIndex(), 1);
        // On the lines page block creation is off.
        QVERIFY(!fm.aIns->isEnabled());
        QCOMPARE(textOf(&fm, u"eR040P060"_s), u"1010447"_s);
        QCOMPARE(textOf(&fm, u"eR040P120"_s), u"70"_s);
        typeInto(&fm, u"eR040P080"_s, u"10"_s);
        QCOMPARE(textOf(&fm, u"eR040P120"_s), u"60"_s);
        QCOMPARE(textOf(&fm, u"eR040P130"_s), u"0"_s);
        QCOMPARE(stored(u"R040P080"_s, nmr), u"0"_s);
        // F2 from the field asks to save. With yes, 10 is written, the focus returns to the grid
        // and block creation comes back.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QCOMPARE(f.messages().value(0), u"Сохранить изменения"_s);
        QCOMPARE(stored(u"R040P080"_s, nmr), u"10"_s);
        QVERIFY(fm.g->hasFocus());
        QTRY_VERIFY(fm.aIns->isEnabled());

        // Second round: Escape takes back the typed 20 without a question and returns to the list
        // page. The stored value stays 10 and the question count stays 1.
        QTest::keyClick(fm.g, Qt::Key_F3);
        typeInto(&fm, u"eR040P080"_s, u"20"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(fm.isVisible());
        QCOMPARE(fm.pc->currentIndex(), 0);
        QCOMPARE(stored(u"R040P080"_s, nmr), u"10"_s);
        QCOMPARE(f.asked.size(), 1);

        // Leaving the lines by the mouse asks as F2 does.
        QTest::keyClick(fm.g, Qt::Key_F3);
        typeInto(&fm, u"eR040P080"_s, u"12"_s);
        QTabBar* tabs = fm.pc->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        QCOMPARE(f.asked.size(), 2);
        QCOMPARE(stored(u"R040P080"_s, nmr), u"12"_s);
        QCOMPARE(fm.pc->currentIndex(), 0);

        // Third round: the lines page shows the stored 12. "Сохранить" writes 15 with no question
        // and returns to the list page.
        QTest::keyClick(fm.g, Qt::Key_F3);
        QCOMPARE(textOf(&fm, u"eR040P080"_s), u"12"_s);
        typeInto(&fm, u"eR040P080"_s, u"15"_s);
        QTest::mouseClick(fm.bSaveSummary, Qt::LeftButton);
        QCOMPARE(stored(u"R040P080"_s, nmr), u"15"_s);
        QCOMPARE(f.asked.size(), 2);
        QCOMPARE(fm.pc->currentIndex(), 0);
        // Escape on the list closes the window.
        QTest::keyClick(fm.g, Qt::Key_Escape);
        QTRY_VERIFY(!fm.isVisible());
    }

    // Section 6 with one block of tax 500 and deductions 200: lines 050, 060 and 160.
    void section6Example() {
        const qint64 nmr = declaration();
        f.exec(u"insert into A19NDSF (NMF, NMR, P010, P030, P040) values (9701, "_s + QString::number(nmr) +
               u", '1010401', 500, 200)"_s);
        TA19NDS060_fm fm(*dm, nmr, nullptr);
        activate(&fm);
        QTest::keyClick(fm.g, Qt::Key_F3);
        QCOMPARE(textOf(&fm, u"eR060P050"_s), u"500"_s);
        QCOMPARE(textOf(&fm, u"eR060P060"_s), u"200"_s);
        QCOMPARE(textOf(&fm, u"eR060P160"_s), u"300"_s);
        QCOMPARE(textOf(&fm, u"eR060P110"_s), u"1010450"_s);
        // The window closes with nothing asked: nothing was changed.
        fm.close();
        QVERIFY(f.asked.isEmpty());
    }

    // Section 5 with two periods, each with one operation: lines 080 and 090 on F4; the operations follow the
    // period.
    void section5Example() {
        const qint64 nmr = declaration();
        const QString n = QString::number(nmr);
        f.exec(u"insert into A19NDSE (NME, NMR, P010, P020) values (9801, "_s + n + u", '2022', '21')"_s);
        f.exec(u"insert into A19NDSE (NME, NMR, P010, P020) values (9802, "_s + n + u", '2022', '22')"_s);
        f.exec(u"insert into A19NDSEA (NMA, NME, P030, P050, P070) values (9811, 9801, '1010401', 10, 1)"_s);
        f.exec(u"insert into A19NDSEA (NMA, NME, P030, P050, P070) values (9812, 9802, '1010402', 20, 2)"_s);
        TA19NDS050_fm fm(*dm, nmr, nullptr);
        activate(&fm);
        // The operations grid follows the current period. After moving down it shows the second
        // period's operation once events are processed, hence QTRY.
        QCOMPARE(fm.gOps->dataSet()->value(u"P030"_s).toString(), u"1010401"_s);
        QTest::keyClick(fm.g, Qt::Key_Down);
        QTRY_COMPARE(fm.gOps->dataSet()->value(u"P030"_s).toString(), u"1010402"_s);
        // F3 moves the focus into the operations grid. There inserting operations is on and
        // inserting periods is off.
        QTest::keyClick(fm.g, Qt::Key_F3);
        QVERIFY(fm.gOps->hasFocus());
        QTRY_VERIFY(fm.aInsOps->isEnabled());
        QVERIFY(!fm.aIns->isEnabled());
        // F4 from the operations grid opens the lines page.
        QTest::keyClick(fm.gOps, Qt::Key_F4);
        QCOMPARE(fm.pc->currentIndex(), 1);
        QCOMPARE(textOf(&fm, u"eR050P080"_s), u"30"_s);
        QCOMPARE(textOf(&fm, u"eR050P090"_s), u"3"_s);
        // F2 from the lines page returns the focus to the periods grid.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QVERIFY(fm.g->hasFocus());
        // Deleting the second period: its operations are no longer shown, the first period's are.
        QCOMPARE(fm.g->dataSet()->value(u"NME"_s).toInt(), 9802);
        // Delete asks first, and with yes removes the second period. The operations grid then
        // shows the first period's operation, and period 9802 is gone from the table.
        QTest::keyClick(fm.g, Qt::Key_Delete);
        QCOMPARE(f.messages().value(0), u"Удалить"_s);
        QCOMPARE(fm.g->dataSet()->rowCount(), 1);
        QTRY_COMPARE(fm.gOps->dataSet()->rowCount(), 1);
        QCOMPARE(fm.gOps->dataSet()->value(u"P030"_s).toString(), u"1010401"_s);
        QCOMPARE(f.stored(u"select count(*) from A19NDSE where NME = 9802"_s), u"0"_s);
    }

    // Section 7 is marked by its line 010 alone, written by "Сохранить".
    void section7LineWithoutBlocks() {
        const qint64 nmr = declaration();
        TA19NDS070_fm fm(*dm, nmr, nullptr);
        activate(&fm);
        QTest::keyClick(fm.g, Qt::Key_F3);
        QVERIFY(textOf(&fm, u"eR070P010"_s).isEmpty() || textOf(&fm, u"eR070P010"_s) == u"0"_s);
        // The 5 goes to the field that holds the focus after F3.
        QTest::keyClicks(QApplication::focusWidget(), u"5"_s);
        QTest::mouseClick(fm.bSaveSummary, Qt::LeftButton);
        QVERIFY(fm.g->hasFocus());
        QCOMPARE(stored(u"R070P010"_s, nmr), u"5"_s);
        dm->OpenDeclaration(nmr);
        QCOMPARE(dm->qA19NDS().value(u"R070_Z"_s).toString(), u"*"_s);
    }

    // Closing an editor with changed lines asks; "Нет" leaves the declaration as it was.
    void closingWithChangedLinesAsks() {
        const qint64 nmr = declaration();
        TA19NDS060_fm fm(*dm, nmr, nullptr);
        activate(&fm);
        QTest::keyClick(fm.g, Qt::Key_F3);
        typeInto(&fm, u"eR060P080"_s, u"44"_s);
        // With the answer no, the window closes and the typed 44 is not written. The declaration's
        // dataset is back in browse, with no edit left pending.
        f.answer = false;
        fm.close();
        QCOMPARE(f.messages().value(0), u"Сохранить изменения"_s);
        QVERIFY(!fm.isVisible());
        QCOMPARE(stored(u"R060P080"_s, nmr), u"0"_s);
        QCOMPARE(dm->qA19NDS().state(), fb::DataSet::Browse);
    }

    // A formed declaration: every card read-only with its one button "Закрыть", no list creates or deletes,
    // the title page keeps its note and the mark of acceptance.
    void aFormedDeclarationIsReadOnlyInEveryEditor() {
        const qint64 nmr = declaration();
        const QString n = QString::number(nmr);
        // One block each in sections 4 and 2, so those lists have a row to open below.
        f.exec(u"insert into A19NDSD (NMD, NMR, P010, P030) values (9901, "_s + n + u", '1010401', 5)"_s);
        f.exec(u"insert into A19NDSA (NMA, NMR, KLIEN) values (9902, "_s + n + u", 'Гамма')"_s);
        // The test expects Form to return false here. From then on every editor must treat the
        // declaration as formed.
        QVERIFY(!dm->Form());
        // Returns the name of the first named line edit outside `editable` that still accepts
        // typing, or an empty string when there is none. Unnamed edits are skipped.
        const auto readOnly = [](QWidget* w, const QStringList& editable) {
            for (QLineEdit* e : w->findChildren<QLineEdit*>())
                if (!e->objectName().isEmpty() && !editable.contains(e->objectName()) && !e->isReadOnly())
                    return e->objectName();
            return QString();
        };
        {
            TA19NDS_bk card(*dm, nullptr);
            activate(&card);
            QCOMPARE(readOnly(&card, {u"ePRM"_s}), QString());
            QVERIFY(!card.ePRM->isReadOnly());
            QVERIFY(card.cSTR->isEnabled());
            QVERIFY(card.cSTR->hasFocus());
            QCOMPARE(card.bSave->text(), u"Закрыть"_s);
            // Space ticks the mark of acceptance. With the note, it is all a formed declaration
            // takes, stored as STR '*' and PRM.
            QTest::keyClick(card.cSTR, Qt::Key_Space);
            typeInto(&card, u"ePRM"_s, u"принята"_s);
            QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
            QTRY_VERIFY(!card.isVisible());
            QCOMPARE(stored(u"STR"_s, nmr), u"*"_s);
            QCOMPARE(stored(u"PRM"_s, nmr), u"принята"_s);
        }
        // The two row cards show only a "Закрыть" cancel button. Section 3's fill from the books
        // is off as well. Each card is built without a parent and deleted here.
        for (auto* card : std::initializer_list<TA19NDSRow_bk*>{new TA19NDS010_bk(*dm, nullptr),
                                                                new TA19NDS030_bk(*dm, nullptr)}) {
            activate(card);
            QCOMPARE(readOnly(card, {}), QString());
            QVERIFY(card->bCancel->isVisible());
            QCOMPARE(card->bCancel->text(), u"Закрыть"_s);
            QVERIFY(!card->bSave->isVisible());
            if (auto* s3 = dynamic_cast<TA19NDS030_bk*>(card))
                QVERIFY(!s3->aFill->isEnabled());
            delete card;
        }
        // None of the seven block lists may create or delete. Section lists close with "Закрыть".
        // Section 2's load and section 5's operation actions are off too.
        QList<TA19NDSBlocks_fm*> lists = {
            new TA19NDS020_fm(*dm, nmr, nullptr), new TA19NDS031_fm(*dm, nmr, nullptr),
            new TA19NDS032_fm(*dm, nmr, nullptr), new TA19NDS040_fm(*dm, nmr, nullptr),
            new TA19NDS050_fm(*dm, nmr, nullptr), new TA19NDS060_fm(*dm, nmr, nullptr),
            new TA19NDS070_fm(*dm, nmr, nullptr)};
        for (TA19NDSBlocks_fm* fm : lists) {
            activate(fm);
            QVERIFY2(!fm->aIns->isEnabled() && !fm->aDel->isEnabled(), qPrintable(fm->objectName()));
            if (auto* s = dynamic_cast<TA19NDSSection_fm*>(fm))
                QCOMPARE(s->bSaveSummary->text(), u"Закрыть"_s);
            if (auto* s2 = dynamic_cast<TA19NDS020_fm*>(fm))
                QVERIFY(!s2->aImp->isEnabled());
            if (auto* s5 = dynamic_cast<TA19NDS050_fm*>(fm))
                QVERIFY(!s5->aInsOps->isEnabled() && !s5->aDelOps->isEnabled());
            // A block still opens, read-only.
            if (!fm->g->dataSet()->isEmpty()) {
                bool seen = false;
                uitest::whenModal<TA19NDSBlock_bk>([&](TA19NDSBlock_bk& card) {
                    seen = true;
                    QCOMPARE(readOnly(&card, {}), QString());
                    QCOMPARE(card.bCancel->text(), u"Закрыть"_s);
                    QTest::keyClick(&card, Qt::Key_Escape);
                });
                QTest::keyClick(fm->g, Qt::Key_Backspace);
                QTRY_VERIFY(seen);
            }
            delete fm;
        }
    }

    // A new block of section 2 asks for the seller, then for the code: leaving the second chooser makes no
    // block; with both chosen the focus is in line 010 and the block is stored with them.
    void aNewSellerIsChosenThenItsCode() {
        const qint64 nmr = declaration();
        // The code row 9951 that the second chooser must find. It is deleted at the end of the
        // test.
        f.exec(u"insert into A19NDS_V_OPER (NMR, RAZ, OPER, NAM, OSN, STS) values (9951, '4', '1011711', "
               u"'Операции налоговых агентов', 'Статья 161 Кодекса', '')"_s);
        TA19NDS020_fm fm(*dm, nmr, nullptr);
        // The first pass leaves the code chooser with Escape and must store no block. The second
        // pass chooses the code, fills the card and stores one block.
        for (const bool choose : {false, true}) {
            // The off-screen platform gives the activation back to no window when a chooser closes.
            activate(&fm);
            bool done = false;
            // The handlers are queued before Insert, which opens the seller chooser and then the
            // code chooser. The card's handler is queued only once the code has been chosen.
            uitest::whenModal<TS_KLIEN_fm>([](TS_KLIEN_fm& klien) {
                QVERIFY(klien.g->dataSet()->locate(u"KLIEN"_s, u"Гамма"_s));
                QTest::keyClick(klien.g, Qt::Key_Return);
            });
            uitest::whenModal<TA19NDS_V_OPER_fm>([this, choose, &done](TA19NDS_V_OPER_fm& codes) {
                QCOMPARE(codes.windowTitle(), u"  Операции"_s);
                if (!choose) {
                    QTest::keyClick(codes.g, Qt::Key_Escape);
                    done = true;
                    return;
                }
                QVERIFY(codes.g->dataSet()->locate(u"OPER"_s, u"1011711"_s));
                QTest::keyClick(codes.g, Qt::Key_Return);
                uitest::whenModal<TA19NDS020_bk>([&done](TA19NDS020_bk& card) {
                    QTRY_VERIFY(card.eP010->hasFocus());
                    QCOMPARE(card.eINN->text(), u"9909000003"_s);
                    QCOMPARE(card.eP070->text(), u"1011711"_s);
                    uitest::typeText(card.eP010, u"123456789"_s);
                    QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
                    done = true;
                });
            });
            QTest::keyClick(fm.g, Qt::Key_Insert);
            QTRY_VERIFY(done);
            // Waits until no card is the active modal, so the whole chain has ended before the
            // table is counted.
            QTRY_VERIFY(!qobject_cast<Tbk*>(QApplication::activeModalWidget()));
            QCOMPARE(f.stored(u"select count(*) from A19NDSA"_s), choose ? u"1"_s : u"0"_s);
        }
        QCOMPARE(f.stored(u"select KLIEN || '/' || P070 || '/' || P010 from A19NDSA"_s),
                 u"Гамма/1011711/123456789"_s);
        QCOMPARE(fm.g->dataSet()->rowCount(), 1);
        f.exec(u"delete from A19NDS_V_OPER where NMR = 9951"_s);
    }

    // A declaration of 2017 in the form of 2015 to 2018 shows section 3 in the layout of 2017–2018 (line
    // "118", the Eurasian union in line 160) on the same columns as 2016's, and appendix 1 without the
    // address.
    void theFormOf2015ShowsTheLayoutsOf2017() {
        TA15NDS_dm a15(*f.nk);
        // Period 21 of 2017 in the 2015 module. Section 3's card takes the 2017 name and layout.
        a15.InsertNew(u"2017"_s, u"21"_s, QDate(2017, 4, 20));
        a15.NewRowStep();
        const qint64 nmr = a15.qA19NDS().value(u"NMR"_s).toInt();
        a15.qA19NDS().post();
        a15.OpenDeclaration(nmr);
        {
            TA19NDS030_bk card(a15, nullptr);
            activate(&card);
            QCOMPARE(card.objectName(), u"A17NDS030_bk"_s);
            QStringList labels;
            for (const QLabel* l : card.findChildren<QLabel*>())
                labels.append(l->text());
            QVERIFY(labels.contains(u"118"_s));
            QVERIFY(std::any_of(labels.cbegin(), labels.cend(), [](const QString& t) {
                return t.startsWith(u"16. "_s) && t.endsWith(u"Евразийского экономического союза"_s);
            }));
            typeInto(&card, u"eR030P107A"_s, u"1180"_s);
            QCOMPARE(card.fields[u"R030P107B"_s]->text(), u"180"_s);
            typeInto(&card, u"eR030P108A"_s, u"1100"_s);
            QCOMPARE(card.fields[u"R030P110B"_s]->text(), u"280"_s);
            QTest::keyClick(&card, Qt::Key_Escape);
        }
        {
            // Appendix 1's list in the 2017 layout has no P020 column but keeps P030.
            TA19NDS031_fm fm(a15, nmr, nullptr);
            QCOMPARE(fm.objectName(), u"A17NDS031_fm"_s);
            QCOMPARE(fm.g->gridColumns().indexOfField(u"P020"_s), -1);
            QVERIFY(fm.g->gridColumns().indexOfField(u"P030"_s) >= 0);
        }
        // The block card is built with its dataset open on this declaration. Both datasets are
        // closed and A15NDS is emptied here, since cleanup deletes only A19NDS and OGLAV.
        a15.qA19NDSB().setParam(u"NMR_"_s, nmr);
        a15.qA19NDSB().open();
        TA19NDS031_bk card(a15, nullptr);
        QCOMPARE(card.objectName(), u"A17NDS031_bk"_s);
        // The 2017 card of appendix 1 is built without the address field.
        QVERIFY(!card.eAddress);
        QCOMPARE(card.pc->tabText(1), u"F3: Сумма налога, принятая к вычету по объекту недвижимости [070]"_s);
        a15.qA19NDSB().close();
        a15.qA19NDS().close();
        f.exec(u"delete from A15NDS"_s);
    }

    // A new block opens its chooser first: left without a choice, no block is made.
    void aNewBlockLeftInItsChooserIsNotMade() {
        const qint64 nmr = declaration();
        TA19NDS031_fm fm(*dm, nmr, nullptr);
        activate(&fm);
        bool asked = false;
        // whenChooser is used because any modal other than a block card counts as the chooser,
        // whatever its type.
        whenChooser([&](QWidget& chooser) {
            asked = true;
            QTest::keyClick(&chooser, Qt::Key_Escape);
        });
        QTest::keyClick(fm.g, Qt::Key_Insert);
        QTRY_VERIFY(asked);
        // Waits until the list itself or nothing is the active modal, so the chooser has fully
        // closed.
        QTRY_VERIFY(QApplication::activeModalWidget() == &fm || !QApplication::activeModalWidget());
        // No row appears in the list or in the table, since nothing was chosen.
        QVERIFY(fm.g->dataSet()->isEmpty());
        QCOMPARE(f.stored(u"select count(*) from A19NDSB"_s), u"0"_s);
    }
};

// Generates a main that creates the application and runs each private slot as a test, with init
// before it and cleanup after it.
QTEST_MAIN(DeclarationWindowsTest)
#include "declaration_windows_test.moc"
