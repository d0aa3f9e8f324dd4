// The message dialogs driven by keys, as a user answers them.
#include "core/ui/dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

class DialogsTest : public QObject {
    Q_OBJECT

    // Presses a key in the modal dialog once it is up.
    void pressInDialog(Qt::Key key, QString* focused = nullptr)
    {
        // A zero-delay timer queues the press, so it runs inside the dialog's own modal loop after
        // the blocking call has opened it. The focused widget's name is captured before the key is
        // sent.
        QTimer::singleShot(0, this, [key, focused] {
            QWidget* d = QApplication::activeModalWidget();
            QVERIFY(d);
            if (focused)
                *focused = d->focusWidget() ? d->focusWidget()->objectName() : QString();
            QTest::keyClick(d, key);
        });
    }

private Q_SLOTS:
    void question_data()
    {
        QTest::addColumn<int>("defaultAnswer");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("answer");
        // A default answer of 0 puts focus on bYes and 1 puts it on bNo. Enter takes the focused
        // button, while Esc answers no in both cases.
        QTest::newRow("enter, default yes") << 0 << int(Qt::Key_Return) << u"bYes"_s << true;
        QTest::newRow("enter, default no") << 1 << int(Qt::Key_Return) << u"bNo"_s << false;
        QTest::newRow("esc, default yes") << 0 << int(Qt::Key_Escape) << u"bYes"_s << false;
        QTest::newRow("esc, default no") << 1 << int(Qt::Key_Escape) << u"bNo"_s << false;
    }
    void question()
    {
        QFETCH(int, defaultAnswer);
        QFETCH(int, key);
        QFETCH(QString, focus);
        QFETCH(bool, answer);
        QString focused;
        pressInDialog(Qt::Key(key), &focused);
        // AskYesNo blocks in its modal loop until the queued key answers it.
        QCOMPARE(AskYesNo(1, nullptr, QString(), u"Удалить"_s, QString(), defaultAnswer), answer);
        QCOMPARE(focused, focus);
    }

    void messagesShowTheirOneButton()
    {
        // The close dialog shows only bClose, labelled "Закрыть", and gives it focus. The cancel
        // dialog labels the same button "Отмена" and hides on Esc.
        TdlgClose close(QString(), u"Каталог создан"_s, QString());
        close.show();
        QVERIFY(close.bClose->isVisible());
        QVERIFY(!close.bYes->isVisible() && !close.bNo->isVisible());
        QCOMPARE(close.bClose->text(), u"Закрыть"_s);
        QCOMPARE(close.focusWidget(), close.bClose);
        TdlgCancel cancel(QString(), u"Запрет"_s, QString());
        cancel.show();
        QCOMPARE(cancel.bClose->text(), u"Отмена"_s);
        QCOMPARE(cancel.bClose->toolTip(), u"Отмена"_s);
        QTest::keyClick(&cancel, Qt::Key_Escape);
        QVERIFY(!cancel.isVisible());

        // The error dialog puts its single text in the first line and uses the cancel label.
        TdlgError error(u"База данных не найдена"_s);
        error.show();
        // The title bar names the program, not the executable.
        QCOMPARE(error.windowTitle(), u"NK · Vanor"_s);
        QCOMPARE(error.bClose->text(), u"Отмена"_s);
        QCOMPARE(error.lText1->text(), u"База данных не найдена"_s);
    }

    void lineOneAloneFillsTheDialog()
    {
        // When only the first line is given, the second and third labels are hidden. When only the
        // middle line is given, all three stay visible and the outer two are blank.
        TdlgClose one(u"Одна строка"_s, QString(), QString());
        one.show();
        QVERIFY(one.lText1->isVisible());
        QVERIFY(!one.lText2->isVisible() && !one.lText3->isVisible());
        TdlgClose middle(QString(), u"Посередине"_s, QString());
        middle.show();
        QVERIFY(middle.lText1->isVisible() && middle.lText2->isVisible() && middle.lText3->isVisible());
        QVERIFY(middle.lText1->text().isEmpty() && middle.lText3->text().isEmpty());
    }

    void positionAtAnAnchor()
    {
        QWidget host;
        // The anchor sits at (400, 50) inside the host and is 150 by 100.
        host.setGeometry(100, 100, 600, 400);
        host.show();
        QWidget anchor(&host);
        anchor.setGeometry(400, 50, 150, 100);
        anchor.show();
        QWidget w;
        w.resize(200, 60);
        const QPoint a = anchor.mapToGlobal(QPoint(0, 0));
        // Mode 0 aligns the left edges and centres vertically. Mode 1 centres horizontally: a
        // frame 200 wide lands 25 pixels left of the anchor. Mode 2 puts the right edge 11 pixels
        // inside the anchor's right edge.
        PositionAt(&w, 0, &anchor);
        QCOMPARE(w.frameGeometry().left(), a.x());
        QCOMPARE(w.frameGeometry().top(), a.y() + (100 - w.frameGeometry().height()) / 2);
        PositionAt(&w, 1, &anchor);
        QCOMPARE(w.frameGeometry().left(), a.x() + (150 - w.frameGeometry().width()) / 2);
        PositionAt(&w, 2, &anchor);
        QCOMPARE(w.frameGeometry().left(), a.x() + 150 - w.frameGeometry().width() - 11);
        // The left edge is saved to show that mode 7 does not move it.
        const int left = w.frameGeometry().left();
        PositionAt(&w, 7, &anchor);
        QCOMPARE(w.frameGeometry().left(), left);
        // With no anchor, mode 1 centres on the primary screen.
        PositionAt(&w, 1, nullptr);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(w.frameGeometry().left(), screen.left() + (screen.width() - w.frameGeometry().width()) / 2);
    }
};

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
