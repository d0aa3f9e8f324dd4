// The typical road of a quarter's declaration, by keys from the main menu: "Декларация", Insert, the fourth
// quarter of 2024, the title page; Enter on the declaration; sections 9 and 8 loaded from the register;
// section 3 typed from the books' totals; Alt+O forms the report, Alt+V writes the files into a folder,
// Ctrl+P "Раздел 1-7" prints it to PDF. The files and the PDF are read back.
#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "core/ui/nknumbereditEh.h"
#include "core/ui/presskey.h"
#include "declaration/ui/ta19nds030_bk.h"
#include "declaration/ui/ta19nds_bk.h"
#include "declaration/ui/ta19nds_doc.h"
#include "declaration/ui/ta19nds_exp.h"
#include "declaration/ui/ta19nds_pp.h"
#include "declaration/ui/ta19ndsh_fm.h"
#include "declaration/ui/tands_fm.h"
#include "declaration/ui/tands_v_per_fm.h"
#include "fb/charset.h"
#include "mainroad.h"
#include "report/ui/tpp_host.h"
#include "testenv.h"
#include "uitest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using uitest::activate;
using uitest::typeText;
using uitest::whenModal;
using uitest::whenPopup;

class DeclarationRoadTest : public QObject {
    Q_OBJECT
    uitest::MainRoad road;
    QTemporaryDir out;
    QString pdf;

    TANDS_fm* list() const {
        const auto subs = road.main->mdiArea()->subWindowList();
        return subs.isEmpty() ? nullptr : qobject_cast<TANDS_fm*>(subs.first()->widget());
    }

    // Stands the declaration window on a section and opens its editor by Enter; `edit` works in it.
    template <class Editor>
    void openSection(TA19NDS_doc& w, const QString& raz, const std::function<void(Editor&)>& edit) {
        QVERIFY(w.g->dataSet()->locate(u"RAZ"_s, raz));
        bool done = false;
        whenModal<Editor>([&](Editor& e) {
            activate(&e);
            edit(e);
            done = true;
        });
        activate(&w); // back from the editor before: the platform gives no window the keys by itself
        w.g->setFocus();
        QTest::keyClick(w.g, Qt::Key_Return);
        QTRY_VERIFY(done);
        QTRY_COMPARE(QApplication::activeModalWidget(), &w);
        QCOMPARE(w.g->dataSet()->value(u"RAZ"_s).toString(), raz); // the cursor stays on the section
    }

    // Alt+Z in a lines list, the register's item of its menu; the report of what was loaded is answered.
    void loadFromTheRegister(TA19NDSH_fm& lines) {
        whenPopup([](QMenu& menu) {
            menu.setActiveAction(menu.actions().first());
            QTest::keyClick(&menu, Qt::Key_Return);
        });
        activate(&lines);
        lines.g->setFocus();
        QTest::keyClick(lines.g, Qt::Key_Z, Qt::AltModifier);
        QTRY_VERIFY(lines.g->dataSet()->rowCount() > 0);
        activate(&lines); // back from the report of what was loaded
        lines.g->setFocus();
        QTest::keyClick(lines.g, Qt::Key_Escape);
    }

    static void type(core::TNKNumberEditEh* e, const QString& value) {
        e->setFocus();
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        typeText(e, value);
        QTest::keyClick(e, Qt::Key_Tab);
    }

private Q_SLOTS:
    void initTestCase() {
        road.start(QDate(2025, 1, 20));
        road.main->dm().db().runScript(testenv::dataText(u"declaration_road.sql"_s));
        // The preview's PDF is written and "opened": the test keeps its path.
        report::tppHost().saveFileName = [this](QWidget*, const QString&, const QString&, const QString&) {
            return out.filePath(u"declaration.pdf"_s);
        };
        report::tppHost().openFile = [this](const QString& path) { pdf = path; };
    }
    void cleanupTestCase() { road.stop(); }
    void cleanup() { uitest::dropPendingModals(); }

    void theTypicalRoadOfAQuartersDeclaration() {
        road.main->menuAction(60)->trigger(); // "Декларация"
        QTRY_VERIFY(list());
        TANDS_fm* l = list();
        activate(road.main);
        l->g->setFocus();
        // Insert: the period (the fourth quarter of the work date's previous year), then the title page.
        whenModal<TANDS_V_PER_fm>([&](TANDS_V_PER_fm& per) {
            per.eYear->setFocus();
            QTest::keyClick(per.eYear, Qt::Key_A, Qt::ControlModifier);
            typeText(per.eYear, u"2024"_s);
            QTest::keyClick(per.eYear, Qt::Key_Return);
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(per.g, Qt::Key_Down);
            QCOMPARE(per.currentKey(), u"24"_s);
            whenModal<TA19NDS_bk>([](TA19NDS_bk& card) {
                QCOMPARE(card.ePER_BL->text(), u"4кв : 2024"_s);
                QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
            });
            QTest::keyClick(per.g, Qt::Key_Return);
        });
        QTest::keyClick(l->g, Qt::Key_Insert);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(l->g->dataSet()->rowCount(), 1);
        const QString nmr = l->g->dataSet()->value(u"NMR"_s).toString();

        bool walked = false;
        whenModal<TA19NDS_doc>([&](TA19NDS_doc& w) {
            openSection<TA19NDSH_fm>(w, u"090"_s, [&](TA19NDSH_fm& lines) { loadFromTheRegister(lines); });
            openSection<TA19NDSH_fm>(w, u"080"_s, [&](TA19NDSH_fm& lines) { loadFromTheRegister(lines); });
            // Section 3 from the books' totals: 15000 at 20 %, 1000 at 10 %, deductions 900.
            openSection<TA19NDS030_bk>(w, u"030"_s, [&](TA19NDS030_bk& card) {
                type(card.fields.value(u"R030P010A"_s), u"15000"_s);
                QTRY_COMPARE(card.fields.value(u"R030P010B"_s)->text().remove(u' '), u"3000"_s);
                type(card.fields.value(u"R030P020A"_s), u"1000"_s);
                QTest::keyClick(&card, Qt::Key_F3);
                type(card.fields.value(u"R030P120B"_s), u"900"_s);
                QTRY_COMPARE(card.fields.value(u"R030P200B"_s)->text().remove(u' '), u"2200"_s);
                QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
            });
            QCOMPARE(w.g->dataSet()->value(u"RAZ_Z"_s).toString(), u"*"_s);

            activate(&w);
            w.g->setFocus();
            QTest::keyClick(w.g, Qt::Key_O, Qt::AltModifier); // "Сформировать отчет" answered yes
            QTRY_VERIFY(w.formed());

            whenModal<TA19NDS_exp>([&](TA19NDS_exp& exp) {
                exp.eEOtchDir->setText(out.path());
                QTest::keyClick(&exp, Qt::Key_Return, Qt::ControlModifier);
            });
            activate(&w);
            w.g->setFocus();
            QTest::keyClick(w.g, Qt::Key_V, Qt::AltModifier);
            QTRY_COMPARE(QApplication::activeModalWidget(), &w);

            whenPopup([&](QMenu& menu) {
                whenModal<TA19NDS_pp>([&](TA19NDS_pp& pp) {
                    QTest::keyClick(&pp, Qt::Key_P, Qt::AltModifier);
                    QTRY_VERIFY(!pdf.isEmpty());
                    whenPopup([](QMenu& again) { again.close(); });
                    QTest::keyClick(&pp, Qt::Key_Escape);
                });
                menu.setActiveAction(menu.actions().first());
                QTest::keyClick(&menu, Qt::Key_Return);
            });
            activate(&w);
            w.g->setFocus();
            QTest::keyClick(w.g, Qt::Key_P, Qt::ControlModifier);
            QTRY_VERIFY(!pdf.isEmpty());
            QTRY_COMPARE(QApplication::activeModalWidget(), &w);
            walked = true;
            activate(&w);
            w.g->setFocus();
            QTest::keyClick(w.g, Qt::Key_Escape);
        });
        activate(road.main);
        l->g->setFocus();
        QTest::keyClick(l->g, Qt::Key_Return);
        QTRY_VERIFY(walked);
        QTRY_VERIFY(!QApplication::activeModalWidget());

        // The files: the main one with section 3's tax and section 1, sections 8 and 9 with their lines.
        QVERIFY(QFileInfo::exists(out.filePath(u"declaration.pdf"_s)));
        const QStringList files = QDir(out.path()).entryList({u"NO_NDS*.xml"_s}, QDir::Files, QDir::Name);
        QCOMPARE(files.size(), 3);
        auto text = [this](const QString& name) {
            QFile f(QDir(out.path()).filePath(name));
            return f.open(QIODevice::ReadOnly) ? fb::fromWin1251(f.readAll()) : QString();
        };
        const QString main = text(files.filter(QRegularExpression(u"^NO_NDS_"_s)).value(0));
        QVERIFY(main.contains(u"<РеалТов20 НалБаза=\"15000\" СумНал=\"3000\"/>"_s));
        QVERIFY(main.contains(u"НалПУ164=\"2200\""_s));
        QVERIFY(main.contains(u"СумПУ_173.1=\"2200\""_s));
        QVERIFY(main.contains(u"ИННЮЛ=\"7701234567\""_s) &&
                main.contains(u"Период=\"24\" ОтчетГод=\"2024\""_s));
        QCOMPARE(text(files.filter(u"NO_NDS.9_"_s).value(0)).count(u"<КнПродСтр "_s), 3);
        QCOMPARE(text(files.filter(u"NO_NDS.8_"_s).value(0)).count(u"<КнПокСтр "_s), 2);

        // The printed sections 1 to 7: the title page's INN and period, section 1 and section 3.
        const QString printed = testenv::pdfText(pdf).simplified();
        for (const QString& part :
             {u"ИНН 7701234567"_s, u"Налоговый период (код) 24"_s, u"Отчетный год 2024"_s,
              u"Раздел 1. Сумма налога"_s, u"Раздел 3. Расчет суммы налога"_s})
            QVERIFY2(printed.contains(part), qPrintable(part + u" in " + printed));
        QCOMPARE(road.stored(u"select STS from A19NDS where NMR = "_s + nmr), u"*"_s);
    }
};

QTEST_MAIN(DeclarationRoadTest)
#include "declaration_road_test.moc"
