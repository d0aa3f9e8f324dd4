// The additional-sheet window driven by keys over a real embedded database: the header, its rows entered
// with the entry card, the totals, and what closing does with an empty sheet.
#include "uitest.h"

#include "core/appenv.h"
#include "core/clearfields.h"
#include "core/ui/nkcomboboxEh.h"
#include "core/ui/nkdatetimeeditEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "core/ui/nknumbereditEh.h"
#include "refbooks/ui/s_klien_fm.h"
#include "register/oglav_dm.h"
#include "register/ui/toglav_bk.h"
#include "register/ui/toglav_dop_fm.h"
#include "register/ui/toper_fm.h"

#include <QAbstractItemView>
#include <QListWidget>

using namespace Qt::Literals::StringLiterals;
using uitest::activate;
using uitest::typeText;
using uitest::whenModal;

// Opens the period list with Insert and takes its first entry, "1 квартал", as a user does.
void chooseFirstPeriod(TOGLAV_Dop_fm& sheet) {
    sheet.cDOK_N->setFocus();
    QTest::keyClick(sheet.cDOK_N, Qt::Key_Insert);
    QTRY_VERIFY(sheet.cDOK_N->view()->isVisible());
    QTest::keyClick(sheet.cDOK_N->view(), Qt::Key_Home);
    QTest::keyClick(sheet.cDOK_N->view(), Qt::Key_Return);
    QTRY_VERIFY(!sheet.cDOK_N->view()->isVisible());
}

class OglavDopTest : public QObject {
    Q_OBJECT
    uitest::Fixture f;

    // A new sheet header as the register window makes it before it opens the sheet window.
    static void newHeader(TOGLAV_dm& dm, TNKDm& nk, const QString& oper) {
        TOGLAV_dm::SetParams(dm.qOGLAV(), oper);
        dm.qOGLAV().open();
        dm.qOGLAV().insert();
        core::ClearFields(dm.qOGLAV());
        dm.qOGLAV().setValue(u"NMR"_s, nk.NewNMR());
        dm.qOGLAV().setValue(u"NDL"_s, fb::Value());
        dm.qOGLAV().setValue(u"OPER"_s, oper);
    }
    int headers() { return f.stored(u"select count(*) from OGLAV where OPER in ('dr', 'dp')"_s).toInt(); }
    // Adds a row through Insert: the chooser (sales sheets), the buyer from the list, an amount at a rate.
    void addRow(TOGLAV_Dop_fm& sheet, int chooserRow, oglav::Rate rate, const QString& value,
                const QDate& invoiceDate = {}) {
        auto fillCard = [rate, value, invoiceDate](TOGLAV_bk& card) {
            card.eDOK_F->setFocus();
            typeText(card.eDOK_F, u"А-"_s + value);
            if (invoiceDate.isValid()) {
                // An invoice of an earlier year: the card offers that year's rates.
                card.eDAT_F->setValue(invoiceDate);
                card.Relayout();
            }
            auto* sto = card.panel[0].sto[rate];
            QVERIFY(sto->isVisible());
            sto->setFocus();
            typeText(sto, value);
            QTest::keyClick(sto, Qt::Key_Tab);
            QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
        };
        auto chooseBuyer = [fillCard](TS_KLIEN_fm& list) {
            list.g->dataSet()->locate(u"KLIEN"_s, u"Альфа"_s);
            whenModal<TOGLAV_bk>(fillCard);
            QTest::keyClick(list.g, Qt::Key_Return);
        };
        if (chooserRow >= 0)
            whenModal<TOper_fm>([chooserRow, chooseBuyer](TOper_fm& chooser) {
                chooser.list()->setCurrentRow(chooserRow);
                whenModal<TS_KLIEN_fm>(chooseBuyer);
                QTest::keyClick(chooser.list(), Qt::Key_Return);
            });
        else
            whenModal<TS_KLIEN_fm>(chooseBuyer);
        activate(&sheet); // back from the card of the row before
        sheet.g->setFocus();
        QTest::keyClick(sheet.g, Qt::Key_Insert);
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }

private Q_SLOTS:
    void initTestCase() {
        f.start();
        core::setClock([] { return QDateTime(QDate(2026, 5, 12), QTime(10, 0)); });
        f.exec(u"insert into S_KLIEN (NMR, KLIEN, NAMEP, STS, L_NDS, VIDAN, OPERA) "
               u"values (8001, 'Альфа', 'ООО Альфа', '', '', '1', '01')"_s);
    }
    void cleanupTestCase() {
        core::setClock({});
        f.stop();
    }
    void cleanup() { uitest::dropPendingModals(); }
    void init() {
        f.exec(u"delete from OGLAV"_s);
        f.asked.clear();
        f.answer = true;
    }

    void aSalesSheetStartsFromItsTotalsAndAddsItsRows() {
        TOGLAV_dm dm(*f.nk);
        newHeader(dm, *f.nk, u"dr"_s);
        TOGLAV_Dop_fm sheet(*f.nk, dm);
        activate(&sheet);
        QCOMPARE(sheet.windowTitle(), u" ДопЛист [книга продаж]"_s);
        QCOMPARE(QApplication::focusWidget(), sheet.eDOK_F);
        QCOMPARE(sheet.eDAT_F->Value(), QDate(2026, 5, 12));
        typeText(sheet.eDOK_F, u"1"_s);
        chooseFirstPeriod(sheet);
        QCOMPARE(dm.qOGLAV().value(u"DOK_N"_s).toString(), u"1 квартал"_s);
        sheet.eDOK_S->setFocus();
        typeText(sheet.eDOK_S, u"26"_s);
        // The rows cannot be reached before the header holds a year of four digits.
        sheet.g->setFocus();
        QVERIFY(f.messages().last().contains(u"четыре цифры"_s));
        QCOMPARE(headers(), 0);
        sheet.eDOK_S->clear();
        typeText(sheet.eDOK_S, u"2026"_s);
        // "Итого": the totals the sheet starts from.
        auto* startSum = sheet.start.sum;
        startSum->setFocus();
        typeText(startSum, u"1000"_s);
        QTest::keyClick(startSum, Qt::Key_Tab);
        auto* startNal = sheet.start.nal[oglav::R22];
        QVERIFY(startNal->isVisible()); // the sheet's period is of 2026
        startNal->setFocus();
        typeText(startNal, u"50"_s);
        QTest::keyClick(startNal, Qt::Key_Tab);
        sheet.g->setFocus();
        QCOMPARE(headers(), 1);

        addRow(sheet, 1, oglav::R22, u"1000"_s); // "запись в книгу"
        addRow(sheet, 0, oglav::R22, u"100"_s);  // "аннулирование"
        QCOMPARE(sheet.g->dataSet()->rowCount(), 2);
        QCOMPARE(
            f.stored(
                u"select list(OPER, ',') from (select OPER from OGLAV where NDL is not null order by OPER)"_s),
            u"ra,rb"_s);
        // 1000 + 1220 − 122 = 2098; 50 + 220 − 22 = 248 of tax at 22 %.
        QCOMPARE(
            f.stored(
                u"select SUM_R || ' ' || NAL_22_R || ' ' || NAL_R || ' ' || NAL_P from OGLAV where OPER = 'dr'"_s),
            u"2098.00 248.00 248.00 50.00"_s);
        QCOMPARE(sheet.result.sum->text().remove(u' '), u"2098,00"_s);
        QTest::keyClick(sheet.g, Qt::Key_Escape);
        QVERIFY(!sheet.isVisible());
        QCOMPARE(headers(), 1);
        // The sheet's rows belong to no book list.
        QCOMPARE(
            f.stored(
                u"select count(*) from OGLAV_SEL('kr', null, null, null, null, null, 0) where NDL is not null"_s),
            u"0"_s);
    }

    void aPurchaseSheetAddsAnnulmentsWithoutAsking() {
        TOGLAV_dm dm(*f.nk);
        newHeader(dm, *f.nk, u"dp"_s);
        TOGLAV_Dop_fm sheet(*f.nk, dm);
        activate(&sheet);
        chooseFirstPeriod(sheet);
        sheet.eDOK_S->setFocus();
        typeText(sheet.eDOK_S, u"2025"_s);
        sheet.g->setFocus();
        QVERIFY(!sheet.start.nal[oglav::R22]->isVisible()); // 2025: no 22 %
        addRow(sheet, -1, oglav::R20, u"500"_s, QDate(2025, 11, 3));
        QCOMPARE(f.stored(u"select OPER || ' ' || SUM_P from OGLAV where NDL is not null"_s), u"pa 600.00"_s);
        QCOMPARE(f.stored(u"select SUM_P from OGLAV where OPER = 'dp'"_s), u"-600.00"_s);
    }

    void closingAnEmptySheet_data() {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("left");
        QTest::newRow("new, nothing typed: it goes") << false << true << 0;
        QTest::newRow("stored, the user keeps it") << true << false << 1;
        QTest::newRow("stored, the user deletes it") << true << true << 0;
    }
    void closingAnEmptySheet() {
        QFETCH(bool, stored);
        QFETCH(bool, answer);
        QFETCH(int, left);
        if (stored)
            f.exec(u"insert into OGLAV (NMR, OPER, DAT_F, DOK_F, DOK_N, DOK_S, KLIEN) "
                   u"values (9001, 'dr', '2026-04-01', '7', '1 квартал', '2026', '')"_s);
        TOGLAV_dm dm(*f.nk);
        if (stored) {
            TOGLAV_dm::SetParams(dm.qOGLAV(), u"dr"_s);
            dm.qOGLAV().open();
        } else {
            newHeader(dm, *f.nk, u"dr"_s);
        }
        f.answer = answer;
        TOGLAV_Dop_fm sheet(*f.nk, dm);
        activate(&sheet);
        // Opening a stored sheet writes nothing.
        QCOMPARE(dm.qOGLAV().state() == fb::DataSet::Browse, stored);
        // Esc from the rows of a stored sheet; a new one has no rows to go to, Esc leaves from the header.
        if (stored)
            sheet.g->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!sheet.isVisible());
        QCOMPARE(headers(), left);
        QCOMPARE(f.asked.isEmpty(), !stored);
    }

    void aNewSheetWithATypedHeaderIsKept() {
        TOGLAV_dm dm(*f.nk);
        newHeader(dm, *f.nk, u"dr"_s);
        TOGLAV_Dop_fm sheet(*f.nk, dm);
        activate(&sheet);
        typeText(sheet.eDOK_F, u"3"_s);
        chooseFirstPeriod(sheet);
        sheet.eDOK_S->setFocus();
        typeText(sheet.eDOK_S, u"2026"_s);
        sheet.close();
        QCOMPARE(f.stored(u"select DOK_F || ' ' || DOK_S from OGLAV where OPER = 'dr'"_s), u"3 2026"_s);
    }
};

QTEST_MAIN(OglavDopTest)
#include "oglav_dop_fm_test.moc"
