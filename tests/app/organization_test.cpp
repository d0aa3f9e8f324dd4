// The organization card opened from the main window's menu, driven by keys.
#include "app/mainwindow.h"
#include "core/nkdm.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkcaption.h"
#include "core/ui/nkcomboboxEh.h"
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
#include <QPainter>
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
    QTest::keyClick(box, Qt::Key_Insert);
    QTRY_VERIFY(box->view()->isVisible());
    QTest::keyClick(box->view(), arrow);
    QTest::keyClick(box->view(), Qt::Key_Return);
    QTRY_VERIFY(!box->view()->isVisible());
}

} // namespace

class OrganizationTest : public QObject {
    Q_OBJECT
    testenv::ProgramFolder* folder = nullptr;

    QString stored(const QString& column)
    {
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
        QTimer::singleShot(0, this, [&] {
            auto* card = qobject_cast<TS_OFFIC_bk*>(QApplication::activeModalWidget());
            QVERIFY(card);
            activate(card);
            steps(*card);
            ran = true;
            if (card->isVisible())
                card->Cancel();
        });
        w.menuAction(70, 40)->trigger();
        QVERIFY(ran);
    }

private Q_SLOTS:
    void initTestCase()
    {
        folder = new testenv::ProgramFolder;
        folder->createDatabase();
        folder->writeIni(u"[db]\nmode=fbembed\n"_s);
        installWidgetPresenter();
    }
    void cleanupTestCase()
    {
        delete folder;
        fb::shutdown();
    }

    void kindSwitchKeepsOnlyTheKindsDetails()
    {
        TMain_fm w;
        w.show();
        QTRY_VERIFY(w.dm().connected);
        w.dm().ExecWrite(u"update S_OFFIC set LIC = 'ul', KPP = '770101001', RUK_DOL = 'Директор', SVIDE = 'старое'"_s);
        w.offic().Open();

        withCard(w, [](TS_OFFIC_bk& card) {
            QCOMPARE(card.windowTitle(), u"  Организация"_s);
            QCOMPARE(card.pc->currentIndex(), 0);
            QCOMPARE(card.focusWidget(), card.cLIC);
            QCOMPARE(card.eSIGN2->Caption()->text(), u"[должность]"_s);
            QCOMPARE(card.eSIGN2->width(), core::Px(146));
            choose(card.cLIC, Qt::Key_Down); // "Инд.предприниматель"
            QCOMPARE(card.cLIC->keyValue().toString(), u"ip"_s);
            QCOMPARE(card.editor(u"INN"_s)->Caption()->text(), u"ИНН"_s);
            QVERIFY(card.editor(u"KPP"_s)->isHidden());
            QVERIFY(!card.editor(u"FML"_s)->isHidden());
            QCOMPARE(card.editor(u"RUK_FIO"_s)->Caption()->text(), u"[расшифровка подписи]"_s);
            QCOMPARE(card.eSIGN2->Caption()->text(), u"[свидетельство]"_s);
            QCOMPARE(card.eSIGN2->width(), core::Px(321));
            card.eSIGN2->setFocus();
            card.eSIGN2->selectAll();
            typeText(card.eSIGN2, u"Свид. 77 №1"_s);
            card.editor(u"NAMEP"_s)->setFocus();
            typeText(card.editor(u"NAMEP"_s), u"ИП Сидоров"_s);
            QTest::keyClick(card.eSIGN2, Qt::Key_Return, Qt::ControlModifier);
            QVERIFY(!card.isVisible());
        });
        QCOMPARE(stored(u"LIC"_s), u"ip"_s);
        QCOMPARE(stored(u"KPP"_s), QString());
        QCOMPARE(stored(u"RUK_DOL"_s), QString());
        QCOMPARE(stored(u"SVIDE"_s), u"Свид. 77 №1"_s);
        QCOMPARE(w.windowTitle(), u"  NK · Vanor    ИП Сидоров"_s);

        withCard(w, [](TS_OFFIC_bk& card) {
            QCOMPARE(card.eSIGN2->text(), u"Свид. 77 №1"_s);
            choose(card.cLIC, Qt::Key_Up); // back to "Юридическое лицо"
            QCOMPARE(card.eSIGN2->Caption()->text(), u"[должность]"_s);
            QTest::keyClick(card.cLIC, Qt::Key_Return, Qt::ControlModifier);
        });
        QCOMPARE(stored(u"LIC"_s), u"ul"_s);
        QCOMPARE(stored(u"SVIDE"_s), QString());
    }

    void digitMasksRefuseLettersAndExtraDigits()
    {
        TMain_fm w;
        w.show();
        QTRY_VERIFY(w.dm().connected);
        withCard(w, [](TS_OFFIC_bk& card) {
            core::TNKEditEh* inn = card.editor(u"INN"_s);
            inn->setFocus();
            inn->clear();
            QTest::keyClicks(inn, u"12ab3456789012345"_s);
            QCOMPARE(inn->text(), u"123456789012"_s);
            core::TNKEditEh* bik = card.editor(u"BIK"_s);
            bik->clear();
            QTest::keyClicks(bik, u"0445252251"_s);
            QCOMPARE(bik->text(), u"044525225"_s);
            // Esc leaves the database as it was.
            QTest::keyClick(inn, Qt::Key_Escape);
            QVERIFY(!card.isVisible());
        });
        QCOMPARE(stored(u"INN"_s), QString());
    }

    void referenceBooksOpenFromTheMenu_data()
    {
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
            QVERIFY(!list.selecting()); // browse mode: Enter hands nothing out
            QVERIFY(!list.aEnt->isEnabled());
            QTest::keyClick(list.g, Qt::Key_Escape);
        });
        w.menuAction(70, tag)->trigger();
        QVERIFY(seen);
    }

    // With VANOR_SCREENSHOT set to a file name, saves the main window with the card open (for the README).
    void screenshot()
    {
        const QString file = qEnvironmentVariable("VANOR_SCREENSHOT");
        if (file.isEmpty())
            QSKIP("VANOR_SCREENSHOT is not set");
        TMain_fm w;
        w.resize(980, 700);
        w.show();
        QTRY_VERIFY(w.dm().connected);
        w.dm().ExecWrite(u"update S_OFFIC set LIC = 'ul', NAMEP = 'Общество с ограниченной ответственностью \"Ромашка\"', "
                         u"NAMEV = 'ООО \"Ромашка\"', INN = '7701234567', KPP = '770101001', "
                         u"ADRES = '125009, г. Москва, ул. Тверская, д. 1', RUK_FIO = 'Иванов И.И.', "
                         u"RUK_DOL = 'Генеральный директор', GLB_FIO = 'Петрова А.С.', BANKS = 'ПАО Сбербанк', "
                         u"BIK = '044525225', R_SCH = '40702810938000000001', K_SCH = '30101810400000000225'"_s);
        w.offic().Open();
        w.SetCaption(w.offic().NAMEP());
        withCard(w, [&w, file](TS_OFFIC_bk& card) {
            // Window frames are the desktop's: draw a plain title strip over each window.
            const QPixmap main = w.grab(), dialog = card.grab();
            const int bar = 24;
            QImage shot(main.width(), main.height() + bar, QImage::Format_RGB32);
            shot.fill(QColor(0x3c, 0x5a, 0x8c));
            QPainter p(&shot);
            p.setPen(Qt::white);
            p.drawText(QRect(8, 0, shot.width(), bar), Qt::AlignVCenter, w.windowTitle());
            p.drawPixmap(0, bar, main);
            const QPoint at((main.width() - dialog.width()) / 2, 70);
            p.fillRect(QRect(at.x(), at.y(), dialog.width(), bar), QColor(0x3c, 0x5a, 0x8c));
            p.drawText(QRect(at.x() + 8, at.y(), dialog.width(), bar), Qt::AlignVCenter, card.windowTitle());
            p.drawPixmap(at + QPoint(0, bar), dialog);
            p.setPen(Qt::darkGray);
            p.drawRect(QRect(at, QSize(dialog.width() - 1, dialog.height() + bar - 1)));
            p.end();
            QVERIFY(shot.save(file));
        });
    }
};

QTEST_MAIN(OrganizationTest)
#include "organization_test.moc"
