// Printing from the register window by keys: the print menu, the parameter card (its period typed by keys),
// the preview and its PDF; the journal card's quarter and year presets.
#include "uitest.h"

#include "core/appenv.h"
#include "core/ui/nkcaption.h"
#include "core/ui/nkdatetimeeditEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "refbooks/s_offic_dm.h"
#include "register/ui/toglav_fm.h"
#include "register/ui/toglav_pp.h"
#include "register/ui/toglav_pp_jurna_bk.h"
#include "register/ui/toglav_pp_kniga_bk.h"
#include "report/program_bindings.h"
#include "report/ui/tpp_host.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;
using oglav::Mode;
using uitest::activate;
using uitest::whenModal;
using uitest::whenPopup;

namespace {

// Collapses every run of whitespace, line breaks included, into one space, so a phrase that the
// PDF text splits across lines or pads still matches the plain strings checked in the sales-book
// test.
QString pdfText(const QString& path) {
    return testenv::pdfText(path).replace(QRegularExpression(u"\\s+"_s), u" "_s);
}

} // namespace

// The host hooks installed in initTestCase write into the three lists below instead of showing
// dialogs or launching files, so each test can check afterwards what the print chain did.
class OglavPpFmTest : public QObject {
    Q_OBJECT
    uitest::Fixture f;
    QStringList opened;       // files the preview handed to the desktop
    QStringList reportErrors; // what the report engine said
    QStringList said;         // the messages of the preview

private Q_SLOTS:
    // Steps run in order: start the fixture, load the register data, put the two report XML files
    // into the fixture's reports folder, install the print host's hooks, then call
    // InstallRegisterPrinting last. QVERIFY fails the whole run if a report file cannot be copied.
    void initTestCase() {
        f.start();
        f.nk->db().runScript(testenv::dataText(u"register_books.sql"_s));
        QDir().mkpath(f.folder->file(u"reports"_s));
        for (const QString& name : {u"pr_kniga_r26"_s, u"pr_jurna_r172"_s})
            QVERIFY(QFile::copy(QStringLiteral(VANOR_SOURCE_DIR) + u"/reports/"_s + name + u".xml"_s,
                                f.folder->file(u"reports/"_s + name + u".xml"_s)));
        // The sales-book test expects its PDF in the fixture's temp folder, so that test depends
        // on this folder.
        report::tppHost().programFolder = [] { return core::programDir(); };
        // Only records the path; the test later expects exactly one path here.
        report::tppHost().openFile = [this](const QString& path) { opened << path; };
        // The file dialog takes the file it proposes; the message saying where it went is kept.
        report::tppHost().saveFileName = [](QWidget*, const QString&, const QString& proposed,
                                            const QString&) { return proposed; };
        // The second and third message lines are joined with one space; the sales-book test
        // compares the joined text with the expected saved-file message.
        report::tppHost().showClose = [this](QWidget*, const QString& l2, const QString& l3) {
            said << l2 + u' ' + l3;
        };
        // Collected rather than shown; the sales-book test requires this list to stay empty.
        report::tppHost().reportError = [this](QWidget*, const QString& message) { reportErrors << message; };
        // As the main window does: the organization and the server's time for every preview.
        report::tppHost().prepareContext = [this](report::ReportContext& ctx) {
            // The organization table is opened on every preview, and its current row becomes the
            // snapshot named frxS_OFFIC. This is where the organization name checked in the PDF
            // comes from.
            TS_OFFIC_dm offic(*f.nk);
            offic.Open();
            ctx.setOrganization(report::snapshotCurrentRow(u"frxS_OFFIC"_s, offic.q()));
            ctx.setCurrentTime(report::serverTime(*f.nk));
        };
        // cleanupTestCase resets TOGLAV_fm::printHook() to nullptr, after the host hooks above.
        InstallRegisterPrinting(*f.nk);
    }
    // Teardown clears the window's print hook, resets the print host, puts back the default clock
    // and then stops the fixture.
    void cleanupTestCase() {
        TOGLAV_fm::printHook() = nullptr;
        report::resetTppHost();
        core::setClock({});
        f.stop();
    }
    // Runs after every test, so modal handlers still queued by a test that stopped early are
    // dropped.
    void cleanup() { uitest::dropPendingModals(); }

    // November and the other quarters: the card starts at the work date's quarter and year.
    void journalCardPresetsTheWorkDatesQuarter_data() {
        // Each row gives a work date, the quarter caption the card should show and that quarter's
        // bounds. For example, 17.11.2025 gives "4 квартал", 01.10.2025 to 31.12.2025. The January
        // and June rows test the first and last day of a quarter.
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("quarter");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::newRow("November") << QDate(2025, 11, 17) << u"4 квартал"_s << QDate(2025, 10, 1)
                                  << QDate(2025, 12, 31);
        QTest::newRow("January") << QDate(2026, 1, 1) << u"1 квартал"_s << QDate(2026, 1, 1)
                                 << QDate(2026, 3, 31);
        QTest::newRow("June") << QDate(2026, 6, 30) << u"2 квартал"_s << QDate(2026, 4, 1)
                              << QDate(2026, 6, 30);
        QTest::newRow("September") << QDate(2024, 9, 1) << u"3 квартал"_s << QDate(2024, 7, 1)
                                   << QDate(2024, 9, 30);
    }
    void journalCardPresetsTheWorkDatesQuarter() {
        QFETCH(QDate, today);
        QFETCH(QString, quarter);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        // The clock is set before the card is built, and its presets are checked right after
        // construction without any input, so the presets are taken from this clock.
        core::setClock([today] { return QDateTime(today, QTime(9, 0)); });
        TOGLAV_pp_JURNA_bk card(*oglav::pp::FindPrintTemplate(u"pr_jurna_r172"));
        QCOMPARE(card.windowTitle(), u"  Журнал выданных СФ"_s);
        QCOMPARE(card.cKVA->currentText(), quarter);
        QCOMPARE(card.eGOD->text(), QString::number(today.year()));
        const oglav::pp::PrintParams p = card.params();
        QCOMPARE(p.dt1, first);
        QCOMPARE(p.dt2, last);
        // The quarter number is the combo index plus one; for example, "4 квартал" sits at index
        // 3.
        QCOMPARE(p.quarter.number, card.cKVA->currentIndex() + 1);
        QCOMPARE(p.quarter.year, today.year());
    }

    void journalCardRefusesAShortYear() {
        // On 10.02.2026 the card starts on the first quarter of 2026.
        core::setClock([] { return QDateTime(QDate(2026, 2, 10), QTime(9, 0)); });
        f.asked.clear();
        // The handler is queued first and runs when exec() below opens the card.
        whenModal<TOGLAV_pp_JURNA_bk>([](TOGLAV_pp_JURNA_bk& card) {
            card.eGOD->selectAll();
            QTest::keyClick(card.eGOD, Qt::Key_Backspace);
            QTest::keyClicks(card.eGOD, u"26"_s);
            // Ctrl+Return is the card's accept key. With the two-digit year "26" the card stays
            // visible, and exactly one message is recorded.
            QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
            QVERIFY(card.isVisible());
            // Down moves the quarter from the first to the second, so the accepted period starts
            // on 01.04.2025, in the corrected year.
            QTest::keyClick(card.cKVA, Qt::Key_Down);
            card.eGOD->selectAll();
            QTest::keyClicks(card.eGOD, u"2025"_s);
            QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
        });
        TOGLAV_pp_JURNA_bk card(*oglav::pp::FindPrintTemplate(u"pr_jurna_r172"));
        QCOMPARE(card.exec(), int(QDialog::Accepted));
        QCOMPARE(f.messages(), QStringList{u"Год указывается четырьмя цифрами"_s});
        QCOMPARE(card.params().dt1, QDate(2025, 4, 1));
    }

    // КнПродаж, Ctrl+P, the first item of the print menu, the card with the list's period, the preview, PDF.
    void salesBookFromTheMenuToPdfByKeys() {
        // The work date falls in the second quarter, but the card must show the first quarter,
        // because the card takes its period from the list's filter and not from the clock.
        core::setClock([] { return QDateTime(QDate(2026, 4, 2), QTime(9, 0)); });
        opened.clear();
        TOGLAV_fm fm(*f.nk, Mode::kr);
        activate(&fm);
        fm.ApplyFilter({QDate(2026, 1, 1), QDate(2026, 3, 31), QString(), std::nullopt});
        // These values are set inside the nested handlers, which run during the modal loops. They
        // are checked only after the Ctrl+P below returns.
        bool previewed = false, reopened = false;
        QString report;
        int rows = 0, pages = 0;
        // The nesting follows the order in which windows open: menu, then parameter card, then
        // preview, then the menu again. Each handler is queued before the key press that opens its
        // window.
        whenPopup([&](QMenu& menu) {
            QCOMPARE(menu.actions().first()->text(), u"Книга продаж"_s);
            whenModal<TOGLAV_pp_KNIGA_bk>([&](TOGLAV_pp_KNIGA_bk& card) {
                QCOMPARE(card.windowTitle(), u"  Книга продаж"_s);
                QCOMPARE(card.eDT1->Value(), QDate(2026, 1, 1));
                QCOMPARE(card.eDT2->Value(), QDate(2026, 3, 31));
                QCOMPARE(card.eKLIEN->Caption()->text(), u"Покупатель"_s);
                // The period by keys: a filled date typed over, twice; an emptied one typed without points
                // and with a two-digit year.
                card.eDT1->setFocus();
                // Typed over the filled date without clearing it first; Tab commits the value and
                // moves focus to eDT2.
                QTest::keyClicks(card.eDT1, u"02.02.2026"_s);
                QTest::keyClick(card.eDT1, Qt::Key_Tab);
                QCOMPARE(card.eDT1->Value(), QDate(2026, 2, 2));
                QTRY_VERIFY(card.eDT2->hasFocus());
                // Delete empties the date. "310326" is then read as day, month and two-digit year,
                // giving 31.03.2026.
                QTest::keyClick(card.eDT2, Qt::Key_Delete);
                QVERIFY(card.eDT2->isNull());
                QTest::keyClicks(card.eDT2, u"310326"_s);
                QTest::keyClick(card.eDT2, Qt::Key_Tab);
                QCOMPARE(card.eDT2->Value(), QDate(2026, 3, 31));
                card.eDT1->setFocus();
                // A day and month of one digit each, with points, are also accepted.
                QTest::keyClicks(card.eDT1, u"1.1.2026"_s);
                QTest::keyClick(card.eDT1, Qt::Key_Tab);
                QCOMPARE(card.params().dt1, QDate(2026, 1, 1));
                QCOMPARE(card.params().dt2, QDate(2026, 3, 31));
                whenModal<TOGLAV_pp_KNIGA>([&](TOGLAV_pp_KNIGA& pp) {
                    report = pp.reportName();
                    // Sentinels: -1 means there is no print data, and 0 pages means there is no
                    // prepared report. A failure therefore shows which stage is missing.
                    rows = pp.printData() ? pp.printData()->rowCount() : -1;
                    pages = pp.preparedReport() ? int(pp.preparedReport()->pages.size()) : 0;
                    // After Alt+P the test expects one file handed to openFile, the PDF in temp,
                    // plus one saved-file message.
                    QTest::keyClick(&pp, Qt::Key_P, Qt::AltModifier);
                    previewed = true;
                    // The menu comes back on the same item; Esc leaves it.
                    whenPopup([&](QMenu& again) {
                        reopened = again.activeAction() && again.activeAction()->text() == u"Книга продаж"_s;
                        QTest::keyClick(&again, Qt::Key_Escape);
                    });
                    // Esc closes the preview; control then goes back to the card's Ctrl+Return
                    // below, which opened it.
                    QTest::keyClick(&pp, Qt::Key_Escape);
                });
                QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
            });
            QTest::keyClick(&menu, Qt::Key_Down);
            QTest::keyClick(&menu, Qt::Key_Return);
        });
        QTest::keyClick(fm.g, Qt::Key_P, Qt::ControlModifier);
        QTRY_VERIFY(previewed);
        QVERIFY2(reportErrors.isEmpty(), qPrintable(reportErrors.join(u"\n"_s)));
        QCOMPARE(report, u"pr_kniga_r26"_s);
        // Ten rows on one page come from register_books.sql for the first quarter of 2026.
        QCOMPARE(rows, 10);
        QCOMPARE(pages, 1);
        QTRY_VERIFY(reopened);
        QCOMPARE(opened.size(), 1);
        // The first export proposes the program's temp folder and the report's name.
        QCOMPARE(QFileInfo(opened.first()).absoluteFilePath(),
                 QFileInfo(f.folder->file(u"temp/pr_kniga_r26.pdf"_s)).absoluteFilePath());
        // The message carries the path with native separators, so the comparison converts the path
        // the same way.
        QCOMPARE(said, QStringList{u"Отчет записан в файл "_s + QDir::toNativeSeparators(opened.first())});
        const QString text = pdfText(opened.first());
        // Checks the heading, the organization from prepareContext, the period, an invoice
        // reference, a counterparty code and the total line, all matched after whitespace has been
        // collapsed.
        for (const QString& s : {u"КНИГА ПРОДАЖ"_s, u"ООО «Своя фирма»"_s, u"01.01.2026 по 31.03.2026"_s,
                                 u"С-101 от 12.01.26"_s, u"КП-205"_s, u"Всего 3121-70 1455-00 870-00"_s})
            QVERIFY2(text.contains(s), qPrintable(s));
    }
};

QTEST_MAIN(OglavPpFmTest)
#include "oglav_pp_fm_test.moc"
