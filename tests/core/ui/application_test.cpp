// An exception thrown while handling an event reaches the application handler: logged, shown, survived.
#include "core/nkdm.h"
#include "core/presenter.h"
#include "core/ui/application.h"
#include "testenv.h"

#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

class ApplicationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The slot throws while Qt delivers the click. The expected result is one shown message, two
    // exception blocks in vanor.err inside the program folder, and a second click that is still
    // handled.
    void uncaughtExceptionIsLoggedAndShown()
    {
        testenv::ProgramFolder folder;
        QStringList shown;
        // The presenter is shared and this lambda captures a local list, so the hook is cleared at
        // the end of the test.
        core::presenter().showError = [&](const QString& m) { shown.append(m); };
        TNKDm dm;
        QPushButton button;
        QObject::connect(&button, &QPushButton::clicked, [] { throw std::runtime_error("Сбой в окне"); });
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(shown, QStringList{u"Сбой в окне"_s});
        QFile log(folder.file(u"vanor.err"_s));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        // One exception block comes from the application's handler and one from the error display.
        QCOMPARE(text.count(u"Исключение: "_s), 2); // the handler's block and ShowError's
        QVERIFY(text.contains(u"Сбой в окне"_s));
        QTest::mouseClick(&button, Qt::LeftButton); // the program goes on
        QCOMPARE(shown.size(), 2);
        core::presenter().showError = nullptr;
    }

    // Qt's own texts come from the system's Russian translation: the context menu of a text field too.
    void qtsOwnTextsAreRussian()
    {
        // The look and locale are set up first, then Qt's translations are loaded; the failure
        // message names the translation file the check expects.
        VanorApplication::setUpLookAndLocale();
        QVERIFY2(VanorApplication::loadQtTranslations(), "qtbase_ru.qm of qt6-translations-l10n");
        QLineEdit edit(u"текст"_s);
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList texts;
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                texts.append(a->text().remove(u'&').section(u'\t', 0, 0));
        QVERIFY(!texts.isEmpty());
        for (const QString& english :
             {u"Undo"_s, u"Redo"_s, u"Cut"_s, u"Copy"_s, u"Paste"_s, u"Delete"_s, u"Select All"_s})
            QVERIFY2(!texts.contains(english), qPrintable(texts.join(u", "_s)));
        QVERIFY2(texts.contains(u"Копировать"_s), qPrintable(texts.join(u", "_s)));
    }
};

int main(int argc, char** argv)
{
    // The application object is created before the tests run, so the exception test goes through
    // its event handling.
    VanorApplication app(argc, argv);
    ApplicationTest t;
    return QTest::qExec(&t, argc, argv);
}
#include "application_test.moc"
