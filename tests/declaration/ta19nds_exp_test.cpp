// The export window, opened by Alt+V in the declaration window as a user would: the folder of the
// electronic reports, a folder too short, a folder made on the user's word, "Очистить каталог", and a
// refusal that names its place and leaves the window open.
#include "decl_fixture.h"
#include "declaration/ta19nds_dm.h"
#include "declaration/tands_dm.h"
#include "declaration/ui/ta19nds_doc.h"
#include "declaration/ui/ta19nds_exp.h"
#include "uitest.h"

#include <QTemporaryDir>

#include "core/appenv.h"
#include "core/ui/nkcheckboxEh.h"
#include "core/ui/nkeditEh.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;
using uitest::activate;
using uitest::whenModal;

// Each test stores a declaration, opens the declaration window on it and presses Alt+V. The export
// window is modal, so its checks run in a handler registered with whenModal before that key press.
class ExportWindowTest : public QObject {
    Q_OBJECT
    uitest::Fixture f;
    // dm and list are made once in initTestCase over the fixture's connection. cleanupTestCase
    // resets both before f.stop(), so neither outlives the database.
    std::unique_ptr<TA19NDS_dm> dm;
    std::unique_ptr<TANDS_dm> list;

    // A formed declaration stored from the fixture, and the declaration window on it.
    std::unique_ptr<TA19NDS_doc> window(fixture::Declaration d) {
        // Any value from Form() is taken as a refusal and yields nullptr; every caller checks the
        // result with QVERIFY(w). The list is closed and reopened so it sees the row just stored,
        // then placed on that key before the window is built on dm and list.
        const qint64 nmr = fixture::Store(*dm, d);
        dm->OpenDeclaration(nmr);
        if (dm->Form())
            return nullptr;
        list->qANDS().close();
        list->qANDS().open();
        list->qANDS().locate(u"NMR"_s, nmr);
        auto w = std::make_unique<TA19NDS_doc>(*dm, *list, nullptr);
        activate(w.get());
        return w;
    }

    static QStringList xmlFiles(const QString& dir) {
        // Only files are listed, hidden ones included, sorted by name. Callers compare both the
        // count and the names.
        return QDir(dir).entryList({u"*.xml"_s}, QDir::Files | QDir::Hidden, QDir::Name);
    }

private Q_SLOTS:
    // InstallDeclarationExport is called once here for the whole case, before either data module
    // is made.
    void initTestCase() {
        f.start();
        InstallDeclarationExport();
        dm = std::make_unique<TA19NDS_dm>(*f.nk);
        list = std::make_unique<TANDS_dm>(*f.nk);
    }
    void cleanupTestCase() {
        list.reset();
        dm.reset();
        f.stop();
    }
    // Called after every test, including a failed one, so a handler left by a modal that never
    // opened does not carry into the next test.
    void cleanup() { uitest::dropPendingModals(); }

    void aShortFolderIsRefusedAMissingOneMadeOnTheUsersWord() {
        auto w = window(fixture::Full());
        QVERIFY(w);
        // Expected default folder: e-otch under the program directory. It must not exist yet, so
        // confirming asks whether to create it.
        const QString made = core::programDir() + u"/e-otch"_s;
        QVERIFY(!QDir(made).exists());
        f.asked.clear();
        // The fixture's answer to every question is yes, so the user agrees to create the missing
        // folder.
        f.answer = true;
        bool seen = false;
        whenModal<TA19NDS_exp>([&](TA19NDS_exp& card) {
            QCOMPARE(card.windowTitle(), u"  Создание файлов электронной отчетности"_s);
            QCOMPARE(QDir::cleanPath(card.eEOtchDir->text()), made);
            QCOMPARE(card.cClear->value().toString(), u"1"_s);
            const QString name = dm->qA19NDS().value(u"FNNDS"_s).toString();
            // The label splits the file name after 50 characters. For example, a 60-character name
            // shows as its first 50 characters, a space, the last 10, then ".xml".
            QCOMPARE(card.lFileName->text(), name.left(50) + u' ' + name.mid(50) + u".xml"_s);
            QCOMPARE(QApplication::focusWidget(), card.bCancel);
            card.eEOtchDir->setText(u"/tm"_s);
            // Ctrl+Return confirms the window, as a user would.
            QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
            QCOMPARE(f.messages(), QStringList{u"Неправильно указан каталог"_s});
            QVERIFY(card.isVisible());
            // A folder that cannot be made (its parent is a file) is said so; the window stays.
            const QString underFile = core::programDir() + u"/vanor.ini/e-otch"_s;
            card.eEOtchDir->setText(underFile);
            QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
            // Messages accumulate, so mid(1) skips the earlier refusal about "/tm".
            QCOMPARE(f.messages().mid(1),
                     (QStringList{u"Каталог "_s + underFile + u" не существует"_s, u"Каталог НЕ создан"_s}));
            QVERIFY(card.isVisible());
            // Only the question about the real folder is kept, so it is asked[0] in the checks
            // after the window closes.
            f.asked.clear();
            card.eEOtchDir->setText(made);
            QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
            seen = true;
        });
        QTest::keyClick(w.get(), Qt::Key_V, Qt::AltModifier);
        QTRY_VERIFY(seen);
        QCOMPARE(f.asked.value(0).lines.value(0), u"Создать"_s);
        QCOMPARE(f.asked.value(0).lines.value(1), u"Каталог "_s + made + u" не существует"_s);
        QCOMPARE(f.messages().mid(1), (QStringList{u"Каталог создан"_s, u"Файл создан"_s}));
        // The full declaration writes eight xml files into the new folder.
        QCOMPARE(xmlFiles(made).size(), 8);
    }

    void clearingRemovesTheEarlierFilesOnlyWhenTicked() {
        auto w = window(fixture::Empty());
        QVERIFY(w);
        QTemporaryDir dir;
        QFile old(dir.filePath(u"NO_NDS_old.xml"_s));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.close();
        // Two rounds share the folder: first with the box unticked, then ticked. The file written
        // in the first round is still there in the second.
        for (const bool clear : {false, true}) {
            f.asked.clear();
            whenModal<TA19NDS_exp>([&](TA19NDS_exp& card) {
                card.eEOtchDir->setText(dir.path());
                if (!clear)
                    QTest::mouseClick(card.cClear, Qt::LeftButton);
                QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
            });
            activate(w.get()); // the offscreen platform does not give the window the focus back
            QTest::keyClick(w.get(), Qt::Key_V, Qt::AltModifier);
            // f.asked is cleared each round, so this one message is the only output of the round.
            QTRY_COMPARE(f.messages(), QStringList{u"Файл создан"_s});
            QCOMPARE(xmlFiles(dir.path()).contains(u"NO_NDS_old.xml"_s), !clear);
            // Worked counts: unticked keeps the old file next to the new one, giving 2; ticked
            // removes it, giving 1. The empty declaration therefore writes one xml file.
            QCOMPARE(xmlFiles(dir.path()).size(), clear ? 1 : 2);
        }
    }

    void aRefusalNamesItsPlaceAndTheWindowStaysOpen() {
        fixture::Declaration d = fixture::Full();
        // Emptying the signer's name fields still lets the declaration form, since window() must
        // succeed. The refusal comes only at export.
        d.set(u"FMO"_s, QString());
        d.set(u"IMO"_s, QString());
        d.set(u"OTO"_s, QString());
        auto w = window(d);
        QVERIFY(w);
        QTemporaryDir dir;
        f.asked.clear();
        bool open = false;
        whenModal<TA19NDS_exp>([&](TA19NDS_exp& card) {
            card.eEOtchDir->setText(dir.path());
            QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
            // Visibility is read right after the refusal, inside the handler. The window is then
            // closed by hand because the refusal leaves it open.
            open = card.isVisible();
            card.close();
        });
        QTest::keyClick(w.get(), Qt::Key_V, Qt::AltModifier);
        QTRY_COMPARE(f.asked.size(), 1);
        QCOMPARE(
            f.asked[0].lines,
            (QStringList{u"Файлы не созданы"_s, u"Не указаны фамилия и имя лица, подписывающего декларацию"_s,
                         u"Титульный лист: фамилия, имя, отчество подписанта (ФИО)"_s}));
        QVERIFY(open);
        // The folder stays wholly empty, so a refusal writes no file of any kind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // A declaration of 2016 is written in 5.04 and checked against the tax service's schemas before anything
    // reaches the folder: a KPP of eight digits is refused, naming the attribute and its element.
    void aDeclarationOf2016FailingItsSchemaIsRefused() {
        f.exec(u"update S_OFFIC set LIC = 'ul', NAMEP = 'ООО Ромашка', INN = '7701234567', KPP = '77010100', "
               u"OKVED = '46.90', OKTMO = '45382000', TLF = '84951234567', OTV = '1', FMO = 'Иванов', "
               u"IMO = 'Иван', OTO = 'Иванович'"_s);
        // The 2016 declaration uses TA15NDS_dm, and the same TA19NDS_doc window is built on it.
        TA15NDS_dm a15(*f.nk);
        a15.InsertNew(u"2016"_s, u"24"_s, QDate(2017, 1, 20));
        a15.NewRowStep();
        const qint64 nmr = a15.qA19NDS().value(u"NMR"_s).toInt();
        a15.qA19NDS().post();
        a15.OpenDeclaration(nmr);
        QVERIFY(!a15.Form());
        list->qANDS().close();
        list->qANDS().open();
        QVERIFY(list->qANDS().locate(u"NMR"_s, nmr));
        TA19NDS_doc w(a15, *list, nullptr);
        activate(&w);
        QTemporaryDir dir;
        f.asked.clear();
        whenModal<TA19NDS_exp>([&](TA19NDS_exp& card) {
            // The object name tells the 2016 export window apart from the one the other tests
            // open.
            QCOMPARE(card.objectName(), u"A15NDS_exp"_s);
            card.eEOtchDir->setText(dir.path());
            QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
            card.close();
        });
        QTest::keyClick(&w, Qt::Key_V, Qt::AltModifier);
        QTRY_COMPARE(f.asked.size(), 1);
        const QStringList lines = f.asked[0].lines;
        QCOMPARE(lines.value(0), u"Файлы не созданы"_s);
        // On failure, every line of the question is printed, joined by "|".
        QVERIFY2(lines.value(1).startsWith(u"Файл не соответствует схеме формата 5.04"_s),
                 qPrintable(lines.join(u'|')));
        QVERIFY2(lines.join(u' ').contains(u"КПП"_s), qPrintable(lines.join(u'|')));
        QCOMPARE(xmlFiles(dir.path()), QStringList());
        // The data set is closed, then STS is emptied before the rows are deleted. This is the
        // same order init uses in the other suites.
        a15.qA19NDS().close();
        f.exec(u"update A15NDS set STS = ''"_s);
        f.exec(u"delete from A15NDS"_s);
    }
};

QTEST_MAIN(ExportWindowTest)
#include "ta19nds_exp_test.moc"
