// The print-preview window driven by keys on the offscreen platform.
#include "report/dataset.h"
#include "report/ui/preview_widget.h"
#include "report/ui/template_editor.h"
#include "report/ui/tpp.h"
#include "report/ui/tpp_host.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using report::Value;

namespace {

// Builds an absolute path under the directory named by the VANOR_SOURCE_DIR macro, so the template
// copies in init() are found whatever the current directory is. For example, rel
// "tests/data/report/page_break.xml" is appended after a single slash.
QString sourceFile(const QString& rel) {
    return QStringLiteral(VANOR_SOURCE_DIR) + u'/' + rel;
}

// A printing window of the kind every printing part writes: data sets and variables in FillReport.
class RowsPp : public Tpp {
public:
    // rows sets how many rows FillReport adds to frxROWS. With page_break.xml, the tests expect
    // three pages from the default 30 rows and two pages from 20.
    RowsPp(QWidget* owner, const QString& name, int rows = 30) : Tpp(owner, name), rows_(rows) {}

    // These are snapshots taken inside FillReport, which the tests read after construct(). They
    // show whether the template was already loaded and the old variables already cleared when the
    // fill ran. fills counts the calls, which the tests expect to be one per construct().
    bool loadedAtFill = false;
    QStringList variablesAtFill;
    int fills = 0;

protected:
    // Each call adds a fresh two-column data set with rows numbered from 1 to rows_, plus one date
    // variable. The templates refer to the data set as frxROWS and to its columns as NAME and SUM.
    void FillReport() override {
        ++fills;
        // Both snapshots are taken before this method adds anything. variablesAtFill therefore
        // reflects what construction left behind, not DT1_ set below.
        loadedAtFill = templateLoaded();
        variablesAtFill = context().variableNames();
        auto ds = std::make_shared<report::RowsDataSet>(u"frxROWS"_s, QStringList{u"NAME"_s, u"SUM"_s});
        for (int i = 1; i <= rows_; ++i)
            ds->addRow({Value::text(u"Строка %1"_s.arg(i)), Value::decimal(i * 100, 2)});
        context().addDataSet(ds);
        context().setVariable(u"DT1_"_s, Value::text(u"01.01.2023"_s));
    }

private:
    int rows_;
};

} // namespace

// Qt Test runs each private slot as one test case and calls init() before every one of them. The
// host hooks installed there record into the list members below, and the tests then compare those
// lists.
class TestTpp : public QObject {
    Q_OBJECT

private:
    // program_ plays the program folder, holding reports/ and temp/. elsewhere_ becomes the
    // current directory during the export test, to prove that nothing is written there.
    QTemporaryDir program_;
    QTemporaryDir elsewhere_;
    // The host callbacks append here. The close messages are joined as "line2|line3" and the save
    // prompts as "caption|proposed|filter".
    QStringList closeMessages_;
    QStringList errors_;
    QStringList opened_;
    QStringList calls_;
    // When this is empty, the print-dialog hook reports a cancel. Otherwise it is the PDF file
    // that printing is redirected to.
    QString printTo_;

    // Keys sent with QTest::keyClick reach the window's shortcuts only once it is shown and
    // active, so both waits come before any key test.
    void showActive(QWidget& w) {
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }

private Q_SLOTS:
    void init() {
        QDir(program_.path()).mkpath(u"reports"_s);
        // The old copies are removed first because QFile::copy does not overwrite an existing
        // file.
        QFile::remove(program_.filePath(u"reports/rows.xml"_s));
        QFile::remove(program_.filePath(u"reports/p_sf09.xml"_s));
        // rows and p_sf09 start from the same template, so the p_sf10 test only has to check which
        // file name was chosen.
        QVERIFY(QFile::copy(sourceFile(u"tests/data/report/page_break.xml"_s),
                            program_.filePath(u"reports/rows.xml"_s)));
        QVERIFY(QFile::copy(sourceFile(u"tests/data/report/page_break.xml"_s),
                            program_.filePath(u"reports/p_sf09.xml"_s)));
        // The owner gets write permission on rows.xml because later tests save the edited template
        // into it or overwrite it.
        QFile(program_.filePath(u"reports/rows.xml"_s)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // The temp folder is removed so that the Alt+H and export tests start without files left
        // over from earlier tests.
        QDir(program_.filePath(u"temp"_s)).removeRecursively();
        closeMessages_.clear();
        errors_.clear();
        opened_.clear();
        calls_.clear();
        printTo_.clear();
        // The host is reset first so that no hook from a previous test, such as saveFileName,
        // survives. The hooks below capture this and write to the members that init() has just
        // cleared.
        report::resetTppHost();
        auto& h = report::tppHost();
        h.programFolder = [this] { return program_.path(); };
        h.showClose = [this](QWidget*, const QString& l2, const QString& l3) {
            closeMessages_ << l2 + u'|' + l3;
        };
        h.reportError = [this](QWidget*, const QString& m) { errors_ << m; };
        h.openFile = [this](const QString& p) { opened_ << p; };
        h.printDialog = [this](QPrinter* printer, QWidget*) {
            if (printTo_.isEmpty())
                return false;
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(printTo_);
            return true;
        };
        // Current time is fixed to one moment, so the report output does not depend on when the
        // test runs. Each call is logged, which lets the first test check that it happens exactly
        // once.
        h.prepareContext = [this](report::ReportContext& ctx) {
            calls_ << u"prepare"_s;
            ctx.setCurrentTime(QDateTime(QDate(2023, 4, 21), QTime(9, 0)));
        };
    }

    void constructionLoadsTemplateClearsVariablesThenFills() {
        RowsPp w(nullptr, u"rows"_s);
        // OLD is set before construct() and must be gone by the time FillReport takes its
        // snapshot.
        w.context().setVariable(u"OLD"_s, Value::text(u"x"_s));
        w.construct();
        QCOMPARE(w.windowTitle(), u" Предварительный просмотр"_s);
        QVERIFY(w.windowState() & Qt::WindowMaximized);
        QCOMPARE(w.fills, 1);
        QVERIFY(w.loadedAtFill);
        QVERIFY(w.variablesAtFill.isEmpty());
        QCOMPARE(calls_, QStringList{u"prepare"_s});
        QVERIFY(closeMessages_.isEmpty());
        QVERIFY(w.templatePath().endsWith(u"/reports/rows.xml"_s));
        QCOMPARE(w.aPrn->text(), u"Печать"_s);
        QCOMPARE(w.aPrn->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        QCOMPARE(w.aWord->text(), u"Экспорт в Word"_s);
        QCOMPARE(w.aExcel->shortcut(), QKeySequence(Qt::ALT | Qt::Key_X));
        QCOMPARE(w.aZoomPageWhole->text(), u"По высоте"_s);
        QCOMPARE(w.aDesign->text(), u"Редактор"_s);
        QVERIFY(w.findChild<QWidget*>(u"tbPDF"_s));
        QVERIFY(w.findChild<QWidget*>(u"tbZoomMinus"_s));
    }

    void pSf10UsesTheTemplateOfPSf09() {
        // The name p_sf10 has no template of its own and is expected to resolve to
        // reports/p_sf09.xml.
        RowsPp w(nullptr, u"p_sf10"_s);
        w.construct();
        QVERIFY(w.templatePath().endsWith(u"/reports/p_sf09.xml"_s));
        QVERIFY(w.templateLoaded());
        QVERIFY(closeMessages_.isEmpty());
    }

    void missingTemplateSaysSoOnceThenShowsAnEmptyPreviewThatEscCloses() {
        // No nope.xml exists, yet FillReport still runs once. The window opens empty with a single
        // "not found" message and no error report.
        RowsPp w(nullptr, u"nope"_s);
        w.construct();
        QCOMPARE(closeMessages_, QStringList{u"Файл отчета не найден.|nope"_s});
        showActive(w);
        QCOMPARE(w.preview()->pageCount(), 0);
        QCOMPARE(w.fills, 1);
        QTest::keyClick(w.preview(), Qt::Key_Escape);
        QTRY_VERIFY(!w.isVisible());
        QCOMPARE(closeMessages_.size(), 1);
        QVERIFY(errors_.isEmpty());
    }

    void pageKeysTurnAndScroll() {
        RowsPp w(nullptr, u"rows"_s);
        w.construct();
        showActive(w);
        auto* p = w.preview();
        QVERIFY(p->isVisible());
        // The page keys clamp at both ends. PageDown on the last page (index 2) stays there, and
        // PageUp on the first stays at 0. The label counts from 1.
        QCOMPARE(p->pageCount(), 3);
        QCOMPARE(p->currentPage(), 0);
        QTest::keyClick(p, Qt::Key_PageDown);
        QCOMPARE(p->currentPage(), 1);
        QTest::keyClick(p, Qt::Key_End);
        QCOMPARE(p->currentPage(), 2);
        QTest::keyClick(p, Qt::Key_PageDown);
        QCOMPARE(p->currentPage(), 2);
        QTest::keyClick(p, Qt::Key_Home);
        QCOMPARE(p->currentPage(), 0);
        QTest::keyClick(p, Qt::Key_PageUp);
        QCOMPARE(p->currentPage(), 0);
        QCOMPARE(w.findChild<QLabel*>(u"lPage"_s)->text().trimmed(), u"Стр. 1 из 3"_s);

        // Shrinking the window makes the page taller than the viewport, so the arrow keys have
        // room to scroll. The test expects one Down to move 100 and one Up to return to 0.
        w.resize(300, 200);
        QTRY_VERIFY(p->verticalScrollBar()->maximum() > 200);
        QTest::keyClick(p, Qt::Key_Down);
        QCOMPARE(p->verticalScrollBar()->value(), 100);
        QTest::keyClick(p, Qt::Key_Up);
        QCOMPARE(p->verticalScrollBar()->value(), 0);
    }

    void keypadPlusAndMinusZoom() {
        RowsPp w(nullptr, u"rows"_s);
        w.construct();
        showActive(w);
        auto* p = w.preview();
        QCOMPARE(p->zoom(), 1.0);
        // Each keypad step changes zoom by 0.2: 1.0 becomes 1.2, then 1.2 − 0.2 − 0.2 gives 0.8.
        // That last value is compared with a tolerance because of floating-point sums.
        QTest::keyClick(p, Qt::Key_Plus, Qt::KeypadModifier);
        QTRY_COMPARE(p->zoom(), 1.2);
        QTest::keyClick(p, Qt::Key_Minus, Qt::KeypadModifier);
        QTest::keyClick(p, Qt::Key_Minus, Qt::KeypadModifier);
        QTRY_VERIFY(qAbs(p->zoom() - 0.8) < 1e-9);
        QTest::keyClick(p, Qt::Key_Plus); // the main keyboard's plus is not the zoom key
        QVERIFY(qAbs(p->zoom() - 0.8) < 1e-9);
        w.aZoomPageWidth->trigger();
        QCOMPARE(p->zoomMode(), report::PreviewWidget::ZoomMode::PageWidth);
        w.aZoomDefault->trigger();
        QCOMPARE(p->zoom(), 1.0);
    }

    // The HTML action exists but is hidden and disabled. Alt+H must neither close the window, open
    // a file nor write into temp.
    void altHDoesNothing() {
        RowsPp w(nullptr, u"rows"_s);
        w.construct();
        showActive(w);
        QVERIFY(!w.aHTML->isVisible());
        QVERIFY(!w.aHTML->isEnabled());
        QTest::keyClick(w.preview(), Qt::Key_H, Qt::AltModifier);
        QVERIFY(w.isVisible());
        QVERIFY(opened_.isEmpty());
        QVERIFY(!QDir(program_.filePath(u"temp"_s)).exists() ||
                QDir(program_.filePath(u"temp"_s)).entryList(QDir::Files).isEmpty());
    }

    // Each export asks where to write (the program's temp folder first, whatever the current directory, then
    // the folder last used; the report's name proposed), writes there, opens the file and says where it is.
    // A name without the extension gets it; a cancelled dialog writes nothing.
    void exportsAskWhereSayWhereAndOpenTheFile() {
        // The current directory is moved to elsewhere_ and restored before the comparisons. This
        // shows that the first proposal comes from the program's temp folder, not from the working
        // directory.
        const QString saved = QDir::currentPath();
        QDir::setCurrent(elsewhere_.path());
        QTemporaryDir chosen;
        QStringList asked,
            answers = {chosen.filePath(u"Книга продаж.pdf"_s), chosen.filePath(u"таблица"_s), QString()};
        // The answers are consumed in order: a full .pdf name, a name without an extension, and an
        // empty string, which the export treats as a cancel.
        report::tppHost().saveFileName = [&](QWidget*, const QString& caption, const QString& proposed,
                                             const QString& filter) {
            asked << caption + u'|' + proposed + u'|' + filter;
            return answers.takeFirst();
        };
        RowsPp w(nullptr, u"rows"_s);
        w.construct();
        showActive(w);
        // From the recorded captions, Alt+P exports PDF, Alt+X Excel and Alt+W Word.
        QTest::keyClick(w.preview(), Qt::Key_P, Qt::AltModifier);
        QTest::keyClick(w.preview(), Qt::Key_X, Qt::AltModifier);
        QTest::keyClick(w.preview(), Qt::Key_W, Qt::AltModifier);
        QDir::setCurrent(saved);
        const QString temp = program_.filePath(u"temp"_s);
        // Only the first prompt proposes temp/rows.pdf. The later ones propose the folder chosen
        // last, each time with the report name and the format's extension.
        QCOMPARE(asked, (QStringList{u"Экспорт в PDF|"_s + temp + u"/rows.pdf|PDF (*.pdf)"_s,
                                     u"Экспорт в Excel|"_s + chosen.path() + u"/rows.xlsx|Excel (*.xlsx)"_s,
                                     u"Экспорт в Word|"_s + chosen.path() + u"/rows.rtf|Word (*.rtf)"_s}));
        // ".xlsx" is appended to "таблица", and the cancelled Word export leaves no file. That is
        // why exactly two files are written, opened and announced.
        const QStringList written = {chosen.filePath(u"Книга продаж.pdf"_s),
                                     chosen.filePath(u"таблица.xlsx"_s)};
        QCOMPARE(opened_, written);
        for (const QString& f : written)
            QVERIFY2(QFileInfo(f).size() > 0, qPrintable(f));
        QCOMPARE(closeMessages_, (QStringList{u"Отчет записан в файл|"_s + written[0],
                                              u"Отчет записан в файл|"_s + written[1]}));
        QCOMPARE(QDir(chosen.path()).entryList(QDir::Files).size(), 2);
        QVERIFY(QDir(elsewhere_.path()).entryList(QDir::Files).isEmpty());
        QVERIFY(errors_.isEmpty());
    }

    void ctrlPPrintsEveryPage() {
        QTemporaryDir out;
        printTo_ = out.filePath(u"printed.pdf"_s);
        RowsPp w(nullptr, u"rows"_s);
        w.construct();
        showActive(w);
        // Moving to page 2 before printing shows that Ctrl+P prints every page, not just the
        // visible one. The text of the first and last sheets is checked.
        QTest::keyClick(w.preview(), Qt::Key_PageDown);
        QTest::keyClick(w.preview(), Qt::Key_P, Qt::ControlModifier);
        QTRY_VERIFY(QFileInfo(printTo_).size() > 0);
        QProcess info;
        info.start(u"pdftotext"_s, {printTo_, u"-"_s});
        QVERIFY(info.waitForFinished(30000));
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(text.contains(u"Лист 1 из 3"_s) && text.contains(u"Лист 3 из 3"_s), qPrintable(text));
    }

    void showReportWindowRunsModallyUntilEsc() {
        int pages = -1;
        // A zero-delay timer fires once ShowReportWindow's modal loop is running, so it can find
        // the window and send Esc. A rejected result shows that Esc closed it.
        QTimer::singleShot(0, this, [&pages] {
            QTRY_VERIFY(qobject_cast<Tpp*>(QApplication::activeModalWidget()));
            auto* pp = qobject_cast<Tpp*>(QApplication::activeModalWidget());
            pages = pp->preview()->pageCount();
            QTest::keyClick(pp->preview(), Qt::Key_Escape);
            if (pp->isVisible())
                pp->done(QDialog::Accepted); // Esc failed: end the modal loop so that the test reports it
        });
        // With 20 rows, the test expects two pages.
        const int result = ShowReportWindow<RowsPp>(nullptr, u"rows"_s, 20);
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(pages, 2);
    }

    void designerShowsErrorsWithLinesAndRebuildsAfterSaving() {
        RowsPp w(nullptr, u"rows"_s);
        w.construct();
        showActive(w);
        // Checks inside the modal editor are recorded and asserted once it has closed.
        QString errorText;
        int cursorBlock = -1;
        // The editor runs modally, so its steps live in this timer. The first save uses an unknown
        // field name and must produce exactly one error. The second save renames the heading and
        // is expected to close the editor.
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(qobject_cast<report::TemplateEditor*>(QApplication::activeModalWidget()));
            auto* ed = qobject_cast<report::TemplateEditor*>(QApplication::activeModalWidget());
            const QString text = ed->editor()->toPlainText();
            ed->editor()->setPlainText(QString(text).replace(u"frxROWS.\"NAME\""_s, u"frxROWS.\"NAMEZ\""_s));
            ed->findChild<QPushButton*>(u"bSave"_s)->click();
            if (ed->errors()->count() == 1) {
                errorText = ed->errors()->item(0)->text();
                QTest::mouseClick(ed->errors()->viewport(), Qt::LeftButton, {},
                                  ed->errors()->visualItemRect(ed->errors()->item(0)).center());
                cursorBlock = ed->editor()->textCursor().blockNumber();
            }
            ed->editor()->setPlainText(QString(text).replace(u"Наименование"_s, u"Название товара"_s));
            ed->findChild<QPushButton*>(u"bSave"_s)->click();
            if (ed->isVisible())
                ed->done(QDialog::Rejected);
        });
        // Ctrl+Shift+Alt+Return opens the template editor. After it closes, the preview must show
        // the renamed heading, and the file on disk must contain it.
        QTest::keyClick(w.preview(), Qt::Key_Return,
                        Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier);
        QVERIFY2(errorText.contains(u"rows.xml, строка 15"_s) && errorText.contains(u"NAMEZ"_s),
                 qPrintable(errorText));
        QCOMPARE(cursorBlock, 14);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(errors_.isEmpty());
        bool renamed = false;
        for (const auto& p : w.preparedReport()->pages[0].items)
            renamed = renamed || p.text == u"Название товара"_s;
        QVERIFY(renamed);
        QFile f(w.templatePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(f.readAll()).contains(u"Название товара"_s));
    }

    void engineErrorsReachTheHostAndLeaveAnEmptyPreview() {
        QFile f(program_.filePath(u"reports/rows.xml"_s));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("<report>\n<band type=\"summary\" height=\"5\">\n<text left=\"0\" top=\"0\" width=\"5\" "
                "height=\"5\">[NoSuch(1)]</text></band></report>\n");
        f.close();
        RowsPp w(nullptr, u"rows"_s);
        w.construct();
        showActive(w);
        QCOMPARE(errors_.size(), 1);
        QVERIFY2(errors_[0].contains(u"rows.xml, строка 3"_s) && errors_[0].contains(u"NoSuch"_s),
                 qPrintable(errors_[0]));
        QCOMPARE(w.preview()->pageCount(), 0);
        QTest::keyClick(w.preview(), Qt::Key_Escape);
        QTRY_VERIFY(!w.isVisible());
    }
};

// QTEST_MAIN supplies main(), creating the application object that the widgets need and running
// every slot of TestTpp. The included .moc file provides the meta-object code for Q_OBJECT.
QTEST_MAIN(TestTpp)
#include "test_tpp.moc"
