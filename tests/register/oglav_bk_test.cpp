// The entry card by keys over a real embedded database: a new received invoice asks for its seller in a
// window that has the keyboard first; the seller can be chosen again from its field; a tax the card computed
// follows the value while one typed over it stays and is asked about on saving; an invoice without a number
// is refused and one of nothing is asked about; the card's dates are typed by keys.
#include "uitest.h"

#include "core/appenv.h"
#include "core/ui/nkdatetimeeditEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "core/ui/nknumbereditEh.h"
#include "core/ui/presskey.h"
#include "refbooks/ui/s_klien_fm.h"
#include "register/ui/toglav_bk.h"
#include "register/ui/toglav_fm.h"

#include <QLabel>

using namespace Qt::Literals::StringLiterals;
using oglav::Mode;
using uitest::activate;
using uitest::typeText;
using uitest::whenModal;

namespace {

void type(QLineEdit* e, const QString& text) {
    e->setFocus();
    typeText(e, text);
    QTest::keyClick(e, Qt::Key_Tab);
}

QString plain(const QLineEdit* e) {
    return e->text().remove(u' ');
}

} // namespace

class OglavBkTest : public QObject {
    Q_OBJECT
    uitest::Fixture f;

    int rows() { return f.stored(u"select count(*) from OGLAV"_s).toInt(); }

    // Insert in the journal of received invoices, the seller Zeta chosen at once; `act` then works in the
    // card.
    void newReceivedInvoice(TOGLAV_fm& fm, std::function<void(TOGLAV_bk&)> act) {
        whenModal<TS_KLIEN_fm>([act](TS_KLIEN_fm& list) {
            QVERIFY(list.g->dataSet()->locate(u"KLIEN"_s, u"Zeta"_s));
            whenModal<TOGLAV_bk>(act);
            QTest::keyClick(list.g, Qt::Key_Return);
        });
        QTest::keyClick(fm.g, Qt::Key_Insert);
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }

private Q_SLOTS:
    void initTestCase() {
        f.start();
        core::setClock([] { return QDateTime(QDate(2026, 2, 10), QTime(10, 0)); });
        f.exec(u"insert into S_KLIEN (NMR, KLIEN, NAMEP, STS, L_NDS, VIDAN, OPERA) "
               u"values (8001, 'Альфа', 'ООО Альфа', '', '', '1', '01')"_s);
        f.exec(u"insert into S_KLIEN (NMR, KLIEN, NAMEP, STS, L_NDS, VIDAN, OPERA) "
               u"values (8002, 'Zeta', 'АО Зета', '', '', '1', '01')"_s);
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

    // The seller's list comes up over a new received invoice as the active window with the keyboard: what is
    // typed goes to its search and Enter chooses there; the number field gets the keys only once the list has
    // closed. Later the seller is chosen again from its field with F4, as its hint says.
    void theSellersListHasTheKeysFirstAndTheFieldChoosesAgain() {
        TOGLAV_fm fm(*f.nk, Mode::fp);
        activate(&fm);
        QString searched, numberMeanwhile;
        bool listActive = false, numberAfter = false, done = false;
        int waits = 0;
        TS_KLIEN_fm* list = nullptr;
        // Once the list is up, the keys a user types: they reach its search, not the number of the card under
        // it.
        auto* up = new QTimer(this);
        connect(up, &QTimer::timeout, this, [&, up] {
            list = qobject_cast<TS_KLIEN_fm*>(QApplication::activeModalWidget());
            if (!list || !list->isVisible() || core::KeysPending())
                return;
            // The window system needs a moment to give the window its activation.
            if (QApplication::activeWindow() != list && ++waits < 200)
                return;
            up->stop();
            up->deleteLater();
            listActive = QApplication::activeWindow() == list && QApplication::focusWidget() == list->g;
            core::PressKey(Qt::Key_Z);
            core::PressKey(Qt::Key_E);
            auto* typed = new QTimer(this);
            connect(typed, &QTimer::timeout, this, [&, typed] {
                if (core::KeysPending())
                    return;
                typed->stop();
                typed->deleteLater();
                searched = list->g->searchText();
                auto* card = qobject_cast<TOGLAV_bk*>(list->parentWidget());
                numberMeanwhile = card ? card->eDOK_F->text() : u"?"_s;
                whenModal<TOGLAV_bk>([&](TOGLAV_bk& c) {
                    numberAfter = QApplication::focusWidget() == c.eDOK_F;
                    QCOMPARE(c.eKLIEN->text(), u"Zeta"_s);
                    QCOMPARE(c.eKLIEN->placeholderText(), u"Ins, F4 — выбрать из списка"_s);
                    QVERIFY(c.eKLIEN->focusPolicy() & Qt::TabFocus);
                    // Another seller from the field: F4 opens the list again.
                    whenModal<TS_KLIEN_fm>([](TS_KLIEN_fm& again) {
                        QVERIFY(again.g->dataSet()->locate(u"KLIEN"_s, u"Альфа"_s));
                        QTest::keyClick(again.g, Qt::Key_Return);
                    });
                    c.eKLIEN->setFocus();
                    QTest::keyClick(c.eKLIEN, Qt::Key_F4);
                    QTRY_COMPARE(c.eKLIEN->text(), u"Альфа"_s);
                    QTest::keyClick(&c, Qt::Key_Escape);
                    done = true;
                });
                core::PressKey(Qt::Key_Return);
            });
            typed->start(5);
        });
        up->start(5);
        core::PressKey(Qt::Key_Insert);
        QTRY_VERIFY(done);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(listActive);
        QCOMPARE(searched, u"ze"_s);
        QCOMPARE(numberMeanwhile, QString());
        QVERIFY(numberAfter);
        QCOMPARE(rows(), 0);
    }

    // 5000 at 22 % gets the tax 1100, and 6000 then 1320: the tax the card computed follows the value. A tax
    // typed over it stays with its "#", and saving asks first; "Нет" keeps the card open on that tax.
    void aComputedTaxFollowsTheValueAndATypedOneIsAskedAbout() {
        TOGLAV_fm fm(*f.nk, Mode::fp);
        activate(&fm);
        newReceivedInvoice(fm, [this](TOGLAV_bk& card) {
            typeText(card.eDOK_F, u"15"_s);
            auto& p = card.panel[0];
            auto kopecks = [&card](const QString& column) {
                return card.dataSet()->value(column).toScaled(2).value;
            };
            auto tax = [&kopecks] { return kopecks(u"NAL_22_P"_s); };
            type(p.sto[oglav::R22], u"5000"_s);
            QCOMPARE(tax(), 110000);
            type(p.sto[oglav::R22], u"6000"_s);
            QCOMPARE(tax(), 132000);
            QCOMPARE(plain(p.nal[oglav::R22]), u"1320,00"_s);
            QCOMPARE(kopecks(u"SUM_P"_s), 732000);
            QVERIFY(!p.markNal[oglav::R22]->isVisible());
            type(p.nal[oglav::R22], u"1300"_s);
            type(p.sto[oglav::R22], u"7000"_s);
            QCOMPARE(tax(), 130000);
            QVERIFY(p.markNal[oglav::R22]->isVisible());
            f.answer = false;
            QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
            QVERIFY(card.isVisible());
            QCOMPARE(f.messages().last(), u"НДС не соответствует стоимости по ставке. Сохранить?"_s);
            QCOMPARE(f.asked.last().defaultAnswer, 1);
            QCOMPARE(QApplication::focusWidget(), p.nal[oglav::R22]);
            f.answer = true;
            QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
        });
        QCOMPARE(f.stored(u"select STO_22_P || ' ' || NAL_22_P || ' ' || SUM_P from OGLAV"_s),
                 u"7000.00 1300.00 8300.00"_s);
    }

    // An invoice without its number is refused with the field in focus; one whose amounts are all zero is
    // stored only when the user says so.
    void anInvoiceWithoutNumberIsRefusedAndOneOfNothingAsks() {
        TOGLAV_fm fm(*f.nk, Mode::fp);
        activate(&fm);
        newReceivedInvoice(fm, [this](TOGLAV_bk& card) {
            QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
            QVERIFY(card.isVisible());
            QCOMPARE(f.messages().last(), u"Введите номер счета-фактуры"_s);
            QCOMPARE(QApplication::focusWidget(), card.eDOK_F);
            typeText(card.eDOK_F, u"П-1"_s);
            f.answer = false;
            QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
            QVERIFY(card.isVisible());
            QCOMPARE(f.messages().last(), u"Все суммы записи равны нулю. Сохранить?"_s);
            f.answer = true;
            QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
        });
        QCOMPARE(f.stored(u"select DOK_F || ' ' || SUM_P from OGLAV"_s), u"П-1 0.00"_s);
    }

    // The card's dates by keys: the invoice date proposed (filled) typed over with points, an empty payment
    // date typed without them and a two-digit year; both reach the entry.
    void theCardsDatesAreTypedByKeys() {
        TOGLAV_fm fm(*f.nk, Mode::fp);
        activate(&fm);
        newReceivedInvoice(fm, [](TOGLAV_bk& card) {
            typeText(card.eDOK_F, u"16"_s);
            QCOMPARE(card.eDAT_F->Value(), QDate(2026, 2, 10));
            QTest::keyClick(card.eDOK_F, Qt::Key_Tab);
            QTRY_VERIFY(card.eDAT_F->hasFocus());
            QTest::keyClicks(card.eDAT_F, u"20.01.2026"_s);
            QTest::keyClick(card.eDAT_F, Qt::Key_Return);
            QVERIFY(card.eDAT_O->isNull());
            card.eDAT_O->setFocus();
            QTest::keyClicks(card.eDAT_O, u"150126"_s);
            QTest::keyClick(card.eDAT_O, Qt::Key_Return);
            QCOMPARE(card.dataSet()->value(u"DAT_F"_s).toDate(), QDate(2026, 1, 20));
            QCOMPARE(card.dataSet()->value(u"DAT_O"_s).toDate(), QDate(2026, 1, 15));
            type(card.panel[0].sto[oglav::R22], u"100"_s);
            QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
        });
        QCOMPARE(f.stored(u"select DAT_F || ' ' || DAT_O from OGLAV"_s), u"2026-01-20 2026-01-15"_s);
    }
};

QTEST_MAIN(OglavBkTest)
#include "oglav_bk_test.moc"
