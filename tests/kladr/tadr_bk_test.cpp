// The address card by keys over a classifier built from the tests' own published files: the marks as the
// parts are typed, a postcode other than the street's saved all the same, the lists of the classifier opened
// on the part typed or remembered, and the card without its classifier.
#include "kladr_fixture.h"
#include "uitest.h"

#include "core/appenv.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "declaration/ui/tadr_bk.h"
#include "kladr/kladr_load.h"
#include "kladr/tsp_dm.h"
#include "kladr/ui/tsp_kladr_fm.h"

#include <QLabel>

using namespace Qt::Literals::StringLiterals;
using uitest::typeText;
using uitest::whenModal;

// Qt Test cases for the address card. initTestCase loads the sample classifier once, at the
// configured path, for all slots. Each slot registers its window handlers with whenModal before
// calling EditAddress, which opens the card modally; the values captured inside the handlers are
// checked after the call returns.
class TadrBkTest : public QObject {
    Q_OBJECT
    uitest::Fixture f;

    // Name of the grid's current row, or empty when no row is current (position below zero).
    static QString current(TfmQ& list) {
        const fb::DataSet& ds = *list.g->dataSet();
        return ds.position() < 0 ? QString() : ds.value(ds.position(), u"NAM"_s).toString();
    }
    // Same order as the marks of CheckAddress: region, district, city, settlement, street,
    // postcode.
    static QStringList marks(const TADR_bk& card) {
        return {card.lREG->text(), card.lRAI->text(), card.lGOR->text(),
                card.lPUN->text(), card.lULI->text(), card.lIND->text()};
    }
    // Deletes by keystrokes and types character by character, so the card's handlers see each edit
    // and update the marks as they would for a user.
    static void retype(QLineEdit* e, const QString& text) {
        e->setFocus();
        QTest::keyClick(e, Qt::Key_End);
        while (!e->text().isEmpty())
            QTest::keyClick(e, Qt::Key_Backspace);
        typeText(e, text);
    }

private Q_SLOTS:
    void initTestCase() {
        f.start();
        const QString published = f.folder->file(u"published"_s);
        kladrtest::WriteSample(published);
        kladr::LoadClassifier(published, Tsp_dm::ClassifierPath(*f.nk));
    }
    void cleanupTestCase() { f.stop(); }
    // Drops handlers left unused by a failed slot, so they cannot act on the next slot's windows.
    void cleanup() { uitest::dropPendingModals(); }

    // A postcode typed over the street's is marked "#" as it is typed, and Ctrl+Enter saves it all the same.
    void aPostcodeOtherThanTheStreetsIsMarkedAndSaved() {
        QStringList before, after;
        bool loadedShown = true;
        whenModal<TADR_bk>([&](TADR_bk& card) {
            QCOMPARE(card.windowTitle(), u"  Адрес в Российской Федерации"_s);
            // With the classifier present, the "not loaded" label must be hidden.
            loadedShown = !card.lKLADR->isHidden();
            before = marks(card);
            retype(card.eP020IND, u"197706"_s);
            after = marks(card);
            QTest::keyClick(card.eP020IND, Qt::Key_Return, Qt::ControlModifier);
        });
        // The postcode 197701 is Ленина's, so every part starts with "*". The retyped 197706
        // belongs to Приморское, so only the postcode turns to "#". The saved address keeps the
        // lower-case city as given.
        const std::optional<kladr::Address> saved = EditAddress(
            *f.nk, nullptr, {u"197701"_s, u"78"_s, u"Курортный"_s, u"сестрорецк"_s, {}, u"Ленина"_s, u"5"_s},
            false);
        QVERIFY(!loadedShown);
        const QString s = u"*"_s;
        QCOMPARE(before, (QStringList{s, s, s, s, s, s}));
        QCOMPARE(after, (QStringList{s, s, s, s, s, u"#"_s}));
        QVERIFY(saved);
        QCOMPARE(kladr::JoinAddress(*saved), u"197706,78,Курортный,сестрорецк,,Ленина,5,,"_s);
    }

    // The district chosen from the list is remembered: the next address's list opens on it; a district typed
    // in other letters opens the list on itself, before anything remembered.
    void theDistrictChosenIsOfferedToTheNextAddress() {
        // No remembered district, so the list opens on its first row, Адмиралтейский; Down then
        // selects Курортный.
        core::clearLastChoices();
        QString firstTitle, firstColumn, firstOn, chosen, secondOn, typedOn;
        whenModal<TADR_bk>([&](TADR_bk& card) {
            whenModal<Tsp_KLADR_fm>([&](Tsp_KLADR_fm& list) {
                firstTitle = list.windowTitle();
                firstColumn = list.g->model()->headerData(0, Qt::Horizontal).toString();
                firstOn = current(list);
                QTest::keyClick(list.g, Qt::Key_Down);
                QTest::keyClick(list.g, Qt::Key_Return);
            });
            card.eP020RAI->setFocus();
            QTest::keyClick(card.eP020RAI, Qt::Key_Insert);
            uitest::activate(&card);
            chosen = card.eP020RAI->text() + card.lRAI->text();
            QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
        });
        const auto first = EditAddress(*f.nk, nullptr, {{}, u"78"_s}, false);
        QVERIFY(first);
        QCOMPARE(first->rai, u"Курортный"_s);
        QCOMPARE(firstTitle, u"  Справочник"_s);
        QCOMPARE(firstColumn, u"Район"_s);
        QCOMPARE(firstOn, u"Адмиралтейский"_s);
        QCOMPARE(chosen, u"Курортный*"_s);

        // The list now opens on Курортный, remembered from the first address. Escape leaves the
        // field empty.
        whenModal<TADR_bk>([&](TADR_bk& card) {
            whenModal<Tsp_KLADR_fm>([&](Tsp_KLADR_fm& list) {
                secondOn = current(list);
                QTest::keyClick(list.g, Qt::Key_Escape);
            });
            card.eP020RAI->setFocus();
            QTest::keyClick(card.eP020RAI, Qt::Key_Insert);
            uitest::activate(&card);
            QVERIFY(card.eP020RAI->text().isEmpty());
            // Once Адмиралтейский is remembered, the typed "курортный" must still open the list on
            // Курортный.
            core::setLastChoice(u"RAI"_s, u"Адмиралтейский"_s);
            whenModal<Tsp_KLADR_fm>([&](Tsp_KLADR_fm& list) {
                typedOn = current(list);
                QTest::keyClick(list.g, Qt::Key_Escape);
            });
            typeText(card.eP020RAI, u"курортный"_s);
            QTest::keyClick(card.eP020RAI, Qt::Key_Insert);
            uitest::activate(&card);
            QTest::keyClick(&card, Qt::Key_Escape);
        });
        // The card closed with Escape, so EditAddress returns nothing.
        QVERIFY(!EditAddress(*f.nk, nullptr, {{}, u"78"_s}, false));
        QCOMPARE(secondOn, u"Курортный"_s);
        QCOMPARE(typedOn, u"Курортный"_s);
    }

    // The street's list of the place found, and the postcode chosen from the street's row.
    void theStreetAndItsPostcodeComeFromTheLists() {
        QString street, postcode;
        whenModal<TADR_bk>([&](TADR_bk& card) {
            // Streets of the city Сестрорецк in name order: Ленина first, then Down selects
            // Приморское.
            whenModal<Tsp_STREET_fm>([&](Tsp_STREET_fm& list) {
                QCOMPARE(list.g->model()->headerData(0, Qt::Horizontal).toString(), u"Улица"_s);
                QCOMPARE(current(list), u"Ленина"_s);
                QTest::keyClick(list.g, Qt::Key_Down);
                QTest::keyClick(list.g, Qt::Key_Return);
            });
            card.eP020ULI->setFocus();
            QTest::keyClick(card.eP020ULI, Qt::Key_Insert);
            uitest::activate(&card);
            street = card.eP020ULI->text();
            // F4 on the postcode opens the street list on the chosen street. Return takes its
            // postcode 197706, which matches the street and so is marked "*".
            whenModal<Tsp_STREET_fm>([&](Tsp_STREET_fm& list) {
                QCOMPARE(list.g->model()->headerData(1, Qt::Horizontal).toString(), u"Индекс"_s);
                QTest::keyClick(list.g, Qt::Key_Return);
            });
            card.eP020IND->setFocus();
            QTest::keyClick(card.eP020IND, Qt::Key_F4);
            uitest::activate(&card);
            postcode = card.eP020IND->text() + card.lIND->text();
            QTest::keyClick(&card, Qt::Key_Escape);
        });
        EditAddress(*f.nk, nullptr, {{}, u"78"_s, u"Курортный"_s, u"Сестрорецк"_s}, false);
        QCOMPARE(street, u"Приморское"_s);
        QCOMPARE(postcode, u"197706*"_s);
    }

    // Without the classifier the card says so, checks the region only and its lookups of places open nothing.
    void withoutTheClassifierOnlyTheRegionIsChecked() {
        QDir folder(f.folder->path());
        // With the sprav folder renamed, the classifier cannot be found; the folder is renamed
        // back after the card closes.
        QVERIFY(folder.rename(u"sprav"_s, u"sprav-away"_s));
        bool said = false;
        QString region, opened;
        QStringList shown;
        whenModal<TADR_bk>([&](TADR_bk& card) {
            said = card.lKLADR->isVisible() && card.lKLADR->text() == u"КЛАДР не загружен"_s;
            shown = marks(card);
            region = card.eREGNAM->text();
            card.eP020RAI->setFocus();
            QTest::keyClick(card.eP020RAI, Qt::Key_Insert);
            QApplication::processEvents();
            // If the card is still the active modal window after Insert, no list was opened.
            opened = QApplication::activeModalWidget() == &card ? QString() : u"a window"_s;
            QTest::keyClick(&card, Qt::Key_Escape);
        });
        EditAddress(*f.nk, nullptr, {u"197701"_s, u"78"_s, u"Курортнй"_s, u"Сестрорецк"_s}, false);
        QVERIFY(folder.rename(u"sprav-away"_s, u"sprav"_s));
        QVERIFY(said);
        QCOMPARE(shown, (QStringList{u"*"_s, {}, {}, {}, {}, {}}));
        QVERIFY(!region.isEmpty());
        QCOMPARE(opened, QString());
    }
};

QTEST_MAIN(TadrBkTest)
#include "tadr_bk_test.moc"
