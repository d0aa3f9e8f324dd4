// The list and card bases driven by keys over a real embedded database.
#include "core/nkdm.h"
#include "core/tdmbase.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkcomboboxEh.h"
#include "core/ui/nkdatetimeeditEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "core/ui/tbk.h"
#include "core/ui/tfmq.h"
#include "fb/statement.h"
#include "testenv.h"
#include "uitest.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
using uitest::activate;
using uitest::typeText;

// The data module over T_PARENT, with select, refresh, insert, update and delete statements. Its
// last statement rewrites NMR with itself, which touches a row without changing it.
class TParent_dm : public TdmBase {
public:
    explicit TParent_dm(TNKDm& dm) : TdmBase(dm) {
        setStatements(u"select * from T_PARENT_SEL(:COD_)"_s, u"select * from T_PARENT_REF(:NMR_)"_s,
                      u"insert into T_PARENT (NMR, COD, NAME, SUMA) values (:NMR, :COD, :NAME, :SUMA)"_s,
                      u"update T_PARENT set COD = :COD, NAME = :NAME, SUMA = :SUMA where (NMR = :NMR)"_s,
                      u"delete from T_PARENT where (NMR = :NMR)"_s,
                      u"update T_PARENT set NMR = NMR where (NMR = :NMR)"_s);
        // The select's COD_ parameter is bound before the query is opened.
        q().setParam(u"COD_"_s, QString(u""_s));
    }
};

// A record copy of the row, limited to NMR, COD and NAME.
class TParent : public TqBase {
public:
    explicit TParent(const fb::DataSet& ds) : TqBase(ds, {u"NMR"_s, u"COD"_s, u"NAME"_s}) {}
};

// A card with code and name editors bound to the data source. With uniqueTable and keyEditor set,
// saving a code that already exists is answered with "Повтор" in the insert test.
class TParent_bk : public Tbk {
public:
    TParent_bk(fb::DataSet* ds, int flags, QWidget* parent) : Tbk(ds, flags, parent) {
        eCOD = new core::TNKEditEh(pBlank);
        eCOD->setObjectName(u"eCOD"_s);
        eCOD->setGeometry(150, 10, 80, 22);
        eNAME = new core::TNKEditEh(pBlank);
        eNAME->setObjectName(u"eNAME"_s);
        eNAME->setGeometry(150, 40, 200, 22);
        pBlank->setMinimumSize(400, 80);
        BindTextEdit(eCOD, u"COD"_s, nullptr, nullptr, QString(), true, source());
        BindTextEdit(eNAME, u"NAME"_s, nullptr, nullptr, QString(), true, source());
        uniqueTable = u"T_PARENT"_s;
        keyEditor = eCOD;
    }
    core::TNKEditEh *eCOD, *eNAME;
};

class TParent_fm : public TfmQ {
public:
    TParent_fm(TNKDm& nk, int mode, const fb::Value& initial) : TfmQ(nullptr, mode) {
        setWindowTitle(u" Тест"_s);
        resize(500, 400);
        // The three columns take different fifth arguments. The group test shows the code column
        // always visible while the name and sum columns swap on Left and Right.
        g->AddGridColumn(0, u"COD"_s, QString(), u"Код"_s, 1, 60);
        g->AddGridColumn(1, u"NAME"_s, QString(), u"Наименование"_s, 0, 150);
        g->AddGridColumn(2, u"SUMA"_s, u"0.00"_s, u"Сумма|рубли"_s, 2, 100);
        g->setMultiSelect(true);
        g->setSumFooter(u"SUMA"_s);
        // The data module is handed over as a unique_ptr. NMR is the key field, and a non-null
        // initial value picks the row the list opens on.
        Start(std::make_unique<TParent_dm>(nk), u"NMR"_s, initial);
    }
    // When set, onCard runs once per card that opens, inside that card's modal loop.
    std::function<void(TParent_bk&)> onCard;
    int cardsRun = 0; // cards whose steps ran

protected:
    // The card lives on the stack for one exec. The timer is tied to the card, so the queued steps
    // run after exec starts its loop: the card is activated, onCard runs, and then the counter
    // goes up. The method returns true only when the card was accepted.
    bool OpenCard() override {
        TParent_bk card(&ds(), Tbk::fSave, this);
        if (onCard)
            QTimer::singleShot(0, &card, [this, &card] {
                activate(&card);
                onCard(card);
                ++cardsRun;
            });
        return card.exec() == QDialog::Accepted;
    }
    // Called for TakeRecord, it copies the current row of the form's dataset.
    std::unique_ptr<TqBase> MakeRecord() override { return std::make_unique<TParent>(ds()); }
};

} // namespace

// One database serves the whole run. init restores the same three parents and one child before
// each test, and the dialog hook logs every request into asked and answers it with answer.
class FrameworkTest : public QObject {
    Q_OBJECT
    testenv::ProgramFolder* folder = nullptr;
    TNKDm* nk = nullptr;
    QList<DialogRequest> asked;
    bool answer = true;

    void exec(const QString& sql) { nk->ExecWrite(sql); }
    QString stored(int nmr) {
        fb::Transaction tr(nk->db(), fb::Transaction::Read);
        fb::Statement q(tr, u"select NAME from T_PARENT where NMR = "_s + QString::number(nmr));
        q.open();
        return q.fetch() ? q.value(0).toString() : u"<none>"_s;
    }

private Q_SLOTS:
    // Order matters here. The database file and an ini selecting embedded mode must exist before
    // OpenDatabase. The tables script runs next, then the generator is moved past the hand-written
    // keys, then the presenter and dialog hook are installed.
    void initTestCase() {
        folder = new testenv::ProgramFolder;
        folder->createDatabase();
        folder->writeIni(u"[db]\nmode=fbembed\n"_s);
        nk = new TNKDm;
        QVERIFY(nk->OpenDatabase());
        nk->db().runScript(testenv::dataText(u"fb_test_tables.sql"_s));
        // The rows below take small keys by hand; new rows take theirs from the generator.
        nk->ExecWrite(u"set generator entity_id to 1000"_s);
        installWidgetPresenter();
        setDialogHook([this](const DialogRequest& r) {
            asked.append(r);
            return answer;
        });
    }
    // The hook is removed and the connection is deleted before the folder that holds the database,
    // and only then is the client library shut down.
    void cleanupTestCase() {
        setDialogHook(nullptr);
        delete nk;
        delete folder;
        fb::shutdown();
    }
    void init() {
        // Children are cleared before parents. The single child refers to parent 2, which is what
        // makes deleting that parent refused later.
        exec(u"delete from T_CHILD"_s);
        exec(u"delete from T_PARENT"_s);
        exec(u"insert into T_PARENT (NMR, COD, NAME, SUMA) values (1, 'A1', 'Альфа', 10.50)"_s);
        exec(u"insert into T_PARENT (NMR, COD, NAME, SUMA) values (2, 'B2', 'Бета', 20.25)"_s);
        exec(u"insert into T_PARENT (NMR, COD, NAME, SUMA) values (3, 'C3', 'Вега', 1.00)"_s);
        exec(u"insert into T_CHILD (NMR, PARENT) values (100, 2)"_s);
        asked.clear();
        answer = true;
    }

    // In mode 0, the select action and its label are disabled, Enter leaves the form open with no
    // record to take, and Esc closes it.
    void browseModeIgnoresEnterAndEscCloses() {
        TParent_fm fm(*nk, 0, fb::Value());
        activate(&fm);
        QVERIFY(!fm.aEnt->isEnabled());
        QVERIFY(!fm.lEnt->isEnabled());
        QTest::keyClick(fm.g, Qt::Key_Return);
        QVERIFY(fm.isVisible());
        QVERIFY(!fm.TakeRecord());
        QTest::keyClick(fm.g, Qt::Key_Escape);
        QVERIFY(!fm.isVisible());
    }

    // Mode 1 opens on the row with NMR 2. Down moves to C3, and Enter accepts the form and hands
    // out that row. The lowercase "name" lookup shows that field names are matched regardless of
    // case.
    void selectModeHandsOutTheRow() {
        TParent_fm fm(*nk, 1, fb::Value(qint64(2)));
        activate(&fm);
        QCOMPARE(fm.g->dataSet()->value(u"COD"_s).toString(), u"B2"_s); // located on the initial value
        QTest::keyClick(fm.g, Qt::Key_Down);
        QTest::keyClick(fm.g, Qt::Key_Return);
        QCOMPARE(fm.result(), int(QDialog::Accepted));
        auto rec = fm.TakeRecord();
        QVERIFY(rec);
        QCOMPARE((*rec)[u"COD"_s].toString(), u"C3"_s);
        QCOMPARE((*rec)[u"name"_s].toString(), u"Вега"_s);
    }

    // Insert opens a card, and Ctrl+Return saves it. The list grows to four rows and lands on the
    // new one, whose key comes from the generator, above the hand-set keys.
    void insertOpensTheCardAndSavesWithANewKey() {
        TParent_fm fm(*nk, 0, fb::Value());
        activate(&fm);
        fm.onCard = [](TParent_bk& card) {
            QTest::keyClicks(card.eCOD, u"D4"_s);
            typeText(card.eNAME, u"Дельта"_s);
            QTest::keyClick(card.eNAME, Qt::Key_Return, Qt::ControlModifier);
        };
        QTest::keyClick(fm.g, Qt::Key_Insert);
        QCOMPARE(fm.cardsRun, 1);
        QCOMPARE(fm.g->dataSet()->rowCount(), 4);
        QCOMPARE(fm.g->dataSet()->value(u"COD"_s).toString(), u"D4"_s);
        const qint64 key = fm.g->dataSet()->value(u"NMR"_s).toInt();
        QVERIFY(key > 3);
        QCOMPARE(stored(int(key)), u"Дельта"_s);

        // A duplicate code: "Повтор", the card stays open until Esc cancels it; nothing is stored.
        fm.onCard = [this](TParent_bk& card) {
            QTest::keyClicks(card.eCOD, u"A1"_s);
            QTest::keyClick(card.eCOD, Qt::Key_Return, Qt::ControlModifier);
            QVERIFY(card.isVisible());
            QCOMPARE(asked.size(), 1);
            QCOMPARE(asked[0].lines[1], u"Повтор"_s);
            QTest::keyClick(card.eCOD, Qt::Key_Escape);
        };
        // A closed modal card leaves no window active here, as a desktop would: give the list the keyboard
        // back.
        activate(&fm);
        QTest::keyClick(fm.g, Qt::Key_Insert);
        QCOMPARE(fm.cardsRun, 2);
        QCOMPARE(fm.g->dataSet()->rowCount(), 4);
    }

    void backspaceOpensTheCurrentRow() {
        // The list opens on row 3, and Backspace edits that row in a card. The saved name shows up
        // both in the database and in the list's current row.
        TParent_fm fm(*nk, 0, fb::Value(qint64(3)));
        activate(&fm);
        fm.onCard = [](TParent_bk& card) {
            QCOMPARE(card.eNAME->text(), u"Вега"_s);
            card.eNAME->selectAll();
            typeText(card.eNAME, u"Вега-2"_s);
            QTest::keyClick(card.eNAME, Qt::Key_Return, Qt::ControlModifier);
        };
        QTest::keyClick(fm.g, Qt::Key_Backspace);
        QCOMPARE(fm.cardsRun, 1);
        QCOMPARE(stored(3), u"Вега-2"_s);
        QCOMPARE(fm.g->dataSet()->value(u"NAME"_s).toString(), u"Вега-2"_s);
    }

    void deletingOneAndSeveralRows() {
        TParent_fm fm(*nk, 0, fb::Value(qint64(2)));
        activate(&fm);
        // The hook answers yes to the confirmation, whose default answer is 1. The delete is then
        // refused with "Запрет" because the child row refers to this parent.
        QTest::keyClick(fm.g, Qt::Key_Delete); // referenced: refused
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked[0].lines[1], u"Удалить"_s);
        QCOMPARE(asked[0].defaultAnswer, 1);
        QCOMPARE(asked[1].lines[1], u"Запрет"_s);
        QCOMPARE(stored(2), u"Бета"_s);

        asked.clear();
        // After selecting every row, one confirmation covers the selection. The unreferenced rows
        // 1 and 3 are deleted, a second message reports the one row left, and the list keeps only
        // that row.
        fm.g->selectAll();
        QTest::keyClick(fm.g, Qt::Key_Delete);
        QCOMPARE(asked[0].lines[1], u"Удалить \"выделенные\""_s);
        // The other two go; the user hears how many stayed.
        QCOMPARE(stored(1), u"<none>"_s);
        QCOMPARE(stored(3), u"<none>"_s);
        QCOMPARE(stored(2), u"Бета"_s);
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked[1].lines[1], u"Не удалено записей: 1"_s);
        QCOMPARE(fm.g->dataSet()->rowCount(), 1);
    }

    void columnGroupsFooterAndSearch() {
        TParent_fm fm(*nk, 0, fb::Value());
        activate(&fm);
        // At first the code and name columns show and the sum is hidden. Right swaps in the sum, a
        // second Right has no further group, and Left brings the name back.
        QVERIFY(!fm.g->isColumnHidden(0));
        QVERIFY(!fm.g->isColumnHidden(1));
        QVERIFY(fm.g->isColumnHidden(2));
        QTest::keyClick(fm.g, Qt::Key_Right);
        QVERIFY(fm.g->isColumnHidden(1));
        QVERIFY(!fm.g->isColumnHidden(2));
        QVERIFY(!fm.g->isColumnHidden(0));
        QTest::keyClick(fm.g, Qt::Key_Right); // no further group
        QVERIFY(!fm.g->isColumnHidden(2));
        QTest::keyClick(fm.g, Qt::Key_Left);
        QVERIFY(!fm.g->isColumnHidden(1));
        // The footer sums 10,50 + 20,25 + 1,00 = 31,75, and cells use the column's "0.00" format
        // with a comma.
        QCOMPARE(fm.g->footerText(u"SUMA"_s), u"31,75"_s);
        QCOMPARE(fm.g->dataModel()->displayText(0, 2), u"10,50"_s);

        // Typing searches the current column and the text never times out.
        QTest::keyClicks(fm.g, u"c"_s);
        // A lowercase "c" finds C3. The "x" is dropped because no code starts with "CX", and a
        // move with Up clears the search text.
        QCOMPARE(fm.g->dataSet()->value(u"COD"_s).toString(), u"C3"_s);
        QTest::keyClicks(fm.g, u"x"_s); // nothing starts with "CX": the key is dropped
        QCOMPARE(fm.g->searchText(), u"c"_s);
        QTest::keyClick(fm.g, Qt::Key_Up);
        QCOMPARE(fm.g->searchText(), QString());
    }

    void cardButtonsFollowTheFlags_data() {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QStringList>("visible");
        // The same four buttons change their labels by flag: bSave, for example, reads
        // "Сохранить", "Применить" or "Создать", and bCancel reads "Отмена" or "Закрыть".
        QTest::newRow("save") << int(Tbk::fSave) << QStringList{u"Сохранить"_s};
        QTest::newRow("print+apply+cancel") << int(Tbk::fPrint | Tbk::fApply | Tbk::fCancel)
                                            << QStringList{u"Печать"_s, u"Применить"_s, u"Отмена"_s};
        QTest::newRow("settings+create+close") << int(Tbk::fSettings | Tbk::fCreate | Tbk::fClose)
                                               << QStringList{u"Настройки"_s, u"Создать"_s, u"Закрыть"_s};
        QTest::newRow("load") << int(Tbk::fLoad) << QStringList{u"Загрузить"_s};
    }
    void cardButtonsFollowTheFlags() {
        QFETCH(int, flags);
        QFETCH(QStringList, visible);
        TParent_dm dm(*nk);
        dm.q().open();
        TParent_bk card(&dm.q(), flags, nullptr);
        activate(&card);
        QStringList shown;
        for (QPushButton* b : {card.bPreview, card.bNastr, card.bSave, card.bCancel})
            if (b->isVisible())
                shown.append(b->text());
        QCOMPARE(shown, visible);
        QVERIFY(card.aCancel->isEnabled());
        // Esc cancels even with the cancel button hidden.
        card.eNAME->setFocus();
        QTest::keyClicks(card.eNAME, u"x"_s);
        // Typing one character puts the dataset into Edit. Esc then rejects the card, returns the
        // dataset to Browse and stores nothing.
        QCOMPARE(dm.q().state(), fb::DataSet::Edit);
        QTest::keyClick(card.eNAME, Qt::Key_Escape);
        QVERIFY(!card.isVisible());
        QCOMPARE(card.result(), int(QDialog::Rejected));
        QCOMPARE(dm.q().state(), fb::DataSet::Browse);
        QCOMPARE(stored(1), u"Альфа"_s);
    }

    // Esc in an open drop-down of a card's editor, a date's calendar or a list's items, closes the drop-down
    // only; the next Esc cancels the card.
    void escClosesADropDownBeforeTheCard_data() {
        QTest::addColumn<bool>("calendar");
        QTest::newRow("calendar") << true;
        QTest::newRow("list") << false;
    }
    void escClosesADropDownBeforeTheCard() {
        QFETCH(bool, calendar);
        TParent_dm dm(*nk);
        // The select gains a DAT column through a subselect, so the date editor has a field to
        // bind.
        dm.q().selectSql = u"select P.*, (select DAT from T_PARENT where NMR = P.NMR) as DAT "
                           u"from T_PARENT_SEL(:COD_) P"_s;
        dm.q().open();
        TParent_bk card(&dm.q(), Tbk::fSave | Tbk::fCancel, nullptr);
        QWidget* editor = nullptr;
        if (calendar) {
            auto* eDAT = new core::TNKDateTimeEditEh(card.pBlank);
            card.BindDateEdit(eDAT, u"DAT"_s, nullptr, true, card.source());
            editor = eDAT;
        } else {
            auto* cCOD = new core::TNKComboBoxEh(card.pBlank);
            cCOD->setKeyItems({u"первый"_s, u"второй"_s}, {u"1"_s, u"2"_s});
            card.BindComboBox(cCOD, u"COD"_s, true, card.source());
            editor = cCOD;
        }
        editor->setGeometry(150, 70, 120, 22);
        activate(&card);
        editor->setFocus();
        // Insert opens the editor's drop-down, and the check waits until a popup is active. Esc is
        // sent to the popup's focused widget, or to the popup itself if nothing has focus.
        QTest::keyClick(editor, Qt::Key_Insert);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QVERIFY(card.isVisible());
        QVERIFY(!popup->isVisible());
        // The card is activated again before the second Esc, which now cancels the card itself.
        activate(&card);
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(!card.isVisible());
    }

    void editingARowAnotherUserHoldsIsRefusedAtOnce() {
        // A second connection updates row 1 inside an open write transaction and keeps it open, so
        // it holds that row.
        fb::Connection other;
        other.attach(folder->embedded());
        fb::Transaction holder(other, fb::Transaction::Write);
        fb::Statement lock(holder, u"update T_PARENT set NMR = NMR where NMR = 1"_s);
        lock.execute();

        TParent_dm dm(*nk);
        dm.q().open();
        TParent_bk card(&dm.q(), Tbk::fSave, nullptr);
        activate(&card);
        card.eNAME->setFocus();
        // The first keystroke tries to edit the held row. The hook gets one error with the lock
        // message, the dataset stays in Browse and the editor keeps the stored name.
        QTest::keyClicks(card.eNAME, u"z"_s);
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked[0].error);
        QCOMPARE(asked[0].lines[0], u"Редактируемая запись заблокирована другим пользователем"_s);
        QCOMPARE(dm.q().state(), fb::DataSet::Browse);
        QCOMPARE(card.eNAME->text(), u"Альфа"_s);
        // Rolling back releases the row before the next test resets the tables.
        holder.rollback();
    }
};

QTEST_MAIN(FrameworkTest)
#include "framework_test.moc"
