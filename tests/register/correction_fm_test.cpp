// The correction invoice window driven by keys over a real embedded database: a new correction of an invoice
// of 2025 with a line that rises and one that falls, its increases and decreases written into the two sides,
// closing without lines, a copy with its lines, and its form printed from the print menu.
#include "reporttest.h"
#include "uitest.h"

#include "core/appenv.h"
#include "core/ui/nkcomboboxEh.h"
#include "core/ui/nkdatetimeeditEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "core/ui/nknumbereditEh.h"
#include "refbooks/s_offic_dm.h"
#include "refbooks/ui/s_klien_fm.h"
#include "refbooks/ui/s_tovar_fm.h"
#include "register/ui/invoice_editors.h"
#include "register/ui/toglav_doc_bk.h"
#include "register/ui/toglav_doc_pp.h"
#include "register/ui/toglav_fm.h"
#include "register/ui/toglav_inv_fm.h"
#include "register/ui/toglav_kor_fm.h"
#include "register/ui/toper_fm.h"
#include "report/prepared.h"
#include "report/program_bindings.h"
#include "report/ui/tpp_host.h"

#include <QListWidget>
#include <QMenu>

using namespace Qt::Literals::StringLiterals;
using oglav::Mode;
using uitest::activate;
using uitest::typeText;
using uitest::whenModal;
using uitest::whenPopup;

namespace {

void type(core::TNKNumberEditEh* e, const QString& text) {
    e->setFocus();
    typeText(e, text);
    QTest::keyClick(e, Qt::Key_Tab);
}

} // namespace

class CorrectionFmTest : public QObject {
    Q_OBJECT
    uitest::Fixture f;

    int entries() { return f.stored(u"select count(*) from OGLAV"_s).toInt(); }
    std::unique_ptr<TOGLAV_fm> journal() {
        auto fm = std::make_unique<TOGLAV_fm>(*f.nk, Mode::fr);
        activate(fm.get());
        return fm;
    }
    // Insert in the journal, "Корректир СФ", the buyer chosen in its list (the first one when `buyer` is
    // empty): `act` then works in the new correction's window.
    void newCorrection(TOGLAV_fm& fm, const QString& buyer, std::function<void(TOGLAV_Kor_fm&)> act) {
        whenModal<TOper_fm>([buyer, act](TOper_fm& chooser) {
            chooser.list()->setCurrentRow(1); // "Корректир СФ"
            whenModal<TS_KLIEN_fm>([buyer, act](TS_KLIEN_fm& list) {
                if (!buyer.isEmpty())
                    QVERIFY(list.g->dataSet()->locate(u"KLIEN"_s, buyer));
                whenModal<TOGLAV_Kor_fm>(act);
                QTest::keyClick(list.g, Qt::Key_Return);
            });
            QTest::keyClick(chooser.list(), Qt::Key_Return);
        });
        QTest::keyClick(fm.g, Qt::Key_Insert);
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }
    // A stored correction with a line that rises from 100.00 to 120.00 at 20 %.
    void correction(int nmr) {
        f.exec(u"insert into OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_I, DOK_I, DAT_G, KLIEN, VIDAN, STO_20_R, "
               u"NAL_20_R, NAL_R, SUM_R) values ("_s +
               QString::number(nmr) +
               u", 'Rk', '2026-02-05', '2', '2025-12-10', '15', '2026-02-05', 'Бета', '1', 20, 4, 4, 24)"_s);
        f.exec(u"insert into DOKUM (NMR, NTV, TOVAR, EDIZM, KLV1, KLV2, CEN1, CEN2, NDS, STO1, STO2, NAL1, "
               u"NAL2, "
               u"SUM1, SUM2, AVT) values ("_s +
               QString::number(nmr) +
               u", 1, 'Гайка', 'шт', 1, 1, 100, 120, '20', 100, 120, 20, 24, 120, 144, 'a')"_s);
    }
    // Adds a line through Insert: the goods list is left, the card gets its quantity and price before and
    // after.
    static void addLine(TOGLAV_Kor_fm& w, const QString& name, const QString& klv1, const QString& cen1,
                        const QString& klv2, const QString& cen2) {
        whenModal<TS_TOVAR_fm>([=](TS_TOVAR_fm& goods) {
            whenModal<TOGLAV_Kor_bk>([=](TOGLAV_Kor_bk& card) {
                // The rates of the corrected invoice's date (December 2025): 20 %, not 22 %.
                QCOMPARE(card.cNDS->keyValue().toString(), u"20"_s);
                QVERIFY(card.cNDS->findText(u"22%"_s) < 0);
                card.eTOVAR->setFocus();
                typeText(card.eTOVAR, name);
                type(card.eKLV1, klv1);
                type(card.eCEN1, cen1);
                type(card.eKLV2, klv2);
                type(card.eCEN2, cen2);
                QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
            });
            QTest::keyClick(goods.g, Qt::Key_Escape);
        });
        activate(&w); // back from the card of the line before
        w.g->setFocus();
        QTest::keyClick(w.g, Qt::Key_Insert);
    }

private Q_SLOTS:
    void initTestCase() {
        f.start();
        InstallInvoiceEditors();
        core::setClock([] { return QDateTime(QDate(2026, 2, 10), QTime(10, 0)); });
        f.exec(u"insert into S_KLIEN (NMR, KLIEN, NAMEP, STS, L_NDS, VIDAN, OPERA, SOTPR, GPOLU) "
               u"values (8001, 'Бета', 'АО Бета', '+', '', '2', '18', 'o', 'АО Бета, склад')"_s);
        f.exec(u"update S_OFFIC set SOTPR = ' ', GOTPR = 'ООО Ромашка, склад', L_NDS = ''"_s);
        uitest::installReportHost(*f.nk);
    }
    void cleanupTestCase() {
        report::resetTppHost();
        core::setClock({});
        f.stop();
    }
    void cleanup() { uitest::dropPendingModals(); }
    void init() {
        f.exec(u"delete from OGLAV"_s);
        f.asked.clear();
        f.answer = true;
    }

    // "Корректир СФ" opens the correction window on a new entry Rk with the next number and the buyer; a line
    // that rises goes to the sales side, one that falls to the purchase side, both by the rate of 2025.
    void aNewCorrectionWritesItsIncreasesAndDecreases() {
        auto fm = journal();
        bool seen = false;
        newCorrection(*fm, u"Бета"_s, [&](TOGLAV_Kor_fm& w) {
            QCOMPARE(w.windowTitle(), u" Корректировочный счет-фактура  [Плательщик НДС]"_s);
            QCOMPARE(w.eDOK_F->text(), u"1"_s);
            QCOMPARE(w.eKLIEN->text(), u"Бета"_s);
            QVERIFY(!w.findChild<QWidget*>(u"eGOTPR"_s) &&
                    !w.findChild<QWidget*>(u"cSOTPR"_s)); // a correction has no consignor
            w.eDOK_I->setFocus();
            typeText(w.eDOK_I, u"15"_s);
            w.eDAT_I->setValue(QDate(2025, 12, 10));
            QCOMPARE(w.entry().value(u"DAT_I"_s).toDate(), QDate(2025, 12, 10));
            addLine(w, u"Товар А"_s, u"10"_s, u"100"_s, u"10"_s, u"120"_s);
            addLine(w, u"Товар Б"_s, u"5"_s, u"200"_s, u"3"_s, u"200"_s);
            QTRY_COMPARE(w.g->dataSet()->rowCount(), 2);
            QCOMPARE(w.eSUM_R->Value()->toString(), u"240,00"_s);
            QCOMPARE(w.eSUM_P->Value()->toString(), u"480,00"_s);
            seen = true;
            w.g->setFocus();
            QTest::keyClick(w.g, Qt::Key_Escape);
        });
        QVERIFY(seen);
        // The buyer's kind of operation (18) gave way to 01 with the first line, an increase; a change both
        // ways then keeps it.
        QCOMPARE(
            f.stored(u"select OPER || '|' || DOK_F || '|' || DOK_I || '|' || DAT_I || '|' || OPERA || '|' || "
                     u"SOTPR || GOTPR || GPOLU from OGLAV"_s),
            u"Rk|1|15|2025-12-10|01|"_s);
        QCOMPARE(
            f.stored(u"select STO_20_R || ' ' || NAL_20_R || ' ' || NAL_R || ' ' || SUM_R || ' ' || STO_22_R "
                     u"from OGLAV"_s),
            u"200.00 40.00 40.00 240.00 0.00"_s);
        QCOMPARE(f.stored(u"select STO_20_P || ' ' || NAL_20_P || ' ' || NAL_P || ' ' || SUM_P from OGLAV"_s),
                 u"400.00 80.00 80.00 480.00"_s);
        QCOMPARE(f.stored(u"select list(KLV2 || '*' || CEN2 || '=' || SUM2, ';') from DOKUM"_s),
                 u"10.000000*120.000000=1440.00;3.000000*200.000000=720.00"_s);
    }

    // "к СФ" offers the buyer's invoices of the register (not another buyer's, not corrections); the one
    // chosen fills the corrected invoice, and its lines, taken on the user's word, are the lines before the
    // change. A quantity that falls then makes the kind of operation 18, a decrease's.
    void aCorrectionTakesItsInvoiceAndItsLines() {
        f.exec(u"insert into S_KLIEN (NMR, KLIEN, NAMEP, STS, L_NDS, VIDAN, OPERA) "
               u"values (8002, 'Гамма', 'ООО Гамма', '+', '', '1', '01')"_s);
        f.exec(u"insert into OGLAV (NMR, OPER, DAT_F, DOK_F, DOK_FI, DAT_FI, DAT_G, KLIEN) values "
               u"(7101, 'Rf', '2025-12-10', '15', 1, '2025-12-12', '2025-12-10', 'Гамма')"_s);
        f.exec(u"insert into DOKUM (NMR, NTV, TOVAR, EDIZM, KLV1, CEN1, NDS, STO1, NAL1, SUM1, AVT) "
               u"values (7101, 1, 'Гайка', 'шт', 10, 100, '20', 1000, 200, 1200, 'a')"_s);
        f.exec(u"insert into OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_G, KLIEN) values "
               u"(7102, 'Rf', '2025-12-11', '16', '2025-12-11', 'Бета')"_s);
        correction(7103);
        f.exec(u"update OGLAV set KLIEN = 'Гамма' where NMR = 7103"_s);
        auto fm = journal();
        QStringList offered;
        newCorrection(*fm, u"Гамма"_s, [&](TOGLAV_Kor_fm& w) {
            QCOMPARE(w.eDOK_I->placeholderText(), u"Ins, F4 — выбрать из списка"_s);
            whenModal<TOGLAV_Inv_fm>([&](TOGLAV_Inv_fm& invoices) {
                fb::DataSet& d = *invoices.g->dataSet();
                for (int r = 0; r < d.rowCount(); ++r)
                    offered << d.value(r, u"DOK_F"_s).toString();
                QTest::keyClick(invoices.g, Qt::Key_Return);
            });
            w.eDOK_I->setFocus();
            QTest::keyClick(w.eDOK_I, Qt::Key_F4);
            QCOMPARE(w.eDOK_I->text(), u"15"_s);
            QCOMPARE(w.eDAT_I->Value(), QDate(2025, 12, 10));
            QCOMPARE(w.eDAT_II->Value(), QDate(2025, 12, 12));
            QVERIFY2(
                f.messages().value(f.messages().size() - 1).startsWith(u"Взять строки счета-фактуры № 15"_s),
                qPrintable(f.messages().join(u" | "_s)));
            QCOMPARE(w.g->dataSet()->rowCount(), 1);
            QCOMPARE(w.eSUM_R->Value()->toString(), u"0,00"_s);
            // Fewer nuts after the change: 8 in place of 10.
            whenModal<TOGLAV_Kor_bk>([](TOGLAV_Kor_bk& card) {
                QCOMPARE(card.eKLV1->Value()->toString(), u"10,000000"_s);
                card.eKLV2->setFocus();
                QTest::keyClick(card.eKLV2, Qt::Key_A, Qt::ControlModifier);
                type(card.eKLV2, u"8"_s);
                QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
            });
            activate(&w); // back from the list of invoices
            w.g->setFocus();
            QTest::keyClick(w.g, Qt::Key_Backspace);
            QCOMPARE(w.eSUM_P->Value()->toString(), u"240,00"_s);
            activate(&w);
            w.g->setFocus();
            QTest::keyClick(w.g, Qt::Key_Escape);
        });
        QCOMPARE(offered, QStringList{u"15"_s});
        QCOMPARE(f.stored(u"select DOK_I || '|' || DAT_I || '|' || DOK_II || '|' || OPERA || '|' || SUM_P "
                          u"from OGLAV where OPER = 'Rk' and NMR <> 7103"_s),
                 u"15|2025-12-10|1|18|240.00"_s);
        QCOMPARE(f.stored(u"select count(*) from DOKUM where NMR = 7101"_s), u"1"_s);
    }

    // Closed without a line, a new correction goes as a new invoice does.
    void aNewCorrectionWithoutLinesGoes() {
        auto fm = journal();
        newCorrection(*fm, QString(), [](TOGLAV_Kor_fm& w) {
            w.g->setFocus();
            QTest::keyClick(w.g, Qt::Key_Escape);
        });
        QCOMPARE(entries(), 0);
    }

    // Alt+C on a correction copies it with its lines through the correction window: the next number, the
    // work date, the same corrected invoice and the same change.
    void aCopyOfACorrectionKeepsItsLines() {
        correction(7001);
        auto fm = journal();
        whenModal<TOGLAV_Kor_fm>([](TOGLAV_Kor_fm& w) {
            QVERIFY(w.nmr() != 7001);
            QCOMPARE(w.g->dataSet()->rowCount(), 1);
            w.g->setFocus();
            QTest::keyClick(w.g, Qt::Key_Escape);
        });
        QTest::keyClick(fm->g, Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(
            f.stored(u"select OPER || '|' || DOK_F || '|' || DAT_F || '|' || DOK_I || '|' || SUM_R || '|' || "
                     u"SUM_P from OGLAV where NMR <> 7001"_s),
            u"Rk|3|2026-02-10|15|24.00|0.00"_s);
        QCOMPARE(f.stored(u"select count(*) from DOKUM where NMR <> 7001"_s), u"1"_s);
    }

    // Ctrl+P: the first item prints the correction form in force, with its rows before and after.
    void theFirstItemPrintsTheFormInForce() {
        correction(7001);
        auto fm = journal();
        bool printed = false;
        QString backOn;
        whenModal<TOGLAV_Kor_fm>([&](TOGLAV_Kor_fm& w) {
            whenPopup([&](QMenu& menu) {
                QCOMPARE(menu.actions().first()->text(), u"Корректировочный счет-фактура"_s);
                QCOMPARE(menu.actions().last()->text(), u"Корректировочный счет-фактура от 28.09.2011"_s);
                whenModal<TOGLAV_Doc_pp_sf_12>([&](TOGLAV_Doc_pp_sf_12& pp) {
                    QCOMPARE(pp.reportName(), u"p_sf_k172"_s);
                    QVERIFY(pp.preparedReport());
                    QStringList texts;
                    for (const auto& p : pp.preparedReport()->pages[0].items)
                        if (p.kind == report::Primitive::Kind::Text)
                            texts << p.text;
                    QVERIFY(texts.contains(u"КОРРЕКТИРОВОЧНЫЙ СЧЕТ-ФАКТУРА № 2 от 05 февраля 2026 г."_s));
                    QVERIFY(texts.contains(u"Гайка"_s));
                    QVERIFY(texts.contains(u"144-00 "_s));
                    printed = true;
                    uitest::leaveMenuWhenBack(&backOn);
                    QTest::keyClick(&pp, Qt::Key_Escape);
                });
                menu.setActiveAction(menu.actions().first());
                QTest::keyClick(&menu, Qt::Key_Return);
            });
            w.g->setFocus();
            QTest::keyClick(w.g, Qt::Key_P, Qt::ControlModifier);
            w.g->setFocus();
            QTest::keyClick(w.g, Qt::Key_Escape);
        });
        QTest::keyClick(fm->g, Qt::Key_Backspace);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(printed);
        QCOMPARE(backOn, u"Корректировочный счет-фактура"_s); // the menu came back on the form printed
    }
};

QTEST_MAIN(CorrectionFmTest)
#include "correction_fm_test.moc"
