// The import window driven by keys from the list of section 9 over a real embedded database: "Файл MS Excel"
// of the load menu, the fields and their defaults, a missing file, the file dialog filling the path and the
// source, the summary after the import, the question when the source's lines are there already, and a refusal
// that leaves the window open and the section as it was.
#include "uitest.h"
#include "workbooks.h"

#include "core/ui/nkcaption.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "declaration/ta19nds_dm.h"
#include "declaration/ui/ta19ndsh_fm.h"
#include "declaration/ui/ta19ndsh_imp.h"

#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>

using namespace Qt::Literals::StringLiterals;
using uitest::activate;
using uitest::typeText;
using uitest::whenModal;
using uitest::whenPopup;

// Two workbooks are written once into a temporary folder for the whole case. The file dialog is
// answered from chosen, and every question and dialog request is recorded.
class TA19NDSH_impTest : public QObject {
    Q_OBJECT
    uitest::Fixture f;
    std::unique_ptr<TA19NDS_dm> dm;
    qint64 nmr = 0;
    // The folder and the workbooks in it last as long as the test object.
    QTemporaryDir files;
    QString sales, purchases;
    QString chosen; // what the file dialog answers
    QList<FileDialogRequest> dialogs;
    QHash<QString, bool> answers;

    // Alt+Z and "Файл MS Excel", as a user opens the import.
    void openImport(TA19NDSH_fm& fm) {
        // The second menu item must read "Файл MS Excel". The handler picks it by index and
        // confirms with Return.
        whenPopup([](QMenu& menu) {
            QCOMPARE(menu.actions().value(1)->text(), u"Файл MS Excel"_s);
            menu.setActiveAction(menu.actions().value(1));
            QTest::keyClick(&menu, Qt::Key_Return);
        });
        fm.g->setFocus();
        QTest::keyClick(fm.g, Qt::Key_Z, Qt::AltModifier);
    }

private Q_SLOTS:
    void initTestCase() {
        f.start();
        // With this buffer folder, the import window's default path is the fixture folder followed
        // by "/buffer/".
        f.nk->bufferDir = u"\\buffer"_s;
        setDialogHook([this](const DialogRequest& r) {
            f.asked.append(r);
            return answers.value(r.lines.value(1), true);
        });
        // No real dialog opens: each request is recorded and the path in chosen is returned.
        setFileDialogHook([this](const FileDialogRequest& r) {
            dialogs.append(r);
            return chosen;
        });
        InstallBookImport();
        dm = std::make_unique<TA19NDS_dm>(*f.nk);
        // Column numbers of a sales book that has columns 14а and 17а, 24 in all.
        const QString layout = u"1 2 3 3а 3б 4 5 6 7 8 9 10 11 12 13а 13б 14 14а 15 16 17 17а 18 19"_s;
        // A row by column numbers, every other column empty.
        const auto row = [&layout](const QList<std::pair<QString, QString>>& values) {
            const QStringList columns = layout.split(u' ');
            QStringList out(columns.size());
            for (const auto& [column, value] : values)
                out[columns.indexOf(column)] = value;
            return out;
        };
        sales = files.filePath(u"Продажи 3 кв.xlsx"_s);
        // Row 1 is the title, row 2 the column numbers, rows 3 and 4 the data, and row 5 "Всего".
        // The summary later reports row 2 and skips row 5.
        QVERIFY(testwb::writeRows(sales, {{u"КНИГА ПРОДАЖ"_s},
                                          layout.split(u' '),
                                          row({{u"1"_s, u"1"_s},
                                               {u"2"_s, u"01"_s},
                                               {u"3"_s, u"С-1 от 05.07.24"_s},
                                               {u"7"_s, u"ООО «Альфа»"_s},
                                               {u"8"_s, u"7701000001/770101001"_s},
                                               {u"13б"_s, u"1200-00"_s},
                                               {u"14"_s, u"1000-00"_s},
                                               {u"17"_s, u"200-00"_s}}),
                                          row({{u"1"_s, u"2"_s},
                                               {u"2"_s, u"01"_s},
                                               {u"3"_s, u"С-2 от 06.07.24"_s},
                                               {u"7"_s, u"ИП Бетов"_s},
                                               {u"8"_s, u"770100000017"_s},
                                               {u"13б"_s, u"110-00"_s},
                                               {u"15"_s, u"100-00"_s},
                                               {u"18"_s, u"10-00"_s}}),
                                          {u"Всего"_s}}));
        purchases = files.filePath(u"purchases.xml"_s);
        // A purchase book of 16 columns and one line. Importing it into section 9 is refused.
        QVERIFY(testwb::writeRows(purchases, {u"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16"_s.split(u' '),
                                              {u"1"_s, u"01"_s, u"П-1 от 03.07.24"_s}}));
    }
    void cleanupTestCase() {
        dm.reset();
        setFileDialogHook(nullptr);
        f.stop();
    }
    void init() {
        f.exec(u"update A19NDS set STS = ''"_s);
        f.exec(u"delete from A19NDS"_s);
        f.asked.clear();
        dialogs.clear();
        answers.clear();
        // Each test starts with one new declaration for 2024, period 23.
        dm->InsertNew(u"2024"_s, u"23"_s, QDate(2024, 10, 20));
        dm->NewRowStep();
        nmr = dm->qA19NDS().value(u"NMR"_s).toInt();
        dm->qA19NDS().post();
    }
    void cleanup() { uitest::dropPendingModals(); }

    void theSalesBookIsImportedFromTheListOfSection9() {
        TA19NDSH_fm fm(*dm, nmr, u"kr"_s);
        activate(&fm);
        QString summary;
        bool shown = false;
        whenModal<TA19NDSH_imp>([&](TA19NDSH_imp& w) {
            QCOMPARE(w.windowTitle(), u"  Загрузка"_s);
            QCOMPARE(w.lXLSFile->text(), u"Файл MS Excel:"_s);
            // The path starts as the buffer folder, the source empty, and the date, decimal and
            // thousand separators at their defaults.
            QCOMPARE(w.eXLSFile->text(), f.folder->path() + u"/buffer/"_s);
            QCOMPARE(w.eSRC->text(), QString());
            QCOMPARE(w.eSRC->Caption()->text(), u"Источник"_s);
            QCOMPARE(w.eDokDelimeter->text(), QString());
            QCOMPARE(w.eDatFormat->text(), u"dd.mm.yy"_s);
            QCOMPARE(w.eDateSeparator->text(), u"."_s);
            QCOMPARE(w.eDecimalSeparator->text(), u"-"_s);
            QCOMPARE(w.eThousandSeparator->text(), QString());
            // The folder alone is no file.
            QTest::keyClick(&w, Qt::Key_Return, Qt::ControlModifier);
            QCOMPARE(f.asked.last().lines.mid(0, 2), (QStringList{u"Запрет"_s, u"отсутствует файл"_s}));
            QVERIFY(w.isVisible());
            // Insert opens the file dialog in the field's folder; the file chosen names the source.
            chosen = sales;
            w.eXLSFile->setFocus();
            // Insert opens the file dialog in the field's folder. The returned path fills the
            // field, and its file name becomes the source.
            QTest::keyClick(w.eXLSFile, Qt::Key_Insert);
            QCOMPARE(dialogs.size(), 1);
            QCOMPARE(dialogs[0].start, f.folder->path() + u"/buffer/"_s);
            QVERIFY(dialogs[0].filters.first().contains(u"*.xlsx *.xls *.xml"_s));
            QCOMPARE(w.eXLSFile->text(), sales);
            QCOMPARE(w.eSRC->text(), u"Продажи 3 кв.xlsx"_s);
            // The log window opens after confirming, so its handler is registered inside, before
            // Ctrl+Return.
            whenModal<TA19NDSH_imp_log>([&](TA19NDSH_imp_log& log) {
                summary = log.mLog->toPlainText();
                shown = true;
                QTest::keyClick(&log, Qt::Key_Escape);
            });
            QTest::keyClick(&w, Qt::Key_Return, Qt::ControlModifier);
        });
        openImport(fm);
        QTRY_VERIFY(shown);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(
            summary,
            u"Загружено строк: 2\n"
            u"Найдена книга продаж 2019–2021 годов (графы 14а и 17а): лист «Лист1», номера граф в строке 2\n"
            u"Пропущено строк: 1\n  итоговая строка: строка 5"_s);
        QTRY_COMPARE(fm.g->dataSet()->rowCount(), 2);
        // The first line's 1000-00 from column 14 is stored as STO_20_R 1000.00, and STO_10_R is
        // 0.00.
        QCOMPARE(
            f.stored(
                u"select SRC || '|' || KNAM || '|' || STO_20_R || '|' || STO_10_R from A19NDSH where DOK_F = "
                u"'С-1'"_s),
            u"Продажи 3 кв.xlsx|ООО «Альфа»|1000.00|0.00"_s);

        // Again: the lines of that source are there, and the user says to replace them.
        f.asked.clear();
        shown = false;
        whenModal<TA19NDSH_imp>([&](TA19NDSH_imp& w) {
            // A path typed by hand: the source is the file's name all the same.
            w.eXLSFile->setFocus();
            w.eXLSFile->selectAll();
            // The path is typed by hand, without the dialog, yet the source is still the file's
            // name.
            typeText(w.eXLSFile, sales);
            whenModal<TA19NDSH_imp_log>([&](TA19NDSH_imp_log& log) {
                summary = log.mLog->toPlainText();
                shown = true;
                QTest::keyClick(&log, Qt::Key_Return);
            });
            QTest::keyClick(&w, Qt::Key_Return, Qt::ControlModifier);
        });
        activate(&fm);
        openImport(fm);
        QTRY_VERIFY(shown);
        QCOMPARE(f.messages().value(0), u"Заменить их"_s);
        // The lines from that source are already there, so the question counts them: 2.
        QCOMPARE(f.asked[0].lines.value(0), u"В разделе строк из «Продажи 3 кв.xlsx»: 2"_s);
        // Replacing removes the 2 earlier lines and loads 2, so the section still holds 2.
        QVERIFY(summary.startsWith(u"Загружено строк: 2, прежних удалено: 2\n"_s));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(fm.g->dataSet()->rowCount(), 2);
    }

    void theOtherBookIsRefusedAndTheWindowStaysOpen() {
        TA19NDSH_fm fm(*dm, nmr, u"kr"_s);
        activate(&fm);
        bool refused = false;
        whenModal<TA19NDSH_imp>([&](TA19NDSH_imp& w) {
            chosen = purchases;
            QTest::keyClick(w.eXLSFile, Qt::Key_Insert);
            QTest::keyClick(&w, Qt::Key_Return, Qt::ControlModifier);
            // The refusal's second line names both books and says nothing was loaded. The window
            // stays visible and enabled.
            QCOMPARE(
                f.asked.last().lines.mid(0, 2),
                (QStringList{
                    u"= Запрет ="_s,
                    u"В файле книга покупок, а загружается раздел 9 (книга продаж): ничего не загружено"_s}));
            QVERIFY(w.isVisible());
            QVERIFY(w.isEnabled());
            refused = true;
            QTest::keyClick(&w, Qt::Key_Escape);
        });
        openImport(fm);
        QTRY_VERIFY(refused);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // Neither the grid nor the table gained any line.
        QCOMPARE(fm.g->dataSet()->rowCount(), 0);
        QCOMPARE(f.stored(u"select count(*) from A19NDSH"_s), u"0"_s);
    }
};

QTEST_MAIN(TA19NDSH_impTest)
#include "ta19ndsh_imp_test.moc"
