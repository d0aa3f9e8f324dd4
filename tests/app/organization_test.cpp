// The organization card opened from the main window's menu, driven by keys.
#include "app/mainwindow.h"
#include "core/nkdm.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkcaption.h"
#include "core/ui/nkcomboboxEh.h"
#include "core/ui/nkdatetimeeditEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "core/ui/tfmq.h"
#include "core/ui/uimetrics.h"
#include "fb/statement.h"
#include "refbooks/s_offic_dm.h"
#include "refbooks/ui/s_offic_bk.h"
#include "testenv.h"
#include "uitest.h"

#include <QAbstractItemView>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
using uitest::activate;
using uitest::typeText;

// Chooses a row of a combo box as a user does: Insert opens the list, arrows move, Enter takes.
void choose(QComboBox* box, Qt::Key arrow)
{
    // Insert, not a mouse click, opens the drop-down list here; the QTRY waits let the popup show
    // and hide through the event loop before the next key is sent to it.
    QTest::keyClick(box, Qt::Key_Insert);
    QTRY_VERIFY(box->view()->isVisible());
    // One arrow key moves from the current row, so the result depends on that row: Down from the
    // first row takes the second, and Up from the second goes back.
    QTest::keyClick(box->view(), arrow);
    QTest::keyClick(box->view(), Qt::Key_Return);
    QTRY_VERIFY(!box->view()->isVisible());
}

} // namespace

// Each test builds its own main window over one program folder, which initTestCase creates once,
// so what one test stores in S_OFFIC stays for the tests after it.
class OrganizationTest : public QObject {
    Q_OBJECT
    testenv::ProgramFolder* folder = nullptr;

    QString stored(const QString& column)
    {
        // Reads through a connection of its own, attached to the embedded database and kept apart
        // from the window's data module.
        fb::Connection c;
        c.attach(folder->embedded());
        fb::Statement q(c.readTransaction(), u"select "_s + column + u" from S_OFFIC"_s);
        q.open();
        return q.fetch() ? q.value(0).toString() : u"<none>"_s;
    }
    // Opens the card from the menu and runs `steps` in it while it is up.
    void withCard(TMain_fm& w, const std::function<void(TS_OFFIC_bk&)>& steps)
    {
        bool ran = false;
        // The zero timer fires only after trigger() has opened the card and entered its modal
        // loop, so the steps run inside that loop and trigger() returns once the card closes.
        QTimer::singleShot(0, this, [&] {
            auto* card = qobject_cast<TS_OFFIC_bk*>(QApplication::activeModalWidget());
            QVERIFY(card);
            activate(card);
            steps(*card);
            ran = true;
            // If the steps left the card up, Cancel closes it so that trigger() can return.
            if (card->isVisible())
                card->Cancel();
        });
        w.menuAction(70, 40)->trigger();
        // ran stays false when no TS_OFFIC_bk was the active modal widget as the timer fired.
        QVERIFY(ran);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The folder, its database and its ini file live for the whole test case; the ini selects
        // the embedded server mode.
        folder = new testenv::ProgramFolder;
        folder->createDatabase();
        folder->writeIni(u"[db]\nmode=fbembed\n"_s);
        installWidgetPresenter();
    }
    void cleanupTestCase()
    {
        // The folder goes before fb::shutdown, in the same order MainRoad::stop uses.
        delete folder;
        fb::shutdown();
    }

    void kindSwitchKeepsOnlyTheKindsDetails()
    {
        TMain_fm w;
        w.show();
        QTRY_VERIFY(w.dm().connected);
        // Starts from a legal entity that has a KPP, a position and an old certificate, so the
        // switch has details of the other kind to drop.
        w.dm().ExecWrite(u"update S_OFFIC set LIC = 'ul', KPP = '770101001', RUK_DOL = 'Директор', SVIDE = 'старое'"_s);
        w.offic().Open();

        withCard(w, [](TS_OFFIC_bk& card) {
            QCOMPARE(card.windowTitle(), u"  Организация"_s);
            QCOMPARE(card.pc->currentIndex(), 0);
            QCOMPARE(card.focusWidget(), card.cLIC);
            QCOMPARE(card.eSIGN2->Caption()->text(), u"[должность]"_s);
            // The second signature field is measured in scaled pixels; it widens from 146 to 321
            // once its caption turns to the certificate.
            QCOMPARE(card.eSIGN2->width(), core::Px(146));
            choose(card.cLIC, Qt::Key_Down); // "Инд.предприниматель"
            QCOMPARE(card.cLIC->keyValue().toString(), u"ip"_s);
            QCOMPARE(card.editor(u"INN"_s)->Caption()->text(), u"ИНН"_s);
            // For an entrepreneur the KPP editor hides, FML shows, and the second signature field
            // takes the certificate instead of the position.
            QVERIFY(card.editor(u"KPP"_s)->isHidden());
            QVERIFY(!card.editor(u"FML"_s)->isHidden());
            QCOMPARE(card.editor(u"RUK_FIO"_s)->Caption()->text(), u"[расшифровка подписи]"_s);
            QCOMPARE(card.eSIGN2->Caption()->text(), u"[свидетельство]"_s);
            QCOMPARE(card.eSIGN2->width(), core::Px(321));
            card.eSIGN2->setFocus();
            card.eSIGN2->selectAll();
            typeText(card.eSIGN2, u"Свид. 77 №1"_s);
            // An entrepreneur's ОГРНИП and its date, which the invoice of 2026 prints.
            QVERIFY(!card.editor(u"OGRNIP"_s)->isHidden());
            card.editor(u"OGRNIP"_s)->setFocus();
            typeText(card.editor(u"OGRNIP"_s), u"304770000000012"_s);
            card.eDAT_OGRNIP->setValue(QDate(2004, 5, 6));
            card.editor(u"NAMEP"_s)->setFocus();
            typeText(card.editor(u"NAMEP"_s), u"ИП Сидоров"_s);
            // Ctrl+Enter saves and closes the card; it is sent straight to the signature field,
            // wherever the focus is.
            QTest::keyClick(card.eSIGN2, Qt::Key_Return, Qt::ControlModifier);
            QVERIFY(!card.isVisible());
        });
        // The switch cleared KPP and RUK_DOL in the database, not only on screen; the date comes
        // back as 06.05.2004.
        QCOMPARE(stored(u"LIC"_s), u"ip"_s);
        QCOMPARE(stored(u"KPP"_s), QString());
        QCOMPARE(stored(u"RUK_DOL"_s), QString());
        QCOMPARE(stored(u"SVIDE"_s), u"Свид. 77 №1"_s);
        QCOMPARE(stored(u"OGRNIP"_s), u"304770000000012"_s);
        QCOMPARE(stored(u"DAT_OGRNIP"_s), u"06.05.2004"_s);
        // The main window's title follows the organization: the NAMEP typed in the card appears
        // after the program name.
        QCOMPARE(w.windowTitle(), u"  NK · Vanor    ИП Сидоров"_s);

        withCard(w, [](TS_OFFIC_bk& card) {
            QCOMPARE(card.eSIGN2->text(), u"Свид. 77 №1"_s);
            // Up from the second row returns to the first, the legal entity.
            choose(card.cLIC, Qt::Key_Up); // back to "Юридическое лицо"
            QCOMPARE(card.eSIGN2->Caption()->text(), u"[должность]"_s);
            QVERIFY(card.editor(u"OGRNIP"_s)->isHidden());
            QTest::keyClick(card.cLIC, Qt::Key_Return, Qt::ControlModifier);
        });
        // Going back to a legal entity clears the certificate, the ОГРНИП and its date that the
        // entrepreneur had stored.
        QCOMPARE(stored(u"LIC"_s), u"ul"_s);
        QCOMPARE(stored(u"SVIDE"_s), QString());
        QCOMPARE(stored(u"OGRNIP"_s), QString());
        QCOMPARE(stored(u"DAT_OGRNIP"_s), QString());
    }

    void digitMasksRefuseLettersAndExtraDigits()
    {
        TMain_fm w;
        w.show();
        QTRY_VERIFY(w.dm().connected);
        withCard(w, [](TS_OFFIC_bk& card) {
            // The INN mask takes only digits and at most twelve of them: from "12ab3456789012345"
            // the letters are dropped and the text stops at 123456789012.
            core::TNKEditEh* inn = card.editor(u"INN"_s);
            inn->setFocus();
            inn->clear();
            QTest::keyClicks(inn, u"12ab3456789012345"_s);
            QCOMPARE(inn->text(), u"123456789012"_s);
            core::TNKEditEh* bik = card.editor(u"BIK"_s);
            bik->clear();
            // BIK stops at nine digits, so the tenth typed digit is lost.
            QTest::keyClicks(bik, u"0445252251"_s);
            QCOMPARE(bik->text(), u"044525225"_s);
            // Esc leaves the database as it was.
            QTest::keyClick(inn, Qt::Key_Escape);
            QVERIFY(!card.isVisible());
        });
        // Esc saved nothing, so the stored INN is still empty.
        QCOMPARE(stored(u"INN"_s), QString());
    }

    void referenceBooksOpenFromTheMenu_data()
    {
        // Each row gives the tag of the sub-item under menu item 70 and the list's title, with its
        // leading spaces.
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("title");
        QTest::newRow("goods") << 10 << u" Товар, услуги"_s;
        QTest::newRow("counterparties") << 20 << u" Клиенты"_s;
        QTest::newRow("kinds of operation") << 30 << u"  Виды операций для журнала учета счетов-фактур"_s;
    }
    void referenceBooksOpenFromTheMenu()
    {
        QFETCH(int, tag);
        QFETCH(QString, title);
        TMain_fm w;
        w.show();
        QTRY_VERIFY(w.dm().connected);
        bool seen = false;
        uitest::whenModal<TfmQ>([&](TfmQ& list) {
            seen = true;
            QCOMPARE(list.windowTitle(), title);
            // Escape closes the list so that trigger() returns and seen can be checked.
            QVERIFY(!list.selecting()); // browse mode: Enter hands nothing out
            QVERIFY(!list.aEnt->isEnabled());
            QTest::keyClick(list.g, Qt::Key_Escape);
        });
        w.menuAction(70, tag)->trigger();
        QVERIFY(seen);
    }

    // The organization's taxpayer number fits its kind and its check digits; the registration reason code its
    // pattern. A wrong one is named and nothing is stored.
    void taxCodesAreCheckedBeforeSaving()
    {
        QStringList shown;
        // The hook records one line from each dialog, the first of an error and the second
        // otherwise, and answers every dialog with false.
        setDialogHook([&shown](const DialogRequest& r) {
            shown.append(r.error ? r.lines.value(0) : r.lines.value(1));
            return false;
        });
        TMain_fm w;
        w.show();
        QTRY_VERIFY(w.dm().connected);
        // INN and KPP start empty, so only what is typed below is checked.
        w.dm().ExecWrite(u"update S_OFFIC set LIC = 'ul', INN = '', KPP = ''"_s);
        w.offic().Open();
        withCard(w, [&shown](TS_OFFIC_bk& card) {
            core::TNKEditEh* inn = card.editor(u"INN"_s);
            inn->setFocus();
            // Twelve digits are refused for a legal entity of kind 'ul', which needs exactly ten.
            QTest::keyClicks(inn, u"500100732259"_s); // a person's number for a legal entity
            QTest::keyClick(inn, Qt::Key_Return, Qt::ControlModifier);
            QCOMPARE(shown.value(0), u"Поле \"ИНН\": у организации ровно 10 цифр"_s);
            inn->clear();
            QTest::keyClicks(inn, u"7707083893"_s);
            card.editor(u"KPP"_s)->setFocus();
            QTest::keyClicks(card.editor(u"KPP"_s), u"7736010"_s);
            QTest::keyClick(inn, Qt::Key_Return, Qt::ControlModifier);
            // Seven KPP digits fail; only the first 13 characters are compared, and the focus must
            // go back to KPP so that typing 01 makes the nine digits that then save.
            QCOMPARE(shown.value(1).left(13), u"Поле \"КПП\": 9"_s);
            QCOMPARE(QApplication::focusWidget(), card.editor(u"KPP"_s));
            QTest::keyClicks(card.editor(u"KPP"_s), u"01"_s);
            QTest::keyClick(inn, Qt::Key_Return, Qt::ControlModifier);
            QVERIFY(!card.isVisible());
        });
        setDialogHook(nullptr);
        // Exactly two dialogs were shown: the third Ctrl+Enter saved without one.
        QCOMPARE(shown.size(), 2);
        QCOMPARE(stored(u"INN"_s), u"7707083893"_s);
        QCOMPARE(stored(u"KPP"_s), u"773601001"_s);
    }
};

QTEST_MAIN(OrganizationTest)
#include "organization_test.moc"
