// The invoice document window driven by keys over a real embedded database: a new invoice with its next
// number, its buyer and its lines, the rate a line starts with, the window bound to its own entry, closing
// without lines, a copy, an invoice whose next number cannot be had, and the print menu.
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
#include "register/dokum_dm.h"
#include "register/ui/invoice_editors.h"
#include "register/ui/toglav_doc_bk.h"
#include "register/ui/toglav_doc_fm.h"
#include "register/ui/toglav_doc_pp.h"
#include "register/ui/toglav_fm.h"
#include "register/ui/toper_fm.h"
#include "report/prepared.h"
#include "report/program_bindings.h"
#include "report/ui/tpp_host.h"

#include <QLabel>
#include <QListWidget>
#include <QMenu>

using namespace Qt::Literals::StringLiterals;
using oglav::Mode;
using uitest::activate;
using uitest::typeText;
using uitest::whenModal;
using uitest::whenPopup;

namespace {

QStringList pageTexts(const report::PreparedReport& r, size_t page) {
    QStringList out;
    for (const auto& p : r.pages[page].items)
        if (p.kind == report::Primitive::Kind::Text)
            out << p.text;
    return out;
}

} // namespace

class InvoiceFmTest : public QObject {
    Q_OBJECT
    uitest::Fixture f;

    void invoice(int nmr, const QString& number, const QString& more = {}, const QString& values = {}) {
        f.exec(u"insert into OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_G, KLIEN, VIDAN"_s + more + u") values ("_s +
               QString::number(nmr) + u", 'Rf', '2026-02-01', '"_s + number +
               u"', '2026-02-01', 'Бета', '1'"_s + values + u")"_s);
    }
    void line(int nmr, int ntv, const QString& name) {
        f.exec(
            u"insert into DOKUM (NMR, NTV, TOVAR, EDIZM, KLV1, CEN1, NDS, STO1, NAL1, SUM1, AVT) values ("_s +
            QString::number(nmr) + u", "_s + QString::number(ntv) + u", '"_s + name +
            u"', 'шт', 2, 50, '22', 100, 22, 122, 'a')"_s);
    }
    int entries() { return f.stored(u"select count(*) from OGLAV"_s).toInt(); }
    // Opens the register of issued invoices on its last row with the invoice window's act ready.
    std::unique_ptr<TOGLAV_fm> journal() {
        auto fm = std::make_unique<TOGLAV_fm>(*f.nk, Mode::fr);
        activate(fm.get());
        return fm;
    }

private Q_SLOTS:
    void initTestCase() {
        f.start();
        InstallInvoiceEditors();
        core::setClock([] { return QDateTime(QDate(2026, 2, 10), QTime(10, 0)); });
        f.exec(u"insert into S_KLIEN (NMR, KLIEN, NAMEP, STS, L_NDS, VIDAN, OPERA, SOTPR, GPOLU) "
               u"values (8001, 'Бета', 'АО Бета', '+', '', '2', '01', '', 'АО Бета, склад')"_s);
        f.exec(
            u"insert into S_TOVAR (NMR, TOVAR, EDIZM, CENA, NDS, LAND) values (8101, 'Болт', 'шт', 100, '20', '')"_s);
        f.exec(u"update S_OFFIC set SOTPR = ' ', GOTPR = 'ООО Ромашка, склад', L_NDS = ''"_s);
        // The print window gets what the main window gives every report; an engine error fails the test.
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
        f.exec(u"update S_OFFIC set L_NDS = ''"_s);
        f.asked.clear();
        f.answer = true;
    }

    // A new invoice proposes the work date and the next number and asks for its buyer; the organization's
    // consignor mark stored as a blank counts as none. Closed without a line, it goes.
    void aNewInvoiceWithoutLinesGoes() {
        auto fm = journal();
        bool seen = false;
        whenModal<TOper_fm>([&](TOper_fm& chooser) {
            chooser.list()->setCurrentRow(0); // "Счет-фактура"
            // The window comes up and asks for its buyer at once.
            whenModal<TS_KLIEN_fm>([&](TS_KLIEN_fm& list) {
                QVERIFY(list.g->dataSet()->locate(u"KLIEN"_s, u"Бета"_s));
                whenModal<TOGLAV_Doc_fm>([&](TOGLAV_Doc_fm& w) {
                    QCOMPARE(w.windowTitle(), u" Счет-фактура  [Плательщик НДС]"_s);
                    QCOMPARE(w.eDOK_F->text(), u"1"_s);
                    QCOMPARE(w.eDAT_F->Value(), QDate(2026, 2, 10));
                    QCOMPARE(w.eDAT_G->Value(), QDate(2026, 2, 10));
                    QCOMPARE(w.eKLIEN->text(), u"Бета"_s);
                    QCOMPARE(w.entry().value(u"VIDAN"_s).toString(), u"2"_s);
                    QCOMPARE(w.entry().value(u"SOTPR"_s).toString(), QString());
                    QCOMPARE(w.entry().value(u"GOTPR"_s).toString(), u"ООО Ромашка, склад"_s);
                    QCOMPARE(w.entry().value(u"GPOLU"_s).toString(), u"АО Бета, склад"_s);
                    seen = true;
                    w.g->setFocus();
                    QTest::keyClick(w.g, Qt::Key_Escape);
                });
                QTest::keyClick(list.g, Qt::Key_Return);
            });
            QTest::keyClick(chooser.list(), Qt::Key_Return);
        });
        QTest::keyClick(fm->g, Qt::Key_Insert);
        QTRY_VERIFY(seen);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(entries(), 0);
        QCOMPARE(fm->g->dataSet()->rowCount(), 0);
    }

    // A stored invoice without lines is deleted only when the user agrees.
    void aStoredInvoiceWithoutLinesAsksFirst() {
        invoice(7001, u"5"_s);
        auto fm = journal();
        f.answer = false;
        whenModal<TOGLAV_Doc_fm>([](TOGLAV_Doc_fm& w) {
            w.g->setFocus();
            QTest::keyClick(w.g, Qt::Key_Escape);
        });
        QTest::keyClick(fm->g, Qt::Key_Backspace);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(f.messages().contains(u"Удалить счет-фактуру без строк"_s));
        QCOMPARE(entries(), 1);
        f.answer = true;
        activate(fm.get());
        whenModal<TOGLAV_Doc_fm>([](TOGLAV_Doc_fm& w) {
            w.g->setFocus();
            QTest::keyClick(w.g, Qt::Key_Escape);
        });
        QTest::keyClick(fm->g, Qt::Key_Backspace);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(entries(), 0);
    }

    // Whatever row the register list moves to meanwhile, the window writes the entry it opened.
    void theWindowWritesItsOwnEntry() {
        invoice(7001, u"5"_s);
        invoice(7002, u"6"_s);
        line(7001, 1, u"Гайка"_s);
        auto fm = journal();
        fm->g->dataSet()->locate(u"NMR"_s, 7001);
        fb::DataSet* list = fm->g->dataSet();
        whenModal<TOGLAV_Doc_fm>([list](TOGLAV_Doc_fm& w) {
            QCOMPARE(w.nmr(), qint64(7001));
            QVERIFY(list->locate(u"NMR"_s, 7002));
            w.ePRM->setFocus();
            typeText(w.ePRM, u"своя запись"_s);
            w.g->setFocus();
            QTest::keyClick(w.g, Qt::Key_Escape);
        });
        QTest::keyClick(fm->g, Qt::Key_Backspace);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(f.stored(u"select PRM from OGLAV where NMR = 7001"_s), u"своя запись"_s);
        QCOMPARE(f.stored(u"select PRM from OGLAV where NMR = 7002"_s), QString());
        // The totals of the line reached the entry it belongs to.
        QCOMPARE(f.stored(u"select SUM_R || ' ' || NAL_22_R from OGLAV where NMR = 7001"_s),
                 u"122.00 22.00"_s);
    }

    // A new line starts with the rate of the invoice's status and date, also when the goods list is left.
    void aNewLineStartsWithTheInvoicesRate_data() {
        QTest::addColumn<QString>("lNds");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("fixed");
        QTest::newRow("VAT payer") << QString() << u"22"_s << false;
        QTest::newRow("without VAT") << u"*"_s << u"*"_s << true;
    }
    void aNewLineStartsWithTheInvoicesRate() {
        QFETCH(QString, lNds);
        QFETCH(QString, rate);
        QFETCH(bool, fixed);
        invoice(7001, u"5"_s, u", L_NDS"_s, u", '"_s + lNds + u"'"_s);
        auto fm = journal();
        whenModal<TOGLAV_Doc_fm>([&](TOGLAV_Doc_fm& w) {
            // The card comes up with the goods list over it; leaving the list keeps the rate the line began
            // with.
            whenModal<TS_TOVAR_fm>([&](TS_TOVAR_fm& goods) {
                whenModal<TOGLAV_Doc_bk>([&](TOGLAV_Doc_bk& card) {
                    QCOMPARE(card.cNDS->keyValue().toString(), rate);
                    QCOMPARE(card.cNDS->isEnabled(), !fixed);
                    QVERIFY(card.cNDS->findText(u"20%"_s) < 0); // a rate not in force in 2026 is not offered
                    if (!fixed) {
                        // Esc in the open list of rates closes the list, not the card.
                        card.cNDS->setFocus();
                        QTest::keyClick(card.cNDS, Qt::Key_Insert);
                        QTRY_VERIFY(QApplication::activePopupWidget());
                        QWidget* rates = QApplication::activePopupWidget();
                        QTest::keyClick(rates->focusWidget() ? rates->focusWidget() : rates, Qt::Key_Escape);
                        QTRY_VERIFY(!QApplication::activePopupWidget());
                        QVERIFY(card.isVisible());
                        QCOMPARE(card.cNDS->keyValue().toString(), rate);
                    }
                    card.eTOVAR->setFocus();
                    typeText(card.eTOVAR, u"Услуга"_s);
                    card.eKLV1->setFocus();
                    typeText(card.eKLV1, u"2"_s);
                    card.eCEN1->setFocus();
                    typeText(card.eCEN1, u"50"_s);
                    QTest::keyClick(card.eCEN1, Qt::Key_Tab);
                    QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
                });
                QTest::keyClick(goods.g, Qt::Key_Escape);
            });
            w.g->setFocus();
            QTest::keyClick(w.g, Qt::Key_Insert);
            QCOMPARE(w.g->dataSet()->rowCount(), 1);
            QTest::keyClick(w.g, Qt::Key_Escape);
        });
        QTest::keyClick(fm->g, Qt::Key_Backspace);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(f.stored(u"select NDS || ' ' || STO1 || ' ' || NAL1 || ' ' || SUM1 from DOKUM"_s),
                 rate == u"22"_s ? u"22 100.00 22.00 122.00"_s : u"* 100.00 0.00 100.00"_s);
        QCOMPARE(f.stored(u"select STO_22_R || ' ' || STO_NE_R || ' ' || SUM_R from OGLAV"_s),
                 rate == u"22"_s ? u"100.00 0.00 122.00"_s : u"0.00 100.00 100.00"_s);
    }

    // Goods chosen for a line bring their price and this year's rate; a tax typed by hand stays with its "#".
    void goodsAndAHandTypedTax() {
        invoice(7001, u"5"_s);
        auto fm = journal();
        whenModal<TOGLAV_Doc_fm>([](TOGLAV_Doc_fm& w) {
            whenModal<TS_TOVAR_fm>([](TS_TOVAR_fm& goods) {
                QVERIFY(goods.g->dataSet()->locate(u"TOVAR"_s, u"Болт"_s));
                whenModal<TOGLAV_Doc_bk>([](TOGLAV_Doc_bk& card) {
                    QCOMPARE(card.eTOVAR->text(), u"Болт"_s);
                    QCOMPARE(card.cNDS->keyValue().toString(), u"22"_s); // the goods' 20 % of before 2026
                    QCOMPARE(card.lEDCOD->text(), u"796"_s);
                    card.eKLV1->setFocus();
                    typeText(card.eKLV1, u"3"_s);
                    QTest::keyClick(card.eKLV1, Qt::Key_Tab);
                    QCOMPARE(*card.eSUM1->Value(), core::Decimal::fromScaled(36600, 2));
                    QVERIFY(!card.mNAL1->isVisible());
                    card.cAVT->setCurrentIndex(1); // "Вручную"
                    Q_EMIT card.cAVT->activated(1);
                    card.eNAL1->setFocus();
                    card.eNAL1->selectAll();
                    typeText(card.eNAL1, u"65"_s);
                    QTest::keyClick(card.eNAL1, Qt::Key_Tab);
                    QVERIFY(card.mNAL1->isVisible());
                    // By hand a filled amount is not computed again: the sum stays and shows its "#".
                    QCOMPARE(*card.eSUM1->Value(), core::Decimal::fromScaled(36600, 2));
                    QVERIFY(card.mSUM1->isVisible());
                    QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
                });
                QTest::keyClick(goods.g, Qt::Key_Return);
            });
            w.g->setFocus();
            QTest::keyClick(w.g, Qt::Key_Insert);
            QTest::keyClick(w.g, Qt::Key_Escape);
        });
        QTest::keyClick(fm->g, Qt::Key_Backspace);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(
            f.stored(
                u"select TOVAR || ' ' || NDS || ' ' || KLV1 || ' ' || NAL1 || ' ' || AVT || '.' from DOKUM"_s),
            u"Болт 22 3.000000 65.00 ."_s);
        QCOMPARE(f.stored(u"select NAL_22_R || ' ' || SUM_R from OGLAV"_s), u"65.00 366.00"_s);
    }

    // An advance has no consignor and its lines only the sum received with the tax in it.
    void anAdvanceTakesTheTaxOutOfTheSum() {
        invoice(7001, u"5"_s, u", SOTPR"_s, u", 'o'"_s);
        auto fm = journal();
        whenModal<TOGLAV_Doc_fm>([](TOGLAV_Doc_fm& w) {
            w.cMETKA->setCurrentIndex(1); // " Аванс [а]"
            Q_EMIT w.cMETKA->activated(1);
            QCOMPARE(w.entry().value(u"SOTPR"_s).toString(), u"-"_s);
            QVERIFY(!w.cSOTPR->isEnabled());
            whenModal<TS_TOVAR_fm>([](TS_TOVAR_fm& goods) {
                whenModal<TOGLAV_Doc_bk>([](TOGLAV_Doc_bk& card) {
                    QCOMPARE(card.cNDS->keyValue().toString(), u"22*"_s);
                    QVERIFY(card.eKLV1->isHidden() && card.eCEN1->isHidden() && card.eSTO1->isHidden());
                    QVERIFY(card.cAVT->isHidden());
                    card.eTOVAR->setFocus();
                    typeText(card.eTOVAR, u"Предоплата"_s);
                    card.eSUM1->setFocus();
                    typeText(card.eSUM1, u"12200"_s);
                    QTest::keyClick(card.eSUM1, Qt::Key_Tab);
                    QCOMPARE(*card.eNAL1->Value(), core::Decimal::fromScaled(220000, 2));
                    QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
                });
                QTest::keyClick(goods.g, Qt::Key_Escape);
            });
            w.g->setFocus();
            QTest::keyClick(w.g, Qt::Key_Insert);
            // With a line the payment kind stays.
            QVERIFY(!w.cMETKA->isEnabled());
            QCOMPARE(w.g->dataSet()->value(0, u"STO1_G"_s).toString(), u"-       "_s);
            QTest::keyClick(w.g, Qt::Key_Escape);
        });
        QTest::keyClick(fm->g, Qt::Key_Backspace);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(
            f.stored(
                u"select METKA || SOTPR || ' ' || STO_22_R || ' ' || NAL_22_R || ' ' || SUM_R from OGLAV"_s),
            u"a- 0.00 2200.00 12200.00"_s);
    }

    // Deleting lines asks first and sums the lines that stay into the entry.
    void deletingALineRecountsTheEntry() {
        invoice(7001, u"5"_s);
        line(7001, 1, u"Гайка"_s);
        line(7001, 2, u"Шайба"_s);
        line(7001, 3, u"Болт"_s);
        auto fm = journal();
        whenModal<TOGLAV_Doc_fm>([this](TOGLAV_Doc_fm& w) {
            QCOMPARE(w.eSUM_R->text().remove(u' '), u"366,00"_s);
            w.g->setFocus();
            w.g->dataSet()->setPosition(1);
            QTest::keyClick(w.g, Qt::Key_Delete);
            QCOMPARE(f.messages().last(), u"Удалить"_s);
            QCOMPARE(w.g->dataSet()->rowCount(), 2);
            QCOMPARE(w.eSUM_R->text().remove(u' '), u"244,00"_s);
            QCOMPARE(w.g->dataSet()->value(1, u"PP_G"_s).toString(), u"2"_s);
            f.answer = false;
            QTest::keyClick(w.g, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(w.g, Qt::Key_Delete);
            QCOMPARE(f.messages().last(), u"Удалить \"выделенные\""_s);
            QCOMPARE(w.g->dataSet()->rowCount(), 2);
            QTest::keyClick(w.g, Qt::Key_Escape);
        });
        QTest::keyClick(fm->g, Qt::Key_Backspace);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(f.stored(u"select list(TOVAR, ',') from (select TOVAR from DOKUM order by NTV)"_s),
                 u"Гайка,Болт"_s);
        QCOMPARE(f.stored(u"select STO_22_R || ' ' || NAL_22_R || ' ' || SUM_R from OGLAV"_s),
                 u"200.00 44.00 244.00"_s);
    }

    // A copy gets today's date and the next number, its lines, and none of the payment documents.
    void aCopyKeepsTheLinesAndDropsThePayments() {
        invoice(7001, u"5"_s, u", DOK_P, DAT_P, DOK_P3, DOK_O, DAT_O, PRM"_s,
                u", '11', '2026-01-30', '33', '44', '2026-01-31', 'примечание'"_s);
        line(7001, 1, u"Гайка"_s);
        line(7001, 2, u"Шайба"_s);
        auto fm = journal();
        whenModal<TOGLAV_Doc_fm>([](TOGLAV_Doc_fm& w) {
            QVERIFY(w.nmr() != 7001);
            QCOMPARE(w.g->dataSet()->rowCount(), 2);
            QCOMPARE(w.eDOK_F->text(), u"6"_s);
            QCOMPARE(w.eDOK_P->text(), QString());
            w.g->setFocus();
            QTest::keyClick(w.g, Qt::Key_Escape);
        });
        QTest::keyClick(fm->g, Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(entries(), 2);
        QCOMPARE(f.stored(u"select DOK_F || '|' || DAT_F || '|' || DOK_P || DOK_P3 || DOK_O || PRM || '|' || "
                          u"coalesce(DAT_P, '-') || coalesce(DAT_O, '-') from OGLAV where NMR <> 7001"_s),
                 u"6|2026-02-10||--"_s);
        QCOMPARE(f.stored(u"select count(*) from DOKUM where NMR <> 7001"_s), u"2"_s);
        QCOMPARE(f.stored(u"select SUM_R from OGLAV where NMR <> 7001"_s), u"244.00"_s);
    }

    // When the next number cannot be had, the number field is the user's: nothing is stored without one.
    void anInvoiceWaitsForItsNumber() {
        f.nk->db().runScript(u"CREATE EXCEPTION E_TEST_NUMBER 'номер не выдан';\nSET TERM ^ ;\n"
                             u"CREATE TRIGGER T_TEST_NUMBER FOR OGLAV_NUM BEFORE INSERT AS BEGIN EXCEPTION "
                             u"E_TEST_NUMBER; END^\nSET TERM ; ^\n"_s);
        auto fm = journal();
        bool stored = true;
        whenModal<TOper_fm>([&](TOper_fm& chooser) {
            chooser.list()->setCurrentRow(0);
            whenModal<TOGLAV_Doc_fm>([&](TOGLAV_Doc_fm& w) {
                QCOMPARE(w.eDOK_F->text(), QString());
                QVERIFY(f.messages().join(u'|').contains(u"введите номер"_s));
                QVERIFY(w.eDOK_F->hasFocus());
                stored = w.StoreEntry();
                QCOMPARE(entries(), 0);
                QVERIFY(f.messages().contains(u"Введите номер счета-фактуры"_s));
                typeText(w.eDOK_F, u"А-1"_s);
                QVERIFY(w.StoreEntry());
                QCOMPARE(f.stored(u"select DOK_F from OGLAV"_s), u"А-1"_s);
                w.g->setFocus();
                QTest::keyClick(w.g, Qt::Key_Escape);
            });
            QTest::keyClick(chooser.list(), Qt::Key_Return);
        });
        QTest::keyClick(fm->g, Qt::Key_Insert);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        f.nk->db().runScript(u"DROP TRIGGER T_TEST_NUMBER;\nDROP EXCEPTION E_TEST_NUMBER;\n"_s);
        QVERIFY(!stored);
        QCOMPARE(entries(), 0); // left without lines, the new invoice went
    }

    // Ctrl+P opens the print menu; its first item prints the form of 2026.
    void theFirstItemPrintsTheFormOf2026() {
        invoice(7001, u"5"_s);
        line(7001, 1, u"Гайка"_s);
        auto fm = journal();
        bool printed = false;
        QString backOn;
        whenModal<TOGLAV_Doc_fm>([&](TOGLAV_Doc_fm& w) {
            whenPopup([&](QMenu& menu) {
                QCOMPARE(menu.actions().first()->text(), u"Счет-фактура"_s);
                whenModal<TOGLAV_Doc_pp_sf_12>([&](TOGLAV_Doc_pp_sf_12& pp) {
                    QCOMPARE(pp.reportName(), u"p_sf26"_s);
                    QVERIFY(pp.preparedReport());
                    const QStringList texts = pageTexts(*pp.preparedReport(), 0);
                    QVERIFY(texts.contains(u"СЧЕТ-ФАКТУРА № 5 от 01 февраля 2026 г."_s));
                    QVERIFY(texts.contains(u"Гайка"_s));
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
        QCOMPARE(backOn, u"Счет-фактура"_s); // the menu came back on the form printed
    }
};

QTEST_MAIN(InvoiceFmTest)
#include "invoice_fm_test.moc"
